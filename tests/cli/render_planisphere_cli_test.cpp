// "orvane3 render planisphere" run as a separate process without a display:
// the disc written as an 8-bit PNG through the planisphere's palette, the
// rim flag, and the one-line refusals of bad arguments.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace planisphere_cli {

using CliRun = ProgramRun;

// Runs "orvane3 render planisphere ARGS" without a display.
CliRun Render(const std::string& args)
{
    return RunProgram("render planisphere " + args);
}

TEST(RenderPlanisphereCli, DiscPngWithAndWithoutRim)
{
    const int size = 300;
    int rimRed[2] = {0, 0};
    for (int rim = 0; rim < 2; ++rim) {
        const std::string out =
            std::string(ORV_TEST_OUT) + "/cli_render_planisphere" + (rim ? "_rim" : "") + ".png";
        std::remove(out.c_str());
        const CliRun r = Render("--utc 2026-12-15T12:00 --lon 139.5167 --lat 35.68333 --size " +
                             std::to_string(size) + (rim ? " --rim" : "") + " --out '" + out + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        QImage img(QString::fromStdString(out));
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), size);
        EXPECT_EQ(img.height(), size);
        EXPECT_EQ(img.format(), QImage::Format_Indexed8);
        // The planisphere's palette: black first, then red, blue, yellow ...
        ASSERT_GE(img.colorCount(), 16);
        EXPECT_EQ(img.color(0), qRgb(0, 0, 0));
        EXPECT_EQ(img.color(1), qRgb(255, 0, 0));
        EXPECT_EQ(img.color(2), qRgb(0, 0, 255));
        int inside = 0, outside = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
                const bool lit = img.pixel(x, y) != qRgb(0, 0, 0);
                if (d > size / 2.0 + 0.5)
                    outside += lit;
                else
                    inside += lit;
                const bool nearMark = std::abs(x - size / 2) < 20 || std::abs(y - size / 2) < 20;
                if (d > size / 2.0 - 3 && !nearMark && img.pixel(x, y) == qRgb(255, 0, 0))
                    ++rimRed[rim];
            }
        }
        EXPECT_EQ(outside, 0) << "corners are black";
        EXPECT_GT(inside, size * size / 20) << "the sky is drawn";
    }
    EXPECT_EQ(rimRed[0], 0);
    EXPECT_GT(rimRed[1], 400);
}

// The disc drawn by the command for a time and place, 300 pixels wide.
QImage Disc(const std::string& utc, double lon, double lat)
{
    static int serial = 0;
    const std::string out = std::string(ORV_TEST_OUT) + "/cli_planisphere_sky_" +
                            std::to_string(getpid()) + "_" + std::to_string(serial++) + ".png";
    char args[160];
    std::snprintf(args, sizeof args, "--utc %s --lon %.4f --lat %.4f --size 300", utc.c_str(), lon,
                  lat);
    const CliRun r = Render(std::string(args) + " --out '" + out + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    QImage img(QString::fromStdString(out));
    std::remove(out.c_str());
    return img;
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(RenderPlanisphereCli, TimeAndLongitudeTurnTheSkyTogether)
{
    // Fifteen degrees further east sees the sky of one sidereal hour
    // (59 min 50 s) later: the two discs agree but for the Moon's and the
    // planets' own motion, while the same instant at the two longitudes
    // does not.
    const QImage here = Disc("2026-12-15T12:00:00", 139.5, 35.68);
    const QImage later = Disc("2026-12-15T12:59:50", 139.5, 35.68);
    const QImage east = Disc("2026-12-15T12:00:00", 154.5, 35.68);
    ASSERT_FALSE(here.isNull() || later.isNull() || east.isNull());
    const int disc = 300 * 300 * 3 / 4;
    EXPECT_LT(DifferentPixels(later, east), disc / 100);
    EXPECT_GT(DifferentPixels(here, east), disc / 10);
    EXPECT_GT(DifferentPixels(here, later), disc / 10);
}

// Row of the north celestial pole's red cross: the red pixels well inside
// the disc (the rim and the compass letters lie at its edge).
double PoleRow(const QImage& img)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == qRgb(255, 0, 0) && std::hypot(x - 150.0, y - 150.0) < 120) {
                sum += y;
                ++n;
            }
    return n ? sum / n : -1;
}

TEST(RenderPlanisphereCli, LatitudeRaisesThePole)
{
    // The pole stands at the latitude's altitude, due north: on the disc
    // (zenith at the centre, horizon on the rim) (90 - lat) / 180 of the
    // width above the centre.
    for (double lat : {25.0, 35.68, 60.0}) {
        const QImage img = Disc("2026-12-15T12:00:00", 139.5, lat);
        ASSERT_FALSE(img.isNull());
        EXPECT_NEAR(PoleRow(img), 150 - (90 - lat) / 180 * 300, 2.0) << lat;
    }
}

} // namespace planisphere_cli
