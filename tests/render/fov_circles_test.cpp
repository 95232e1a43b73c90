// Field-of-view circles: true fields of eyepieces, their labels, and the
// circles the atlas draws at its centre.
#include "platform/constants.h"
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "render/fov_circles.h"

#include "support/atlas_switches.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Eyepieces with their true fields worked out by hand (apparent field x
// eyepiece focal length / telescope focal length).
struct FieldCase {
    double telescope, eyepiece, apparent;
    double trueDeg;
    const char* label;
};
// The labels show the true field to two significant figures and add whole arcminutes below 1°:
// 0.52° is 31.2', shown as 31'; 0.984° is 59.04', shown as 59'; 1.813° is shown as 1.8.
const FieldCase kFields[] = {
    {1000, 25, 52, 1.3, "25 mm 1.3\xB0"},
    {1000, 10, 52, 0.52, "10 mm 0.52\xB0 (31')"},
    {1200, 32, 68, 1.813333, "32 mm 1.8\xB0"},
    {500, 6, 82, 0.984, "6 mm 0.98\xB0 (59')"},
    {400, 40, 100, 10.0, "40 mm 10\xB0"},
};

TEST(FovCircles, TrueFieldIsApparentFieldTimesFocalRatio)
{
    for (const FieldCase& c : kFields) {
        sEyepieceSet set;
        set.telescopeFocalMm = c.telescope;
        set.eyepieces = {{c.eyepiece, c.apparent}};
        // The 1e-5 tolerance covers the rounded 1.813333 against 68 × 32 / 1200.
        EXPECT_NEAR(set.TrueFieldDeg(0), c.trueDeg, 1e-5) << c.label;
        const std::vector<sFovCircle> circles = EyepieceCircles(set);
        ASSERT_EQ(circles.size(), 1u) << c.label;
        EXPECT_EQ(circles[0].label, c.label);
        // An index past the set's only eyepiece gives a true field of 0 rather than failing.
        EXPECT_EQ(set.TrueFieldDeg(1), 0) << "no second eyepiece";
    }
}

TEST(FovCircles, DefaultSetAndFinderRings)
{
    const sEyepieceSet d = sEyepieceSet::Default();
    EXPECT_EQ(d.telescopeFocalMm, 1000);
    EXPECT_EQ(d.apertureMm, 200);
    ASSERT_EQ(d.eyepieces.size(), 2u);
    EXPECT_EQ(d.Magnification(0), 40);
    EXPECT_EQ(d.Magnification(1), 100);
    EXPECT_EQ(d.Problem(), "");
    // With an index, only that eyepiece's circle is returned; its 0.52° matches the 10 mm, 52°
    // case of kFields at the same 1000 mm.
    const std::vector<sFovCircle> one = EyepieceCircles(d, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].diameterDeg, 0.52, 1e-12);
    const std::vector<sFovCircle> finder = FinderCircles(d);
    // One finder circle comes first, then the reflex rings in ascending order; 0.50° gets its
    // arcminutes (30') because it is below 1°.
    ASSERT_EQ(finder.size(), 4u);
    EXPECT_EQ(finder[0].label, "Finder 5.0\xB0");
    EXPECT_EQ(finder[1].label, "Ring 0.50\xB0 (30')");
    EXPECT_EQ(finder[2].label, "Ring 2.0\xB0");
    EXPECT_EQ(finder[3].label, "Ring 4.0\xB0");
}

TEST(FovCircles, BadSetsAreNamed)
{
    struct Case {
        void (*edit)(sEyepieceSet&);
        const char* says;
    } cases[] = {
        {[](sEyepieceSet& s) { s.telescopeFocalMm = 0; }, "telescope's focal length"},
        {[](sEyepieceSet& s) { s.apertureMm = NAN; }, "aperture"},
        {[](sEyepieceSet& s) { s.eyepieces[1].focalMm = -3; }, "eyepiece 2: the focal length"},
        {[](sEyepieceSet& s) { s.eyepieces[0].apparentDeg = 130; }, "eyepiece 1: the apparent"},
        {[](sEyepieceSet& s) { s.telescopeFocalMm = 10; }, "eyepiece 1: the true field"},
        {[](sEyepieceSet& s) { s.finderFieldDeg = 0; }, "finder"},
        {[](sEyepieceSet& s) { s.reflexRingsDeg.push_back(INFINITY); }, "reflex ring"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh default-constructed set, so one case's edit never carries
        // into the next.
        sEyepieceSet s;
        c.edit(s);
        // The case fails when Problem() lacks the phrase, including when it returns an empty text.
        EXPECT_NE(s.Problem().find(c.says), std::string::npos) << s.Problem();
    }
}

// The red pixels of the chart's middle row: the leftmost and the rightmost.
void RedSpan(const TAtlas& a, int* left, int* right)
{
    *left = -1;
    *right = -1;
    // The middle row passes through the chart centre, where the circle is centred, so its leftmost
    // and rightmost red pixels lie at the circle's horizontal extremes.
    const int y = a.height / 2;
    for (int x = 0; x < a.width; ++x)
        if (orvtest::Px(a, x, y) == PalIdx(ePal::Red)) {
            // Only the first red pixel sets left, while every later one moves right; with no red
            // pixel both stay at -1.
            if (*left < 0)
                *left = x;
            *right = x;
        }
}

TEST(FovCircles, AtlasCircleRadiusMatchesTheTrueField)
{
    constexpr int kScale = 6000; // pixels per radian
    for (const FieldCase& c : kFields) {
        if (c.trueDeg > 5)
            continue; // the 10 degree field is larger than the test chart
        TAtlas a(1, 400, 400);
        a.SetWidth(400);
        a.SetHeight(400);
        a.SetScale(kScale);
        // The test relies on every other layer being off, so red on the middle row comes from the
        // circle.
        orvtest::SwitchOffLayers(a);
        sEyepieceSet set;
        set.telescopeFocalMm = c.telescope;
        set.eyepieces = {{c.eyepiece, c.apparent}};
        a.fovCircles = EyepieceCircles(set);
        a.DrawAtlas();
        int left = 0, right = 0;
        RedSpan(a, &left, &right);
        // For 1.3°, 1.3 × π / 180 is 0.02269 rad; times 6000 gives a 136.1 px diameter, so the
        // radius is 68.07 px from the centre at 200.
        const double r = kScale * c.trueDeg * kPi / 180 / 2;
        // The 1-pixel tolerance allows for the circle's outline landing on whole pixels.
        EXPECT_NEAR(200 - left, r, 1.0) << c.label;
        EXPECT_NEAR(right - 200, r, 1.0) << c.label;
        // The label stands above the circle's upper right.
        EXPECT_GT(orvtest::CountIn(a.dib, PalIdx(ePal::Red), 200 + static_cast<int>(r * 0.7),
                                   0, 399, 200 - static_cast<int>(r * 0.7)),
                  0)
            << c.label;
    }
}

TEST(FovCircles, NoCircleLeavesTheChartUntouched)
{
    TAtlas a(1, 200, 150);
    a.SetWidth(200);
    a.SetHeight(150);
    a.SetScale(6000);
    orvtest::SwitchOffLayers(a);
    a.DrawAtlas();
    // With no circles, nothing on the chart is red, so any red after the next draw comes from the
    // circles.
    EXPECT_EQ(orvtest::CountIn(a.dib, PalIdx(ePal::Red), 0, 0, 199, 149), 0);
    // A circle too large for the chart, or a dot, is left out.
    a.fovCircles = {{eFovKind::Finder, 300, "huge"}, {eFovKind::Reflex, 0.001, "dot"}};
    a.DrawAtlas();
    EXPECT_EQ(orvtest::CountIn(a.dib, PalIdx(ePal::Red), 0, 0, 199, 149), 0);
}

} // namespace
