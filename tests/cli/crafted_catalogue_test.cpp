// Crafted and random catalogue records fed through the drawing commands (not
// only the accessors): every chart and picture is drawn and written, never a
// crash, whatever the records hold (NaN and infinite positions, extreme
// magnitudes and sizes, constellation and type numbers out of range).
#include <gtest/gtest.h>

#include "catalog/catalog_test_util.h"
#include "cli/run_program.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace cattest;

namespace {

void Write(const std::string& path, const std::vector<std::uint8_t>& b)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(CraftedCatalogues, EveryDrawingCommandSurvivesThem)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float oddFloats[] = {nan, inf, -inf, 1e30f, -1e30f, 3.1415927f, -1.5707964f, 1.5707964f,
                               0.0f, 1e-30f, 6.2831855f, 100.0f};
    const int oddInts[] = {0, 1, -1, 32767, -32768, 9990, 65535, 255, 89, 90, 88};

    std::uint32_t seed = 2026u;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    std::vector<std::uint8_t> stars, nebulae;
    // Crafted records: each odd value in each field, near the chart centre
    // too so that labels and symbols are drawn.
    for (float f : oddFloats) {
        for (int v : oddInts) {
            AppendStar(stars, {v, v, f, 0.1f, v, v & 0xFF, v & 0xFF});
            AppendStar(stars, {v, v, 1.48f, f, v, v & 0xFF, v & 0xFF});
            AppendNebula(nebulae, {v, f, 0.0f, v, f, f, v & 0xFF, v & 0xFF, v & 0xFF});
            AppendNebula(nebulae, {v, 1.48f, f, v, 1.0f, f, v & 0xFF, v & 0xFF, v & 0xFF});
        }
    }
    // Random bytes after them.
    for (int k = 0; k < 16 * 400; ++k)
        stars.push_back(static_cast<std::uint8_t>(next()));
    for (int k = 0; k < 28 * 300; ++k)
        nebulae.push_back(static_cast<std::uint8_t>(next()));

    const std::string wd = testing::TempDir() + "orv_crafted_" + std::to_string(getpid());
    fs::remove_all(wd);
    fs::create_directories(wd);
    Write(wd + "/Star.dat", stars);
    Write(wd + "/Unsta.dat", nebulae);
    const int starCount = static_cast<int>(stars.size() / 16);
    const int nebCount = static_cast<int>(nebulae.size() / 28);

    const std::string common = "--workdir " + ShellQuote(wd) + " --utc 2026-12-15T22:00 --out "
                               + ShellQuote(wd + "/out.png") + " ";
    std::vector<std::string> runs;
    for (const char* scale : {"300", "1000", "20000", "1200000"})
        runs.push_back("render atlas " + common + "--switches 11111111 --ra-h 5.65 --dec-deg 5 "
                       "--sens 5 --scale " + scale);
    runs.push_back("render atlas " + common + "--switches 11111110 --ra-h 0 --dec-deg 90");
    runs.push_back("render planisphere " + common + "--rim");
    for (int i : {0, 1, 7, 50, starCount / 2, starCount - 1})
        runs.push_back("render picture " + common + "--type 2 --index " + std::to_string(i));
    for (int i : {0, 1, 7, 50, nebCount / 2, nebCount - 1})
        for (const char* realistic : {"0", "1"})
            runs.push_back("render picture " + common + "--type 4 --realistic " + realistic
                           + " --index " + std::to_string(i));
    for (const std::string& args : runs) {
        const ProgramRun r = RunProgram(args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_TRUE(fs::exists(wd + "/out.png")) << args;
        fs::remove(wd + "/out.png");
    }
    fs::remove_all(wd);
}

} // namespace
