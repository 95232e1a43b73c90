// "orvane3 render" run as a separate process without a display: an atlas
// written as an 8-bit PNG through the chart's palette, and the one-line
// refusals of bad arguments.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <QImage>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using RenderRun = ProgramRun;

// Runs "orvane3 render ARGS" without a display.
RenderRun Render(const std::string& args)
{
    return RunProgram("render " + args);
}

TEST(RenderCli, AtlasPngThroughThePalette)
{
    std::string out = std::string(ORV_TEST_OUT) + "/cli_render_atlas.png";
    std::remove(out.c_str());
    RenderRun r = Render("atlas --utc 2026-12-15T00:00:00 --ra-h 5.6667 --dec-deg 0 --scale 1000 "
                   "--size 320x240 --switches 11001011 --out '" + out + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    QImage img(QString::fromStdString(out));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 320);
    EXPECT_EQ(img.height(), 240);
    EXPECT_EQ(img.format(), QImage::Format_Indexed8);
    // The chart's palette: entry 1 is the black background, 55 the Milky Way.
    ASSERT_GE(img.colorCount(), 77);
    EXPECT_EQ(img.color(1), qRgb(0, 0, 0));
    EXPECT_EQ(img.color(55), qRgb(24, 8, 40));
    int black = 0, other = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            (img.pixelIndex(x, y) == 1 ? black : other) += 1;
    EXPECT_GT(black, 320 * 240 / 3);
    EXPECT_GT(other, 100) << "stars drawn";
}

// Renders each "KIND OPTIONS" to a PNG and checks its size in pixels.
struct SizeCase {
    std::string args;
    int w, h;
};
void ExpectSizes(const std::vector<SizeCase>& cases)
{
    int serial = 0;
    for (const SizeCase& c : cases) {
        const std::string out = std::string(ORV_TEST_OUT) + "/cli_render_size_" +
                                std::to_string(getpid()) + "_" + std::to_string(serial++) + ".png";
        const RenderRun r = Render(c.args + " --utc 2026-12-15T00:00:00 --out '" + out + "'");
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        const QImage img(QString::fromStdString(out));
        std::remove(out.c_str());
        ASSERT_FALSE(img.isNull()) << c.args;
        EXPECT_EQ(img.width(), c.w) << c.args;
        EXPECT_EQ(img.height(), c.h) << c.args;
    }
}

// The chart's size in pixels is --size WxH; --height is the observer's
// height in metres, as in every command, and leaves the size alone.
TEST(RenderCli, SizeSetsThePixelsAndHeightIsTheObserver)
{
    ExpectSizes({
        {"atlas --size 320x240", 320, 240},
        {"atlas --size 1x7", 1, 7},
        {"atlas --size 320x240 --height 600", 320, 240},
        {"atlas --height 600 --size=200x100", 200, 100},
        {"atlas --height 600", 476, 499}, // the window's chart frame
        {"atlas --height -1000 --lon 10 --lat 50", 476, 499},
    });
}

// --ratio R draws each kind R times as large each way (whole pixels).
TEST(RenderCli, RatioScalesThePictureOfEveryKind)
{
    ExpectSizes({
        {"atlas --size 120x80 --ratio 1", 120, 80},
        {"atlas --size 120x80 --ratio 2", 240, 160},
        {"atlas --size 120x81 --ratio 1.5", 180, 122},
        {"planisphere --size 100 --ratio 2", 200, 200},
        {"planisphere --size 100 --ratio 1.25", 125, 125},
        {"picture --type 3 --index 4 --ratio 2", 186, 150},
    });
}

// Palette-index counts of an atlas drawn by the command: 320 x 240 of
// Orion at the given switches (and extra options).
struct Picture {
    bool ok = false;
    std::string err;
    QImage img;
    int count[256] = {};
    int Count(std::initializer_list<int> entries) const
    {
        int n = 0;
        for (int e : entries)
            n += count[e];
        return n;
    }
};

Picture Atlas(const std::string& switches, const std::string& more = "")
{
    static int serial = 0;
    const std::string out = std::string(ORV_TEST_OUT) + "/cli_render_switch_" +
                            std::to_string(getpid()) + "_" + std::to_string(serial++) + ".png";
    Picture p;
    RenderRun r = Render("atlas --utc 2026-12-15T00:00:00 --lon 139.5 --lat 35.5 --size 320x240 "
                         "--switches " + switches + " " +
                         (more.empty() ? "--ra-h 5.6667 --dec-deg 0 --scale 1000" : more) +
                         " --out '" + out + "'");
    p.err = r.err;
    p.img = QImage(QString::fromStdString(out));
    std::remove(out.c_str());
    if (r.status != 0 || p.img.isNull())
        return p;
    p.ok = true;
    for (int y = 0; y < p.img.height(); ++y)
        for (int x = 0; x < p.img.width(); ++x)
            ++p.count[p.img.pixelIndex(x, y)];
    return p;
}

// Palette entries, by their fixed positions in the chart's palette.
constexpr int kLabel = 20, kMilkyWay = 55, kFigure = 54, kDeepSky = 62;
constexpr int kGridMajor = 59, kGridMinor = 60, kGridText = 61;

TEST(RenderCli, EachSwitchDrawsItsOwnLayer)
{
    // Switch order: Milky Way, figures, Bayer, Flamsteed, star names, deep
    // sky, grid, realistic look. Each row turns one switch off from all on
    // and names the entries only that layer paints.
    struct Row {
        int bit;
        std::initializer_list<int> entries;
        int atLeast; // pixels of those entries with the switch on
        bool label;  // the layer writes labels: the label grey grows instead
    } rows[] = {
        {0, {kMilkyWay}, 2000, false},
        {1, {kFigure}, 100, false},
        {2, {}, 20, true},
        {3, {}, 20, true},
        {4, {}, 20, true},
        {5, {kDeepSky}, 20, false},
        {6, {kGridMajor, kGridMinor, kGridText}, 300, false},
    };
    const Picture on = Atlas("11111111");
    ASSERT_TRUE(on.ok) << on.err;
    for (const Row& r : rows) {
        std::string sw = "11111111";
        sw[static_cast<std::size_t>(r.bit)] = '0';
        const Picture off = Atlas(sw);
        ASSERT_TRUE(off.ok) << off.err;
        if (r.label) {
            EXPECT_GE(on.count[kLabel] - off.count[kLabel], r.atLeast) << "switch " << r.bit;
        } else {
            EXPECT_GE(on.Count(r.entries), r.atLeast) << "switch " << r.bit;
            EXPECT_EQ(off.Count(r.entries), 0) << "switch " << r.bit;
        }
    }
    // The realistic look paints stars with its own entries, the plain look
    // with others.
    const std::initializer_list<int> realistic = {39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52};
    const std::initializer_list<int> plain = {16, 17, 18, 21, 23, 24, 25, 27, 28, 31, 32, 33, 35, 36};
    const Picture plainLook = Atlas("11111110");
    ASSERT_TRUE(plainLook.ok) << plainLook.err;
    EXPECT_GT(on.Count(realistic), 100);
    EXPECT_EQ(on.Count(plain), 0);
    EXPECT_GT(plainLook.Count(plain), 100);
    EXPECT_EQ(plainLook.Count(realistic), 0);
}

// Column and row of the centre of the largest patch of touching non-black
// pixels (the brightest star's sprite).
bool Centroid(const QImage& img, double& cx, double& cy)
{
    const int w = img.width(), h = img.height();
    std::vector<int> seen(static_cast<std::size_t>(w * h), 0);
    std::size_t best = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[static_cast<std::size_t>(y0 * w + x0)] || img.pixelIndex(x0, y0) == 1)
                continue;
            std::vector<std::pair<int, int>> patch{{x0, y0}};
            seen[static_cast<std::size_t>(y0 * w + x0)] = 1;
            for (std::size_t k = 0; k < patch.size(); ++k)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = patch[k].first + dx, y = patch[k].second + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h)
                            continue;
                        int& mark = seen[static_cast<std::size_t>(y * w + x)];
                        if (mark || img.pixelIndex(x, y) == 1)
                            continue;
                        mark = 1;
                        patch.push_back({x, y});
                    }
            if (patch.size() <= best)
                continue;
            best = patch.size();
            double sx = 0, sy = 0;
            for (const auto& q : patch) {
                sx += q.first;
                sy += q.second;
            }
            cx = sx / static_cast<double>(patch.size());
            cy = sy / static_cast<double>(patch.size());
        }
    return best > 0;
}

TEST(RenderCli, CentreAndScalePlaceAStar)
{
    // Betelgeuse (J2000 5h55m10.3s +7 24' 25") alone in a small chart of
    // stars only: at the centre when the chart is centred on it; 0.01 rad
    // west of the centre (to the right) shows 0.01 x scale pixels right.
    const double raH = 5 + 55 / 60.0 + 10.3 / 3600, decD = 7 + 24 / 60.0 + 25 / 3600.0;
    const double dRaH = 0.01 / std::cos(decD * M_PI / 180) * 12 / M_PI;
    auto at = [&](double ra, double dec, int scale) {
        char more[128];
        std::snprintf(more, sizeof more, "--ra-h %.7f --dec-deg %.7f --scale %d", ra, dec, scale);
        return Atlas("00000001", more);
    };
    struct Case {
        double ra, dec;
        int scale;
        double dx, dy; // expected offset of the star from the centre, pixels
    } cases[] = {
        {raH, decD, 20000, 0, 0},
        {raH + dRaH, decD, 2000, 20, 0},
        {raH + dRaH, decD, 4000, 40, 0},
        {raH, decD - 0.5, 6000, 0, -52.4}, // 0.5 degree north of the centre
    };
    for (const Case& c : cases) {
        const Picture p = at(c.ra, c.dec, c.scale);
        ASSERT_TRUE(p.ok) << p.err;
        double x, y;
        ASSERT_TRUE(Centroid(p.img, x, y)) << c.scale;
        EXPECT_NEAR(x - 160, c.dx, 2.5) << c.scale;
        EXPECT_NEAR(y - 120, c.dy, 2.5) << c.scale;
    }
}

} // namespace
