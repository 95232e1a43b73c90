// Deep-sky layers on small synthetic catalogues: type symbols, ellipses,
// outlines, labels, the widened window and the deep-sky picture.
#include "catalog/nebula.h"
#include "platform/constants.h"
#include "render/atlas.h"
#include "render/atlas_palette.h"

#include "support/atlas_switches.h"
#include "support/surface.h"
#include "support/test_catalogues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Deep-sky rows in degrees, magnitude 1, constellation 1.
struct NebRec {
    int num = 1;
    double raDeg = 0, decDeg = 0;
    double majorDeg = 0, minorDeg = 0;
    int pa = 0, type = 1;
};

std::shared_ptr<TNebula> MakeNebulae(const std::vector<NebRec>& rows)
{
    std::vector<orvtest::NebRec> recs;
    for (const NebRec& r : rows)
        recs.push_back({r.num, static_cast<float>(r.raDeg * kDeg), static_cast<float>(r.decDeg * kDeg),
                        100, static_cast<float>(r.majorDeg * kDeg),
                        static_cast<float>(r.minorDeg * kDeg), r.pa, 1, r.type});
    return orvtest::MakeNebulae(recs);
}

using orvtest::Px;

int CountIn(const TAtlas& a, int idx, int x0, int y0, int x1, int y1)
{
    return orvtest::CountIn(a.dib, idx, x0, y0, x1, y1);
}

int CountAll(const TAtlas& a, int idx) { return CountIn(a, idx, 0, 0, a.width - 1, a.height - 1); }

// Positions of the pixels of `text` written in the deep-sky label font and
// colour at (x, y), columns from x0 on, on a blank w x h surface.
std::vector<std::pair<int, int>> TextPixels(int w, int h, const std::string& text, int x, int y, int x0)
{
    TAtlas r(1, w, h);
    r.dib.FillIdx(PalIdx(ePal::Black));
    plat::Dc* dc = r.dib.hdc;
    TDraw d;
    d.SetChar(0);
    d.TextStart(dc, "Arial", 9, 4, 0);
    dc->SetBkMode(plat::BkTransparent);
    dc->SetTextColor(plat::Rgb(104, 24, 112));
    dc->TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
    d.TextEnd(dc);
    std::vector<std::pair<int, int>> out;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = x0; xx < w; ++xx)
            if (r.dib.bits[static_cast<std::size_t>(yy) * r.dib.stride + xx] == PalIdx(ePal::DeepSky))
                out.emplace_back(xx, yy);
    return out;
}

// The same for what a chart shows in the deep-sky colour.
std::vector<std::pair<int, int>> ChartPixels(const TAtlas& a, int x0)
{
    std::vector<std::pair<int, int>> out;
    for (int yy = 0; yy < a.height; ++yy)
        for (int xx = x0; xx < a.width; ++xx)
            if (a.dib.bits[static_cast<std::size_t>(yy) * a.dib.stride + xx] == PalIdx(ePal::DeepSky))
                out.emplace_back(xx, yy);
    return out;
}

// Draws both deep-sky layers of `neb` alone on a w x h chart.
void DrawDeepSky(TAtlas& a, TNebula* neb, int w, int h, double raDeg, double decDeg, int scale)
{
    a.nebulaCat = neb;
    a.SetChar(0);
    a.SetFont("Arial");
    a.SetWidth(w);
    a.SetHeight(h);
    a.SetScale(scale);
    a.SetRa(raDeg * kDeg);
    a.SetDec(decDeg * kDeg);
    orvtest::SwitchOffLayers(a);
    a.SetNebula(1);
    a.DrawAtlas();
}

// The six symbols as they must appear, top row first.
const char* const kGalaxy[9] = {"..........", "..111111..", ".11....11.", "1........1", "1........1",
                                ".11....11.", "..111111..", "..........", ".........."};
const char* const kNebulaSym[9] = {".11111....", "1....11...", "1......1..", "11.....1..", ".11...11..",
                                   ".1.....11.", ".1......1.", "..11....1.", "...11111.."};
const char* const kPlanetary[9] = {"..11111...", ".11...11..", "11.111.11.", "1.1...1.1.", "1.1...1.1.",
                                   "1.1...1.1.", "11.111.11.", ".11...11..", "..11111..."};
const char* const kOpen[9] = {"11........", "11..11....", "....11....", ".......11.", "11..11.11.",
                              "11..11....", "..........", "...11..11.", "...11..11."};
const char* const kGlobular[9] = {"..1.1.1...", "..1.1.1...", "11.1.1.11.", "..11111...", "11.111.11.",
                                  "..11111...", "11.1.1.11.", "..1.1.1...", "..1.1.1..."};
const char* const kOther[9] = {"..11111...", ".11...11..", "11.....11.", "1.......1.", "1.......1.",
                               "1.......1.", "11.....11.", ".11...11..", "..11111..."};

// True when the 10 x 9 cells around (X, Y) show exactly `sym` in `idx`
// over black.
::testing::AssertionResult ShowsSymbol(const TAtlas& a, int X, int Y, const char* const* sym, int idx)
{
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c) {
            int want = sym[r][c] == '1' ? idx : PalIdx(ePal::Black);
            int got = Px(a, X + c - 4, Y + r - 4);
            if (got != want)
                return ::testing::AssertionFailure() << "cell row " << r << " col " << c << " is " << got;
        }
    return ::testing::AssertionSuccess();
}

TEST(AtlasNebula, SmallObjectsShowTheSymbolOfTheirTypeWithALabel)
{
    struct Case {
        const char* name;
        int type;
        const char* const* sym;
    } cases[] = {
        {"galaxy", 1, kGalaxy},     {"open_cluster", 2, kOpen},          {"globular", 3, kGlobular},
        {"nebula", 4, kNebulaSym},  {"planetary", 5, kPlanetary},        {"cluster_with_nebula", 6, kOpen},
        {"dark_nebula", 7, kOther}, {"unknown_type", 9, kOther},
    };
    for (const Case& c : cases) {
        // major 0: the radius is 0 pixels, whatever the scale.
        auto neb = MakeNebulae({{4000, 150, 10, 0, 0, 0, c.type}});
        TAtlas a(1, 200, 160);
        DrawDeepSky(a, neb.get(), 200, 160, 150, 10, 3000);
        EXPECT_TRUE(ShowsSymbol(a, 100, 80, c.sym, PalIdx(ePal::DeepSky))) << c.name;
        // Its label "4000" to the right, starting 7 pixels right and 6 up.
        EXPECT_GT(CountIn(a, PalIdx(ePal::DeepSky), 107, 74, 140, 90), 5) << c.name;
        EXPECT_EQ(CountIn(a, PalIdx(ePal::DeepSky), 0, 0, 94, 159), 0) << c.name;
    }
}

TEST(AtlasNebula, LabelsByCatalogueNumber)
{
    struct Case {
        const char* name;
        int num;
        const char* label;  // empty: none
    } cases[] = {
        {"ngc", 1234, "1234"},
        {"ic", 10434, "IC434"},  // its outline lies far off this chart
        {"messier", 224, "M31"},
        {"special_with_label", 20003, "MEL25"},
        {"special_without_label", 20006, ""},
        {"special_unnamed_number", 20100, ""},
    };
    for (const Case& c : cases) {
        auto neb = MakeNebulae({{c.num, 150, 10, 0, 0, 0, 2}});
        TAtlas a(1, 200, 160);
        DrawDeepSky(a, neb.get(), 200, 160, 150, 10, 3000);
        // Right of the symbol (columns 106 on) only the label is drawn.
        EXPECT_EQ(ChartPixels(a, 106), TextPixels(200, 160, c.label, 107, 74, 106)) << c.name;
        EXPECT_EQ(ChartPixels(a, 106).empty(), std::string(c.label).empty()) << c.name;
    }
}

TEST(AtlasNebula, LabelTextsAreTheCatalogueDesignations)
{
    // The label width grows with the text: "IC434" is wider than "7", and
    // a label drawn alone matches the text drawn through the same font.
    auto neb = MakeNebulae({{7, 150, 10, 0, 0, 0, 2}, {10434, 150, 12, 0, 0, 0, 2}});
    EXPECT_EQ(neb->GetMessier(0), "");
    TAtlas a(1, 300, 300);
    DrawDeepSky(a, neb.get(), 300, 300, 150, 11, 3000);
    auto extent = [&](int y0, int y1) {
        int right = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = 160; x < 300; ++x)
                if (Px(a, x, y) == PalIdx(ePal::DeepSky))
                    right = std::max(right, x);
        return right;
    };
    // Rows of the two labels: the objects lie 1 deg below and above the centre.
    int yLow = 150 + static_cast<int>(3000 * kDeg), yHigh = 150 - static_cast<int>(3000 * kDeg);
    int wSeven = extent(yLow - 6, yLow + 6), wIc = extent(yHigh - 6, yHigh + 6);
    EXPECT_GT(wSeven, 0);
    EXPECT_GT(wIc, wSeven + 15);
}

TEST(AtlasNebula, EllipseFollowsSizeAndPositionAngle)
{
    // major 1 deg at scale 2292: radius trunc(2292 * 0.01745 / 2) = 20.
    struct Case {
        const char* name;
        int pa;
        double minor;
        bool wide;  // major axis east-west
        bool round;
    } cases[] = {
        {"no_position_angle_is_a_circle", 0, 0.5, false, true},
        {"pa_90_major_axis_east_west", 90, 0.5, true, false},
        {"pa_180_major_axis_north_south", 180, 0.5, false, false},
        {"no_minor_axis_is_a_circle", 45, 0, false, true},
    };
    for (const Case& c : cases) {
        auto neb = MakeNebulae({{5000, 150, 10, 1, c.minor, c.pa, 1}});
        TAtlas a(1, 200, 160);
        DrawDeepSky(a, neb.get(), 200, 160, 150, 10, 2292);
        const int X = 100, Y = 80;
        auto near = [&](int x, int y) { return CountIn(a, PalIdx(ePal::DeepSky), x - 1, y - 1, x + 1, y + 1) > 0; };
        EXPECT_EQ(Px(a, X, Y), PalIdx(ePal::Black)) << c.name << ": outline only, no symbol";
        if (c.round) {
            EXPECT_TRUE(near(X - 20, Y)) << c.name;
            EXPECT_TRUE(near(X, Y - 20)) << c.name;
            EXPECT_TRUE(near(X, Y + 20)) << c.name;
        } else if (c.wide) {
            EXPECT_TRUE(near(X - 20, Y)) << c.name;
            EXPECT_TRUE(near(X + 20, Y)) << c.name;
            EXPECT_TRUE(near(X, Y - 10)) << c.name;
            EXPECT_FALSE(near(X, Y - 20)) << c.name;
        } else {
            EXPECT_TRUE(near(X, Y - 20)) << c.name;
            EXPECT_TRUE(near(X, Y + 20)) << c.name;
            EXPECT_TRUE(near(X - 10, Y)) << c.name;
            EXPECT_FALSE(near(X - 20, Y)) << c.name;
        }
    }
}

TEST(AtlasNebula, RadiusFourIsASymbolAndFiveAnEllipse)
{
    // major such that trunc(scale * major / 2) is 4 or 5 at scale 1000.
    struct Case {
        double majorRad;
        bool symbol;
    } cases[] = {{0.0099, true}, {0.0101, false}};
    for (const Case& c : cases) {
        auto neb = MakeNebulae({{5000, 150, 10, c.majorRad / kDeg, 0, 0, 1}});
        TAtlas a(1, 200, 160);
        DrawDeepSky(a, neb.get(), 200, 160, 150, 10, 1000);
        EXPECT_EQ(ShowsSymbol(a, 100, 80, kGalaxy, PalIdx(ePal::DeepSky)), c.symbol) << c.majorRad;
    }
}

TEST(AtlasNebula, ObjectWhoseDiscReachesIntoTheChartIsDrawn)
{
    // Radius 20 pixels; on the equator, the centre 119 pixels east of the
    // chart's centre column lies at X = -19.
    const int scale = 2292;
    auto neb = MakeNebulae({{5000, 150 + (119.0 / scale) / kDeg, 0, 1, 0, 0, 1}});
    TAtlas a(1, 200, 160);
    DrawDeepSky(a, neb.get(), 200, 160, 150, 0, scale);
    // The east side of the circle lies in the chart's first columns.
    EXPECT_GT(CountIn(a, PalIdx(ePal::DeepSky), 0, 60, 1, 100), 0);
    // Its label begins at x = -12 and shows its right part.
    EXPECT_GT(CountIn(a, PalIdx(ePal::DeepSky), 3, 70, 20, 90), 0);

    // Moved further out (X = -21) nothing is drawn.
    auto far = MakeNebulae({{5000, 150 + (121.0 / scale) / kDeg, 0, 1, 0, 0, 1}});
    TAtlas b(1, 200, 160);
    DrawDeepSky(b, far.get(), 200, 160, 150, 0, scale);
    EXPECT_EQ(CountAll(b, PalIdx(ePal::DeepSky)), 0);
}

TEST(AtlasNebula, LargeSpecialObjectsWithoutOutlineGetOnlyTheirLabel)
{
    // 20001 (M40) with a size: no ellipse, no symbol, label "M40".
    auto neb = MakeNebulae({{20001, 150, 10, 1, 1, 0, 7}});
    TAtlas a(1, 200, 160);
    DrawDeepSky(a, neb.get(), 200, 160, 150, 10, 2292);
    EXPECT_EQ(CountIn(a, PalIdx(ePal::DeepSky), 0, 0, 105, 159), 0);
    EXPECT_GT(CountIn(a, PalIdx(ePal::DeepSky), 107, 74, 160, 90), 5);
}

TEST(AtlasNebula, NothingWhenSwitchedOffOrWithoutCatalogue)
{
    auto neb = MakeNebulae({{4000, 150, 10, 0, 0, 0, 1}});
    TAtlas a(1, 200, 160);
    DrawDeepSky(a, neb.get(), 200, 160, 150, 10, 3000);
    ASSERT_GT(CountAll(a, PalIdx(ePal::DeepSky)), 0);
    a.SetNebula(0);
    a.DrawAtlas();
    EXPECT_EQ(CountAll(a, PalIdx(ePal::DeepSky)), 0);
    a.SetNebula(1);
    a.nebulaCat = nullptr;
    a.DrawAtlas();
    EXPECT_EQ(CountAll(a, PalIdx(ePal::Black)), 200 * 160);
}

TEST(AtlasNebula, SymbolsStayInsideTheSurfaceWhenTheViewIsLarger)
{
    // A 100 x 80 surface asked to draw a 400 x 300 view: the symbol at
    // (98, 79) would reach past the last row of the surface.
    const int scale = 3000;
    auto neb = MakeNebulae({{4000, 150 + (102.0 / scale) / kDeg, 71.0 / scale / kDeg, 0, 0, 0, 1}});
    TAtlas a(1, 100, 80);
    DrawDeepSky(a, neb.get(), 100, 80, 150, 0, scale);
    a.dib.FillIdx(PalIdx(ePal::Black));
    a.SetWidth(400);
    a.SetHeight(300);
    a.DrawNebula(1);
    EXPECT_GT(CountIn(a, PalIdx(ePal::DeepSky), 90, 70, 99, 79), 3);
}

// Centre of an outline's bounding box (separators left out), in degrees.
void OutlineCentre(const TNebula& n, int k, double* raDeg, double* decDeg)
{
    const sNebulaOutline& o = n.outline[k];
    double r0 = 1e9, r1 = -1e9, d0 = 1e9, d1 = -1e9;
    for (int j = 0; j < o.count; ++j) {
        if (o.ra[j] == 10 && o.dec[j] == 10)
            continue;
        r0 = std::min(r0, o.ra[j]);
        r1 = std::max(r1, o.ra[j]);
        d0 = std::min(d0, o.dec[j]);
        d1 = std::max(d1, o.dec[j]);
    }
    *raDeg = (r0 + r1) / 2 / kDeg;
    *decDeg = (d0 + d1) / 2 / kDeg;
}

TEST(AtlasNebula, OutlinesAreFilledAndOnlyNamedOnesLabelled)
{
    struct Case {
        const char* name;
        int num;
        int fillIdx;
        const char* label;
    } cases[] = {
        {"near_m38_outline_only", 20005, PalIdx(ePal::DeepSkyFill), ""},
        {"large_magellanic_cloud", 20000, PalIdx(ePal::MagellanicFill), "LMC"},
        {"horsehead", 10434, PalIdx(ePal::DeepSkyFill), "IC434"},
    };
    for (const Case& c : cases) {
        auto probe = MakeNebulae({{c.num, 0, 0, 0, 0, 0, 4}});
        int k = probe->outlineIndex[0];
        ASSERT_GT(k, 0) << c.name;
        double r, d;
        OutlineCentre(*probe, k, &r, &d);
        auto neb = MakeNebulae({{c.num, r, d, 0.5, 0, 0, 4}});
        TAtlas a(1, 400, 300);
        // Small enough a scale to hold the whole outline.
        DrawDeepSky(a, neb.get(), 400, 300, r, d, c.num == 20000 ? 1200 : 4000);
        EXPECT_GT(CountAll(a, c.fillIdx), 100) << c.name;
        // The only thing drawn in the deep-sky colour is the label, at 7
        // pixels right of and 6 above the object's pixel (the centre, give or
        // take the rounding of the record's single-precision position).
        sCatNebula rec = neb->Record(0);
        double x, y;
        ASSERT_TRUE(a.Projection(1, rec.ra, rec.dec, a.ra, a.dec, &x, &y));
        int X = static_cast<int>(a.scale * x + 200), Y = static_cast<int>(a.scale * y + 150);
        ASSERT_LE(std::abs(X - 200) + std::abs(Y - 150), 2);
        EXPECT_EQ(ChartPixels(a, 0), TextPixels(400, 300, c.label, X + 7, Y - 6, 0)) << c.name;
        EXPECT_EQ(CountAll(a, PalIdx(ePal::DeepSky)) > 5, std::string(c.label).size() > 0) << c.name;
    }
}

TEST(AtlasNebula, SharedOutlinesOfM42AndM43DrawTheSameArea)
{
    auto probe = MakeNebulae({{1976, 0, 0, 0, 0, 0, 4}});
    double r, d;
    OutlineCentre(*probe, probe->outlineIndex[0], &r, &d);
    auto one = MakeNebulae({{1976, 83.82, -5.39, 1, 0, 0, 4}});
    auto two = MakeNebulae({{1976, 83.82, -5.39, 1, 0, 0, 4}, {1982, 83.89, -5.27, 0.3, 0, 0, 4}});
    ASSERT_EQ(two->outline[two->outlineIndex[0]].ra, two->outline[two->outlineIndex[1]].ra)
        << "one point list for both";
    // The outline layer alone (the labels "M42" and "M43" would differ).
    TAtlas a(1, 300, 300), b(1, 300, 300);
    DrawDeepSky(a, one.get(), 300, 300, r, d, 8000);
    DrawDeepSky(b, two.get(), 300, 300, r, d, 8000);
    for (TAtlas* t : {&a, &b}) {
        t->dib.FillIdx(PalIdx(ePal::Black));
        t->DrawNebulaOutline(1);
    }
    int n = 0, same = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            bool fa = Px(a, x, y) == PalIdx(ePal::DeepSkyFill), fb = Px(b, x, y) == PalIdx(ePal::DeepSkyFill);
            n += fa;
            same += fa == fb;
        }
    EXPECT_GT(n, 1000);
    EXPECT_EQ(same, 300 * 300);
}

TEST(AtlasNebula, ObjectsNearTheCentreAreConsideredBeyondTheSkyWindow)
{
    // A 100 x 100 chart at scale 5000 sees 0.6 deg around its centre; a
    // 4-degree object 2 deg north has its centre off the window but its
    // outline crosses the chart.
    auto neb = MakeNebulae({{5000, 150, 12, 4, 0, 0, 1}});
    TAtlas a(1, 100, 100);
    DrawDeepSky(a, neb.get(), 100, 100, 150, 10, 5000);
    ASSERT_LT(a.decMax, 12 * kDeg);
    EXPECT_GT(CountAll(a, PalIdx(ePal::DeepSky)), 20);
}

TEST(AtlasNebula, PoleChartsCentredNearZeroHoursKeepEveryRightAscension)
{
    // The north pole is on the chart, so the window spans every right
    // ascension; objects on the far side of the pole stay on the chart.
    struct Case {
        double centreRaDeg;
    } cases[] = {{1.0}, {359.0}, {180.0}};
    for (const Case& c : cases) {
        auto neb = MakeNebulae({{4000, std::fmod(c.centreRaDeg + 170, 360.0), 87, 0, 0, 0, 1}});
        TAtlas a(1, 300, 300);
        DrawDeepSky(a, neb.get(), 300, 300, c.centreRaDeg, 85, 800);
        ASSERT_EQ(a.raMin, 0.0);
        EXPECT_GT(CountAll(a, PalIdx(ePal::DeepSky)), 10) << c.centreRaDeg;
    }
}

// ---------------------------------------------------------------- picture

// A 93 x 75 picture surface with the atlas palette.
struct Picture {
    TDIB dib;
    explicit Picture(const TAtlas& a)
    {
        dib.AddPalette(&a.dib);
        dib.Create(93, 75);
        dib.FillIdx(PalIdx(ePal::Black));
    }
    int At(int x, int y) const { return dib.bits[static_cast<std::size_t>(y) * dib.stride + x]; }
    int Count(int idx, int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += At(x, y) == idx;
        return n;
    }
};

TEST(AtlasNebulaPic, RoundObjectsShowTheirSymbolAtTheCentre)
{
    auto neb = MakeNebulae({{6205, 250, 36, 0.3, 0.3, 0, 3}, {224, 10, 41, 3, 0, 0, 1}});
    TAtlas a(1, 100, 100);
    a.nebulaCat = neb.get();
    struct Case {
        int record;
        const char* const* sym;
    } cases[] = {{0, kGlobular}, {1, kGalaxy}};
    for (const Case& c : cases) {
        Picture p(a);
        a.DrawNebulaPic(p.dib.hdc, c.record, 0.8f, 75, 93);
        for (int r = 0; r < 9; ++r)
            for (int col = 0; col < 10; ++col)
                EXPECT_EQ(p.At(46 + col - 4, 37 + r - 4), c.sym[r][col] == '1' ? PalIdx(ePal::DeepSky) : PalIdx(ePal::Black))
                    << c.record << " row " << r << " col " << col;
    }
}

TEST(AtlasNebulaPic, ElongatedObjectIsAFilledEllipseOfFourFifthsOfTheBox)
{
    // Major axis east-west (pa 90), minor half the major: R = trunc(75 * 0.8 / 2) = 30.
    auto neb = MakeNebulae({{3031, 149, 69, 0.4, 0.2, 90, 1}});
    TAtlas a(1, 100, 100);
    a.nebulaCat = neb.get();
    Picture p(a);
    a.DrawNebulaPic(p.dib.hdc, 0, 0.8f, 75, 93);
    EXPECT_EQ(p.At(46, 37), PalIdx(ePal::DeepSkyFill)) << "filled inside";
    EXPECT_EQ(p.At(46 + 25, 37), PalIdx(ePal::DeepSkyFill));
    EXPECT_EQ(p.At(46, 37 + 10), PalIdx(ePal::DeepSkyFill));
    EXPECT_EQ(p.At(46, 37 + 20), PalIdx(ePal::Black)) << "half as tall as wide";
    EXPECT_EQ(p.At(46 + 35, 37), PalIdx(ePal::Black));
    EXPECT_GT(p.Count(PalIdx(ePal::DeepSky), 46 - 31, 30, 46 - 28, 44), 0) << "outlined in the deep-sky colour";
}

TEST(AtlasNebulaPic, OutlineFillsTheSquareAroundTheCentre)
{
    auto neb = MakeNebulae({{1976, 83.82, -5.39, 1, 0, 0, 4}});
    TAtlas a(1, 100, 100);
    a.nebulaCat = neb.get();
    Picture p(a);
    a.DrawNebulaPic(p.dib.hdc, 0, 0.8f, 75, 93);
    // The square of side 60 around (46, 37): x 16..76, y 7..67.
    EXPECT_GT(p.Count(PalIdx(ePal::DeepSkyFill), 16, 7, 76, 67), 600);
    EXPECT_EQ(p.Count(PalIdx(ePal::DeepSkyFill), 0, 0, 14, 74) + p.Count(PalIdx(ePal::DeepSkyFill), 78, 0, 92, 74), 0);
    EXPECT_EQ(p.Count(PalIdx(ePal::DeepSkyFill), 0, 0, 92, 5) + p.Count(PalIdx(ePal::DeepSkyFill), 0, 69, 92, 74), 0);
    // The outline's extreme points touch the sides of the square.
    EXPECT_GT(p.Count(PalIdx(ePal::DeepSkyFill), 16, 7, 20, 67) + p.Count(PalIdx(ePal::DeepSky), 16, 7, 20, 67), 0);
    EXPECT_GT(p.Count(PalIdx(ePal::DeepSkyFill), 72, 7, 76, 67) + p.Count(PalIdx(ePal::DeepSky), 72, 7, 76, 67), 0);
}

TEST(AtlasNebulaPic, RecordsOutsideTheCatalogueDrawNothing)
{
    auto neb = MakeNebulae({{1976, 83.82, -5.39, 1, 0, 0, 4}});
    TAtlas a(1, 100, 100);
    a.nebulaCat = neb.get();
    Picture p(a);
    for (int rec : {-1, 1, 100000})
        a.DrawNebulaPic(p.dib.hdc, rec, 0.8f, 75, 93);
    EXPECT_EQ(p.Count(PalIdx(ePal::Black), 0, 0, 92, 74), 93 * 75);
}

} // namespace

namespace {

// Deep-sky objects under a magnitude limit: which are shown.
struct LimitCase {
    int mag100;       // 0: no magnitude
    double majorArcmin;
    bool messier, outline;
    double limit;
    bool shown;
};
const LimitCase kLimitCases[] = {
    {1150, 2, false, false, 11.5, true},   // at the limit
    {1151, 2, false, false, 11.5, false},  // just fainter
    {1400, 2, true, false, 11.5, true},    // a Messier object at any magnitude
    {1400, 2, false, true, 11.5, true},    // an object with an outline
    {0, 9.9, false, false, 11.5, false},   // no magnitude, small
    {0, 10.1, false, false, 11.5, true},   // no magnitude, large
    {1600, 2, false, false, 0, true},      // no limit: every object
    {0, 1, false, false, 0, true},
};

TEST(AtlasNebula, MagnitudeLimitRuleForATableOfObjects)
{
    for (const LimitCase& c : kLimitCases) {
        sCatNebula r;
        r.mag = static_cast<std::int16_t>(c.mag100);
        r.major = static_cast<float>(c.majorArcmin / 60 * kDeg);
        EXPECT_EQ(NebulaShown(r, c.messier, c.outline, c.limit), c.shown)
            << c.mag100 << " " << c.majorArcmin << "' messier " << c.messier << " limit " << c.limit;
    }
}

TEST(AtlasNebula, MagnitudeLimitLeavesFaintObjectsOffTheChart)
{
    // Two small objects of one type, a bright one left and a faint one right.
    std::vector<orvtest::NebRec> recs = {
        {4000, static_cast<float>(151.5 * kDeg), static_cast<float>(10 * kDeg), 900, 0, 0, 0, 1, 1},
        {4001, static_cast<float>(148.5 * kDeg), static_cast<float>(10 * kDeg), 1300, 0, 0, 0, 1, 1}};
    auto neb = orvtest::MakeNebulae(recs);
    TAtlas a(1, 300, 160);
    DrawDeepSky(a, neb.get(), 300, 160, 150, 10, 3000);
    const int left = CountIn(a, PalIdx(ePal::DeepSky), 0, 0, 149, 159);
    const int right = CountIn(a, PalIdx(ePal::DeepSky), 150, 0, 299, 159);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    a.nebulaMagLimit = 11.5;
    a.DrawAtlas();
    EXPECT_EQ(CountIn(a, PalIdx(ePal::DeepSky), 0, 0, 149, 159), left);
    EXPECT_EQ(CountIn(a, PalIdx(ePal::DeepSky), 150, 0, 299, 159), 0);
}

TEST(AtlasNebula, MessierLabelsAreTold)
{
    for (const char* m : {"M1", "M31", "M110"})
        EXPECT_TRUE(TNebula::IsMessierLabel(m)) << m;
    for (const char* m : {"", "M", "LMC", "MEL111", "M3a", "m31"})
        EXPECT_FALSE(TNebula::IsMessierLabel(m)) << m;
}

} // namespace
