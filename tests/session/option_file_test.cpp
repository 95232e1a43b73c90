// Option files: the tokenizer's word rule, line ends of every system, the
// point fields, the colour table, and malformed files left out and reported.
#include "session/option_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/constants.h"
#include "support/sanitizer_build.h"

namespace fs = std::filesystem;

namespace {

// Reads words with TCsv until GetEos reports the end, so an empty text gives no words at all.
std::vector<std::string> Words(const std::string& text)
{
    TCsv csv;
    csv.SetSrc(text);
    std::vector<std::string> out;
    while (!csv.GetEos())
        out.push_back(csv.GetWord());
    return out;
}

TEST(OptionFile, WordsEndAtTheNearerOfCommaAndLineEnd)
{
    using V = std::vector<std::string>;
    // A CR LF ends a word just as a comma does, so two lines of two fields give four words.
    EXPECT_EQ(Words("a,b\r\nc,d\r\n"), (V{"a", "b", "c", "d"}));
    // Spaces and tabs around a word are trimmed.
    EXPECT_EQ(Words(" a ,\tb\r\n"), (V{"a", "b"}));
    // without a comma (or without a CR) the rest is one word, line ends and all
    EXPECT_EQ(Words("a,b\r\n\r\n\r\n"), (V{"a", "b"}));
    EXPECT_EQ(Words("title only\r\n"), (V{"title only"}));
    // without any CR the whole text is one word: why files get CR LF first
    EXPECT_EQ(Words("a,b\nc,d"), (V{"a,b\nc,d"}));
    EXPECT_EQ(Words(""), V{});
}

// Lone LF and lone CR each become CR LF, and a missing final line end is added. An empty text
// becomes one CR LF. In "a\r\n\nb" the CR LF stays one line end and the LF after it adds an empty
// line.
TEST(OptionFile, LineEndsBecomeCrLf)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"}, {"a\nb\n", "a\r\nb\r\n"}, {"a\rb\r", "a\r\nb\r\n"},
        {"a\nb", "a\r\nb\r\n"},       {"a\r\n\nb", "a\r\n\r\nb\r\n"}, {"", "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToCrLf(c.in), c.out) << c.in;
}

TEST(OptionFile, ColourNames)
{
    // Colours are laid out with red in the low byte and blue in the high byte: RED is 0x0000FF and
    // NAVY 0x800000.
    EXPECT_EQ(OptionColour("RED"), 0x0000FF);
    EXPECT_EQ(OptionColour("NAVY"), 0x800000);
    EXPECT_EQ(OptionColour("OLIVE"), 0x008080);
    EXPECT_EQ(OptionColour("LTGRAY"), 0xC0C0C0);
    // Matching is exact. Lower case or an unknown name falls back to white 0xFFFFFF.
    EXPECT_EQ(OptionColour("red"), 0xFFFFFF) << "exact upper-case match";
    EXPECT_EQ(OptionColour("PINK"), 0xFFFFFF);
    // the names offered to commands are the table's: each gives its own colour
    const std::vector<std::string> names = OptionColourNames();
    // Only WHITE may map to 0xFFFFFF. Any other name doing so would mean the name list and the
    // lookup disagree.
    EXPECT_EQ(names.size(), 18u);
    for (const std::string& n : names)
        EXPECT_EQ(OptionColour(n) == 0xFFFFFF, n == "WHITE") << n;
}

// The one-point list: 5h 32m 24s, +7 deg 24' 10", red, "Mark"; written with
// CR LF, with LF alone and without a final line end, it reads alike.
TEST(OptionFile, OnePointListInEveryLineEndStyle)
{
    // Right ascension is hhmmss and declination a sign plus ddmmss. For example, 053224 is 5 +
    // 32/60 + 24/3600 = 5.54 hours, or 83.1 degrees.
    const std::string entry = "1,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0";
    for (const std::string& text :
         {"Title\r\n" + entry + "\r\n", "Title\n" + entry + "\n", "Title\n" + entry,
          "Title\r\n" + entry + "\r\n\r\n\r\n"}) {
        std::string title, problem;
        std::vector<sOptionSts> pts;
        int bad = -1;
        // The list number comes from the argument, not the text, so every point read here carries
        // list 3.
        ASSERT_TRUE(ParseOptionText(text, 3, title, pts, bad, problem)) << problem;
        EXPECT_EQ(title, "Title");
        ASSERT_EQ(pts.size(), 1u);
        const sOptionSts& p = pts[0];
        EXPECT_EQ(p.list, 3);
        EXPECT_EQ(p.no, 1);
        EXPECT_EQ(p.mark, 1);
        EXPECT_EQ(p.fill, 1);
        // ra is kept in radians: hours times 15 degrees times kDeg.
        EXPECT_NEAR(p.ra, (5 + 32 / 60.0 + 24 / 3600.0) * 15 * kDeg, 1e-9);
        EXPECT_NEAR(p.dec, (7 + 24 / 60.0 + 10 / 3600.0) * kDeg, 1e-9);
        EXPECT_EQ(p.color, 0x0000FF);
        EXPECT_EQ(p.name, "Mark");
        EXPECT_EQ(p.lineColor, 0x0000FF);
    }
}

TEST(OptionFile, NegativeDeclinationAndTitleOnly)
{
    std::string title, problem;
    std::vector<sOptionSts> pts;
    int bad = 0;
    ASSERT_TRUE(ParseOptionText("S\r\n2,3,0,235959,-894530,BLUE,South,1,2,LIME,x,y,z,,w\r\n", 1,
                                title, pts, bad, problem))
        << problem;
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_NEAR(pts[0].dec, -(89 + 45 / 60.0 + 30 / 3600.0) * kDeg, 1e-9);
    EXPECT_EQ(pts[0].next, 1);
    EXPECT_EQ(pts[0].lineColor, 0x00FF00);
    // pts is reused from the call above; a title-only text leaves it empty, so parsing replaces
    // the earlier points rather than adding to them.
    ASSERT_TRUE(ParseOptionText("Only a title\r\n", 1, title, pts, bad, problem));
    EXPECT_EQ(title, "Only a title");
    EXPECT_TRUE(pts.empty());
}

// Entries are counted from 1 after the title, so the good line is entry 1 and the faulty line
// after it is entry 2. Right ascension must be six digits with hours below 24 and minutes and
// seconds below 60. Declination is limited to 90 00 00, so -900001 is one second too far. An empty
// fill field and a line of five fields are both errors.
TEST(OptionFile, MalformedEntriesAreNamed)
{
    const std::string ok = "1,1,0,053224,+072410,RED,A,0,0,RED,0,0,0,0,0\r\n";
    struct Case {
        std::string body;
        int entry;
        const char* mentions;
    } cases[] = {
        {"x,1,0,053224,+072410,RED,A,0,0,RED,0,0,0,0,0\r\n", 1, "no"},
        {ok + "2,1,0,0532,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "right ascension"},
        {ok + "2,1,0,053224,N072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "declination"},
        {ok + "2,1,0,053224,+072410,RED,B,zero,0,RED,0,0,0,0,0\r\n", 2, "next"},
        {ok + "2,1,0,053224,+072410\r\n", 2, "fields"},
        {ok + "2,1,,053224,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "fill"},
        // positions out of their ranges or of another length
        {ok + "2,1,0,999999,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "right ascension"},
        {ok + "2,1,0,240000,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "right ascension"},
        {ok + "2,1,0,056000,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "right ascension"},
        {ok + "2,1,0,053260,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "right ascension"},
        {ok + "2,1,0,0532240,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "right ascension"},
        {ok + "2,1,0,05322400,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "right ascension"},
        {ok + "2,1,0,05 224,+072410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "right ascension"},
        {ok + "2,1,0,053224,+910000,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "declination"},
        {ok + "2,1,0,053224,-900001,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "declination"},
        {ok + "2,1,0,053224,+076000,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "declination"},
        {ok + "2,1,0,053224,+072460,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "declination"},
        {ok + "2,1,0,053224,+0724100,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "declination"},
        {ok + "2,1,0,053224,+07241000,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "declination"},
        {ok + "2,1,0,053224,+07x410,RED,B,0,0,RED,0,0,0,0,0\r\n", 2, "declination"},
    };
    for (const Case& c : cases) {
        std::string title, problem;
        std::vector<sOptionSts> pts;
        // bad starts at 0 while every case expects 1 or 2, so the parser must set it.
        int bad = 0;
        EXPECT_FALSE(ParseOptionText("T\r\n" + c.body, 1, title, pts, bad, problem)) << c.body;
        EXPECT_EQ(bad, c.entry) << c.body;
        EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
    }
}

// The ends of both ranges are positions; the expected angles are written
// out by hand.
TEST(OptionFile, PositionsAtTheEndsOfTheirRanges)
{
    // Both poles, +900000 and -900000, are accepted, and 235959 is the last right ascension.
    // "0450000" shows the declination need not start with a sign and reads as +45.
    const struct {
        const char* ra;
        const char* dec;
        double raHours, decDeg;
    } cases[] = {
        {"000000", "+000000", 0, 0},
        {"235959", "-895959", 23 + 59 / 60.0 + 59 / 3600.0, -(89 + 59 / 60.0 + 59 / 3600.0)},
        {"120000", "+900000", 12, 90},
        {"120000", "-900000", 12, -90},
        {"013000", "0450000", 1.5, 45},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("T\r\n1,1,0,") + c.ra + "," + c.dec
                                 + ",RED,A,0,0,RED,0,0,0,0,0\r\n";
        std::string title, problem;
        std::vector<sOptionSts> pts;
        int bad = 0;
        ASSERT_TRUE(ParseOptionText(text, 1, title, pts, bad, problem)) << text << problem;
        ASSERT_EQ(pts.size(), 1u);
        EXPECT_NEAR(pts[0].ra, c.raHours * 15 * kDeg, 1e-9) << text;
        EXPECT_NEAR(pts[0].dec, c.decDeg * kDeg, 1e-9) << text;
    }
}

// NUL bytes, or several lines without a single comma: no option file at
// all, named as such (entry 0). A title alone is a list without points.
TEST(OptionFile, TextsThatAreNoOptionFiles)
{
    // A NUL anywhere, even after a valid entry, rejects the whole text, as do several lines
    // without a comma. Empty or whitespace-only lines around a title are not counted, and a
    // leading empty line is skipped.
    const struct {
        std::string text;
        bool optionFile;
    } cases[] = {
        {"T\r\n1,1,0,053224,+072410,RED,A,0,0,RED,0,0,0,0,0\r\n" + std::string(1, '\0'), false},
        {"T" + std::string(1, '\0') + "itle\r\n", false},
        {std::string(1000, '\0'), false},
        {"first line\r\nsecond line\r\n", false},
        {"first line\nsecond line", false},
        {"first\r\n\r\nsecond\r\nthird\r\n", false},
        {"Title", true},
        {"Title\r\n", true},
        {"Title\n", true},
        {"Title\r\n\r\n\r\n", true},
        {"Title\n \n\t\n", true},
        {"\r\nTitle\r\n\r\n", true},
    };
    for (const auto& c : cases) {
        // title starts as "old" and pts holds one point, so the checks show that pts is emptied
        // even when the text is rejected.
        std::string title = "old", problem;
        std::vector<sOptionSts> pts(1);
        int bad = -1;
        const bool ok = ParseOptionText(c.text, 1, title, pts, bad, problem);
        EXPECT_EQ(ok, c.optionFile) << testing::PrintToString(c.text);
        EXPECT_TRUE(pts.empty());
        if (c.optionFile) {
            EXPECT_EQ(title, "Title");
        } else {
            EXPECT_EQ(bad, 0);
            EXPECT_EQ(problem, "not an option file");
        }
    }
}

// Builds entries from to to inclusive, each a full line ending in CR LF. Apart from its number and
// name, a line takes 44 bytes, so a 200-byte name gives the 244 bytes used below.
std::string Entries(int from, int to, const std::string& name = "P")
{
    std::string text;
    for (int k = from; k <= to; ++k)
        text += std::to_string(k) + ",1,0,053224,+072410,RED," + name + ",0,0,RED,0,0,0,0,0\r\n";
    return text;
}

// At most kOptionFileMaxEntries entries are read; a longer text gives those
// and says it was cut (what follows is not even looked at).
TEST(OptionFile, EntriesBeyondTheLimitAreNotRead)
{
    // The cases below are written for 10,000 entries; the assertion stops the test if the constant
    // differs.
    const int max = kOptionFileMaxEntries;
    ASSERT_EQ(max, 10000);
    struct Case {
        std::string text;
        std::size_t points;
        bool cut;
    };
    std::vector<Case> cases = {{"T\r\n" + Entries(1, max + 1), 10000u, true}};
    // The remaining cases run only in builds without a sanitizer.
    if (!kSanitizerBuild) {
        cases.push_back({"T\r\n" + Entries(1, max), 10000u, false});
        cases.push_back({"T\r\n" + Entries(1, max) + "\r\n\r\n", 10000u, false});
        // The broken line after the 10,000th entry is never parsed, so the file still succeeds,
        // with cut set.
        cases.push_back({"T\r\n" + Entries(1, max) + "x,broken\r\n", 10000u, true});
    }
    for (const Case& c : cases) {
        std::string title, problem;
        std::vector<sOptionSts> pts;
        int bad = 0;
        // cut starts opposite to the expected value, so the check passes only if the parser writes
        // it.
        bool cut = !c.cut;
        ASSERT_TRUE(ParseOptionText(c.text, 1, title, pts, bad, problem, &cut)) << problem;
        EXPECT_EQ(pts.size(), c.points);
        EXPECT_EQ(cut, c.cut);
        // The last point kept is entry 10000, so the entries kept are the first ones.
        EXPECT_EQ(pts.back().no, 10000);
    }
}

TEST(OptionFile, FolderReadInNameOrderMalformedFilesLeftOut)
{
    // The process id keeps this folder apart from other runs sharing the temporary directory.
    const std::string dir = testing::TempDir() + "orv_opt_" + std::to_string(getpid());
    fs::remove_all(dir);
    // A directory named like an option file must be passed over and not read as one.
    fs::create_directories(dir + "/folder.opt");
    auto put = [&](const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as written, so a.opt really has LF alone.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    };
    put("a.opt", "First\n1,1,0,000000,+000000,RED,P,0,0,RED,0,0,0,0,0\n");
    put("b.OPT", "Broken\r\n1,1,0,000000,+000000,RED,P,0,0\r\n");
    put("c.opt", "Third\r\n1,2,1,120000,-300000,LIME,Q,2,1,LIME,0,0,0,0,0\r\n"
                 "2,2,1,130000,-310000,LIME,R,0,0,LIME,0,0,0,0,0\r\n");
    put("d.txt", "not an option file");
    const sOptionLists lists = ReadOptionFiles(dir);
    EXPECT_EQ(lists.names, (std::vector<std::string>{"First", "Third"}));
    // List numbers count only files that parsed, so c.opt gets 2, not 3.
    EXPECT_EQ(lists.ids, (std::vector<int>{1, 2}));
    ASSERT_EQ(lists.points.size(), 3u);
    EXPECT_EQ(lists.points[0].list, 1);
    EXPECT_EQ(lists.points[2].list, 2) << "the broken file takes no list number";
    EXPECT_EQ(lists.points[2].name, "R");
    ASSERT_EQ(lists.problems.size(), 1u);
    EXPECT_EQ(lists.problems[0].file, "b.OPT");
    // b.OPT is read despite its upper-case extension and fails at entry 1, which has only nine
    // fields; d.txt is not read at all.
    EXPECT_EQ(lists.problems[0].entry, 1);
    // A missing folder gives empty lists rather than failing.
    EXPECT_TRUE(ReadOptionFiles(dir + "/missing").names.empty());
    fs::remove_all(dir);
}

// A file longer than either limit keeps the entries within them and is
// reported once; the files after it read as usual.
TEST(OptionFile, FolderFilesBeyondTheLimitsAreCutAndReportedOnce)
{
    const std::string dir = testing::TempDir() + "orv_optcap_" + std::to_string(getpid());
    fs::remove_all(dir);
    // Entry k takes its digit count plus 244 bytes. Entry 1 takes 245, so end goes from 6 to 251,
    // and the loop stops before the entry that would pass kOptionFileMaxBytes. A MiB holds about
    // 4,200 such entries.
    fs::create_directories(dir);
    // The whole entries within the first MiB of 200-byte names: after the
    // 6-byte title line, each takes its number and 244 bytes.
    std::size_t end = 6, within = 0;
    for (int k = 1; end + std::to_string(k).size() + 244 <= kOptionFileMaxBytes; ++k, ++within)
        end += std::to_string(k).size() + 244;
    ASSERT_GT(within, 4000u);
    struct File {
        const char* name;
        const char* title;
        std::string text;
        std::size_t points;
        const char* limit; // what the report names, "" for none
    };
    std::vector<File> files = {
        // under 1 MiB, 10,001 entries
        {"a.opt", "Many", "Many\r\n" + Entries(1, 10001), 10000u, "10000 entries"},
        // over 1 MiB, 5,000 entries
        {"b.opt", "Wide", "Wide\r\n" + Entries(1, 5000, std::string(200, 'n')), within, "1 MiB"},
    };
    // At about 50 bytes per entry, 30,000 entries pass 1 MiB. Points stop at 10,000, yet the
    // report names the byte limit.
    if (!kSanitizerBuild) // over both limits: a larger file
        files.push_back({"c.opt", "Both", "Both\r\n" + Entries(1, 30000), 10000u, "1 MiB"});
    files.push_back({"d.opt", "Last", "Last\r\n" + Entries(1, 2), 2u, ""});
    std::vector<std::string> titles;
    for (const File& f : files) {
        std::ofstream(dir + "/" + f.name, std::ios::binary) << f.text;
        titles.push_back(f.title);
    }
    ASSERT_LT(fs::file_size(dir + "/a.opt"), kOptionFileMaxBytes);
    ASSERT_GT(fs::file_size(dir + "/b.opt"), kOptionFileMaxBytes);

    const sOptionLists lists = ReadOptionFiles(dir);
    EXPECT_EQ(lists.names, titles);
    // Points are tallied by list number. Slot 0 stays unused since lists start at 1, and at()
    // throws on any number past the files.
    std::vector<std::size_t> count(files.size() + 1);
    for (const sOptionSts& p : lists.points)
        ++count.at(static_cast<std::size_t>(p.list));
    std::size_t reported = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const File& f = files[k];
        EXPECT_EQ(count[k + 1], f.points) << f.name;
        // d.opt is within both limits and takes no report. Reports come in file order, which the
        // running index relies on.
        if (*f.limit == 0)
            continue;
        ASSERT_LT(reported, lists.problems.size()) << f.name;
        const sOptionProblem& p = lists.problems[reported++];
        EXPECT_EQ(p.file, f.name);
        // Limit reports carry entry 0, unlike faults in a single entry.
        EXPECT_EQ(p.entry, 0);
        EXPECT_NE(p.problem.find(f.limit), std::string::npos) << p.problem;
    }
    EXPECT_EQ(lists.problems.size(), reported);
    fs::remove_all(dir);
}

// The atlas numbers its lists from 1; the lists read from the folder are
// numbered from 0 in the record.
TEST(OptionFile, ListsReachTheAtlasUnderTheirNumbers)
{
    // Two lists are built by hand, and the one point belongs to list 2.
    sOptionLists lists;
    lists.names = {"One", "Two"};
    lists.ids = {1, 2};
    sOptionSts p;
    p.list = 2;
    p.name = "P";
    lists.points = {p};
    TAtlas atlas(1, 8, 8);
    // Names land in optName from index 1, and optId holds the list numbers as text.
    HandOptionLists(lists, atlas);
    ASSERT_GE(atlas.optName.size(), 3u);
    EXPECT_EQ(atlas.optName[1], "One");
    EXPECT_EQ(atlas.optName[2], "Two");
    EXPECT_EQ(atlas.optId[2], "2");
    // The single point is counted once and sits at opt[1].
    ASSERT_EQ(atlas.optCount, 1);
    EXPECT_EQ(atlas.opt[1].name, "P");
    double ra = 0, dec = 0;
    // GetOptPos returns true for 2 and false for 1, since the only point was given list 2.
    EXPECT_TRUE(atlas.GetOptPos(2, &ra, &dec));
    EXPECT_FALSE(atlas.GetOptPos(1, &ra, &dec));
}

} // namespace

namespace {

// A folder with more option files than the window reads: the first ones in
// name order are read, and the folder is reported once.
TEST(OptionFile, FolderOverTheFileLimitIsReadInPartAndReportedOnce)
{
    const std::string dir = testing::TempDir() + "orv_opt_many_" + std::to_string(getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each name has a four-digit number, so name order matches number order, and l0999 is the
    // 1000th file read.
    for (int i = 0; i < 1003; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/l%04d.opt", i);
        // Each file is a title alone, which is a valid list without points.
        std::ofstream(dir + name, std::ios::binary) << "L" << i << "\r\n";
    }
    const sOptionLists lists = ReadOptionFiles(dir);
    ASSERT_EQ(lists.names.size(), 1000u);
    EXPECT_EQ(lists.names.back(), "L999");
    ASSERT_EQ(lists.problems.size(), 1u);
    // The folder limit is reported once under "Option folder", not against any file.
    EXPECT_EQ(lists.problems[0].file, "Option folder");
    EXPECT_EQ(lists.problems[0].problem,
              "holds 1003 option files; the window reads only the first 1000 (in name order)");
    fs::remove(dir + "/l0000.opt");
    fs::remove(dir + "/l0001.opt");
    fs::remove(dir + "/l0002.opt");
    // With three files removed exactly 1000 remain, and they read without a report, so the limit
    // includes the 1000th file.
    EXPECT_TRUE(ReadOptionFiles(dir).problems.empty()) << "exactly 1000 files";
    fs::remove_all(dir);
}

} // namespace
