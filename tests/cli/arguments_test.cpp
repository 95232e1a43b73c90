// The one command-line grammar of every command, run as separate processes:
// the table of refused arguments (status 2, nothing on standard output, one
// line naming the argument), the table of accepted forms, and the failures
// after the arguments were accepted (status 1).
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A valid time used by most cases, so each refusal fails only on the argument under test.
const std::string kUtc = "--utc 2026-12-15T22:00";

// Out files of this process.
std::string Out(const std::string& name)
{
    // The process id in the name keeps the out files of parallel test runs apart inside the
    // framework's temporary folder.
    return testing::TempDir() + "orv_args_" + std::to_string(getpid()) + "_" + name;
}

// One refused command line: its words, the command whose error line it must be, and the text the
// line must contain.
struct sRefusal {
    std::string args;  // shell words after the program name
    std::string who;   // "ephem", "render atlas", "" for the program itself
    std::string named; // what the line must name
};

TEST(CommandLine, RefusedArgumentsGiveStatus2AndOneLine)
{
    // Added to render cases so that a missing --out is never the reason for a refusal.
    const std::string png = " --out " + Out("x.png");
    // Groups: options of the program itself, ephem dates, numbers and places, zones and cities,
    // render, circles. A program option after the command (--place 2 ephem) is refused by the
    // program itself, and a missing --utc is what gets named when another option is the only one
    // given (ephem --lat 10). Dates in the Gregorian gap, 1582-10-05 to 14, and 1900-02-29 are
    // refused, while the accepted forms keep 1500-02-29 and the days either side of the gap.
    const std::vector<sRefusal> cases = {
        // the program
        {"frobnicate", "", "frobnicate"},
        {"''", "", "unknown command ''"},
        {"--colour red", "", "--colour"},
        {"--place", "", "--place"},
        {"--place 0", "", "--place"},
        {"--place 2.5", "", "--place"},
        {"--place= ", "", "--place"},
        {"--place 2 ephem " + kUtc, "", "--place"},
        {"--help ephem", "", "--help"},
        {"--workdir", "", "--workdir"},
        {"--workdir=", "", "--workdir"},
        {"--workdir /tmp/a --workdir /tmp/b", "", "--workdir"},
        // ephem: dates
        {"ephem --utc 2024-13-01T00:00:00", "ephem", "--utc"},
        {"ephem --utc 2023-02-29T00:00:00", "ephem", "--utc"},
        {"ephem --utc 1900-02-29T00:00", "ephem", "--utc"},
        {"ephem --utc 1582-10-05T00:00", "ephem", "--utc"},
        {"ephem --utc 1582-10-14T23:59", "ephem", "--utc"},
        {"ephem --utc yesterday", "ephem", "--utc"},
        {"ephem --utc 2024-01-01T24:00:00", "ephem", "--utc"},
        {"ephem --utc 2024-01-01T00:60", "ephem", "--utc"},
        {"ephem --utc 2024-01-01T00:00:60", "ephem", "--utc"},
        {"ephem --utc 2024-01-01", "ephem", "--utc"},
        {"ephem --utc 2024-01-01T00:00:00junk", "ephem", "--utc"},
        {"ephem --utc 2024-01-01T00:00ZZ", "ephem", "--utc"},
        {"ephem --utc '2024-1-01T00:00'", "ephem", "--utc"},
        {"ephem --utc '+024-01-01T00:00'", "ephem", "--utc"},
        {"ephem --utc '2024-01- 1T00:00'", "ephem", "--utc"},
        {"ephem --utc 10000-01-01T00:00", "ephem", "--utc"},
        {"ephem --utc 99999999999999999999-01-01T00:00", "ephem", "--utc"},
        {"ephem --utc=", "ephem", "--utc"},
        {"ephem --utc ''", "ephem", "--utc"},
        {"ephem --lat 10", "ephem", "--utc"},
        // ephem: numbers and places
        {"ephem " + kUtc + " --lat 91", "ephem", "--lat"},
        {"ephem " + kUtc + " --lat -90.5", "ephem", "--lat"},
        {"ephem " + kUtc + " --lat north", "ephem", "--lat"},
        {"ephem " + kUtc + " --lon 180.01", "ephem", "--lon"},
        {"ephem " + kUtc + " --lon 0x10", "ephem", "--lon"},
        {"ephem " + kUtc + " --lon ' 10'", "ephem", "--lon"},
        {"ephem " + kUtc + " --lon '10 '", "ephem", "--lon"},
        {"ephem " + kUtc + " --lon .5", "ephem", "--lon"},
        {"ephem " + kUtc + " --lon 1e", "ephem", "--lon"},
        {"ephem " + kUtc + " --lon 1e999", "ephem", "--lon"},
        {"ephem " + kUtc + " --lon inf", "ephem", "--lon"},
        {"ephem " + kUtc + " --height nan", "ephem", "--height"},
        {"ephem " + kUtc + " --height 8849", "ephem", "--height"},
        {"ephem " + kUtc + " --height -1001", "ephem", "--height"},
        {"ephem " + kUtc + " --zone 14.5", "ephem", "--zone"},
        {"ephem " + kUtc + " --zone -12.25", "ephem", "--zone"},
        {"ephem " + kUtc + " --summer 0.5", "ephem", "--summer"},
        {"ephem " + kUtc + " --summer 4", "ephem", "--summer"},
        // zones and cities
        {"ephem " + kUtc + " --tz Europe", "ephem", "--tz"},
        {"ephem " + kUtc + " --tz localtime", "ephem", "--tz"},
        {"ephem " + kUtc + " --tz ../x", "ephem", "--tz"},
        {"ephem " + kUtc + " --tz ''", "ephem", "--tz"},
        {"ephem " + kUtc + " --tz Europe/Zurich --zone 1", "ephem", "--tz"},
        {"ephem " + kUtc + " --tz Europe/Zurich --summer 0", "ephem", "--tz"},
        {"info " + kUtc + " --object Sun --city Zur", "info", "--city"},
        {"info " + kUtc + " --object Sun --city 'Zurich, JP'", "info", "--city"},
        {"info " + kUtc + " --object Sun --city ''", "info", "--city"},
        {"render atlas " + kUtc + " --tz Mars/Olympus" + png, "render atlas", "--tz"},
        {"render planisphere " + kUtc + " --city Xyzzyville" + png, "render planisphere", "--city"},
        {"circles " + kUtc + " --target Vega --tz Europe", "circles", "--tz"},
        {"ephem " + kUtc + " --body Vulcan", "ephem", "--body"},
        {"ephem " + kUtc + " --body", "ephem", "--body"},
        {"ephem " + kUtc + " --json=1", "ephem", "--json"},
        {"ephem " + kUtc + " --lat 1 --lat 2", "ephem", "--lat"},
        {"ephem " + kUtc + " --frobnicate", "ephem", "--frobnicate"},
        {"ephem " + kUtc + " --place 2", "ephem", "--place"},
        {"ephem " + kUtc + " stray", "ephem", "stray"},
        {"--workdir /tmp/a ephem " + kUtc + " --workdir /tmp/b", "ephem", "--workdir"},
        // user text echoed in a refusal stays one line: control bytes quoted
        {"info " + kUtc + " --object \"$(printf 'Veg\\na\\033[31m')\"", "info",
         "unknown --object 'Veg\\na\\x1b[31m'"},
        // render
        {"render", "render", "chart kind"},
        {"render --utc x", "render", "chart kind"},
        {"render planets" + png, "render", "planets"},
        {"render atlas" + png, "render atlas", "--utc"},
        {"render atlas " + kUtc, "render atlas", "--out"},
        {"render atlas " + kUtc + " --out", "render atlas", "--out"},
        {"render atlas " + kUtc + " --out=", "render atlas", "--out"},
        {"render atlas " + kUtc + " --ratio 0.5" + png, "render atlas", "--ratio"},
        {"render atlas " + kUtc + " --ratio 5" + png, "render atlas", "--ratio"},
        {"render atlas " + kUtc + " --ratio two" + png, "render atlas", "--ratio"},
        {"render atlas " + kUtc + " --ratio 2 --out " + Out("x.pdf"), "render atlas", "--ratio"},
        {"render planisphere " + kUtc + " --ratio 2 --out " + Out("x.svg"), "render planisphere",
         "--ratio"},
        {"render picture --type 1 " + kUtc + " --ratio 9" + png, "render picture", "--ratio"},
        {"render atlas " + kUtc + " --ra-h 24" + png, "render atlas", "--ra-h"},
        {"render atlas " + kUtc + " --ra-h ''" + png, "render atlas", "--ra-h"},
        {"render atlas " + kUtc + " --dec-deg 91" + png, "render atlas", "--dec-deg"},
        {"render atlas " + kUtc + " --scale 0" + png, "render atlas", "--scale"},
        {"render atlas " + kUtc + " --sens 6" + png, "render atlas", "--sens"},
        // the chart's pixels are --size WxH; --height is the observer's
        {"render atlas " + kUtc + " --width 800" + png, "render atlas", "use --size WxH"},
        {"render atlas " + kUtc + " --width 800 --height 600" + png, "render atlas", "use --size WxH"},
        {"render atlas " + kUtc + " --height 600 --width 800" + png, "render atlas", "use --size WxH"},
        {"render atlas " + kUtc + " --height 8849" + png, "render atlas", "--height"},
        {"render atlas " + kUtc + " --size 0x600" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size 8193x600" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size 800x8193" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size 800" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size 800x" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size x600" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size 800X600" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size +800x600" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size 800x600x2" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size 80.5x600" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --size ' 800x600'" + png, "render atlas", "--size"},
        {"render atlas " + kUtc + " --switches 1100" + png, "render atlas", "--switches"},
        {"render atlas " + kUtc + " --switches 11001012" + png, "render atlas", "--switches"},
        {"render atlas " + kUtc + " --lon 200" + png, "render atlas", "--lon"},
        {"render atlas " + kUtc + " --colour red" + png, "render atlas", "--colour"},
        {"render atlas stray " + kUtc + png, "render atlas", "stray"},
        {"render atlas " + kUtc + " --out /nonexistent-folder/x.png", "render atlas", "--out"},
        {"render atlas " + kUtc + " --out /dev/full", "render atlas", "--out"},
        {"render atlas " + kUtc + " --out " + testing::TempDir(), "render atlas", "--out"},
        {"render atlas " + kUtc + " --out \"$(printf '" + testing::TempDir() + "\\377.png')\"",
         "render atlas", "--out"},
        {"render atlas " + kUtc + " --out " + Out("x.jpg"), "render atlas", "--out"},
        {"render atlas " + kUtc + " --out " + Out("x"), "render atlas", "--out"},
        {"render atlas " + kUtc + " --paper a3 --out " + Out("x.pdf"), "render atlas", "--paper"},
        {"render atlas " + kUtc + " --paper '' --out " + Out("x.svg"), "render atlas", "--paper"},
        {"render atlas " + kUtc + " --paper a4" + png, "render atlas", "--paper"},
        {"render atlas " + kUtc + " --landscape" + png, "render atlas", "--landscape"},
        {"render atlas " + kUtc + " --landscape=1 --out " + Out("x.pdf"), "render atlas", "--landscape"},
        {"render atlas " + kUtc + " --colours grey --out " + Out("x.pdf"), "render atlas", "--colours"},
        {"render atlas " + kUtc + " --out /nonexistent-folder/x.pdf", "render atlas", "--out"},
        {"render atlas " + kUtc + " --out /proc/x.svg", "render atlas", "--out"},
        {"render planisphere " + kUtc + " --out " + Out("x.eps"), "render planisphere", "--out"},
        {"render planisphere " + kUtc + " --paper legal --out " + Out("x.pdf"), "render planisphere",
         "--paper"},
        {"render planisphere " + kUtc + " --landscape" + png, "render planisphere", "--landscape"},
        {"render picture --type 3 --index 1 " + kUtc + " --out " + Out("x.pdf"), "render picture", "--out"},
        {"render picture --type 3 --index 1 " + kUtc + " --paper a4" + png, "render picture", "--paper"},
        {"render planisphere " + kUtc + " --lon 181" + png, "render planisphere", "--lon"},
        {"render planisphere " + kUtc + " --lat -91" + png, "render planisphere", "--lat"},
        {"render planisphere " + kUtc + " --size 15" + png, "render planisphere", "--size"},
        {"render planisphere " + kUtc + " --size 4097" + png, "render planisphere", "--size"},
        {"render planisphere " + kUtc + " --size 2.5" + png, "render planisphere", "--size"},
        {"render planisphere " + kUtc + " --rim=1" + png, "render planisphere", "--rim"},
        {"render planisphere " + kUtc + " --rim --rim" + png, "render planisphere", "--rim"},
        {"render planisphere stray " + kUtc + png, "render planisphere", "stray"},
        {"render picture --index 4 " + kUtc + png, "render picture", "--type"},
        {"render picture --type 8 --index 4 " + kUtc + png, "render picture", "--type"},
        {"render picture --type 0 --index 0 " + kUtc + png, "render picture", "--type"},
        {"render picture --type 3 " + kUtc + png, "render picture", "--index"},
        {"render picture --type 3 --index 10 " + kUtc + png, "render picture", "--index"},
        {"render picture --type 3 --index -1 " + kUtc + png, "render picture", "--index"},
        {"render picture --type 5 --index 15 " + kUtc + png, "render picture", "--index"},
        {"render picture --type 2 --index 99999999 " + kUtc + png, "render picture", "--index"},
        {"render picture --type 4 --index 99999999 " + kUtc + png, "render picture", "--index"},
        {"render picture --type 3 --index 4 --utc 2003-02-29T00:00" + png, "render picture",
         "--utc"},
        {"render picture --type 3 --index 4 " + kUtc + " --realistic 2" + png, "render picture",
         "--realistic"},
        {"render picture --type 3 --index 4 " + kUtc + " --scale 5" + png, "render picture",
         "--scale"},
        // circles
        {"circles " + kUtc, "circles", "--target"},
        {"circles " + kUtc + " --target Vega --target-ra-h 1 --target-dec-deg 2", "circles",
         "--target"},
        {"circles " + kUtc + " --target-ra-h 1", "circles", "--target-dec-deg"},
        {"circles " + kUtc + " --target-ra-h 24 --target-dec-deg 0", "circles", "--target-ra-h"},
        {"circles " + kUtc + " --target-ra-h 1 --target-dec-deg 90.5", "circles",
         "--target-dec-deg"},
        {"circles " + kUtc + " --target Vulcan", "circles", "Vulcan"},
        {"circles --target Vega", "circles", "--utc"},
        {"circles " + kUtc + " --target Vega --ref Deneb", "circles", "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T25:00=20:41,+45.3'",
         "circles", "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T20:00=24:00,+45.3'",
         "circles", "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T20:00=20:60,+45.3'",
         "circles", "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T20:00=20:41:05.,+45.3'",
         "circles", "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T20:00=20h41m,+45.3'",
         "circles", "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T20:00=20:41,+90.1'",
         "circles", "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T20:00=20:41,4e1'",
         "circles", "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T20:00=20:41,'", "circles",
         "--ref"},
        {"circles " + kUtc + " --target Vega --ref 'Vulcan@2026-12-15T20:00=20:41,+45.3'",
         "circles", "Vulcan"},
        {"circles " + kUtc + " --target Vega --ref 'Deneb@2026-12-15T20:00=20:41,+45.3'"
         " --ref 'deneb@2026-12-15T20:10=20:51,+45.3'",
         "circles", "--ref"},
        {"circles " + kUtc + " --target Vega" + [] {
             // Builds eleven --ref options, M1 to M11; the hour is "0" followed by i % 10, so M11
             // (i = 10) again gets 00:00, as M1 does.
             std::string refs;
             for (int i = 0; i < 11; ++i)
                 refs += " --ref 'M" + std::to_string(i + 1) + "@2026-12-15T20:00=0" +
                         std::to_string(i % 10) + ":00,+10'";
             return refs;
         }(),
         "circles", "--ref"},
    };
    // Each case runs as its own process; ExpectFailure checks status 2 and the one error line,
    // with the command line as context.
    for (const sRefusal& c : cases)
        ExpectFailure(RunProgram(c.args), 2, c.who, c.named, c.args);
}

// Forms the grammar accepts: every one must run and print its result.
TEST(CommandLine, AcceptedForms)
{
    // Each must exit 0, write nothing to standard error and print the Sun's block; --lon 1e-320 is
    // tiny but finite and is accepted where 1e999 and inf are refused.
    const std::vector<std::string> cases = {
        "ephem --utc 2024-01-01T00:00 --body Sun",
        "ephem --utc 2024-01-01T00:00:59Z --body Sun",
        "ephem --utc '2024-01-01 00:00' --body Sun",
        "ephem --utc=2024-02-29T12:00 --body=Sun",
        "ephem --utc 1900-02-28T00:00 --body Sun",
        "ephem --utc 1500-02-29T00:00 --body Sun", // a Julian leap day
        "ephem --utc 1582-10-04T23:59 --body Sun",
        "ephem --utc 1582-10-15T00:00 --body Sun",
        "ephem --utc 0000-01-01T00:00 --body Sun",
        "ephem --utc 9999-12-31T23:59:59 --body Sun",
        "ephem --utc 2024-01-01T00:00 --body Sun --lon=-3.5e0 --lat +51.5 --height 8848 --zone 14 "
        "--summer 3",
        "ephem --utc 2024-01-01T00:00 --body Sun --lon 1e-320 --lat -90 --height -1000 --zone -12",
        "ephem --utc 2024-01-01T00:00 --body Sun --tz Europe/Zurich",
        "ephem --utc 2024-01-01T00:00 --body Sun --tz ' Europe/Kiev '",
        "ephem --utc 2024-01-01T00:00 --body Sun --tz Etc/UTC",
        "ephem --utc 2024-01-01T00:00 --body Sun --city 'Cambridge, US'",
        "ephem --utc 2024-01-01T00:00 --body Sun --city zurich --lon 8.5 --tz Europe/Berlin",
        "ephem --body Sun --utc 2024-01-01T00:00 --lon 180 --lat 90.0",
        "--workdir " + testing::TempDir() + "orv_args_wd ephem --utc 2024-01-01T00:00 --body Sun",
        "ephem --workdir " + testing::TempDir() + "orv_args_wd --utc 2024-01-01T00:00 --body Sun",
    };
    for (const std::string& c : cases) {
        const ProgramRun r = RunProgram(c);
        EXPECT_EQ(r.status, 0) << c << ": " << r.err;
        EXPECT_TRUE(r.err.empty()) << c << ": " << r.err;
        // "[Sun]" in the output marks the --body Sun result.
        EXPECT_NE(r.out.find("[Sun]"), std::string::npos) << c;
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput)
{
    // --help after a command is accepted here; --help before a command (--help ephem) is among the
    // refusals.
    for (const std::string c : {"--help", "--version", "ephem --help", "render --help",
                                "render atlas --help"}) {
        const ProgramRun r = RunProgram(c);
        EXPECT_EQ(r.status, 0) << c;
        EXPECT_TRUE(r.err.empty()) << c << ": " << r.err;
        EXPECT_FALSE(r.out.empty()) << c;
    }
}

// A date in the other calendar: 1582-10-04 (Julian) is followed by
// 1582-10-15 (Gregorian), one day later.
TEST(CommandLine, CalendarReformDaysAreConsecutive)
{
    auto sunRa = [](const std::string& utc) {
        // The --json output is searched for the ra_deg key; its value starts after the 10
        // characters of the quoted key, colon and space.
        const ProgramRun r = RunProgram("ephem --json --body Sun --utc " + utc);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::size_t k = r.out.find("\"ra_deg\": ");
        // A missing key gives 0, which fails the bounds below.
        return k == std::string::npos ? 0.0 : std::stod(r.out.substr(k + 10));
    };
    const double before = sunRa("1582-10-04T12:00");
    const double after = sunRa("1582-10-15T12:00");
    // The Sun moves about one degree a day along the ecliptic.
    EXPECT_GT(after - before, 0.8);
    EXPECT_LT(after - before, 1.2);
}

// Failures after the arguments were accepted: status 1 and one line.
TEST(CommandLine, OutputThatCannotBeWrittenIsAFailure)
{
    const std::string cmd = "ephem " + kUtc;
    // Standard output redirected to /dev/full, then closed with >&-; both must end with status 1
    // and a "cannot write" line, the last argument labelling the failure.
    ExpectFailure(RunProgram(cmd, "", ">/dev/full"), 1, "ephem", "cannot write", "/dev/full");
    ExpectFailure(RunProgram(cmd, "", ">&-"), 1, "ephem", "cannot write", "closed output");
    // A reader that has gone: the write fails with a broken pipe.
    const std::string err = Out("pipe.err");
    // The program runs with the test data home, its standard error to a file and its exit status
    // echoed into a second file, since the pipeline reports only the status of true.
    const std::string line = "env XDG_DATA_HOME=" + ShellQuote(TestDataHome()) + " "
                             + ShellQuote(ProgramPath()) + " " + cmd + " --json 2>" + ShellQuote(err)
                             + "; echo $? >" + ShellQuote(err + ".rc");
    // The sleep lets true exit and close the pipe before the program writes, so the write meets a
    // pipe with no reader; the pipeline's status is true's 0, which only shows the shell ran.
    ASSERT_EQ(std::system(("(sleep 0.3; " + line + ") | true").c_str()), 0);
    std::ifstream rc(err + ".rc"), e(err);
    int status = -1;
    // status stays -1 if the .rc file was never written.
    rc >> status;
    std::string text((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 1);
    EXPECT_NE(text.find("cannot write"), std::string::npos) << text;
}

TEST(CommandLine, FailedPictureWriteKeepsTheOldFile)
{
    // A 20000-byte file of 'k' sits at the out path before each run.
    const std::string out = Out("keep.png");
    {
        std::ofstream f(out, std::ios::binary);
        f << std::string(20000, 'k');
    }
    // A file-size limit of 4 KiB makes the PNG write fail part-way.
    const ProgramRun r =
        RunProgram("render atlas " + kUtc + " --size 800x600 --out " + ShellQuote(out),
                   "", "", "");
    // Without a limit the render replaces the file, so the command itself works; the file is then
    // rewritten for the limited run.
    ASSERT_EQ(r.status, 0) << r.err; // without the limit it is written
    std::ofstream(out, std::ios::binary) << std::string(20000, 'k');
    // bash's ulimit -f counts 1024-byte blocks, so 4 allows 4096 bytes; DISPLAY is removed from
    // the environment, and exec makes the program's exit status bash's.
    const std::string cmd = "ulimit -f 4; exec env -u DISPLAY XDG_DATA_HOME="
                            + ShellQuote(TestDataHome()) + " " + ShellQuote(ProgramPath())
                            + " render atlas " + kUtc + " --size 800x600 --out "
                            + ShellQuote(out) + " 2>" + ShellQuote(out + ".err");
    const int rc = std::system(("bash -c " + ShellQuote(cmd)).c_str());
    // WEXITSTATUS takes the exit status out of the wait status that system returns.
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    // The out file must keep its 20000 bytes after the failed write.
    EXPECT_EQ(fs::file_size(out), 20000u) << "the old file is intact";
    // Every name in the folder is searched for a dot, the out file's name and a dot; a match is a
    // temporary left behind.
    for (const auto& e : fs::directory_iterator(fs::path(out).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".orv_args_" + std::to_string(getpid())
                                                    + "_keep.png."),
                  std::string::npos)
            << "temporary left: " << e.path();
}

// Every command that reads a catalogue names a missing or empty one and
// ends with status 1.
TEST(CommandLine, MissingOrEmptyCatalogueIsNamed)
{
    const std::string png = " --out " + Out("c.png");
    const std::vector<std::pair<std::string, std::string>> commands = {
        {"render atlas", "render atlas " + kUtc + png},
        {"render planisphere", "render planisphere " + kUtc + png},
        {"render picture", "render picture --type 3 --index 4 " + kUtc + png},
    };
    // Each catalogue in turn is broken in a fresh working folder, once as an empty file and once
    // as a link to nothing.
    for (const char* broken : {"Star.dat", "Unsta.dat"}) {
        for (const bool empty : {true, false}) {
            // The folder name holds the file and the way it is broken, so the four folders differ.
            const std::string wd = Out(std::string("wd_") + broken + (empty ? "_empty" : "_dangling"));
            // Removing and recreating gives an empty folder even after an earlier run.
            fs::remove_all(wd);
            fs::create_directories(wd);
            // A dangling link cannot be seeded over; an empty file is kept.
            if (empty)
                std::ofstream(wd + "/" + broken);
            else
                fs::create_symlink(wd + "/nowhere", wd + "/" + broken);
            for (const auto& [who, args] : commands) {
                // The planisphere reads no Unsta.dat, so it is skipped for that file.
                if (std::string(broken) == "Unsta.dat" && who == "render planisphere")
                    continue; // the planisphere has no deep-sky objects
                // Each command must end with status 1 and a line naming the broken file.
                ExpectFailure(RunProgram("--workdir " + ShellQuote(wd) + " " + args), 1, who,
                              broken, args + " with " + wd);
            }
        }
    }
}

TEST(CommandLine, CommandsSeedAndUseTheWorkingFolder)
{
    const std::string wd = Out("seeded");
    // Removed first, so the run has to fill the folder itself.
    fs::remove_all(wd);
    const ProgramRun r = RunProgram("render planisphere " + kUtc + " --workdir " + ShellQuote(wd)
                                    + " --out " + Out("seed.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    // The sizes show that full catalogues were copied in, not empty files.
    EXPECT_GT(fs::file_size(wd + "/Star.dat"), 1000000u);
    EXPECT_GT(fs::file_size(wd + "/Unsta.dat"), 100000u);

    // The working folder's own catalogue is the one drawn: a folder whose
    // Star.dat holds one record gives another picture.
    const std::string own = Out("own");
    fs::remove_all(own);
    fs::create_directories(own);
    {
        // flam 0, bayer 0, ra 1.0, dec 0.5 (float, little-endian), mag 100, cons 1, spect 5
        const unsigned char rec[16] = {0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F,
                                       0x00, 0x00, 0x00, 0x3F, 100, 0, 1, 5};
        std::ofstream(own + "/Star.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(rec), sizeof rec);
    }
    const ProgramRun r2 = RunProgram("render planisphere " + kUtc + " --workdir " + ShellQuote(own)
                                     + " --out " + Out("own.png"));
    ASSERT_EQ(r2.status, 0) << r2.err;
    // The one-record catalogue is still 16 bytes after the run.
    EXPECT_EQ(fs::file_size(own + "/Star.dat"), 16u) << "a catalogue present is never replaced";
    std::ifstream a(Out("seed.png"), std::ios::binary), b(Out("own.png"), std::ios::binary);
    const std::string pa((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string pb((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    EXPECT_NE(pa, pb);
    // One star gives a smaller PNG than the shipped catalogue does.
    EXPECT_LT(pb.size(), pa.size()) << "fewer stars, a smaller picture";
}

TEST(CommandLine, APresetDisplayPlatformIsIgnored)
{
    // The run carries QT_QPA_PLATFORM=xcb in its environment and must still succeed with nothing
    // on standard error.
    const ProgramRun r = RunProgram("render planisphere " + kUtc + " --out " + Out("xcb.png"),
                                    "QT_QPA_PLATFORM=xcb");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

// A copy of the program outside its build folder finds no catalogues in
// folders anyone could have planted them in; an installed layout with a
// private share/orvane3 is used.
TEST(CommandLine, ShippedDataOnlyFromTrustedPlaces)
{
    const std::string root = Out("copy");
    fs::remove_all(root);
    fs::create_directories(root + "/bin");
    // The copy sits under root/bin, away from the build folder.
    fs::copy_file(ProgramPath(), root + "/bin/orvane3");
    const std::string source = std::string(ORV_SOURCE_DIR) + "/data/";
    // Planted catalogues beside and above the copy.
    for (const std::string& d : std::vector<std::string>{root + "/data", root + "/bin/data"}) {
        fs::create_directories(d);
        fs::copy_file(source + "Star.dat", d + "/Star.dat");
        fs::copy_file(source + "Unsta.dat", d + "/Unsta.dat");
    }
    const std::string run = "render planisphere " + kUtc + " --out " + Out("copy.png");
    // Each run gets a fresh, absent working folder, so catalogues must come from a data folder,
    // not from an earlier run's seeding.
    auto fresh = [&](const std::string& name) {
        const std::string wd = root + "/" + name;
        fs::remove_all(wd);
        return " --workdir " + ShellQuote(wd);
    };
    // The fourth argument runs the copy instead of the built program; the failure must name
    // Star.dat.
    ExpectFailure(RunProgram(run + fresh("wd1"), "", "", root + "/bin/orvane3"), 1,
                  "render planisphere", "Star.dat", "planted beside the copy");

    const std::string share = root + "/share/orvane3";
    fs::create_directories(share);
    fs::copy_file(source + "Star.dat", share + "/Star.dat");
    fs::copy_file(source + "Unsta.dat", share + "/Unsta.dat");
    ::chmod(share.c_str(), 0775); // writable by the group: not trusted
    ExpectFailure(RunProgram(run + fresh("wd2"), "", "", root + "/bin/orvane3"), 1,
                  "render planisphere", "Star.dat", "group-writable share");
    ::chmod(share.c_str(), 0755);
    const ProgramRun ok = RunProgram(run + fresh("wd3"), "", "", root + "/bin/orvane3");
    EXPECT_EQ(ok.status, 0) << ok.err;
    // The copy and its folders are removed; the out files remain.
    fs::remove_all(root);
}

} // namespace
