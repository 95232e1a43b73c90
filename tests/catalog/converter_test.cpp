// The converter reproduces the committed outputs byte for byte from the raw
// data (when the raw data and python3 are present).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace {

// Each path is relative both to the temporary output folder and to the source tree, so one name
// picks out the fresh file and the committed file.
const char* const kOutputs[] = {
    "data/Star.dat",
    "data/Unsta.dat",
    "data/Names.txt",
    "catalog/catalog_tables.h",
    "catalog/constellation_lines_table.cpp",
    "catalog/milky_table.cpp",
    "catalog/nebula_outline_table.cpp",
    "catalog/coastline_table.cpp",
    "catalog/constellation_bounds_table.cpp",
    "tests/catalog/bounds_table.inc",
};

} // namespace

TEST(Converter, RegeneratesTheCommittedFiles)
{
    const std::string root = ORV_SOURCE_DIR;
    // The raw data lives in a shared/data folder beside the source tree; without it the test is
    // skipped instead of failing.
    const std::string src = root + "/../shared/data";
    if (!plat::DirExists(src))
        GTEST_SKIP() << "raw data not found at " << src << "; converter check skipped";
    if (std::system("python3 -c 'import sys' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 not available; converter check skipped";

    // mkdtemp replaces the trailing XXXXXX in place, so the template has to be a writable array
    // and not a string literal.
    char dir[] = "/tmp/orv_convert_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string out = dir;
    // Each path is wrapped in single quotes, so a path with blanks reaches the script as one
    // argument.
    const std::string cmd = "python3 '" + root + "/tools/build_catalogs.py' --quiet --src '" + src +
                            "' --out '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* name : kOutputs) {
        const auto made = plat::ReadFileBytes(out + "/" + name);
        const auto committed = plat::ReadFileBytes(root + "/" + name);
        ASSERT_TRUE(made.has_value()) << name;
        ASSERT_TRUE(committed.has_value()) << name;
        // The whole byte contents are compared, so any difference in size or in a single byte
        // fails.
        EXPECT_TRUE(*made == *committed) << name << " differs from a fresh conversion";
    }
    // This line runs only when every ASSERT above passed, because a failing ASSERT returns from
    // the test.
    const std::string clean = "rm -rf '" + out + "'";
    EXPECT_EQ(std::system(clean.c_str()), 0);
}
