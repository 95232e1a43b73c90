#include "app/sysinfo.h"
#include "child_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <deque>
#include <fstream>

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

} // namespace
