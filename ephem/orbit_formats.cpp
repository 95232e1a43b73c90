// Readers of the element formats. Columns below are counted from 1, as the
// layouts are described in docs/orbit-formats.md.
#include "ephem/orbit_formats.h"

#include "astro/mjd.h"
#include "platform/constants.h"
#include "platform/textconv.h"
#include "platform/usertext.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Strips spaces and tabs from both ends, and a carriage return from the end only. Every column
// field and every whole-line length test goes through it, so trailing blanks never count.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Columns first..last (from 1) of a line; shorter lines give what exists.
std::string_view Cols(std::string_view line, std::size_t first, std::size_t last)
{
    // A line that ends before the first column gives an empty view, which Number and Check read as
    // missing. For example, a 10-character line read at columns 5..20 yields columns 5..10.
    if (line.size() < first)
        return {};
    return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}

// Parses the whole trimmed field as a double. One leading '+' is dropped, and trailing text fails
// the parse. Infinities and NaN, which from_chars accepts, are refused.
bool Number(std::string_view s, double& v)
{
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

// Unlike Number, a leading '+' is not accepted, and the value must fill the whole trimmed field.
bool Integer(std::string_view s, int& v)
{
    s = Trim(s);
    if (s.empty())
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Field text for error messages, trimmed and passed through plat::MessageText.
std::string Shown(std::string_view s) { return plat::MessageText(Trim(s), 40); }

// Readable text of a name: UTF-8 as it stands, anything else read as
// Windows-1252 (the older element files' letters).
std::string NameText(std::string_view s)
{
    s = Trim(s);
    if (plat::IsValidUtf8(s))
        return std::string(s);
    return plat::Cp1252ToUtf8(s);
}

// Tab and carriage return are allowed because Trim removes them; any other byte below 0x20 makes
// the line bad.
bool HasControl(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 && c != '\t' && c != '\r')
            return true;
    return false;
}

// One checked field: number in [lo, hi] (hiOpen: below hi).
struct sField {
    // Field name that starts each error message.
    const char* what;
    double lo, hi;
    bool hiOpen;
};

// On failure, error names the field and says whether it was blank, not a number, or out of range.
// When only the range test fails, v already holds the parsed value.
bool Check(std::string_view text, const sField& f, double& v, std::string& error)
{
    if (!Number(text, v)) {
        error = std::string(f.what) + (Trim(text).empty() ? " is missing" : " \"" + Shown(text) +
                                                                                "\" is no number");
        return false;
    }
    // With hiOpen the upper bound is excluded: a mean anomaly of 360 is refused, while an
    // inclination of 180 is accepted.
    if (v < f.lo || (f.hiOpen ? v >= f.hi : v > f.hi)) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %g is out of range (%g to %g)", f.what, v, f.lo, f.hi);
        error = buf;
        return false;
    }
    return true;
}

constexpr sField kMeanAnomaly{"mean anomaly", 0, 360, true};
constexpr sField kPeri{"argument of perihelion", 0, 360, true};
constexpr sField kNode{"ascending node", 0, 360, true};
constexpr sField kIncl{"inclination", 0, 180, false};
constexpr sField kEccEllipse{"eccentricity", 0, 1, true};
constexpr sField kEccAny{"eccentricity", 0, 100, false};
constexpr sField kAxis{"semi-major axis", 1e-3, 1e6, false};
constexpr sField kQ{"perihelion distance", 1e-6, 1e4, false};
constexpr sField kH{"absolute magnitude", -10, 40, false};
constexpr sField kG{"slope G", -2, 3, false};
constexpr sField kMotion{"mean daily motion", 0, 100, false};
constexpr sField kK{"brightening parameter", -10, 50, false};
// Lower and upper bound are both 2000, so only elements referred to the equinox 2000 pass.
constexpr sField kEquinox{"equinox", 2000, 2000, false};

// Digit value in packed designations: 0-9, then A-Z as 10-35, then a-z as 36-61. Any other
// character gives -1, which every caller treats as invalid.
int Base62(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 36;
    return -1;
}

bool AllDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Days of a month on the Gregorian calendar (the element dates are modern).
bool ValidDate(int y, int m, double d)
{
    // The day may carry a fraction up to the end of the month, so for January any d from 0 up to
    // but not including 32 passes. Day 0 is not refused here.
    return m >= 1 && m <= 12 && d >= 0 && d < TMjd::DaysInMonth(y, m) + 1;
}

bool DateMjd(int y, int m, double d, double& mjd)
{
    // Years outside -4000..8000 are refused before conversion.
    if (y < -4000 || y > 8000 || !ValidDate(y, m, d))
        return false;
    mjd = TMjd::JULIAN(y, m, d, 0, 0);
    return true;
}

// "M/D.ddd/YYYY", a validity range after "|" ignored.
bool EdbDate(std::string_view s, double& mjd)
{
    // Example: "1/15.5/2024|..." gives month 1, day 15.5, year 2024. A missing second slash fails
    // the parse, and b stays npos whenever a is npos.
    s = Trim(s.substr(0, s.find('|')));
    const std::size_t a = s.find('/');
    const std::size_t b = a == std::string_view::npos ? a : s.find('/', a + 1);
    if (b == std::string_view::npos)
        return false;
    int y, m;
    double d;
    return Integer(s.substr(0, a), m) && Number(s.substr(a + 1, b - a - 1), d) &&
           Integer(s.substr(b + 1), y) && DateMjd(y, m, d, mjd);
}

// Splits on every comma without trimming, so the field count is the number of commas plus one. An
// empty line gives one empty field, and a trailing comma gives an empty last field.
std::vector<std::string_view> SplitCommas(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t c = line.find(',', start);
        if (c == std::string_view::npos) {
            out.push_back(line.substr(start));
            return out;
        }
        out.push_back(line.substr(start, c - start));
        start = c + 1;
    }
}

// "(123) Name" gives 123.
std::uint32_t NumberInName(std::string_view name)
{
    // Anything that does not start with "(", have a closing ")" and hold only digits between them
    // gives 0. For example, "(1) Ceres" gives 1, while "() x" gives 0 because the digit range is
    // empty.
    if (name.size() < 3 || name.front() != '(')
        return 0;
    const std::size_t close = name.find(')');
    if (close == std::string_view::npos)
        return 0;
    std::uint32_t n = 0;
    const auto r = std::from_chars(name.data() + 1, name.data() + close, n);
    return r.ec == std::errc() && r.ptr == name.data() + close ? n : 0;
}

bool Blank(std::string_view s) { return Trim(s).empty(); }

// The line must be at least 20 characters after trimming, all of them '-'. It is the line that
// ends the header of the minor-planet layout.
bool DashedLine(std::string_view line)
{
    line = Trim(line);
    if (line.size() < 20)
        return false;
    for (char c : line)
        if (c != '-')
            return false;
    return true;
}

// Cheap test used by format detection. It wants a non-blank designation, a packed epoch, and
// numeric mean anomaly, eccentricity and semi-major axis columns, but skips the range checks of
// ParseMinorPlanetLine.
bool LooksLikeMinorPlanetLine(std::string_view line)
{
    double v, unused;
    return Trim(line).size() >= 103 && !Blank(Cols(line, 1, 7)) &&
           UnpackEpoch(Cols(line, 21, 25), unused) && Number(Cols(line, 27, 35), v) &&
           Number(Cols(line, 71, 79), v) && Number(Cols(line, 93, 103), v);
}

// Requires the perihelion year in columns 15-18, a blank column 19, a month in columns 20-21, and
// numbers for the day, the perihelion distance and the eccentricity.
bool LooksLikeCometLine(std::string_view line)
{
    double v;
    return Trim(line).size() >= 79 && AllDigits(Cols(line, 15, 18)) && Cols(line, 19, 19) == " " &&
           AllDigits(Trim(Cols(line, 20, 21))) && Number(Cols(line, 23, 29), v) &&
           Number(Cols(line, 31, 39), v) && Number(Cols(line, 42, 49), v);
}

// The first field must be non-blank and the second a single letter, optionally followed by "|".
// The letter itself is not restricted, so ParseEdbLine later skips the types it does not read.
bool LooksLikeEdbLine(std::string_view line)
{
    const std::vector<std::string_view> f = SplitCommas(line);
    if (f.size() < 2 || Trim(f[0]).empty())
        return false;
    const std::string_view type = Trim(f[1]);
    return !type.empty() && (type.size() == 1 || type[1] == '|') &&
           ((type[0] >= 'a' && type[0] <= 'z') || (type[0] >= 'A' && type[0] <= 'Z'));
}

// The common start of the fixed-column layouts: a blank line is skipped;
// control characters or a line ending before `lastColumn` make it bad.
// Body means "go on reading".
eOrbitLine FixedColumnsStart(std::string_view line, std::size_t lastColumn, std::string& error)
{
    if (Blank(line))
        return eOrbitLine::Skipped;
    if (HasControl(line)) {
        error = "control characters in the line";
        return eOrbitLine::Bad;
    }
    // Length is measured after trimming, so trailing blanks cannot make a truncated line look
    // complete.
    const std::size_t length = Trim(line).size();
    if (length < lastColumn) {
        error = "line too short (" + std::to_string(length) + " characters, the elements end in column " +
                std::to_string(lastColumn) + ")";
        return eOrbitLine::Bad;
    }
    return eOrbitLine::Body;
}

// A magnitude pair in fixed columns: a blank H leaves the body without a
// magnitude; a blank second value keeps `b.G` as it is.
bool FixedMagnitudes(std::string_view hText, std::string_view gText, const sField& gField,
                     eOrbitMag model, sOrbit& b, std::string& error)
{
    // Returning true without setting magModel leaves the sOrbit default None.
    if (Blank(hText))
        return true;
    if (!Check(hText, kH, b.H, error))
        return false;
    b.magModel = model;
    // H is stored and the model set before G is checked; on a false return the caller discards b.
    return Blank(gText) || Check(gText, gField, b.G, error);
}

} // namespace

// Accepts five characters in one of three forms. Plain digits give the number directly. A "~"
// followed by four base-62 digits is added to 620000 ("~000z" gives 620061). A base-62 letter for
// the ten-thousands followed by four digits is also read ("A0345" gives 100345).
bool UnpackNumber(std::string_view p, std::uint32_t& number)
{
    if (p.size() != 5)
        return false;
    if (AllDigits(p)) {
        number = static_cast<std::uint32_t>(std::stoul(std::string(p)));
        return true;
    }
    if (p[0] == '~') {
        std::uint32_t v = 0;
        for (std::size_t k = 1; k < 5; ++k) {
            const int d = Base62(p[k]);
            if (d < 0)
                return false;
            v = v * 62 + static_cast<std::uint32_t>(d);
        }
        number = 620000 + v;
        return true;
    }
    const int lead = Base62(p[0]);
    // A lead below 10 here means either a leading digit whose tail was not all digits, or a
    // character outside base 62.
    if (lead < 10 || !AllDigits(p.substr(1)))
        return false;
    number = static_cast<std::uint32_t>(lead) * 10000 +
             static_cast<std::uint32_t>(std::stoul(std::string(p.substr(1))));
    return true;
}

// Reads seven characters: a century letter I, J or K, two year digits, a half-month letter A-Y, a
// base-62 tens digit and a units digit of the cycle count, then the order letter. For example,
// "K07Tf8A" gives a count of 41*10+8 and reads "2007 TA418".
bool UnpackProvisional(std::string_view p, std::string& readable)
{
    if (p.size() != 7)
        return false;
    const int century = p[0] == 'I' ? 18 : p[0] == 'J' ? 19 : p[0] == 'K' ? 20 : -1;
    const int cycle = Base62(p[4]);
    if (century < 0 || !AllDigits(p.substr(1, 2)) || p[3] < 'A' || p[3] > 'Y' || cycle < 0 ||
        p[5] < '0' || p[5] > '9' || p[6] < 'A' || p[6] > 'Z')
        return false;
    const int count = cycle * 10 + (p[5] - '0');
    readable = std::to_string(century) + std::string(p.substr(1, 2)) + ' ' + p[3] + p[6];
    // A count of zero adds no number, so "J95X00A" reads "1995 XA".
    if (count > 0)
        readable += std::to_string(count);
    return true;
}

bool UnpackEpoch(std::string_view p, double& mjd)
{
    if (p.size() != 5)
        return false;
    // Builds the year from the century letter and two digits; month and day are single base-62
    // digits. For example, "K107N" is 2010, month 7, day 23.
    const int century = p[0] == 'I' ? 18 : p[0] == 'J' ? 19 : p[0] == 'K' ? 20 : -1;
    const int month = Base62(p[3]);
    const int day = Base62(p[4]);
    if (century < 0 || !AllDigits(p.substr(1, 2)) || month < 1 || month > 12 || day < 1 ||
        day > 31)
        return false;
    const int year = century * 100 + (p[1] - '0') * 10 + (p[2] - '0');
    return DateMjd(year, month, day, mjd) && day <= TMjd::DaysInMonth(year, month);
}

eOrbitLine ParseMinorPlanetLine(std::string_view line, sOrbit& o, std::string& error)
{
    // Blank lines return Skipped, and short or control-character lines return Bad, before any
    // field is read.
    if (const eOrbitLine start = FixedColumnsStart(line, 103, error); start != eOrbitLine::Body)
        return start;
    // Everything is built in the local b and moved into o only on success, so a Bad or Skipped
    // line leaves o unchanged.
    sOrbit b;
    b.kind = eOrbitKind::MinorPlanet;
    const std::string_view packed = Trim(Cols(line, 1, 7));
    std::string readable;
    // A packed number gives the name "(n)". Otherwise the provisional designation gives its
    // readable form, and number stays 0.
    if (UnpackNumber(packed, b.number))
        readable = "(" + std::to_string(b.number) + ")";
    else if (!UnpackProvisional(packed, readable)) {
        error = "designation \"" + Shown(packed) + "\" is not packed";
        return eOrbitLine::Bad;
    }
    // Default slope, which FixedMagnitudes keeps when the G columns are blank. A blank H still
    // leaves magModel None.
    b.G = 0.15; // the slope when none is given
    if (!FixedMagnitudes(Cols(line, 9, 13), Cols(line, 15, 19), kG, eOrbitMag::HG, b, error))
        return eOrbitLine::Bad;
    double epoch;
    if (!UnpackEpoch(Cols(line, 21, 25), epoch)) {
        error = "epoch \"" + Shown(Cols(line, 21, 25)) + "\" is not a packed date";
        return eOrbitLine::Bad;
    }
    double M, w, node, inc, e, n, a;
    // Checks run in column order and stop at the first failure, so error names the leftmost bad
    // field.
    if (!Check(Cols(line, 27, 35), kMeanAnomaly, M, error) ||
        !Check(Cols(line, 38, 46), kPeri, w, error) ||
        !Check(Cols(line, 49, 57), kNode, node, error) ||
        !Check(Cols(line, 60, 68), kIncl, inc, error) ||
        !Check(Cols(line, 71, 79), kEccEllipse, e, error) ||
        !Check(Cols(line, 81, 91), kMotion, n, error) ||
        !Check(Cols(line, 93, 103), kAxis, a, error))
        return eOrbitLine::Bad;
    // The semi-major axis and the mean anomaly at the epoch become the perihelion form. The angles
    // are converted from degrees afterwards.
    OrbitFromMeanAnomaly(a, e, M * kDeg, epoch, b);
    b.i = inc * kDeg;
    b.node = node * kDeg;
    b.peri = w * kDeg;
    // The name columns 167-194 are used when non-blank; otherwise the readable designation is
    // used.
    const std::string name = NameText(Cols(line, 167, 194));
    b.name = name.empty() ? readable : name;
    // A provisional designation leaves number 0, so a leading "(n)" in the name text can supply
    // it.
    if (b.number == 0)
        b.number = NumberInName(b.name);
    o = std::move(b);
    return eOrbitLine::Body;
}

eOrbitLine ParseCometLine(std::string_view line, sOrbit& o, std::string& error)
{
    // Column 79 ends the inclination, the last required field; the epoch, magnitudes and name may
    // all be absent.
    if (const eOrbitLine start = FixedColumnsStart(line, 79, error); start != eOrbitLine::Body)
        return start;
    sOrbit b;
    b.kind = eOrbitKind::Comet;
    int y, m;
    double d;
    // The perihelion time is year, month and fractional day in columns 15-29. The three are
    // checked together, so one message covers them all.
    if (!Integer(Cols(line, 15, 18), y) || !Integer(Cols(line, 20, 21), m) ||
        !Number(Cols(line, 23, 29), d) || !DateMjd(y, m, d, b.tp)) {
        error = "perihelion time \"" + Shown(Cols(line, 15, 29)) + "\" is no date";
        return eOrbitLine::Bad;
    }
    double q, e, w, node, inc;
    if (!Check(Cols(line, 31, 39), kQ, q, error) || !Check(Cols(line, 42, 49), kEccAny, e, error) ||
        !Check(Cols(line, 52, 59), kPeri, w, error) ||
        !Check(Cols(line, 62, 69), kNode, node, error) ||
        !Check(Cols(line, 72, 79), kIncl, inc, error))
        return eOrbitLine::Bad;
    b.q = q;
    b.e = e;
    b.i = inc * kDeg;
    b.node = node * kDeg;
    b.peri = w * kDeg;
    // Without an epoch column, the epoch stays the perihelion time.
    b.epoch = b.tp;
    const std::string_view ep = Trim(Cols(line, 82, 89));
    if (!ep.empty()) {
        int ey, em, ed;
        // The epoch must be exactly eight digits, YYYYMMDD. The ed < 1 test is needed because
        // ValidDate accepts day 0.
        if (ep.size() != 8 || !AllDigits(ep) || !Integer(ep.substr(0, 4), ey) ||
            !Integer(ep.substr(4, 2), em) || !Integer(ep.substr(6, 2), ed) ||
            !DateMjd(ey, em, ed, b.epoch) || ed < 1) {
            error = "epoch \"" + Shown(ep) + "\" is no date (YYYYMMDD)";
            return eOrbitLine::Bad;
        }
    }
    // When the brightening-parameter columns are blank, G stays at the sOrbit default of 0.
    if (!FixedMagnitudes(Cols(line, 92, 95), Cols(line, 97, 100), kK, eOrbitMag::Comet, b, error))
        return eOrbitLine::Bad;
    // The name runs from column 103 to the end of the line.
    std::string name = line.size() > 102 ? NameText(line.substr(102)) : std::string();
    if (name.empty()) {
        // Periodic number and type, else the provisional designation.
        const std::string_view num = Trim(Cols(line, 1, 4));
        std::string prov;
        // Example: "0002" in columns 1-4 with "P" in column 5 gives "2P", since stoul drops the
        // leading zeros.
        if (AllDigits(num))
            name = std::to_string(std::stoul(std::string(num))) + std::string(Cols(line, 5, 5));
        else if (UnpackProvisional(Trim(Cols(line, 6, 12)), prov))
            name = std::string(Cols(line, 5, 5)) + "/" + prov;
        else
            name = std::string(Trim(Cols(line, 1, 12)));
    }
    b.name = name;
    o = std::move(b);
    return eOrbitLine::Body;
}

eOrbitLine ParseEdbLine(std::string_view line, sOrbit& o, std::string& error)
{
    const std::string_view t = Trim(line);
    // After trimming, lines starting with '#' or '!' are comments and count as skipped.
    if (t.empty() || t.front() == '#' || t.front() == '!')
        return eOrbitLine::Skipped;
    if (HasControl(line)) {
        error = "control characters in the line";
        return eOrbitLine::Bad;
    }
    // Fields are split from the trimmed line, so the last field carries no trailing blanks or
    // carriage return.
    const std::vector<std::string_view> f = SplitCommas(t);
    if (!LooksLikeEdbLine(t)) {
        error = "not a database line (name, type letter, fields separated by commas)";
        return eOrbitLine::Bad;
    }
    const char type = Trim(f[1])[0];
    // Any other type letter is a well-formed line for an object this reader does not take, so it
    // counts as skipped, not bad.
    if (type != 'e' && type != 'p' && type != 'h')
        return eOrbitLine::Skipped;
    // Minimum field counts are 13 for elliptic, 10 for parabolic and 11 for hyperbolic lines;
    // extra fields are ignored.
    const std::size_t want = type == 'e' ? 13 : type == 'p' ? 10 : 11;
    if (f.size() < want) {
        error = "type " + std::string(1, type) + " needs " + std::to_string(want) +
                " fields, the line has " + std::to_string(f.size());
        return eOrbitLine::Bad;
    }
    sOrbit b;
    std::string_view name = Trim(f[0]);
    // Only the part of the name before the first '|' is kept.
    name = Trim(name.substr(0, name.find('|')));
    b.name = NameText(name);
    b.number = NumberInName(b.name);
    double inc, node, w, eq;
    // The magnitude pair: "H<h>,<g>" (minor planet) or "g<g>,<k>" (comet);
    // without a letter the pair is a comet's.
    std::string_view mag1;
    std::string_view mag2;
    if (type == 'e') {
        double a, n, e, M;
        // Elliptic field order: inclination, node, argument of perihelion, semi-major axis, mean
        // daily motion, eccentricity, mean anomaly. The epoch follows in f[9] and the equinox in
        // f[10].
        if (!Check(f[2], kIncl, inc, error) || !Check(f[3], kNode, node, error) ||
            !Check(f[4], kPeri, w, error) || !Check(f[5], kAxis, a, error) ||
            !Check(f[6], kMotion, n, error) || !Check(f[7], kEccEllipse, e, error) ||
            !Check(f[8], kMeanAnomaly, M, error))
            return eOrbitLine::Bad;
        double epoch;
        if (!EdbDate(f[9], epoch)) {
            error = "epoch \"" + Shown(f[9]) + "\" is no date (M/D.ddd/YYYY)";
            return eOrbitLine::Bad;
        }
        if (!Check(f[10], kEquinox, eq, error))
            return eOrbitLine::Bad;
        OrbitFromMeanAnomaly(a, e, M * kDeg, epoch, b);
        mag1 = Trim(f[11]);
        mag2 = f[12];
    } else {
        // Parabolic and hyperbolic lines start with the perihelion time, which also becomes the
        // epoch.
        if (!EdbDate(f[2], b.tp)) {
            error = "perihelion time \"" + Shown(f[2]) + "\" is no date (M/D.ddd/YYYY)";
            return eOrbitLine::Bad;
        }
        b.epoch = b.tp;
        // e starts at 1, so a parabola keeps that value; only the hyperbolic branch reads an
        // eccentricity.
        double q, e = 1;
        if (type == 'p') {
            if (!Check(f[3], kIncl, inc, error) || !Check(f[4], kPeri, w, error) ||
                !Check(f[5], kQ, q, error) || !Check(f[6], kNode, node, error) ||
                !Check(f[7], kEquinox, eq, error))
                return eOrbitLine::Bad;
            mag1 = Trim(f[8]);
            mag2 = f[9];
        } else {
            // A hyperbolic line needs an eccentricity of at least 1, and 1 itself passes.
            constexpr sField kEccOpen{"eccentricity", 1, 100, false};
            if (!Check(f[3], kIncl, inc, error) || !Check(f[4], kNode, node, error) ||
                !Check(f[5], kPeri, w, error) || !Check(f[6], kEccOpen, e, error) ||
                !Check(f[7], kQ, q, error) || !Check(f[8], kEquinox, eq, error))
                return eOrbitLine::Bad;
            mag1 = Trim(f[9]);
            mag2 = f[10];
        }
        b.q = q;
        b.e = e;
    }
    b.i = inc * kDeg;
    b.node = node * kDeg;
    b.peri = w * kDeg;
    // A leading H or h marks the minor-planet H, G pair; g, G or no letter marks a comet's pair.
    // The letter is dropped before the value is parsed.
    const bool hg = !mag1.empty() && (mag1[0] == 'H' || mag1[0] == 'h');
    if (!mag1.empty() && (hg || mag1[0] == 'g' || mag1[0] == 'G'))
        mag1.remove_prefix(1);
    // Unlike the fixed-column layouts, a blank magnitude field makes the line bad with "absolute
    // magnitude is missing".
    if (!Check(mag1, kH, b.H, error) || !Check(mag2, hg ? kG : kK, b.G, error))
        return eOrbitLine::Bad;
    b.magModel = hg ? eOrbitMag::HG : eOrbitMag::Comet;
    // The kind follows the magnitude letter, not the orbit type, so an elliptic line with a g pair
    // becomes a comet.
    b.kind = hg ? eOrbitKind::MinorPlanet : eOrbitKind::Comet;
    o = std::move(b);
    return eOrbitLine::Body;
}

namespace {

template <class F>
void ForEachLine(std::string_view text, F&& f)
{
    // number counts every line from 1, blank ones included, so messages refer to lines of the
    // whole text.
    std::size_t start = 0, number = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line is read even without a final newline. A final newline adds no empty line,
        // because start then equals the size.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A false return from the callback stops the reading.
        if (!f(++number, line))
            return;
        start = end + 1;
    }
}

} // namespace

eOrbitFormat DetectOrbitFormat(std::string_view text)
{
    // Only the first 200 non-blank lines are inspected. A line with a NUL byte counts toward that
    // limit but toward no format.
    std::size_t mp = 0, comet = 0, edb = 0, seen = 0;
    ForEachLine(text, [&](std::size_t, std::string_view line) {
        if (Blank(line))
            return true;
        if (line.find('\0') != std::string_view::npos)
            return ++seen < 200;
        // Tests run in the order minor planet, comet, database, so a line that matches several
        // counts once, for the first match. Lines starting with '#' are kept out of the database
        // count, and Blank has already ruled out an empty trimmed line before front().
        if (LooksLikeMinorPlanetLine(line))
            ++mp;
        else if (LooksLikeCometLine(line))
            ++comet;
        else if (Trim(line).front() != '#' && LooksLikeEdbLine(line))
            ++edb;
        return ++seen < 200;
    });
    if (mp == 0 && comet == 0 && edb == 0)
        return eOrbitFormat::Unknown;
    // Ties go to the minor-planet layout, then to the comet layout: 3 minor-planet lines and 3
    // comet lines give MinorPlanetLines.
    if (mp >= comet && mp >= edb)
        return eOrbitFormat::MinorPlanetLines;
    return comet >= edb ? eOrbitFormat::CometLines : eOrbitFormat::Edb;
}

sOrbitReadResult ReadOrbitText(std::string_view text, std::size_t maxMessages)
{
    sOrbitReadResult r;
    r.format = DetectOrbitFormat(text);
    // When no format is recognised, no line is parsed and r keeps its initial values apart from
    // format.
    if (r.format == eOrbitFormat::Unknown)
        return r;
    // In the minor-planet layout the lines up to a dashed line are a header.
    bool inHeader = false;
    // This first pass stops at the first dashed line. If there is none, inHeader stays false and
    // no line is treated as header.
    if (r.format == eOrbitFormat::MinorPlanetLines) {
        ForEachLine(text, [&](std::size_t, std::string_view line) {
            if (DashedLine(line))
                inHeader = true;
            return !inHeader;
        });
    }
    ForEachLine(text, [&](std::size_t number, std::string_view line) {
        // Every header line up to and including the dashed line counts as skipped, blank lines
        // included.
        if (inHeader) {
            ++r.skipped;
            if (DashedLine(line))
                inHeader = false;
            return true;
        }
        // Blank lines outside the header count as neither skipped nor bad.
        if (Blank(line))
            return true;
        sOrbit o;
        std::string error;
        eOrbitLine what;
        // This check comes before the layout parser, so a line with a NUL byte is bad whatever the
        // format.
        if (line.find('\0') != std::string_view::npos) {
            error = "binary data in the line";
            what = eOrbitLine::Bad;
        } else if (r.format == eOrbitFormat::MinorPlanetLines) {
            what = ParseMinorPlanetLine(line, o, error);
        } else if (r.format == eOrbitFormat::CometLines) {
            what = ParseCometLine(line, o, error);
        } else {
            what = ParseEdbLine(line, o, error);
        }
        switch (what) {
        case eOrbitLine::Body:
            // Once kMaxOrbitBodies bodies are stored, the next body sets tooMany and stops the
            // reading. Later lines are not counted at all.
            if (r.bodies.size() >= kMaxOrbitBodies) {
                r.tooMany = true;
                return false;
            }
            r.bodies.push_back(std::move(o));
            break;
        case eOrbitLine::Skipped: ++r.skipped; break;
        case eOrbitLine::Bad:
            ++r.bad;
            // bad counts every bad line, but only the first maxMessages of them get a message,
            // each prefixed with its line number.
            if (r.messages.size() < maxMessages)
                r.messages.push_back("line " + std::to_string(number) + ": " + error);
            break;
        }
        return true;
    });
    return r;
}
