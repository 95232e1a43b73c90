// export-list and the option files it reads, run as separate processes:
// files that are no option file, malformed positions and files beyond the
// size and entry limits are refused with one line and status 2 in every
// format; --out names that cannot be written are refused the same way before
// anything is done, and long legal names are written; a note about a long
// catalogue never comes on top of a failure line.
#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "support/sanitizer_build.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Dir(const std::string& name) { return FreshDir("orv_optcli_", name); }
void Write(const std::string& path, const std::string& bytes) { WriteBytes(path, bytes); }
std::string Read(const std::string& path) { return ReadBytes(path); }

// A working folder with the shipped catalogues.
std::string SeededDir(const std::string& name)
{
    const std::string d = Dir(name);
    const std::string src = std::string(ORV_SOURCE_DIR) + "/data/";
    fs::copy_file(src + "Star.dat", d + "/Star.dat");
    fs::copy_file(src + "Unsta.dat", d + "/Unsta.dat");
    fs::create_directories(d + "/Option");
    return d;
}

std::string Entry(int no, const std::string& ra = "053224", const std::string& dec = "+072410",
                  const std::string& name = "M 42")
{
    return std::to_string(no) + ",1,0," + ra + "," + dec + ",RED," + name + ",0,0,RED,0,0,0,0,0\r\n";
}

std::string Export(const std::string& wd, const std::string& file, const std::string& format,
                   const std::string& more = "")
{
    return "export-list " + ShellQuote(file) + " --format " + format + " --workdir "
           + ShellQuote(wd) + more;
}

// Every format; the sanitizer build tries one of the names-only formats.
std::vector<const char*> Formats()
{
    if (kSanitizerBuild)
        return {"text"};
    return {"csv", "skylist", "text"};
}

TEST(OptionFileCommands, UnusableOptionFilesAreRefusedWithOneLineInEveryFormat)
{
    const std::string wd = SeededDir("refused");
    const std::string opt = wd + "/Option/";
    std::string many = "Many\r\n", wide = "Wide\r\n";
    for (int k = 1; k <= 10001; ++k)
        many += Entry(k);
    for (int k = 1; k <= 5000; ++k)
        wide += Entry(k, "053224", "+072410", std::string(250, 'w'));
    const struct {
        const char* file;
        std::string text;
        std::vector<std::string> named;
    } cases[] = {
        {"nul.opt", "T\r\n" + Entry(1) + std::string(3, '\0'), {"nul.opt", "not an option file"}},
        {"nul_title.opt", std::string("T\0\r\n", 4), {"nul_title.opt", "not an option file"}},
        {"zeros.opt", std::string(4096, '\0'), {"zeros.opt", "not an option file"}},
        {"lines.opt", "first line\r\nsecond line\r\n", {"lines.opt", "not an option file"}},
        {"ra.opt", "T\r\n" + Entry(1, "999999"), {"ra.opt", "entry 1", "999999"}},
        {"ra7.opt", "T\r\n" + Entry(1) + Entry(2, "0532240"), {"ra7.opt", "entry 2", "0532240"}},
        {"ra8.opt", "T\r\n" + Entry(1, "05322400"), {"ra8.opt", "entry 1", "05322400"}},
        {"dec.opt", "T\r\n" + Entry(1) + Entry(2, "053224", "+910000"),
         {"dec.opt", "entry 2", "+910000"}},
        {"dec8.opt", "T\r\n" + Entry(1, "053224", "+0724100"), {"dec8.opt", "entry 1", "+0724100"}},
        {"many.opt", many, {"many.opt", "10000 entries"}},
        {"wide.opt", wide, {"wide.opt", "1 MiB"}},
    };
    for (const auto& c : cases) {
        Write(opt + c.file, c.text);
        for (const char* format : Formats()) {
            const std::string args = Export(wd, c.file, format);
            const ProgramRun r = RunProgram(args);
            ExpectFailure(r, 2, "export-list", c.named[0], args);
            for (const std::string& n : c.named)
                EXPECT_NE(r.err.find(n), std::string::npos) << args << ": " << r.err;
        }
    }
}

// A title alone, with or without line ends after it, is a list without
// points; the limits themselves are allowed.
TEST(OptionFileCommands, TitleAloneAndFilesAtTheLimitsAreExported)
{
    const std::string wd = SeededDir("accepted");
    std::string full = "Full\r\n";
    for (int k = 1; k <= 10000; ++k)
        full += Entry(k);
    const struct {
        const char* file;
        std::string text;
        std::size_t lines; // CSV lines, the header included
    } cases[] = {
        {"a.opt", "Title", 1},
        {"b.opt", "Title\r\n", 1},
        {"c.opt", "Title\r\n\r\n\r\n", 1},
        {"d.opt", "Title\n\n", 1},
        {"full.opt", full, 10001},
    };
    for (const auto& c : cases) {
        Write(wd + "/Option/" + c.file, c.text);
        const ProgramRun r = RunProgram(Export(wd, c.file, "csv"));
        EXPECT_EQ(r.status, 0) << c.file << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.file;
        EXPECT_EQ(r.out.rfind("Name,RA,Dec\r\n", 0), 0u) << c.file;
        EXPECT_EQ(static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.lines)
            << c.file;
    }
}

// An --out that cannot be written is a wrong command line: status 2, one
// line that says why, nothing written, in every format.
TEST(OptionFileCommands, OutNamesThatCannotBeWrittenAreRefusedWithTheReason)
{
    const std::string wd = SeededDir("out"), dir = Dir("outdir");
    Write(wd + "/Option/a.opt", "T\r\n" + Entry(1));
    fs::create_directories(dir + "/folder");
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    const struct {
        std::string out;
        const char* why;
    } cases[] = {
        {dir + "/missing/x.csv", "does not exist"},
        {dir + "/folder", "not a regular file"},
        {dir + "/", "file name"},
        {"/proc/orvane3_list.csv", "cannot be written"},
        {dir + "/fifo", "not a regular file"},
    };
    for (const auto& c : cases) {
        for (const char* format : Formats()) {
            const std::string args = Export(wd, "a.opt", format, " --out " + ShellQuote(c.out));
            const ProgramRun r = RunProgram(args);
            ExpectFailure(r, 2, "export-list", "--out", args);
            EXPECT_NE(r.err.find(c.why), std::string::npos) << args << ": " << r.err;
        }
    }
    EXPECT_TRUE(fs::is_empty(dir + "/folder"));
}

// Output names up to the longest a folder takes are written as given.
TEST(OptionFileCommands, LongLegalOutNamesAreWritten)
{
    const std::string wd = SeededDir("long"), dir = Dir("longout");
    Write(wd + "/Option/a.opt", "T\r\n" + Entry(1));
    for (const std::size_t length : {200u, 240u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'x') + ".csv";
        const std::string args = Export(wd, "a.opt", "csv", " --out " + ShellQuote(dir + "/" + name));
        const ProgramRun r = RunProgram(args);
        EXPECT_EQ(r.status, 0) << length << ": " << r.err;
        EXPECT_EQ(r.err, "") << length;
        EXPECT_EQ(Read(dir + "/" + name), "Name,RA,Dec\r\nM 42,05:32:24,+07:24:10\r\n")
            << length;
    }
    // only the written files: no temporary left behind
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

// A catalogue longer than its limit gives a note when the command succeeds;
// when it fails, its one failure line is all it prints.
TEST(OptionFileCommands, CatalogueNoteNeverComesWithAFailure)
{
    const std::string wd = SeededDir("longcat");
    {
        // the shipped deep-sky records and 3000 of them again: over 15,000
        const std::string shipped = Read(wd + "/Unsta.dat");
        ASSERT_EQ(shipped.size() % 28, 0u);
        ASSERT_GT(shipped.size(), 3000u * 28);
        Write(wd + "/Unsta.dat", shipped + shipped.substr(0, 3000 * 28));
    }
    Write(wd + "/Option/a.opt", "T\r\n" + Entry(1));
    const std::string w = " --workdir " + ShellQuote(wd);
    const struct {
        std::string args;
        const char* who;
    } cases[] = {
        {Export(wd, "a.opt", "skylist"), "export-list"},
        {"info --object M31 --utc 2026-12-15T22:00" + w, "info"},
    };
    for (const auto& c : cases) {
        // on success the note is said once, on standard error
        const ProgramRun ok = RunProgram(c.args);
        EXPECT_EQ(ok.status, 0) << c.args << ": " << ok.err;
        EXPECT_NE(ok.err.find("note: " + wd + "/Unsta.dat holds more than 15000 records"),
                  std::string::npos)
            << c.args << ": " << ok.err;
    }
    for (const auto& c : cases)
        ExpectFailure(RunProgram(c.args, "", ">/dev/full"), 1, c.who, "cannot write", c.args);
}

} // namespace
