/*
 * Finds the Moon's age by stepping back until the Moon's ecliptic longitude meets the Sun's.
 */
#include "ephem/moon_age.h"

#include "platform/constants.h"
#include "ephem/bodies.h"

double MoonAge(double mjd)
{
    TMoon moon;
    TSun sun;
    double t = mjd;
    for (int i = 0; i < 10; ++i) {
        moon.SetMjd(t);
        sun.SetMjd(t);
        double d = moon.EclLon - sun.EclLon;
        if (d < 0)
            d += kTwoPi;
        // An elongation of pi steps back 10 days.
        t -= 20 * d / kTwoPi;
        if (d < 0.0001)
            break;
    }
    return mjd - t;
}
