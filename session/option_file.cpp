/*
 * Reads the user's object-list files. ReadOptionFiles lists a folder's .opt files, reads each one
 * up to the byte limit and passes the text to ParseOptionText. ParseOptionText brings line ends to
 * CR LF with ToCrLf, splits the text with TCsv into a title word and 15-word entries, checks each
 * entry and builds an sOptionSts that carries its list number. A file that fails is dropped and
 * reported in sOptionLists.problems. HandOptionLists gives the gathered lists to the atlas, and
 * OrbitOptionEntries with MoveOrbitOptionEntries later set the entries that follow an imported
 * body to that body's place.
 */
#include "session/option_file.h"

#include "ephem/orbit_store.h"
#include "session/object_names.h"
#include "session/search_lists.h"
#include "session/sky.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "astro/degrees.h"
#include "platform/files.h"

namespace {

// The number of words in one entry. ParseOptionText reads each entry into an array of this size
// and fails an entry that has fewer.
constexpr int kFields = 15;

bool IsBlankOrControl(unsigned char c)
{
    // Counts bytes up to and including the space, plus DEL. Bytes 0x80 and above are kept, so
    // Shift-JIS and UTF-8 bytes at the ends of a word are never trimmed.
    return c <= ' ' || c == 0x7F;
}

// The bytes [a, b) of s without blanks and control characters at both ends.
std::string Trim(const std::string& s, std::size_t a, std::size_t b)
{
    while (a < b && IsBlankOrControl(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && IsBlankOrControl(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// False when the range runs past the end of s. A count of zero gives true.
bool Digits(const std::string& s, std::size_t from, std::size_t count)
{
    if (from + count > s.size())
        return false;
    for (std::size_t k = from; k < from + count; ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
    return true;
}

// A decimal integer with an optional sign.
bool WholeNumber(const std::string& s, int& v)
{
    const std::size_t start = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    // Allows at most nine digits after the sign, so atoi cannot overflow an int (999999999 fits).
    // A lone sign or an empty text has no digits and is refused.
    if (s.size() == start || s.size() - start > 9 || !Digits(s, start, s.size() - start))
        return false;
    v = std::atoi(s.c_str());
    return true;
}

struct sColourName {
    const char* name;
    int r, g, b;
};

// OptionColour looks names up here by exact match, and OptionColourNames lists them in this order.
// DKGRAY and GRAY share one value, as do LTGRAY and SILVER.
constexpr sColourName kColours[] = {
    {"AQUA", 0, 255, 255},     {"BLACK", 0, 0, 0},       {"BLUE", 0, 0, 255},
    {"DKGRAY", 128, 128, 128}, {"FUCHSIA", 255, 0, 255}, {"GRAY", 128, 128, 128},
    {"GREEN", 0, 128, 0},      {"LIME", 0, 255, 0},      {"LTGRAY", 192, 192, 192},
    {"MAROON", 128, 0, 0},     {"NAVY", 0, 0, 128},      {"OLIVE", 128, 128, 0},
    {"PURPLE", 128, 0, 128},   {"RED", 255, 0, 0},       {"SILVER", 192, 192, 192},
    {"TEAL", 0, 128, 128},     {"WHITE", 255, 255, 255}, {"YELLOW", 255, 255, 0},
};

// Two digits at `at` as a number (the caller has checked they are digits).
int Two(const std::string& s, std::size_t at)
{
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// The position fields: HHMMSS (hours, minutes, seconds) within
// 00:00:00..23:59:59 and sDDMMSS (sign and degrees, minutes, seconds) within
// -90:00:00..+90:00:00; exactly six and seven characters.
bool Position(const std::string& raText, const std::string& decText, double& ra, double& dec,
              std::string& problem)
{
    // Each field is checked to be all digits before Two reads it, so Two only ever sees digits.
    // For example, 052330 passes, while 240000 fails on its hours.
    if (raText.size() != 6 || !Digits(raText, 0, 6) || Two(raText, 0) > 23 || Two(raText, 2) > 59
        || Two(raText, 4) > 59) {
        problem = "right ascension '" + raText + "' is not HHMMSS within 00:00:00..23:59:59";
        return false;
    }
    // The sign place may hold a digit, which then gives the hundreds: 0890000 reads as 89 degrees,
    // while 1000000 reads as 100 and is refused. An empty text gets '?', so it fails the form
    // test.
    const char sign = decText.empty() ? '?' : decText[0];
    const bool digitSign = std::isdigit(static_cast<unsigned char>(sign)) != 0;
    const bool form = decText.size() == 7 && (sign == '+' || sign == '-' || digitSign)
                      && Digits(decText, 1, 6);
    const int degrees = form ? (digitSign ? (sign - '0') * 100 : 0) + Two(decText, 1) : 0;
    // At exactly 90 degrees the minutes and seconds must be zero, so +900000 passes and +900001
    // does not.
    if (!form || degrees > 90 || Two(decText, 3) > 59 || Two(decText, 5) > 59
        || (degrees == 90 && (Two(decText, 3) != 0 || Two(decText, 5) != 0))) {
        problem = "declination '" + decText + "' is not sDDMMSS within -90:00:00..+90:00:00";
        return false;
    }
    try {
        // The fields are passed to TDegrees with unit letters added: 052330 becomes 05h23m30s, and
        // -052330 becomes -05.23m30s. Any exception TDegrees throws becomes the problem text.
        ra = TDegrees::Tim2Rad(raText.substr(0, 2) + "h" + raText.substr(2, 2) + "m"
                               + raText.substr(4) + "s");
        dec = TDegrees::Deg2Rad(decText.substr(0, 3) + "." + decText.substr(3, 2) + "m"
                                + decText.substr(5) + "s");
    } catch (const std::exception& e) {
        problem = std::string("position: ") + e.what();
        return false;
    }
    return true;
}

// False for a text that is no option file at all: NUL bytes, or more than
// one non-empty line and no comma anywhere.
bool LooksLikeOptionText(const std::string& text)
{
    // A NUL byte marks the text as binary.
    if (text.find('\0') != std::string::npos)
        return false;
    // One comma anywhere is enough to accept the text.
    if (text.find(',') != std::string::npos)
        return true;
    int lines = 0;
    bool filled = false;
    for (const char c : text) {
        // Each line end counts the line before it if that line held a printable byte. A CR LF pair
        // counts as one line, because the LF finds filled already false.
        if (c == '\r' || c == '\n') {
            lines += filled;
            filled = false;
        } else if (!IsBlankOrControl(static_cast<unsigned char>(c))) {
            filled = true;
        }
    }
    // The last line may have no line end, so its flag is added here. A text holding only 'title'
    // passes, while two filled lines with no comma do not.
    return lines + filled <= 1;
}

} // namespace

std::string OptionFileLimitText()
{
    // Shifting right by 20 gives whole MiB, so 1 << 20 gives "1 MiB".
    return std::to_string(kOptionFileMaxBytes >> 20) + " MiB";
}

// Works on a copy of text and finds the first comma and the first CR once. GetWord moves these
// positions forward only after the read position passes them.
void TCsv::SetSrc(const std::string& text)
{
    src_ = text;
    pos_ = 0;
    comma_ = src_.find(',');
    cr_ = src_.find('\r');
}

std::string TCsv::GetWord()
{
    // The remembered comma and CR are searched again only once passed.
    if (comma_ != std::string::npos && comma_ < pos_)
        comma_ = src_.find(',', pos_);
    if (cr_ != std::string::npos && cr_ < pos_)
        cr_ = src_.find('\r', pos_);
    std::size_t end = src_.size(), next = src_.size();
    // For "T\r\n1,2\r\n" the CR at 1 comes before the comma, so the first word is T and reading
    // resumes at 3. The comma at 4 then ends "1". With no comma left, the last word takes the
    // rest, "2\r\n", which Trim cuts to 2, and GetEos turns true.
    if (comma_ != std::string::npos && cr_ != std::string::npos) {
        if (comma_ < cr_) {
            end = comma_;
            next = comma_ + 1;
        } else {
            end = cr_;
            // min keeps the next position within the text when a CR is its last byte.
            next = std::min(src_.size(), cr_ + 2); // the CR and the LF after it
        }
    }
    // Keeps from at or before end, so Trim always gets a valid range.
    const std::size_t from = std::min(pos_, end);
    pos_ = next;
    return Trim(src_, from, end);
}

std::string ToCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    // An empty text becomes a lone CR LF.
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)
        out += "\r\n";
    return out;
}

int OptionColour(const std::string& name)
{
    for (const sColourName& c : kColours)
        if (name == c.name)
            return c.r | (c.g << 8) | (c.b << 16);
    return 0xFFFFFF;
}

std::vector<std::string> OptionColourNames()
{
    std::vector<std::string> names;
    for (const sColourName& c : kColours)
        names.push_back(c.name);
    return names;
}

bool ParseOptionText(const std::string& text, int list, std::string& title,
                     std::vector<sOptionSts>& points, int& badEntry, std::string& problem,
                     bool* cut)
{
    // The outputs are reset first, so each call starts with no bad entry and no cut flag.
    points.clear();
    badEntry = 0;
    if (cut)
        *cut = false;
    if (!LooksLikeOptionText(text)) {
        problem = "not an option file";
        return false;
    }
    TCsv csv;
    csv.SetSrc(ToCrLf(text));
    // The title is the first word. Anything after it on its line, up to the next comma or CR, is
    // read as the first entry's words.
    title = csv.GetWord();
    while (!csv.GetEos()) {
        // The cap is checked before the next entry is read, so cut is set only when words remain
        // after kOptionFileMaxEntries entries.
        if (points.size() == static_cast<std::size_t>(kOptionFileMaxEntries)) {
            if (cut)
                *cut = true;
            break;
        }
        const int entry = static_cast<int>(points.size()) + 1;
        // Entries are counted by words, not by lines: the 15 words of an entry may spread over
        // several lines, or several entries may share one line.
        std::string f[kFields];
        int got = 0;
        for (; got < kFields && !csv.GetEos(); ++got)
            f[got] = csv.GetWord();
        auto fail = [&](const std::string& what) {
            badEntry = entry;
            problem = what;
            return false;
        };
        // Only the last entry can come up short, because the loop above stops early only at the
        // end of the text.
        if (got < kFields)
            return fail("only " + std::to_string(got) + " of 15 fields");
        sOptionSts p;
        p.list = list;
        // Binds each integer field to its target, so one loop checks them all and names the one
        // that fails. Words 12 to 15 are read but not used.
        const struct {
            const char* field;
            const std::string& text;
            int& value;
        } numbers[] = {{"no", f[0], p.no},     {"mark", f[1], p.mark}, {"fill", f[2], p.fill},
                       {"next", f[7], p.next}, {"line", f[8], p.line}};
        for (const auto& n : numbers)
            if (!WholeNumber(n.text, n.value))
                return fail(std::string(n.field) + " '" + n.text + "' is not a whole number");
        std::string why;
        if (!Position(f[3], f[4], p.ra, p.dec, why))
            return fail(why);
        p.color = OptionColour(f[5]);
        p.name = f[6];
        p.lineColor = OptionColour(f[9]);
        // rfind at position 0 tests for the prefix, so "orbit:abc" gives the key "abc". Any other
        // eleventh word leaves orbitKey untouched.
        if (f[10].rfind(kOptionOrbitPrefix, 0) == 0)
            p.orbitKey = f[10].substr(std::string(kOptionOrbitPrefix).size());
        points.push_back(p);
    }
    return true;
}

std::string OptionFilesOverLimit(std::size_t count)
{
    return "holds " + std::to_string(count) + " option files; the window reads only the first "
           + std::to_string(kMaxOptionFiles) + " (in name order)";
}

sOptionLists ReadOptionFiles(const std::string& dir)
{
    sOptionLists out;
    std::vector<std::string> files = plat::ListFiles(dir, ".opt");
    if (files.size() > kMaxOptionFiles) {
        out.problems.push_back({"Option folder", 0, OptionFilesOverLimit(files.size())});
        files.resize(kMaxOptionFiles);
    }
    for (const std::string& name : files) {
        // One byte past the limit is asked for, which is enough to tell that the file is larger
        // than kOptionFileMaxBytes.
        const auto bytes = plat::ReadFileBytes(plat::JoinPath(dir, name), kOptionFileMaxBytes + 1);
        if (!bytes) {
            out.problems.push_back({name, 0, "cannot be read"});
            continue;
        }
        std::string text(bytes->begin(), bytes->end());
        // Of a larger file, the lines that end within the limit.
        const bool large = text.size() > kOptionFileMaxBytes;
        if (large) {
            // Cuts after the last CR or LF within the first kOptionFileMaxBytes bytes, so no line
            // is split. A file with no line end there keeps exactly the limit.
            const std::size_t end = text.find_last_of("\r\n", kOptionFileMaxBytes - 1);
            text.resize(end == std::string::npos ? kOptionFileMaxBytes : end + 1);
        }
        // List numbers count only the files accepted so far, so a failed file leaves no gap: files
        // a, bad and c get lists 1 and 2.
        const int list = static_cast<int>(out.names.size()) + 1;
        std::string title, problem;
        std::vector<sOptionSts> points;
        int bad = 0;
        bool cut = false;
        if (!ParseOptionText(text, list, title, points, bad, problem, &cut)) {
            out.problems.push_back({name, bad, problem});
            continue;
        }
        const std::string read = "only the first " + std::to_string(points.size()) + " entries were read";
        // A truncated file reports the byte limit, even when the entry cap was also reached.
        if (large)
            out.problems.push_back({name, 0, "larger than " + OptionFileLimitText() + "; " + read});
        else if (cut)
            out.problems.push_back({name, 0, "holds more than "
                                                 + std::to_string(kOptionFileMaxEntries)
                                                 + " entries; " + read});
        out.names.push_back(title);
        out.ids.push_back(list);
        out.points.insert(out.points.end(), points.begin(), points.end());
    }
    return out;
}

void HandOptionLists(const sOptionLists& lists, TAtlas& atlas)
{
    // The atlas numbers its lists from 1: entry 0 of both arrays is unused.
    const int count = static_cast<int>(lists.names.size());
    std::vector<std::string> names(1);
    names.insert(names.end(), lists.names.begin(), lists.names.end());
    std::vector<int> ids(1, 0);
    ids.insert(ids.end(), lists.ids.begin(), lists.ids.end());
    // The point count comes before the list count among SetOptList's arguments.
    atlas.SetOptList(names.data(), ids.data(), static_cast<int>(lists.points.size()), count);
    // Points go to atlas slots 1..n in reading order, which is the numbering OrbitOptionEntries
    // walks.
    for (std::size_t k = 0; k < lists.points.size(); ++k)
        atlas.SetOptSts(static_cast<int>(k) + 1, lists.points[k]);
}

std::vector<std::pair<int, std::size_t>> OrbitOptionEntries(const TAtlas& atlas, const sSky& sky)
{
    std::vector<std::pair<int, std::size_t>> out;
    if (!sky.orbits)
        return out;
    for (int i = 1; i <= atlas.optCount; ++i) {
        const std::string& key = atlas.opt[static_cast<std::size_t>(i)].orbitKey;
        if (key.empty())
            continue;
        // Find gives an index at or past Count() for a key that is not imported, and such entries
        // are left out.
        const std::size_t k = sky.orbits->Find(key);
        if (k < sky.orbits->Count())
            out.emplace_back(i, k);
    }
    return out;
}

void MoveOrbitOptionEntries(TAtlas& atlas, const sSky& sky,
                            const std::vector<std::pair<int, std::size_t>>& entries)
{
    if (!sky.orbits)
        return;
    for (const auto& [i, k] : entries) {
        // Pairs outside the current atlas or catalogue are skipped.
        if (i < 1 || i > atlas.optCount || k >= sky.orbits->Count())
            continue;
        sOptionSts& o = atlas.opt[static_cast<std::size_t>(i)];
        // ObjectViewCentre writes the body's place at the sky's instant into the entry's ra and
        // dec.
        ObjectViewCentre(sky, OrbitObjectId(*sky.orbits, k), o.ra, o.dec);
    }
}
