#include "session/sysinfo.h"
#include "support/temp_folder.h"
#include "platform/constants.h"
#include "platform/files.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& b)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::int32_t Int(const std::vector<std::uint8_t>& b, std::size_t off)
{
    return static_cast<std::int32_t>(b[off] | b[off + 1] << 8 | b[off + 2] << 16 |
                                     static_cast<std::uint32_t>(b[off + 3]) << 24);
}

double Dbl(const std::vector<std::uint8_t>& b, std::size_t off)
{
    double d;
    std::memcpy(&d, &b[off], 8); // the test machine is little-endian
    return d;
}

class SysinfoTest : public TempFolderTest {
protected:
    SysinfoTest() : TempFolderTest("orv_sysinfo_") {}
    void SetUp() override
    {
        TempFolderTest::SetUp();
        file = dir + "/Sysinfo.dat";
    }
    std::string file;
};

TEST_F(SysinfoTest, DefaultFileLayout)
{
    TSysinfo s(dir);
    EXPECT_TRUE(s.CreateDefaultSysinfo());
    EXPECT_FALSE(s.CreateDefaultSysinfo()); // exists now: left alone
    const auto b = ReadAll(file);
    ASSERT_EQ(b.size(), 13096u);
    EXPECT_EQ(Int(b, 492), 3);
    EXPECT_EQ(Int(b, 12096), 1);
    EXPECT_EQ(Int(b, 12100), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[496]), "Old Greenwich Observatory");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[576]), "Top of Mt.LasCampanas");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[656]), "MusashinoPark,Tokyo");
    struct { int k; double lng, lat, h, zone; } places[] = {
        {1, 0.1, 52.21667, 30, 0}, {2, -70.7, -29.0, 228, -4}, {3, 139.5167, 35.68333, 372, 9}};
    for (const auto& p : places) {
        const std::size_t i = static_cast<std::size_t>(p.k - 1);
        EXPECT_DOUBLE_EQ(Dbl(b, 8496 + i * 8), p.lng * kDeg);
        EXPECT_DOUBLE_EQ(Dbl(b, 9296 + i * 8), p.lat * kDeg);
        EXPECT_EQ(Dbl(b, 10096 + i * 8), p.h);
        EXPECT_EQ(Dbl(b, 10896 + i * 8), p.zone);
        EXPECT_EQ(Int(b, 11696 + i * 4), 0);
    }
    // everything else is zero: slots empty, reserved areas clear
    std::size_t nonzero = 0;
    for (std::size_t off = 0; off < 492; ++off)
        nonzero += b[off] != 0;
    for (std::size_t off = 12104; off < 13096; ++off)
        nonzero += b[off] != 0;
    for (std::size_t off = 496 + 3 * 80; off < 8496; ++off)
        nonzero += b[off] != 0;
    EXPECT_EQ(nonzero, 0u);
}

TEST_F(SysinfoTest, ReadWriteKeepsEveryByte)
{
    // a file with every byte set to a pattern, including reserved areas and
    // places beyond the count
    std::vector<std::uint8_t> b(13096);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    b[492] = 5; b[493] = 0; b[494] = 0; b[495] = 0;
    WriteAll(file, b);
    TSysinfo s(dir);
    s.ReadSysinfo();
    EXPECT_TRUE(fs::is_directory(dir + "/Option"));
    s.WriteSysinfo();
    EXPECT_EQ(ReadAll(file), b);
}

TEST_F(SysinfoTest, MemorySlotsRoundTrip)
{
    TSysinfo s(dir);
    s.CreateDefaultSysinfo();
    s.ReadSysinfo();
    for (int i = 0; i < 10; ++i)
        s.SetSlot(i, {i % 2, 0.1 * i, -0.05 * i, i ? 51544.5 + i : 0, 300 + 1000 * i});
    s.SetSlot(10, {1, 9, 9, 9, 9}); // outside: refused
    s.SetSlot(-1, {1, 9, 9, 9, 9});
    s.WriteSysinfo();
    const auto b = ReadAll(file);
    EXPECT_EQ(Int(b, 4 * 3), 1);
    EXPECT_EQ(Dbl(b, 40 + 8 * 4), 0.4);
    EXPECT_EQ(Dbl(b, 120 + 8 * 4), -0.05 * 4);
    EXPECT_EQ(Dbl(b, 200 + 8 * 9), 51544.5 + 9);
    EXPECT_EQ(Int(b, 280 + 4 * 9), 9300);
    TSysinfo t(dir);
    t.ReadSysinfo();
    for (int i = 0; i < 10; ++i) {
        const auto slot = t.GetSlot(i);
        EXPECT_EQ(slot.used, i % 2);
        EXPECT_EQ(slot.scale, 300 + 1000 * i);
    }
    EXPECT_EQ(t.GetSlot(10).used, 0);
}

TEST_F(SysinfoTest, AddReplaceDeleteSelect)
{
    TSysinfo s(dir);
    s.CreateDefaultSysinfo();
    s.ReadSysinfo();
    ASSERT_TRUE(s.AddPlace({"Backyard", 0.5, 0.6, 120, 1, 1.9}));
    EXPECT_EQ(s.PlaceCount(), 4);
    EXPECT_EQ(s.GetPlace(4).summer, 1); // truncated toward zero
    EXPECT_EQ(Int(ReadAll(file), 11696 + 3 * 4), 1);
    ASSERT_TRUE(s.AddPlace({"South", 0.5, -0.6, 10, -3, -1.9}));
    EXPECT_EQ(s.GetPlace(5).summer, -1);

    // names keep at most 79 bytes and always end in NUL
    s.ReplacePlace(1, {std::string(120, 'x'), 1, 2, 3, 4, 0});
    EXPECT_EQ(s.GetPlace(1).name, std::string(79, 'x'));
    EXPECT_EQ(ReadAll(file)[496 + 79], 0);

    // delete place 2: place 3 moves down with all five values
    const sPlace third = s.GetPlace(3);
    s.DeletePlace(2);
    EXPECT_EQ(s.PlaceCount(), 4);
    const sPlace moved = s.GetPlace(2);
    EXPECT_EQ(moved.name, third.name);
    EXPECT_EQ(moved.lng, third.lng);
    EXPECT_EQ(moved.lat, third.lat);
    EXPECT_EQ(moved.height, third.height);
    EXPECT_EQ(moved.zone, third.zone);
    EXPECT_EQ(moved.summer, third.summer);
    EXPECT_EQ(Int(ReadAll(file), 492), 4);

    s.SelectPlace(2);
    EXPECT_EQ(s.selected.name, "MusashinoPark,Tokyo");
    EXPECT_EQ(s.selected.zone, 9);

    // deleting down to nothing leaves N = 0
    for (int i = 0; i < 4; ++i)
        s.DeletePlace(1);
    EXPECT_EQ(s.PlaceCount(), 0);
    s.DeletePlace(1); // nothing left: no change
    EXPECT_EQ(s.StoredPlaceCount(), 0);
}

TEST_F(SysinfoTest, AddAtHundredPlacesChangesNothing)
{
    TSysinfo s(dir);
    s.CreateDefaultSysinfo();
    s.ReadSysinfo();
    for (int i = s.PlaceCount(); i < 100; ++i)
        ASSERT_TRUE(s.AddPlace({"P" + std::to_string(i), 0, 0, 0, 0, 0}));
    const auto before = ReadAll(file);
    EXPECT_FALSE(s.AddPlace({"one too many", 0, 0, 0, 0, 0}));
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(s.PlaceCount(), 100);
}

TEST_F(SysinfoTest, ShortAndLongFiles)
{
    TSysinfo s(dir);
    s.CreateDefaultSysinfo();
    s.ReadSysinfo();
    // a short file replaces only the start of the block
    std::vector<std::uint8_t> shortFile(100, 0xAB);
    WriteAll(file, shortFile);
    s.ReadSysinfo();
    EXPECT_EQ(s.Block()[99], 0xAB);
    EXPECT_EQ(s.PlaceCount(), 3); // the count at 492 kept its previous value
    EXPECT_EQ(s.GetPlace(3).name, "MusashinoPark,Tokyo");
    s.WriteSysinfo();
    EXPECT_EQ(ReadAll(file).size(), 13096u);

    // a long file: only the first 13096 bytes are used, never written longer
    std::vector<std::uint8_t> longFile = ReadAll(file);
    longFile.resize(20000, 0x5A);
    WriteAll(file, longFile);
    TSysinfo t(dir);
    t.ReadSysinfo();
    EXPECT_EQ(t.PlaceCount(), 3);
    t.WriteSysinfo();
    EXPECT_EQ(ReadAll(file).size(), 13096u);
}

TEST_F(SysinfoTest, PlaceCountOutsideRangeIsHeldToBounds)
{
    struct { std::int32_t stored; int used; } cases[] = {{-5, 0}, {101, 100}, {0x7FFFFFFF, 100}};
    for (const auto& c : cases) {
        TSysinfo s(dir);
        s.BuildDefaultBlock();
        s.WriteSysinfo();
        auto b = ReadAll(file);
        std::memcpy(&b[492], &c.stored, 4);
        WriteAll(file, b);
        s.ReadSysinfo();
        EXPECT_EQ(s.PlaceCount(), c.used);
        // every place of the bounded range reads without leaving the block
        for (int k = 1; k <= s.PlaceCount(); ++k)
            (void)s.GetPlace(k);
        EXPECT_EQ(s.GetPlace(101).name, "");
        EXPECT_EQ(s.GetPlace(0).name, "");
        // writing without a change keeps the stored count as it was
        s.WriteSysinfo();
        EXPECT_EQ(Int(ReadAll(file), 492), c.stored);
        // adding: refused at the top, otherwise counted from the bound
        const bool added = s.AddPlace({"New", 0, 0, 0, 0, 0});
        EXPECT_EQ(added, c.used < 100);
        if (added) {
            EXPECT_EQ(Int(ReadAll(file), 492), c.used + 1);
        }
    }
}

TEST_F(SysinfoTest, NameWithoutNul)
{
    TSysinfo s(dir);
    s.BuildDefaultBlock();
    s.WriteSysinfo();
    auto b = ReadAll(file);
    std::memset(&b[496], 'A', 80); // place 1 name fills the whole field
    WriteAll(file, b);
    s.ReadSysinfo();
    EXPECT_EQ(s.GetPlace(1).name, std::string(79, 'A'));
    EXPECT_EQ(s.GetPlace(2).name, "Top of Mt.LasCampanas");
}

TEST_F(SysinfoTest, FailedWriteKeepsOldFile)
{
    TSysinfo s(dir);
    s.CreateDefaultSysinfo();
    s.ReadSysinfo();
    const auto before = ReadAll(file);
    // the temporary file cannot be made (a folder stands at the name the
    // writer tries)
    plat::SetTempSuffixForTest("FIXED");
    fs::create_directory(dir + "/.Sysinfo.dat.FIXED.tmp");
    EXPECT_THROW(s.AddPlace({"x", 0, 0, 0, 0, 0}), SysinfoError);
    plat::SetTempSuffixForTest(nullptr);
    EXPECT_EQ(ReadAll(file), before);
}

TEST_F(SysinfoTest, FailedWriteIntoMissingFolderThrows)
{
    TSysinfo s(dir + "/no/such/folder");
    s.BuildDefaultBlock();
    EXPECT_THROW(s.WriteSysinfo(), SysinfoError);
    EXPECT_THROW(s.ReadSysinfo(), SysinfoError);
}

// An empty file is a file shorter than the block: nothing is copied, no
// places appear, and the default file is not written over it.
TEST_F(SysinfoTest, EmptyFileGivesNoPlacesAndIsKept)
{
    WriteAll(file, {});
    TSysinfo s(dir);
    EXPECT_FALSE(s.CreateDefaultSysinfo());
    s.ReadSysinfo();
    EXPECT_EQ(s.PlaceCount(), 0);
    EXPECT_EQ(fs::file_size(file), 0u);
    for (std::uint8_t b : s.Block())
        ASSERT_EQ(b, 0);
}

// A folder or FIFO at the name is not opened (and never waited on); it is
// the "cannot be opened" failure, and nothing is written over it.
TEST_F(SysinfoTest, FolderOrFifoAtTheNameCannotBeOpened)
{
    for (const bool fifo : {false, true}) {
        fs::remove_all(file);
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            fs::create_directory(file);
        TSysinfo s(dir);
        EXPECT_FALSE(s.CreateDefaultSysinfo());
        EXPECT_THROW(s.ReadSysinfo(), SysinfoError);
        EXPECT_EQ(fifo, fs::is_fifo(file));
        EXPECT_EQ(!fifo, fs::is_directory(file));
    }
}

// A selected place is held to the limits the clock and the charts work with;
// the file keeps its bytes.
TEST_F(SysinfoTest, SelectedPlaceIsHeldToTheLimits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const sPlace first = TSysinfo::DefaultPlace(1);
    struct Case {
        sPlace stored;
        sPlace expected;
    } cases[] = {
        {{"in range", -3 * kDeg, 40 * kDeg, 100, 5.75, 1}, {"in range", -3 * kDeg, 40 * kDeg, 100, 5.75, 1}},
        {{"too far", 200 * kDeg, -95 * kDeg, 9000, 15, 7},
         {"too far", 180 * kDeg, -90 * kDeg, 8848, 14, 3}},
        {{"too low", -200 * kDeg, 95 * kDeg, -5000, -13, -2},
         {"too low", -180 * kDeg, 90 * kDeg, -1000, -12, 0}},
        {{"not numbers", nan, inf, -inf, nan, 0},
         {"not numbers", first.lng, first.lat, first.height, first.zone, 0}},
    };
    TSysinfo s(dir);
    s.BuildDefaultBlock();
    s.WriteSysinfo();
    for (const Case& c : cases) {
        s.ReplacePlace(1, c.stored);
        const auto before = ReadAll(file);
        s.SelectPlace(1);
        EXPECT_EQ(s.selected.name, c.expected.name);
        EXPECT_DOUBLE_EQ(s.selected.lng, c.expected.lng) << c.stored.name;
        EXPECT_DOUBLE_EQ(s.selected.lat, c.expected.lat) << c.stored.name;
        EXPECT_DOUBLE_EQ(s.selected.height, c.expected.height) << c.stored.name;
        EXPECT_DOUBLE_EQ(s.selected.zone, c.expected.zone) << c.stored.name;
        EXPECT_DOUBLE_EQ(s.selected.summer, c.expected.summer) << c.stored.name;
        EXPECT_EQ(ReadAll(file), before) << "the file keeps its bytes";
    }
}

} // namespace
