#include "app/option_file.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "astro/degrees.h"
#include "platform/files.h"

namespace {

constexpr int kFields = 15;

bool IsBlankOrControl(unsigned char c)
{
    return c <= ' ' || c == 0x7F;
}

std::string Trim(const std::string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && IsBlankOrControl(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && IsBlankOrControl(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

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
    if (s.size() == start || s.size() - start > 9 || !Digits(s, start, s.size() - start))
        return false;
    v = std::atoi(s.c_str());
    return true;
}

struct sColourName {
    const char* name;
    int r, g, b;
};

constexpr sColourName kColours[] = {
    {"AQUA", 0, 255, 255},     {"BLACK", 0, 0, 0},       {"BLUE", 0, 0, 255},
    {"DKGRAY", 128, 128, 128}, {"FUCHSIA", 255, 0, 255}, {"GRAY", 128, 128, 128},
    {"GREEN", 0, 128, 0},      {"LIME", 0, 255, 0},      {"LTGRAY", 192, 192, 192},
    {"MAROON", 128, 0, 0},     {"NAVY", 0, 0, 128},      {"OLIVE", 128, 128, 0},
    {"PURPLE", 128, 0, 128},   {"RED", 255, 0, 0},       {"SILVER", 192, 192, 192},
    {"TEAL", 0, 128, 128},     {"WHITE", 255, 255, 255}, {"YELLOW", 255, 255, 0},
};

// The position fields: HHMMSS (hours, minutes, the last two characters the
// seconds) and sDDMMSS (sign and degrees, minutes, seconds).
bool Position(const std::string& raText, const std::string& decText, double& ra, double& dec,
              std::string& problem)
{
    const std::size_t rn = raText.size();
    if (rn < 6 || !Digits(raText, 0, 4) || !Digits(raText, rn - 2, 2)) {
        problem = "right ascension '" + raText + "' is not HHMMSS";
        return false;
    }
    const std::size_t dn = decText.size();
    const char sign = dn > 0 ? decText[0] : '?';
    if (dn < 7 || !(sign == '+' || sign == '-' || std::isdigit(static_cast<unsigned char>(sign)))
        || !Digits(decText, 1, 4) || !Digits(decText, dn - 2, 2)) {
        problem = "declination '" + decText + "' is not sDDMMSS";
        return false;
    }
    try {
        ra = TDegrees::Tim2Rad(raText.substr(0, 2) + "h" + raText.substr(2, 2) + "m"
                               + raText.substr(rn - 2) + "s");
        dec = TDegrees::Deg2Rad(decText.substr(0, 3) + "." + decText.substr(3, 2) + "m"
                                + decText.substr(dn - 2) + "s");
    } catch (const std::exception& e) {
        problem = std::string("position: ") + e.what();
        return false;
    }
    return true;
}

} // namespace

std::string TCsv::GetWord()
{
    const std::size_t comma = rest_.find(',');
    const std::size_t cr = rest_.find('\r');
    std::string word;
    if (comma != std::string::npos && cr != std::string::npos) {
        if (comma < cr) {
            word = rest_.substr(0, comma);
            rest_.erase(0, comma + 1);
        } else {
            word = rest_.substr(0, cr);
            rest_.erase(0, std::min(rest_.size(), cr + 2)); // the CR and the LF after it
        }
    } else {
        word.swap(rest_);
        rest_.clear();
    }
    return Trim(word);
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
                     std::vector<sOptionSts>& points, int& badEntry, std::string& problem)
{
    TCsv csv;
    csv.SetSrc(ToCrLf(text));
    title = csv.GetWord();
    points.clear();
    badEntry = 0;
    while (!csv.GetEos()) {
        const int entry = static_cast<int>(points.size()) + 1;
        std::string f[kFields];
        int got = 0;
        for (; got < kFields && !csv.GetEos(); ++got)
            f[got] = csv.GetWord();
        auto fail = [&](const std::string& what) {
            badEntry = entry;
            problem = what;
            return false;
        };
        if (got < kFields)
            return fail("only " + std::to_string(got) + " of 15 fields");
        sOptionSts p;
        p.list = list;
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
        const auto bytes = plat::ReadFileBytes(plat::JoinPath(dir, name));
        if (!bytes) {
            out.problems.push_back({name, 0, "cannot be read"});
            continue;
        }
        const int list = static_cast<int>(out.names.size()) + 1;
        std::string title, problem;
        std::vector<sOptionSts> points;
        int bad = 0;
        if (!ParseOptionText(std::string(bytes->begin(), bytes->end()), list, title, points, bad,
                             problem)) {
            out.problems.push_back({name, bad, problem});
            continue;
        }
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
    atlas.SetOptList(names.data(), ids.data(), static_cast<int>(lists.points.size()), count);
    for (std::size_t k = 0; k < lists.points.size(); ++k)
        atlas.SetOptSts(static_cast<int>(k) + 1, lists.points[k]);
}
