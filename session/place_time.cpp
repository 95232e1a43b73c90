#include "session/place_time.h"

#include <QString>
#include <cmath>
#include <cstdio>

#include "astro/mjd.h"

plat::sZoneOffsets PlaceOffsetsAt(const sPlace& p, double mjd)
{
    if (!p.tz.empty())
        if (const auto o = plat::ZoneOffsetsAt(QString::fromStdString(p.tz), mjd))
            return *o;
    plat::sZoneOffsets fixed;
    fixed.zone = p.zone;
    fixed.summer = static_cast<int>(p.summer);
    fixed.total = fixed.zone + fixed.summer;
    return fixed;
}

namespace {

// "HH:MM" of an instant at a total offset in hours.
std::string ClockAt(double mjd, double offsetHours)
{
    int y = 0, m = 0;
    double day = 0;
    TMjd::MJD2DATE(mjd + 0.5 / 86400, offsetHours, 0, y, m, day);
    const long minutes = static_cast<long>(std::floor((day - std::floor(day)) * 1440));
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", minutes / 60 % 24, minutes % 60);
    return buf;
}

// The instant, to the second, at which the offset of the place changes from
// `before` (in force at `lo`) to another (in force at `hi`).
double ChangeBetween(const sPlace& p, double lo, double hi, double before)
{
    while (hi - lo > 0.5 / 86400) {
        const double mid = (lo + hi) / 2;
        if (PlaceOffsetsAt(p, mid).total == before)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

} // namespace

sPlaceLocal PlaceLocalInstant(const sPlace& p, int year, int month, double dayWithFraction)
{
    sPlaceLocal out;
    if (p.tz.empty()) {
        out.mjd = TMjd::JULIAN(year, month, dayWithFraction, p.zone, static_cast<int>(p.summer));
        return out;
    }
    const double asUt = TMjd::JULIAN(year, month, dayWithFraction, 0, 0);
    // The offset a day before the local time (a day earlier cannot straddle
    // a change the other way) and the offset in force at the instant it
    // gives: where they agree that reading is consistent, and it is the
    // earlier one of a repeated time.
    const double before = PlaceOffsetsAt(p, asUt - 1).total;
    const double first = asUt - before / 24;
    const double at = PlaceOffsetsAt(p, first).total;
    out.mjd = first;
    if (at == before)
        return out;
    const double second = asUt - at / 24;
    if (PlaceOffsetsAt(p, second).total == at) {
        out.mjd = second;
        return out;
    }
    // Neither reading gives back the local time: the clocks skip it.
    out.skipped = true;
    const double change = ChangeBetween(p, asUt - 1, first, before);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month,
                  static_cast<int>(std::floor(dayWithFraction)));
    out.reason = "that time does not exist in " + p.tz + ": on " + date + " the clocks go from "
                 + ClockAt(change, before) + " to " + ClockAt(change, at);
    return out;
}

double PlaceLocalToMjd(const sPlace& p, int year, int month, double dayWithFraction)
{
    return PlaceLocalInstant(p, year, month, dayWithFraction).mjd;
}

sLocalTimeRule PlaceTimeRule(const sPlace& p)
{
    if (p.tz.empty())
        return sLocalTimeRule::Fixed(p.zone, static_cast<int>(p.summer));
    return sLocalTimeRule::Of(
        [p](const opt::sDateTime& d, double& mjd, std::string& err) {
            const sPlaceLocal l = PlaceLocalInstant(
                p, d.year, d.month, d.day + d.hour / 24.0 + (d.minute + d.second / 60.0) / 1440.0);
            if (l.skipped) {
                err = l.reason;
                return false;
            }
            mjd = l.mjd;
            return true;
        },
        [p](double mjd) { return PlaceOffsetsAt(p, mjd).total; });
}
