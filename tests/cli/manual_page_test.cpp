// The manual page's source against the program's own help: every command
// the help lists begins a tagged paragraph of its own in the COMMANDS
// section (a ".TP" line directly before the ".B"/".BI" line that names it),
// so no command runs into the paragraph before it.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream f(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);)
        lines.push_back(l);
    return lines;
}

// The commands of "orvane3 --help": lines of two blanks and a name after
// the "Commands" line.
std::vector<std::string> HelpCommands()
{
    const ProgramRun help = RunProgram("--help");
    EXPECT_EQ(help.status, 0) << help.err;
    const std::size_t from = help.out.find("Commands");
    EXPECT_NE(from, std::string::npos) << help.out;
    const std::string tail = help.out.substr(from == std::string::npos ? 0 : from);
    std::vector<std::string> names;
    const std::regex line("\n  ([a-z][a-z-]*) ");
    for (std::sregex_iterator it(tail.begin(), tail.end(), line), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

TEST(ManualPage, EveryCommandStartsItsOwnTaggedParagraph)
{
    const std::vector<std::string> lines =
        Lines(std::string(ORV_SOURCE_DIR) + "/docs/man/orvane3.1");
    ASSERT_GT(lines.size(), 100u);
    const std::vector<std::string> commands = HelpCommands();
    ASSERT_GE(commands.size(), 6u);
    for (const std::string& cmd : commands) {
        // the man source writes "-" as "\-"
        std::string escaped;
        for (char c : cmd)
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        int tagged = 0;
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const std::string& l = lines[k];
            const bool names = l.rfind(".BI \"" + escaped + " ", 0) == 0
                               || l.rfind(".BI " + escaped + " ", 0) == 0
                               || l == ".B " + escaped;
            if (names && lines[k - 1] == ".TP")
                ++tagged;
        }
        EXPECT_GE(tagged, 1) << cmd << ": no \".TP\" line directly before the line naming it";
    }
}

} // namespace
