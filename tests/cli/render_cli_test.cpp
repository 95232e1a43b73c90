// "orvane3 render" run as a separate process without a display: an atlas
// written as an 8-bit PNG through the chart's palette, and the one-line
// refusals of bad arguments.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>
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
                   "--width 320 --height 240 --switches 11001011 --out '" + out + "'");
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

} // namespace
