// "orvane3 render finder" and "render atlas-book": finder-chart books from an option list or an
// import file, as one PDF or one SVG page each in a folder. The PDF is read
// back with the PDF tools (skipped where they are missing).
#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "support/sanitizer_build.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;


// Skips the test when pdfinfo or pdftotext is missing; being a macro, the skip returns from the
// test itself, which a helper function could not do.
#define NEED_PDF_TOOLS()                                                                           \
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext"))                                            \
    GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed"


// Keeps a book in the tests' picture folder with a picture of one of its
// pages (page-NN.png beside it, 72 dpi) for a person to look at; the
// README's pictures of the pages are copies of these.
void KeepPicture(const std::string& pdf, const std::string& name, int page)
{
    // ORV_TEST_OUT names the tests' picture folder; an earlier copy is overwritten.
    const std::string out = std::string(ORV_TEST_OUT) + "/" + name;
    std::error_code ec;
    fs::copy_file(pdf, out + ".pdf", fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << ec.message();
    // Without pdftoppm only the PDF is kept.
    if (!HaveTool("pdftoppm"))
        return;
    const std::string p = std::to_string(page);
    // -f and -l on the same page with -singlefile render just that page, named from out with -page
    // and the number: page 3 of finder_book gives finder_book-page3.png.
    EXPECT_EQ(std::system(("pdftoppm -png -r 72 -singlefile -f " + p + " -l " + p + " " + ShellQuote(pdf) + " "
                           + ShellQuote(out + "-page" + p))
                              .c_str()),
              0);
    EXPECT_TRUE(fs::exists(out + "-page" + p + ".png"));
}

int PdfPages(const std::string& pdf)
{
    // Reads the count after the Pages: field of pdfinfo's output; stoi skips the blanks before the
    // number, and -1 stands for no such field.
    const std::string info = Capture("pdfinfo " + ShellQuote(pdf));
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of page `page` (1-based), blanks squeezed.
std::string PageText(const std::string& pdf, int page)
{
    const std::string p = std::to_string(page);
    // -layout keeps the text in its columns, and - sends it to standard output for Capture.
    std::string t = Capture("pdftotext -layout -f " + p + " -l " + p + " " + ShellQuote(pdf) + " -");
    std::string out;
    // Newlines and tabs become blanks and each run of blanks shrinks to one, so a phrase split
    // over lines or columns still matches: "a", a newline, two blanks and "b" read as "a b".
    for (char c : t) {
        const char d = (c == '\n' || c == '\t') ? ' ' : c;
        if (d == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += d;
    }
    return out;
}

// A working folder with one option list "Finder test" of three points: two
// catalogue objects and a bare position.
std::string ListFolder(const std::string& name)
{
    const std::string wd = FreshDir("orv_finder_", name);
    fs::create_directories(wd + "/Option");
    // A title line, then one row per point with CR LF ends; the position fields are hours,
    // minutes, seconds and sign, degrees, minutes, seconds, so 004244 and +411609 show as
    // 00h42m44s and +41 on the chart page.
    WriteBytes(wd + "/Option/finder.opt",
               "Finder test\r\n"
               "1,1,1,004244,+411609,RED,M31,0,0,RED,0,0,0,0,0\r\n"
               "2,1,1,053517,-052323,RED,M42,0,0,RED,0,0,0,0,0\r\n"
               "3,1,1,120000,+300000,RED,Mark,0,0,RED,0,0,0,0,0\r\n");
    return wd;
}

ProgramRun Finder(const std::string& wd, const std::string& args)
{
    return RunProgram("--workdir " + ShellQuote(wd) + " render finder " + args);
}

// Three entries and a title page make 4 pages; the title page gives each entry its page, 2 for
// M31, 3 for M42 and 4 for Mark.
TEST(RenderFinder, BookHasTitlePageAndOnePagePerEntry)
{
    NEED_PDF_TOOLS();
    const std::string wd = ListFolder("book");
    const std::string pdf = wd + "/book.pdf";
    const ProgramRun r = Finder(wd, "--list 'Finder test' --out " + ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    // A run without problems writes nothing to the error output.
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(PdfPages(pdf), 4);
    const std::string title = PageText(pdf, 1);
    EXPECT_NE(title.find("Finder charts: Finder test"), std::string::npos) << title;
    for (const char* row : {"2 M31", "3 M42", "4 Mark"})
        EXPECT_NE(title.find(row), std::string::npos) << row << " in " << title;
    EXPECT_NE(title.find("Page 1 of 4"), std::string::npos) << title;

    const std::string m31 = PageText(pdf, 2);
    // M31 is in the catalogue, so its page carries the catalogue's designation and constellation,
    // the position, the star limit and the finder and eyepiece fields.
    for (const char* part : {"NGC224(M31)", "Andromeda", "J2000 00h42m44s+41", "stars to about 8 mag",
                             "Finder 5.0\u00B0", "25 mm 1.3\u00B0", "Page 2 of 4"})
        EXPECT_NE(m31.find(part), std::string::npos) << part << " in " << m31;
    // Without a date there is no transit.
    EXPECT_EQ(m31.find("Transit"), std::string::npos);
    // A bare position keeps its label and position.
    const std::string mark = PageText(pdf, 4);
    EXPECT_NE(mark.find("J2000 12h00m00s+30"), std::string::npos) << mark;
    // Page 3 is the M42 chart.
    KeepPicture(pdf, "finder_book", 3);
}

TEST(RenderFinder, EyepieceFieldAndTransit)
{
    NEED_PDF_TOOLS();
    const std::string wd = ListFolder("transit");
    const std::string pdf = wd + "/b.pdf";
    // 10 mm 52 degrees on 1000 mm: 0.52 degrees, close chart at its 2 degree
    // least; M31 (Dec +41.27) at latitude 35.5 N culminates at 84 degrees.
    ProgramRun r = Finder(wd, "--list finder.opt --eyepiece 2 --utc 2026-10-15T20:00 --lon 139.5 "
                              "--lat 35.5 --zone 9 --out " + ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string m31 = PageText(pdf, 2);
    // The transit line appears only when a date and place are given.
    for (const char* part : {"10 mm 0.52\u00B0 (31')", "Close chart 2.0\u00B0 across", "altitude 84\u00B0",
                             "Transit", "local"})
        EXPECT_NE(m31.find(part), std::string::npos) << part << " in " << m31;
    // A field given in degrees takes the eyepiece's place: 3 degrees gives a 6 degree close chart,
    // above the 2 degree least.
    r = Finder(wd, "--list finder.opt --fov-deg 3 --out " + ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    m31 = PageText(pdf, 2);
    for (const char* part : {"Field 3.0\u00B0", "Close chart 6.0\u00B0 across"})
        EXPECT_NE(m31.find(part), std::string::npos) << part << " in " << m31;
}

TEST(RenderFinder, EyepieceComesFromTheStoredSet)
{
    NEED_PDF_TOOLS();
    const std::string wd = ListFolder("stored");
    const std::string pdf = wd + "/s.pdf";
    // Three eyepieces on 1200 mm; the third, 32 mm of 68 degrees, shows
    // 1.81 degrees. The finder's 6 degrees labels the wide chart.
    WriteBytes(wd + "/Settings.json",
               "{ \"format\": 1, \"eyepieces\": { \"telescopeFocalMm\": 1200, \"apertureMm\": 250,"
               " \"eyepieces\": [ {\"focalMm\": 25, \"apparentDeg\": 52}, {\"focalMm\": 10, \"apparentDeg\": 52},"
               " {\"focalMm\": 32, \"apparentDeg\": 68} ], \"finderFieldDeg\": 6,"
               " \"reflexRingsDeg\": [0.5, 2, 4] } }\n");
    // --eyepiece counts from 1 in the stored list, so 3 is the 32 mm.
    ProgramRun r = Finder(wd, "--list finder.opt --eyepiece 3 --out " + ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    // The stored set can be used, so no note is written.
    EXPECT_EQ(r.err, "");
    const std::string m31 = PageText(pdf, 2);
    for (const char* part : {"32 mm 1.8\u00B0", "Finder 6.0\u00B0"})
        EXPECT_NE(m31.find(part), std::string::npos) << part << " in " << m31;
    // The set holds three eyepieces, so 4 is refused.
    r = Finder(wd, "--list finder.opt --eyepiece 4 --out " + ShellQuote(pdf));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--eyepiece"), std::string::npos) << r.err;

    // A set that cannot be used: a note, and the built-in set.
    WriteBytes(wd + "/Settings.json", "{ \"format\": 1, \"eyepieces\": { \"telescopeFocalMm\": -5 } }\n");
    r = Finder(wd, "--list finder.opt --eyepiece 2 --out " + ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("the built-in set is used"), std::string::npos) << r.err;
    // The second eyepiece of the built-in set, the 10 mm of the transit test.
    EXPECT_NE(PageText(pdf, 2).find("10 mm 0.52\u00B0"), std::string::npos);
}

TEST(RenderFinder, ImportFileWithUnknownNamesGetsANotFoundPage)
{
    NEED_PDF_TOOLS();
    const std::string wd = FreshDir("orv_finder_", "import");
    // M 13 with a blank between letter and number is still found; NoSuchThing 77 is not.
    WriteBytes(wd + "/night.txt", "M 13\nNoSuchThing 77\nM57\n");
    const std::string pdf = wd + "/n.pdf";
    const ProgramRun r = Finder(wd, "--list " + ShellQuote(wd + "/night.txt") + " --out " + ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("1 not found"), std::string::npos) << r.err;
    // Title, two found entries and one not-found page; the unknown entry stands second in the file
    // yet gets the last page, after the found ones, and the title page points to it.
    ASSERT_EQ(PdfPages(pdf), 4);
    const std::string last = PageText(pdf, 4);
    EXPECT_NE(last.find("Not found"), std::string::npos) << last;
    EXPECT_NE(last.find("NoSuchThing 77"), std::string::npos) << last;
    EXPECT_NE(PageText(pdf, 1).find("see page 4"), std::string::npos);
}

TEST(RenderFinder, FolderOutputIsMadeWholeAndNotOverwritten)
{
    // No PDF tools needed: a trailing slash makes --out a folder with one SVG per page, numbered
    // with four digits from the title page on.
    const std::string wd = ListFolder("folder");
    const std::string dir = wd + "/pages";
    ProgramRun r = Finder(wd, "--list 'Finder test' --out " + ShellQuote(dir + "/"));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // The directory's order is unspecified, hence the sort.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"page-0001.svg", "page-0002.svg", "page-0003.svg",
                                               "page-0004.svg"}));
    EXPECT_NE(ReadBytes(dir + "/page-0002.svg").find("<svg"), std::string::npos);

    // A folder holding files is kept without --replace.
    WriteBytes(dir + "/mine.txt", "keep");
    // A folder already holding other files is refused with a message naming --replace, and the
    // file in it is kept.
    r = Finder(wd, "--list 'Finder test' --out " + ShellQuote(dir + "/"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--replace"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(dir + "/mine.txt"), "keep");
    // With --replace the folder is made again whole, so the foreign file goes and the four pages
    // return.
    r = Finder(wd, "--list 'Finder test' --replace --out " + ShellQuote(dir + "/"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir + "/mine.txt"));
    EXPECT_TRUE(fs::exists(dir + "/page-0004.svg"));
    // No temporary folder is left beside it.
    for (const auto& e : fs::directory_iterator(wd))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(RenderFinder, BadInputIsOneLineAndStatus)
{
    // A list whose entries are all unknown leaves nothing to draw and is refused as a whole.
    const std::string wd = ListFolder("bad");
    WriteBytes(wd + "/nothing.txt", "NoSuchThing 1\nNoSuchThing 2\n");
    const std::string pdf = wd + "/x.pdf";
    // Each case gives the arguments, the status and a text the message must contain; the built-in
    // set has no third eyepiece, --eyepiece and --fov-deg exclude each other, --lat needs --utc,
    // and the output must end in .pdf inside an existing folder.
    struct Case {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"--list " + ShellQuote(wd + "/nothing.txt") + " --out " + pdf, 2, "could be found"},
        {"--list nosuchlist --out " + pdf, 2, "no option list or list file named"},
        {"--list finder.opt --eyepiece 3 --out " + pdf, 2, "--eyepiece"},
        {"--list finder.opt --eyepiece 1 --fov-deg 2 --out " + pdf, 2, "not both"},
        {"--list finder.opt --fov-deg 90 --out " + pdf, 2, "--fov-deg"},
        {"--list finder.opt --out " + wd + "/x.png", 2, ".pdf"},
        {"--list finder.opt --paper a3 --out " + pdf, 2, "--paper"},
        {"--list finder.opt --lat 40 --out " + pdf, 2, "--utc"},
        {"--list finder.opt", 2, "--out"},
        {"--out " + pdf, 2, "--list"},
        {"--list finder.opt --out " + wd + "/no/such/x.pdf", 2, "does not exist"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = Finder(wd, c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        // Exactly one newline: the message is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // No refused run leaves the PDF behind.
        EXPECT_FALSE(fs::exists(pdf)) << c.args;
    }
}

} // namespace

namespace {

TEST(RenderAtlasBook, ChartsThenIndex)
{
    // Whole books are skipped when kSanitizerBuild is set.
    if (kSanitizerBuild)
        GTEST_SKIP() << "whole books run in the release build";
    NEED_PDF_TOOLS();
    const std::string wd = FreshDir("orv_finder_", "atlas");
    const std::string pdf = wd + "/atlas.pdf";
    // The 24 charts start on page 1 with no title page; the two pages after them begin with the
    // index on page 25, so 26 pages in all.
    const ProgramRun r = RunProgram("--workdir " + ShellQuote(wd) + " render atlas-book --charts 24 --out "
                                    + ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(PdfPages(pdf), 26);
    const std::string first = PageText(pdf, 1);
    EXPECT_NE(first.find("Chart 1"), std::string::npos) << first;
    // Chart 1 names the seven pages beside it, 2 to 8.
    EXPECT_NE(first.find("Adjoining pages 2, 3, 4, 5, 6, 7, 8"), std::string::npos) << first;
    // Deep-sky objects follow the stars' limit (7.5 by default) four
    // magnitudes fainter.
    EXPECT_NE(first.find("Deep-sky objects to 11.5 mag"), std::string::npos) << first;
    // A band chart names its neighbours at its edges.
    std::string second = PageText(pdf, 2);
    // All blanks go, so each arrow stands next to its page numbers whatever the layout: up to 1,
    // left to 3, right to 8, down to 9 and 10.
    second.erase(std::remove(second.begin(), second.end(), ' '), second.end());
    for (const char* part : {"\u25B21", "\u25C03", "8\u25B6", "\u25BC9,10", "Page2of26"})
        EXPECT_NE(second.find(part), std::string::npos) << part;
    const std::string index = PageText(pdf, 25);
    // With blanks squeezed, "M31 2" means M31 listed with chart page 2.
    for (const char* part : {"Index", "Messier objects", "M31 2"})
        EXPECT_NE(index.find(part), std::string::npos) << part << " in " << index;
    // Page 10 is kept as a picture.
    KeepPicture(pdf, "atlas_book_24", 10);
}

TEST(RenderAtlasBook, BadInputIsOneLineAndStatus)
{
    const std::string wd = FreshDir("orv_finder_", "atlasbad");
    const std::string pdf = wd + "/a.pdf";
    // Only 24, 48 or 96 charts are taken; 12 is refused as a magnitude limit, a5 as paper, and an
    // .svg output too.
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--charts 30 --out " + pdf, "--charts must be 24, 48 or 96"},
        {"--charts 200 --out " + pdf, "--charts"},
        {"--mag-limit 12 --out " + pdf, "--mag-limit"},
        {"--out " + wd + "/a.svg", ".pdf"},
        {"--paper a5 --out " + pdf, "--paper"},
        {"", "--out"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = RunProgram("--workdir " + ShellQuote(wd) + " render atlas-book " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        // One line, as for the finder.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // No refused run writes the PDF.
        EXPECT_FALSE(fs::exists(pdf));
    }
}

} // namespace
