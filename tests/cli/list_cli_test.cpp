// import-list and export-list run as separate processes: the option file
// written and what the command says, the refusals (one line, status 2,
// nothing written), and the round trip through every export format.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder of this process for `name`.
std::string Dir(const std::string& name)
{
    const std::string d = testing::TempDir() + "orv_lists_" + std::to_string(getpid()) + "_" + name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string Import(const std::string& wd, const std::string& file, const std::string& more = "")
{
    return "import-list " + ShellQuote(file) + " --workdir " + ShellQuote(wd) + more;
}

// The working folder, seeded with the catalogues once for the whole suite.
const std::string& WorkDir()
{
    static const std::string wd = [] {
        const std::string d = Dir("wd");
        const std::string src = std::string(ORV_SOURCE_DIR) + "/data/";
        fs::copy_file(src + "Star.dat", d + "/Star.dat");
        fs::copy_file(src + "Unsta.dat", d + "/Unsta.dat");
        return d;
    }();
    return wd;
}

TEST(ListCommands, ImportWritesOneOptionFileAndSaysWhatItDid)
{
    const std::string wd = WorkDir(), in = Dir("in");
    Write(in + "/my list.txt", "M31\r\nSaturn\r\nNGC 224\r\nXyzzy\r\nSirius\r\n");
    const ProgramRun r = RunProgram(Import(wd, in + "/my list.txt", " --colour navy --mark 3"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(wd + "/Option/my_list.opt"),
              "my list\r\n1,3,0,004244,+411609,NAVY,M31,0,0,NAVY,0,0,0,0,0\r\n"
              "2,3,0,064509,-164258,NAVY,Sirius,0,0,NAVY,0,0,0,0,0\r\n");
    EXPECT_NE(r.out.find("2 objects imported"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 duplicate dropped"), std::string::npos) << r.out;
    // each skipped row named on standard error
    EXPECT_NE(r.err.find("'Saturn'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("'Xyzzy'"), std::string::npos) << r.err;

    // the file exists: refused without --replace, replaced with it
    const ProgramRun again = RunProgram(Import(wd, in + "/my list.txt", " --title Other"));
    EXPECT_EQ(again.status, 0) << again.err;
    ExpectFailure(RunProgram(Import(wd, in + "/my list.txt")), 2, "import-list", "--replace",
                  "existing file");
    Write(in + "/my list.txt", "Betelgeuse\n");
    ASSERT_EQ(RunProgram(Import(wd, in + "/my list.txt", " --replace")).status, 0);
    EXPECT_EQ(Read(wd + "/Option/my_list.opt"),
              "my list\r\n1,1,0,055510,+072426,RED,Betelgeuse,0,0,RED,0,0,0,0,0\r\n");
}

TEST(ListCommands, JsonGivesOneFilePerList)
{
    const std::string wd = WorkDir(), in = Dir("json");
    Write(in + "/l.json",
          "{\"observingLists\": {\"a\": {\"name\": \"Jx One\", \"objects\": [{\"name\": \"M31\"}]},"
          " \"b\": {\"name\": \"Jx Two\", \"objects\": [{\"designation\": \"M 13\"}]},"
          " \"c\": {\"name\": \"Jx Three\", \"objects\": [{\"name\": \"Mars\"}]}}}");
    const ProgramRun r = RunProgram(Import(wd, in + "/l.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(wd + "/Option/Jx_One.opt"));
    EXPECT_TRUE(fs::exists(wd + "/Option/Jx_Two.opt"));
    EXPECT_FALSE(fs::exists(wd + "/Option/Jx_Three.opt")) << "a list with nothing usable";
    ExpectFailure(RunProgram(Import(wd, in + "/l.json", " --title T --replace")), 2,
                  "import-list", "--title", "--title with several lists");
}

TEST(ListCommands, BadInputIsRefusedAndNothingWritten)
{
    const std::string wd = Dir("bad"), in = Dir("badin");
    Write(in + "/empty.csv", "");
    Write(in + "/binary.txt", std::string("M31\0\x01\xFF\xFE", 7));
    Write(in + "/noname.csv", "Ra,Dec\r\n10,20\r\n");
    Write(in + "/unknown.txt", "Xyzzy\r\nJupiter\r\n");
    {
        // 50 MB of garbage
        std::ofstream big(in + "/garbage.skylist", std::ios::binary);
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
        {Import(wd, in + "/unknown.txt"), "no usable object"},
        {Import(wd, in + "/missing.txt"), "missing.txt"},
        {Import(wd, in + "/unknown.txt", " --colour pink"), "--colour"},
        {Import(wd, in + "/unknown.txt", " --mark 6"), "--mark"},
        {"import-list --workdir " + ShellQuote(wd), "list file"},
        {"export-list x.opt --format xml --workdir " + ShellQuote(wd), "--format"},
        {"export-list nothing.opt --format csv --workdir " + ShellQuote(wd), "nothing.opt"},
    };
    for (const auto& c : cases) {
        const std::string who = c.args.substr(0, c.args.find(' '));
        ExpectFailure(RunProgram(c.args), 2, who, c.named, c.args);
    }
    EXPECT_FALSE(fs::exists(wd + "/Option")) << "nothing written";
    fs::remove(in + "/garbage.skylist");
}

TEST(ListCommands, RoundTripThroughEveryFormatKeepsThePoints)
{
    const std::string wd = WorkDir(), in = Dir("rt");
    Write(in + "/rt.csv", "Name,RA,Dec\n\"Spot, one\",01:02:03,-04:05:06\nM 13,,\nSirius,,\n"
                          "Great Orion nebula,,\n");
    ASSERT_EQ(RunProgram(Import(wd, in + "/rt.csv", " --replace")).status, 0);
    const std::string original = Read(wd + "/Option/rt.opt");
    // the names-only formats keep what the catalogues can find again
    Write(in + "/named.txt", "M 13\nSirius\nGreat Orion nebula\nNGC 7000\n");
    ASSERT_EQ(RunProgram(Import(wd, in + "/named.txt", " --replace")).status, 0);
    const std::string named = Read(wd + "/Option/named.opt");
    const struct {
        const char* list;
        const char* format;
        const std::string* want;
    } cases[] = {
        {"rt.opt", "csv", &original},
        {"named.opt", "csv", &named},
        {"named.opt", "skylist", &named},
        {"named.opt", "text", &named},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.list) + " " + c.format;
        const std::string out = in + "/back." + c.format;
        const ProgramRun e = RunProgram("export-list " + std::string(c.list) + " --format "
                                        + c.format + " --workdir " + ShellQuote(wd));
        ASSERT_EQ(e.status, 0) << what << e.err;
        Write(out, e.out);
        const std::string title = std::string(c.list).substr(0, std::string(c.list).find('.'));
        const ProgramRun i =
            RunProgram(Import(wd, out, " --title " + title + "_back --replace"));
        ASSERT_EQ(i.status, 0) << what << i.err;
        std::string back = Read(wd + "/Option/" + title + "_back.opt");
        // the same points under the same labels; only the title differs
        ASSERT_NE(back.find("\r\n"), std::string::npos) << what;
        EXPECT_EQ(back.substr(back.find("\r\n")), c.want->substr(c.want->find("\r\n"))) << what;
    }
    // an option file named by a path; --out writes the file
    const ProgramRun o = RunProgram("export-list " + ShellQuote(wd + "/Option/named.opt")
                                    + " --format skylist --out " + ShellQuote(in + "/o.skylist")
                                    + " --workdir " + ShellQuote(wd));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(Read(in + "/o.skylist").find("\tCommonName=M 13\r\n\tCatalogNumber=M 13\r\n"),
              std::string::npos);
}

} // namespace
