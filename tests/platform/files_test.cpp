#include "platform/clock.h"
#include "platform/files.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = (fs::temp_directory_path() /
               ("orv_files_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string dir;
};

TEST_F(FilesTest, ReadWholeOrTheStart)
{
    Put("a.bin", "0123456789");
    EXPECT_EQ(plat::ReadFileBytes(dir + "/a.bin")->size(), 10u);
    const auto start = plat::ReadFileBytes(dir + "/a.bin", 4);
    ASSERT_TRUE(start);
    EXPECT_EQ(std::string(start->begin(), start->end()), "0123");
    EXPECT_FALSE(plat::ReadFileBytes(dir + "/missing.bin"));
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary)
{
    Put("s.dat", "old contents");
    const std::uint8_t data[] = {1, 2, 3};
    ASSERT_TRUE(plat::WriteFileAtomic(dir + "/s.dat", data, 3));
    EXPECT_EQ(fs::file_size(dir + "/s.dat"), 3u);
    EXPECT_FALSE(fs::exists(dir + "/s.dat.tmp"));
    // into a folder that does not exist: refused, nothing made
    EXPECT_FALSE(plat::WriteFileAtomic(dir + "/no/s.dat", data, 3));
}

TEST_F(FilesTest, ListsBySuffixIgnoringCase)
{
    Put("b.opt", "");
    Put("A.OPT", "");
    Put("c.txt", "");
    fs::create_directory(dir + "/d.opt"); // a folder is not a file
    const auto names = plat::ListFiles(dir, ".opt");
    EXPECT_EQ(names, (std::vector<std::string>{"A.OPT", "b.opt"}));
    EXPECT_TRUE(plat::ListFiles(dir + "/missing", ".opt").empty());
}

TEST_F(FilesTest, MappingsOfWholeFiles)
{
    Put("m.bin", "abcdef");
    plat::MappedFile m(dir + "/m.bin");
    ASSERT_TRUE(m.IsOpen());
    EXPECT_EQ(m.Size(), 6u);
    EXPECT_EQ(m.Data()[5], 'f');
    plat::MappedFile moved(std::move(m));
    EXPECT_FALSE(m.IsOpen());
    EXPECT_EQ(moved.Size(), 6u);
    Put("empty.bin", "");
    EXPECT_FALSE(plat::MappedFile(dir + "/empty.bin").IsOpen());
    EXPECT_FALSE(plat::MappedFile(dir + "/missing.bin").IsOpen());
    EXPECT_FALSE(plat::MappedFile(dir).IsOpen());
}

TEST_F(FilesTest, WorkingFolderIsMadeAndSeeded)
{
    const std::string data = dir + "/shipped";
    fs::create_directory(data);
    std::ofstream(data + "/Star.dat") << "stars";
    const std::string work = dir + "/home/.local/share/orvane3";
    std::string err;
    ASSERT_TRUE(plat::PrepareWorkDir(work, data, &err)) << err;
    EXPECT_EQ(fs::file_size(work + "/Star.dat"), 5u);
    EXPECT_FALSE(fs::exists(work + "/Unsta.dat")); // not shipped here: not made up
    // an existing copy is left alone
    std::ofstream(work + "/Star.dat") << "user's own";
    ASSERT_TRUE(plat::PrepareWorkDir(work, data, &err));
    EXPECT_EQ(fs::file_size(work + "/Star.dat"), 10u);
    // a working folder where a file stands cannot be made
    Put("blocked", "x");
    EXPECT_FALSE(plat::PrepareWorkDir(dir + "/blocked/orvane3", data, &err));
    EXPECT_FALSE(err.empty());
}

TEST(Clock, UtcNowMatchesTheSystemTime)
{
    const std::time_t before = std::time(nullptr);
    const plat::UtcTime t = plat::NowUtc();
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    const std::time_t read = timegm(&tm);
    EXPECT_GE(read, before);
    EXPECT_LE(read, before + 2);
    EXPECT_GE(t.msec, 0);
    EXPECT_LT(t.msec, 1000);
}

} // namespace
