#include "session/workdir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets the file's times `seconds` into the past.
void Age(const std::string& path, int seconds)
{
    const timespec t{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {t, t};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Opening the working folder removes the temporaries of saves killed in
// their middle (our names only, over a minute old) and nothing else.
TEST(WorkDir, OpeningRemovesOnlyOurOwnStaleTemporaries)
{
    const std::string dir = testing::TempDir() + "orv_workdir_" + std::to_string(getpid());
    fs::remove_all(dir);
    fs::create_directories(dir + "/Option");
    struct Case {
        const char* name;
        int age; // seconds
        bool folder;
        bool removed;
    } cases[] = {
        {".Sysinfo.dat.Ab3xYz9QwE.tmp", 120, false, true},
        {".Star.dat.q1w2e3r4t5.tmp", 3600, false, true},
        {".Unsta.dat.ZZZZZZZZZZ.tmp", 61 + 60, false, true},
        {".Names.txt.a1b2c3d4e5.tmp", 120, false, true},           // a seeding cut short
        {"Option/.Mars.opt.k2j3h4g5f6.tmp", 120, false, true},
        {"Option/.winter.OPT.abc.tmp", 120, false, true},
        {".Sysinfo.dat.fresh12345.tmp", 10, false, false},        // a save may still run
        {".notes.txt.abcdefghij.tmp", 120, false, false},          // not one of our files
        {".Sysinfo.dat.not-ours!.tmp", 120, false, false},         // not our pattern
        {"Sysinfo.dat.Ab3xYz9QwE.tmp", 120, false, false},         // no leading dot
        {".Sysinfo.dat.Ab3xYz9QwE.tmp.keep", 120, false, false},   // not ending in .tmp
        {".Star.dat.folder1234.tmp", 120, true, false},            // not a regular file
        {"Option/.Sysinfo.dat.Ab3xYz9QwE.tmp", 120, false, false}, // not an option file
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        if (c.folder)
            fs::create_directory(path);
        else
            std::ofstream(path) << "part of a save";
        Age(path, c.age);
    }
    std::string error;
    ASSERT_TRUE(OpenWorkDir(dir, &error)) << error;
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir + "/" + c.name), !c.removed) << c.name;
    fs::remove_all(dir);
}

} // namespace
