#include "astro/atnex.h"
#include "platform/constants.h"
#include "astro/mjd.h"
#include "astro/sphere.h"
#include "support/atnex_cases.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct JulianCase {
    int y, m;
    double d, zone;
    int summer;
    double mjd;
};

TEST(TMjdJulian, CivilDatesToMjd)
{
    const JulianCase cases[] = {
        {2000, 1, 1.5, 0, 0, 51544.5},
        {1582, 10, 4, 0, 0, -100841},    // last Julian day
        {1582, 10, 15, 0, 0, -100840},   // first Gregorian day
        {1858, 11, 17, 0, 0, 0},         // MJD epoch
        {1968, 5, 24, 0, 0, 40000},      // sidereal-time reference
        {2001, 1, 1, 9, 0, 51909.625},   // local midnight in Japan
        {2001, 1, 1, 8, 1, 51909.625},   // zone and summer time add up
        {2000, 3, 1, 0, 0, 51604},       // after 2000 Feb 29
        {1900, 3, 1, 0, 0, 15079},       // 1900 has no Feb 29
        {-1, 3, 1, 0, 0, -679249},       // 2 BC, Julian, the y < 0 branch
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TMjd::JULIAN(c.y, c.m, c.d, c.zone, c.summer), c.mjd, 1e-9)
            << c.y << "-" << c.m << "-" << c.d;
}

TEST(TMjdJulian, ReformTestIsSinglePrecision)
{
    // 1582 Oct 10.95 is still counted in the Julian calendar, Oct 11 already
    // Gregorian: the two days map 10 days apart.
    const double julian = TMjd::JULIAN(1582, 10, 10.9, 0, 0);
    const double gregorian = TMjd::JULIAN(1582, 10, 11.1, 0, 0);
    EXPECT_NEAR(julian, -100841 + 6.9, 1e-9);
    EXPECT_NEAR(gregorian, -100840 - 3.9, 1e-9);
}

struct LocalCase {
    double mjd, zone;
    int summer;
    int y, m, d, hh, mm;
    double ss;
};

TEST(TMjdLocal, InstantToLocalFields)
{
    const LocalCase cases[] = {
        {51909.625, 9, 0, 2001, 1, 1, 0, 0, 0},
        // 2000 Dec 31, 12h UT is 21h local; the year estimate already reads 2001
        {51909.5, 9, 0, 2000, 12, 31, 21, 0, 0},
        // early hours of local January 1 while UT is still in the old year
        {51909.9, 9, 0, 2001, 1, 1, 6, 36, 0},
        {51544.5, 0, 0, 2000, 1, 1, 12, 0, 0},
        {51544.5, 0, 1, 2000, 1, 1, 13, 0, 0},  // summer time one hour later
        {51603.25, 0, 0, 2000, 2, 29, 6, 0, 0}, // leap day 2000
        {15078.5, 0, 0, 1900, 2, 28, 12, 0, 0}, // 1900 Feb 28 ...
        {15079.5, 0, 0, 1900, 3, 1, 12, 0, 0},  // ... is followed by Mar 1
        {88128.5, 0, 0, 2100, 3, 1, 12, 0, 0},  // 2100 has no Feb 29 either
        {53064.0, 0, 0, 2004, 2, 29, 0, 0, 0},
        {51544.0 + 365, 0, 0, 2000, 12, 31, 0, 0, 0},
        {-100841, 0, 0, 1582, 10, 4, 0, 0, 0},
        // the back conversion reads dates as the date parser does: the
        // Julian calendar to Oct 4, the Gregorian one from Oct 15
        {-100840, 0, 0, 1582, 10, 15, 0, 0, 0},
        {-100835 + 20.0 / 24, 0, 0, 1582, 10, 20, 20, 0, 0},
        {-100840 + 77.5, 0, 0, 1582, 12, 31, 12, 0, 0},
        {-100840 + 78.5, 0, 0, 1583, 1, 1, 12, 0, 0},
        {-100840 + 87.5, 0, 0, 1583, 1, 10, 12, 0, 0},
        {-100840 + 88.5, 0, 0, 1583, 1, 11, 12, 0, 0},
        {-100840 - 0.25, 9, 0, 1582, 10, 15, 3, 0, 0},  // local date already Gregorian
        {-100840 + 0.25, -9, 0, 1582, 10, 4, 21, 0, 0}, // local date still Julian
        {-100840 - 86.5, 0, 0, 1582, 7, 10, 12, 0, 0},
        {51544.0 + 0.5 / 86400, -5, 0, 1999, 12, 31, 19, 0, 0.5},
    };
    for (const auto& c : cases) {
        TMjd t;
        t.SetLocal(c.zone, c.summer);
        t.SetMJD(c.mjd);
        SCOPED_TRACE(c.mjd);
        EXPECT_EQ(t.GetLyy(), c.y);
        EXPECT_EQ(t.GetLmm(), c.m);
        EXPECT_EQ(t.GetLdd(), c.d);
        EXPECT_EQ(t.GetLhh(), c.hh);
        EXPECT_EQ(t.GetLms(), c.mm);
        EXPECT_NEAR(t.GetLss(), c.ss, 1e-4);
    }
}

TEST(TMjdLocal, EveryDayOfFourCenturiesRoundTrips)
{
    // Local noon of every day 1800..2200 converts back to the same date; day
    // numbers never repeat or skip, and no day 0 appears.
    TMjd t;
    t.SetLocal(9, 0);
    int prevY = 0, prevM = 0, prevD = 0;
    for (double m = -21000.5; m < 125000; m += 1) {
        t.SetMJD(m);
        ASSERT_GE(t.GetLdd(), 1);
        const double back = TMjd::JULIAN(t.GetLyy(), t.GetLmm(), t.GetLdd() + t.GetLhh() / 24.0, 9, 0);
        ASSERT_NEAR(back, m, 1e-6) << t.GetLyy() << "-" << t.GetLmm() << "-" << t.GetLdd();
        if (prevY) {
            const bool nextDay = t.GetLdd() == prevD + 1 && t.GetLmm() == prevM;
            const bool nextMonth = t.GetLdd() == 1 && (t.GetLmm() == prevM + 1 ||
                                                       (prevM == 12 && t.GetLmm() == 1 && t.GetLyy() == prevY + 1));
            ASSERT_TRUE(nextDay || nextMonth) << m;
        }
        prevY = t.GetLyy();
        prevM = t.GetLmm();
        prevD = t.GetLdd();
    }
}

TEST(TMjdLocal, EveryDayAcrossTheCalendarReformRoundTrips)
{
    // Local hours of 1581..1584 in zones far west, at Greenwich and far
    // east: the dates step day by day, 1582-10-04 is followed by 10-15, and
    // each date converts back to its instant.
    for (const double zone : {-12.0, 0.0, 14.0}) {
        TMjd t;
        t.SetLocal(zone, 0);
        int prevY = 0, prevM = 0, prevD = 0;
        for (double m = -101500.25; m < -100000; m += 0.25) {
            t.SetMJD(m);
            const double back = TMjd::JULIAN(t.GetLyy(), t.GetLmm(),
                                             t.GetLdd() + (t.GetLhh() + t.GetLms() / 60.0) / 24.0, zone, 0);
            ASSERT_NEAR(back, m, 1e-6) << t.GetLyy() << "-" << t.GetLmm() << "-" << t.GetLdd();
            ASSERT_FALSE(t.GetLyy() == 1582 && t.GetLmm() == 10 && t.GetLdd() > 4 && t.GetLdd() < 15) << m;
            if (prevY && t.GetLdd() != prevD) {
                const bool reform = prevY == 1582 && prevM == 10 && prevD == 4 && t.GetLdd() == 15;
                const bool nextDay = t.GetLdd() == prevD + 1 && t.GetLmm() == prevM;
                const bool nextMonth = t.GetLdd() == 1 && (t.GetLmm() == prevM + 1 ||
                                                           (prevM == 12 && t.GetLmm() == 1 && t.GetLyy() == prevY + 1));
                ASSERT_TRUE(reform || nextDay || nextMonth) << m << " zone " << zone;
            }
            prevY = t.GetLyy();
            prevM = t.GetLmm();
            prevD = t.GetLdd();
        }
    }
}

TEST(TMjdSetNow, NumbersAndTexts)
{
    TMjd t;
    t.SetLocal(9, 0);
    t.SetNow(2001, 1, 1, 0, 0, 0, 9, 0);
    EXPECT_NEAR(t.GetMJD(), 51909.625, 1e-9);
    EXPECT_EQ(t.GetLyy(), 2001);
    EXPECT_EQ(t.GetLdd(), 1);
    EXPECT_EQ(t.GetLhh(), 0);

    TMjd u;
    u.SetLocal(9, 0);
    u.SetNow("2001/05/12", "21:30:00", 9, 0);
    EXPECT_NEAR(u.GetMJD(), TMjd::JULIAN(2001, 5, 12 + 21.5 / 24, 9, 0), 1e-9);
    EXPECT_EQ(u.GetLmm(), 5);
    EXPECT_EQ(u.GetLhh(), 21);
    EXPECT_EQ(u.GetLms(), 30);
    // separators are not examined; non-numeric fields read as 0; short text is safe
    TMjd v;
    v.SetNow("2001-05-12", "21x30x00", 0, 0);
    EXPECT_NEAR(v.GetMJD(), TMjd::JULIAN(2001, 5, 12 + 21.5 / 24, 0, 0), 1e-9);
    TMjd w;
    w.SetNow("2001/05/xx", "", 0, 0);
    EXPECT_NEAR(w.GetMJD(), TMjd::JULIAN(2001, 5, 0, 0, 0), 1e-9);
}

TEST(TMjdSiderealTime, ReferenceAndRange)
{
    TMjd t;
    t.SetMJD(40000);
    EXPECT_NEAR(t.GetLSTime(0), 2 * kPi * 0.671262, 1e-12);
    // east longitude adds directly
    EXPECT_NEAR(t.GetLSTime(kPi / 2), 2 * kPi * (0.671262 + 0.25), 1e-12);
    for (double m = -50000; m < 120000; m += 123.456) {
        t.SetMJD(m);
        for (double lng : {-3.0, 0.0, 2.4}) {
            const double v = t.GetLSTime(lng);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 2 * kPi);
        }
    }
}

TEST(TMjdEpoch, WholeYearSteps)
{
    const double ra = 1.0, dec = 0.5;
    double r2, d2;
    // 51544 is 1999 by the year estimate; an instant in 1999 gives t = 0
    TMjd::Epoch(ra, dec, 51544, 51300, 0, 0, r2, d2);
    EXPECT_NEAR(r2, ra, 1e-15);
    EXPECT_NEAR(d2, dec, 1e-15);
    // any instant of one estimated year gives the same result
    double r3, d3, r4, d4;
    TMjd::Epoch(ra, dec, 51544, 51940, 0, 0, r3, d3);  // 2001-01
    TMjd::Epoch(ra, dec, 51544, 52200, 0, 0, r4, d4);  // 2001-10
    EXPECT_EQ(r3, r4);
    EXPECT_EQ(d3, d4);
    // two years of general precession: about 2 * 50.3" in ecliptic longitude;
    // in right ascension at dec 0.5, ra 1: compare with the classical rates
    // m = 3.075 s/yr, n = 20.04"/yr: dra = m + n sin(ra) tan(dec)
    const double m = 3.075 * 15, n = 20.04;
    const double dra = 2 * (m + n * std::sin(ra) * std::tan(dec)) / 206264.806;
    const double ddec = 2 * n * std::cos(ra) / 206264.806;
    EXPECT_NEAR(r3 - ra, dra, 2e-7);
    EXPECT_NEAR(d3 - dec, ddec, 2e-7);
    // the instance form precesses from its own instant
    TMjd t;
    t.SetMJD(51940);
    double r5, d5;
    t.Epoch(r3, d3, 51544, 0, 0, r5, d5);
    EXPECT_NEAR(r5, ra, 1e-7);
    EXPECT_NEAR(d5, dec, 1e-7);
}

TEST(TMjdEpoch, PoleAndZeroRaStayFinite)
{
    double r, d;
    TMjd::Epoch(0, kPi / 2, 51544, 88000, 0, 0, r, d);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_NEAR(d, kPi / 2 - 0.0097, 0.001);  // the pole moves ~ 20"/yr * 100 yr
    // ra = 0 with t = 0 gives the AtnEx form 2*pi
    TMjd::Epoch(0, 0, 51544, 51544, 0, 0, r, d);
    EXPECT_NEAR(r, 2 * kPi, 1e-15);
}

TEST(AtnEx, Quadrants)
{
    for (const auto& c : orvtest::kAtnExCases) {
        EXPECT_NEAR(AtnEx(c.y, c.x), c.want, 1e-15) << c.y << "," << c.x;
        EXPECT_EQ(TMjd::AtnEx(c.y, c.x), AtnEx(c.y, c.x));
        EXPECT_EQ(TSphere().AtnEx(c.y, c.x), AtnEx(c.y, c.x));
    }
}

} // namespace
