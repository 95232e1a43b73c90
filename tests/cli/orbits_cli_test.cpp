// "orvane3 import-orbits": the samples of the three formats are stored in
// the working folder's Orbits folder and read back unchanged; bad input is
// refused with one line and nothing written.
#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "ephem/orbit_formats.h"
#include "ephem/orbit_store.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string Sample(const char* name)
{
    return std::string(ORV_SOURCE_DIR) + "/data/orbits/" + name;
}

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
        const sOrbitReadResult text = ReadOrbitText(ReadBytes(Sample(name)));
        std::string stem = name;
        stem = stem.substr(0, stem.rfind('.'));
        const auto bytes = ReadBytes(wd + "/Orbits/" + stem + ".orb");
        TOrbitFile f;
        std::string error;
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
    cat.Load(wd + "/Orbits", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(cat.Count(), 15u);
    EXPECT_EQ(cat.Replaced(), 7u);
    EXPECT_LT(cat.Find("#1"), cat.Count());
    EXPECT_EQ(cat.Name(cat.Find("#1")), "(1) Ceres");
    EXPECT_LT(cat.Find("2P/Encke"), cat.Count());

    // Again without --replace: refused, the stored file untouched.
    const std::string before = ReadBytes(wd + "/Orbits/sample.orb");
    const ProgramRun again = Import(wd, ShellQuote(Sample("sample.edb")));
    ExpectFailure(again, 2, "import-orbits", "Orbits/sample.orb exists", "again");
    EXPECT_EQ(ReadBytes(wd + "/Orbits/sample.orb"), before);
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
    WriteBytes(file, "# test-only lines\r\n"
                     "Ceres,e,10.59166,80.3218,72.73324,2.7681117,0.21400734,0.0757544,"
                     "181.38133,1/13.000000/2016,2000,H3.4,0.12\r\n"
                     "Broken,e,10.5,80.3,72.7,2.7,0.2,-0.5,181.3,1/13.0/2016,2000,H3.4,0.12\r\n"
                     "Vega,f|V|A0,18:36:56.3,38:47:01,0.03,2000\r\n");
    const ProgramRun r = Import(wd, ShellQuote(file));
    ASSERT_EQ(r.status, 0) << r.err;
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
    WriteBytes(binary, std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    {
        // A sparse file over the limit: refused from its size, never read.
        WriteBytes(huge, "");
        std::filesystem::resize_file(huge, kMaxOrbitFileBytes + 1);
    }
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
        ExpectFailure(Import(wd, c.args), 2, "import-orbits", c.named, c.what);
        EXPECT_FALSE(std::filesystem::exists(wd + "/Orbits/sample.orb"));
    }
}

TEST(OrbitsCommand, DamagedStoredFileIsNamedOnce)
{
    const std::string wd = FreshDir("orbits_cli_", "damaged");
    std::filesystem::create_directories(wd + "/Orbits");
    // A header that promises five records, and none after it.
    std::string damaged = "ORVORB1\n";
    damaged += std::string("\x01\0\0\0\0\0\0\0", 8) + std::string("\x05\0\0\0\0\0\0\0", 8) +
               std::string(8, '\0');
    WriteBytes(wd + "/Orbits/old.orb", damaged);
    const ProgramRun r = Import(wd, ShellQuote(Sample("sample-comets.txt")));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("note: Orbits/old.orb: the file is cut short or has extra bytes (left "
                         "out)"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(ReadBytes(wd + "/Orbits/old.orb"), damaged);
}

} // namespace
