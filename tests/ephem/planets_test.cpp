// The planet theory: elements at the epoch, the light-time pass, the
// geocentric reduction at conjunction and opposition, magnitudes at the
// edges, and the published values of the body classes.
#include "ephem/bodies.h"
#include "platform/constants.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Geocentric ecliptic longitude and latitude of a heliocentric point seen
// from the Earth, by plain vector arithmetic.
void Geocentric(double l, double b, double r, double sunLon, double R, double& lam, double& bet)
{
    const double LE = sunLon + kPi;
    const double x = r * std::cos(b) * std::cos(l) - R * std::cos(LE);
    const double y = r * std::cos(b) * std::sin(l) - R * std::sin(LE);
    const double z = r * std::sin(b);
    lam = std::atan2(y, x);
    if (lam < 0)
        lam += 2 * kPi;
    bet = std::atan2(z, std::hypot(x, y));
}

double AngleDiff(double a, double b) { return std::remainder(a - b, 2 * kPi); }

} // namespace

TEST(EphemPlanets, MeanLongitudesAtTheEpoch)
{
    // Mean elements at J2000.0 (t = 36525 days after 1900 January 0.5)
    // against the published approximate elements for 1800-2050 (JPL):
    // mean longitude, eccentricity and semi-major axis. Pluto's elements
    // are fixed, so only its mean longitude moves.
    sPElement tbl[8];
    TPlanet::pelement(36525, tbl);
    const struct {
        const char* name;
        double L, e, a;
        double tolL, tolE; // the outer planets' long-period terms are kept
                           // apart from their mean elements here
    } ref[8] = {
        {"Mercury", 252.25032350, 0.20563593, 0.38709927, 0.01, 0.001},
        {"Venus", 181.97909950, 0.00677672, 0.72333566, 0.01, 0.001},
        {"Mars", 355.44656795, 0.09339410, 1.52371034, 0.02, 0.001},
        {"Jupiter", 34.39644051, 0.04838624, 5.20288700, 0.05, 0.001},
        {"Saturn", 49.95424423, 0.05386179, 9.53667594, 0.2, 0.003},
        {"Uranus", 313.23810451, 0.04725744, 19.18916464, 1.0, 0.003},
        {"Neptune", 304.87997031, 0.00859048, 30.06992276, 0.7, 0.003},
        {"Pluto", 238.92903833, 0.24882730, 39.48211675, 2.0, 0.01},
    };
    for (int p = 0; p < 8; ++p) {
        EXPECT_NEAR(std::remainder(tbl[p].L - ref[p].L, 360.0), 0, ref[p].tolL) << ref[p].name;
        EXPECT_NEAR(tbl[p].e, ref[p].e, ref[p].tolE) << ref[p].name;
        EXPECT_NEAR(tbl[p].a / ref[p].a, 1, p == 7 ? 0.01 : 0.003) << ref[p].name;
    }
    // Daily motions: Mercury about 4.09 degrees, Neptune about 0.006
    // (360 degrees over the sidereal periods, 87.97 and 60190 days).
    EXPECT_NEAR(tbl[0].n, 360 / 87.969, 0.001);
    EXPECT_NEAR(tbl[6].n, 360 / 60190.0, 0.0001);
}

TEST(EphemPlanets, LightTimePassSeesThePlanetWhereItWas)
{
    // The geocentric direction returned by plans is that of the planet's
    // heliocentric position one light time earlier, seen from the Earth now.
    for (int p = 0; p < 8; ++p) {
        for (double t : {20000.0, 36525.0, 45000.5}) {
            double l, b, r, delta, lam, bet, d1, H;
            TPlanet::plans(t, p, l, b, r, delta, lam, bet, d1, H);
            // Light time from the speed of light and the astronomical unit
            // (IAU 2012): 499.005 s per AU.
            const double tau = delta * 149597870.7 / 299792.458 / 86400;
            double l2, b2, r2, delta2, lam2, bet2;
            TPlanet::plans(t - tau, p, l2, b2, r2, delta2, lam2, bet2, d1, H);
            double sunLon, R;
            TPlanet::sunpos(t, sunLon, R);
            double gl, gb;
            Geocentric(l2, b2, r2, sunLon, R, gl, gb);
            // (the perturbations and elements of the second pass keep the
            // date's T, hence a few 1e-7 rad of slack)
            EXPECT_NEAR(AngleDiff(lam, gl), 0, 1e-6) << p << " " << t;
            EXPECT_NEAR(bet, gb, 1e-6) << p << " " << t;
            // Without the light time the direction differs by the planet's
            // motion in that time, more than 1.5e-5 rad for every planet.
            Geocentric(l, b, r, sunLon, R, gl, gb);
            EXPECT_GT(std::fabs(AngleDiff(lam, gl)), 5e-6) << p << " " << t;
        }
    }
}

TEST(EphemPlanets, ConjunctionAndOppositionStayFinite)
{
    // Venus through its inferior conjunction of 2020 June 3 and Mars
    // through its opposition of 2020 October 13-14, minute by minute around
    // the moment the heliocentric and geocentric longitudes line up.
    struct Case {
        int planet;
        double from;
    } cases[] = {{1, 59003.0}, {2, 59135.5}};
    for (const Case& c : cases) {
        TPlanet p;
        double prevLat = 0;
        bool first = true;
        for (double mjd = c.from; mjd < c.from + 1.5; mjd += 1.0 / 1440) {
            p.body_cir(c.planet, mjd);
            ASSERT_TRUE(std::isfinite(p.ra) && std::isfinite(p.dec)) << mjd;
            ASSERT_TRUE(std::isfinite(p.mag) && std::isfinite(p.eclLat)) << mjd;
            if (!first) {
                ASSERT_LT(std::fabs(p.eclLat - prevLat), 1e-4) << mjd; // no jump to +-90
            }
            prevLat = p.eclLat;
            first = false;
        }
    }
}

TEST(EphemPlanets, InferiorConjunctionLooksTowardTheSun)
{
    // At an inferior conjunction the planet's geocentric longitude is the
    // Sun's, at an opposition the heliocentric one.
    const double t = 59003.7 - 15019.5; // Venus, 2020 June 3
    double best = 0, bestS = 1;
    for (double x = t - 1; x < t + 1; x += 0.001) {
        double l, b, r, delta, lam, bet, d1, H, sunLon, R;
        TPlanet::plans(x, 1, l, b, r, delta, lam, bet, d1, H);
        TPlanet::sunpos(x, sunLon, R);
        const double s = std::fabs(std::sin(l - (sunLon + kPi)));
        if (s < bestS) {
            bestS = s;
            best = x;
        }
    }
    double l, b, r, delta, lam, bet, d1, H, sunLon, R;
    TPlanet::plans(best, 1, l, b, r, delta, lam, bet, d1, H);
    TPlanet::sunpos(best, sunLon, R);
    EXPECT_NEAR(AngleDiff(lam, sunLon), 0, 0.01 * kDeg);
    EXPECT_NEAR(delta, R - r, 0.01);
}

TEST(EphemPlanets, VenusMagnitudeAtZeroPhase)
{
    // The phase factor k reaches 0 only at an exact inferior conjunction in
    // longitude; the magnitude is then taken at k = 1e-6, a faint, finite
    // value 15 magnitudes below the full disc at the same distances.
    TPlanet p;
    double worst = -100;
    for (double mjd = 59003.0; mjd < 59004.5; mjd += 1.0 / 2880) {
        p.body_cir(1, mjd);
        const double r = p.rKm / 1.495979e8, d = p.deltaKm / 1.495979e8;
        const double full = -4.4 + 5 * std::log10(r * d);
        ASSERT_TRUE(std::isfinite(p.mag));
        ASSERT_LE(p.mag, full + 15 + 1e-9);
        worst = std::max(worst, p.mag - full);
    }
    EXPECT_GT(worst, 10); // the scan comes close to k = 0
}

TEST(EphemPlanets, PublishedValuesOfTheBodyClasses)
{
    const double mjd = 60000.25;
    TPlanet ref;
    ref.body_cir(2, mjd);
    TMars mars;
    mars.SetMjd(mjd);
    EXPECT_EQ(mars.Ra, ref.ra);
    EXPECT_EQ(mars.Dec, ref.dec);
    // Kilometres and astronomical units agree (IAU 2012 au).
    EXPECT_NEAR(mars.RAu * 149597870.7 / ref.rKm, 1, 1e-6);
    EXPECT_NEAR(mars.DeltaAu * 149597870.7 / ref.deltaKm, 1, 1e-6);
    EXPECT_EQ(mars.RKm, ref.rKm);
    EXPECT_EQ(mars.DeltaKm, ref.deltaKm);
    EXPECT_EQ(mars.Elong, ref.elong);
    EXPECT_EQ(mars.HelLon, ref.helLon);
    EXPECT_EQ(mars.HelLat, ref.helLat);
    EXPECT_EQ(mars.EclLon, ref.eclLon);
    EXPECT_EQ(mars.EclLat, ref.eclLat);
    EXPECT_EQ(mars.Diam, ref.diam);
    EXPECT_EQ(mars.Phase, ref.phase);
    EXPECT_EQ(mars.Mag, ref.mag);
    EXPECT_STREQ(mars.GetName(2), "Mars");

    TPluto pluto;
    pluto.SetMjd(mjd);
    EXPECT_NEAR(pluto.Diam / kArcsec, 0.1, 1e-4); // a fixed tenth of an arcsecond
    EXPECT_STREQ(pluto.GetName(3), "PLU");

    // Plausible values for every planet: distances inside the solar
    // system, phases in 0..100, magnitudes from Venus's -5 to Pluto's 16.
    TMercury me; TVenus ve; TUranus ur; TNeptune ne; TJupiter ju; TSaturn sa;
    me.SetMjd(mjd); ve.SetMjd(mjd); ur.SetMjd(mjd); ne.SetMjd(mjd); ju.SetMjd(mjd); sa.SetMjd(mjd);
    const double rs[] = {me.RAu, ve.RAu, mars.RAu, ju.RAu, sa.RAu, ur.RAu, ne.RAu, pluto.RAu};
    const double lo[] = {0.30, 0.71, 1.38, 4.9, 9.0, 18.2, 29.7, 29.6};
    const double hi[] = {0.47, 0.73, 1.67, 5.5, 10.1, 20.1, 30.4, 49.4};
    for (int p = 0; p < 8; ++p) {
        EXPECT_GT(rs[p], lo[p]) << p;
        EXPECT_LT(rs[p], hi[p]) << p;
    }
    for (double m : {me.Mag, ve.Mag, mars.Mag, ju.Mag, sa.Mag, ur.Mag, ne.Mag, pluto.Mag}) {
        EXPECT_GT(m, -5);
        EXPECT_LT(m, 16);
    }
    for (double ph : {me.Phase, ve.Phase, mars.Phase, ju.Phase, sa.Phase, ur.Phase, ne.Phase}) {
        EXPECT_GE(ph, 0);
        EXPECT_LE(ph, 100);
    }
    // Outer planets' elongation covers the whole circle, the inner ones stay
    // within their greatest elongation.
    EXPECT_LT(std::fabs(me.Elong), 28.5 * kDeg);
    EXPECT_LT(std::fabs(ve.Elong), 47.5 * kDeg);
}

TEST(EphemPlanets, HeliocentricLongitudeStaysInRange)
{
    TPlanet p;
    for (int b = 0; b < 8; ++b)
        for (double mjd = 15020; mjd < 88069; mjd += 911.7) {
            p.body_cir(b, mjd);
            ASSERT_GE(p.helLon, 0) << b << " " << mjd;
            ASSERT_LT(p.helLon, 2 * kPi) << b << " " << mjd;
            ASSERT_GE(p.eclLon, 0);
            ASSERT_LT(p.eclLon, 2 * kPi);
            ASSERT_GE(p.ra, 0);
            ASSERT_LT(p.ra, 2 * kPi);
        }
}
