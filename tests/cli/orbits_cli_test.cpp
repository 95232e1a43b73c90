// "orvane3 import-orbits": the samples of the three formats are stored in
// the working folder's Orbits folder and read back unchanged; bad input is
// refused with one line and nothing written.
#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "ephem/orbit_formats.h"
#include "ephem/orbit_store.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Path of a sample file under the source tree's data/orbits folder.
std::string Sample(const char* name)
{
    return std::string(ORV_SOURCE_DIR) + "/data/orbits/" + name;
}

// files arrives already quoted and joined, so several files and flags such as --replace pass as
// one string.
ProgramRun Import(const std::string& workDir, const std::string& files)
{
    return RunProgram("--workdir " + ShellQuote(workDir) + " import-orbits " + files);
}

TEST(OrbitsCommand, SamplesAreStoredAndReadBackUnchanged)
{
    const std::string wd = FreshDir("orbits_cli_", "samples");
    const ProgramRun r = Import(wd, ShellQuote(Sample("sample.edb")) + " " +
                                        ShellQuote(Sample("sample-minor-planets.txt")) + " " +
                                        ShellQuote(Sample("sample-comets.txt")));
    ASSERT_EQ(r.status, 0) << r.err;
    // The summary names the format found for each file, its counts and the stored path, made from
    // the input's stem with .orb.
    EXPECT_NE(r.out.find("sample.edb (XEphem lines): 11 bodies read, 1 line skipped, 0 lines "
                         "refused; stored as Orbits/sample.orb"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("(minor-planet lines): 4 bodies read, 6 lines skipped"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("(comet lines): 7 bodies read"), std::string::npos) << r.out;
    // The comets of the comet sample are those of the database sample.
    EXPECT_NE(r.out.find("7 bodies held by an earlier import or another file too"),
              std::string::npos)
        << r.out;

    // Each stored file holds what the text gives, value for value (the
    // magnitudes in single precision).
    for (const char* name : {"sample.edb", "sample-minor-planets.txt", "sample-comets.txt"}) {
        SCOPED_TRACE(name);
        // Parses the text again in the test process and compares it record for record, in the same
        // order, with what Open reads back from the stored file.
        const sOrbitReadResult text = ReadOrbitText(ReadBytes(Sample(name)));
        std::string stem = name;
        // Drops the last extension only: sample-minor-planets.txt gives
        // Orbits/sample-minor-planets.orb.
        stem = stem.substr(0, stem.rfind('.'));
        const auto bytes = ReadBytes(wd + "/Orbits/" + stem + ".orb");
        TOrbitFile f;
        std::string error;
        // Open takes the raw bytes as a vector of uint8_t and reports failure through its return
        // value and the error text.
        ASSERT_TRUE(f.Open(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error)) << error;
        ASSERT_EQ(f.Count(), text.bodies.size());
        for (std::size_t k = 0; k < f.Count(); ++k) {
            const sOrbit a = text.bodies[k], b = f.Get(k);
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.number, b.number);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.magModel, b.magModel);
            EXPECT_EQ(a.q, b.q);
            EXPECT_EQ(a.e, b.e);
            EXPECT_EQ(a.i, b.i);
            EXPECT_EQ(a.node, b.node);
            EXPECT_EQ(a.peri, b.peri);
            EXPECT_EQ(a.tp, b.tp);
            EXPECT_EQ(a.epoch, b.epoch);
            EXPECT_FLOAT_EQ(static_cast<float>(a.H), static_cast<float>(b.H));
            EXPECT_FLOAT_EQ(static_cast<float>(a.G), static_cast<float>(b.G));
        }
    }
    // The whole folder: the comets of the later import stand once.
    TOrbitCatalogue cat;
    std::vector<std::string> problems;
    // Load reads every stored file of the folder; problems collects a message for each file it
    // cannot use.
    cat.Load(wd + "/Orbits", problems);
    EXPECT_TRUE(problems.empty());
    // 11 + 4 + 7 bodies were imported, and the 7 comets held twice stand once: 22 - 7 = 15, with
    // Replaced counting those 7.
    EXPECT_EQ(cat.Count(), 15u);
    EXPECT_EQ(cat.Replaced(), 7u);
    // Find returns a value below Count when the key is known; #1 asks by minor-planet number, and
    // Name gives the name as stored.
    EXPECT_LT(cat.Find("#1"), cat.Count());
    EXPECT_EQ(cat.Name(cat.Find("#1")), "(1) Ceres");
    EXPECT_LT(cat.Find("2P/Encke"), cat.Count());

    // Again without --replace: refused, the stored file untouched.
    const std::string before = ReadBytes(wd + "/Orbits/sample.orb");
    const ProgramRun again = Import(wd, ShellQuote(Sample("sample.edb")));
    ExpectFailure(again, 2, "import-orbits", "Orbits/sample.orb exists", "again");
    EXPECT_EQ(ReadBytes(wd + "/Orbits/sample.orb"), before);
    // With --replace the same file is stored again over the old one.
    const ProgramRun replaced = Import(wd, ShellQuote(Sample("sample.edb")) + " --replace");
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    // Replacing an import does not count its own bodies as held twice.
    EXPECT_NE(replaced.out.find("7 bodies held by an earlier import"), std::string::npos)
        << replaced.out;
}

TEST(OrbitsCommand, MalformedLinesAreNamedAndTheRestImported)
{
    const std::string wd = FreshDir("orbits_cli_", "malformed");
    const std::string file = wd + "/mixed.edb";
    // Four lines with CR LF ends: a comment, a good Ceres line, a line with a negative
    // eccentricity and a fixed-star line, which holds no orbit.
    WriteBytes(file, "# test-only lines\r\n"
                     "Ceres,e,10.59166,80.3218,72.73324,2.7681117,0.21400734,0.0757544,"
                     "181.38133,1/13.000000/2016,2000,H3.4,0.12\r\n"
                     "Broken,e,10.5,80.3,72.7,2.7,0.2,-0.5,181.3,1/13.0/2016,2000,H3.4,0.12\r\n"
                     "Vega,f|V|A0,18:36:56.3,38:47:01,0.03,2000\r\n");
    const ProgramRun r = Import(wd, ShellQuote(file));
    ASSERT_EQ(r.status, 0) << r.err;
    // The comment and the star line count as skipped and the eccentricity line as refused, so one
    // body is read.
    EXPECT_NE(r.out.find("1 body read, 2 lines skipped, 1 line refused"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("line 3: eccentricity -0.5 is out of range"), std::string::npos)
        << r.out;
}

TEST(OrbitsCommand, BadInputIsRefusedAndNothingWritten)
{
    const std::string wd = FreshDir("orbits_cli_", "bad");
    const std::string text = wd + "/letter.txt", empty = wd + "/empty.edb",
                      binary = wd + "/binary.edb", fifo = wd + "/pipe.edb",
                      huge = wd + "/huge.edb", folder = wd + "/folder.edb";
    WriteBytes(text, "Dear reader,\nthis is no element file.\n");
    WriteBytes(empty, "");
    // The length is given because the bytes include zero bytes, which would end a string built
    // from a bare char pointer.
    WriteBytes(binary, std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16));
    // Opening a FIFO for reading blocks until a writer appears, so the command has to refuse it by
    // its type without reading it, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    {
        // A sparse file over the limit: refused from its size, never read.
        WriteBytes(huge, "");
        // One byte past kMaxOrbitFileBytes, the least size that must be refused.
        std::filesystem::resize_file(huge, kMaxOrbitFileBytes + 1);
    }
    // Each case names itself, gives the arguments and a text the one-line message must hold; a
    // good file beside a bad one refuses the whole run, and sample.txt is never written, so the
    // clash of its stem with sample.edb is reported before that file is read.
    const struct {
        const char* what;
        std::string args;
        const char* named;
    } cases[] = {
        {"no file", "", "give the element files"},
        {"missing", ShellQuote(wd + "/none.edb"), "cannot read"},
        {"text of another kind", ShellQuote(text), "no usable element line"},
        {"empty", ShellQuote(empty), "no usable element line"},
        {"binary", ShellQuote(binary), "no usable element line"},
        {"FIFO", ShellQuote(fifo), "no regular file"},
        {"device", "/dev/zero", "no regular file"},
        {"folder", ShellQuote(folder), "is a folder"},
        {"over 512 MiB", ShellQuote(huge), "larger than 512 MiB"},
        {"a good file and a bad one", ShellQuote(Sample("sample.edb")) + " " + ShellQuote(text),
         "no usable element line"},
        {"two files of one stored name", ShellQuote(Sample("sample.edb")) + " " +
                                             ShellQuote(wd + "/sample.txt"),
         "would be stored as Orbits/sample.orb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ExpectFailure gets status 2, the command name, the expected text and the case's name for
        // messages.
        ExpectFailure(Import(wd, c.args), 2, "import-orbits", c.named, c.what);
        // sample.orb is the name the good sample would take, so its absence shows a refused run
        // stores nothing, not even the files that were fine.
        EXPECT_FALSE(std::filesystem::exists(wd + "/Orbits/sample.orb"));
    }
}

TEST(OrbitsCommand, DamagedStoredFileIsNamedOnce)
{
    const std::string wd = FreshDir("orbits_cli_", "damaged");
    // Made by hand, since no import has run in this folder yet.
    std::filesystem::create_directories(wd + "/Orbits");
    // A header that promises five records, and none after it.
    std::string damaged = "ORVORB1\n";
    // Each piece is built with its length because it holds zero bytes.
    damaged += std::string("\x01\0\0\0\0\0\0\0", 8) + std::string("\x05\0\0\0\0\0\0\0", 8) +
               std::string(8, '\0');
    WriteBytes(wd + "/Orbits/old.orb", damaged);
    // Importing another file still succeeds; the damaged stored file is reported as a note on
    // standard output.
    const ProgramRun r = Import(wd, ShellQuote(Sample("sample-comets.txt")));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("note: Orbits/old.orb: the file is cut short or has extra bytes (left "
                         "out)"),
              std::string::npos)
        << r.out;
    // The damaged file is left as it was, neither mended nor removed.
    EXPECT_EQ(ReadBytes(wd + "/Orbits/old.orb"), damaged);
}

} // namespace

namespace {

// One reference place per fixture line; ra and dec are compared with ra_deg and dec_deg, delta
// with delta_au and mag with mag, so they are taken in degrees and AU.
struct OrbitRef {
    const char* line;
    double mjd;
    double hlon, hlat, r;
    double ra, dec, delta;
    double mag;
};

// The array is filled at compile time by including the fixture's rows.
const OrbitRef kRef[] = {
#include "data/orbit_fixture.inc"
};

// Looks for the key with ": " after it and reads the number there with atof; a missing key fails
// the test and gives NaN, so every comparison made with it fails too.
double JsonNumber(const std::string& json, const std::string& key)
{
    const std::size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key << " in " << json;
    return at == std::string::npos ? NAN : std::atof(json.c_str() + at + key.size() + 4);
}

// "ephem --body" takes an imported body by name, number or designation and
// gives PyEphem's place (the fixture of the orbit tests) within the bounds
// of those tests; built-in bodies keep their names.
TEST(OrbitsCommand, EphemTakesImportedBodies)
{
    const std::string wd = FreshDir("orbits_cli_", "ephem");
    ASSERT_EQ(Import(wd, ShellQuote(Sample("sample.edb")) + " " +
                             ShellQuote(Sample("sample-minor-planets.txt")))
                  .status,
              0);
    // asked is what the command gets, body picks the fixture line, shown is the name the output
    // must carry; c/1995 o1 in lower case checks that designations match regardless of case, and 4
    // asks by number.
    const struct {
        const char* asked;
        const char* body; // the fixture line's name
        const char* shown;
    } cases[] = {
        {"Ceres", "Ceres,", "Ceres"},
        {"2P/Encke", "2P/Encke,", "2P/Encke"},
        {"c/1995 o1", "C/1995 O1 (Hale-Bopp),", "C/1995 O1 (Hale-Bopp)"},
        {"4", "Vesta,", "(4) Vesta"},
        {"(3) Juno", "Juno,", "(3) Juno"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const OrbitRef* ref = nullptr;
        // The comma ending body keeps Ceres from matching a longer name starting so; !ref keeps
        // the first match.
        for (const OrbitRef& r : kRef)
            if (std::string(r.line).rfind(c.body, 0) == 0 && !ref)
                ref = &r;
        ASSERT_NE(ref, nullptr);
        // The fixture's instant as the command's UTC to the second (the
        // instant is the theories' time, as in the fixture; half a second
        // moves no body measurably).
        const long long seconds = std::llround(ref->mjd * 86400);
        const long long days = seconds / 86400;
        // MJD to a civil date (valid for the Gregorian calendar).
        long long jd = days + 2400001, a = jd + 32044, b = (4 * a + 3) / 146097,
                  cc = a - 146097 * b / 4, d = (4 * cc + 3) / 1461, e = cc - 1461 * d / 4,
                  m = (5 * e + 2) / 153;
        const int day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
        const int month = static_cast<int>(m + 3 - 12 * (m / 10));
        const int year = static_cast<int>(100 * b + d - 4800 + m / 10);
        char utc[40];
        // The time of day from the seconds left over: 43200 gives 12:00:00; the fields are long
        // long, hence %lld.
        std::snprintf(utc, sizeof utc, "%04d-%02d-%02dT%02lld:%02lld:%02lld", year, month, day,
                      seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60);
        const ProgramRun j = RunProgram("--workdir " + ShellQuote(wd) + " ephem --utc " + utc +
                                        " --body " + ShellQuote(c.asked) + " --json");
        ASSERT_EQ(j.status, 0) << j.err;
        EXPECT_NE(j.out.find("\"body\": \"" + std::string(c.shown) + "\""), std::string::npos)
            << j.out;
        const double ra = JsonNumber(j.out, "ra_deg"), dec = JsonNumber(j.out, "dec_deg");
        // Separation in arcminutes: the RA difference is shrunk by cos(dec) before both
        // differences are combined, and degrees times 60 give arcminutes.
        const double sep =
            std::hypot((ra - ref->ra) * std::cos(dec * M_PI / 180), dec - ref->dec) * 60;
        // Near bodies get more room: at delta 0.5 AU the bound is 0.1 + 0.6 = 0.7 arcminutes, at 3
        // AU it is 0.2.
        EXPECT_LT(sep, 0.1 + 0.3 / ref->delta) << utc << " " << j.out;
        EXPECT_NEAR(JsonNumber(j.out, "mag"), ref->mag, 0.05);
        // A relative bound: at 2 AU the distance may be off by 1e-4 AU.
        EXPECT_NEAR(JsonNumber(j.out, "delta_au"), ref->delta, 5e-5 * ref->delta);
        const ProgramRun t = RunProgram("--workdir " + ShellQuote(wd) + " ephem --utc " + utc +
                                        " --body " + ShellQuote(c.asked));
        ASSERT_EQ(t.status, 0) << t.err;
        // The text form shows the name right after a bracketed kind.
        EXPECT_NE(t.out.find("] " + std::string(c.shown) + " Mag:"), std::string::npos) << t.out;
        EXPECT_NE(t.out.find("Distance(Helio):"), std::string::npos) << t.out;
    }
    // Built-in bodies keep their names; an unknown name is refused.
    const ProgramRun mars =
        RunProgram("--workdir " + ShellQuote(wd) + " ephem --utc 2016-01-13T00:00 --body Mars");
    ASSERT_EQ(mars.status, 0) << mars.err;
    EXPECT_NE(mars.out.find("[Mars]"), std::string::npos) << mars.out;
    ExpectFailure(RunProgram("--workdir " + ShellQuote(wd) +
                             " ephem --utc 2016-01-13T00:00 --body Nothing"),
                  2, "ephem", "unknown --body 'Nothing'", "unknown");
    // Far from the epoch the text says so.
    const ProgramRun far = RunProgram("--workdir " + ShellQuote(wd) +
                                      " ephem --utc 2020-01-01T00:00 --body Vesta");
    ASSERT_EQ(far.status, 0) << far.err;
    // The Vesta elements' epoch is 2014/12/09, and 2020-01-01 lies 1826 + 23 = 1849 days later.
    EXPECT_NE(far.out.find("Epoch:2014/12/09 elements 1849 days from epoch"), std::string::npos)
        << far.out;
}

} // namespace
