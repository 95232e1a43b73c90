/*
 * Turns text a user types into an instant (MJD), given the instant currently shown and a rule for
 * local time. The text may be "now", a date and time, a time of day on the shown day, or a step
 * such as +2h, and a trailing UT or Z switches to a fixed zero-offset rule. An sLocalTimeRule
 * pairs a local-fields-to-UT function with its reverse. Fixed builds both from a zone and a summer
 * value, and Of wraps a caller's conversion. Failures return false and leave a message in err.
 */
#include "session/typed_time.h"

#include "astro/mjd.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// The limit is checked on the raw text, before trimming.
constexpr std::size_t kMaxTyped = 64;
const char* const kAccepted =
    "type a date and time (2026-12-24 21:30), a time (21:30), a step (+2h, -3d, +1y) or now";

// Only spaces and tabs are trimmed.
std::string Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}

// Only s is upper-cased, so tail must be given in upper case.
bool EndsWithNoCase(const std::string& s, const char* tail)
{
    const std::string t(tail);
    if (s.size() < t.size())
        return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = s[s.size() - t.size() + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != t[i])
            return false;
    }
    return true;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

const sLocalTimeRule& UtRule()
{
    static const sLocalTimeRule r = sLocalTimeRule::Fixed(0, 0);
    return r;
}

std::string DatePart(const opt::sDateTime& d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// A step from the time shown: "+2h", "-3d", "+1y"; false when `s` is no step
// at all, `err` set when it is one but cannot be taken.
bool Step(const std::string& s, double shown, const sLocalTimeRule& rule, double& mjd,
          std::string& err, bool& isStep)
{
    // Set before any check, so the caller can tell a failed step from text that is no step at all.
    isStep = !s.empty() && (s[0] == '+' || s[0] == '-');
    if (!isStep)
        return false;
    std::size_t i = 1;
    long n = 0;
    // Stops reading digits once n reaches 100000, so n cannot overflow. Example: "+123456h" stops
    // at 123456 and is then rejected.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 100000)
        n = n * 10 + (s[i++] - '0');
    const std::string unit = Lower(Trim(s.substr(i)));
    // i == 1 means no digits were read, as in "+h".
    if (i == 1 || n >= 100000) {
        err = "a step needs a number of at most 5 digits: +2h, -3d, +1y";
        return false;
    }
    const long k = s[0] == '-' ? -n : n;
    // Minute and hour steps add to the instant itself, so the local clock time can shift across an
    // offset change.
    if (unit == "min" || unit == "m") {
        mjd = shown + k / 1440.0;
        return true;
    }
    if (unit == "h") {
        mjd = shown + k / 24.0;
        return true;
    }
    if (unit != "d" && unit != "w" && unit != "mo" && unit != "y") {
        err = "a step's unit is min, h, d, w, mo or y";
        return false;
    }
    // Calendar steps keep the clock time of the place.
    opt::sDateTime d = rule.toLocal(shown);
    double base = 0;
    std::string why;
    // base is the UT of the whole-second fields. When that conversion fails, shown is used, which
    // makes rest 0.
    if (!rule.toUt(d, base, why))
        base = shown;
    const double rest = shown - base; // the fraction of a second the fields drop
    if (unit == "d" || unit == "w") {
        // Steps whole local days from the date. The added half second keeps MJD2DATE from falling
        // back to the day before.
        const double local = TMjd::JULIAN(d.year, d.month, d.day, 0, 0) + (unit == "w" ? 7 : 1) * k;
        int y = 0, m = 0;
        double day = 0;
        TMjd::MJD2DATE(local + 0.5 / 86400, 0, 0, y, m, day);
        d.year = y;
        d.month = m;
        d.day = static_cast<int>(std::floor(day));
    } else {
        // Months are counted from year 0. Example: 2026-01-31 with +1mo gives 2026*12 + 0 + 1,
        // which is 2026-02; the day is then clamped to 28.
        const long months =
            static_cast<long>(d.year) * 12 + (d.month - 1) + (unit == "y" ? 12 * k : k);
        // floor keeps the year and month right when the month count is negative.
        d.year = static_cast<int>(std::floor(months / 12.0));
        d.month = static_cast<int>(months - 12L * d.year) + 1;
        if (d.year >= 0 && d.year <= 9999 && d.day > TMjd::DaysInMonth(d.year, d.month))
            d.day = TMjd::DaysInMonth(d.year, d.month);
    }
    if (d.year < 0 || d.year > 9999) {
        err = "the step leaves the years 0000..9999";
        return false;
    }
    // The step keeps the time fields and converts with the same rule, then adds back the fraction
    // of a second that the fields drop.
    if (!rule.toUt(d, mjd, err))
        return false;
    mjd += rest;
    return true;
}

} // namespace

sLocalTimeRule sLocalTimeRule::Fixed(double zone, int summer)
{
    sLocalTimeRule r;
    r.toUt = [zone, summer](const opt::sDateTime& d, double& mjd, std::string&) {
        mjd = TMjd::JULIAN(d.year, d.month,
                           d.day + d.hour / 24.0 + (d.minute + d.second / 60.0) / 1440.0, zone,
                           summer);
        return true;
    };
    r.toLocal = [zone, summer](double mjd) {
        int y = 0, m = 0;
        double day = 0;
        // Half a millisecond on, so an instant on a whole second is not read
        // as the second before.
        TMjd::MJD2DATE(mjd + 0.0005 / 86400, zone, summer, y, m, day);
        opt::sDateTime d;
        d.year = y;
        d.month = m;
        d.day = static_cast<int>(std::floor(day));
        // Whole seconds of the day, taken from the fraction of the day.
        const long secs = static_cast<long>(std::floor((day - d.day) * 86400));
        d.hour = static_cast<int>(secs / 3600);
        d.minute = static_cast<int>(secs / 60 % 60);
        d.second = static_cast<int>(secs % 60);
        // Rounding can push the seconds to 86400; the time is then held at 23:59:59.
        if (d.hour > 23) {
            d.hour = 23;
            d.minute = 59;
            d.second = 59;
        }
        return d;
    };
    return r;
}

sLocalTimeRule sLocalTimeRule::Of(
    std::function<bool(const opt::sDateTime& local, double& mjd, std::string& err)> localToUt,
    std::function<double(double mjd)> offsetHoursAt)
{
    sLocalTimeRule r;
    r.toUt = std::move(localToUt);
    // The offset in force at the instant is passed as the zone with a summer value of 0.
    r.toLocal = [offsetHoursAt](double mjd) {
        // The fields at the offset in force then, as a fixed rule gives them.
        return Fixed(offsetHoursAt(mjd), 0).toLocal(mjd);
    };
    return r;
}

bool ParseTypedTime(std::string_view text, double shownMjd, const sLocalTimeRule& rule,
                    sTypedTime& out, std::string& err)
{
    if (text.size() > kMaxTyped) {
        err = "too long: " + std::string(kAccepted);
        return false;
    }
    std::string s = Trim(text);
    if (s.empty()) {
        err = kAccepted;
        return false;
    }
    // For "now" the mjd field is left at 0; the first field marks the request.
    if (Lower(s) == "now") {
        out = sTypedTime{true, 0};
        return true;
    }
    bool ut = false;
    if (EndsWithNoCase(s, "UT") || EndsWithNoCase(s, "Z")) {
        ut = true;
        // Example: "21:30 ut" becomes "21:30" and is read with the zero-offset rule.
        s = Trim(s.substr(0, s.size() - (EndsWithNoCase(s, "UT") ? 2 : 1)));
    }
    const sLocalTimeRule& r = ut ? UtRule() : rule;
    double mjd = 0;
    bool isStep = false;
    if (Step(s, shownMjd, r, mjd, err, isStep)) {
        out = sTypedTime{false, mjd};
        return true;
    }
    // err has already been set by Step.
    if (isStep)
        return false;
    // "HH:MM[:SS]" is that time on the day shown.
    if (s.size() == 5 || (s.size() == 8 && s[5] == ':'))
        s = DatePart(r.toLocal(shownMjd)) + " " + s;
    opt::sDateTime d;
    if (!opt::ParseDate(s, d)) {
        err = "not a date or time: " + std::string(kAccepted);
        return false;
    }
    // The rule may reject the fields, for example a local time that does not exist; err then comes
    // from the rule.
    if (!r.toUt(d, mjd, err))
        return false;
    out = sTypedTime{false, mjd};
    return true;
}
