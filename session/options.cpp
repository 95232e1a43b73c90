/*
 * Parses the program's command lines. ParseProgramArgs splits argv into the leading program
 * options and a command with its own words. Args::Parse checks a word list against a table of
 * OptionDef, keeping each option's values by name and the plain words in order. Number, Integer
 * and Date then read one option through ParseNumber or ParseDate and write a one-line err when it
 * is malformed; Number and Integer leave the target untouched when the option is absent, while
 * Date requires it. ReadPlace builds an observing place from the default place and the place
 * options, ApplyZoneAt later sets its zone offsets for an instant, and CommandWorkDir settles the
 * working folder.
 */
#include "session/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "session/sysinfo.h"
#include "platform/constants.h"
#include "astro/mjd.h"
#include "platform/cities.h"
#include "platform/files.h"
#include "platform/qt/time_zones.h"
#include "platform/usertext.h"

namespace opt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Number of digits at s[k..].
std::size_t DigitRun(const std::string& s, std::size_t k)
{
    std::size_t n = 0;
    while (k + n < s.size() && IsDigit(s[k + n]))
        ++n;
    return n;
}

// Reads exactly n bytes from at; the caller must make sure at + n lies within s. out is written
// only when all n bytes are digits.
bool Digits(const std::string& s, std::size_t at, std::size_t n, int& out)
{
    int v = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (!IsDigit(s[at + k]))
            return false;
        v = v * 10 + (s[at + k] - '0');
    }
    out = v;
    return true;
}

std::string RangeText(double lo, double hi)
{
    auto text = [](double v) {
        char buf[32];
        // %.10g prints a whole bound without a point, so -180 and 180 give "-180..180".
        std::snprintf(buf, sizeof buf, "%.10g", v);
        return std::string(buf);
    };
    return text(lo) + ".." + text(hi);
}

} // namespace

bool ParseNumber(const std::string& s, double& v)
{
    std::size_t k = 0;
    if (k < s.size() && (s[k] == '+' || s[k] == '-'))
        ++k;
    // Accepts only the form [sign]digits[.digits][e[sign]digits], checked before strtod, which
    // would read more. At least one digit must come before any point, so "5." passes while ".5", "
    // 5", "inf" and "0x10" do not.
    const std::size_t whole = DigitRun(s, k);
    if (whole == 0)
        return false;
    k += whole;
    if (k < s.size() && s[k] == '.')
        k += 1 + DigitRun(s, k + 1);
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        std::size_t e = k + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            ++e;
        const std::size_t exp = DigitRun(s, e);
        // An exponent mark without digits, as in "5e", is refused.
        if (exp == 0)
            return false;
        k = e + exp;
    }
    if (k != s.size())
        return false;
    errno = 0;
    const double d = std::strtod(s.c_str(), nullptr);
    // Underflow reads as the tiny value or zero; overflow is refused.
    if (!std::isfinite(d))
        return false;
    v = d;
    return true;
}

bool ParseDate(const std::string& s, sDateTime& d)
{
    // A trailing Z shortens only the length. The checks below stop before n, so the Z itself is
    // never read.
    std::size_t n = s.size();
    if (n > 0 && s[n - 1] == 'Z')
        --n;
    // 16 characters give YYYY-MM-DDTHH:MM, and 19 add :SS. Since n is at least 16, every index
    // checked below lies within s.
    if (n != 16 && n != 19)
        return false;
    // The separator between date and time may be T or a blank.
    if (s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':')
        return false;
    sDateTime t;
    if (!Digits(s, 0, 4, t.year) || !Digits(s, 5, 2, t.month) || !Digits(s, 8, 2, t.day)
        || !Digits(s, 11, 2, t.hour) || !Digits(s, 14, 2, t.minute))
        return false;
    if (n == 19 && (s[16] != ':' || !Digits(s, 17, 2, t.second)))
        return false;
    // The day is checked against TMjd::DaysInMonth for that year and month.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > TMjd::DaysInMonth(t.year, t.month))
        return false;
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    // The days dropped by the calendar reform never happened.
    if (t.year == 1582 && t.month == 10 && t.day >= 5 && t.day <= 14)
        return false;
    d = t;
    return true;
}

double DateToMjd(const sDateTime& d)
{
    // The time of day becomes a fraction of the day: 12:30:00 adds 0.5 + 30/1440, about 0.5208.
    return TMjd::JULIAN(d.year, d.month,
                        d.day + d.hour / 24.0 + (d.minute + d.second / 60.0) / 1440.0, 0, 0);
}

bool Args::Parse(const std::vector<std::string>& args, const std::vector<OptionDef>& defs,
                 std::size_t maxPositional, std::string& err)
{
    values_.clear();
    positional_.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A word is an option only if it starts with -- and has more after it. "-x" is a plain
        // word, and a lone "--" is refused.
        if (a.size() <= 2 || a.compare(0, 2, "--") != 0) {
            // Plain words beyond maxPositional are refused. ParseProgramArgs passes 0, so there
            // every plain word is an error.
            if (a == "--" || positional_.size() >= maxPositional) {
                err = "unexpected argument '" + a + "'";
                return false;
            }
            positional_.push_back(a);
            continue;
        }
        const std::size_t eq = a.find('=');
        // The name ends at the first =, so "--lon=7.5" gives the name lon and the value 7.5; the
        // value itself may contain =.
        const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        Kind kind = Kind::Value;
        // --workdir is known to every parse even when defs lack it, and it then takes a value.
        bool known = name == kWorkdirOption.name;
        for (const OptionDef& d : defs) {
            if (name == d.name) {
                kind = d.kind;
                known = true;
            }
        }
        if (!known) {
            err = "unknown option --" + name;
            return false;
        }
        // Only Repeatable options may appear more than once; each occurrence adds one value, in
        // order.
        if (values_.count(name) && kind != Kind::Repeatable) {
            err = "--" + name + " given more than once";
            return false;
        }
        std::string value;
        if (kind == Kind::Flag) {
            if (eq != std::string::npos) {
                err = "--" + name + " takes no value";
                return false;
            }
        } else {
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // Without =, the next word is the value even if it starts with --, so "--lat
                // --lon" gives lat the value "--lon".
                value = args[++i];
            } else {
                err = "missing value for --" + name;
                return false;
            }
            // Empty values are refused, so only a flag stores an empty value.
            if (value.empty()) {
                err = "empty value for --" + name;
                return false;
            }
        }
        values_[name].push_back(value);
    }
    return true;
}

std::string Args::Value(const std::string& name) const
{
    const auto it = values_.find(name);
    // The last value wins for a repeated option, and an absent option gives the empty string.
    return it == values_.end() || it->second.empty() ? std::string() : it->second.back();
}

std::vector<std::string> Args::Values(const std::string& name) const
{
    const auto it = values_.find(name);
    return it == values_.end() ? std::vector<std::string>() : it->second;
}

bool Args::Number(const char* name, double lo, double hi, double& v, std::string& err) const
{
    // An absent option is no error and leaves v as it was, so callers preset their defaults.
    if (!Has(name))
        return true;
    const std::string s = Value(name);
    double x = 0;
    if (!ParseNumber(s, x) || x < lo || x > hi) {
        err = "--" + std::string(name) + " must be a number in " + RangeText(lo, hi) + ", not '" + s
              + "'";
        return false;
    }
    v = x;
    return true;
}

bool Args::Integer(const char* name, long lo, long hi, int& v, std::string& err) const
{
    if (!Has(name))
        return true;
    const std::string s = Value(name);
    double x = 0;
    // The value goes through ParseNumber, so "3.0" and "3e2" count as whole numbers while "3.5" is
    // refused. The bounds are checked before the cast to int.
    if (!ParseNumber(s, x) || x != std::floor(x) || x < static_cast<double>(lo)
        || x > static_cast<double>(hi)) {
        err = "--" + std::string(name) + " must be a whole number in " + std::to_string(lo) + ".."
              + std::to_string(hi) + ", not '" + s + "'";
        return false;
    }
    v = static_cast<int>(x);
    return true;
}

bool Args::Date(const char* name, double& mjd, std::string& err) const
{
    const std::string s = Value(name);
    sDateTime d;
    // Unlike Number and Integer, this fails when the option is absent, and the message then leaves
    // out the typed text.
    if (!Has(name) || !ParseDate(s, d)) {
        err = "--" + std::string(name) + " needs a date YYYY-MM-DDTHH:MM[:SS] in UT"
              + (Has(name) ? ", not '" + s + "'" : std::string());
        return false;
    }
    mjd = DateToMjd(d);
    return true;
}

bool ReadPlace(const Args& a, sPlaceArgs& p, std::string& err)
{
    // Starts from default place 1, converted to degrees by dividing by kDeg. Options read later
    // override each field.
    const sPlace first = TSysinfo::DefaultPlace(1);
    p = sPlaceArgs();
    p.lon = first.lng / kDeg;
    p.lat = first.lat / kDeg;
    p.height = first.height;
    p.zone = first.zone;
    p.summer = static_cast<int>(first.summer);
    // given tells the caller whether any place option was typed.
    for (const OptionDef& d : kPlaceOptions)
        p.given = p.given || a.Has(d.name);
    // The zone and summer time set the clock, not the place: the default
    // place keeps its name with them.
    if (!a.Has("lon") && !a.Has("lat") && !a.Has("height"))
        p.name = first.name;
    if (a.Has("tz") && (a.Has("zone") || a.Has("summer"))) {
        err = "--tz cannot be used with --zone or --summer (a zone's rules give both)";
        return false;
    }
    // A city sets the longitude, latitude and name. An explicit --lon or --lat still wins, because
    // the Number calls at the end run afterwards.
    if (a.Has("city")) {
        const std::string typed = a.Value("city");
        const auto city = plat::CityByName(typed);
        if (!city) {
            err = "--city: no city named '" + plat::MessageText(typed) + "' (give its whole name, and ', COUNTRY' to choose among equal names)";
            return false;
        }
        p.city = true;
        p.lon = city->longitude;
        p.lat = city->latitude;
        // The name is cut to fit TSysinfo::kNameBytes less one byte.
        p.name = plat::UserTextFromUtf8(city->name + ", " + city->country, TSysinfo::kNameBytes - 1);
        // Without a tz database the city keeps its zone's name, and its
        // time the fixed offsets (one warning says so).
        if (!a.Has("zone") && !a.Has("summer"))
            p.tz = plat::ZoneDatabasePresent()
                       ? plat::KnownZoneId(QString::fromStdString(city->zone)).toStdString()
                       : city->zone;
    }
    // --tz is read after --city, so it replaces the city's zone.
    if (a.Has("tz")) {
        const std::string typed = a.Value("tz");
        p.tz = plat::KnownZoneId(QString::fromStdString(typed)).toStdString();
        // An empty id is put down to the missing database first, and only then to an unknown name.
        if (p.tz.empty() && !plat::ZoneDatabasePresent()) {
            err = "--tz: the time zone database is missing (install tzdata); give --zone and --summer instead";
            return false;
        }
        if (p.tz.empty()) {
            err = "--tz: unknown time zone '" + plat::MessageText(typed) + "' (a zone such as Europe/Zurich)";
            return false;
        }
    }
    // The ranges are checked last, so an out-of-range value fails even after --city. The chain
    // stops at the first failure, keeping that err.
    return a.Number("lon", -kPlaceLonDeg, kPlaceLonDeg, p.lon, err)
           && a.Number("lat", -kPlaceLatDeg, kPlaceLatDeg, p.lat, err)
           && a.Number("height", kPlaceHeightMin, kPlaceHeightMax, p.height, err)
           && a.Number("zone", kPlaceZoneMin, kPlaceZoneMax, p.zone, err)
           && a.Integer("summer", 0, kPlaceSummerMax, p.summer, err);
}

void ApplyZoneAt(sPlaceArgs& p, double mjd)
{
    // Only a place with a zone id changes. When ZoneOffsetsAt gives nothing, the fixed zone and
    // summer values stay.
    if (p.tz.empty())
        return;
    if (const auto o = plat::ZoneOffsetsAt(QString::fromStdString(p.tz), mjd)) {
        p.zone = o->zone;
        p.summer = o->summer;
    }
}

bool ParseProgramArgs(int argc, const char* const* argv, sProgramArgs& out, std::string& err)
{
    out = sProgramArgs();
    std::vector<std::string> own;
    int i = 1;
    // Program options are the leading words that start with --. The first other word, or a lone
    // "--", ends them.
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.compare(0, 2, "--") != 0 || a == "--")
            break;
        // A --name=value word carries its own value, so no next word is taken for it.
        own.push_back(a);
        // The value of a program option that takes one is the next word.
        for (const OptionDef& d : kProgramOptions)
            if (d.kind != Kind::Flag && a == "--" + std::string(d.name) && i + 1 < argc)
                own.push_back(argv[++i]);
    }
    Args top;
    // maxPositional 0: the gathered words may hold only options and their values.
    if (!top.Parse(own, {std::begin(kProgramOptions), std::end(kProgramOptions)}, 0, err))
        return false;
    if (i < argc) {
        // A lone -- where the command would be is refused.
        if (argv[i] == std::string("--")) {
            err = "unexpected argument '--'";
            return false;
        }
        out.command = argv[i];
        out.hasCommand = true;
        for (++i; i < argc; ++i)
            out.commandArgs.push_back(argv[i]);
        // Every program option but --workdir is the window's.
        for (const OptionDef& d : kProgramOptions) {
            if (std::string(d.name) != kWorkdirOption.name && top.Has(d.name)) {
                err = "--" + std::string(d.name) + " is an option of the window, not of "
                      + out.command;
                return false;
            }
        }
    }
    out.workdir = top.Value(kWorkdirOption.name);
    out.help = top.Has(kHelpOption.name);
    out.version = top.Has("version");
    // When --place is absent, out.place keeps its value from sProgramArgs. When given, it must be
    // a whole number in 1..100.
    return top.Integer("place", 1, 100, out.place, err);
}

bool CommandWorkDir(const sProgramArgs& prog, const Args& a, std::string& dir, std::string& err,
                    int* status)
{
    auto fail = [&](int code, const std::string& msg) {
        err = msg;
        if (status)
            *status = code;
        return false;
    };
    // A --workdir both before the command and after it is a usage error.
    if (!prog.workdir.empty() && a.Has("workdir"))
        return fail(kExitUsage, "--workdir given more than once");
    // The command's own --workdir is used when given, else the program's, and an empty result
    // falls back to plat::DefaultWorkDir.
    dir = a.Has("workdir") ? a.Value("workdir") : prog.workdir;
    if (dir.empty())
        dir = plat::DefaultWorkDir();
    // A usage error and a missing folder set different exit codes through status, when status is
    // given.
    if (dir.empty())
        return fail(kExitFailed, plat::kNoWorkDirMessage);
    return true;
}

} // namespace opt
