#include "session/sysinfo.h"
#include "child_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Working folders of their own, removed at the end.
class StartUp : public ::testing::Test {
protected:
    std::string Folder(const std::string& name)
    {
        const std::string d = testing::TempDir() + "orv_start_" + std::to_string(getpid()) + "_" +
                              testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
        fs::remove_all(d);
        fs::create_directories(d);
        folders_.push_back(d);
        return d;
    }
    void TearDown() override
    {
        for (auto& p : running_)
            if (p.status < 0 && p.pid > 0 && kill(p.pid, 0) == 0) {
                kill(p.pid, SIGKILL);
                child::Wait(p);
            }
        for (const auto& d : folders_)
            fs::remove_all(d);
    }
    // The program running on the folder, once the opening dialog is shown
    // (showing it reads the system file and makes the Option folder).
    child::Process& StartProgram(const std::string& dir, const std::string& tag)
    {
        running_.push_back(child::Start(child::Beside("orvane3"), {"--workdir", dir}, tag));
        child::Process& p = running_.back();
        EXPECT_GT(p.pid, 0);
        EXPECT_TRUE(child::WaitForFile(p, dir + "/orvane3.lock"));
        EXPECT_TRUE(child::WaitForFile(p, dir + "/Option"));
        return p;
    }

    std::vector<std::string> folders_;
    std::deque<child::Process> running_;
};

std::vector<std::string> Listing(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string() + ":" +
                        std::to_string(e.is_regular_file() ? fs::file_size(e.path()) : 0) + ":" +
                        std::to_string(fs::last_write_time(e.path()).time_since_epoch().count()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(StartUp, SecondProgramOnOneFolderSaysAlreadyRunAndTouchesNothing)
{
    const std::string dir = Folder("a");
    child::Process& first = StartProgram(dir, "first");
    const auto before = Listing(dir);
    const std::string sysinfo = child::Slurp(dir + "/Sysinfo.dat");

    child::Process second = child::Run(child::Beside("orvane3"), {"--workdir", dir}, "second");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.Err().substr(second.Err().rfind("Already")), "Already Run!\n");
    EXPECT_EQ(second.Out(), "");
    EXPECT_EQ(Listing(dir), before);

    // A signal before the first OK closes the opening dialog: the program
    // ends without writing the system file.
    kill(first.pid, SIGTERM);
    ASSERT_TRUE(child::Wait(first));
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(child::Slurp(dir + "/Sysinfo.dat"), sysinfo);
}

TEST_F(StartUp, TwoFoldersRunSideBySide)
{
    const std::string a = Folder("a"), b = Folder("b");
    child::Process& one = StartProgram(a, "one");
    child::Process& two = StartProgram(b, "two");
    EXPECT_EQ(kill(one.pid, 0), 0);
    EXPECT_EQ(kill(two.pid, 0), 0);
    EXPECT_EQ(fs::file_size(b + "/Sysinfo.dat"), TSysinfo::kSize);
    for (child::Process* p : {&one, &two}) {
        kill(p->pid, SIGTERM);
        ASSERT_TRUE(child::Wait(*p));
        EXPECT_EQ(p->status, 0);
        EXPECT_EQ(p->Err().find("Already Run!"), std::string::npos);
    }
}

TEST_F(StartUp, ALockLeftByAKilledProgramIsTakenOver)
{
    const std::string dir = Folder("a");
    child::Process& crashed = StartProgram(dir, "crashed");
    kill(crashed.pid, SIGKILL);
    child::Wait(crashed);
    ASSERT_TRUE(fs::exists(dir + "/orvane3.lock"));
    fs::remove(dir + "/Option"); // made again once the next program shows its dialog

    child::Process& next = StartProgram(dir, "next");
    EXPECT_EQ(kill(next.pid, 0), 0) << next.Err();
    kill(next.pid, SIGTERM);
    ASSERT_TRUE(child::Wait(next));
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.Err().find("Already Run!"), std::string::npos);
}

TEST_F(StartUp, PlaceOptionChoosesWithoutTheDialogOrRefusesOnePastTheList)
{
    const std::string dir = Folder("a");
    // The system file made by the first run holds three places; then its
    // count of places is set to 0.
    const struct {
        int places; // -1: as made
        const char* place;
        const char* err;
    } refusals[] = {
        {-1, "4", "orvane3: --place must be a place of the system file, 1..3, not '4'\n"},
        {0, "1", "orvane3: --place 1: the system file holds no places\n"},
    };
    auto setPlaces = [&](int n) {
        std::fstream f(dir + "/Sysinfo.dat", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(TSysinfo::kPlaceCount);
        const char count[4] = {static_cast<char>(n), 0, 0, 0};
        f.write(count, 4);
    };
    for (const auto& c : refusals) {
        if (c.places >= 0)
            setPlaces(c.places);
        child::Process refused = child::Run(child::Beside("orvane3"), {"--workdir", dir, "--place", c.place}, c.place);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.Err(), c.err);
        EXPECT_EQ(refused.Out(), "");
    }
    setPlaces(3);

    fs::remove(dir + "/Option");
    const std::string before = child::Slurp(dir + "/Sysinfo.dat");
    running_.push_back(child::Start(child::Beside("orvane3"), {"--workdir", dir, "--place", "3"}, "three"));
    child::Process& p = running_.back();
    ASSERT_TRUE(child::WaitForFile(p, dir + "/Option"));
    // The planetarium window closes as by its close button: the memory slots
    // are written, the places stay as they were.
    kill(p.pid, SIGTERM);
    ASSERT_TRUE(child::Wait(p));
    EXPECT_EQ(p.status, 0) << p.Err();
    const std::string after = child::Slurp(dir + "/Sysinfo.dat");
    ASSERT_EQ(after.size(), TSysinfo::kSize);
    EXPECT_EQ(after.substr(TSysinfo::kReserved1), before.substr(TSysinfo::kReserved1));
}

TEST_F(StartUp, AFailureInAnEventHandlerIsShownLoggedAndEndsTheProgram)
{
    const std::string dir = Folder("a");
    {
        TSysinfo s(dir);
        s.CreateDefaultSysinfo();
    }
    // "Option" as a plain file: reading the system file while the opening
    // dialog is shown fails to make the folder.
    std::ofstream(dir + "/Option") << "not a folder";
    const std::string sysinfo = child::Slurp(dir + "/Sysinfo.dat");
    const std::string message = "Cannot create directory " + dir + "/Option";

    for (int run = 1; run <= 2; ++run) {
        child::Process p =
            child::Run(child::Beside("orv_start_probe"), {dir, "show"}, "probe" + std::to_string(run));
        EXPECT_EQ(p.status, 1) << p.Err();
        EXPECT_EQ(p.Out(), "BOX Error||ErrorNo.0|" + message + "\n");
        std::string log;
        for (int i = 0; i < run; ++i)
            log += "0 " + message + "\n";
        EXPECT_EQ(child::Slurp(dir + "/Err3.Log"), log) << "one line per failure";
        EXPECT_EQ(child::Slurp(dir + "/Sysinfo.dat"), sysinfo);
    }
}

TEST_F(StartUp, AFailureCarryingASystemErrorLogsItsNumber)
{
    const std::string dir = Folder("a");
    child::Process p = child::Run(child::Beside("orv_start_probe"), {dir, "timer"}, "probe");
    EXPECT_EQ(p.status, 1);
    const std::string message = "Cannot write file Sysinfo.dat: No space left on device";
    EXPECT_EQ(p.Out(), "BOX Error||ErrorNo.28|" + message + "\n");
    EXPECT_EQ(child::Slurp(dir + "/Err3.Log"), "28 " + message + "\n");
    EXPECT_EQ(fs::file_size(dir + "/Sysinfo.dat"), TSysinfo::kSize);
}


// The lock file is judged by whether a running process holds it locked, not
// by what it holds: an unheld one is taken over, whatever it holds.
TEST_F(StartUp, AStaleLockOfAnyKindIsTakenOver)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& lockPath)> make;
    } cases[] = {
        {"empty", [](const std::string& p) { std::ofstream(p).close(); }},
        {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "\x01\xfe\xff not a lock"; }},
        {"another host", [](const std::string& p) { std::ofstream(p) << "1\norvane3\nfaraway-host\n"; }},
        {"a dead process", [](const std::string& p) { std::ofstream(p) << "999999999\norvane3\nlocalhost\n"; }},
        {"a dangling link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = Folder(std::to_string(++row));
        c.make(dir + "/orvane3.lock");
        running_.push_back(child::Start(child::Beside("orvane3"), {"--workdir", dir}, "stale"));
        child::Process& p = running_.back();
        ASSERT_TRUE(child::WaitForFile(p, dir + "/Option")) << p.Err();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "/orvane3.lock")));
        kill(p.pid, SIGTERM);
        ASSERT_TRUE(child::Wait(p));
        EXPECT_EQ(p.status, 0) << p.Err();
        EXPECT_EQ(p.Err().find("Already Run!"), std::string::npos);
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/orvane3.lock"))) << "removed on the way out";
    }
}

// A lock held by a running process, whatever it holds, refuses the start.
TEST_F(StartUp, ALockHeldByALiveProcessSaysAlreadyRun)
{
    const std::string dir = Folder("a");
    const std::string path = dir + "/orvane3.lock";
    std::ofstream(path) << "1\norvane3\nfaraway-host\n";
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    child::Process p = child::Run(child::Beside("orvane3"), {"--workdir", dir}, "second");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.Err(), "Already Run!\n");
    EXPECT_EQ(p.Out(), "");
    EXPECT_FALSE(fs::exists(dir + "/Sysinfo.dat")) << "nothing in the folder is touched";
    EXPECT_EQ(child::Slurp(path), "1\norvane3\nfaraway-host\n");
    close(fd);
}

// A lock file that cannot be used gives one line naming it and the reason,
// and status 1.
TEST_F(StartUp, AnUnusableLockIsNamedInOneLine)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& lockPath)> make;
        const char* reason;
        bool asUser; // the program runs without root's power over file modes
    } cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "it is a folder", false},
        {"not writable",
         [](const std::string& p) {
             std::ofstream(p) << "1\norvane3\nfaraway-host\n";
             chmod(p.c_str(), 0444);
         },
         "Permission denied", true},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last row: the rows before it have run.
        if (c.asUser && !child::CanDropDacOverride())
            GTEST_SKIP() << "running as root without the power to start a program with root's power over "
                            "file modes taken away, a file that may not be written cannot be made here";
        const std::string dir = Folder(std::to_string(++row));
        const std::string path = dir + "/orvane3.lock";
        c.make(path);
        child::Options options;
        options.withoutDacOverride = c.asUser;
        child::Process p = child::Run(child::Beside("orvane3"), {"--workdir", dir}, "unusable", options);
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(p.Err(), "orvane3: cannot use the lock file " + path + ": " + c.reason + "\n");
        EXPECT_EQ(p.Out(), "");
        EXPECT_FALSE(fs::exists(dir + "/Sysinfo.dat"));
    }
}

// A display or platform that cannot be opened ends the program with one
// line naming it, not with Qt's abort.
TEST_F(StartUp, AnUnreachableDisplayIsNamedInOneLine)
{
    // A display number no server answers on.
    int n = 99;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        ++n;
    const std::string display = ":" + std::to_string(n);
    struct Case {
        std::vector<std::string> env;
        std::string line;
    } cases[] = {
        {{"QT_QPA_PLATFORM", "DISPLAY=" + display, "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"},
         "orvane3: cannot open the display " + display + " (platform xcb)\n"},
        {{"QT_QPA_PLATFORM=xcb", "DISPLAY", "WAYLAND_DISPLAY"},
         "orvane3: no display to show the windows on (DISPLAY is not set)\n"},
        {{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"},
         "orvane3: no display to show the windows on (DISPLAY is not set)\n"},
        {{"QT_QPA_PLATFORM=nosuchplatform", "DISPLAY=" + display},
         "orvane3: the platform 'nosuchplatform' named by QT_QPA_PLATFORM is not available\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string dir = Folder("d");
        child::Options options;
        options.env = c.env;
        child::Process p = child::Run(child::Beside("orvane3"), {"--workdir", dir}, "display", options);
        EXPECT_EQ(p.signal, 0);
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(p.Err(), c.line);
        EXPECT_EQ(p.Out(), "");
    }
}

// A close signal while a failure is shown ends the box; the failure then
// ends the program with its status. The failure comes either while the
// windows are made (the system file is a folder and "--place 1" reads it at
// once), so they are gone by then, or while the opening dialog is shown
// ("Option" is a plain file), with every window still there.
TEST_F(StartUp, ASignalWhileAFailureIsShownEndsTheProgramWithItsStatus)
{
    struct Case {
        const char* mode;
        const char* blocker;
        const char* message;
    } cases[] = {
        {"hold", "Sysinfo.dat", "Cannot open file "},
        {"holdshow", "Option", "Cannot create directory "},
    };
    int row = 0;
    for (const Case& c : cases)
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(sig));
            const std::string dir = Folder(std::to_string(++row));
            if (std::string(c.blocker) == "Option") {
                TSysinfo sys(dir);
                sys.CreateDefaultSysinfo();
                std::ofstream(dir + "/Option") << "not a folder";
            } else {
                fs::create_directory(dir + "/" + c.blocker);
            }
            const std::string message = c.message + dir + "/" + c.blocker;
            running_.push_back(child::Start(child::Beside("orv_start_probe"), {dir, c.mode}, "hold"));
            child::Process& p = running_.back();
            // The box is up once the probe has written its text.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (p.Out().find('\n') == std::string::npos && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_EQ(p.Out(), "BOX Error||ErrorNo.0|" + message + "\n") << p.Err();
            kill(p.pid, sig);
            ASSERT_TRUE(child::Wait(p));
            EXPECT_EQ(p.signal, 0);
            EXPECT_EQ(p.status, 1);
            EXPECT_EQ(child::Slurp(dir + "/Err3.Log"), "0 " + message + "\n");
        }
}

// The imported comets and minor planets are read at start; a damaged stored
// file is left out, logged and shown once, and the window goes on.
TEST_F(StartUp, ADamagedOrbitFileIsReportedOnce)
{
    const std::string dir = Folder("orbits");
    {
        TSysinfo s(dir);
        s.CreateDefaultSysinfo();
    }
    fs::create_directories(dir + "/Orbits");
    std::ofstream(dir + "/Orbits/broken.orb") << "ORVORB1\n";
    running_.push_back(child::Start(child::Beside("orv_start_probe"), {dir, "place"}, "orbits"));
    child::Process& p = running_.back();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (p.Out().find('\n') == std::string::npos && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A moment for a second box, which must not come.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(p.pid, SIGTERM);
    ASSERT_TRUE(child::Wait(p));
    EXPECT_EQ(p.status, 0) << p.Err();
    const std::string out = p.Out();
    ASSERT_EQ(out.rfind("BOX Orbits/broken.orb: ", 0), 0u) << out;
    EXPECT_NE(out.find("(the file is left out)\n"), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "shown once: " << out;
    const std::string log = child::Slurp(dir + "/Err3.Log");
    EXPECT_EQ(log.rfind("0 Orbits/broken.orb: ", 0), 0u) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
}

// A second close signal in the middle of the save the first one's close
// makes waits for the save: the file is whole and no temporary is left.
TEST_F(StartUp, ASecondSignalDuringTheSaveLeavesNoTemporary)
{
    const std::string dir = Folder("a");
    {
        TSysinfo s(dir);
        s.CreateDefaultSysinfo();
    }
    struct stat before{};
    ASSERT_EQ(stat((dir + "/Sysinfo.dat").c_str(), &before), 0);
    child::Process p = child::Run(child::Beside("orv_start_probe"), {dir, "twice"}, "twice");
    EXPECT_EQ(p.status, 128 + SIGTERM) << p.Err();
    EXPECT_EQ(p.signal, 0);
    // The save ended with its rename: a new file stands at the name.
    struct stat after{};
    ASSERT_EQ(stat((dir + "/Sysinfo.dat").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, static_cast<off_t>(TSysinfo::kSize));
    std::vector<std::string> temporaries;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tmp")
            temporaries.push_back(e.path().filename().string());
    EXPECT_EQ(temporaries, std::vector<std::string>{});
}

} // namespace
