// Atlas view, palette, projection, sky window, user objects and the star
// layer, on small synthetic catalogues.
#include "catalog/star.h"
#include "platform/constants.h"
#include "platform/qt/image.h"
#include "render/atlas.h"

#include "support/atlas_switches.h"
#include "support/fill_helper_cases.h"
#include "support/surface.h"
#include "support/test_catalogues.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
using plat::Rgb;

using orvtest::MakeStars;
using orvtest::Px;

// An atlas with nothing but the star layer: the other layers switched off.
void StarsOnly(TAtlas& a, int w, int h)
{
    a.SetWidth(w);
    a.SetHeight(h);
    orvtest::SwitchOffLayers(a);
    a.SetRealistic(1);
}

TEST(AtlasPalette, SeventySevenColoursInTheirFixedOrder)
{
    TAtlas a(1, 64, 48);
    EXPECT_EQ(a.dib.colCount, 77);
    struct Case {
        int idx;
        plat::Colour c;
    } cases[] = {{0, Rgb(0, 255, 255)},   {1, Rgb(0, 0, 0)},        {15, Rgb(255, 255, 0)},
                 {20, Rgb(200, 200, 200)}, {39, Rgb(255, 144, 112)}, {53, Rgb(0, 204, 0)},
                 {55, Rgb(24, 8, 40)},     {62, Rgb(104, 24, 112)},  {76, Rgb(160, 144, 80)}};
    for (const Case& c : cases)
        EXPECT_EQ(a.dib.Idx2Col(c.idx), c.c) << c.idx;
    // The realistic cores reuse the basic and plain-look entries the palette
    // already holds: G (255,255,128) is 19, A (192,192,192) is 7, O 22,
    // other 14; the A rim (48,48,48) is 51.
    struct Star {
        int set, level, spectral, idx;
    } stars[] = {{0, 1, 1, 39}, {0, 1, 3, 19}, {0, 1, 5, 7},  {0, 1, 7, 22}, {0, 1, 8, 14},
                 {0, 2, 5, 46}, {0, 3, 5, 51}, {1, 1, 1, 16}, {1, 1, 5, 20}, {1, 3, 8, 38}};
    for (const Star& s : stars)
        EXPECT_EQ(a.StarColorIdx(s.set, s.level, s.spectral), s.idx)
            << s.set << "/" << s.level << "/" << s.spectral;
    // Codes outside 1..8 fall back to "other".
    EXPECT_EQ(a.StarColorIdx(0, 1, 0), 14);
    EXPECT_EQ(a.StarColorIdx(0, 1, 200), 14);
}

TEST(AtlasConstruction, DefaultsPerLanguage)
{
    TAtlas en(1, 32, 32);
    EXPECT_EQ(en.font, "Arial");
    EXPECT_EQ(en.font2, "Times New Roman");
    EXPECT_EQ(en.draw.GetChar(), 0);
    TAtlas jp(0, 32, 32);
    EXPECT_EQ(jp.draw.GetChar(), 128);
    EXPECT_EQ(jp.font, "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");
    en.SetLng(0.1);
    en.SetLat(-0.2);
    EXPECT_EQ(en.location.lng, 0.1);
    EXPECT_EQ(en.location.lat, -0.2);
}

TEST(AtlasProjection, CentreNinetyDegreesAndOrientation)
{
    TAtlas a(1, 16, 16);
    double x = 9, y = 9;
    EXPECT_TRUE(a.Projection(1, 1.2, 0.3, 1.2, 0.3, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Exactly 90 degrees away projects to distance pi/2.
    EXPECT_TRUE(a.Projection(1, 1.2, kPi / 2, 1.2, 0.0, &x, &y));
    EXPECT_NEAR(std::hypot(x, y), kPi / 2, 1e-9);
    EXPECT_NEAR(y, -kPi / 2, 1e-9);
    double d = 90.001 * kPi / 180;
    EXPECT_FALSE(a.Projection(1, 1.2 + d, 0.0, 1.2, 0.0, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Larger right ascension is to the left (negative x), north is up.
    ASSERT_TRUE(a.Projection(1, 1.3, 0.3, 1.2, 0.3, &x, &y));
    EXPECT_LT(x, 0);
    ASSERT_TRUE(a.Projection(1, 1.2, 0.4, 1.2, 0.3, &x, &y));
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, -0.1, 1e-12);
    // Equidistant: along the equator the offset is the angle itself.
    ASSERT_TRUE(a.Projection(1, 0.0, 0.0, 0.5, 0.0, &x, &y));
    EXPECT_NEAR(x, 0.5, 1e-12);
}

TEST(AtlasProjection, InverseAtCentreAndOddWidth)
{
    TAtlas a(1, 200, 200);
    a.SetWidth(101);
    a.SetHeight(60);
    double r, d;
    a.GetPosition(1, 50, 30, 2.0, -0.4, &r, &d);
    EXPECT_DOUBLE_EQ(r, 2.0);
    EXPECT_DOUBLE_EQ(d, -0.4);
    // One pixel further right is not the centre any more.
    a.GetPosition(1, 51, 30, 2.0, -0.4, &r, &d);
    EXPECT_LT(r, 2.0);
}

TEST(AtlasProjection, InverseAtThePoles)
{
    TAtlas a(1, 200, 200);
    a.SetWidth(200);
    a.SetHeight(200);
    a.SetScale(1000);
    double r, d;
    // Straight below the centre at the north pole: same right ascension.
    a.GetPosition(1, 100, 150, 1.0, kHalfPiShort, &r, &d);
    EXPECT_NEAR(r, 1.0, 1e-12);
    EXPECT_NEAR(d, kPi / 2 - 0.05, 1e-12);
    // At the south pole, below the centre points away from ra0 + pi.
    a.GetPosition(1, 100, 150, 1.0, -kHalfPiShort, &r, &d);
    EXPECT_NEAR(d, -kPi / 2 + 0.05, 1e-12);
    EXPECT_NEAR(std::fmod(r + 2 * kPi, 2 * kPi), 1.0 + kPi, 1e-12);
}

TEST(AtlasProjection, InverseUndoesTheProjection)
{
    TAtlas a(1, 800, 600);
    a.SetWidth(800);
    a.SetHeight(600);
    a.SetScale(300);
    struct Case {
        double ra0, dec0, ra, dec;
    } cases[] = {{1.4835, 0, 1.55, 0.13},    {1.4835, 0, 0.9, -0.7},  {5.0, 1.2, 2.0, 1.3},
                 {0.1, -0.9, 6.1, -0.5},     {3.0, 0.5, 3.9, 0.9},    {0.05, 0.0, 6.25, 0.02}};
    for (const Case& c : cases) {
        double x, y;
        ASSERT_TRUE(a.Projection(1, c.ra, c.dec, c.ra0, c.dec0, &x, &y));
        int px = TAtlas::ToPixel(300 * x + 400), py = TAtlas::ToPixel(300 * y + 300);
        double r, d;
        a.GetPosition(1, px, py, c.ra0, c.dec0, &r, &d);
        // Within two pixels' worth of angle (the pixel is truncated).
        double cosDist = std::sin(d) * std::sin(c.dec) + std::cos(d) * std::cos(c.dec) * std::cos(r - c.ra);
        EXPECT_LT(std::acos(std::min(1.0, cosDist)), 2.0 / 300) << c.ra << "," << c.dec;
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 2 * kPi);
    }
}

TEST(AtlasWindow, WrappedWindowAroundZeroHours)
{
    TAtlas a(1, 600, 200);
    StarsOnly(a, 523, 100); // about +-1h of right ascension at the equator
    a.SetRa(0.0);
    a.SetDec(0.0);
    a.DrawAtlas();
    EXPECT_GT(a.raMin, a.raMax);
    EXPECT_GT(a.raMin, 22.5 * kPi / 12);
    EXPECT_LT(a.raMax, 1.5 * kPi / 12);
    EXPECT_TRUE(a.InRaWindow(0.5 * kPi / 12));
    EXPECT_TRUE(a.InRaWindow(23.5 * kPi / 12));
    EXPECT_FALSE(a.InRaWindow(12 * kPi / 12));
    EXPECT_GT(a.decMax, 0.04);
    EXPECT_LT(a.decMin, -0.04);
    // A plain window away from 0h does not wrap.
    a.SetRa(3.0);
    a.DrawAtlas();
    EXPECT_LT(a.raMin, a.raMax);
    EXPECT_TRUE(a.InRaWindow(3.0));
    EXPECT_FALSE(a.InRaWindow(0.0));
}

TEST(AtlasWindow, PoleInPictureOpensAllRightAscensions)
{
    TAtlas a(1, 800, 600);
    StarsOnly(a, 800, 600);
    a.SetScale(300);
    a.SetRa(1.0);
    a.SetDec(80 * kPi / 180);
    a.DrawAtlas();
    EXPECT_EQ(a.raMin, 0);
    EXPECT_DOUBLE_EQ(a.raMax, kTwoPiShort);
    EXPECT_DOUBLE_EQ(a.decMax, kHalfPiShort);
    // Far from the pole at a large scale the window stays narrow.
    a.SetScale(20000);
    a.SetDec(0);
    a.DrawAtlas();
    EXPECT_LT(a.raMax - a.raMin, 0.05);
}

TEST(AtlasWindow, DrawnAreaIsClampedToTheSurfaceAndClearedBlack)
{
    TAtlas a(1, 40, 30);
    StarsOnly(a, 500, 500);
    a.dib.FillIdx(9);
    a.DrawAtlas();
    EXPECT_EQ(a.width, 40);
    EXPECT_EQ(a.height, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(Px(a, x, y), 1);
}

TEST(AtlasOptions, StorageAndLookup)
{
    TAtlas a(1, 16, 16);
    std::string names[3] = {"", "Doubles", "Comets"};
    int ids[3] = {0, 1, 2};
    a.SetOptList(names, ids, 3, 2);
    EXPECT_EQ(a.optCount, 3);
    EXPECT_EQ(a.optName[2], "Comets");
    EXPECT_EQ(a.optId[2], "2");
    sOptionSts r;
    r.list = 2;
    r.ra = 1.5;
    r.dec = -0.25;
    a.SetOptSts(2, r);
    r.ra = 2.5;
    a.SetOptSts(3, r);
    a.SetOptSts(4, r); // beyond optCount: refused
    a.SetOptSts(0, r);
    double ra = 0, dec = 0;
    EXPECT_TRUE(a.GetOptPos(2, &ra, &dec));
    EXPECT_EQ(ra, 1.5) << "the lowest index wins";
    EXPECT_EQ(dec, -0.25);
    EXPECT_FALSE(a.GetOptPos(7, &ra, &dec));
    EXPECT_FALSE(a.GetOptPos(1, &ra, &dec));
    int lists[] = {2, 1, 0};
    a.SetMarkList(lists);
    EXPECT_EQ(a.markList[1], 1);
    EXPECT_EQ(a.markList[2], 0);
    int none[] = {0};
    a.SetMarkList(none);
    EXPECT_EQ(a.markList[0], 0);
}

TEST(AtlasHelpers, RingsAnglesAndRanges)
{
    // The ring, larger-or-smaller, angle and intersection helpers are the
    // chart fill's (tested with their cases in milkyway_test.cpp).
    orvtest::ExpectFillHelpersOf<TAtlas>();
    EXPECT_NEAR(TAtlas::RangeDiff(0.1, 6.2), 0.1 - 6.2 + 2 * kPi, 1e-12);
    EXPECT_NEAR(TAtlas::AddRad(6.0, 1.0), 7.0 - 2 * kPi, 1e-12);
    EXPECT_NEAR(TAtlas::AddRad(0.5, -1.0), 2 * kPi - 0.5, 1e-12);
    EXPECT_NEAR(TAtlas::AddRad(1.0, 13.0), std::fmod(14.0, 2 * kPi), 1e-12);
}

TEST(AtlasStars, LimitingMagnitudeAndThresholds)
{
    auto faint = MakeStars({{0, 0, 1.0f, 0.0f, 950}});
    auto bright = MakeStars({{0, 0, 1.0f, 0.0f, 700}});
    auto deep = MakeStars({{0, 0, 1.0f, 0.0f, 1000}});
    struct Case {
        TStar* cat;
        int scale, sens, L, T0, T3, T12;
    } cases[] = {
        {faint.get(), 1000, 0, 869, 0, 216, 864},
        {faint.get(), 300, 0, 632, 0, 156, 624},
        {faint.get(), 249, 0, 632, 0, 156, 624},
        {faint.get(), 1000, -5, 764, -105, -105 + 3 * 63, -105 + 12 * 63},
        {faint.get(), 1000, 5, 974, 105, 105 + 3 * 81, 105 + 12 * 81},
        {deep.get(), 1200000, 0, 1000, 0, 249, 996},  // 2084 capped by the catalogue
        {bright.get(), 1000, 0, 700, 0, 174, 696},
    };
    for (const Case& c : cases) {
        TAtlas a(1, 8, 8);
        a.star = c.cat;
        a.SetScale(c.scale);
        a.SetSens(c.sens);
        int T[13], L;
        a.StarThresholds(T, &L);
        EXPECT_EQ(L, c.L) << c.scale << " " << c.sens;
        EXPECT_EQ(T[0], c.T0);
        EXPECT_EQ(T[3], c.T3);
        EXPECT_EQ(T[12], c.T12);
    }
}

// Right ascension that puts a star of declination 0 at column X on a chart
// centred on (0, 0) (the offset along the equator is the angle itself).
float RaForColumn(int X, int W, int scale)
{
    double x = (X + 0.5 - W / 2) / scale;
    double ra = -x;
    if (ra < 0)
        ra += 2 * kPi;
    return static_cast<float>(ra);
}

TEST(AtlasStars, SpriteClassesColoursAndPlacement)
{
    const int W = 200, H = 120, S = 1000;
    // Magnitudes at scale 1000 with a faint catalogue: T0 0, T3 216, T4 288.
    auto cat = MakeStars({{0, 0, RaForColumn(40, W, S), 0.0f, -50, 1, 1},    // class 0, M
                          {0, 0, RaForColumn(100, W, S), 0.0f, 216, 1, 5},   // T3 exactly: class 3
                          {0, 0, RaForColumn(150, W, S), 0.0f, 217, 1, 5},   // class 4
                          {0, 0, RaForColumn(170, W, S), 0.0f, 9999, 1, 5},  // never drawn
                          {0, 0, 0.0f, 0.0f, 950, 1, 5}});                   // limit filler
    TAtlas a(1, W, H);
    a.star = cat.get();
    StarsOnly(a, W, H);
    a.SetScale(S);
    a.DrawAtlas();
    const int Y = H / 2;
    // Class 0, realistic: 17 x 17 centred; the middle is core (level 1), the
    // top row's cell 4 is rim (level 3), the top-left cell is empty.
    EXPECT_EQ(Px(a, 40, Y), a.StarColorIdx(0, 1, 1));
    EXPECT_EQ(Px(a, 40 - 8 + 4, Y - 8), a.StarColorIdx(0, 3, 1));
    EXPECT_EQ(Px(a, 40 - 8, Y - 8), 1);
    EXPECT_EQ(Px(a, 40 - 8 + 5, Y - 8 + 2), a.StarColorIdx(0, 2, 1));
    // Class 3 is 9 x 9: its rim reaches four columns out; class 4 only three.
    EXPECT_EQ(Px(a, 100 + 4, Y), a.StarColorIdx(0, 3, 5));
    EXPECT_EQ(Px(a, 150 + 3, Y), a.StarColorIdx(0, 3, 5));
    EXPECT_EQ(Px(a, 150 + 4, Y), 1);
    EXPECT_EQ(Px(a, 170, Y), 1);

    // The plain look uses set 1 colours and the round sprites.
    a.SetRealistic(0);
    a.DrawAtlas();
    EXPECT_EQ(Px(a, 40, Y), a.StarColorIdx(1, 1, 1));
    EXPECT_EQ(Px(a, 40 - 7, Y), a.StarColorIdx(1, 1, 1)) << "15 x 15 disc reaches 7 columns";
    EXPECT_EQ(Px(a, 40 - 8, Y), 1);
}

TEST(AtlasStars, AnotherCatalogueIsDrawnAsItIs)
{
    const int W = 200, H = 120, S = 1000;
    TAtlas a(1, W, H);
    StarsOnly(a, W, H);
    a.SetScale(S);
    const int Y = H / 2;
    // Two catalogues of the same size, one after the other behind the atlas
    // (the second may even reuse the first one's memory).
    for (int column : {40, 120}) {
        auto cat = MakeStars({{0, 0, RaForColumn(column, W, S), 0.0f, 100, 1, 3},
                              {0, 0, 0.0f, 1.4f, 950, 1, 5}});
        a.star = cat.get();
        a.DrawAtlas();
        EXPECT_EQ(Px(a, column, Y), a.StarColorIdx(0, 1, 3)) << column;
        EXPECT_EQ(Px(a, column == 40 ? 120 : 40, Y), 1) << column;
        a.star = nullptr;
    }
}

TEST(AtlasStars, StarAtTheCentreLandsOnTheCentrePixel)
{
    auto cat = MakeStars({{0, 0, 1.0f, 0.25f, -100, 1, 2}, {0, 0, 3.0f, -1.0f, 950, 1, 5}});
    for (auto wh : {std::pair{101, 61}, std::pair{100, 60}}) {
        TAtlas a(1, wh.first, wh.second);
        a.star = cat.get();
        StarsOnly(a, wh.first, wh.second);
        a.SetRa(static_cast<double>(1.0f));
        a.SetDec(static_cast<double>(0.25f));
        a.DrawAtlas();
        int cx = wh.first / 2, cy = wh.second / 2;
        EXPECT_EQ(Px(a, cx, cy), a.StarColorIdx(0, 1, 2)) << wh.first;
        // The 17 x 17 sprite is centred there: its corners' rows end 8 away.
        EXPECT_EQ(Px(a, cx - 8 + 4, cy - 8), a.StarColorIdx(0, 3, 2)) << wh.first;
    }
}

TEST(AtlasStars, StarOnTheRightEdgeColumnGetsNeitherSpriteNorLabels)
{
    // Near the pole the window holds every right ascension, so only the
    // pixel test can keep a star projected onto column W off the chart.
    const int W = 120, H = 400, S = 1000;
    const double ra0 = 1.0, dec0 = 80 * kPi / 180;
    TAtlas probe(1, W, H);
    StarsOnly(probe, W, H);
    probe.SetScale(S);
    // A position near the pixel of `column` on the centre row that, in the
    // catalogue's single precision, projects onto that very column.
    auto starAt = [&](int column, float& fr, float& fd) {
        double r, d;
        probe.GetPosition(1, column, H / 2, ra0, dec0, &r, &d);
        fd = static_cast<float>(d);
        for (int k = -50; k <= 50; ++k) {
            fr = static_cast<float>(r - k * 2e-5);
            double x, y;
            probe.Projection(1, fr, fd, ra0, dec0, &x, &y);
            if (TAtlas::ToPixel(S * x + W / 2) == column)
                return true;
        }
        return false;
    };
    float fr, fd, inR, inD;
    ASSERT_TRUE(starAt(W, fr, fd));
    ASSERT_TRUE(starAt(W - 1, inR, inD));
    auto cat = MakeStars({{58, 201, fr, fd, -50, 1, 6}, {0, 0, 0.0f, -1.4f, 950, 1, 5}});
    TAtlas a(1, W + 40, H);
    a.star = cat.get();
    StarsOnly(a, W, H);
    a.SetScale(S);
    a.SetRa(ra0);
    a.SetDec(dec0);
    a.SetBayer(1);
    a.SetFlamsteed(1);
    a.DrawAtlas();
    ASSERT_TRUE(a.InRaWindow(fr) && a.decMin < fd && fd < a.decMax) << "the window holds it";
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W + 40; ++x)
            ASSERT_EQ(Px(a, x, y), 1) << x << "," << y;
    // One column further in, such a star is drawn (its left half).
    auto inside = MakeStars({{58, 201, inR, inD, -50, 1, 6}, {0, 0, 0.0f, -1.4f, 950, 1, 5}});
    a.star = inside.get();
    a.DrawAtlas();
    EXPECT_EQ(Px(a, W - 1, H / 2), a.StarColorIdx(0, 1, 6));
    EXPECT_EQ(Px(a, W, H / 2), 1) << "nothing beyond the drawn area";
}

TEST(AtlasStars, EdgesAreClippedAndRightEdgeIsOutside)
{
    const int W = 120, H = 80, S = 1000;
    auto cat = MakeStars({{0, 0, RaForColumn(1, W, S), 0.0f, -50, 1, 6},
                          {0, 0, RaForColumn(0, W, S), 0.0f, -50, 1, 6},
                          {0, 0, 0.0f, 0.0f, 950, 1, 5}});
    TAtlas a(1, W + 40, H);
    a.star = cat.get();
    StarsOnly(a, W, H);
    a.SetScale(S);
    a.dib.FillIdx(1);
    a.DrawAtlas();
    const int Y = H / 2;
    // The star at X = 1 shows its right part; column 0 carries sprite cells.
    EXPECT_EQ(Px(a, 1, Y), a.StarColorIdx(0, 1, 6));
    EXPECT_NE(Px(a, 0, Y), 1);
    // Nothing wrapped into the end of the row above or onto the column
    // beyond the drawn area.
    for (int y = 0; y < H; ++y)
        for (int x = W - 10; x < W + 40; ++x)
            ASSERT_EQ(Px(a, x, y), 1) << x << "," << y;
    // The star projected onto column 0 is not drawn (0 < X is strict): the
    // rim cell that only its sprite would put at (8, Y - 4) stays empty,
    // while the star at column 1 puts the same cell at (9, Y - 4).
    EXPECT_EQ(Px(a, 8, Y - 4), 1);
    EXPECT_EQ(Px(a, 9, Y - 4), a.StarColorIdx(0, 3, 6));
}

TEST(AtlasStars, LabelsOnlyWithTheirSwitches)
{
    const int W = 160, H = 100, S = 1000;
    // A faint star (between T12 and L) with a Bayer code and a Flamsteed
    // number: labels but no sprite.
    auto cat = MakeStars({{58, 201, RaForColumn(60, W, S), 0.0f, 866, 60, 1},
                          {0, 0, 0.0f, 0.0f, 950, 1, 5}});
    auto labelPixels = [&](int bay, int flam, int language = 1) {
        TAtlas a(language, W, H);
        a.star = cat.get();
        StarsOnly(a, W, H);
        a.SetScale(S);
        a.SetBayer(bay);
        a.SetFlamsteed(flam);
        a.DrawAtlas();
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                n += Px(a, x, y) == 20;
        EXPECT_EQ(Px(a, 60, H / 2), 1) << "no sprite for a star fainter than T12";
        return n;
    };
    int none = labelPixels(0, 0), bay = labelPixels(1, 0), flam = labelPixels(0, 1),
        both = labelPixels(1, 1);
    EXPECT_EQ(none, 0);
    EXPECT_GT(bay, 5);
    EXPECT_GT(flam, 5);
    EXPECT_GE(both, std::max(bay, flam));
    // Japanese charts write the Shift-JIS Greek letter in their own face.
    EXPECT_GT(labelPixels(1, 0, 0), 5);
}

// Rows from the first to the last holding a label pixel, or 0.
int InkHeight(const TAtlas& a, int x0, int x1)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = x0; x <= x1 && x < a.width; ++x)
            if (Px(a, x, y) == 20) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST(AtlasStars, GreekLettersStandAsHighAsTheFlamsteedDigits)
{
    const int W = 160, H = 100, S = 1000;
    // A faint star (labels, no sprite) at column 60 with Flamsteed 58.
    auto draw = [&](int bayerCode, int bay, int flam) {
        auto cat = MakeStars({{58, bayerCode, RaForColumn(60, W, S), 0.0f, 866, 60, 1},
                              {0, 0, 0.0f, 0.0f, 950, 1, 5}});
        auto a = std::make_unique<TAtlas>(1, W, H);
        a->star = cat.get();
        StarsOnly(*a, W, H);
        a->SetScale(S);
        a->SetBayer(bay);
        a->SetFlamsteed(flam);
        a->DrawAtlas();
        return a;
    };
    const int digits = InkHeight(*draw(0, 0, 1), 0, W - 1);
    ASSERT_GE(digits, 7);
    // Letters without ascender or descender: alpha, epsilon, kappa, omicron,
    // omega; with an index (eps1) the letter keeps its size.
    struct Case {
        const char* name;
        int code;
    } cases[] = {{"alpha", 100}, {"epsilon", 500}, {"kappa", 1000},
                 {"omicron", 1500}, {"omega", 2400}, {"epsilon1", 501}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = draw(c.code, 1, 0);
        const int letter = InkHeight(*a, 0, W - 1);
        EXPECT_GE(letter, digits - 1);
        EXPECT_LE(letter, digits + 2);
        // The letter stands above the number and to the right of the star,
        // and the two labels do not share a pixel.
        auto both = draw(c.code, 1, 1);
        auto flam = draw(0, 0, 1);
        int shared = 0, sum = 0, union_ = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool l = Px(*a, x, y) == 20, f = Px(*flam, x, y) == 20;
                shared += l && f;
                sum += l + f;
                union_ += Px(*both, x, y) == 20;
            }
        EXPECT_EQ(shared, 0);
        EXPECT_EQ(union_, sum);
    }
    // The picture of eps1 and eps2 Lyr (as a wide pair), zeta and alpha,
    // for a person to look at.
    auto lyr = MakeStars({{4, 501, RaForColumn(40, W, S), 0.0f, 466, 60, 1},
                          {5, 502, RaForColumn(80, W, S), -0.03f, 459, 60, 1},
                          {6, 600, RaForColumn(40, W, S), -0.04f, 430, 60, 1},
                          {3, 100, RaForColumn(100, W, S), 0.03f, 3, 60, 1},
                          {0, 0, 0.0f, 0.0f, 950, 1, 5}});
    TAtlas a(1, W, H);
    a.star = lyr.get();
    StarsOnly(a, W, H);
    a.SetScale(S);
    a.SetBayer(1);
    a.SetFlamsteed(1);
    a.DrawAtlas();
    const QImage img = plat::IndexedImage(a.dib.bits, W, H, a.dib.stride, a.GetColTbl(), 256);
    EXPECT_TRUE(img.scaled(W * 4, H * 4).save(QString(ORV_TEST_OUT) + "/atlas_bayer_labels.png", "PNG"));
}

TEST(AtlasStars, StarPictureUsesTheOtherColourSet)
{
    TAtlas a(1, 16, 16);
    TDIB pic;
    pic.AddPalette(&a.dib);
    pic.Create(93, 75);
    pic.FillIdx(1);
    a.DrawStarPic(pic.hdc, 1, 45, 37, 6);
    // Realistic sprite shape (17 x 17) with the plain look's colours.
    EXPECT_EQ(pic.bits[37 * pic.stride + 45], a.StarColorIdx(1, 1, 6));
    EXPECT_EQ(pic.bits[(37 - 8) * pic.stride + 45 - 8 + 4], a.StarColorIdx(1, 3, 6));
    pic.FillIdx(1);
    a.DrawStarPic(pic.hdc, 0, 45, 37, 6);
    EXPECT_EQ(pic.bits[37 * pic.stride + 45], a.StarColorIdx(0, 1, 6));
    EXPECT_EQ(pic.bits[37 * pic.stride + 45 - 7], a.StarColorIdx(0, 1, 6));
    EXPECT_EQ(pic.bits[37 * pic.stride + 45 - 8], 1);
}

} // namespace
