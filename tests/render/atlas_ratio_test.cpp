// The same chart drawn at device pixel ratios 1, 1.5 and 2: the surface
// grows with the ratio, stars stand at the scaled places, one-pixel lines
// get at most one device pixel wider than the scaled design, and text grows
// with the ratio.
#include "astro/mjd.h"
#include "platform/constants.h"
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "support/atlas_switches.h"
#include "support/surface.h"
#include "support/test_catalogues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using orvtest::MakeStars;

constexpr double kRatios[] = {1, 1.5, 2};

// Right ascension of the star drawn in column X (row of the centre) of a
// chart W wide at `scale`, centred on 0h 0 degrees.
float RaForColumn(int X, int W, int scale)
{
    double ra = -((X + 0.5 - W / 2) / scale);
    if (ra < 0)
        ra += 2 * kPi;
    return static_cast<float>(ra);
}

// An atlas whose surface holds the view at `ratio`, drawn once.
std::unique_ptr<TAtlas> DrawAt(double ratio, const sChartView& v, TStar* star,
                               void (*layers)(TAtlas&))
{
    auto a = std::make_unique<TAtlas>(1, 1, 1);
    a->SetRatio(ratio);
    a->SetView(v);
    a->dib.Create(a->width, a->height);
    a->surfW = a->dib.width;
    a->surfH = a->dib.height;
    a->star = star;
    a->SetChar(0);
    a->SetFont("Arial");
    TMjd t;
    t.SetNow(2026, 12, 15, 0, 0, 0, 0.0, 0);
    a->SetMJD(t.GetMJD());
    orvtest::SwitchOffLayers(*a);
    layers(*a);
    a->DrawAtlas();
    return a;
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    double sx = 0, sy = 0;
    long n = 0;
    int Height() const { return n ? y1 - y0 + 1 : 0; }
    int Width() const { return n ? x1 - x0 + 1 : 0; }
    // Centre of the pixels' area (a pixel (x, y) covers x..x+1).
    double Cx() const { return sx / n + 0.5; }
    double Cy() const { return sy / n + 0.5; }
};

// Pixels in x0..x1 x y0..y1 for which `take` holds.
template <class F>
Box Find(const TAtlas& a, int x0, int y0, int x1, int y1, F take)
{
    Box b;
    for (int y = std::max(y0, 0); y <= std::min(y1, a.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, a.width - 1); ++x)
            if (take(orvtest::Px(a, x, y))) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
                b.sx += x;
                b.sy += y;
                ++b.n;
            }
    return b;
}

TEST(AtlasRatio, SurfaceIsTheViewTimesTheRatioInWholePixels)
{
    sChartView v;
    v.width = 476;
    v.height = 499;
    struct Case {
        double ratio;
        int w, h;
    } cases[] = {{1, 476, 499}, {1.25, 595, 624}, {1.5, 714, 749}, {2, 952, 998}};
    for (const Case& c : cases) {
        TAtlas a(1, 1, 1);
        a.SetRatio(c.ratio);
        a.SetView(v);
        EXPECT_EQ(a.width, c.w) << c.ratio;
        EXPECT_EQ(a.height, c.h) << c.ratio;
        EXPECT_EQ(a.View().width, 476) << c.ratio;
        EXPECT_EQ(a.View().height, 499) << c.ratio;
        EXPECT_EQ(a.PixelScale(), static_cast<int>(std::lround(1000 * c.ratio))) << c.ratio;
    }
    // Ratios outside 1 .. 4 count as 1.
    for (double bad : {0.0, 0.5, -2.0, 9.0, std::nan("")}) {
        TAtlas a(1, 1, 1);
        a.SetRatio(bad);
        EXPECT_EQ(a.Ratio(), 1.0) << bad;
    }
}

TEST(AtlasRatio, StarsStandAtTheScaledPlaces)
{
    const int W = 200, H = 120, S = 1000;
    // A class-0 sprite, a class-4 one and a one-pixel star; the faint last
    // record only sets the catalogue's limit.
    auto cat = MakeStars({{0, 0, RaForColumn(40, W, S), 0.0f, -50, 1, 1},
                          {0, 0, RaForColumn(100, W, S), 0.01f, 217, 1, 5},
                          {0, 0, RaForColumn(150, W, S), -0.02f, 800, 1, 5},
                          {0, 0, 3.0f, 0.0f, 950, 1, 5}});
    sChartView v;
    v.ra = 0;
    v.dec = 0;
    v.scale = S;
    v.width = W;
    v.height = H;
    auto one = DrawAt(1, v, cat.get(), [](TAtlas& a) { a.SetRealistic(1); });
    const std::uint8_t black = one->dib.Col2Idx(Pal(ePal::Black));
    auto lit = [black](std::uint8_t i) { return i != black; };
    for (double r : kRatios) {
        auto a = DrawAt(r, v, cat.get(), [](TAtlas& at) { at.SetRealistic(1); });
        for (int col : {40, 100, 150}) {
            const Box b1 = Find(*one, col - 12, 0, col + 12, H - 1, lit);
            ASSERT_GT(b1.n, 0) << col;
            const int reach = static_cast<int>(12 * r);
            const int cx = static_cast<int>(b1.Cx() * r), cy = static_cast<int>(b1.Cy() * r);
            const Box br = Find(*a, cx - reach, cy - reach, cx + reach, cy + reach, lit);
            ASSERT_GT(br.n, 0) << r << " " << col;
            EXPECT_NEAR(br.Cx(), b1.Cx() * r, 1.0) << r << " " << col;
            EXPECT_NEAR(br.Cy(), b1.Cy() * r, 1.0) << r << " " << col;
            // The sprite grows with the ratio (its side in whole pixels).
            EXPECT_NEAR(br.Width(), b1.Width() * r, 1.0) << r << " " << col;
        }
    }
}

TEST(AtlasRatio, ClickAtTheScaledPlaceFindsTheStar)
{
    const int W = 200, H = 120, S = 1000;
    auto cat = MakeStars({{0, 0, RaForColumn(40, W, S), 0.0f, -50, 1, 1},
                          {0, 0, 3.0f, 0.0f, 950, 1, 5}});
    sChartView v;
    v.ra = 0;
    v.dec = 0;
    v.scale = S;
    v.width = W;
    v.height = H;
    for (double r : kRatios) {
        auto a = DrawAt(r, v, cat.get(), [](TAtlas&) {});
        TAtlas::sHitEntry hits[TAtlas::kMaxHits + 1];
        // The star's device pixel, found from its design pixel.
        const int x = static_cast<int>(40.5 * r), y = static_cast<int>(H / 2 * r);
        const int n = a->HitTest(2, x, y, hits);
        ASSERT_GE(n, 2) << r;
        EXPECT_EQ(hits[2].kind, eObjKind::Star) << r;
        EXPECT_EQ(hits[2].index, 0) << r;
        // The click point reads back the sky of the design pixel.
        double ra1 = 0, dec1 = 0, rar = 0, decr = 0;
        auto a1 = DrawAt(1, v, cat.get(), [](TAtlas&) {});
        a1->GetPosition(1, 150, 30, v.ra, v.dec, &ra1, &dec1);
        a->GetPosition(1, static_cast<int>(std::lround(150 * r)), static_cast<int>(std::lround(30 * r)),
                       v.ra, v.dec, &rar, &decr);
        EXPECT_NEAR(rar, ra1, 1.0 / S) << r;
        EXPECT_NEAR(decr, dec1, 1.0 / S) << r;
    }
}

TEST(AtlasRatio, OnePixelLinesAreAtMostOneDevicePixelWider)
{
    // Centred on the equator, which crosses the chart as one row.
    sChartView v;
    v.ra = 1.0;
    v.dec = 0;
    v.scale = 1000;
    v.width = 300;
    v.height = 200;
    auto thickness = [](const TAtlas& a) {
        const std::uint8_t eq = a.dib.Col2Idx(Pal(ePal::Equator));
        int most = 0;
        for (int x = 0; x < a.width; ++x)
            most = std::max(most, orvtest::CountIn(a.dib, eq, x, 0, x, a.height - 1));
        return most;
    };
    auto gridOn = [](TAtlas& a) { a.SetGrid(1); };
    const int t1 = thickness(*DrawAt(1, v, nullptr, gridOn));
    EXPECT_EQ(t1, 1);
    for (double r : kRatios) {
        const int t = thickness(*DrawAt(r, v, nullptr, gridOn));
        EXPECT_GE(t, 1) << r;
        EXPECT_LE(t, static_cast<int>(std::ceil(r * t1))) << r;
        EXPECT_LE(t, static_cast<int>(r * t1) + 1) << r;
    }
}

TEST(AtlasRatio, TextGrowsWithTheRatio)
{
    // One constellation name at the centre, on its box of the name colour.
    TAtlas probe(1, 1, 1);
    sChartView v;
    v.ra = probe.cons.labelRa[60];
    v.dec = probe.cons.labelDec[60];
    v.scale = 3000;
    v.width = 200;
    v.height = 120;
    auto names = [](TAtlas& a) { a.SetConstellation(1); };
    auto boxOf = [](const TAtlas& a, double r) {
        const std::uint8_t green = a.dib.Col2Idx(Pal(ePal::Green));
        const int cx = a.width / 2, cy = a.height / 2;
        return Find(a, cx - static_cast<int>(90 * r), cy - 1, cx + static_cast<int>(90 * r),
                    cy + static_cast<int>(40 * r), [green](std::uint8_t i) { return i == green; });
    };
    const Box b1 = boxOf(*DrawAt(1, v, nullptr, names), 1);
    ASSERT_GT(b1.Height(), 5);
    for (double r : kRatios) {
        const Box b = boxOf(*DrawAt(r, v, nullptr, names), r);
        ASSERT_GT(b.n, 0) << r;
        EXPECT_GE(b.Height(), 0.8 * r * b1.Height()) << r;
        EXPECT_LE(b.Height(), 1.2 * r * b1.Height()) << r;
        EXPECT_GE(b.Width(), 0.8 * r * b1.Width()) << r;
        EXPECT_LE(b.Width(), 1.2 * r * b1.Width()) << r;
    }
}

} // namespace
