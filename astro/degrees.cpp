/*
 * Turns radians into fixed hour and degree texts and parses such texts back. Output wraps the
 * angle and adds half a unit of the last shown place, so the later floors round. It then peels off
 * whole units by floor and times-60, and hands the remainder to Fraction. The parsers trim the
 * text, drop one trailing unit byte, cut fields by position or at the dot and convert each field
 * strictly, so a bad field throws std::invalid_argument.
 */
#include "astro/degrees.h"
#include "platform/constants.h"
#include "platform/textparts.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// 10^decimals for 1..10 decimals, else 1 (no fraction).
std::int64_t Scale(int decimals)
{
    // With a scale of 1 the rounding offsets work on whole units, and Fraction adds nothing.
    if (decimals < 1 || decimals > 10)
        return 1;
    std::int64_t a = 1;
    for (int i = 0; i < decimals; ++i)
        a *= 10;
    return a;
}

// "." and the last `decimals` digits of a + floor(a*r): exactly `decimals`
// digits with leading zeros; empty without decimals.
std::string Fraction(int decimals, double r)
{
    if (decimals < 1 || decimals > 10)
        return {};
    const std::int64_t a = Scale(decimals);
    // Adding a puts a 1 in front so leading zeros survive the cut: decimals 2 and r 0.0625 give
    // 100 + 6 = "106", kept as ".06".
    const std::string digits = std::to_string(a + static_cast<std::int64_t>(std::floor(a * r)));
    return "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
}

std::string TwoDigits(double v)
{
    // The cast truncates and 100 is added so a single digit keeps two places: 7 becomes "107"
    // before Right cuts it.
    return TDegrees::Right(std::to_string(static_cast<long long>(v) + 100), 2);
}

// Brings x into [lo, hi] by whole turns; a value that is not finite reads as
// 0 (it cannot be reduced and would never leave the loop).
double Wrap(double x, double lo, double hi, double turn)
{
    if (!std::isfinite(x))
        return 0;
    // Beyond a million turns, fmod cuts x down first so the loops stay short; a value equal to hi
    // is kept, not wrapped.
    if (x < lo - 1e6 * turn || x > hi + 1e6 * turn)
        x = std::fmod(x, turn);
    while (x < lo)
        x += turn;
    while (x > hi)
        x -= turn;
    return x;
}

std::string Trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Strict conversions: the whole (trimmed) field must be the number.
long ToInt(const std::string& field)
{
    const std::string s = Trim(field);
    if (s.empty())
        throw std::invalid_argument("'' is not a valid integer value");
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // strtol stops at the first byte it cannot read, so a text such as "12x" is refused.
    if (*end != '\0')
        throw std::invalid_argument("'" + s + "' is not a valid integer value");
    return v;
}

double ToReal(const std::string& field)
{
    const std::string s = Trim(field);
    if (s.empty())
        throw std::invalid_argument("'' is not a valid floating point value");
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // Infinity, NaN and values too large for a double, which strtod returns as infinite, are
    // refused as well.
    if (*end != '\0' || !std::isfinite(v))
        throw std::invalid_argument("'" + s + "' is not a valid floating point value");
    return v;
}

// 1-based fixed positions: characters from..to (inclusive), or to the end.
std::string Chars(const std::string& s, std::size_t from, std::size_t to = std::string::npos)
{
    if (from < 1 || from > s.size())
        return {};
    const std::size_t len = to == std::string::npos ? std::string::npos : to - from + 1;
    return s.substr(from - 1, len);
}

} // namespace

std::string TDegrees::GetMark() const
{
    return lng == 0 ? std::string("\xDF") : std::string("\xB0");
}

std::string TDegrees::TextTime(int form, int decimals) const
{
    // Forms 0 to 2 round to the last shown hour, minute or second: each offset is half that unit
    // in degrees (7.5 is half an hour), divided by 10^decimals, while forms 10 to 12 truncate.
    // Example: 10.49 degrees, form 1, no decimals: 10.615 / 15 gives 0 h and 42.46 min, so
    // "00h42m".
    const double a = static_cast<double>(Scale(decimals));
    double x = Wrap(rad, 0, kTwoPiShort, kTwoPiShort) * kDegPerRadShort;
    switch (form) {
    case 0: x += 7.5 / a; break;
    case 1: x += 0.125 / a; break;
    case 2: x += 0.0020833333333333333 / a; break;
    default: break; // 10, 11, 12 are truncated
    }
    const double h = x / 15;
    const double hh = std::floor(h);
    double r = h - hh;
    double mm = 0, ss = 0;
    if (form > 0) {
        r *= 60;
        mm = std::floor(r);
        r -= mm;
    }
    if (form > 1) {
        r *= 60;
        ss = std::floor(r);
        r -= ss;
    }
    const std::string HH = TwoDigits(hh);
    switch (form) {
    case 0: return HH + Fraction(decimals, r) + "h";
    case 1: return HH + "h" + TwoDigits(mm) + Fraction(decimals, r) + "m";
    case 2: return HH + "h" + TwoDigits(mm) + "m" + TwoDigits(ss) + Fraction(decimals, r) + "s";
    case 10: return HH;
    case 11: return HH + ":" + TwoDigits(mm);
    case 12: return HH + ":" + TwoDigits(mm) + ":" + TwoDigits(ss);
    default: return {};
    }
}

std::string TDegrees::TextDeg(int form, int decimals) const
{
    const double a = static_cast<double>(Scale(decimals));
    double x = Wrap(rad * kDegPerRadShort, -360, 360, 360);
    // The sign is kept apart and the magnitude formatted; zero and positive values get a leading
    // blank instead of a sign.
    const int sign = x < 0 ? -1 : (x > 0 ? 1 : 0);
    x = std::fabs(x);
    // Half a unit of the last shown place, in degrees: form 0 rounds degrees, 1 and 3 arcminutes,
    // 2 and 4 arcseconds; forms 3 and 4 print the whole angle in that unit.
    switch (form) {
    case 0: x += 0.5 / a; break;
    case 1:
    case 3: x += 0.008333333333333333 / a; break;
    case 2:
    case 4: x += 0.0001388888888888889 / a; break;
    default: break;
    }
    const std::string mark = GetMark();
    std::string body;
    double r = 0;
    // Example: -12.5 degrees, form 1, no decimals: 12.5083 gives 12 and 0.5083 * 60 = 30.5, so
    // "-12", the mark, then "30'". An unknown form leaves only the sign.
    if (form >= 0 && form <= 2) {
        const double dd = std::floor(x);
        r = x - dd;
        const std::string DD = std::to_string(static_cast<long long>(dd));
        if (form == 0) {
            body = DD + Fraction(decimals, r) + mark;
        } else {
            r *= 60;
            const double mm = std::floor(r);
            r -= mm;
            if (form == 1) {
                body = DD + mark + TwoDigits(mm) + Fraction(decimals, r) + "'";
            } else {
                r *= 60;
                const double ss = std::floor(r);
                r -= ss;
                body = DD + mark + TwoDigits(mm) + "'" + TwoDigits(ss) + Fraction(decimals, r) + "\"";
            }
        }
    } else if (form == 3 || form == 4) {
        const double total = x * (form == 3 ? 60 : 3600);
        const double whole = std::floor(total);
        r = total - whole;
        body = std::to_string(static_cast<long long>(whole)) + Fraction(decimals, r) +
               (form == 3 ? "'" : "\"");
    }
    return (sign == -1 ? "-" : " ") + body;
}

double TDegrees::Tim2Rad(const std::string& text)
{
    std::string s = Trim(text);
    // One trailing non-digit, such as the s of "05h30m15s", is dropped; the separator after the
    // hours is never examined.
    if (!s.empty() && !IsDigit(s.back()))
        s.pop_back();
    double minutes;
    // A dot at 0-based index 5, or exactly five characters, means decimal minutes from the fourth
    // character on; otherwise characters 4-5 are whole minutes and 7 onward seconds. Example
    // "05h30m15s": 15 * 5 + 30.25 / 4 = 82.5625 degrees before scaling by kDegShort.
    if ((s.size() >= 6 && s[5] == '.') || s.size() == 5)
        minutes = ToReal(Chars(s, 4));
    else
        minutes = ToInt(Chars(s, 4, 5)) + ToReal(Chars(s, 7)) / 60;
    const double hours = static_cast<double>(ToInt(Chars(s, 1, 2)));
    return (15 * hours + minutes / 4) * kDegShort;
}

double TDegrees::Deg2Rad(const std::string& text)
{
    std::string s = Trim(text);
    // A trailing 'm' stays, since it marks decimal minutes below; any other final unit byte, such
    // as a degree mark, goes.
    if (!s.empty() && !IsDigit(s.back()) && s.back() != 'm')
        s.pop_back();
    double sign = 1;
    if (!s.empty() && s[0] == '-') {
        s[0] = ' ';
        sign = -1;
    } else if (!s.empty() && s[0] == '+') {
        s.erase(0, 1);
    }
    double degrees = 0, minutes = 0, seconds = 0;
    const std::size_t dot = s.find('.');
    // Before the dot are whole degrees, and an empty part throws. After it, text ending in m is
    // decimal minutes; an inner m splits minutes (two characters) from seconds (fourth on);
    // anything else is a decimal fraction of degrees. Example "-35.20m15": -(35 + 20/60 + 15/3600)
    // degrees.
    if (dot != std::string::npos) {
        degrees = std::trunc(ToReal(s.substr(0, dot)));
        const std::string rest = s.substr(dot + 1);
        const std::size_t m = rest.find('m');
        if (m != std::string::npos && rest.back() == 'm') {
            minutes = ToReal(rest.substr(0, rest.size() - 1));
        } else if (m != std::string::npos) {
            minutes = ToReal(Chars(rest, 1, 2));
            seconds = ToReal(Chars(rest, 4));
        } else {
            degrees += ToReal("0." + rest);
        }
    } else {
        degrees = static_cast<double>(ToInt(s));
    }
    return sign * (degrees + minutes / 60 + seconds / 3600) * kDegShort;
}

double TDegrees::Dsub(double a, double b)
{
    // For a and b both within one turn, this is the forward angle from b to a.
    double d = a - b;
    if (d < 0)
        d += kTwoPiShort;
    return d;
}

double TDegrees::AdjustDeg(double x)
{
    return Wrap(x, 0, kTwoPiShort, kTwoPiShort);
}

std::string TDegrees::Right(const std::string& s, int n)
{
    return plat::RightPart(s, n);
}
