/*
 * Converts between program values and desktop-entry text. EscapeValue and UnescapeValue handle the
 * string-value escapes. QuoteExecArg and BuildExec produce an Exec value that SplitExec splits
 * again once it has been unescaped, and SplitArguments and JoinArguments turn the one-line
 * argument text into words and back. ReadDesktopGroup scans the text line by line, checks every
 * key line up to the end of the first "[Desktop Entry]" group, and collects that group's keys
 * without a locale, with their values unescaped.
 */
#include "setup/desktop_entry.h"

#include <cstring>

namespace dentry {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Characters that force an Exec argument into quotes.
bool IsReserved(char c)
{
    return std::strchr(" \t\n\"'\\><~|&;$*?#()`", c) != nullptr;
}

// Escaped by a backslash inside a quoted Exec argument.
bool EscapedInQuotes(char c)
{
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

// A word that is nothing but a field code (%f, %U, ...), which a launcher
// replaces; the shortcuts never write one.
bool IsFieldCode(const std::string& raw)
{
    return raw.size() == 2 && raw[0] == '%' && std::strchr("fFuUdDnNickvm", raw[1]) != nullptr;
}

// Turns each "%%" into "%", scanning left to right, so "%%%" becomes "%%" and a lone "%" stays.
std::string CollapsePercents(const std::string& raw)
{
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        out += raw[i];
        if (raw[i] == '%' && i + 1 < raw.size() && raw[i + 1] == '%')
            ++i;
    }
    return out;
}

bool ValidKey(std::string_view key)
{
    if (key.empty())
        return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string EscapeValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Only a blank at position 0 becomes \s, so " a b" is written "\sa b": a reader drops
        // blanks after '=' but keeps every later one.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == ' ' && i == 0)
            out += "\\s";
        else
            out += c;
    }
    return out;
}

std::string UnescapeValue(std::string_view escaped)
{
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == escaped.size()) {
            out += c;
            continue;
        }
        const char n = escaped[++i];
        switch (n) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:
            out += '\\';
            out += n;
        }
    }
    return out;
}

std::string QuoteExecArg(std::string_view arg)
{
    // Quoting is decided over the whole argument before any output: a b gives "a b", 50% gives
    // 50%% (unquoted), x$y gives "x\$y", and an empty argument gives "".
    bool quote = arg.empty();
    for (char c : arg)
        quote = quote || IsReserved(c);
    std::string out = quote ? "\"" : "";
    for (char c : arg) {
        if (c == '%')
            out += "%%";
        else if (quote && EscapedInQuotes(c))
            out += std::string("\\") + c;
        else
            out += c;
    }
    return quote ? out + "\"" : out;
}

std::string BuildExec(const std::string& program, const std::vector<std::string>& args)
{
    // The program goes through the same quoting as each argument, so a path with a blank is quoted
    // too; the words are joined by single blanks.
    std::string line = QuoteExecArg(program);
    for (const std::string& a : args)
        line += " " + QuoteExecArg(a);
    return line;
}

std::optional<std::vector<std::string>> SplitExec(std::string_view s)
{
    std::vector<std::string> words;
    std::string raw;
    bool inWord = false;
    // Ends the current word. A word that is only a field code is dropped, and "%%" collapses only
    // after that test, so an argument %f, written %%f by QuoteExecArg, is not taken for a field
    // code and comes back as %f.
    auto finish = [&] {
        if (inWord && !IsFieldCode(raw))
            words.push_back(CollapsePercents(raw));
        raw.clear();
        inWord = false;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A quoted part joins any unquoted text touching it into one word, so a"b c"d gives the
        // word ab cd; inside the quotes a backslash is dropped only before " ` $ or \.
        if (c == '"') {
            inWord = true;
            bool closed = false;
            for (++i; i < s.size(); ++i) {
                if (s[i] == '"') {
                    closed = true;
                    break;
                }
                if (s[i] == '\\' && i + 1 < s.size() && EscapedInQuotes(s[i + 1]))
                    ++i;
                raw += s[i];
            }
            // An unclosed quote fails the whole value rather than giving a partial word list.
            if (!closed)
                return std::nullopt;
        } else if (IsBlank(c) || c == '\n') {
            finish();
        } else {
            raw += c;
            inWord = true;
        }
    }
    finish();
    return words;
}

std::vector<std::string> SplitArguments(std::string_view text)
{
    std::vector<std::string> words;
    std::string cur;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash escapes '"' or '\' both inside and outside quotes; before any other
        // character it is kept literally, so C:\x stays C:\x.
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            cur += text[++i];
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && IsBlank(c)) {
            if (inWord)
                words.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(cur);
    return words;
}

std::string JoinArguments(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& w : words) {
        bool quote = w.empty();
        for (char c : w)
            quote = quote || IsBlank(c);
        std::string part = quote ? "\"" : "";
        for (std::size_t i = 0; i < w.size(); ++i) {
            // A backslash is doubled only where it would otherwise escape
            // what follows it (a quote, a backslash or the closing quote).
            const char next = i + 1 < w.size() ? w[i + 1] : (quote ? '"' : '\0');
            if (w[i] == '"')
                part += "\\\"";
            else if (w[i] == '\\' && (next == '"' || next == '\\'))
                part += "\\\\";
            else
                part += w[i];
        }
        text += (text.empty() ? "" : " ") + part + (quote ? "\"" : "");
    }
    return text;
}

std::optional<std::map<std::string, std::string>> ReadDesktopGroup(std::string_view text)
{
    std::map<std::string, std::string> keys;
    bool seenGroup = false, inEntry = false, found = false;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Takes one line off the front, where the last line may lack a newline; a carriage return
        // before the newline is dropped next, so CRLF text reads the same.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view t = Trim(line);
        if (t.empty() || t.front() == '#')
            continue;
        // A header line must end in ']'. A header that follows the entry group ends the scan, so
        // no line after it is checked.
        if (t.front() == '[') {
            if (t.back() != ']')
                return std::nullopt;
            if (inEntry)
                break; // the group ends where the next one starts
            seenGroup = true;
            // Only this exact header counts; a group such as "[Other]" still has its key lines
            // checked, but none of its keys are kept.
            inEntry = t == "[Desktop Entry]";
            found = found || inEntry;
            continue;
        }
        // The '=' is looked for in the untrimmed line; a key line before any header, or a line
        // with no '=', fails the whole file.
        const std::size_t eq = line.find('=');
        if (!seenGroup || eq == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::size_t bracket = key.find('[');
        // Letters, digits and '-' only, checked on the part before any '[': "Name[de]" passes as
        // "Name", while an empty key or "Na me" fails, in any group.
        if (!ValidKey(key.substr(0, bracket)))
            return std::nullopt;
        if (!inEntry || bracket != std::string_view::npos)
            continue;
        // Blanks around '=' are no part of the value; a trailing one is.
        std::string_view value = line.substr(eq + 1);
        while (!value.empty() && IsBlank(value.front()))
            value.remove_prefix(1);
        // emplace keeps the first value when a key repeats.
        keys.emplace(std::string(key), UnescapeValue(value));
    }
    if (!found)
        return std::nullopt;
    return keys;
}

} // namespace dentry
