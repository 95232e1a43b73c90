#pragma once
// A time the user types into the time box: "2026-12-24 21:30" (the one date
// grammar of the options, with a blank or "T"), "21:30" (that time on the
// day shown), "+2h", "-3d", "+1y" (steps from the time shown: min, h, d, w,
// mo, y; days and longer keep the clock time, and 29 February plus one year
// is 28 February), or "now" (back to following the computer clock). Times
// are local to the place; a trailing "UT" or "Z" makes them universal time.
#include <functional>
#include <string>
#include <string_view>

#include "session/options.h"

// How the place's local time relates to UT.
struct sLocalTimeRule {
    // Local calendar fields to an instant (MJD, UT); false with the reason
    // when the local time does not exist there.
    std::function<bool(const opt::sDateTime& local, double& mjd, std::string& err)> toUt;
    // An instant to the local calendar fields (whole seconds, rounded down).
    std::function<opt::sDateTime(double mjd)> toLocal;

    // A fixed zone and summer-time offset, in hours.
    static sLocalTimeRule Fixed(double zone, int summer);
    // Explicit conversions both ways (a place whose zone has summer time):
    // `localToUt` as `toUt`, and the whole offset in hours at an instant.
    static sLocalTimeRule Of(
        std::function<bool(const opt::sDateTime& local, double& mjd, std::string& err)> localToUt,
        std::function<double(double mjd)> offsetHoursAt);
};

struct sTypedTime {
    bool now = false; // "now": follow the computer clock
    double mjd = 0;   // otherwise the instant chosen (UT)
};

// Reads `text` against the instant shown; false with a one-line reason that
// names what is accepted.
bool ParseTypedTime(std::string_view text, double shownMjd, const sLocalTimeRule& rule,
                    sTypedTime& out, std::string& err);
