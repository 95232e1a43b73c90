// "orvane3 find" run as a separate process: matches best first with their
// kind, J2000 position and magnitude, the JSON form, and bad queries and a
// damaged names file answered with one line.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// This splits a line on tabs and keeps empty fields. A line with n tabs gives n+1 fields, and a
// line with no tab gives the whole line as one field.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        // With no tab found, npos - at reaches past the end, so substr takes the rest of the line.
        out.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos)
            return out;
        at = tab + 1;
    }
}

} // namespace

TEST(FindCli, OneMatchALineBestFirst)
{
    const ProgramRun r = RunProgram("find acamar");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = OutputLines(r.out);
    // Acamar's line holds seven fields: name, kind, RA, Dec, magnitude, designation and common
    // name.
    ASSERT_EQ(lines.size(), 1u) << r.out;
    // HIP 13847: 02h58m15.7s -40d18'17", V 2.88.
    EXPECT_EQ(Fields(lines[0]), (std::vector<std::string>{"Acamar", "star", "02:58:15.7", "-40:18:17",
                                                          "2.88", "θ1 Eri", "Acamar"}));

    const ProgramRun zub = RunProgram("find Zubenelgenubi");
    ASSERT_EQ(zub.status, 0) << zub.err;
    const auto two = OutputLines(zub.out);
    // Two stars share the name, and the brighter one comes first.
    ASSERT_EQ(two.size(), 2u) << zub.out;
    EXPECT_EQ(Fields(two[0])[5], "α2 Lib"); // 2.75 mag before
    EXPECT_EQ(Fields(two[1])[5], "α1 Lib"); // 5.15 mag

    // Several words are one query; a catalogue number completes in order.
    const ProgramRun vega = RunProgram("find alpha Lyrae --limit 1");
    ASSERT_EQ(vega.status, 0) << vega.err;
    EXPECT_EQ(Fields(OutputLines(vega.out)[0])[6], "Vega");
    const ProgramRun m3 = RunProgram("find M3 --limit 11");
    ASSERT_EQ(m3.status, 0) << m3.err;
    const auto m = OutputLines(m3.out);
    ASSERT_EQ(m.size(), 11u) << m3.out;
    EXPECT_EQ(Fields(m[0])[0], "M3");
    // The exact match M3 comes first, then the completions M30 through M39 in numeric order; i=1
    // expects M30 and i=10 expects M39.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(Fields(m[i])[0], "M" + std::to_string(29 + i));

    const ProgramRun jup = RunProgram("find jupiter --utc 2026-01-01T00:00 --limit 1");
    ASSERT_EQ(jup.status, 0) << jup.err;
    const auto f = Fields(OutputLines(jup.out)[0]);
    EXPECT_EQ(f[0], "Jupiter");
    EXPECT_EQ(f[1], "body");
    // The fifth field is the magnitude, computed for the given instant.
    EXPECT_LT(std::stod(f[4]), -1.5) << "Jupiter is always brighter than -1.5";
}

TEST(FindCli, JsonArray)
{
    const ProgramRun r = RunProgram("find NGC7000 --json --limit 3");
    ASSERT_EQ(r.status, 0) << r.err;
    // Output that is not valid JSON gives an empty array, which the size check below catches.
    const QJsonArray a = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).array();
    ASSERT_GE(a.size(), 1) << r.out;
    const QJsonObject o = a.at(0).toObject();
    EXPECT_EQ(o.value("kind").toString(), "deep-sky");
    EXPECT_EQ(o.value("type").toInt(), 4);
    EXPECT_EQ(o.value("match").toString(), "exact");
    EXPECT_EQ(o.value("common").toString(), "North America Nebula");
    // OpenNGC: 20h59m17.14s +44d31'43.6"
    EXPECT_NEAR(o.value("ra_j2000_deg").toDouble(), 314.8214, 1e-3);
    EXPECT_NEAR(o.value("dec_j2000_deg").toDouble(), 44.5288, 1e-3);
    const ProgramRun none = RunProgram("find --json qqqqzzzz");
    // No match is not an error: the status is 0 and the output is an empty array.
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "[]\n");
}

TEST(FindCli, BadQueries)
{
    // A query that is empty, or only blanks and commas, gives status 0 and no output.
    const ProgramRun empty = RunProgram("find ''");
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out, "");
    const ProgramRun blanks = RunProgram("find '  ,, '");
    EXPECT_EQ(blanks.status, 0) << blanks.err;
    EXPECT_EQ(blanks.out, "");

    // A missing query or a limit of 0 is refused with status 2, and the message names the problem.
    const ProgramRun missing = RunProgram("find");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("give the QUERY"), std::string::npos) << missing.err;
    const ProgramRun limit = RunProgram("find vega --limit 0");
    EXPECT_EQ(limit.status, 2);
    EXPECT_NE(limit.err.find("--limit"), std::string::npos) << limit.err;

    // The argument-list form passes raw bytes without a shell. The byte 0x01 must be refused.
    const ProgramRun control = RunProgram(std::vector<std::string>{"find", "ve\x01ga"});
    EXPECT_EQ(control.status, 2);
    EXPECT_NE(control.err.find("control characters"), std::string::npos) << control.err;
    // These leading bytes are not valid UTF-8, so the query is refused.
    const ProgramRun binary = RunProgram(std::vector<std::string>{"find", "\xFF\xFEvega"});
    EXPECT_EQ(binary.status, 2);
    EXPECT_NE(binary.err.find("not UTF-8"), std::string::npos) << binary.err;

    // A query of 10000 bytes still runs, with a warning on standard error that it was cut.
    const ProgramRun longer = RunProgram("find " + std::string(10000, 'a'));
    EXPECT_EQ(longer.status, 0) << longer.err;
    EXPECT_NE(longer.err.find("cut to its first 256 bytes"), std::string::npos) << longer.err;
}

TEST(FindCli, ADamagedNamesFileLeavesTheCatalogues)
{
    // The folder holds a names file whose text is not in the expected form.
    const std::string wd = FolderWithNamesFile("orv_find_", "names", "not a names file\n");
    const std::string in = " --workdir " + ShellQuote(wd);
    // Found in the catalogues: listed, with a note.
    const ProgramRun m31 = RunProgram("find M31 --limit 1" + in);
    EXPECT_EQ(m31.status, 0) << m31.err;
    EXPECT_EQ(Fields(OutputLines(m31.out)[0])[0], "M31");
    EXPECT_NE(m31.err.find("Names.txt is damaged"), std::string::npos) << m31.err;
    // Only the names file could have it: status 1, one line.
    const ProgramRun acamar = RunProgram("find acamar" + in);
    EXPECT_EQ(acamar.status, 1);
    EXPECT_EQ(acamar.out, "");
    EXPECT_EQ(OutputLines(acamar.err).size(), 1u) << acamar.err;
    EXPECT_NE(acamar.err.find("Names.txt is damaged"), std::string::npos) << acamar.err;
}
