#pragma once
// Usage texts made from the option declarations. A command declares each of
// its options once (session/options.h: name, kind, value name, help line) in
// the forms it is called in; its parser's options and its "--help" text both
// come from these forms, so adding an option is one declaration.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "session/options.h"

namespace cli {

// One way of calling a command: the words after its name (a chart kind, an
// operand such as FILE) and its options, group by group, in the order its
// usage line names them.
struct sForm {
    static constexpr std::size_t kGroups = 4;
    const char* words;
    std::array<opt::OptionList, kGroups> options;
};

// A word of the usage lines explained below the options ("FILE").
struct sNote {
    const char* word;
    const char* help;
};

// A command as its usage shows it: its name, its forms and its notes.
struct sCommandDecl {
    const char* name;
    std::span<const sForm> forms;
    std::span<const sNote> notes = {};
};

// The options the parser of these forms knows: every option of every form
// (by name, once) and --help.
std::vector<opt::OptionDef> ParserOptions(std::span<const sForm> forms);

// The usage text: one usage line per form ("usage: orvane3 [--workdir DIR]
// NAME WORDS OPTIONS", optional options in brackets, repeatable ones with
// "..."), then the notes, then one help line per option (each declaration
// once, group by group, then --workdir and --help). Options without a help
// line are left out. Lines are wrapped to kUsageWidth columns.
std::string UsageText(const sCommandDecl& decl);

constexpr std::size_t kUsageWidth = 79;

// Help lines: "  HEAD  HELP", the help starting at one column for all rows
// and wrapped below itself; a head too long for the column stands alone on
// its line with the help below it.
struct sHelpRow {
    std::string head;
    std::string help;
};
// The column the help of these rows starts at.
std::size_t HelpColumn(const std::vector<sHelpRow>& rows);
std::string HelpLines(const std::vector<sHelpRow>& rows, std::size_t column);

// "--lon DEG", "--json": an option as its help line names it.
std::string OptionHead(const opt::OptionDef& d);

} // namespace cli
