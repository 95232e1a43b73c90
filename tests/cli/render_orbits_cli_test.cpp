// "orvane3 render atlas" and "render planisphere" with comets and minor
// planets stored in the working folder: a bright synthetic body is marked
// at its place, and a damaged stored file is left out with a note while the
// chart is still written.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include "astro/mjd.h"
#include "ephem/orbit.h"
#include "ephem/orbit_store.h"
#include "platform/constants.h"

#include <QImage>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kMjd = 61389.0; // 2026-12-15 0h
constexpr int kYellow = 15;      // the atlas palette's yellow: the minor planets' marks

// A synthetic bright minor planet (q 2 AU, e 0.1).
sOrbit Bright()
{
    sOrbit o;
    o.name = "(90001) Synthetica";
    o.number = 90001;
    o.magModel = eOrbitMag::HG;
    o.q = 2.0;
    o.e = 0.1;
    o.i = 0.1;
    o.node = 1.2;
    o.peri = 0.7;
    o.tp = kMjd - 200;
    o.epoch = o.tp;
    o.H = -1.0;
    o.G = 0.15;
    return o;
}

std::string FolderWithOrbits(const std::string& name, bool damaged)
{
    const std::string wd = FreshDir("orv_render_orbits_", name);
    std::filesystem::create_directories(wd + "/Orbits");
    WriteBytes(wd + "/Orbits/synthetic.orb", EncodeOrbitFile({Bright()}, 1));
    if (damaged)
        WriteBytes(wd + "/Orbits/broken.orb", "ORVORB1\nnot a stored file");
    return wd;
}

int YellowNear(const QImage& img, int cx, int cy, int half)
{
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
                n += img.pixelIndex(x, y) == kYellow;
    return n;
}

TEST(RenderOrbitsCli, AtlasMarksAStoredBody)
{
    sBodySnapshot s;
    ASSERT_TRUE(OrbitPlace(Bright(), kMjd, s));
    double ra, dec;
    TMjd::Epoch(s.ra, s.dec, kMjd, kJ2000, 0, 0, ra, dec);
    char view[128];
    std::snprintf(view, sizeof view, "--ra-h %.6f --dec-deg %.6f", ra * 12 / kPi, dec * 180 / kPi);
    const std::string common = std::string(" render atlas --utc 2026-12-15T00:00:00 ") + view +
                               " --scale 1000 --size 320x240 --switches 00000001 --out ";
    int near[2] = {0, 0};
    for (int with = 0; with < 2; ++with) {
        const std::string wd = with ? FolderWithOrbits("atlas", true) : FreshDir("orv_render_orbits_", "none");
        const std::string out = wd + "/chart.png";
        const ProgramRun r = RunProgram("--workdir " + ShellQuote(wd) + common + ShellQuote(out));
        ASSERT_EQ(r.status, 0) << r.err;
        if (with) {
            EXPECT_NE(r.err.find("Orbits/broken.orb"), std::string::npos) << r.err;
        }
        const QImage img(QString::fromStdString(out));
        ASSERT_FALSE(img.isNull());
        near[with] = YellowNear(img, 160, 120, 5);
    }
    EXPECT_EQ(near[0], 0);
    EXPECT_GT(near[1], 4);
}

TEST(RenderOrbitsCli, PlanisphereMarksAStoredBodyOverhead)
{
    sBodySnapshot s;
    ASSERT_TRUE(OrbitPlace(Bright(), kMjd, s));
    // A place that has the body overhead at the instant.
    const double lon = std::remainder(s.ra - TMjd::LSTime(kMjd, 0), kTwoPi) * 180 / kPi;
    char place[128];
    std::snprintf(place, sizeof place, "--lon %.5f --lat %.5f", lon, s.dec * 180 / kPi);
    int yellow[2] = {0, 0};
    for (int with = 0; with < 2; ++with) {
        const std::string wd = with ? FolderWithOrbits("disc", false) : FreshDir("orv_render_orbits_", "nodisc");
        const std::string out = wd + "/disc.png";
        const ProgramRun r = RunProgram("--workdir " + ShellQuote(wd) +
                                        " render planisphere --utc 2026-12-15T00:00:00 " + place +
                                        " --size 300 --out " + ShellQuote(out));
        ASSERT_EQ(r.status, 0) << r.err;
        const QImage img(QString::fromStdString(out));
        ASSERT_FALSE(img.isNull());
        // The planisphere's yellow entry.
        for (int y = 145; y <= 155; ++y)
            for (int x = 145; x <= 155; ++x)
                yellow[with] += img.pixel(x, y) == qRgb(255, 255, 0);
    }
    EXPECT_GT(yellow[1], yellow[0] + 4);
}

} // namespace
