#pragma once
// The freedesktop desktop-entry file format as far as the shortcuts need it:
// value escaping, the quoting of the Exec key, and reading the keys of the
// "[Desktop Entry]" group back. Plain C++, no Qt.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dentry {

// Escapes a string value: backslash, newline, tab and carriage return become
// \\ \n \t \r, and a leading blank becomes \s.
std::string EscapeValue(std::string_view value);
// The reverse; an unknown escape keeps both characters.
std::string UnescapeValue(std::string_view escaped);

// One argument of an Exec key: quoted in double quotes when it is empty or
// holds a reserved character, with " ` $ and \ escaped inside the quotes;
// '%' becomes "%%" so it is never read as a field code.
std::string QuoteExecArg(std::string_view arg);
// The Exec value from the program and its arguments; like every value it is
// escaped with EscapeValue when written, so a backslash in a quoted argument
// stands as four in the file.
std::string BuildExec(const std::string& program, const std::vector<std::string>& args);
// The words of an Exec value (already unescaped, as ReadDesktopGroup gives
// it); field codes such as %f or %U standing alone are dropped, "%%" becomes
// '%'. nullopt when a quote is left open.
std::optional<std::vector<std::string>> SplitExec(std::string_view value);

// The shortcut's argument text (one line, as typed in a shortcut's
// properties) split into words: blanks separate words, double quotes group
// blanks into a word, and a backslash before '"' or '\' stands for that
// character. JoinArguments writes words back so that SplitArguments gives
// the same words; text already in that form comes back unchanged.
std::vector<std::string> SplitArguments(std::string_view text);
std::string JoinArguments(const std::vector<std::string>& words);

// The keys of the first "[Desktop Entry]" group (unescaped values; keys with
// a locale such as "Name[de]" are left out). nullopt when the file has no
// such group or a line that is neither a comment, a group header nor a key.
std::optional<std::map<std::string, std::string>> ReadDesktopGroup(std::string_view text);

} // namespace dentry
