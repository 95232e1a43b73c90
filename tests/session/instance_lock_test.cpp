/*
 * Exercises TInstanceLock, which guards a folder through a file named orvane3.lock inside it.
 * Acquire answers Acquired, Busy or Failed. A second lock on the same folder is Busy while the
 * first lives, and destroying the holder removes the file. A file that no live process holds is
 * taken over whatever it contains and rewritten as the process id and host name, without ever
 * writing through a link. Another running copy is played by a forked child that holds the file
 * with flock, and dead process ids come from forking and reaping a child. Each test works in a
 * temporary folder named after the process and the test.
 */
#include "session/instance_lock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using R = TInstanceLock::Result;

std::string Base()
{
    // Adding the test name keeps the tests of one run from sharing a folder, as the process id
    // does for parallel runs.
    return testing::TempDir() + "orv_lock_" + std::to_string(getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name();
}

std::string Slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string ThisHost()
{
    // The buffer starts zeroed and gethostname may fill one byte less than its size, so the result
    // ends in NUL even when a long name is cut.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

// The id of a process that has ended and been reaped.
pid_t DeadPid()
{
    // The child exits at once and waitpid reaps it, so the returned id names no live process
    // unless the system reuses it.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    int st = 0;
    waitpid(pid, &st, 0);
    return pid;
}

TEST(InstanceLock, OneHolderPerFolderReleasedWithTheHolder)
{
    const std::string base = Base();
    fs::remove_all(base);
    fs::create_directories(base + "/a");
    fs::create_directories(base + "/b");
    auto first = std::make_unique<TInstanceLock>(base + "/a");
    EXPECT_EQ(first->Acquire(), R::Acquired);
    EXPECT_EQ(first->Acquire(), R::Acquired) << "asking again keeps the lock";
    EXPECT_TRUE(fs::exists(base + "/a/orvane3.lock"));

    TInstanceLock second(base + "/a");
    EXPECT_EQ(second.Acquire(), R::Busy);
    TInstanceLock other(base + "/b");
    EXPECT_EQ(other.Acquire(), R::Acquired);

    // Destroying the first lock deletes its file, after which the second lock, refused before, can
    // take the folder.
    first.reset();
    EXPECT_FALSE(fs::exists(base + "/a/orvane3.lock"));
    EXPECT_EQ(second.Acquire(), R::Acquired);

    // A folder that does not exist cannot hold the file, so Acquire fails and FailureText gives
    // the full path and the system's reason.
    TInstanceLock nowhere(base + "/missing");
    EXPECT_EQ(nowhere.Acquire(), R::Failed);
    EXPECT_EQ(nowhere.FailureText(),
              "cannot use the lock file " + base + "/missing/orvane3.lock: No such file or directory");
    fs::remove_all(base);
}

// A lock file that no process holds is stale whatever stands in it: it is
// taken over and then names this process.
TEST(InstanceLock, AnUnheldLockFileIsTakenOverWhateverItHolds)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& lockPath)> make;
    } cases[] = {
        {"empty", [](const std::string& p) { std::ofstream(p).close(); }},
        {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "\x01\xff garbage\n\n\n"; }},
        {"another host", [](const std::string& p) { std::ofstream(p) << getpid() << "\norvane3\nfaraway-host\n"; }},
        {"a dead process", [](const std::string& p) { std::ofstream(p) << DeadPid() << "\norvane3\n" << ThisHost() << "\n"; }},
        {"a dangling link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
        {"a link to a file elsewhere",
         [](const std::string& p) {
             std::ofstream(p + ".elsewhere") << "keep me";
             fs::create_symlink(p + ".elsewhere", p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = Base();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = dir + "/orvane3.lock";
        // Each case leaves a different kind of leftover at the lock path before a fresh lock is
        // asked for.
        c.make(path);
        {
            TInstanceLock lock(dir);
            ASSERT_EQ(lock.Acquire(), R::Acquired) << lock.Problem();
            // symlink_status does not follow links, so this proves that a link at the path was
            // replaced by a plain file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            EXPECT_EQ(Slurp(path), std::to_string(getpid()) + " " + ThisHost() + "\n");
            TInstanceLock second(dir);
            EXPECT_EQ(second.Acquire(), R::Busy);
        }
        // Once the block ends the lock is released; symlink_status sees even a dangling link, so
        // nothing at all may remain at the path.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        if (fs::exists(path + ".elsewhere")) {
            EXPECT_EQ(Slurp(path + ".elsewhere"), "keep me") << "a link is never written through";
        }
        fs::remove_all(dir);
    }
}

TEST(InstanceLock, AFolderAtTheNameIsNoLockAndSaysSo)
{
    const std::string dir = Base();
    fs::remove_all(dir);
    // A folder at the lock name cannot serve as the file, and the lock must report that and leave
    // it in place.
    fs::create_directories(dir + "/orvane3.lock");
    TInstanceLock lock(dir);
    EXPECT_EQ(lock.Acquire(), R::Failed);
    EXPECT_EQ(lock.FailureText(), "cannot use the lock file " + dir + "/orvane3.lock: it is a folder");
    EXPECT_TRUE(fs::is_directory(dir + "/orvane3.lock")) << "left as it stands";
    fs::remove_all(dir);
}

TEST(InstanceLock, ALockHeldByAnotherLiveProcessIsBusyWhateverItHolds)
{
    const std::string dir = Base();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = dir + "/orvane3.lock";
    // The file names another host and process 1; Busy must come from the held flock, not from
    // these contents.
    std::ofstream(path) << "1\norvane3\nfaraway-host\n";
    // The pipe lets the parent wait until the child really holds the flock before it tests.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        // Only async-signal-safe calls in the forked child.
        const int fd = open(path.c_str(), O_RDWR);
        // The child reports '1' only after flock succeeds; pause then keeps the child, and with it
        // the lock, alive until it is killed.
        const char ok = (fd >= 0 && flock(fd, LOCK_EX) == 0) ? '1' : '0';
        [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    ASSERT_GT(holder, 0);
    char ok = '0';
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    {
        TInstanceLock lock(dir);
        EXPECT_EQ(lock.Acquire(), R::Busy);
        EXPECT_EQ(Slurp(path), "1\norvane3\nfaraway-host\n") << "a held lock is not touched";
    }
    // SIGKILL ends the holder, and its flock goes with its descriptor, so the unchanged file is
    // now stale and can be taken.
    kill(holder, SIGKILL);
    int st = 0;
    waitpid(holder, &st, 0);
    // The holder has gone: the same file is stale now.
    TInstanceLock lock(dir);
    EXPECT_EQ(lock.Acquire(), R::Acquired);
    close(ready[0]);
    close(ready[1]);
    fs::remove_all(dir);
}

} // namespace
