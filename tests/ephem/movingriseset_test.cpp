// Rise and set of a moving body: the iteration on the body's position at
// the event.
#include "ephem/bodies.h"
#include "astro/constants.h"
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
    const TLocation loc = Place(35.5, 139.5);
    const double d0 = 60000;
    int calls = 0;
    auto fixed = [&](double) {
        ++calls;
        return sRiseSetPos{1.0, 0.2, 0, 0};
    };
    for (int which : {0, 1}) {
        calls = 0;
        const double local = MovingRiseSet(loc, which, d0, 9, 0, fixed);
        int shift = 0;
        double t = 0, az = 0;
        ASSERT_TRUE(loc.RiseSet(which, d0, 9, 0, 1.0, 0.2, 0, 0, shift, t, az));
        double expect = t + 9 * 15 * kDeg;
        expect -= 2 * kPi * std::floor(expect / (2 * kPi));
        // the second pass may see another day shift; either way the local
        // clock time is the same to a few minutes
        EXPECT_NEAR(std::remainder(local - expect, 2 * kPi), 0, 0.02) << which;
        EXPECT_GE(local, 0);
        EXPECT_LT(local, 2 * kPi);
        EXPECT_LE(calls, 3);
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
