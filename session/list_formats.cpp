/*
 * Reads observing lists and writes them back out. ReadList takes a file's bytes, drops a UTF-8
 * byte-order mark, refuses empty or binary text, converts the text to UTF-8 by the chosen encoding
 * and hands it to ReadContent, which picks JSON, SkyList, CSV or plain text by its first non-blank
 * character or line; each reader fills an sRead with one list of rows carrying names to look up or
 * a position. ResolveRows then turns rows into points through the catalogues, dropping rows that
 * fail and positions already seen. The writers go the other way: OptionFileText builds an option
 * file, and WriteCsv, WriteSkyList and WriteText write lists that the readers here take back, all
 * with CR LF line ends.
 */
#include "session/list_formats.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "session/object_names.h"
#include "session/option_file.h"
#include "session/search_lists.h"
#include "session/sky.h"
#include "ephem/orbit_store.h"
#include "platform/constants.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/textconv.h"
#include "platform/usertext.h"
#include "render/atlas.h"

namespace lists {

namespace {

// Matched as a prefix of the first non-blank line by ReadContent; WriteSkyList follows it with
// "3.0".
constexpr const char* kSkyListHeader = "SkySafariObservingListVersion=";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only space, tab, CR and LF count as blanks; a form feed is kept.
std::string Trim(const std::string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a]))
        ++a;
    while (b > a && IsBlank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

std::string Lower(std::string s)
{
    // ASCII letters only; bytes of 0x80 and above are untouched, so UTF-8 text stays intact.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The lines of a text with any line ends, numbered from 1.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            cur += c;
        }
    }
    // A text ending in a line end gets no empty last line: "a\r\nb\n" gives "a" and "b", while
    // "a\n\nb" keeps its empty middle line and a lone CR ends a line too.
    if (!cur.empty())
        lines.push_back(cur);
    return lines;
}

// Control bytes other than tab, line ends and form feed mark a file that is
// no text.
bool LooksBinary(const std::string& s)
{
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') || c == 0x7F)
            return true;
    return false;
}

std::string Extension(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    // Only the last path part is looked at: "dir/list.TXT" gives ".txt", and a name that begins
    // with its only dot, such as ".txt", has no extension.
    return dot == std::string::npos || dot == 0 ? "" : Lower(base.substr(dot));
}

// ---- .skylist ----

// At most kMaxNumbersPerObject catalogue numbers of an object are kept, and
// a file asking for more than kMaxLookups look-ups in all is refused: each
// look-up searches both catalogues.
bool ReadSkyList(const std::vector<std::string>& lines, sRead& out, std::string& err)
{
    sList list;
    sRow row;
    std::string common, firstNumber;
    bool inObject = false;
    std::size_t numbers = 0, ignored = 0, lookups = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        const std::size_t eq = line.find('=');
        const std::string key = eq == std::string::npos ? line : Trim(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
        // Any lines before the first object, such as the header and sort line, match no branch and
        // are ignored.
        if (key == "SkyObject" && value == "BeginObject") {
            inObject = true;
            row = sRow();
            row.where = "line " + std::to_string(i + 1);
            common.clear();
            firstNumber.clear();
            numbers = 0;
        } else if (key == "EndObject" && inObject) {
            inObject = false;
            // The common name goes after the catalogue numbers, and ResolveRows tries lookups in
            // order, so the numbers are tried first.
            if (!common.empty())
                row.lookups.push_back(common);
            // without a common name the label is the designation that resolves
            row.label = common;
            if (common.empty())
                row.where += " '" + plat::MessageText(firstNumber) + "'";
            if (row.lookups.empty())
                row.problem = "an object without a name";
            lookups += row.lookups.size();
            // The total is checked after each object, so reading stops at the first object that
            // takes it past kMaxLookups.
            if (lookups > kMaxLookups) {
                err = "too many catalogue numbers (more than " + std::to_string(kMaxLookups)
                      + " names to look up)";
                return false;
            }
            list.rows.push_back(row);
        } else if (inObject && key == "CommonName" && common.empty()) {
            common = value;
        } else if (inObject && key == "CatalogNumber" && !value.empty()) {
            // The count goes up for ignored numbers too, so every number after the first
            // kMaxNumbersPerObject is counted in the note.
            if (numbers++ >= kMaxNumbersPerObject) {
                ++ignored;
                continue;
            }
            if (firstNumber.empty())
                firstNumber = value;
            row.lookups.push_back(value);
        }
    }
    // An object still open at the end was never pushed, so it is lost; the note says so.
    if (inObject)
        out.notes.push_back("the last object has no end line and was left out");
    if (ignored > 0)
        out.notes.push_back(std::to_string(ignored) + " catalogue number"
                            + (ignored == 1 ? "" : "s") + " beyond the first "
                            + std::to_string(kMaxNumbersPerObject)
                            + " of an object ignored");
    out.format = Format::SkyList;
    out.lists.push_back(list);
    return true;
}

// ---- CSV ----

std::vector<std::string> CsvFields(const std::string& line, char sep)
{
    std::vector<std::string> f;
    std::string cur;
    bool quoted = false;
    // Quotes may open and close anywhere in a field and a doubled quote inside quotes is one
    // quote; each field is trimmed, so `a, "b,c" ,"d""e"` gives a, b,c and d"e.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cur += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == sep) {
            f.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    f.push_back(Trim(cur));
    return f;
}

// The lines of a CSV text: a line end inside quotes belongs to the field.
std::vector<std::pair<int, std::string>> CsvRecords(const std::vector<std::string>& lines)
{
    std::vector<std::pair<int, std::string>> recs;
    bool open = false;
    // Every quote flips the state, so a doubled quote flips twice and leaves it unchanged; a
    // record keeps the number of its first line, counted from 1 in `lines`, and its lines are
    // joined with "\n".
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (open)
            recs.back().second += "\n" + lines[i];
        else
            recs.emplace_back(static_cast<int>(i + 1), lines[i]);
        for (char c : lines[i])
            if (c == '"')
                open = !open;
    }
    return recs;
}

// A cell a spreadsheet would read as a formula, after any number of
// leading "'": the CSV writer puts one more "'" before such a label and the
// reader takes one off, so a label goes through CSV unchanged.
bool FormulaAfterQuotes(const std::string& cell)
{
    std::size_t i = 0;
    while (i < cell.size() && cell[i] == '\'')
        ++i;
    // A cell of quotes only, or empty, is no formula.
    if (i == cell.size())
        return false;
    const char c = cell[i];
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

enum class RaUnit { None, Hours, Degrees, Auto };

struct sCsvColumns {
    int name = -1, ra = -1, dec = -1;
    RaUnit raUnit = RaUnit::None;
};

sCsvColumns FindColumns(const std::vector<std::string>& header)
{
    sCsvColumns c;
    for (std::size_t i = 0; i < header.size(); ++i) {
        std::string h = Lower(header[i]);
        // When the first byte is 0xEF three bytes are dropped, so a mark the decoding left in the
        // first header cell still lets it match.
        if (!h.empty() && h.front() == '\xEF') // a stray byte-order mark
            h = h.substr(std::min<std::size_t>(3, h.size()));
        const int col = static_cast<int>(i);
        // The first column of each kind wins; only a plain "ra" header leaves the unit to be
        // decided from the values.
        if (c.name < 0 && (h == "name" || h == "object" || h == "designation"))
            c.name = col;
        else if (c.ra < 0 && (h == "ra (h)" || h == "ra_h" || h == "rah"))
            c.ra = col, c.raUnit = RaUnit::Hours;
        else if (c.ra < 0 && (h == "ra (deg)" || h == "ra_deg" || h == "radeg"))
            c.ra = col, c.raUnit = RaUnit::Degrees;
        else if (c.ra < 0 && h == "ra")
            c.ra = col, c.raUnit = RaUnit::Auto;
        else if (c.dec < 0
                 && (h == "dec" || h == "dec (deg)" || h == "dec_deg" || h == "decdeg"
                     || h == "dedeg"))
            c.dec = col;
    }
    return c;
}

std::string Field(const std::vector<std::string>& f, int col)
{
    // A missing column or a short row gives an empty cell.
    return col >= 0 && static_cast<std::size_t>(col) < f.size() ? f[col] : std::string();
}

void SetPosition(sRow& row, const std::string& raText, const std::string& decText, bool raHours)
{
    double ra = 0, dec = 0;
    bool sexRa = false, sexDec = false;
    const std::string said =
        "coordinates '" + plat::MessageText(raText) + "', '" + plat::MessageText(decText) + "'";
    if (!ParseAngle(raText, ra, sexRa) || !ParseAngle(decText, dec, sexDec)) {
        row.problem = said + " cannot be read";
        return;
    }
    // Hours are turned into degrees before the range check: "12:30:00" read as hours is 187.5
    // degrees.
    const double raDeg = raHours ? ra * 15 : ra;
    // RA must lie in 0 up to but not including 360 degrees and Dec in -90 .. +90; otherwise the
    // row keeps a problem and no position.
    if (raDeg < 0 || raDeg >= 360 || dec < -90 || dec > 90) {
        row.problem = said + " out of range";
        return;
    }
    row.hasPos = true;
    row.ra = raDeg * kDeg;
    row.dec = dec * kDeg;
}

bool ReadCsv(const std::vector<std::string>& lines, std::size_t first, sRead& out,
             std::string& err)
{
    const std::string& head = lines[first];
    // ';' is the separator only when the header has a ';' and no ','.
    const char sep = head.find(',') == std::string::npos && head.find(';') != std::string::npos
                         ? ';'
                         : ',';
    const sCsvColumns col = FindColumns(CsvFields(head, sep));
    if (col.name < 0) {
        err = "the CSV header has no name column (Name, Object or Designation)";
        return false;
    }
    // The records start on the line after the header, so their numbers are offsets from it.
    const std::vector<std::string> rest(lines.begin() + static_cast<long>(first) + 1, lines.end());
    const auto recs = CsvRecords(rest);
    std::vector<std::vector<std::string>> rows;
    for (const auto& r : recs)
        rows.push_back(CsvFields(r.second, sep));
    const bool withPos = col.ra >= 0 && col.dec >= 0;
    // A plain RA column: sexagesimal values are hours; decimals are hours
    // when every one is below 24, else degrees.
    bool raHours = col.raUnit != RaUnit::Degrees;
    if (withPos && col.raUnit == RaUnit::Auto) {
        bool anySex = false, allBelow24 = true, anyValue = false;
        for (const auto& f : rows) {
            double v = 0;
            bool sex = false;
            // Cells that do not parse take no part in the choice: 10.5 and 23.9 are hours, 10.5
            // and 150 are degrees, and one "10:30" makes the whole column hours.
            if (!ParseAngle(Field(f, col.ra), v, sex))
                continue;
            anyValue = true;
            anySex = anySex || sex;
            allBelow24 = allBelow24 && v < 24;
        }
        raHours = anySex || allBelow24;
        if (anyValue)
            out.notes.push_back(std::string("the RA column was read as ")
                                + (raHours ? "hours" : "degrees")
                                + (anySex ? " (sexagesimal values)"
                                          : raHours ? " (every value is below 24)"
                                                    : " (values of 24 and above)"));
    }
    sList list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& f = rows[i];
        bool empty = true;
        for (const std::string& s : f)
            empty = empty && s.empty();
        // A record whose cells are all empty is left out without a note.
        if (empty)
            continue;
        sRow row;
        row.where = "line " + std::to_string(static_cast<int>(first) + 1 + recs[i].first);
        row.label = Field(f, col.name);
        // A cell the CSV writer guarded against spreadsheet formulas
        if (!row.label.empty() && row.label[0] == '\'' && FormulaAfterQuotes(row.label))
            row.label.erase(0, 1);
        if (!row.label.empty())
            row.lookups.push_back(row.label);
        const std::string ra = withPos ? Field(f, col.ra) : "";
        const std::string dec = withPos ? Field(f, col.dec) : "";
        // One coordinate cell is enough to try a position; if the pair cannot be read or is out of
        // range the row gets a problem, and ResolveRows then skips it even though it has a name.
        if (!ra.empty() || !dec.empty())
            SetPosition(row, ra, dec, raHours);
        else if (row.lookups.empty())
            row.problem = "neither a name nor coordinates";
        list.rows.push_back(row);
    }
    out.format = Format::Csv;
    out.lists.push_back(list);
    return true;
}

// ---- plain text ----

void ReadText(const std::vector<std::string>& lines, sRead& out)
{
    sList list;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string name = Trim(lines[i]);
        // Empty lines and lines starting with '#' are skipped; every other line is one name, kept
        // whole even with commas.
        if (name.empty() || name[0] == '#')
            continue;
        sRow row;
        row.where = "line " + std::to_string(i + 1);
        row.label = name;
        row.lookups.push_back(name);
        list.rows.push_back(row);
    }
    out.format = Format::Text;
    out.lists.push_back(list);
}

// Seconds of a whole circle of `units` units, rounded to the nearest second
// with carry.
long RoundSeconds(double units)
{
    // Hours or degrees times 3600, rounded; a value that rounds up to a whole unit is carried by
    // the divisions in the callers.
    return std::lround(units * 3600);
}

std::string Sexagesimal(long seconds, int degWidth)
{
    char buf[32];
    // The first field is zero-padded to `degWidth` digits: 3725 seconds gives "01:02:05" at width
    // 2.
    std::snprintf(buf, sizeof buf, "%0*ld:%02ld:%02ld", degWidth, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return buf;
}

long RaSeconds(double ra)
{
    // Radians to hours, wrapped into 0 .. 24; pi gives 12h, or 43200 seconds.
    double h = std::fmod(ra / kPi * 12, 24.0);
    if (h < 0)
        h += 24;
    // A value just below 24h that rounds to 86400 seconds wraps to 0.
    return RoundSeconds(h) % (24 * 3600);
}

long DecSeconds(double dec) // absolute value, at most 90 degrees
{
    return std::min(RoundSeconds(std::fabs(dec) / kDeg), 90L * 3600);
}

char DecSign(double dec)
{
    // A declination that rounds to zero seconds gets '+', so a tiny negative value is never
    // written as "-00:00:00".
    return dec < 0 && DecSeconds(dec) != 0 ? '-' : '+';
}

// A stored name as the writers give it: UTF-8, without control characters.
std::string ToUtf8(const std::string& stored)
{
    return DropControls(plat::UserTextToUtf8(stored));
}

std::string CsvQuote(const std::string& s)
{
    // Quoted when it holds either separator, a quote or a line end, so readers splitting on ',' or
    // ';' both keep the cell whole; quotes inside are doubled.
    if (s.find_first_of(",;\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// A label cell a spreadsheet would take for a formula gets a leading "'"
// (see FormulaAfterQuotes). The position cells never do: every declination
// begins with its sign.
std::string CsvLabel(const std::string& label)
{
    return FormulaAfterQuotes(label) ? "'" + label : label;
}

// The catalogue number to write for a label: the label itself when it is a
// deep-sky designation the resolver knows, else "".
std::string DesignationOf(const std::string& label, const TStar* star, const TNebula* nebula)
{
    if (nebula == nullptr)
        return "";
    const auto id = FindObject(label, star, nebula);
    if (!id || id->kind != eObjKind::DeepSky)
        return "";
    const std::string key = NormalizeName(label);
    // The label is written as a number only when it is itself the object's catalogue number or
    // Messier designation; a common name that merely resolves to the object gives "".
    if (key == NormalizeName(nebula->GetCatalogNo(id->index))
        || key == NormalizeName(nebula->GetMessier(id->index)))
        return label;
    return "";
}

// A label Shift-JIS decoding may have made of Latin-1 text: a kanji next
// to a Latin letter, and no kana anywhere ("N\xE9buleuse" reads "N饕uleuse").
bool LooksLikeMisreadLatin(const std::string& utf8)
{
    std::vector<char32_t> cps;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte alone, so the text is taken to be UTF-8
        // already, as the decoders produce it.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        cps.push_back(cp);
        i += n;
    }
    auto kana = [](char32_t c) {
        return (c >= 0x3040 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F);
    };
    auto kanji = [](char32_t c) {
        return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)
               || (c >= 0xF900 && c <= 0xFAFF);
    };
    auto latin = [](char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    bool next = false;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        // One kana anywhere marks real Japanese text, and the answer is false at once.
        if (kana(cps[i]))
            return false;
        next = next
               || (kanji(cps[i])
                   && ((i > 0 && latin(cps[i - 1])) || (i + 1 < cps.size() && latin(cps[i + 1]))));
    }
    return next;
}

bool ReadContent(const std::string& text, const std::string& fileName, sRead& out,
                 std::string& err);

} // namespace

const char* FormatName(Format f)
{
    switch (f) {
    case Format::SkyList: return "skylist";
    case Format::Csv: return "CSV";
    case Format::Text: return "text";
    case Format::Json: return "JSON";
    }
    return "";
}

bool ParseAngle(const std::string& text, double& value, bool& sexagesimal)
{
    const std::string s = Trim(text);
    std::size_t i = 0;
    double sign = 1;
    // Only one leading sign is read, and it applies to every part: "-0:30" is -0.5.
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        sign = s[i++] == '-' ? -1 : 1;
    double parts[3] = {0, 0, 0};
    int n = 0;
    bool units = false;
    while (i < s.size()) {
        if (n == 3)
            return false;
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        if (i < s.size() && s[i] == '.') {
            ++i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9')
                ++i;
        }
        // A part needs a digit; "." alone is refused while ".5" is read.
        if (i == start || (i == start + 1 && s[start] == '.'))
            return false;
        parts[n++] = std::strtod(s.substr(start, i - start).c_str(), nullptr);
        // separators: blanks, ':', unit letters and symbols (°, ', ", h, m, s, d)
        const std::size_t sepStart = i;
        while (i < s.size() && !(s[i] >= '0' && s[i] <= '9')) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            // Bytes of 0x80 and above are taken as separators so that a UTF-8 degree sign passes;
            // any separator other than a blank or ':' marks the value as sexagesimal, as in
            // "12h30m" (12.5, sexagesimal) against "12.5" (decimal).
            const bool ok = c == ' ' || c == ':' || c == '\'' || c == '"' || c == 'h' || c == 'm'
                            || c == 's' || c == 'd' || c == 'H' || c == 'M' || c == 'S'
                            || c == 'D' || c >= 0x80;
            if (!ok)
                return false;
            if (c != ' ' && c != ':')
                units = true;
            ++i;
        }
        if (i < s.size() && i == sepStart)
            return false;
    }
    // Minutes and seconds of 60 or more are refused when there is more than one part; a fourth
    // part was already refused in the loop.
    if (n == 0 || (n > 1 && (parts[1] >= 60 || parts[2] >= 60)))
        return false;
    value = sign * (parts[0] + parts[1] / 60 + parts[2] / 3600);
    sexagesimal = n > 1 || units;
    return std::isfinite(value);
}

std::string RaField(double ra)
{
    const long s = RaSeconds(ra);
    char buf[48];
    // Six digits without separators: pi/2 gives "060000".
    std::snprintf(buf, sizeof buf, "%02ld%02ld%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

std::string DecField(double dec)
{
    const long s = DecSeconds(dec);
    char buf[48];
    // The sign and six digits: -0.5 degrees gives "-003000".
    std::snprintf(buf, sizeof buf, "%c%02ld%02ld%02ld", DecSign(dec), s / 3600, s / 60 % 60,
                  s % 60);
    return buf;
}

std::string DropControls(const std::string& text)
{
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Tab and line ends become blanks so words stay apart; UTF-8 C1 controls (0xC2 then 0x80
        // .. 0x9F), other C0 bytes and DEL are dropped.
        if (c == '\t' || c == '\r' || c == '\n')
            s += ' ';
        else if (c == 0xC2 && i + 1 < text.size()
                 && static_cast<unsigned char>(text[i + 1]) >= 0x80
                 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            ++i; // a C1 control in UTF-8
        else if (c >= 0x20 && c != 0x7F)
            s += static_cast<char>(c);
    }
    return s;
}

std::string OptionText(const std::string& text)
{
    std::string s;
    for (char c : DropControls(text))
        s += c == ',' ? ';' : c;
    s = Trim(s);
    if (plat::IsUtf8WithNonAscii(s))
        return plat::UserTextFromUtf8(s, s.size() * 2 + 1);
    return s;
}

std::string OptionFileName(const std::string& title, int number)
{
    std::string s;
    bool replaced = false;
    for (char c : title) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                        || c == '.' || c == '_' || c == '-';
        // Letters, digits, '.', '_' and '-' stay; every other byte becomes '_'.
        s += ok ? c : '_';
        replaced = replaced || !ok;
    }
    std::string ending = number > 1 ? "_" + std::to_string(number) : "";
    // When a byte was replaced, titles that map to the same stem would share a file name; the hash
    // of the original title keeps them apart.
    if (replaced || title.empty()) { // an empty title gets a visible name too
        // 32-bit FNV-1a of the title's bytes
        std::uint32_t h = 2166136261u;
        for (unsigned char c : title)
            h = (h ^ c) * 16777619u;
        char hex[16];
        std::snprintf(hex, sizeof hex, "-%08x", static_cast<unsigned>(h));
        ending += hex;
    }
    // The stem is cut, never the number or hash ending, so the name stays within kMaxFileStem.
    if (s.size() + ending.size() > kMaxFileStem)
        s.resize(kMaxFileStem - ending.size());
    return s + ending + ".opt";
}

bool ReadList(const std::string& bytes, const std::string& fileName, sRead& out,
              std::string& err, Encoding encoding)
{
    // `out` is reset first, so nothing of an earlier read remains, even on failure.
    out = sRead();
    std::string text = bytes;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    if (Trim(text).empty()) {
        err = "the file is empty";
        return false;
    }
    // The binary test runs on the raw bytes before any decoding, whatever the encoding chosen.
    if (LooksBinary(text)) {
        err = "the file is not text (it holds control bytes)";
        return false;
    }
    // Everything after this point is UTF-8.
    bool readAsShiftJis = false;
    switch (encoding) {
    case Encoding::Auto:
        // Auto keeps valid UTF-8 and decodes anything else as Shift-JIS.
        readAsShiftJis = !plat::IsValidUtf8(text);
        break;
    case Encoding::Utf8:
        if (!plat::IsValidUtf8(text)) {
            err = "the file is not valid UTF-8 (give --encoding shift-jis or latin-1)";
            return false;
        }
        break;
    case Encoding::ShiftJis: readAsShiftJis = true; break;
    case Encoding::Latin1: text = plat::Cp1252ToUtf8(text); break;
    }
    if (readAsShiftJis)
        text = plat::SjisToUtf8(text);
    if (!ReadContent(text, fileName, out, err))
        return false;
    bool misread = false;
    // Titles, labels and lookups are cleaned after reading, whichever reader filled them.
    for (sList& l : out.lists) {
        l.title = Trim(DropControls(l.title));
        for (sRow& r : l.rows) {
            r.label = Trim(DropControls(r.label));
            for (std::string& n : r.lookups)
                n = Trim(DropControls(n));
            // The note is only for a Shift-JIS reading that Auto chose itself, not one the caller
            // asked for.
            misread = misread || (encoding == Encoding::Auto && readAsShiftJis
                                  && LooksLikeMisreadLatin(r.label));
        }
    }
    if (misread)
        out.notes.push_back("labels read as Shift-JIS; give --encoding latin-1 if they look wrong");
    return true;
}

namespace {

bool ReadContent(const std::string& text, const std::string& fileName, sRead& out,
                 std::string& err)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n\f");
    // A text whose first non-blank character is '{' is JSON, whatever the file name.
    if (start != std::string::npos && text[start] == '{')
        return ReadJsonLists(text, out, err);
    const std::vector<std::string> lines = Lines(text);
    std::size_t first = 0;
    while (first < lines.size() && Trim(lines[first]).empty())
        ++first;
    // ReadList refuses texts of blanks only, so a non-blank first line is found here.
    const std::string head = Trim(lines[first]);
    if (head.compare(0, std::string(kSkyListHeader).size(), kSkyListHeader) == 0) {
        if (!ReadSkyList(lines, out, err))
            return false;
    } else if (head[0] != '#' && head.find_first_of(",;") != std::string::npos) {
        const char sep = head.find(',') == std::string::npos ? ';' : ',';
        const bool hasName = FindColumns(CsvFields(head, sep)).name >= 0;
        // A ".txt" file whose first line has no name column is plain text with commas in its
        // names; any other file goes to ReadCsv, which then refuses it.
        if (!hasName && Extension(fileName) == ".txt") {
            ReadText(lines, out);
        } else if (!ReadCsv(lines, first, out, err)) {
            return false;
        }
    } else {
        ReadText(lines, out);
    }
    return true;
}

} // namespace

sResolved ResolveRows(const std::vector<sRow>& rows, const TStar* star, const TNebula* nebula,
                      const TNameIndex* names, const sSky* moving)
{
    const TOrbitCatalogue* orbits = moving ? moving->orbits.get() : nullptr;
    sResolved r;
    std::set<std::string> seen;
    std::map<std::string, std::optional<sObjectId>> cache;
    for (const sRow& row : rows) {
        // Every skip message names the row's line and label.
        const std::string what = row.where + " '" + plat::MessageText(row.label) + "'";
        if (!row.problem.empty()) {
            r.skipped.push_back(what + ": " + row.problem);
            continue;
        }
        sPoint p;
        p.label = row.label;
        // A row with a position uses it even when it also has names.
        if (row.hasPos) {
            p.ra = row.ra;
            p.dec = row.dec;
        } else {
            std::optional<sObjectId> id;
            for (const std::string& name : row.lookups) {
                const std::string key = NormalizeName(name);
                auto it = cache.find(key);
                if (it == cache.end())
                    it = cache.emplace(key, key.size() > 64 ? std::nullopt
                                                            : FindObject(name, star, nebula, names, orbits))
                             .first;
                if (it->second) {
                    id = it->second;
                    if (p.label.empty())
                        p.label = name;
                    break;
                }
            }
            if (!id) {
                r.skipped.push_back(what + ": not found in the catalogues");
                continue;
            }
            // Planets and satellites move and have no fixed place, so they are refused.
            if (id->kind == eObjKind::Body || id->kind == eObjKind::Satellite) {
                r.skipped.push_back(what + ": a body of the solar system, which moves");
                continue;
            }
            if ((id->kind == eObjKind::Comet || id->kind == eObjKind::MinorPlanet) && orbits) {
                // Followed by its key; the place now stands in for readers
                // that do not follow it. A key the file's words cannot hold
                // is refused.
                const std::string key = orbits->Key(static_cast<std::size_t>(id->index));
                // The key goes into one comma-separated field of an option-file line, so a key
                // with a comma or line end cannot be written.
                if (key.find_first_of(",\r\n") != std::string::npos ||
                    !ObjectViewCentre(*moving, *id, p.ra, p.dec)) {
                    r.skipped.push_back(what + ": an imported body that cannot be followed");
                    continue;
                }
                p.orbitKey = key;
            } else if (id->kind == eObjKind::Star && star != nullptr) {
                const sCatStar s = star->Record(id->index);
                p.ra = s.ra;
                p.dec = s.dec;
            } else if (id->kind == eObjKind::DeepSky && nebula != nullptr) {
                const sCatNebula n = nebula->Record(id->index);
                p.ra = n.ra;
                p.dec = n.dec;
            } else {
                r.skipped.push_back(what + ": not found in the catalogues");
                continue;
            }
        }
        // Points are compared at whole seconds of the written fields; the first point at a place
        // is kept and later ones are only counted.
        if (!seen.insert(RaField(p.ra) + DecField(p.dec)).second) {
            ++r.duplicates;
            continue;
        }
        r.points.push_back(p);
    }
    return r;
}

std::string OptionFileText(const std::string& title, const std::vector<sPoint>& points,
                           int mark, const std::string& colour)
{
    // The title line first, then one CR LF line per point numbered from 1; a point with an orbit
    // key carries it after kOptionOrbitPrefix, any other a "0" in that field.
    std::string t = OptionText(title) + "\r\n";
    int no = 0;
    for (const sPoint& p : points) {
        t += std::to_string(++no) + "," + std::to_string(mark) + ",0," + RaField(p.ra) + ","
             + DecField(p.dec) + "," + colour + "," + OptionText(p.label) + ",0,0," + colour + ","
             + (p.orbitKey.empty() ? std::string("0") : kOptionOrbitPrefix + p.orbitKey)
             + ",0,0,0,0\r\n";
    }
    return t;
}

std::string WriteCsv(const std::vector<sOptionSts>& points)
{
    // ReadCsv reads this back: "ra" is a plain RA column and the sexagesimal values make it hours.
    std::string t = "Name,RA,Dec\r\n";
    for (const sOptionSts& p : points)
        t += CsvQuote(CsvLabel(ToUtf8(p.name))) + "," + Sexagesimal(RaSeconds(p.ra), 2) + ","
             + DecSign(p.dec) + Sexagesimal(DecSeconds(p.dec), 2) + "\r\n";
    return t;
}

std::string WriteSkyList(const std::vector<sOptionSts>& points, const TStar* star,
                         const TNebula* nebula)
{
    // ReadSkyList skips the header and sort lines because they are outside any object.
    std::string t = std::string(kSkyListHeader) + "3.0\r\nSortedBy=Default Order\r\n";
    for (const sOptionSts& p : points) {
        const std::string name = ToUtf8(p.name);
        t += "SkyObject=BeginObject\r\n";
        // CommonName is always written, even empty; a CatalogNumber follows only for a label that
        // is itself a deep-sky designation.
        t += "\tCommonName=" + name + "\r\n";
        const std::string number = DesignationOf(name, star, nebula);
        if (!number.empty())
            t += "\tCatalogNumber=" + number + "\r\n";
        t += "EndObject=SkyObject\r\n";
    }
    return t;
}

std::string WriteText(const std::vector<sOptionSts>& points)
{
    std::string t;
    // One name per line, read back by ReadText.
    for (const sOptionSts& p : points)
        t += ToUtf8(p.name) + "\r\n";
    return t;
}

} // namespace lists
