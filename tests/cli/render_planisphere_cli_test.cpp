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

} // namespace planisphere_cli
