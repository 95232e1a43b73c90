// import-list and export-list run as separate processes: the option file
// written and what the command says, the refusals (one line, status 2,
// nothing written), and the round trip through every export format.
#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "support/sanitizer_build.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every folder this suite makes goes through FreshDir with the prefix "orv_lists_", so the suite's
// folders share one name stem.
std::string Dir(const std::string& name) { return FreshDir("orv_lists_", name); }
void Write(const std::string& path, const std::string& bytes) { WriteBytes(path, bytes); }
std::string Read(const std::string& path) { return ReadBytes(path); }

// The extra options in `more` are appended with no blank in front, so each caller starts them with
// one, as in " --replace". The list file and the working folder are shell-quoted because paths
// such as "my list.txt" hold blanks.
std::string Import(const std::string& wd, const std::string& file, const std::string& more = "")
{
    return "import-list " + ShellQuote(file) + " --workdir " + ShellQuote(wd) + more;
}

// The working folder, seeded with the catalogues once for the whole suite.
const std::string& WorkDir()
{
    // A function-local static is built once, on first use, and shared by every test that calls
    // WorkDir. Tests that use it therefore share one Option folder, so they either pick distinct
    // titles or pass --replace.
    static const std::string wd = [] {
        const std::string d = Dir("wd");
        const std::string src = std::string(ORV_SOURCE_DIR) + "/data/";
        // copy_file without copy options reports an error when the target already exists, so this
        // relies on the folder from Dir not holding the catalogues yet.
        fs::copy_file(src + "Star.dat", d + "/Star.dat");
        fs::copy_file(src + "Unsta.dat", d + "/Unsta.dat");
        return d;
    }();
    return wd;
}

TEST(ListCommands, ImportWritesOneOptionFileAndSaysWhatItDid)
{
    const std::string wd = WorkDir(), in = Dir("in");
    // The input uses CRLF line ends and a blank in its file name. The blank shows up as '_' in the
    // option file name below, while the title on the first line keeps it.
    Write(in + "/my list.txt", "M31\r\nSaturn\r\nNGC 224\r\nXyzzy\r\nSirius\r\n");
    // Five rows give two entries: NGC 224 names the same object as M31 and is dropped as a
    // duplicate, and Saturn and Xyzzy are skipped. --colour reaches both colour fields in upper
    // case, and --mark fills the second field of each entry.
    const ProgramRun r = RunProgram(Import(wd, in + "/my list.txt", " --colour navy --mark 3"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(wd + "/Option/my_list-2f2a1695.opt"),
              "my list\r\n1,3,0,004244,+411609,NAVY,M31,0,0,NAVY,0,0,0,0,0\r\n"
              "2,3,0,064509,-164258,NAVY,Sirius,0,0,NAVY,0,0,0,0,0\r\n");
    // The summary goes to standard output, while each skipped row is reported on standard error.
    EXPECT_NE(r.out.find("2 objects imported"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 duplicate dropped"), std::string::npos) << r.out;
    // each skipped row named on standard error
    EXPECT_NE(r.err.find("'Saturn'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("'Xyzzy'"), std::string::npos) << r.err;

    // the file exists: refused without --replace, replaced with it
    const ProgramRun again = RunProgram(Import(wd, in + "/my list.txt", " --title Other"));
    EXPECT_EQ(again.status, 0) << again.err;
    // The same input under its own title now meets the existing file. It is refused with status 2,
    // and the message points to --replace.
    ExpectFailure(RunProgram(Import(wd, in + "/my list.txt")), 2, "import-list", "--replace",
                  "existing file");
    Write(in + "/my list.txt", "Betelgeuse\n");
    // With --replace the whole file is rewritten, so the two earlier entries are gone. With no
    // --colour or --mark given, the entry gets RED and mark 1.
    ASSERT_EQ(RunProgram(Import(wd, in + "/my list.txt", " --replace")).status, 0);
    EXPECT_EQ(Read(wd + "/Option/my_list-2f2a1695.opt"),
              "my list\r\n1,1,0,055510,+072426,RED,Betelgeuse,0,0,RED,0,0,0,0,0\r\n");
}

// Rows name objects by whole names the names file holds; a prefix stays
// unknown.
TEST(ListCommands, ImportTakesWholeNamesOfTheNamesFile)
{
    const std::string wd = WorkDir(), in = Dir("names");
    // LF line ends here. "Veg" is a prefix of Vega and "Whirlpool" a prefix of "Whirlpool Galaxy",
    // so both must stay unknown.
    Write(in + "/names.txt", "Acamar\nalpha Lyr\nVeg\nWhirlpool Galaxy\nWhirlpool\n");
    // --replace is needed because WorkDir is shared and names.opt may already exist from an
    // earlier run of this test.
    const ProgramRun r = RunProgram(Import(wd, in + "/names.txt", " --replace"));
    ASSERT_EQ(r.status, 0) << r.err;
    // Acamar 02h58m16s -40d18'17", Vega 18h36m56s +38d47'01", M51
    // 13h29m53s +47d11'43".
    EXPECT_EQ(Read(wd + "/Option/names.opt"),
              "names\r\n1,1,0,025816,-401817,RED,Acamar,0,0,RED,0,0,0,0,0\r\n"
              "2,1,0,183656,+384701,RED,alpha Lyr,0,0,RED,0,0,0,0,0\r\n"
              "3,1,0,132953,+471143,RED,Whirlpool Galaxy,0,0,RED,0,0,0,0,0\r\n");
    EXPECT_NE(r.out.find("3 objects imported"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("'Veg'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("'Whirlpool'"), std::string::npos) << r.err;
    // Only rows that were skipped are quoted on standard error; names that were imported are not.
    EXPECT_EQ(r.err.find("'Acamar'"), std::string::npos) << r.err;
}

TEST(ListCommands, JsonGivesOneFilePerList)
{
    const std::string wd = WorkDir(), in = Dir("json");
    // Three lists, each under its own key. The second names its object through "designation"
    // rather than "name", and the third holds only Mars, which the catalogues do not resolve.
    Write(in + "/l.json",
          "{\"observingLists\": {\"a\": {\"name\": \"Jx One\", \"objects\": [{\"name\": \"M31\"}]},"
          " \"b\": {\"name\": \"Jx Two\", \"objects\": [{\"designation\": \"M 13\"}]},"
          " \"c\": {\"name\": \"Jx Three\", \"objects\": [{\"name\": \"Mars\"}]}}}");
    const ProgramRun r = RunProgram(Import(wd, in + "/l.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(wd + "/Option/Jx_One-94b450c7.opt"));
    EXPECT_TRUE(fs::exists(wd + "/Option/Jx_Two-39201d71.opt"));
    // A list in which no object resolves writes no file at all, while its sibling lists are still
    // written.
    EXPECT_FALSE(fs::exists(wd + "/Option/Jx_Three-318ca9cb.opt")) << "a list with nothing usable";
    // --replace is passed so that existing files cannot be the reason for the refusal. Only giving
    // --title together with a file holding several lists is.
    ExpectFailure(RunProgram(Import(wd, in + "/l.json", " --title T --replace")), 2,
                  "import-list", "--title", "--title with several lists");
}

TEST(ListCommands, BadInputIsRefusedAndNothingWritten)
{
    const std::string wd = Dir("bad"), in = Dir("badin");
    Write(in + "/empty.csv", "");
    // The byte count is given explicitly because the embedded NUL would otherwise end the string
    // after "M31".
    Write(in + "/binary.txt", std::string("M31\0\x01\xFF\xFE", 7));
    // A header with only Ra and Dec has no column to take object names from.
    Write(in + "/noname.csv", "Ra,Dec\r\n10,20\r\n");
    Write(in + "/unknown.txt", "Xyzzy\r\nJupiter\r\n");
    {
        // 3,126 objects of 16 catalogue numbers: more than 50,000 look-ups
        std::string sky = "SkySafariObservingListVersion=3.0\r\n";
        // Each of the 3126 objects carries 16 CatalogNumber lines. 3126 × 16 = 50,016, just over
        // the look-up limit.
        for (int i = 0; i < 3126; ++i) {
            sky += "SkyObject=BeginObject\r\n";
            for (int k = 0; k < 16; ++k)
                sky += "\tCatalogNumber=X " + std::to_string(k) + "\r\n";
            sky += "EndObject=SkyObject\r\n";
        }
        Write(in + "/many.skylist", sky);
    }
    {
        // 50 MB of garbage
        std::ofstream big(in + "/garbage.skylist", std::ios::binary);
        // One chunk is 1 MiB, and it is written 50 times, giving 50 MiB.
        std::string chunk(1 << 20, '\0');
        unsigned x = 12345;
        for (char& c : chunk)
            c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
        for (int i = 0; i < 50; ++i)
            big << chunk;
    }
    const struct {
        std::string args, named;
    } cases[] = {
        {Import(wd, in + "/empty.csv"), "empty"},
        {Import(wd, in + "/binary.txt"), "not text"},
        {Import(wd, in + "/noname.csv"), "name column"},
        {Import(wd, in + "/garbage.skylist"), "MiB"},
        {Import(wd, in + "/many.skylist"), "too many catalogue numbers"},
        {Import(wd, in + "/unknown.txt"), "no usable object"},
        {Import(wd, in + "/missing.txt"), "missing.txt"},
        {Import(wd, in + "/unknown.txt", " --colour pink"), "--colour"},
        {Import(wd, in + "/unknown.txt", " --mark 6"), "--mark"},
        {"import-list --workdir " + ShellQuote(wd), "list file"},
        {"export-list x.opt --format xml --workdir " + ShellQuote(wd), "--format"},
        {"export-list nothing.opt --format csv --workdir " + ShellQuote(wd), "nothing.opt"},
    };
    for (const auto& c : cases) {
        // The program word is the text up to the first blank, so it is "import-list" or
        // "export-list". The failure line must name that word.
        const std::string who = c.args.substr(0, c.args.find(' '));
        ExpectFailure(RunProgram(c.args), 2, who, c.named, c.args);
    }
    // After all twelve refusals, the Option folder must not even have been created.
    EXPECT_FALSE(fs::exists(wd + "/Option")) << "nothing written";
    // Only the 50 MiB file is removed; the small inputs stay in their folder.
    fs::remove(in + "/garbage.skylist");
}

TEST(ListCommands, RoundTripThroughEveryFormatKeepsThePoints)
{
    const std::string wd = WorkDir(), in = Dir("rt");
    // The quoted cell keeps its comma inside the name. Rows with empty RA and Dec must be found by
    // name in the catalogues.
    Write(in + "/rt.csv", "Name,RA,Dec\n\"Spot, one\",01:02:03,-04:05:06\nM 13,,\nSirius,,\n"
                          "Great Orion nebula,,\n");
    ASSERT_EQ(RunProgram(Import(wd, in + "/rt.csv", " --replace")).status, 0);
    // This list is kept as the CSV reference, since it holds a point given only by its
    // coordinates.
    const std::string original = Read(wd + "/Option/rt.opt");
    // the names-only formats keep what the catalogues can find again
    Write(in + "/named.txt", "M 13\nSirius\nGreat Orion nebula\nNGC 7000\n");
    ASSERT_EQ(RunProgram(Import(wd, in + "/named.txt", " --replace")).status, 0);
    const std::string named = Read(wd + "/Option/named.opt");
    const struct {
        const char* list;
        const char* format;
        // The expected text is held by pointer, so the table does not copy the two file contents.
        const std::string* want;
    } cases[] = {
        {"rt.opt", "csv", &original},
        {"named.opt", "csv", &named},
        {"named.opt", "skylist", &named},
        {"named.opt", "text", &named},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.list) + " " + c.format;
        // The exported text is written to a file whose extension is the format, for example
        // back.skylist.
        const std::string out = in + "/back." + c.format;
        const ProgramRun e = RunProgram("export-list " + std::string(c.list) + " --format "
                                        + c.format + " --workdir " + ShellQuote(wd));
        ASSERT_EQ(e.status, 0) << what << e.err;
        Write(out, e.out);
        // The title is the list name up to its first '.', so "named.opt" leads to the title
        // "named_back" and the file named_back.opt.
        const std::string title = std::string(c.list).substr(0, std::string(c.list).find('.'));
        const ProgramRun i =
            RunProgram(Import(wd, out, " --title " + title + "_back --replace"));
        ASSERT_EQ(i.status, 0) << what << i.err;
        std::string back = Read(wd + "/Option/" + title + "_back.opt");
        // the same points under the same labels; only the title differs
        ASSERT_NE(back.find("\r\n"), std::string::npos) << what;
        // Everything from the first CRLF on is compared, which skips the title line. That line
        // differs on purpose, since "_back" was added.
        EXPECT_EQ(back.substr(back.find("\r\n")), c.want->substr(c.want->find("\r\n"))) << what;
    }
    // an option file named by a path; --out writes the file
    const ProgramRun o = RunProgram("export-list " + ShellQuote(wd + "/Option/named.opt")
                                    + " --format skylist --out " + ShellQuote(in + "/o.skylist")
                                    + " --workdir " + ShellQuote(wd));
    ASSERT_EQ(o.status, 0) << o.err;
    // The skylist output carries both a CommonName line and a CatalogNumber line, each indented by
    // a TAB, for a catalogue object.
    EXPECT_NE(Read(in + "/o.skylist").find("\tCommonName=M 13\r\n\tCatalogNumber=M 13\r\n"),
              std::string::npos);
}

// A fresh working folder with links to the suite's catalogues.
std::string LinkedWorkDir(const std::string& name)
{
    // Each caller gets an Option folder of its own, while the catalogues are shared through
    // symlinks to the suite's copies. WorkDir seeds those copies first if needed.
    const std::string d = Dir(name);
    fs::create_symlink(WorkDir() + "/Star.dat", d + "/Star.dat");
    fs::create_symlink(WorkDir() + "/Unsta.dat", d + "/Unsta.dat");
    return d;
}

// The returned names are sorted, so they can be compared with a fixed vector. They are empty when
// the Option folder does not exist.
std::vector<std::string> OptionNames(const std::string& wd)
{
    std::vector<std::string> names;
    // Without this check, directory_iterator would throw on a folder that is missing.
    if (fs::exists(wd + "/Option"))
        for (const auto& e : fs::directory_iterator(wd + "/Option"))
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string JsonLists(const std::vector<std::string>& titles)
{
    std::string j = "{\"observingLists\": {";
    // The keys k100, k101 and so on are distinct, so duplicate titles are still separate lists.
    // Titles are pasted in unescaped, so they must not contain quotes or backslashes. Every list
    // holds M31.
    for (std::size_t i = 0; i < titles.size(); ++i)
        j += (i ? ", " : "") + std::string("\"k") + std::to_string(100 + i) + "\": {\"name\": \""
             + titles[i] + "\", \"objects\": [{\"name\": \"M31\"}]}";
    return j + "}}";
}

// Lists of one file whose titles share their first 64 name bytes each get a
// file of their own, within the name limit; the command ends (it is run
// under a time limit, which ended it before).
TEST(ListCommands, SharedLongTitlesGetNumberedNamesWithinTheLimit)
{
    // The third case has a title whose first 62 bytes are followed by "_2". It can clash with a
    // numbered name made for the other two titles, and all three must still get files.
    const struct {
        std::vector<std::string> titles;
        std::size_t files;
    } cases[] = {
        {{std::string(70, 'L'), std::string(70, 'L')}, 2},
        {std::vector<std::string>(12, std::string(62, 'M')), 12},
        {{std::string(64, 'N'), std::string(64, 'N') + "x", std::string(62, 'N') + "_2"}, 3},
    };
    for (const auto& c : cases) {
        const std::string wd = LinkedWorkDir("long"), in = Dir("longin");
        Write(in + "/l.json", JsonLists(c.titles));
        const ProgramRun r = RunProgram(Import(wd, in + "/l.json"), "timeout 120");
        ASSERT_EQ(r.status, 0) << c.titles[0] << r.err;
        const std::vector<std::string> names = OptionNames(wd);
        EXPECT_EQ(names.size(), c.files) << c.titles[0];
        for (const std::string& n : names)
            EXPECT_LE(n.size(), 64u + 4u) << n;
    }
}

// Two imports of one title at the same moment, without --replace: exactly
// one writes the file, the other ends as when the file was there before;
// with --replace both succeed and the file is one of the two whole lists.
TEST(ListCommands, ConcurrentImportsOfOneTitleHaveExactlyOneWinner)
{
    // The sanitizer build runs 5 + 1 = 6 rounds; other builds run 30 + 5 = 35 rounds.
    const int rounds = kSanitizerBuild ? 5 : 30, replaceRounds = kSanitizerBuild ? 1 : 5;
    const std::string wd = WorkDir(), in = Dir("race");
    Write(in + "/a.txt", "M31\n");
    Write(in + "/b.txt", "Sirius\n");
    const std::string lists[2] = {"1,1,0,004244,+411609,RED,M31,0,0,RED,0,0,0,0,0\r\n",
                                  "1,1,0,064509,-164258,RED,Sirius,0,0,RED,0,0,0,0,0\r\n"};
    for (int round = 0; round < rounds + replaceRounds; ++round) {
        const bool replace = round >= rounds;
        // A new title each round keeps the file from an earlier round from deciding the race.
        const std::string title = "Race" + std::to_string(round);
        const std::string base = in + "/r" + std::to_string(round);
        std::string script;
        // Each process is started in the background with '&'. Its output and errors go to files of
        // its own, and its pid is kept in p0 or p1.
        for (int k = 0; k < 2; ++k)
            script += ShellQuote(ProgramPath()) + " "
                      + Import(wd, in + (k ? "/b.txt" : "/a.txt"),
                               " --title " + title + (replace ? " --replace" : ""))
                      + " >" + base + std::to_string(k) + ".out 2>" + base + std::to_string(k)
                      + ".err & p" + std::to_string(k) + "=$!; ";
        // Waiting on each pid in turn stores that process's own exit status in its own .st file.
        script += "wait $p0; echo $? >" + base + "0.st; wait $p1; echo $? >" + base + "1.st";
        // The shell is the program run here, and it starts both imports at almost the same moment.
        ASSERT_EQ(RunProgram("-c " + ShellQuote(script), "", "", "/bin/sh").status, 0);
        ProgramRun runs[2];
        for (int k = 0; k < 2; ++k) {
            const std::string b = base + std::to_string(k);
            runs[k].status = std::stoi(Read(b + ".st"));
            runs[k].out = Read(b + ".out");
            runs[k].err = Read(b + ".err");
        }
        const std::string got = Read(wd + "/Option/" + title + ".opt");
        const std::string what = "round " + std::to_string(round);
        if (replace) {
            EXPECT_EQ(runs[0].status, 0) << what << runs[0].err;
            EXPECT_EQ(runs[1].status, 0) << what << runs[1].err;
            // With --replace the later writer wins. Either way the file must hold one whole list,
            // never lines of both.
            EXPECT_TRUE(got == title + "\r\n" + lists[0] || got == title + "\r\n" + lists[1])
                << what << got;
            continue;
        }
        // Each successful run adds one, so the count is 0, 1 or 2.
        const int winners = (runs[0].status == 0) + (runs[1].status == 0);
        ASSERT_EQ(winners, 1) << what << ": " << runs[0].err << runs[1].err;
        const int w = runs[0].status == 0 ? 0 : 1;
        EXPECT_NE(runs[w].out.find("imported 1 object into Option/" + title + ".opt"),
                  std::string::npos)
            << what << runs[w].out;
        // The loser must print the same line as when the file already stood before the run.
        ExpectFailure(runs[1 - w], 2, "import-list",
                      "Option/" + title + ".opt exists (give --replace to overwrite it)", what);
        // Process 0 read a.txt, so if it wins the file holds the M31 list; otherwise it holds the
        // Sirius list.
        EXPECT_EQ(got, title + "\r\n" + lists[w]) << what;
    }
    // No name containing ".tmp" may remain after any round.
    for (const std::string& n : OptionNames(wd))
        EXPECT_EQ(n.find(".tmp"), std::string::npos) << "temporary left: " << n;
}

// An import of several lists writes all of them or none: a later file that
// cannot be written leaves the earlier ones unwritten (a replaced file keeps
// its contents), and the one failure line says why. The same holds when
// standard output cannot take the announcement.
TEST(ListCommands, ImportOfSeveralListsIsAllOrNothing)
{
    const struct {
        const char* what;
        std::string more, redirect;
        // This flag also tells whether AonOne.opt must afterwards still hold "old\r\n" or not
        // exist at all.
        bool oldOne; // Option/AonOne.opt stands before, with old contents
        int status;
        // notNamed is text that must not appear on standard error. Here that is a hint to use
        // --replace, or an "imported" announcement.
        std::string named, notNamed;
    } cases[] = {
        {"folder, no --replace", "", "", false, 2, "Option/AonTwo.opt is a folder", "--replace"},
        {"folder, --replace", " --replace", "", true, 2, "Option/AonTwo.opt is a folder",
         "--replace"},
        {"closed standard output", "", ">&-", false, 1, "cannot write the output", "imported"},
        {"full standard output", " --replace", ">/dev/full", true, 1, "cannot write the output",
         "imported"},
    };
    for (const auto& c : cases) {
        const std::string wd = LinkedWorkDir("aon"), in = Dir("aonin");
        Write(in + "/l.json", JsonLists({"AonOne", "AonTwo"}));
        // The Option folder exists beforehand, so the first list could be written if nothing
        // stopped it.
        fs::create_directories(wd + "/Option");
        if (c.oldOne)
            Write(wd + "/Option/AonOne.opt", "old\r\n");
        // A folder standing at the second list's path makes that list unwritable. This happens
        // only in the two status-2 cases.
        if (c.status == 2)
            fs::create_directories(wd + "/Option/AonTwo.opt");
        // The redirect is added to the command line: ">&-" closes standard output, and
        // ">/dev/full" makes every write to it fail.
        const ProgramRun r = RunProgram(Import(wd, in + "/l.json", c.more), "", c.redirect);
        ExpectFailure(r, c.status, "import-list", c.named, c.what);
        EXPECT_EQ(r.err.find(c.notNamed), std::string::npos) << c.what << ": " << r.err;
        if (c.oldOne) {
            EXPECT_EQ(Read(wd + "/Option/AonOne.opt"), "old\r\n") << c.what;
        } else {
            EXPECT_FALSE(fs::exists(wd + "/Option/AonOne.opt")) << c.what;
        }
        // In the output cases, neither list may be left behind, not even the second one.
        if (c.status != 2) {
            EXPECT_FALSE(fs::exists(wd + "/Option/AonTwo.opt")) << c.what;
        }
        for (const std::string& n : OptionNames(wd))
            EXPECT_EQ(n.find(".tmp"), std::string::npos) << c.what << ": left " << n;
    }
}

// Titles and labels: control bytes dropped (TAB a blank), non-ASCII titles
// get file names of their own, text the user gave is echoed as quoted
// UTF-8 of bounded length, export-list writes no control bytes.
TEST(ListCommands, UserTextInFilesAndMessages)
{
    const std::string wd = LinkedWorkDir("text"), in = Dir("textin");
    // JSON escapes bring control characters; two Japanese titles of one length
    Write(in + "/c.json",
          "{\"observingLists\": {\"a\": {\"name\": \"Ctl\\u0000\\u001b[31m\\tOne\", \"objects\": "
          "[{\"name\": \"M\\u000131\\u0007\"}, {\"name\": \"Sp\\tot\", \"ra\": \"1h\", \"dec\": "
          "\"2\"}]}, \"b\": {\"name\": \"\xE5\x8C\x97\xE5\x8C\x97\", \"objects\": [{\"name\": "
          "\"M31\"}]}, \"c\": {\"name\": \"\xE6\x9D\xB1\xE6\x9D\xB1\", \"objects\": [{\"name\": "
          "\"M31\"}]}}}");
    // Three lists are imported; each of them has at least one object that resolves.
    const ProgramRun r = RunProgram(Import(wd, in + "/c.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    // Each title becomes a file name with '_' standing for each byte outside the accepted set. The
    // two Japanese titles are 6 bytes each, so both become "______", and only their suffixes keep
    // them apart.
    EXPECT_EQ(OptionNames(wd), (std::vector<std::string>{"Ctl_31m_One-41b35eb6.opt",
                                                         "______-8372fb01.opt",
                                                         "______-dca531fd.opt"}));
    const std::string one = Read(wd + "/Option/Ctl_31m_One-41b35eb6.opt");
    // NUL and ESC are dropped and TAB becomes a blank, giving "Ctl[31m One". The name
    // "M\x0131\x07" resolves as M31 once its controls are gone. The position "1h" with "2" gives
    // 010000 and +020000.
    EXPECT_EQ(one, "Ctl[31m One\r\n1,1,0,004244,+411609,RED,M31,0,0,RED,0,0,0,0,0\r\n"
                   "2,1,0,010000,+020000,RED,Sp ot,0,0,RED,0,0,0,0,0\r\n");
    // --title: the control byte goes
    Write(in + "/t.txt", "M31\n");
    // The shell's printf builds a title of byte 0x01 followed by "ab". Only "ab" remains, in the
    // file name ab.opt and as the first line.
    ASSERT_EQ(RunProgram(Import(wd, in + "/t.txt", " --title \"$(printf '\\001ab')\"")).status, 0);
    EXPECT_EQ(Read(wd + "/Option/ab.opt").substr(0, 4), "ab\r\n");

    // export-list: a hand-written file with control bytes in a name
    Write(wd + "/Option/hand.opt",
          "Hand\r\n1,1,0,004244,+411609,RED,a\x01" "b\x1B[2J,0,0,RED,0,0,0,0,0\r\n");
    for (const char* format : {"csv", "text", "skylist"}) {
        const ProgramRun e = RunProgram(std::string("export-list hand.opt --format ") + format
                                        + " --workdir " + ShellQuote(wd));
        ASSERT_EQ(e.status, 0) << format << e.err;
        // The printable bytes of the name are kept and only the control bytes go, so
        // "a\x01b\x1B[2J" comes out as "ab[2J".
        EXPECT_NE(e.out.find("ab[2J"), std::string::npos) << format << e.out;
        EXPECT_EQ(e.out.find('\x01'), std::string::npos) << format;
        EXPECT_EQ(e.out.find('\x1B'), std::string::npos) << format;
    }

    // messages: one line, quoted controls, cut input, UTF-8
    Write(in + "/sjis.txt", "\x96\x6B\x82\xCC\x89\xBD\x82\xA9\r\n"); // "北のなにか" unknown
    // A single label of 100000 bytes; the message must show it only cut short.
    Write(in + "/long.txt", std::string(100000, 'Q') + "\n");
    const struct {
        std::string args;
        std::string named;
    } failures[] = {
        {Import(wd, in + "/no\nsuch\x1B[2J.txt"), "no\\nsuch\\x1b[2J.txt"},
        {Import(wd, in + "/" + std::string(3000, 'p') + ".txt"), std::string(150, 'p')},
        {Import(wd, in + "/sjis.txt"), "\xE5\x8C\x97\xE3\x81\xAE"},
        {Import(wd, in + "/long.txt"), "QQQQ..."},
        {Import(wd, in + "/t.txt", " --encoding ebcdic"), "--encoding"},
    };
    for (const auto& f : failures) {
        const ProgramRun e = RunProgram(f.args);
        // The context text is cut to 80 bytes because some argument strings are more than 3000
        // bytes long.
        ExpectFailure(e, 2, "import-list", f.named, f.args.substr(0, 80));
        EXPECT_LT(e.err.size(), 700u) << e.err.substr(0, 300);
        EXPECT_EQ(e.err.find('\x1B'), std::string::npos);
    }
}

// CSV cells that would be formulas: guarded on export, the guard taken off
// on import, so CSV -> import -> CSV gives the same bytes; positions are
// never touched.
TEST(ListCommands, CsvFormulaCellsRoundTrip)
{
    const std::string wd = LinkedWorkDir("formula"), in = Dir("formulain");
    // The first label is quoted so that its apostrophe guard stays inside a CSV cell. Each of the
    // four guarded labels starts with '=', '+', '-' or '@' once the guard is removed.
    Write(in + "/f.csv", "Name,RA,Dec\n\"'=HYPERLINK(1)\",01:00:00,-01:00:00\n'+x,02:00:00,+02:00:00\n"
                         "'-y,03:00:00,-03:00:00\n'@z,04:00:00,+04:00:00\nplain,05:00:00,-05:00:00\n");
    ASSERT_EQ(RunProgram(Import(wd, in + "/f.csv")).status, 0);
    // Import stores the label without its guard.
    EXPECT_NE(Read(wd + "/Option/f.opt").find(",RED,=HYPERLINK(1),"), std::string::npos)
        << Read(wd + "/Option/f.opt");
    const ProgramRun e = RunProgram("export-list f.opt --format csv --workdir " + ShellQuote(wd));
    ASSERT_EQ(e.status, 0) << e.err;
    // Export puts the apostrophe back, ends lines with CRLF although the input used LF, and leaves
    // "-01:00:00" unguarded because it is a position.
    EXPECT_EQ(e.out, "Name,RA,Dec\r\n'=HYPERLINK(1),01:00:00,-01:00:00\r\n'+x,02:00:00,+02:00:00\r\n"
                     "'-y,03:00:00,-03:00:00\r\n'@z,04:00:00,+04:00:00\r\n"
                     "plain,05:00:00,-05:00:00\r\n");
    Write(in + "/g.csv", e.out);
    ASSERT_EQ(RunProgram(Import(wd, in + "/g.csv")).status, 0);
    const ProgramRun again =
        RunProgram("export-list g.opt --format csv --workdir " + ShellQuote(wd));
    // Export, import and export again give byte-identical text.
    EXPECT_EQ(again.out, e.out);
}

// Latin-1 labels: the default reads them as Shift-JIS and says so once;
// --encoding latin-1 keeps them.
TEST(ListCommands, EncodingOption)
{
    const std::string wd = LinkedWorkDir("enc"), in = Dir("encin");
    // Each label holds one byte above 0x7F, and that byte is not valid UTF-8 on its own.
    Write(in + "/n.csv", "Name,RA,Dec\nN\xE9" "buleuse,01:00:00,+01:00:00\nM\xE9" "lange,02:00:00,+02:00:00\n");
    const ProgramRun d = RunProgram(Import(wd, in + "/n.csv"));
    ASSERT_EQ(d.status, 0) << d.err;
    const std::string note = "labels read as Shift-JIS; give --encoding latin-1 if they look wrong\n";
    ASSERT_NE(d.out.find(note), std::string::npos) << d.out;
    // find and rfind agree only when the note occurs exactly once.
    EXPECT_EQ(d.out.find(note), d.out.rfind(note)) << "said once";
    const ProgramRun l = RunProgram(Import(wd, in + "/n.csv", " --encoding latin-1 --replace"));
    ASSERT_EQ(l.status, 0) << l.err;
    EXPECT_EQ(l.out.find("Shift-JIS"), std::string::npos) << l.out;
    // Read as Latin-1, that single byte becomes two bytes of UTF-8 in the option file.
    EXPECT_EQ(Read(wd + "/Option/n.opt"),
              "n\r\n1,1,0,010000,+010000,RED,N\xC3\xA9" "buleuse,0,0,RED,0,0,0,0,0\r\n"
              "2,1,0,020000,+020000,RED,M\xC3\xA9" "lange,0,0,RED,0,0,0,0,0\r\n");
    // Asking for UTF-8 makes the same bytes a refusal with status 2, instead of a guess.
    ExpectFailure(RunProgram(Import(wd, in + "/n.csv", " --encoding utf-8 --replace")), 2,
                  "import-list", "not valid UTF-8", "--encoding utf-8");
}

// More option files than the window reads: import-list says so.
TEST(ListCommands, ImportSaysWhenTheWindowWillNotReadEveryFile)
{
    const std::string wd = LinkedWorkDir("limit"), in = Dir("limitin");
    fs::create_directories(wd + "/Option");
    // 1000 files stand in the folder beforehand, so the new a.opt makes 1001.
    for (int i = 0; i < 1000; ++i)
        Write(wd + "/Option/x" + std::to_string(i) + ".opt", "X\r\n");
    Write(in + "/a.txt", "M31\n");
    const ProgramRun r = RunProgram(Import(wd, in + "/a.txt"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("note: the Option folder holds 1001 option files; the window reads "
                         "only the first 1000 (in name order)\n"),
              std::string::npos)
        << r.out;
    // With one file removed and a.opt rewritten under --replace, the folder holds exactly 1000
    // files, so no note is printed.
    fs::remove(wd + "/Option/x0.opt");
    const ProgramRun under = RunProgram(Import(wd, in + "/a.txt", " --replace"));
    ASSERT_EQ(under.status, 0) << under.err;
    EXPECT_EQ(under.out.find("the window reads"), std::string::npos) << under.out;
}

} // namespace
