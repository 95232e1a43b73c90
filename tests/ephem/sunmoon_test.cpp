// The Sun and the Moon: the solar theory at J2000.0, the Sun's fixed
// magnitude and its diameter, and the Moon's distance, diameter, phase,
// magnitude and signed elongation through a lunation.
#include "ephem/bodies.h"
#include "platform/constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 2024 April 8, 18:18 UT: new Moon (the total solar eclipse of that day).
constexpr double kNewMoon = 60408.7625;
// 2024 April 23, 23:49 UT: full Moon.
constexpr double kFullMoon = 60423.9924;

} // namespace

TEST(EphemSun, PositionAtJ2000)
{
    double lon, r;
    TPlanet::sunpos(51544.5 - 15019.5, lon, r);
    EXPECT_NEAR(lon / kDeg, 280.37, 0.05); // geometric, mean equinox of date
    EXPECT_NEAR(r, 0.98333, 0.0001);
}

TEST(EphemSun, PublishedValues)
{
    TSun sun;
    for (double mjd : {33282.0, 51544.5, 51726.0, 69807.25}) {
        sun.SetMjd(mjd);
        EXPECT_EQ(sun.Mag, -26.8);
        EXPECT_EQ(sun.RAu, 0);
        EXPECT_EQ(sun.RKm, 0);
        EXPECT_EQ(sun.HelLat, 0);
        EXPECT_EQ(sun.EclLat, 0);
        EXPECT_EQ(sun.Elong, 0);
        // The diameter is the solar radius 0.00465242 AU seen from R.
        EXPECT_NEAR(sun.Diam, 2 * 0.00465242 / sun.DeltaAu, 1e-12);
        // Kilometres and astronomical units agree (IAU 2012 au).
        EXPECT_NEAR(sun.DeltaKm / (sun.DeltaAu * 149597870.7), 1, 1e-6);
        // The Earth's heliocentric longitude is opposite the Sun.
        double d = std::fabs(sun.HelLon - sun.EclLon);
        EXPECT_NEAR(d, kPi, 1e-12);
        EXPECT_GE(sun.HelLon, 0);
        EXPECT_LT(sun.HelLon, 2 * kPi);
    }
    // Published apparent diameters: 32'32" at perihelion (2000 January 3),
    // 31'28" at aphelion (2000 July 4).
    sun.SetMjd(51546.5);
    EXPECT_NEAR(sun.Diam / kDeg * 60, 32.53, 0.02);
    sun.SetMjd(51729.5);
    EXPECT_NEAR(sun.Diam / kDeg * 60, 31.47, 0.02);
}

TEST(EphemMoon, DistanceAndDiameterFollowTheParallax)
{
    // The diameter is the Moon's body (mean diameter 3474.8 km) seen from
    // its distance, and the distance stays within the orbit's limits.
    TMoon m;
    for (double mjd = 51544.5; mjd < 51544.5 + 60; mjd += 1.7) {
        m.SetMjd(mjd);
        EXPECT_GT(m.DeltaKm, 356000);
        EXPECT_LT(m.DeltaKm, 407000);
        EXPECT_NEAR(m.Diam * m.DeltaKm / 3474.8, 1, 0.001);
        EXPECT_NEAR(m.DeltaKm / (m.DeltaAu * 149597870.7), 1, 1e-6);
    }
}

TEST(EphemMoon, PhaseMagnitudeAndElongationThroughALunation)
{
    TMoon m;
    m.SetMjd(kNewMoon);
    EXPECT_LT(std::fabs(m.Elong), 1.5 * kDeg); // the eclipse: Moon before the Sun
    EXPECT_LT(m.Phase, 1.0);
    EXPECT_GT(m.Mag, 0.0);          // the 1.000001 keeps the logarithm finite,
    EXPECT_LE(m.Mag, 3.7629);       // with its limit -12 + 2.5 log10(2e6)
    EXPECT_NEAR(m.RAu, 1.0, 0.02);  // Sun-Moon distance

    m.SetMjd(kNewMoon + 3);         // waxing crescent in the evening sky
    EXPECT_GT(m.Elong, 25 * kDeg);
    EXPECT_NEAR(m.Phase, std::fabs(m.Elong) / kPi * 100, 1e-9);
    m.SetMjd(kNewMoon - 3);         // waning crescent in the morning sky
    EXPECT_LT(m.Elong, -25 * kDeg);
    EXPECT_NEAR(m.Phase, std::fabs(m.Elong) / kPi * 100, 1e-9);

    m.SetMjd(kFullMoon);
    EXPECT_GT(m.Phase, 98.0);
    EXPECT_NEAR(m.Mag, -12.0, 0.01);

    // Near first quarter (elongation 90 degrees) the magnitude is about -11.25.
    double best = 0, bestDiff = 10;
    for (double t = kNewMoon + 5; t < kNewMoon + 10; t += 0.01) {
        m.SetMjd(t);
        const double d = std::fabs(m.Elong - kPi / 2);
        if (d < bestDiff) {
            bestDiff = d;
            best = t;
        }
    }
    m.SetMjd(best);
    EXPECT_NEAR(m.Mag, -11.25, 0.02);
    EXPECT_NEAR(m.Phase, 50, 0.1);
    // Heliocentric values are not computed for the Moon.
    TPlanet p;
    p.body_cir(9, best);
    EXPECT_EQ(p.helLon, 0);
    EXPECT_EQ(p.helLat, 0);
}

TEST(EphemMoon, FiniteEverywhereInAMonth)
{
    TMoon m;
    for (double t = kNewMoon - 1; t < kNewMoon + 30; t += 0.013) {
        m.SetMjd(t);
        ASSERT_TRUE(std::isfinite(m.Mag)) << t;
        ASSERT_TRUE(std::isfinite(m.Ra) && std::isfinite(m.Dec)) << t;
        ASSERT_GE(m.Mag, -12.0001) << t;
        ASSERT_LE(m.Mag, 3.7629) << t;
        ASSERT_GE(m.Phase, 0);
        ASSERT_LE(m.Phase, 100);
    }
}
