// Constellation figures and names, equator, ecliptic and the coordinate grid
// with its label texts, on charts where only the layer under test is drawn.
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "platform/constants.h"
#include "platform/qt/image.h"

#include "support/atlas_switches.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>

namespace {
constexpr double kHour = kPi / 12;


using orvtest::Px;

int CountIn(const TAtlas& a, int idx, int x0, int y0, int x1, int y1)
{
    return orvtest::CountIn(a.dib, idx, x0, y0, x1, y1);
}

int CountAll(const TAtlas& a, int idx) { return CountIn(a, idx, 0, 0, a.width - 1, a.height - 1); }

// A chart with every layer off: DrawAtlas clears the surface and computes the
// sky window; the test then calls the layer it looks at.
void Blank(TAtlas& a, int w, int h, double raRad, double decRad, int scale)
{
    a.SetWidth(w);
    a.SetHeight(h);
    a.SetScale(scale);
    a.SetRa(raRad);
    a.SetDec(decRad);
    a.SetMJD(51544.0);
    orvtest::SwitchOffLayers(a);
    a.DrawAtlas();
}

// ---------------------------------------------------------------- label texts

TEST(AtlasGridText, RaTextRoundsToTheNearestMinute)
{
    struct Case {
        const char* name;
        double h, m, s;
        const char* text;
    } cases[] = {
        {"zero", 0, 0, 0, "00h00m"},
        {"last_seconds_of_the_day_wrap", 23, 59, 50, "00h00m"},
        {"orion", 5, 40, 0, "05h40m"},
        {"just_over_half_a_minute_rounds_up", 5, 39, 31, "05h40m"},
        {"just_under_half_a_minute_rounds_down", 5, 39, 29, "05h39m"},
        {"noon", 12, 0, 0, "12h00m"},
        {"late", 23, 30, 0, "23h30m"},
        {"negative_one_hour", -1, 0, 0, "23h00m"},
        {"past_a_full_turn", 25, 0, 0, "01h00m"},
    };
    for (const Case& c : cases) {
        double r = (c.h + c.m / 60 + c.s / 3600) * kHour;
        EXPECT_EQ(TAtlas::RaText(r), c.text) << c.name;
    }
}

TEST(AtlasGridText, DecTextSignDegreesMinutesAndMark)
{
    struct Case {
        const char* name;
        int language;
        double rad;
        std::string text;
    } cases[] = {
        {"below_one_arcminute_has_no_minus", 1, -0.00001, " 0\xB0" "00'"},
        {"japanese_mark", 0, -0.00001, " 0\xDF" "00'"},
        {"zero", 1, 0, " 0\xB0" "00'"},
        {"ten_degrees", 1, 10 * kDeg, " 10\xB0" "00'"},
        {"minus_seven_and_a_half", 1, -7.5 * kDeg, "-7\xB0" "30'"},
        {"minus_one_arcminute", 1, -1.0 / 60 * kDeg, "-0\xB0" "01'"},
        {"minus_point_six_arcminute_rounds_to_one", 1, -0.6 / 60 * kDeg, "-0\xB0" "01'"},
        {"minus_point_four_arcminute_rounds_to_zero", 1, -0.4 / 60 * kDeg, " 0\xB0" "00'"},
        {"rounds_up_to_next_degree", 1, (45 + 59.6 / 60) * kDeg, " 46\xB0" "00'"},
        {"pole", 1, 90 * kDeg, " 90\xB0" "00'"},
        {"south_pole", 1, -90 * kDeg, "-90\xB0" "00'"},
    };
    for (const Case& c : cases) {
        TAtlas a(c.language, 8, 8);
        EXPECT_EQ(a.DecText(c.rad), c.text) << c.name;
    }
}

// ---------------------------------------------------------------- grid steps

TEST(AtlasGridSteps, RightAscensionStepsFollowTheWindowSpan)
{
    const double min1 = 0.0043633231299858195, sec10 = 0.0007272205216643032;
    const double min10 = 0.043633231299858195, hour = 0.2617993877991492;
    struct Case {
        const char* name;
        double span, major, minor;
    } cases[] = {
        {"one_degree", 1 * kDeg, min1, sec10},
        {"just_under_two_degrees", 1.999 * kDeg, min1, sec10},
        {"two_degrees", 2 * kDeg, min10, min1},
        {"just_under_twelve_degrees", 11.999 * kDeg, min10, min1},
        {"twelve_degrees", 12 * kDeg, hour, min10},
        {"whole_circle_of_a_pole_chart", kTwoPiShort, hour, min10},
        {"wrapped_window_five_degrees", 5 * kDeg - 2 * kPi, min10, min1},
    };
    for (const Case& c : cases) {
        double a, b, d1, d2;
        TAtlas::GridSteps(c.span, 1000, &a, &b, &d1, &d2);
        EXPECT_DOUBLE_EQ(a, c.major) << c.name;
        EXPECT_DOUBLE_EQ(b, c.minor) << c.name;
    }
}

TEST(AtlasGridSteps, DeclinationStepsFollowTheScale)
{
    const double deg10 = 10 * kDeg, deg1 = kDeg, min10 = kDeg / 6, min1 = kDeg / 60,
                 sec10 = kDeg / 360;
    struct Case {
        int scale;
        double major, minor;
    } cases[] = {
        {200, deg10, deg1},     {4499, deg10, deg1},   {4500, deg1, min10},
        {45000, deg1, min10},   {45001, min10, min1},  {120000, min10, min1},
        {120001, min1, sec10},  {2000000, min1, sec10},
    };
    for (const Case& c : cases) {
        double a, b, d1, d2;
        TAtlas::GridSteps(1.0, c.scale, &a, &b, &d1, &d2);
        EXPECT_NEAR(d1, c.major, 1e-15) << c.scale;
        EXPECT_NEAR(d2, c.minor, 1e-15) << c.scale;
    }
}

// Pixels of `idx` on the rows y-1..y+1 within 100 columns of the centre: a
// parallel gives far more than the crossing meridians do.
int RowRun(const TAtlas& a, int idx, int y)
{
    return CountIn(a, idx, a.width / 2 - 100, y - 1, a.width / 2 + 100, y + 1);
}

TEST(AtlasGrid, DeclinationGridChangesBetweenScale4499And4500)
{
    // Centre at +0.5 deg: the parallel at +1 deg lies 0.5 deg above the
    // centre row and the one at +20' lies 10' below it.
    struct Case {
        int scale;
        bool oneDegreeSolid;     // +1 deg is a major (solid) parallel
        bool tenArcminuteLines;  // +20' has a minor (dotted) parallel
    } cases[] = {{4499, false, false}, {4500, true, true}};
    for (const Case& c : cases) {
        TAtlas a(1, 400, 300);
        Blank(a, 400, 300, 3 * kHour, 0.5 * kDeg, c.scale);
        a.DrawGrid(1);
        int yOne = 150 - static_cast<int>(std::lround(c.scale * 0.5 * kDeg));
        int yTwenty = 150 + static_cast<int>(std::lround(c.scale * (10.0 / 60) * kDeg));
        if (c.oneDegreeSolid) {
            EXPECT_GT(RowRun(a, PalIdx(ePal::GridMajor), yOne), 150) << c.scale;
        } else {
            EXPECT_LT(RowRun(a, PalIdx(ePal::GridMajor), yOne), 20) << c.scale;
            EXPECT_GT(RowRun(a, PalIdx(ePal::GridMinor), yOne), 60) << c.scale << " dotted 1-degree line";
        }
        if (c.tenArcminuteLines)
            EXPECT_GT(RowRun(a, PalIdx(ePal::GridMinor), yTwenty), 60) << c.scale;
        else
            EXPECT_LT(RowRun(a, PalIdx(ePal::GridMinor), yTwenty) + RowRun(a, PalIdx(ePal::GridMajor), yTwenty), 30)
                << c.scale;
    }
}

TEST(AtlasGrid, EquatorIsLabelledButNotDrawnByTheGrid)
{
    TAtlas a(1, 400, 400);
    Blank(a, 400, 400, 6 * kHour, 0, 1000);
    a.DrawGrid(1);
    // Only meridian crossings touch the equator row (a few pixels each).
    EXPECT_LT(CountIn(a, PalIdx(ePal::GridMajor), 0, 200, 399, 200) + CountIn(a, PalIdx(ePal::GridMinor), 0, 200, 399, 200),
              60);
    // The parallel at +10 deg is drawn (for comparison).
    int y10 = 200 - static_cast<int>(std::lround(1000 * 10 * kDeg));
    EXPECT_GT(RowRun(a, PalIdx(ePal::GridMajor), y10), 150);
    // The " 0°00'" label sits just above the row at the left edge, and
    // nowhere else along it.
    EXPECT_GT(CountIn(a, PalIdx(ePal::GridText), 0, 185, 60, 199), 5);
    EXPECT_EQ(CountIn(a, PalIdx(ePal::GridText), 61, 185, 399, 210), 0);

    // With the whole chart the equator row keeps the equator colour.
    TAtlas b(1, 400, 400);
    Blank(b, 400, 400, 6 * kHour, 0, 1000);
    b.DrawEquator(1);
    b.DrawGrid(1);
    EXPECT_GT(CountIn(b, PalIdx(ePal::Equator), 0, 200, 399, 200), 340);
}

TEST(AtlasGrid, MeridianLabelsAndNothingWhenOff)
{
    TAtlas a(1, 400, 300);
    Blank(a, 400, 300, 6 * kHour, 20 * kDeg, 1000);
    a.DrawGrid(0);
    EXPECT_EQ(CountAll(a, PalIdx(ePal::Black)), 400 * 300);
    a.DrawGrid(1);
    // The 6h meridian is a vertical line through the centre column.
    EXPECT_GT(CountIn(a, PalIdx(ePal::GridMajor), 199, 0, 201, 299), 250);
    // Its label "06h00m" is written near the bottom: text pixels right of
    // the line, low on the chart.
    EXPECT_GT(CountIn(a, PalIdx(ePal::GridText), 189, 180, 240, 299), 5);
}

// A centre right ascension of any finite size (a damaged memory slot) ends
// the grid, equator and ecliptic and draws nothing but their colours; a
// centre some turns away draws the chart of the same centre in the first turn.
TEST(AtlasGrid, AnyFiniteCentreEndsAndDrawsOnlyTheLines)
{
    const int W = 400, H = 300;
    for (double ra : {1e18, -1e18, 1e300, -1e300, 1.7e308, 40 * 2 * kPi + 1.0, -40 * 2 * kPi + 1.0}) {
        SCOPED_TRACE(ra);
        TAtlas a(1, W, H);
        Blank(a, W, H, ra, 0.3, 1000);
        a.DrawGrid(1);
        a.DrawEquator(1);
        a.DrawEcliptic(1);
        int lines = 0;
        for (ePal p : {ePal::GridMajor, ePal::GridMinor, ePal::GridText, ePal::Equator, ePal::Ecliptic})
            lines += CountAll(a, PalIdx(p));
        EXPECT_EQ(lines + CountAll(a, PalIdx(ePal::Black)), W * H);
        if (std::fabs(ra) < 1e3) {
            TAtlas first(1, W, H);
            Blank(first, W, H, 1.0, 0.3, 1000);
            first.DrawGrid(1);
            first.DrawEquator(1);
            first.DrawEcliptic(1);
            EXPECT_NEAR(CountAll(a, PalIdx(ePal::GridMajor)), CountAll(first, PalIdx(ePal::GridMajor)),
                        CountAll(first, PalIdx(ePal::GridMajor)) / 50);
            EXPECT_GT(CountAll(first, PalIdx(ePal::GridMajor)), 500);
        }
    }
}

// The labels stand at the chart's edges, right ascension along the bottom
// and declination along the left, never in the middle where a chosen object
// is centred, and without a box: the sky drawn before shows between them.
TEST(AtlasGrid, LabelsStandAtTheEdgesWithoutABox)
{
    struct Case {
        const char* name;
        double raH, decD;
        int scale;
    } cases[] = {{"equator", 6, 0, 1000},    {"north", 2, 60, 1000},  {"south", 18, -40, 1500},
                 {"zoomed", 5.6, -5, 20000}, {"pole_near", 0, 80, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int W = 476, H = 499; // the window's chart
        TAtlas a(1, W, H);
        Blank(a, W, H, c.raH * kHour, c.decD * kDeg, c.scale);
        const int ground = PalIdx(ePal::DeepSky);
        a.dib.FillIdx(ground);
        a.DrawGrid(1);
        EXPECT_EQ(CountAll(a, PalIdx(ePal::Black)), 0) << "no label box";
        const int text = PalIdx(ePal::GridText);
        const int bottom = CountIn(a, text, 0, H - 20, W - 1, H - 1);
        const int left = CountIn(a, text, 0, 0, 60, H - 1);
        EXPECT_GT(bottom, 20);
        EXPECT_GT(left, 20);
        // Nothing outside the two bands.
        EXPECT_EQ(CountIn(a, text, 61, 0, W - 1, H - 21), 0);
    }
    // The picture of a chart with all its layers' grid, for a person.
    TAtlas a(1, 476, 499);
    Blank(a, 476, 499, 5.6 * kHour, 0, 1000);
    a.DrawEquator(1);
    a.DrawEcliptic(1);
    a.DrawGrid(1);
    const QImage img = plat::IndexedImage(a.dib.bits, 476, 499, a.dib.stride, a.GetColTbl(), 256);
    EXPECT_TRUE(img.save(QString(ORV_TEST_OUT) + "/atlas_grid_labels.png", "PNG"));
}

// ---------------------------------------------------------------- equator and ecliptic

TEST(AtlasEquator, WrappedWindowIsTracedWithoutAJump)
{
    // 30 degrees across, centred on 0h: the window runs from about 23h to 1h.
    TAtlas a(1, 400, 300);
    int scale = static_cast<int>(400 / (30 * kDeg));
    Blank(a, 400, 300, 0, 0, scale);
    ASSERT_GT(a.raMin, a.raMax) << "the window wraps through 0h";
    EXPECT_NEAR(a.raMin, 23 * kHour, 0.05);
    EXPECT_NEAR(a.raMax, 1 * kHour, 0.05);
    a.DrawEquator(1);
    // One unbroken horizontal line through the centre row, nothing elsewhere.
    for (int x = 1; x < 399; ++x)
        ASSERT_EQ(Px(a, x, 150), PalIdx(ePal::Equator)) << "gap at x = " << x;
    EXPECT_EQ(CountAll(a, PalIdx(ePal::Equator)), CountIn(a, PalIdx(ePal::Equator), 0, 150, 399, 150));
}

TEST(AtlasEcliptic, PassesThroughTheEquinoxWithTheObliquityOfJ2000)
{
    TAtlas a(1, 400, 300);
    Blank(a, 400, 300, 0, 0, 800);
    a.DrawEcliptic(1);
    // Points of the ecliptic at 0h, +-1h: dec = atan(tan 23.439 deg * sin ra).
    const double eps = 23.439291 * kDeg;
    for (double raH : {-0.75, -0.5, -0.25, 0.0, 0.25, 0.5, 0.75}) {
        double r = raH * kHour;
        double d = std::atan(std::tan(eps) * std::sin(r));
        double x, y;
        ASSERT_TRUE(a.Projection(1, r < 0 ? r + 2 * kPi : r, d, 0, 0, &x, &y));
        int X = static_cast<int>(800 * x + 200), Y = static_cast<int>(800 * y + 150);
        EXPECT_GT(CountIn(a, PalIdx(ePal::Ecliptic), X - 1, Y - 1, X + 1, Y + 1), 0) << raH;
    }
    // It rises toward the east (left): above the centre on the left side.
    EXPECT_GT(CountIn(a, PalIdx(ePal::Ecliptic), 0, 0, 150, 149), 0);
    EXPECT_EQ(CountIn(a, PalIdx(ePal::Ecliptic), 0, 152, 150, 299), 0);
}

TEST(AtlasEcliptic, ObliquityFollowsTheChartTime)
{
    // At 6h the ecliptic reaches its greatest declination, the obliquity:
    // 23.439291 deg at J2000.0 and 23.439291 - 0.1300417 - 0.0000164 +
    // 0.0005036 = 23.3097365 deg ten centuries later.
    struct Case {
        const char* name;
        double mjd, epsDeg;
    } cases[] = {{"j2000", 51544.0, 23.439291}, {"ten_centuries_later", 51544.0 + 365250, 23.3097365}};
    const int scale = 20000;
    for (const Case& c : cases) {
        TAtlas a(1, 400, 300);
        Blank(a, 400, 300, 6 * kHour, 23.439291 * kDeg, scale);
        a.SetMJD(c.mjd);
        a.DrawEcliptic(1);
        int Y = 150 + static_cast<int>(std::lround(scale * (23.439291 - c.epsDeg) * kDeg));
        EXPECT_GT(CountIn(a, PalIdx(ePal::Ecliptic), 199, Y - 1, 201, Y + 1), 0) << c.name << " row " << Y;
        EXPECT_EQ(CountIn(a, PalIdx(ePal::Ecliptic), 0, 0, 399, Y - 3), 0) << c.name;
    }
}

// ---------------------------------------------------------------- clipping

TEST(AtlasClipLine, KeepsThePartInsideTheRectangle)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool visible;
        int ox1, oy1, ox2, oy2;
    } cases[] = {
        {"both_inside", 10.7, 20.2, 50.9, 60.5, true, 10, 20, 50, 60},
        {"second_beyond_the_right_edge", 50, 50, 150, 50, true, 50, 50, 100, 50},
        {"first_beyond_the_left_edge", -50, 40, 50, 40, true, 50, 40, 0, 40},
        {"crossing_from_left_to_right", -10, 10, 110, 70, true, 0, 15, 100, 65},
        {"crossing_top_and_bottom", 30, -20, 30, 120, true, 30, 0, 30, 80},
        {"outside_above", -10, -10, 110, -5, false, 0, 0, 0, 0},
        {"outside_beyond_the_corner", 90, -30, 130, 10, false, 0, 0, 0, 0},
        {"edge_points_count_as_inside", 0, 0, 100, 80, true, 0, 0, 100, 80},
    };
    for (const Case& c : cases) {
        int a = -1, b = -1, d = -1, e = -1;
        bool v = TAtlas::ClipLine(c.x1, c.y1, c.x2, c.y2, 100, 80, &a, &b, &d, &e);
        EXPECT_EQ(v, c.visible) << c.name;
        if (v && c.visible) {
            EXPECT_EQ(a, c.ox1) << c.name;
            EXPECT_EQ(b, c.oy1) << c.name;
            EXPECT_EQ(d, c.ox2) << c.name;
            EXPECT_EQ(e, c.oy2) << c.name;
        }
    }
}

// ---------------------------------------------------------------- figures

TEST(AtlasFigures, SegmentWithAnEndBeyondNinetyDegreesIsNotDrawn)
{
    // A wide chart (the 90-degree circle lies inside it); one figure segment
    // from +30 deg on the central meridian to a point on the equator.
    struct Case {
        const char* name;
        double ra1Deg, dec1Deg, ra2Deg, dec2Deg;
        bool drawn;
    } cases[] = {
        {"far_end_at_80_degrees", 0, 30, 80, 0, true},
        {"far_end_at_89_degrees", 0, 30, 89, 0, true},
        {"far_end_at_91_degrees", 0, 30, 91, 0, false},
        {"far_end_opposite", 0, 30, 180, 0, false},
        {"both_ends_off_the_drawn_area_crossing_it", 88, 0, 272, 0, false},
        {"short_segment_near_the_centre", 350, 5, 10, -5, true},
    };
    for (const Case& c : cases) {
        TAtlas a(1, 300, 300);
        Blank(a, 300, 300, 0, 0, 100);
        a.cons.lineCount = 1;
        a.cons.line[0][0] = c.ra1Deg * kDeg;
        a.cons.line[0][1] = c.dec1Deg * kDeg;
        a.cons.line[0][2] = c.ra2Deg * kDeg;
        a.cons.line[0][3] = c.dec2Deg * kDeg;
        a.DrawConstellation(1);
        EXPECT_EQ(CountAll(a, PalIdx(ePal::Figure)) > 0, c.drawn) << c.name;
    }
}

TEST(AtlasFigures, OrionsBeltIsDrawnAndOffMeansNothing)
{
    TAtlas a(1, 400, 300);
    Blank(a, 400, 300, 5.6 * kHour, -1 * kDeg, 1500);
    a.DrawConstellation(0);
    EXPECT_EQ(CountAll(a, PalIdx(ePal::Figure)), 0);
    a.DrawConstellation(1);
    // The real figures: many segments cross this view of Orion.
    EXPECT_GT(CountAll(a, PalIdx(ePal::Figure)), 200);
}

// ---------------------------------------------------------------- names

TEST(AtlasConstellationNames, CentredOnTheLabelPointOnAGreenBackground)
{
    TAtlas a(1, 400, 300);
    a.SetChar(0);
    a.SetFont("Arial");
    // Centre exactly on Orion's label position (5h35m, +5 deg).
    Blank(a, 400, 300, a.cons.labelRa[60], a.cons.labelDec[60], 1000);
    a.DrawConstellationNam(1);
    // "Orion" starts at the centre row and is centred on the centre column:
    // background and text on both sides of it, nothing above the row.
    int bgLeft = CountIn(a, PalIdx(ePal::Green), 170, 150, 199, 165);
    int bgRight = CountIn(a, PalIdx(ePal::Green), 201, 150, 230, 165);
    EXPECT_GT(bgLeft, 20);
    EXPECT_GT(bgRight, 20);
    EXPECT_GT(CountIn(a, PalIdx(ePal::ConstellationName), 170, 150, 230, 165), 10);
    EXPECT_EQ(CountIn(a, PalIdx(ePal::Green), 150, 100, 250, 149), 0);
    EXPECT_NEAR(static_cast<double>(bgLeft), static_cast<double>(bgRight), 0.5 * (bgLeft + bgRight));
    // The exact requested colour (0,112,0) is not in the palette; its
    // nearest entry (0,128,0) is what the surface holds.
    EXPECT_EQ(a.dib.Idx2Col(PalIdx(ePal::Green)), plat::Rgb(0, 128, 0));
}

} // namespace

namespace {

// The longest boundary edge along a parallel (of the boundaries' epoch, so
// within a few arcminutes of one today) away from the equator: it bends on
// the chart, so only a line drawn in steps passes its middle.
int LongestParallelEdge()
{
    int best = -1;
    double bestSpan = 0;
    for (int i = 0; i < kBoundLineCount; ++i) {
        const double* e = kBoundLines[i];
        if (std::fabs(e[1] - e[3]) > 0.1 * kDeg || std::fabs(e[1]) < 40 * kDeg)
            continue;
        const double span = std::fabs(std::remainder(e[2] - e[0], 2 * kPi));
        if (span > bestSpan) {
            bestSpan = span;
            best = i;
        }
    }
    return best;
}

TEST(AtlasBounds, EdgesFollowTheirParallelAndOnlyWhenAsked)
{
    const int i = LongestParallelEdge();
    ASSERT_GE(i, 0);
    const double* e = kBoundLines[i];
    ASSERT_GT(std::fabs(std::remainder(e[2] - e[0], 2 * kPi)), 10 * kDeg);
    const double midRa = e[0] + std::remainder(e[2] - e[0], 2 * kPi) / 2;
    TAtlas a(1, 400, 400);
    Blank(a, 400, 400, midRa, (e[1] + e[3]) / 2, 6000);
    EXPECT_EQ(CountAll(a, PalIdx(ePal::Figure)), 0) << "no boundaries unless asked";
    a.bounds = true;
    a.DrawAtlas();
    // The parallel passes through the chart's centre, level there.
    EXPECT_GT(CountIn(a, PalIdx(ePal::Figure), 100, 195, 300, 205), 60);
    EXPECT_EQ(CountIn(a, PalIdx(ePal::Figure), 180, 0, 220, 190), 0);
    EXPECT_EQ(CountIn(a, PalIdx(ePal::Figure), 180, 210, 220, 399), 0);
}

TEST(AtlasBounds, TableHoldsEveryEdgeOnceWithinTheSky)
{
    ASSERT_GT(kBoundLineCount, 700);
    for (int i = 0; i < kBoundLineCount; ++i) {
        const double* e = kBoundLines[i];
        for (int k : {0, 2}) {
            EXPECT_GE(e[k], 0) << i;
            EXPECT_LT(e[k], 2 * kPi) << i;
            EXPECT_LE(std::fabs(e[k + 1]), kPi / 2) << i;
        }
        EXPECT_FALSE(e[0] == e[2] && e[1] == e[3]) << i;
    }
}

} // namespace
