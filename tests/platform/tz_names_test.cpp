// The zone and link names read from the database's tzdata.zi, from the
// system's file and from small crafted ones.
#include "platform/tz_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One folder per process under the test temporary folder, made again on each call, so every test
// shares it.
std::string Folder() {
    const std::string dir = testing::TempDir() + "orv_tznames_" + std::to_string(getpid());
    fs::create_directories(dir);
    return dir;
}

// Each call replaces the whole file, so every crafted case below overwrites the same tz.zi.
std::string Write(const std::string& name, const std::string& text) {
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Reads the system's tzdata.zi; on failure the message shows the path tried.
TEST(TzNames, SystemTableMapsLinksToTheirZones) {
    const plat::TzNames& tz = plat::TzNames::System();
    ASSERT_TRUE(tz.Loaded()) << plat::TzNames::SystemPath();
    const struct {
        const char* name;
        const char* zone;
    } cases[] = {
        {"Europe/Zurich", "Europe/Zurich"}, {"Etc/UTC", "Etc/UTC"},     {"UTC", "Etc/UTC"},
        {"Europe/Kiev", "Europe/Kyiv"},     {"Eire", "Europe/Dublin"},  {"Europe", ""},
        {"localtime", ""},                  {"../x", ""},               {"", ""},
        {"posixrules", ""},
    };
    // A zone maps to itself and a link to its zone, while a bare area, localtime, posixrules, a
    // path or the empty name give the empty string.
    for (const auto& c : cases) EXPECT_EQ(tz.Canonical(c.name), c.zone) << c.name;
}

// A "Z" line names a zone and an "L" line maps its second name to its first; a loop or dangling
// link gives nothing, path-like names are refused, and junk or cut lines are skipped without harm.
TEST(TzNames, CraftedFilesAreReadSafely) {
    struct sCase {
        const char* label;
        std::string text;
        const char* name;
        const char* zone;
    } const cases[] = {
        {"zone and link", "Z A/B 1 - X\nL A/B C/D\n", "C/D", "A/B"},
        {"chain of links", "Z A/B 1 - X\nL A/B C/D\nL C/D E/F\n", "E/F", "A/B"},
        {"loop of links", "Z A/B 1 - X\nL C/D E/F\nL E/F C/D\n", "C/D", ""},
        {"link to nothing", "Z A/B 1 - X\nL Q/R C/D\n", "C/D", ""},
        {"path names refused", "Z ../x 1 - X\nZ /etc/x 1\nZ A/B 1\nL A/B ../../y\n", "../x", ""},
        {"rules and comments only", "# version\nR d 1916 o - Jun 14 23s 1 S\n", "d", ""},
        {"binary junk", std::string("\0\xff\xfeZ\n\x01L\n", 8) + "Z A/B\n", "A/B", "A/B"},
        {"truncated link line", "Z A/B 1 - X\nL A/B", "A/B", "A/B"},
    };
    for (const auto& c : cases) {
        // A fresh table for each case, so no entry carries over.
        plat::TzNames t;
        t.Load(Write("tz.zi", c.text));
        EXPECT_EQ(t.Canonical(c.name), c.zone) << c.label;
    }
}

TEST(TzNames, MissingFolderOrFifoGivesAnEmptyTable) {
    const std::string dir = Folder();
    const std::string fifo = dir + "/fifo.zi";
    // An earlier run in the same process leaves the FIFO behind, and mkfifo would fail on it.
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {dir + "/missing.zi", dir, fifo}) {
        plat::TzNames t;
        // Load must return false without blocking on the FIFO, and leave the table empty.
        EXPECT_FALSE(t.Load(path)) << path;
        EXPECT_FALSE(t.Loaded()) << path;
        EXPECT_EQ(t.Canonical("Europe/Zurich"), "") << path;
    }
}

TEST(TzNames, NameSyntax) {
    for (const char* ok : {"Europe/Zurich", "Etc/GMT+5", "America/Port-au-Prince", "EST5EDT", "UTC"})
        EXPECT_TRUE(plat::IsZoneNameSyntax(ok)) << ok;
    // Refused forms: empty, a leading or trailing slash, an empty or dot part, non-ASCII, a space,
    // a colon, a leading dot.
    for (const char* bad : {"", "/Europe/Zurich", "../x", "a//b", "a/./b", "a/", "Europe/Zürich", "a b",
                            "a:b", ".hidden"})
        EXPECT_FALSE(plat::IsZoneNameSyntax(bad)) << bad;
}

} // namespace
