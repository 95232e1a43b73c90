#include "cli/cli_usage.h"

#include <algorithm>

namespace cli {

namespace {

// Heads longer than this stand on a line of their own.
constexpr std::size_t kMaxHead = 20;
constexpr std::size_t kIndent = 2;       // before a help line's head
constexpr std::size_t kGap = 2;          // between the head and the help
constexpr std::size_t kUsageIndent = 11; // continued usage lines

bool Shown(const opt::OptionDef& d)
{
    return d.help != nullptr;
}

// "--utc TIME", "[--lon DEG]", "[--ref REF ...]": an option in a usage line.
std::string Brief(const opt::OptionDef& d)
{
    std::string s = OptionHead(d);
    if (d.kind == opt::Kind::Repeatable)
        s += " ...";
    return d.required ? s : "[" + s + "]";
}

// Appends the words to `out`, a blank between two, wrapped: a line holds at
// most kUsageWidth columns unless one word is longer, and continued lines
// start with `indent` blanks. `column` is where `out`'s last line ends; a
// line that ends at `indent` takes the first word without a blank.
void Wrap(std::string& out, std::size_t& column, const std::vector<std::string>& words,
          std::size_t indent)
{
    for (const std::string& w : words) {
        if (column > indent) {
            if (column + 1 + w.size() > kUsageWidth) {
                out += "\n" + std::string(indent, ' ');
                column = indent;
            } else {
                out += ' ';
                ++column;
            }
        }
        out += w;
        column += w.size();
    }
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t k = 0;
    while (k < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', k);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        k = end;
    }
    return words;
}

} // namespace

std::string OptionHead(const opt::OptionDef& d)
{
    std::string s = "--" + std::string(d.name);
    if (d.kind != opt::Kind::Flag && d.value && *d.value)
        s += " " + std::string(d.value);
    return s;
}

std::vector<opt::OptionDef> ParserOptions(std::span<const sForm> forms)
{
    std::vector<opt::OptionDef> defs;
    auto add = [&](const opt::OptionDef& d) {
        for (const opt::OptionDef& known : defs)
            if (std::string(known.name) == d.name)
                return;
        defs.push_back(d);
    };
    for (const sForm& f : forms)
        for (const opt::OptionList& group : f.options)
            for (const opt::OptionDef& d : group)
                add(d);
    add(opt::kHelpOption);
    return defs;
}

std::size_t HelpColumn(const std::vector<sHelpRow>& rows)
{
    std::size_t widest = 0;
    for (const sHelpRow& r : rows)
        if (r.head.size() <= kMaxHead)
            widest = std::max(widest, r.head.size());
    return kIndent + widest + kGap;
}

std::string HelpLines(const std::vector<sHelpRow>& rows, std::size_t column)
{
    std::string out;
    for (const sHelpRow& r : rows) {
        std::string line = std::string(kIndent, ' ') + r.head;
        if (line.size() + kGap > column) {
            out += line + "\n";
            line.clear();
        }
        const std::vector<std::string> words = Words(r.help);
        if (!words.empty()) {
            line.resize(column, ' ');
            std::size_t at = column;
            Wrap(line, at, words, column);
        }
        out += line + "\n";
    }
    return out;
}

std::string UsageText(const sCommandDecl& decl)
{
    std::string out;
    for (const sForm& f : decl.forms) {
        std::string line = out.empty() ? "usage: " : "       ";
        line += "orvane3 [" + OptionHead(opt::kWorkdirOption) + "] " + decl.name;
        std::size_t column = line.size();
        std::vector<std::string> words = Words(f.words);
        for (const opt::OptionList& group : f.options)
            for (const opt::OptionDef& d : group)
                if (Shown(d))
                    words.push_back(Brief(d));
        Wrap(line, column, words, kUsageIndent);
        out += line + "\n";
    }
    // The help lines group by group: the forms' first groups, then their
    // second ones, and so on.
    std::vector<const opt::OptionDef*> listed;
    for (std::size_t g = 0; g < sForm::kGroups; ++g)
        for (const sForm& f : decl.forms)
            for (const opt::OptionDef& d : f.options[g])
                if (Shown(d) && std::find(listed.begin(), listed.end(), &d) == listed.end())
                    listed.push_back(&d);
    listed.push_back(&opt::kWorkdirOption);
    listed.push_back(&opt::kHelpOption);
    std::vector<sHelpRow> rows;
    for (const sNote& n : decl.notes)
        rows.push_back({n.word, n.help});
    for (const opt::OptionDef* d : listed)
        rows.push_back({OptionHead(*d), d->help});
    return out + HelpLines(rows, HelpColumn(rows));
}

} // namespace cli
