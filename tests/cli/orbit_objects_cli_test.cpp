// Imported comets and minor planets in the commands: info by name and by
// kind 6 or 7, find, render picture; built-in bodies keep their names.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <cstdlib>
#include <string>

namespace {

// Joins ORV_SOURCE_DIR with data/orbits/ and the given file name, so the samples are read where
// they lie in the source tree.
std::string Sample(const char* name)
{
    return std::string(ORV_SOURCE_DIR) + "/data/orbits/" + name;
}

// A working folder with the minor-planet and comet samples and one
// synthetic line: the Ceres sample's elements under the number and name of
// (85) Io, so that the name Io is held by a satellite and a minor planet.
const std::string& Folder()
{
    // A function-local static, so the folder is made and the three files imported once per test
    // run, on the first call; every test here that calls In or Folder then shares that folder,
    // including the files other tests write into it.
    static const std::string wd = [] {
        const std::string d = FreshDir("orbit_objects_cli_", "wd");
        std::string line = ReadBytes(Sample("sample-minor-planets.txt"));
        // Keeps the text from the line starting 00001 on; the match must follow a newline, and the
        // +1 drops that newline so the kept text begins with the number.
        line = line.substr(line.find("\n00001") + 1);
        line = line.substr(0, line.find('\n'));
        // The first five characters are the number field, so 00001 becomes 00085; the name text
        // "(1) Ceres" is exactly 9 characters and gives way to the 7 of "(85) Io".
        line.replace(0, 5, "00085");
        line.replace(line.find("(1) Ceres"), 9, "(85) Io");
        WriteBytes(d + "/synthetic-io.txt", "Synthetic elements for a test\n" + line + "\n");
        // All three files go in one import-orbits run. EXPECT_EQ rather than ASSERT_EQ, since
        // gtest's ASSERT macros can only be used in a function returning void and this lambda
        // returns the path.
        const ProgramRun r = RunProgram("--workdir " + ShellQuote(d) + " import-orbits " +
                                        ShellQuote(Sample("sample-minor-planets.txt")) + " " +
                                        ShellQuote(Sample("sample-comets.txt")) + " " +
                                        ShellQuote(d + "/synthetic-io.txt"));
        EXPECT_EQ(r.status, 0) << r.err;
        return d;
    }();
    return wd;
}

// Prefixes every command with the shared working folder; the first call triggers the import in
// Folder.
ProgramRun In(const std::string& args)
{
    return RunProgram("--workdir " + ShellQuote(Folder()) + " " + args);
}

// Blank on both sides, so it can stand between a command word and the next option.
const char* const kUtc = " --utc 2026-01-10T00:00 ";

// "type": N, "index": K of a JSON record.
int JsonInt(const std::string& json, const std::string& key, std::size_t from = 0)
{
    // The pattern is a quote, the key, a quote, a colon and a blank, 4 characters besides the key,
    // hence the offset below: for "type": 6 the number starts 8 characters after at. A missing key
    // fails the test and gives -1; from lets the search start inside a record found earlier.
    const std::size_t at = json.find("\"" + key + "\": ", from);
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size() + 4);
}

TEST(OrbitObjectsCli, InfoFindsImportedBodiesByName)
{
    // Each case pairs a name, number or designation with the start of the text answer and the JSON
    // type code; Io asked by name answers the satellite (type 5), while 85 or (85) Io reach the
    // minor planet of that name.
    const struct {
        const char* object;
        const char* first; // the first line starts so
        int type;
    } cases[] = {
        {"2P/Encke", "[Comet] 2P/Encke Mag:", 6},
        {"Ceres", "[Minor planet] (1) Ceres Mag:", 7},
        {"(1) Ceres", "[Minor planet] (1) Ceres Mag:", 7},
        {"4", "[Minor planet] (4) Vesta Mag:", 7},
        {"85", "[Minor planet] (85) Io Mag:", 7},
        {"(85) Io", "[Minor planet] (85) Io Mag:", 7},
        {"C/1995 O1", "[Comet] C/1995 O1 (Hale-Bopp) Mag:", 6},
        {"Io", "[ Io] Mag:", 5},
        {"Europa", "[ Europa] Mag:", 5},
        {"Pluto", "[Pluto] Mag:", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        const ProgramRun t = In(std::string("info") + kUtc + "--object " + ShellQuote(c.object));
        ASSERT_EQ(t.status, 0) << t.err;
        // rfind with position 0 only looks for a match at the very start, so 0 means the output
        // begins with the expected text.
        EXPECT_EQ(t.out.rfind(c.first, 0), 0u) << t.out;
        const ProgramRun j =
            In(std::string("info") + kUtc + "--json --object " + ShellQuote(c.object));
        ASSERT_EQ(j.status, 0) << j.err;
        EXPECT_EQ(JsonInt(j.out, "type"), c.type) << j.out;
    }
    // No imported body has the number 86, so it is refused with status 2 and the message repeats
    // the text as given.
    const ProgramRun none = In(std::string("info") + kUtc + "--object 86");
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("unknown --object '86'"), std::string::npos) << none.err;
}

// find lists an imported body with its kind and identity; info --type and
// render picture --type take that identity; the other kind is refused.
TEST(OrbitObjectsCli, FindGivesTheIdentityInfoAndPictureTake)
{
    const struct {
        const char* query;
        const char* kind;
        int type;
        const char* first;
    } cases[] = {
        {"Encke", "comet", 6, "[Comet] 2P/Encke Mag:"},
        {"Vesta", "minor planet", 7, "[Minor planet] (4) Vesta Mag:"},
    };
    // One picture per case, compared after the loop; n counts the pictures read so far.
    std::string pictures[2];
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const ProgramRun f = In(std::string("find --json ") + c.query);
        ASSERT_EQ(f.status, 0) << f.err;
        // Finds the record of the wanted kind; type and index are then read from that point on, so
        // the first of each after the kind must belong to the same record.
        const std::size_t at = f.out.find(std::string("\"kind\": \"") + c.kind + "\"");
        ASSERT_NE(at, std::string::npos) << f.out;
        EXPECT_EQ(JsonInt(f.out, "type", at), c.type);
        const int index = JsonInt(f.out, "index", at);
        const std::string id = " --type " + std::to_string(c.type) + " --index " + std::to_string(index);
        const ProgramRun t = In(std::string("info") + kUtc + id);
        ASSERT_EQ(t.status, 0) << t.err;
        EXPECT_EQ(t.out.rfind(c.first, 0), 0u) << t.out;
        EXPECT_NE(t.out.find(" Distance(Helio):"), std::string::npos) << t.out;
        EXPECT_NE(t.out.find(" elements "), std::string::npos) << "years from the epoch: " << t.out;

        // 13 minus the type swaps the two kinds: 6 gives 7 and 7 gives 6, so the same index is
        // asked under the kind it does not belong to.
        const std::string other = " --type " + std::to_string(13 - c.type) + " --index " + std::to_string(index);
        const ProgramRun wrong = In(std::string("info") + kUtc + other);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_NE(wrong.err.find(" is no "), std::string::npos) << wrong.err;

        // kind[0] is c for comet and m for minor planet, so the cases write picture-c.png and
        // picture-m.png and do not overwrite each other.
        const std::string png = Folder() + "/picture-" + c.kind[0] + ".png";
        const ProgramRun p = In(std::string("render picture") + kUtc + id + " --out " + ShellQuote(png));
        ASSERT_EQ(p.status, 0) << p.err;
        // n is raised here, so the picture just read is pictures[n - 1].
        pictures[n++] = ReadBytes(png);
        EXPECT_FALSE(pictures[n - 1].empty());
        // The same output path is reused; only the refusal's status is checked.
        const ProgramRun pw = In(std::string("render picture") + kUtc + other + " --out " + ShellQuote(png));
        EXPECT_EQ(pw.status, 2) << pw.err;
    }
    EXPECT_NE(pictures[0], pictures[1]) << "a comet is drawn unlike a minor planet";
}

TEST(OrbitObjectsCli, IndexOutsideTheImportedBodiesIsRefused)
{
    // 9999 lies past the imported bodies and -1 below the first; render picture is held to the
    // same check as info.
    const std::string cases[] = {"info" + std::string(kUtc) + "--type 7 --index 9999",
                                 "info" + std::string(kUtc) + "--type 6 --index -1",
                                 "render picture" + std::string(kUtc) +
                                     "--type 7 --index 9999 --out " + ShellQuote(Folder() + "/x.png")};
    for (const std::string& c : cases) {
        const ProgramRun r = In(c);
        EXPECT_EQ(r.status, 2) << c;
        EXPECT_NE(r.err.find("--index of an imported body must be"), std::string::npos) << r.err;
    }
}

// A damaged stored file is named once, with the rest still found.
TEST(OrbitObjectsCli, DamagedStoredFileIsNamedAndTheRestFound)
{
    // A folder of its own, so the damaged file never reaches the shared one.
    const std::string wd = FreshDir("orbit_objects_cli_", "damaged");
    ASSERT_EQ(RunProgram("--workdir " + ShellQuote(wd) + " import-orbits " +
                         ShellQuote(Sample("sample-comets.txt")))
                  .status,
              0);
    // A stored file holding only its first header line and nothing after it.
    WriteBytes(wd + "/Orbits/broken.orb", "ORVORB1\n");
    const ProgramRun r =
        RunProgram("--workdir " + ShellQuote(wd) + " info" + kUtc + "--object 2P/Encke");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("[Comet] 2P/Encke", 0), 0u) << r.out;
    const std::string note = "note: Orbits/broken.orb: ";
    const std::size_t at = r.err.find(note);
    ASSERT_NE(at, std::string::npos) << r.err;
    // Searching again past the first hit must find nothing, which shows the note appears once.
    EXPECT_EQ(r.err.find(note, at + 1), std::string::npos) << "named once: " << r.err;
}

// import-list writes an entry of an imported body with its key, so that the
// entry follows the body and survives a new import of its elements.
TEST(OrbitObjectsCli, ImportListKeepsImportedBodiesByKey)
{
    // A comet designation, a minor-planet number, a deep-sky object and a built-in planet, one per
    // line.
    WriteBytes(Folder() + "/tonight.txt", "2P/Encke\n4\nM31\nJupiter\n");
    const ProgramRun r = In("import-list " + ShellQuote(Folder() + "/tonight.txt") + " --replace");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string opt = ReadBytes(Folder() + "/Option/tonight.opt");
    // Imported bodies get an orbit: key, the designation for the comet and # with the number for
    // the numbered minor planet, while M31 keeps 0 in that field; every row ends in CR LF.
    EXPECT_NE(opt.find(",2P/Encke,0,0,RED,orbit:2P/Encke,0,0,0,0\r\n"), std::string::npos) << opt;
    EXPECT_NE(opt.find(",4,0,0,RED,orbit:#4,0,0,0,0\r\n"), std::string::npos) << opt;
    EXPECT_NE(opt.find(",M31,0,0,RED,0,0,0,0,0\r\n"), std::string::npos) << opt;
    // Jupiter is left out of the list, and the error output says why.
    EXPECT_EQ(opt.find("Jupiter"), std::string::npos) << opt;
    EXPECT_NE(r.err.find("a body of the solar system, which moves"), std::string::npos) << r.err;
}

} // namespace
