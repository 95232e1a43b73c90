// Star names, user objects (markers, labels, lines, arrowheads, the lists
// shown by markList) and the hit test, on small synthetic catalogues.
#include "catalog/nebula.h"
#include "platform/constants.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"
#include "astro/mjd.h"
#include "platform/qt/image.h"
#include "render/atlas.h"

#include "support/atlas_switches.h"
#include "support/surface.h"
#include "support/test_catalogues.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
using plat::Rgb;
using Hits = TAtlas::sHitEntry[TAtlas::kMaxHits + 1];

using orvtest::Px;

// Rows in degrees, as the cases read best.
struct StarRec {
    double raDeg = 0, decDeg = 0;
    int cons = 1, flam = 0, bayer = 0, mag = 100, spect = 1;
};

std::shared_ptr<TStar> MakeStars(const std::vector<StarRec>& rows)
{
    std::vector<orvtest::StarRec> recs;
    for (const StarRec& r : rows)
        recs.push_back({r.flam, r.bayer, static_cast<float>(r.raDeg * kDeg),
                        static_cast<float>(r.decDeg * kDeg), r.mag, r.cons, r.spect});
    return orvtest::MakeStars(recs);
}

// Round deep-sky objects of magnitude 8.
struct NebRec {
    double raDeg = 0, decDeg = 0, majorDeg = 0;
    int num = 1, type = 1;
};

std::shared_ptr<TNebula> MakeNebulae(const std::vector<NebRec>& rows)
{
    std::vector<orvtest::NebRec> recs;
    for (const NebRec& r : rows) {
        const float major = static_cast<float>(r.majorDeg * kDeg);
        recs.push_back({r.num, static_cast<float>(r.raDeg * kDeg), static_cast<float>(r.decDeg * kDeg),
                        800, major, major, 0, 1, r.type});
    }
    return orvtest::MakeNebulae(recs);
}

bool Is(const TDIB& d, int x, int y, plat::Colour c) { return Px(d, x, y) == d.Col2Idx(c); }

int Count(const TDIB& d, plat::Colour c, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(y1, d.height - 1); ++y)
        for (int x = std::max(0, x0); x <= std::min(x1, d.width - 1); ++x)
            n += Is(d, x, y, c);
    return n;
}

void Save(const TDIB& d, int w, int h, const std::string& name)
{
    QImage img = plat::IndexedImage(d.bits, w, h, d.stride, d.GetColTbl(), 256);
    img = img.convertToFormat(QImage::Format_RGB32).scaled(w * 3, h * 3);
    EXPECT_TRUE(img.save(QString::fromStdString(std::string(ORV_TEST_OUT) + "/" + name)));
}

// An atlas of W x H with every switch off (user objects are always drawn).
std::unique_ptr<TAtlas> Plain(int w, int h, double ra, double dec, int scale)
{
    auto a = std::make_unique<TAtlas>(1, w, h);
    a->SetChar(0);
    a->SetFont("Arial");
    a->SetWidth(w);
    a->SetHeight(h);
    a->SetRa(ra);
    a->SetDec(dec);
    a->SetScale(scale);
    orvtest::SwitchOffLayers(*a);
    a->SetRealistic(1);
    return a;
}

// The sky position (J2000.0) that the azimuthal equidistant chart puts at
// the real pixel (px, py): worked out here on unit vectors.
void SkyAt(const TAtlas& a, double px, double py, double& ra, double& dec)
{
    const double dx = (px - a.width / 2) / a.scale, dy = (py - a.height / 2) / a.scale;
    const double rho = std::hypot(dx, dy);
    const double cr = a.ra, cd = a.dec;
    const double c[3] = {std::cos(cd) * std::cos(cr), std::cos(cd) * std::sin(cr), std::sin(cd)};
    const double e[3] = {-std::sin(cr), std::cos(cr), 0};
    const double n[3] = {-std::sin(cd) * std::cos(cr), -std::sin(cd) * std::sin(cr), std::cos(cd)};
    double v[3];
    for (int i = 0; i < 3; ++i) {
        double t = rho > 0 ? (-dx / rho * e[i] - dy / rho * n[i]) : 0;
        v[i] = std::cos(rho) * c[i] + std::sin(rho) * t;
    }
    dec = std::asin(std::clamp(v[2], -1.0, 1.0));
    ra = std::atan2(v[1], v[0]);
    if (ra < 0)
        ra += 2 * kPi;
}

// ---------------------------------------------------------------- star names

TEST(StarNames, NamedStarLabelledBelowItsPlace)
{
    // One record with Sirius' constellation, Flamsteed number and Bayer
    // letter, at the chart centre.
    auto stars = MakeStars({{101.3, -16.7, 20, 9, 100, -146, 1}});
    // Sirius is row 16 of the name table; the one record is its star.
    ASSERT_EQ(stars->index[16], 0);
    for (int on : {0, 1}) {
        auto a = Plain(200, 120, 101.3 * kDeg, -16.7 * kDeg, 3000);
        a->star = stars.get();
        a->SetStarName(on);
        a->DrawAtlas();
        // The label's top is 8 rows under the star (100, 60).
        int grey = Count(a->dib, Rgb(200, 200, 200), 60, 68, 140, 85);
        if (on) {
            EXPECT_GT(grey, 15);
        } else {
            EXPECT_EQ(grey, 0);
        }
        EXPECT_EQ(Count(a->dib, Rgb(200, 200, 200), 0, 0, 199, 66), 0) << "nothing above the label";
    }
}

TEST(StarNames, NameWithoutCatalogueRecordIsNotDrawn)
{
    // An empty catalogue resolves none of the named stars.
    auto stars = MakeStars({});
    for (int i = 0; i < stars->namedCount; ++i)
        ASSERT_EQ(stars->index[i], -1);
    // Sirius' table position would be in the middle of this chart.
    auto a = Plain(200, 120, 101.29 * kDeg, -16.72 * kDeg, 3000);
    a->star = stars.get();
    a->SetStarName(1);
    a->DrawAtlas();
    EXPECT_EQ(Count(a->dib, Rgb(200, 200, 200), 0, 0, 199, 119), 0);
}

// ---------------------------------------------------------------- user objects

constexpr plat::Colour kGreen = Rgb(0, 255, 0);
constexpr plat::Colour kBlue = Rgb(0, 0, 255);

sOptionSts Point(const TAtlas& a, int list, int no, double px, double py, int mark, int fill = 1,
                 int next = 0, int line = 0)
{
    sOptionSts o;
    o.list = list;
    o.no = no;
    o.mark = mark;
    o.fill = fill;
    SkyAt(a, px + 0.5, py + 0.5, o.ra, o.dec);
    o.color = static_cast<int>(kGreen);
    o.next = next;
    o.line = line;
    o.lineColor = static_cast<int>(kBlue);
    return o;
}

void SetObjects(TAtlas& a, const std::vector<sOptionSts>& recs, std::vector<int> marks)
{
    a.SetOptList(nullptr, nullptr, static_cast<int>(recs.size()), 0);
    for (std::size_t i = 0; i < recs.size(); ++i)
        a.SetOptSts(static_cast<int>(i) + 1, recs[i]);
    marks.push_back(0);
    a.SetMarkList(marks.data());
}

TEST(UserObjects, FiveMarkerShapes)
{
    auto a = Plain(240, 100, 1.0, 0.3, 1000);
    SetObjects(*a,
               {Point(*a, 1, 1, 30, 50, 1), Point(*a, 1, 2, 70, 50, 2), Point(*a, 1, 3, 110, 50, 3),
                Point(*a, 1, 4, 150, 50, 4), Point(*a, 1, 5, 190, 50, 5), Point(*a, 1, 6, 30, 80, 1, 0)},
               {1});
    a->DrawAtlas();
    const TDIB& d = a->dib;
    struct Probe {
        const char* what;
        int x, y;
        bool green;
    } probes[] = {
        {"filled circle centre", 30, 50, true},
        {"circle rim", 27, 50, true},
        {"outside the circle", 25, 50, false},
        {"cross arm", 67, 47, true},
        {"cross other arm", 73, 47, true},
        {"cross centre", 70, 50, true},
        {"between the cross arms", 70, 47, false},
        {"triangle apex", 110, 46, true},
        {"triangle inside", 110, 51, true},
        {"beside the apex", 107, 47, false},
        {"square corner", 147, 47, true},
        {"square inside", 150, 52, true},
        {"pointer tip", 191, 37, true},
        {"pointer arm end", 204, 32, true},
        {"beside the pointer", 186, 45, false},
        {"unfilled circle rim", 27, 80, true},
        {"unfilled circle centre", 30, 80, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(Is(d, p.x, p.y, kGreen), p.green) << p.what;
    EXPECT_TRUE(Is(d, 30, 80, Rgb(0, 0, 0))) << "an unfilled marker is black inside";
    Save(d, 240, 100, "user_markers.png");
}

TEST(UserObjects, LabelBesideTheMarker)
{
    auto a = Plain(200, 100, 1.0, 0.3, 1000);
    sOptionSts o = Point(*a, 1, 1, 50, 40, 1);
    o.name = "Target";
    SetObjects(*a, {o}, {1});
    a->DrawAtlas();
    // Top-left at (x - 3, y + 4).
    EXPECT_GT(Count(a->dib, Rgb(200, 200, 200), 47, 44, 110, 60), 15);
    EXPECT_EQ(Count(a->dib, Rgb(200, 200, 200), 0, 0, 199, 43), 0);
}

// Pixels of the line colour strictly between two points (away from the
// markers), along a horizontal line.
int LinePixels(const TDIB& d, int x0, int x1, int y)
{
    return Count(d, kBlue, x0 + 8, y - 1, x1 - 15, y + 1);
}

TEST(UserObjects, SolidAndDottedLinesWithArrowheads)
{
    struct Case {
        const char* name;
        int line;
        bool dotted;
    } cases[] = {{"solid 0", 0, false}, {"dotted 1", 1, true}, {"solid 2", 2, false}, {"dotted 3", 3, true}};
    for (const Case& c : cases) {
        auto a = Plain(240, 100, 1.0, 0.3, 1000);
        // Point 1 of the list joins point 2 to its right.
        SetObjects(*a, {Point(*a, 1, 1, 40, 50, 1, 1, 2, c.line), Point(*a, 1, 2, 200, 50, 1)}, {1});
        a->DrawAtlas();
        const TDIB& d = a->dib;
        const int len = (200 - 15) - (40 + 8) + 1;
        const int on = LinePixels(d, 40, 200, 50);
        Save(d, 240, 100, std::string("user_line_") + std::to_string(c.line) + ".png");
        if (c.dotted) {
            EXPECT_GT(on, len / 4) << c.name;
            EXPECT_LT(on, len * 3 / 4) << c.name;
            // Arrowhead: strokes from 5 pixels before point 2 back toward
            // point 1, turned by +-0.55 rad: above and below the line.
            EXPECT_GT(Count(d, kBlue, 183, 40, 196, 48), 2) << c.name << " upper stroke";
            EXPECT_GT(Count(d, kBlue, 183, 53, 196, 60), 2) << c.name << " lower stroke";
        } else {
            EXPECT_GE(on, len - 2) << c.name;
            EXPECT_EQ(Count(d, kBlue, 183, 40, 196, 47), 0) << c.name << " no arrowhead";
            EXPECT_EQ(Count(d, kBlue, 183, 54, 196, 60), 0) << c.name << " no arrowhead";
        }
    }
}

TEST(UserObjects, ArrowheadOnlyWhenThePartnerIsOnTheChart)
{
    // The partner lies 6 pixels beyond the right edge, close enough for an
    // arrowhead (5 to 14 pixels back from it) to show if one were drawn:
    // the dotted line runs to the edge, without an arrowhead.
    auto a = Plain(240, 100, 1.0, 0.3, 1000);
    SetObjects(*a, {Point(*a, 1, 1, 40, 50, 1, 1, 2, 1), Point(*a, 1, 2, 246, 50, 1)}, {1});
    a->DrawAtlas();
    const TDIB& d = a->dib;
    EXPECT_GT(Count(d, kBlue, 200, 49, 239, 51), 10) << "the line reaches the edge";
    EXPECT_EQ(Count(d, kBlue, 180, 38, 239, 47), 0) << "no upper stroke";
    EXPECT_EQ(Count(d, kBlue, 180, 53, 239, 62), 0) << "no lower stroke";
    EXPECT_EQ(Count(d, kGreen, 200, 0, 239, 99), 0) << "no marker for the point off the chart";
}

TEST(UserObjects, PartnerBeyondNinetyDegreesGetsNoLine)
{
    auto a = Plain(200, 100, 1.0, 0.3, 1000);
    sOptionSts near = Point(*a, 1, 1, 100, 50, 1, 1, 2, 0);
    sOptionSts far = near;
    far.no = 2;
    far.next = 0;
    far.ra = std::fmod(1.0 + kPi, 2 * kPi); // the opposite side of the sky
    far.dec = -0.3;
    SetObjects(*a, {near, far}, {1});
    a->DrawAtlas();
    EXPECT_TRUE(Is(a->dib, 100, 50, kGreen)) << "the marker";
    EXPECT_EQ(Count(a->dib, kBlue, 0, 0, 199, 99), 0) << "no line";
}

TEST(UserObjects, ListsNotInTheMarkListDrawNothing)
{
    struct Case {
        const char* name;
        std::vector<int> marks;
        bool list1, list2;
    } cases[] = {{"both", {1, 2}, true, true},
                 {"only 2", {2}, false, true},
                 {"none", {}, false, false},
                 {"unknown list", {7}, false, false}};
    for (const Case& c : cases) {
        auto a = Plain(200, 100, 1.0, 0.3, 1000);
        SetObjects(*a,
                   {Point(*a, 1, 1, 40, 50, 4, 1, 2, 0), Point(*a, 1, 2, 80, 50, 4),
                    Point(*a, 2, 1, 140, 50, 4, 1, 2, 0), Point(*a, 2, 2, 180, 50, 4)},
                   c.marks);
        a->DrawAtlas();
        const TDIB& d = a->dib;
        EXPECT_EQ(Count(d, kGreen, 30, 40, 90, 60) > 0, c.list1) << c.name;
        EXPECT_EQ(Count(d, kBlue, 30, 40, 90, 60) > 0, c.list1) << c.name;
        EXPECT_EQ(Count(d, kGreen, 130, 40, 190, 60) > 0, c.list2) << c.name;
        // User objects are never candidates of a click, shown or not.
        Hits hits;
        EXPECT_EQ(a->HitTest(2, 40, 50, hits), 1) << c.name;
        EXPECT_EQ(a->HitTest(2, 140, 50, hits), 1) << c.name;
    }
}

// ---------------------------------------------------------------- hit test

TEST(HitTest, EmptySkyGivesTheClickPointOnly)
{
    auto a = Plain(300, 200, 2.0, -0.4, 2000);
    a->DrawAtlas();
    Hits hits;
    const int n = a->HitTest(2, 77, 151, hits);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[1].kind, 1);
    EXPECT_EQ(hits[1].index, 0);
    double ra, dec;
    SkyAt(*a, 77, 151, ra, dec);
    EXPECT_NEAR(a->GetClickRa(), ra, 1e-9);
    EXPECT_NEAR(a->GetClickDec(), dec, 1e-9);
}

TEST(HitTest, StarsInTheBoxInCatalogueOrderBeforeDeepSky)
{
    auto a = Plain(300, 200, 2.0, -0.4, 2000);
    double ra, dec, raFar, decFar, raEdge, decEdge, raOut, decOut;
    SkyAt(*a, 100.5, 80.5, ra, dec);
    SkyAt(*a, 200.5, 80.5, raFar, decFar);
    SkyAt(*a, 102.5, 78.5, raEdge, decEdge); // corner of the 5 x 5 box
    SkyAt(*a, 103.5, 80.5, raOut, decOut);   // one column beyond it
    auto stars = MakeStars({{raFar / kDeg, decFar / kDeg},
                            {ra / kDeg, dec / kDeg},
                            {raOut / kDeg, decOut / kDeg},
                            {raEdge / kDeg, decEdge / kDeg}});
    // A deep-sky object 3 pixels away whose half-size (6 pixels) reaches
    // the box, and one farther away that does not.
    double rn, dn, rm, dm;
    SkyAt(*a, 108.5, 80.5, rn, dn);
    SkyAt(*a, 120.5, 80.5, rm, dm);
    const double major = 12.0 / 2000 / kDeg; // 12 pixels across
    auto neb = MakeNebulae({{rm / kDeg, dm / kDeg, major}, {rn / kDeg, dn / kDeg, major}});
    a->star = stars.get();
    a->nebulaCat = neb.get();
    a->DrawAtlas();
    Hits hits;
    const int n = a->HitTest(2, 100, 80, hits);
    ASSERT_EQ(n, 4);
    const int want[][2] = {{1, 0}, {2, 1}, {2, 3}, {4, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hits[i + 1].kind, want[i][0]) << i;
        EXPECT_EQ(hits[i + 1].index, want[i][1]) << i;
    }
}

TEST(HitTest, DeclinationBandAroundTheClickAndThePolarCap)
{
    // A chart on the north pole at 20 pixels per radian: 5 degrees is less
    // than two pixels, so every star below lies inside the click box.
    auto a = Plain(100, 100, 0, kPi / 2, 20);
    auto stars = MakeStars({{0, 85.5}, {90, 85.5}, {180, 85.5}, {270, 85.5}, {45, 89.9}, {0, 84.9}});
    a->star = stars.get();
    a->DrawAtlas();
    struct Case {
        const char* name;
        int x, y;
        double clickDecDeg;
        std::vector<int> stars;
    } cases[] = {
        // The pole itself: the band is 85 degrees to the pole, whatever the
        // right ascension; the star at 84.9 is left out though it is in the
        // box.
        {"at the pole", 50, 50, 90, {0, 1, 2, 3, 4}},
        // One pixel off the pole is about 87.1 degrees, still inside the
        // cap: the same stars.
        {"at 87.1 degrees", 50, 51, 87.135, {0, 1, 2, 3, 4}},
        // Two pixels below the pole is about 84.3 degrees: the band is
        // 79.3..89.3 and leaves out the star at 89.9.
        {"at 84.3 degrees", 50, 52, 84.270, {0, 1, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        // A 9 x 9 box, so that truncation to whole pixels leaves every
        // star around the pole inside it.
        Hits hits;
        int n = a->HitTest(4, c.x, c.y, hits);
        EXPECT_NEAR(a->GetClickDec() / kDeg, c.clickDecDeg, 0.01) << c.name;
        std::vector<int> got;
        for (int i = 2; i <= n; ++i) {
            EXPECT_EQ(hits[i].kind, 2) << c.name;
            got.push_back(hits[i].index);
        }
        EXPECT_EQ(got, c.stars) << c.name;
    }
}

TEST(HitTest, AtMostOneHundredEntries)
{
    auto a = Plain(200, 200, 1.0, 0.2, 1000);
    double ra, dec;
    SkyAt(*a, 100.5, 100.5, ra, dec);
    std::vector<StarRec> recs(150, StarRec{ra / kDeg, dec / kDeg});
    auto stars = MakeStars(recs);
    a->star = stars.get();
    a->DrawAtlas();
    Hits hits;
    ASSERT_EQ(a->HitTest(2, 100, 100, hits), 100);
    EXPECT_EQ(hits[1].kind, 1);
    EXPECT_EQ(hits[100].kind, 2);
    EXPECT_EQ(hits[100].index, 98);
}

struct Bodies : sBodySet {
    void Hand(TAtlas& a) { List(a.body); }
};

double Mjd(int y, int mo, int d)
{
    TMjd t;
    t.SetNow(y, mo, d, 0, 0, 0, 0.0, 0);
    return t.GetMJD();
}

TEST(HitTest, JupiterAtLowScaleWithItsFourSatellites)
{
    Bodies b;
    auto a = Plain(200, 200, 0, 0, 1000);
    b.Hand(*a);
    a->SetMJD(Mjd(2021, 9, 1));
    double r, d;
    ASSERT_TRUE(a->BodyPosition(BODY_JUPITER, &r, &d));
    a->SetRa(r);
    a->SetDec(d);
    a->DrawAtlas();
    Hits hits;
    const int n = a->HitTest(2, 100, 100, hits);
    ASSERT_EQ(n, 6);
    const int want[][2] = {{1, 0}, {3, 3}, {5, 11}, {5, 12}, {5, 13}, {5, 14}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(hits[i + 1].kind, want[i][0]) << i;
        EXPECT_EQ(hits[i + 1].index, want[i][1]) << i;
    }
}

TEST(HitTest, SaturnIsHitOnItsRings)
{
    Bodies b;
    const double t = Mjd(2004, 1, 1);
    b.saturn.SetMjd(t);
    // Scale giving a ring system of radius 20 pixels (2.26 equatorial radii).
    const int scale = static_cast<int>(std::ceil(40 / (b.saturn.Diam * 2.26)));
    auto a = Plain(200, 200, 0, 0, scale);
    b.Hand(*a);
    a->SetMJD(t);
    double r, d;
    ASSERT_TRUE(a->BodyPosition(BODY_SATURN, &r, &d));
    a->SetRa(r);
    a->SetDec(d);
    a->DrawAtlas();
    const int R = static_cast<int>(scale * b.saturn.Diam * 2.26 * 0.5);
    ASSERT_GE(R, 20);
    struct Case {
        int dx;
        bool hit;
    } cases[] = {{0, true}, {R + 2, true}, {R + 4, false}};
    for (const Case& c : cases) {
        Hits hits;
        int n = a->HitTest(2, 100 + c.dx, 100, hits);
        bool saturn = false;
        for (int i = 1; i <= n; ++i)
            saturn = saturn || (hits[i].kind == 3 && hits[i].index == BODY_SATURN);
        EXPECT_EQ(saturn, c.hit) << c.dx;
    }
}

} // namespace
