// Usage texts made from option declarations: each declared option is both
// known to the parser and named in the usage with its help line; the texts
// keep to their width. Then every command of the built program: its usage
// names only options it accepts.
#include <gtest/gtest.h>

#include "cli/cli_usage.h"
#include "cli/run_program.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t k = text.find(part); k != std::string::npos; k = text.find(part, k + 1))
        ++n;
    return n;
}

// A made-up command of two forms sharing a group of options.
const opt::OptionDef kShared[] = {
    {"when", opt::Kind::Value, "TIME", "the moment", true},
    {"json", opt::Kind::Flag, "", "a JSON object instead of the text"}};
const opt::OptionDef kFirst[] = {{"name", opt::Kind::Value, "NAME", "the object by name", true},
                                 {"ref", opt::Kind::Repeatable, "STAR", "a reference star"},
                                 {"old", opt::Kind::Value}}; // accepted, not shown
const opt::OptionDef kSecond[] = {
    {"size", opt::Kind::Value, "WxH",
     "a help line long enough that it must be wrapped below itself, word by word, at the "
     "width of the usage text and not one column further"},
    {"a-very-long-option-name", opt::Kind::Value, "VALUE|OTHER", "stands on a line of its own"}};
const cli::sForm kForms[] = {{"FILE", {kShared, kFirst}}, {"FILE", {kShared, kSecond}}};
const cli::sNote kNotes[] = {{"FILE", "the file to read"}};
const cli::sCommandDecl kCommand = {"try", kForms, kNotes};

TEST(Usage, EveryDeclaredOptionIsParsedAndShownWithItsHelpLine)
{
    const std::string usage = cli::UsageText(kCommand);
    const std::vector<std::string> lines = TextLines(usage);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("usage: orvane3 [--workdir DIR] try FILE --when TIME", 0), 0u)
        << usage;
    struct sCase {
        const char* named; // in a usage line
        const char* head;  // the head of its help line
        const char* help;  // the start of its help
    } cases[] = {
        {"--when TIME", "--when TIME", "the moment"},
        {"[--json]", "--json", "a JSON object"},
        {"--name NAME", "--name NAME", "the object by name"},
        {"[--ref STAR ...]", "--ref STAR", "a reference star"},
        {"[--size WxH]", "--size WxH", "a help line long enough"},
        {"[--a-very-long-option-name VALUE|OTHER]", "--a-very-long-option-name VALUE|OTHER",
         "stands on a line"},
        {"[--workdir DIR]", "--workdir DIR", "the working folder"},
    };
    for (const sCase& c : cases) {
        EXPECT_NE(usage.find(c.named), std::string::npos) << c.named << "\n" << usage;
        const std::regex row(
            "\n  " + std::regex_replace(std::string(c.head), std::regex(R"([.|\[\]])"), R"(\$&)") +
            R"(\s+)" + c.help);
        EXPECT_TRUE(std::regex_search(usage, row)) << c.head << "\n" << usage;
    }
    EXPECT_NE(usage.find("\n  --help"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\n  FILE "), std::string::npos) << usage;
    // The shared group is declared once: one help line for it.
    EXPECT_EQ(Count(usage, "the moment"), 1) << usage;
    EXPECT_EQ(Count(usage, "a JSON object"), 1) << usage;
    // Required options stand bare, in both forms.
    EXPECT_EQ(Count(usage, "[--when"), 0) << usage;
    EXPECT_EQ(Count(usage, " --when TIME"), 3) << usage;
    // An option without a help line is accepted but not shown.
    EXPECT_EQ(usage.find("--old"), std::string::npos) << usage;

    const std::vector<opt::OptionDef> defs = cli::ParserOptions(kForms);
    std::vector<std::string> names;
    for (const opt::OptionDef& d : defs)
        names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"when", "json", "name", "ref", "old", "size",
                                               "a-very-long-option-name", "help"}));
    opt::Args args;
    std::string err;
    EXPECT_TRUE(args.Parse(
        {"--when", "x", "--ref", "a", "--ref", "b", "--old", "1", "--json", "--help", "f"}, defs, 1,
        err))
        << err;
    EXPECT_EQ(args.Values("ref").size(), 2u);
    EXPECT_FALSE(args.Parse({"--when", "x", "--json=1"}, defs, 1, err));
    EXPECT_NE(err.find("--json takes no value"), std::string::npos) << err;
}

TEST(Usage, LinesKeepToTheWidthAndHelpStartsAtOneColumn)
{
    const std::string usage = cli::UsageText(kCommand);
    const std::vector<std::string> lines = TextLines(usage);
    for (const std::string& l : lines) {
        EXPECT_LE(l.size(), cli::kUsageWidth) << l;
        EXPECT_TRUE(l.empty() || l.back() != ' ') << "trailing blank: '" << l << "'";
    }
    // The help lines of the table start at one column; the long head stands
    // alone with its help below it.
    std::size_t column = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& l = lines[k];
        if (l.rfind("  --", 0) != 0)
            continue;
        if (l.rfind("  --a-very-long-option-name", 0) == 0) {
            EXPECT_EQ(l, "  --a-very-long-option-name VALUE|OTHER");
            ASSERT_LT(k + 1, lines.size());
            EXPECT_EQ(lines[k + 1].find_first_not_of(' '), column) << lines[k + 1];
            continue;
        }
        const std::size_t gap = l.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << l;
        const std::size_t at = l.find_first_not_of(' ', gap);
        if (column == 0)
            column = at;
        EXPECT_EQ(at, column) << l;
    }
    // The widest head that shares its line: "--workdir DIR".
    EXPECT_EQ(column, 2 + std::string("--workdir DIR").size() + 2);
    // The long help went on over further lines, each at the column.
    const std::size_t from = usage.find("a help line long enough");
    ASSERT_NE(from, std::string::npos);
    const std::size_t next = usage.find('\n', from);
    EXPECT_EQ(usage.compare(next + 1, column, std::string(column, ' ')), 0) << usage;
}

TEST(Usage, HelpRowsShareTheirColumn)
{
    const std::vector<cli::sHelpRow> rows = {{"--x", "first"}, {"command", "second"}};
    const std::size_t column = cli::HelpColumn(rows);
    EXPECT_EQ(column, 2u + 7u + 2u);
    EXPECT_EQ(cli::HelpLines(rows, column), "  --x      first\n  command  second\n");
}

// The words of a usage text's forms: for each form, the chart kind (a
// lower-case word after the command's name, "" for none) and the options
// its line names.
struct sFormWords {
    std::string kind;
    std::vector<std::string> options;
};

std::vector<sFormWords> Forms(const std::string& command, const std::string& usage)
{
    std::vector<sFormWords> forms;
    const std::string start = "orvane3 [--workdir DIR] " + command;
    const std::regex option(R"(--[a-z][a-z-]*)");
    for (const std::string& l : TextLines(usage)) {
        const std::size_t at = l.find(start);
        if (at != std::string::npos && at <= 7) {
            forms.push_back({});
            const std::string rest = l.substr(at + start.size());
            std::smatch kind;
            if (std::regex_search(rest, kind, std::regex(R"(^ ([a-z][a-z-]*)(\s|$))")))
                forms.back().kind = kind[1];
            for (std::sregex_iterator it(rest.begin(), rest.end(), option), end; it != end; ++it)
                forms.back().options.push_back(it->str());
        } else if (!forms.empty() && l.rfind("           ", 0) == 0) {
            for (std::sregex_iterator it(l.begin(), l.end(), option), end; it != end; ++it)
                forms.back().options.push_back(it->str());
        } else if (!forms.empty() && l.rfind("  ", 0) == 0) {
            break; // the help lines
        }
    }
    return forms;
}

// Every command the program's help lists: its usage keeps to the width,
// begins with the command's own name, names --help and --workdir, and every
// option a usage line names is one that form accepts.
TEST(Usage, EveryCommandsUsageNamesOptionsItAccepts)
{
    const ProgramRun help = RunProgram("--help");
    ASSERT_EQ(help.status, 0) << help.err;
    for (const std::string& l : TextLines(help.out))
        EXPECT_LE(l.size(), cli::kUsageWidth) << l;
    const std::size_t from = help.out.find("Commands");
    ASSERT_NE(from, std::string::npos) << help.out;
    const std::string tail = help.out.substr(from);
    std::vector<std::string> commands;
    const std::regex line("\n  ([a-z][a-z-]*) ");
    for (std::sregex_iterator it(tail.begin(), tail.end(), line), end; it != end; ++it)
        commands.push_back((*it)[1]);
    ASSERT_GE(commands.size(), 6u) << help.out;

    for (const std::string& cmd : commands) {
        const ProgramRun usage = RunProgram(cmd + " --help");
        ASSERT_EQ(usage.status, 0) << cmd << ": " << usage.err;
        EXPECT_EQ(usage.out.rfind("usage: orvane3 [--workdir DIR] " + cmd + " ", 0), 0u)
            << usage.out;
        for (const std::string& l : TextLines(usage.out))
            EXPECT_LE(l.size(), cli::kUsageWidth) << cmd << ": " << l;
        EXPECT_NE(usage.out.find("\n  --help "), std::string::npos) << usage.out;
        EXPECT_NE(usage.out.find("\n  --workdir DIR "), std::string::npos) << usage.out;
        const std::vector<sFormWords> forms = Forms(cmd, usage.out);
        ASSERT_FALSE(forms.empty()) << usage.out;
        for (const sFormWords& f : forms) {
            ASSERT_FALSE(f.options.empty()) << cmd << " " << f.kind;
            for (const std::string& o : f.options) {
                if (o == "--workdir")
                    continue;
                // Given without its value: refused for what is missing, never
                // as an unknown option.
                const std::string args = cmd + (f.kind.empty() ? "" : " " + f.kind) + " " + o;
                const ProgramRun r = RunProgram(args);
                EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << args << ": " << r.err;
                EXPECT_EQ(r.status, 2) << args << ": " << r.err;
            }
        }
    }
}

} // namespace
