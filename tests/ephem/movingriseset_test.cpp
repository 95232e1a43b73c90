// Rise and set of a moving body: the iteration on the body's position at
// the event.
#include "ephem/bodies.h"
#include "platform/constants.h"
#include "ephem/movingriseset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TLocation Place(double latDeg, double lonDeg)
{
    TLocation loc;
    loc.lat = latDeg * kDeg;
    loc.lng = lonDeg * kDeg;
    loc.SetMeter(30);
    return loc;
}

} // namespace

TEST(EphemMovingRiseSet, FixedPointNeedsOneCorrection)
{
    // A point that does not move: the first pass finds the event and the
    // one correction that follows finds it again. The time is checked
    // against the textbook rule: the hour angle from cos H0 = (sin h0 -
    // sin lat sin dec) / (cos lat cos dec), with h0 = -34' of refraction
    // and -9.6' of dip for a height of 30 m (the point has no disc).
    const double latDeg = 35.5, lonDeg = 139.5, ra = 1.0, dec = 0.2, zone = 9;
    const TLocation loc = Place(latDeg, lonDeg);
    const double d0 = 60000;
    int calls = 0;
    auto fixed = [&](double) {
        ++calls;
        return sRiseSetPos{ra, dec, 0, 0};
    };
    const double lat = latDeg * kDeg, h0 = -(34.0 + 9.6) / 60 * kDeg;
    const double H0 = std::acos((std::sin(h0) - std::sin(lat) * std::sin(dec)) /
                                (std::cos(lat) * std::cos(dec)));
    // Sidereal time at Greenwich at 0h UT of MJD d0 (IAU 1982), radians.
    const double gmst0 = std::fmod(280.46061837 + 360.98564736629 * (d0 - 51544.5), 360.0) * kDeg;
    for (int which : {0, 1}) {
        calls = 0;
        const double local = MovingRiseSet(loc, which, d0, zone, 0, fixed);
        const double lst = which == 0 ? ra - H0 : ra + H0;
        // Sidereal time since 0h UT, within the day, then clock time.
        double since = lst - lonDeg * kDeg - gmst0;
        since -= 2 * kPi * std::floor(since / (2 * kPi));
        const double ut = since / 1.00273790935;
        double expect = ut + zone * 15 * kDeg;
        expect -= 2 * kPi * std::floor(expect / (2 * kPi));
        // within a minute of clock time (the horizon's details)
        EXPECT_NEAR(std::remainder(local - expect, 2 * kPi), 0, 0.005) << which;
        EXPECT_GE(local, 0);
        EXPECT_LT(local, 2 * kPi);
        EXPECT_EQ(calls, 2) << which;
    }
}

TEST(EphemMovingRiseSet, TheMoonsEventIsSelfConsistent)
{
    // The returned rise and set are events of the Moon's position at that
    // very time: one more evaluation there changes the time by less than the
    // iteration's threshold.
    const TLocation loc = Place(52.21667, 0.1);
    TMoon moon;
    auto eval = [&](double mjd) {
        moon.SetMjd(mjd);
        return sRiseSetPos{moon.Ra, moon.Dec, moon.Diam, moon.DeltaAu};
    };
    for (double d0 = 60400; d0 < 60430; d0 += 3) {
        for (int which : {0, 1}) {
            const double local = MovingRiseSet(loc, which, d0, 0, 0, eval);
            if (local < 0)
                continue; // no event that day (about once a month)
            const sRiseSetPos p = eval(d0 + local / (2 * kPi));
            int shift = 0;
            double t = 0, az = 0;
            ASSERT_TRUE(loc.RiseSet(which, d0, 0, 0, p.ra, p.dec, p.diam, p.distAu, shift, t, az));
            EXPECT_NEAR(std::remainder(t - local, 2 * kPi), 0, 0.001) << d0 << " " << which;
        }
    }
}

TEST(EphemMovingRiseSet, NoEventOrNoSettlingGivesNone)
{
    const TLocation loc = Place(35.5, 139.5);
    // circumpolar
    EXPECT_EQ(MovingRiseSet(loc, 0, 60000, 9, 0, [](double) { return sRiseSetPos{1, 80 * kDeg, 0, 0}; }), -1);
    // never rising
    EXPECT_EQ(MovingRiseSet(loc, 1, 60000, 9, 0, [](double) { return sRiseSetPos{1, -70 * kDeg, 0, 0}; }), -1);
    // a body jumping between two places: the event time never settles
    int calls = 0;
    auto jumping = [&](double) { return sRiseSetPos{(calls++ % 2) ? 1.0 : 3.0, 0.1, 0, 0}; };
    EXPECT_EQ(MovingRiseSet(loc, 0, 60000, 9, 0, jumping), -1);
    EXPECT_EQ(calls, 7);
}
