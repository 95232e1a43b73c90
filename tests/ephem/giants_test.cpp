// Jupiter's disc and satellites, Saturn's rings.
#include "ephem/jupiter.h"
#include "platform/constants.h"
#include "ephem/saturn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(EphemJupiter, SatelliteNames)
{
    struct Case {
        int form, sat;
        std::string text;
    } cases[] = {
        {5, 13, "III"}, {3, 11, ""},      {2, 11, "Io"},          {1, 12, "EUROPA"},
        {5, 14, "IV"},  {4, 11, "\x87\x54"}, {0, 13, "\x83\x4B\x83\x6A\x83\x81\x83\x66"},
        {6, 11, ""},    {2, 10, ""},      {2, 15, ""},            {-1, 12, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TJupiter::GetGaliName(c.form, c.sat), c.text) << c.form << " " << c.sat;
}

TEST(EphemJupiter, DestinationPoint)
{
    struct Case {
        double l0, f0, th, rho, l, f;
    } cases[] = {
        {0, 0, kPi / 2, 0.5, 0.5, 0},      // along the equator
        {1, 0.2, 0, 0.3, 1, 0.5},         // along the meridian
        {2.0, 0.3, 1.0, 0, 2.0, 0.3},     // no distance: the start point
        {4.0, 0, 2.5, 0, 4.0, 0},         // the same from the equator
    };
    for (const Case& c : cases) {
        double l, f;
        TJupiter::DLpointB(c.l0, c.f0, c.th, c.rho, l, f);
        EXPECT_NEAR(std::remainder(l - c.l, 2 * kPi), 0, 1e-12) << c.l0 << " " << c.th;
        EXPECT_NEAR(f, c.f, 1e-12) << c.l0 << " " << c.th;
    }
}

TEST(EphemJupiter, DiscAndSatellites)
{
    TJupiter j;
    j.SetMjd(60408.75);
    // Jupiter's polar and equatorial radii, 66854 and 71492 km.
    EXPECT_NEAR(j.AxisRatio, 66854.0 / 71492.0, 1e-3);
    EXPECT_GT(j.AxisAngle, -kPi / 2);
    EXPECT_LT(j.AxisAngle, kPi / 2);
    // Published mean opposition magnitudes of Io, Europa, Ganymede and
    // Callisto.
    const double mags[4] = {5.02, 5.29, 4.61, 5.65};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(j.SatMag[k], mags[k], 0.06) << k;
        // A satellite never appears farther from Jupiter than its orbit.
        const double rho = std::hypot(j.SatX[k], j.SatY[k]);
        EXPECT_LE(rho, TJupiter::kSatRadius[k] + 1e-9);
        // Its position lies at that distance in Jupiter radii.
        const double sep = std::acos(std::sin(j.Dec) * std::sin(j.SatDec[k])
                                     + std::cos(j.Dec) * std::cos(j.SatDec[k])
                                           * std::cos(j.SatRa[k] - j.Ra));
        EXPECT_NEAR(sep / (j.Diam / 2), rho, 1e-3 * rho + 1e-6) << k;
    }
}

TEST(EphemJupiter, IoRepeatsAfterOneRevolution)
{
    // Io's angle advances about 203.49 degrees a day, so its offsets repeat
    // after 360 / 203.49 days (Jupiter's own change in so short a time is
    // small); half a revolution later they are mirrored.
    EXPECT_NEAR(TJupiter::kSatMotion[0] / 36525, 203.49, 0.01);
    const double period = 360.0 / (TJupiter::kSatMotion[0] / 36525);
    TJupiter a, b, c;
    for (double mjd : {51544.5, 55000.3, 60408.75}) {
        a.SetMjd(mjd);
        b.SetMjd(mjd + period);
        c.SetMjd(mjd + period / 2);
        EXPECT_NEAR(a.SatX[0], b.SatX[0], 0.05) << mjd;
        EXPECT_NEAR(a.SatY[0], b.SatY[0], 0.05) << mjd;
        EXPECT_NEAR(a.SatX[0], -c.SatX[0], 0.1) << mjd;
    }
}

TEST(EphemSaturn, RingRadii)
{
    struct Case {
        int ring;
        double x, r;
    } cases[] = {
        {1, 0, 2.26}, {1, 1, 2.05}, {2, 0, 1.9}, {2, 1, 1.53}, {3, 0, 1.53},
        {3, 1, 1.25}, {4, 0, 1.98}, {4, 0.7, 1.98}, {0, 0.5, 0}, {5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TSaturn::GetRingR(c.ring, c.x), c.r, 1e-12) << c.ring << " " << c.x;
}

TEST(EphemSaturn, RingMeetsTheLimb)
{
    TSaturn s;
    // Earth in the ring plane: the ring edge crosses the limb where
    // sin(beta) = 1 / r.
    s.SinB = 0;
    s.ApparentRatio = TSaturn::kPolarRatio;
    EXPECT_NEAR(s.GetRingDeg(1, 0) / kDeg, std::asin(1 / 2.26) / kDeg, 0.05);
    EXPECT_NEAR(s.GetRingDeg(1, 0) / kDeg, 26.26, 0.05);
    EXPECT_NEAR(s.GetRingDeg(3, 1) / kDeg, 53.13, 0.05);
    EXPECT_NEAR(s.GetRingDeg(4, 0) / kDeg, std::asin(1 / 1.98) / kDeg, 0.05);

    // Slightly open rings: the crossing point still satisfies the limb
    // equation.
    s.SinB = 0.2;
    s.ApparentRatio = TSaturn::kPolarRatio / std::sqrt(1 - 0.04 + 0.8923 * 0.8923 * 0.04);
    const double r = TSaturn::GetRingR(2, 0.5), b = s.GetRingDeg(2, 0.5);
    const double u = r * s.SinB * std::cos(b) / s.ApparentRatio, v = r * std::sin(b);
    EXPECT_NEAR(u * u + v * v, 1, 1e-3);

    // Wide-open rings: the ring ellipse passes outside the disc.
    for (double sb : {0.45, -0.45}) {
        s.SinB = sb;
        s.ApparentRatio = TSaturn::kPolarRatio / std::sqrt(1 - sb * sb + 0.8923 * 0.8923 * sb * sb);
        EXPECT_EQ(s.GetRingDeg(1, 0), 0) << sb;   // 2.26 * 0.45 > 0.91
        EXPECT_GT(s.GetRingDeg(3, 1), 0) << sb;   // 1.25 * 0.45 < 0.91
    }
    // An unknown ring has radius 0 and never meets the limb.
    s.SinB = 0;
    s.ApparentRatio = TSaturn::kPolarRatio;
    EXPECT_EQ(s.GetRingDeg(9, 0), 0);
    EXPECT_EQ(s.GetRingDeg(0, 0.5), 0);
}

TEST(EphemSaturn, RingOpeningOverTheYears)
{
    // Known ring geometry: the north face widest in 2017 October (the
    // Earth about 27 degrees north of the ring plane), the Earth in the ring
    // plane on 2025 March 23, the south face widest in 2003 (about 26
    // degrees south). SinB is measured along the line of sight from the
    // Earth, so it has the opposite sign of the Earth's latitude: negative
    // while the north face is seen. The ring drawing hides the arc on that
    // side of the ball.
    struct Case {
        double mjd, bDeg, tol;
    } cases[] = {
        {58042.0, -26.9, 1.0},  // 2017-10-16
        {60757.0, 0.0, 0.6},    // 2025-03-23
        {52640.0, 26.0, 1.5},   // 2003-01-01
    };
    TSaturn s;
    for (const Case& c : cases) {
        s.SetMjd(c.mjd);
        EXPECT_NEAR(std::asin(s.SinB) / kDeg, c.bDeg, c.tol) << c.mjd;
        // Saturn's polar and equatorial radii are 54364 and 60268 km (the
        // model takes the ratio as 0.8923).
        EXPECT_NEAR(s.AxisRatio, 54364.0 / 60268.0, 0.01);
        EXPECT_GT(s.AxisAngle, -kPi / 2);
        EXPECT_LT(s.AxisAngle, kPi / 2);
        // The outline of a flattened ball seen from latitude B has the axis
        // ratio sqrt(sin^2 B + q^2 cos^2 B); the model's rule keeps within
        // 0.005 of it.
        const double sb = s.SinB, q = s.AxisRatio;
        EXPECT_NEAR(s.ApparentRatio, std::sqrt(sb * sb + q * q * (1 - sb * sb)), 0.005) << c.mjd;
    }
    // In the ring plane the ball shows its own flattening.
    s.SetMjd(60757.0);
    EXPECT_NEAR(s.ApparentRatio, s.AxisRatio, 1e-4);
    EXPECT_STREQ(s.GetName(1), "SATURN");
}
