#pragma once
// Rise and set of a moving body, as the information pane finds them: the
// rise/set routine of the observer is applied to the body's position at the
// event found so far until the event time settles.
#include "astro/location.h"
#include "astro/mjd.h"
#include "platform/constants.h"

#include <cmath>

// Position of a body at an instant, as the rise/set routine takes it.
struct sRiseSetPos {
    double ra = 0, dec = 0; // apparent geocentric of date, radians
    double diam = 0;        // apparent diameter, radians (0 for a satellite)
    double distAu = 0;      // geocentric distance (a satellite: Jupiter's)
};

// which: 0 rise, 1 set. d0: MJD of 0h UT of the local calendar date.
// eval(mjd) -> sRiseSetPos evaluates the body. Returns the local clock time
// of the event in radians of time, in [0, 2pi), or -1 when the body does not
// rise (set) that day or the iteration does not settle.
template <class Eval>
double MovingRiseSet(const TLocation& loc, int which, double d0, double zone, int summer, Eval&& eval)
{
    double t = 0;
    int shift = 0;
    double found = -1;
    for (int pass = 1; pass <= 7; ++pass) {
        const sRiseSetPos p = eval(d0 - shift + t * (12 / kPi) / 24);
        double tn = t, az = 0;
        if (!loc.RiseSet(which, d0, zone, summer, p.ra, p.dec, p.diam, p.distAu, shift, tn, az))
            return -1;
        const double change = std::fabs(tn - t);
        if (change < 0.0005) {
            found = tn;
            break;
        }
        if (pass == 7) {
            if (change <= 0.08)
                found = tn;
            break;
        }
        t = tn;
    }
    if (found < 0)
        return -1;
    double local = found + (zone + summer) * 15 * kPi / 180;
    if (local > kTwoPi)
        local -= kTwoPi;
    local -= kTwoPi * std::floor(local / kTwoPi);
    return local;
}

// Transit (upper culmination) of a moving body on the local calendar day
// that starts at d0 - (zone + summer) / 24: the instant its hour angle is
// nought, refined with the body's place at the instant found. Returns the
// local clock time in radians of time, in [0, 2pi), or -1 when the day holds
// no transit (a body that culminates just before the day begins and just
// after it ends).
template <class Eval>
double MovingTransit(const TLocation& loc, double d0, double zone, int summer, Eval&& eval)
{
    constexpr double kSiderealRate = 1.00273790935; // sidereal days per solar day
    const double dayStart = d0 - (zone + summer) / 24;
    auto hourAngle = [&](double t) {
        const double h = TMjd::LSTime(t, loc.lng) - eval(t).ra;
        return h - kTwoPi * std::floor(h / kTwoPi); // [0, 2pi)
    };
    double t = dayStart + (kTwoPi - hourAngle(dayStart)) / kTwoPi / kSiderealRate;
    if (t >= dayStart + 1 / kSiderealRate)
        t -= 1 / kSiderealRate;
    for (int pass = 0; pass < 4; ++pass) {
        double h = hourAngle(t);
        if (h > kPi)
            h -= kTwoPi;
        t -= h / kTwoPi / kSiderealRate;
    }
    if (t < dayStart || t >= dayStart + 1)
        return -1;
    double local = (t - dayStart) * kTwoPi;
    local -= kTwoPi * std::floor(local / kTwoPi);
    return local;
}
