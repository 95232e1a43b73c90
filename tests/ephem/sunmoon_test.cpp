// The Sun and the Moon: the solar theory at J2000.0, the Sun's fixed
// magnitude and its diameter, and the Moon's distance, diameter, phase,
// magnitude and signed elongation through a lunation.
#include "ephem/bodies.h"
#include "astro/constants.h"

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
        EXPECT_NEAR(sun.DeltaKm, sun.DeltaAu * 1.495979e8, 1e-3);
        // The Earth's heliocentric longitude is opposite the Sun.
        double d = std::fabs(sun.HelLon - sun.EclLon);
        EXPECT_NEAR(d, kPi, 1e-12);
        EXPECT_GE(sun.HelLon, 0);
        EXPECT_LT(sun.HelLon, 2 * kPi);
    }
    // About 32' at 1 AU.
    EXPECT_NEAR(2 * 0.00465242 / kDeg * 60, 32.0, 0.1);
}

TEST(EphemMoon, DistanceAndDiameterFollowTheParallax)
{
    // A horizontal parallax of 57' puts the Moon near 384,700 km with a
    // diameter near 31.1'.
    const double p = 0.0165806;
    EXPECT_NEAR(6378.14 / std::sin(p), 384700, 300);
    EXPECT_NEAR(31.22512 * std::sin(p) * 60, 31.1, 0.05);

    // In the model the diameter is the Moon's 3476 km seen from its
    // distance, and the distance stays within the orbit's limits.
    TMoon m;
    for (double mjd = 51544.5; mjd < 51544.5 + 60; mjd += 1.7) {
        m.SetMjd(mjd);
        EXPECT_GT(m.DeltaKm, 356000);
        EXPECT_LT(m.DeltaKm, 407000);
        EXPECT_NEAR(m.Diam, 3476.0 / m.DeltaKm, 0.002 * m.Diam);
        EXPECT_NEAR(m.DeltaAu, m.DeltaKm * 6.684585813036146e-09, 1e-15);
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
    double mjd = kNewMoon + 7.0, best = 0, bestDiff = 10;
    for (double t = kNewMoon + 5; t < kNewMoon + 10; t += 0.01) {
        m.SetMjd(t);
        const double d = std::fabs(m.Elong - kPi / 2);
        if (d < bestDiff) {
            bestDiff = d;
            best = t;
        }
    }
    (void)mjd;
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
