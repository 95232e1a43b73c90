// Shared routines of the ephemeris core: nutation, obliquity, conversions
// between ecliptic and equator, Kepler's equation, elongation, angle
// reduction and the body names.
#include "ephem/planet.h"
#include "platform/constants.h"

#include "astro/atnex.h"
#include "support/atnex_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(EphemCore, NutationAndObliquityAt1900)
{
    double dEps = 0, dPsi = 0, eps0 = 0;
    TPlanet::nutation(0, dEps, dPsi);
    EXPECT_NEAR(dPsi / kArcsec, 17.37, 0.01);
    EXPECT_NEAR(dEps / kArcsec, -2.27, 0.01);
    TPlanet::obliquity(0, eps0);
    EXPECT_DOUBLE_EQ(eps0, 23.45229444 * kDeg);
}

TEST(EphemCore, NutationStaysWithinItsAmplitude)
{
    // The short series never exceeds about 19" in longitude and 10" in
    // obliquity; a wrong sign or unit would.
    for (double t = -20000; t <= 80000; t += 997.3) {
        double dEps, dPsi;
        TPlanet::nutation(t, dEps, dPsi);
        EXPECT_LT(std::fabs(dPsi), 19.5 * kArcsec) << t;
        EXPECT_LT(std::fabs(dEps), 10.5 * kArcsec) << t;
    }
}

TEST(EphemCore, CachesFollowTheTimeArgument)
{
    // Alternating instants must each get their own values back, however the
    // caches were filled before.
    double e1, p1, e2, p2, e1b, p1b, o1, o2, o1b;
    TPlanet::nutation(1000, e1, p1);
    TPlanet::obliquity(1000, o1);
    TPlanet::nutation(40000, e2, p2);
    TPlanet::obliquity(40000, o2);
    TPlanet::nutation(1000, e1b, p1b);
    TPlanet::obliquity(1000, o1b);
    EXPECT_EQ(e1, e1b);
    EXPECT_EQ(p1, p1b);
    EXPECT_EQ(o1, o1b);
    EXPECT_NE(p1, p2);
    EXPECT_NE(o1, o2);

    // The true obliquity used by ecl_eq changes with t as well: the
    // declination of longitude 90 degrees is the true obliquity.
    double ra, dec1, dec2;
    TPlanet::ecl_eq(1000, 0, kPi / 2, ra, dec1);
    TPlanet::ecl_eq(40000, 0, kPi / 2, ra, dec2);
    EXPECT_NEAR(dec1, o1 + e1, 1e-12);
    EXPECT_NEAR(dec2, o2 + e2, 1e-12);
    TPlanet::ecl_eq(1000, 0, kPi / 2, ra, dec2);
    EXPECT_EQ(dec1, dec2);
}

TEST(EphemCore, EclipticToEquatorIdentities)
{
    const double t = 36524.5;
    double ra, dec;
    TPlanet::ecl_eq(t, 0, 0, ra, dec);
    EXPECT_EQ(ra, 0);
    EXPECT_EQ(dec, 0);

    double eps0, dEps, dPsi;
    TPlanet::obliquity(t, eps0);
    TPlanet::nutation(t, dEps, dPsi);
    TPlanet::ecl_eq(t, 0, kPi / 2, ra, dec);
    EXPECT_NEAR(dec, eps0 + dEps, 1e-12);
    EXPECT_NEAR(ra, kPi / 2, 1e-12);

    // The ecliptic pole lies at right ascension 270 degrees, declination
    // 90 degrees minus the obliquity.
    TPlanet::ecl_eq(t, kPi / 2, 0, ra, dec);
    EXPECT_NEAR(dec, kPi / 2 - (eps0 + dEps), 1e-9);
    EXPECT_NEAR(ra, 1.5 * kPi, 1e-9);
}

TEST(EphemCore, EquatorAndEclipticRoundTrip)
{
    const double t = 40000;
    const double cases[][2] = {{0.1, 0.2}, {2.0, -0.5}, {3.5, 1.2}, {5.9, -1.3}, {4.71, 0.0}};
    for (const auto& c : cases) {
        double ra, dec, lon, lat;
        TPlanet::ecl_eq(t, c[1], c[0], ra, dec);
        EXPECT_GE(ra, 0);
        EXPECT_LT(ra, 2 * kPi);
        TPlanet::eq_ecl(t, dec, ra, lon, lat);
        EXPECT_NEAR(lon, c[0], 1e-10);
        EXPECT_NEAR(lat, c[1], 1e-10);
    }
}

TEST(EphemCore, KeplerEquation)
{
    // e = 0: v = E = M reduced into [0, 2pi).
    const double ms[] = {0.0, 1.0, 3.0, 7.0, -1.0, 12.5};
    for (double M : ms) {
        double v, E;
        TPlanet::anomaly(M, 0, v, E);
        const double red = M - 2 * kPi * std::floor(M / (2 * kPi));
        EXPECT_NEAR(E, red, 1e-12) << M;
        // v comes from the half-angle formula, so it is the same direction
        EXPECT_NEAR(std::cos(v), std::cos(red), 1e-12) << M;
        EXPECT_NEAR(std::sin(v), std::sin(red), 1e-12) << M;
    }
    // Mercury's eccentricity: E satisfies Kepler's equation to 1e-6, and v
    // agrees with the geometric relation tan(v/2) = sqrt((1+e)/(1-e)) tan(E/2)
    // through cos v = (cos E - e) / (1 - e cos E).
    const double e = 0.2056;
    for (double M = 0.05; M < 2 * kPi; M += 0.37) {
        double v, E;
        TPlanet::anomaly(M, e, v, E);
        EXPECT_NEAR(E - e * std::sin(E), M, 1e-6) << M;
        EXPECT_NEAR(std::cos(v), (std::cos(E) - e) / (1 - e * std::cos(E)), 1e-9) << M;
    }
}

TEST(EphemCore, SignedElongation)
{
    struct Case {
        double lon, lat, sun, expected; // degrees
    } cases[] = {
        {110, 0, 100, 10},   // east of the Sun: evening sky
        {90, 0, 100, -10},   // west: morning sky
        {5, 0, 355, 10},     // east across 0 degrees
        {355, 0, 5, -10},    // west across 0 degrees
        {280, 0, 100, 180},  // opposition
        {100, 30, 100, 30},  // due north of the Sun: east by convention
    };
    for (const Case& c : cases) {
        double el;
        TPlanet::elongation(c.lon * kDeg, c.lat * kDeg, c.sun * kDeg, el);
        EXPECT_NEAR(el / kDeg, c.expected, 1e-9) << c.lon << " " << c.sun;
    }
}

TEST(EphemCore, RangeReducesIntoThePeriod)
{
    struct Case {
        double in, period, out;
    } cases[] = {
        {-0.5, 360, 359.5}, {360, 360, 0}, {725, 360, 5}, {-1e6, 360, 80}, {3.0, 2 * kPi, 3.0},
    };
    for (const Case& c : cases) {
        double a = c.in;
        TPlanet::range(a, c.period);
        EXPECT_NEAR(a, c.out, 1e-9) << c.in;
    }
    double inf = INFINITY; // must return, not loop
    TPlanet::range(inf, 360);
    EXPECT_TRUE(std::isinf(inf));
}

TEST(EphemCore, Names)
{
    EXPECT_STREQ(TPlanet::GetName(8, 3), "SUN");
    EXPECT_STREQ(TPlanet::GetName(10, 3), "");
    EXPECT_STREQ(TPlanet::GetName(0, 1), "MERCURY");
    EXPECT_STREQ(TPlanet::GetName(9, 2), "Moon");
    EXPECT_STREQ(TPlanet::GetName(9, 3), "MON");
    EXPECT_STREQ(TPlanet::GetName(14, 2), "Callisto");
    EXPECT_STREQ(TPlanet::GetName(15, 1), "");
    EXPECT_STREQ(TPlanet::GetName(-1, 1), "");
    EXPECT_STREQ(TPlanet::GetName(3, 4), "");
    EXPECT_EQ(TPlanet::GetNameA(6, 2), "Neptune");
    // Form 0 is Shift-JIS: the Moon is the single kanji 0x8C 0x8E.
    EXPECT_EQ(TPlanet::GetNameA(9, 0), std::string("\x8C\x8E"));
    for (int b = 0; b <= 14; ++b)
        for (int f = 0; f <= 2; ++f)
            EXPECT_STRNE(TPlanet::GetName(b, f), "") << b << " " << f;
}

TEST(EphemCore, AtnExIsTheSharedQuadrantRule)
{
    for (const auto& c : orvtest::kAtnExCases)
        EXPECT_EQ(TPlanet::AtnEx(c.y, c.x), AtnEx(c.y, c.x)) << c.y << "," << c.x;
}

TEST(EphemCore, LineStatusBetweenTwoPoints)
{
    double pa, d;
    TPlanet::LINEstsB(0, 0, 0, 0.1, pa, d);
    EXPECT_NEAR(pa, 0, 1e-12);
    EXPECT_NEAR(d, 0.1, 1e-12);
    TPlanet::LINEstsB(0, 0, 0.1, 0, pa, d);
    EXPECT_NEAR(pa, kPi / 2, 1e-12);
    EXPECT_NEAR(d, 0.1, 1e-12);
    TPlanet::LINEstsB(0, 0.3, kPi, 0.4, pa, d);
    EXPECT_NEAR(d, kPi - 0.7, 1e-12);
}

TEST(EphemCore, UnknownBodyLeavesTheFieldsAlone)
{
    TPlanet p;
    p.body_cir(8, 51544.5);
    const double ra = p.ra;
    p.body_cir(12, 60000);
    p.body_cir(-3, 60000);
    EXPECT_EQ(p.ra, ra);
}
