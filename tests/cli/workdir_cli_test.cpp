// Without HOME and with an empty XDG_DATA_HOME there is no per-user working
// folder: the window and every command refuse with one line (status 1)
// asking for --workdir or XDG_DATA_HOME, and nothing is made in the current
// folder.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(WorkingFolder, NoHomeAndNoDataHomeIsRefusedWithOneLine)
{
    const std::string here = testing::TempDir() + "orv_nohome_" + std::to_string(getpid());
    fs::remove_all(here);
    fs::create_directories(here);
    const struct {
        const char* args;
        const char* who;
    } cases[] = {
        {"", ""},
        {"--place 1", ""},
        {"info --object Sirius --utc 2026-12-15T22:00", "info"},
        {"export-list a.opt --format csv", "export-list"},
        {"render planisphere --utc 2026-12-15T22:00 --out p.png", "render planisphere"},
    };
    for (const auto& c : cases) {
        // RunProgram's own XDG_DATA_HOME is emptied again and HOME removed,
        // in a current folder of the test's own
        const ProgramRun r = RunProgram(c.args,
                                        "XDG_DATA_HOME= sh -c 'cd \"$0\" && exec env -u HOME \"$@\"' "
                                            + ShellQuote(here));
        ExpectFailure(r, 1, c.who, "--workdir", c.args);
        EXPECT_NE(r.err.find("XDG_DATA_HOME"), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(fs::is_empty(here)) << c.args;
    }
    // with --workdir the command works there
    const ProgramRun ok = RunProgram("info --object Sirius --utc 2026-12-15T22:00 --workdir "
                                         + ShellQuote(here + "/wd"),
                                     "XDG_DATA_HOME= env -u HOME");
    EXPECT_EQ(ok.status, 0) << ok.err;
    fs::remove_all(here);
}

} // namespace
