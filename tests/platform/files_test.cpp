#include "platform/clock.h"
#include "platform/files.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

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

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace

// A set of new files is placed all or none: a name that is taken (without
// replacing) or a folder (even when replacing) stops the set, the files
// already placed are taken back (a replaced one gets its old contents) and
// no temporary is left; Undo takes back a whole set.
TEST_F(FilesTest, NewFilesArePlacedAllOrNone)
{
    const struct {
        const char* what;
        bool replace;
        bool folder; // c stands as a folder, else as a file
        int errnoWant;
    } cases[] = {
        {"taken name", false, false, EEXIST},
        {"folder, no replacing", false, true, EEXIST},
        {"folder, replacing", true, true, EISDIR},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Put("b", "old b");
        if (c.folder)
            fs::create_directories(dir + "/c");
        else
            Put("c", "old c");
        if (!c.replace)
            fs::remove(dir + "/b");
        {
            plat::NewFileSet set;
            ASSERT_TRUE(set.Add(dir + "/a", "new a")) << c.what;
            ASSERT_TRUE(set.Add(dir + "/b", "new b")) << c.what;
            ASSERT_TRUE(set.Add(dir + "/c", "new c")) << c.what;
            std::size_t failed = 99;
            EXPECT_FALSE(set.Place(c.replace, failed)) << c.what;
            EXPECT_EQ(errno, c.errnoWant) << c.what;
            EXPECT_EQ(failed, 2u) << c.what;
        }
        EXPECT_FALSE(fs::exists(dir + "/a")) << c.what;
        if (c.replace) {
            EXPECT_EQ(Slurp(dir + "/b"), "old b") << c.what;
        } else {
            EXPECT_FALSE(fs::exists(dir + "/b")) << c.what;
        }
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir))
            left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (c.replace ? std::vector<std::string>{"b", "c"}
                                   : std::vector<std::string>{"c"}))
            << c.what;
    }

    // placed, then taken back, then placed again and kept
    fs::remove_all(dir);
    fs::create_directories(dir);
    Put("b", "old b");
    {
        plat::NewFileSet set;
        ASSERT_TRUE(set.Add(dir + "/a", "new a"));
        ASSERT_TRUE(set.Add(dir + "/b", "new b"));
        std::size_t failed = 0;
        ASSERT_TRUE(set.Place(true, failed));
        EXPECT_EQ(Slurp(dir + "/b"), "new b");
        set.Undo();
        EXPECT_FALSE(fs::exists(dir + "/a"));
        EXPECT_EQ(Slurp(dir + "/b"), "old b");
    }
    {
        plat::NewFileSet set;
        ASSERT_TRUE(set.Add(dir + "/a", "new a"));
        std::size_t failed = 0;
        ASSERT_TRUE(set.Place(false, failed));
        set.Keep();
    }
    EXPECT_EQ(Slurp(dir + "/a"), "new a");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 2u) << "no temporary left";
}

// Names up to the folder's limit (255 bytes) are written as given: the
// temporary's name is the one shortened, also inside a UTF-8 character.
TEST_F(FilesTest, AtomicWriteTakesNamesUpToTheLongestLegalOne)
{
    const std::uint8_t data[] = {4, 5};
    const std::string eAcute = "\xC3\xA9";
    const std::string names[] = {
        std::string(239, 'a') + ".", std::string(240, 'b'), std::string(255, 'c'),
        std::string(251, 'd') + ".opt", "e" + [&] {
            std::string s;
            for (int k = 0; k < 127; ++k)
                s += eAcute;
            return s;
        }(),
    };
    for (const std::string& name : names) {
        ASSERT_LE(name.size(), 255u);
        EXPECT_TRUE(plat::CanCreateBeside(dir + "/" + name)) << name.size();
        ASSERT_TRUE(plat::WriteFileAtomic(dir + "/" + name, data, 2)) << name.size();
        EXPECT_EQ(fs::file_size(dir + "/" + name), 2u);
    }
    // the files written and no temporary
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 5);
    // one byte over the limit stays refused, and leaves nothing
    EXPECT_FALSE(plat::WriteFileAtomic(dir + "/" + std::string(256, 'f'), data, 2));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 5);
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

TEST_F(FilesTest, FileImagesOfWholeFiles)
{
    Put("m.bin", "abcdef");
    plat::FileImage m(dir + "/m.bin");
    ASSERT_TRUE(m.IsOpen());
    EXPECT_EQ(m.Size(), 6u);
    EXPECT_EQ(m.Data()[5], 'f');
    EXPECT_FALSE(m.Truncated());
    // a limit keeps the start and says that more was there
    plat::FileImage start(dir + "/m.bin", 4);
    EXPECT_EQ(start.Size(), 4u);
    EXPECT_TRUE(start.Truncated());
    EXPECT_FALSE(plat::FileImage(dir + "/m.bin", 6).Truncated());
    Put("empty.bin", "");
    EXPECT_FALSE(plat::FileImage(dir + "/empty.bin").IsOpen());
    EXPECT_FALSE(plat::FileImage(dir + "/missing.bin").IsOpen());
    EXPECT_FALSE(plat::FileImage(dir).IsOpen());
}

// The image is a copy: the file may shrink or vanish while it is in use.
TEST_F(FilesTest, FileImageSurvivesTheFileShrinking)
{
    Put("big.bin", std::string(200000, 'x'));
    plat::FileImage m(dir + "/big.bin");
    ASSERT_EQ(m.Size(), 200000u);
    ASSERT_EQ(::truncate((dir + "/big.bin").c_str(), 10), 0);
    fs::remove(dir + "/big.bin");
    long sum = 0;
    for (std::size_t i = 0; i < m.Size(); ++i)
        sum += m.Data()[i];
    EXPECT_EQ(sum, 200000L * 'x');
}

// A sparse file of 8 GiB costs no more than the limit asked for.
TEST_F(FilesTest, SparseHugeFileIsReadOnlyUpToTheLimit)
{
    const std::string path = dir + "/sparse.bin";
    {
        std::ofstream f(path);
    }
    ASSERT_EQ(::truncate(path.c_str(), 8LL << 30), 0);
    plat::FileImage m(path, 1 << 20);
    EXPECT_EQ(m.Size(), 1u << 20);
    EXPECT_TRUE(m.Truncated());
    EXPECT_EQ(plat::ReadFileBytes(path, 100)->size(), 100u);
}

// A FIFO, folder or device is no file to read: refused at once, never
// waited on.
TEST_F(FilesTest, OnlyRegularFilesAreRead)
{
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(plat::ReadFileBytes(fifo));
    EXPECT_FALSE(plat::FileImage(fifo).IsOpen());
    EXPECT_FALSE(plat::ReadFileBytes(dir));
    EXPECT_FALSE(plat::ReadFileBytes("/dev/zero", 10));
}

TEST_F(FilesTest, AtomicWriteNeverFollowsALink)
{
    const std::string target = dir + "/victim";
    Put("victim", "precious");
    const std::uint8_t data[] = {'n', 'e', 'w'};
    // at the old fixed temporary name
    fs::create_symlink(target, dir + "/s.dat.tmp");
    ASSERT_TRUE(plat::WriteFileAtomic(dir + "/s.dat", data, 3));
    EXPECT_FALSE(fs::is_symlink(dir + "/s.dat"));
    EXPECT_EQ(fs::file_size(dir + "/s.dat"), 3u);
    // at the very name the writer tries: it gives up rather than write there
    plat::SetTempSuffixForTest("FIXED");
    fs::create_symlink(target, dir + "/.t.dat.FIXED.tmp");
    EXPECT_FALSE(plat::WriteFileAtomic(dir + "/t.dat", data, 3));
    plat::SetTempSuffixForTest(nullptr);
    EXPECT_FALSE(fs::exists(dir + "/t.dat"));
    std::ifstream f(target);
    std::string kept;
    f >> kept;
    EXPECT_EQ(kept, "precious");
    // a link at the target itself is replaced by the file, not written through
    fs::create_symlink(target, dir + "/u.dat");
    ASSERT_TRUE(plat::WriteFileAtomic(dir + "/u.dat", data, 3));
    EXPECT_FALSE(fs::is_symlink(dir + "/u.dat"));
    EXPECT_EQ(fs::file_size(target), 8u);
}

TEST_F(FilesTest, AtomicWriteKeepsTheModeAndRefusesDevices)
{
    Put("private.dat", "old");
    ASSERT_EQ(::chmod((dir + "/private.dat").c_str(), 0600), 0);
    const std::uint8_t data[] = {1, 2, 3, 4};
    ASSERT_TRUE(plat::WriteFileAtomic(dir + "/private.dat", data, 4));
    struct stat st{};
    ASSERT_EQ(::stat((dir + "/private.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // a FIFO or folder at the name is never replaced
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    EXPECT_FALSE(plat::WriteFileAtomic(dir + "/pipe", data, 4));
    EXPECT_TRUE(fs::is_fifo(dir + "/pipe"));
    fs::create_directory(dir + "/folder");
    EXPECT_FALSE(plat::WriteFileAtomic(dir + "/folder", data, 4));
    EXPECT_TRUE(fs::is_directory(dir + "/folder"));
    // nothing is left behind
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// Two processes writing one file at once: every write succeeds and a reader
// only ever sees one whole version.
TEST_F(FilesTest, TwoWritersNeverShareATemporary)
{
    const std::string path = dir + "/shared.dat";
    constexpr std::size_t kSize = 13096;
    std::vector<pid_t> kids;
    for (int w = 0; w < 2; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::vector<std::uint8_t> block(kSize, static_cast<std::uint8_t>('a' + w));
            int failures = 0;
            for (int k = 0; k < 200; ++k)
                failures += plat::WriteFileAtomic(path, block.data(), block.size()) ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
        kids.push_back(pid);
    }
    int wrongReads = 0;
    for (int k = 0; k < 300; ++k) {
        const auto bytes = plat::ReadFileBytes(path);
        if (!bytes)
            continue; // not written yet
        const bool whole = bytes->size() == kSize
                           && std::all_of(bytes->begin(), bytes->end(),
                                          [&](std::uint8_t b) { return b == (*bytes)[0]; });
        wrongReads += whole ? 0 : 1;
    }
    for (pid_t pid : kids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    EXPECT_EQ(wrongReads, 0);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary left";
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

// The names file travels with the catalogues: seeded when shipped, a user's
// own copy kept, and its absence no failure.
TEST_F(FilesTest, TheNamesFileIsSeededBesideTheCatalogues)
{
    const std::string data = dir + "/shipped";
    fs::create_directory(data);
    std::ofstream(data + "/Star.dat") << "stars";
    std::ofstream(data + "/Names.txt") << "names";
    const std::string work = dir + "/work";
    std::string err;
    ASSERT_TRUE(plat::PrepareWorkDir(work, data, &err)) << err;
    EXPECT_EQ(fs::file_size(work + "/Names.txt"), 5u);
    std::ofstream(work + "/Names.txt") << "my own names";
    ASSERT_TRUE(plat::PrepareWorkDir(work, data, &err)) << err;
    EXPECT_EQ(fs::file_size(work + "/Names.txt"), 12u);

    const std::string bare = dir + "/bare";
    fs::create_directory(bare);
    std::ofstream(bare + "/Star.dat") << "stars";
    const std::string work2 = dir + "/work2";
    ASSERT_TRUE(plat::PrepareWorkDir(work2, bare, &err)) << err;
    EXPECT_FALSE(fs::exists(work2 + "/Names.txt"));
}

TEST_F(FilesTest, ADanglingCatalogueLinkIsAFailure)
{
    const std::string data = dir + "/shipped";
    fs::create_directory(data);
    std::ofstream(data + "/Star.dat") << "stars";
    const std::string work = dir + "/work";
    fs::create_directory(work);
    fs::create_symlink(dir + "/nowhere", work + "/Star.dat");
    std::string err;
    EXPECT_FALSE(plat::PrepareWorkDir(work, data, &err));
    EXPECT_NE(err.find("Star.dat"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_symlink(work + "/Star.dat")) << "left as it is";
}

// Several processes seeding one new folder at once all succeed, and each
// catalogue arrives whole.
TEST_F(FilesTest, ConcurrentSeedingSucceeds)
{
    const std::string data = dir + "/shipped";
    fs::create_directory(data);
    std::ofstream(data + "/Star.dat") << std::string(300000, 's');
    std::ofstream(data + "/Unsta.dat") << std::string(100000, 'u');
    const std::string work = dir + "/work";
    std::vector<pid_t> kids;
    for (int w = 0; w < 4; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string err;
            ::_exit(plat::PrepareWorkDir(work, data, &err) ? 0 : 1);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(fs::file_size(work + "/Star.dat"), 300000u);
    EXPECT_EQ(fs::file_size(work + "/Unsta.dat"), 100000u);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(work))
        ++entries;
    EXPECT_EQ(entries, 2u) << "no temporary left";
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
