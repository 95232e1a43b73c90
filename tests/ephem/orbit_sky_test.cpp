// The imported bodies a chart shows at one instant: the brightest magnitude
// a body can reach bounds every magnitude it has, bodies that can never
// reach the limit get no position, the work for an instant is kept, and a
// comet's tail direction runs away from the Sun. The orbits are synthetic.
#include "ephem/orbit.h"
#include "ephem/orbit_sky.h"
#include "platform/constants.h"

#include "support/orbit_catalogue.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct sBoundCase {
    const char* what;
    eOrbitMag model;
    double q, e, i, H, G;
};

class OrbitBound : public ::testing::TestWithParam<sBoundCase> {};

TEST_P(OrbitBound, NoMagnitudeBrighterThanTheBound)
{
    const sBoundCase& c = GetParam();
    sOrbit o;
    o.magModel = c.model;
    o.kind = c.model == eOrbitMag::Comet ? eOrbitKind::Comet : eOrbitKind::MinorPlanet;
    o.q = c.q;
    o.e = c.e;
    o.i = c.i;
    o.node = 0.4;
    o.peri = 2.1;
    o.tp = 61000;
    o.H = c.H;
    o.G = c.G;
    const double bound = OrbitBrightestMagnitude(o);
    ASSERT_TRUE(std::isfinite(bound));
    double brightest = 1e9;
    for (int day = -4000; day <= 4000; day += 3) {
        sBodySnapshot s;
        ASSERT_TRUE(OrbitPlace(o, 61000.0 + day, s));
        brightest = std::fmin(brightest, s.mag);
    }
    EXPECT_GE(brightest, bound);
    // The bound is of use: within a few magnitudes of what the body reaches.
    EXPECT_LT(brightest - bound, 4.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrbitBound,
    ::testing::Values(sBoundCase{"MainBelt", eOrbitMag::HG, 2.2, 0.15, 0.1, 12.0, 0.15},
                      sBoundCase{"NearEarth", eOrbitMag::HG, 1.1, 0.5, 0.05, 18.0, 0.15},
                      sBoundCase{"SteepSlope", eOrbitMag::HG, 1.6, 0.2, 0.3, 10.0, 1.4},
                      sBoundCase{"Trojan", eOrbitMag::HG, 4.9, 0.08, 0.4, 9.0, 0.15},
                      sBoundCase{"PeriodicComet", eOrbitMag::Comet, 1.3, 0.6, 0.2, 11.0, 4.0},
                      sBoundCase{"Hyperbolic", eOrbitMag::Comet, 1.5, 1.05, 1.0, 6.0, 3.0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(OrbitBound, NoBoundOrNeverShown)
{
    sOrbit o;
    o.magModel = eOrbitMag::HG;
    o.q = 0.9; // reaches the Earth's distance from the Sun
    o.e = 0.3;
    o.H = 20;
    o.G = 0.15;
    EXPECT_EQ(OrbitBrightestMagnitude(o), -HUGE_VAL);
    o.q = 2;
    o.magModel = eOrbitMag::None;
    EXPECT_EQ(OrbitBrightestMagnitude(o), HUGE_VAL);
    o.magModel = eOrbitMag::HG;
    o.q = -1;
    EXPECT_EQ(OrbitBrightestMagnitude(o), HUGE_VAL);
}

// An ellipse comes back to the same place after whole revolutions, however
// far the instant lies from the perihelion (a = 2.5 AU: a period of
// 1444.1 days from Kepler's third law, 365.2568983 days at 1 AU).
TEST(OrbitMotion, WholeRevolutionsComeBackToTheSamePlace)
{
    sOrbit o;
    o.q = 2.0;
    o.e = 0.2;
    o.i = 0.2;
    o.node = 0.5;
    o.peri = 1.0;
    o.tp = 61000;
    const double period = 365.2568983 * std::pow(2.5, 1.5);
    for (int revolutions : {1, 10, 40, 100, -70}) {
        SCOPED_TRACE(revolutions);
        double a[3], b[3];
        ASSERT_TRUE(OrbitHeliocentric(o, 61000 + 123.4, a));
        ASSERT_TRUE(OrbitHeliocentric(o, 61000 + 123.4 + revolutions * period, b));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a[k], b[k], 1e-6);
    }
}

// The first look's distances agree with the full solution: the distance
// from the Sun with the heliocentric position at the same instant, the
// distance from the Earth with the light-time corrected one to far below
// what moves a magnitude.
TEST(OrbitDistances, AgreeWithTheFullSolution)
{
    for (double e : {0.0, 0.05, 0.5, 0.85, 0.89, 0.95, 1.0, 1.3}) {
        sOrbit o;
        o.magModel = eOrbitMag::HG;
        o.q = 1.4;
        o.e = e;
        o.i = 0.3;
        o.node = 1.1;
        o.peri = 4.0;
        o.tp = 61000;
        for (double day : {-3000.0, -400.0, -35.5, 0.0, 12.25, 700.0, 5000.0}) {
            SCOPED_TRACE(std::to_string(e) + " " + std::to_string(day));
            sOrbitInstant at;
            MakeOrbitInstant(61000 + day, at);
            double r, delta, xyz[3];
            sBodySnapshot s;
            ASSERT_TRUE(OrbitDistances(o, at, r, delta));
            ASSERT_TRUE(OrbitHeliocentric(o, 61000 + day, xyz));
            ASSERT_TRUE(OrbitPlace(o, at, s));
            EXPECT_NEAR(r, std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]),
                        1e-9 * r);
            EXPECT_NEAR(delta, s.deltaAu, 1e-3 * s.deltaAu);
        }
    }
}

class OrbitSkyTest : public TempFolderTest {
protected:
    OrbitSkyTest() : TempFolderTest("orv_orbit_sky_") {}
};

TEST_F(OrbitSkyTest, FaintBodiesGetNoPositionAndAnInstantIsKept)
{
    std::vector<sOrbit> bodies;
    for (int k = 0; k < 200; ++k) {
        // Far out and faint: never near a chart's limit.
        sOrbit o = orvtest::SyntheticMinorPlanet("(" + std::to_string(100000 + k) + ") Dim", 19.0,
                                                 60000 + 7 * k);
        o.q = 3.0;
        bodies.push_back(o);
    }
    bodies.push_back(orvtest::SyntheticMinorPlanet("(90001) Synthetica", 3.0, 60800));
    auto cat = orvtest::StoreOrbits(dir, bodies);

    TOrbitSky sky;
    const std::vector<sOrbitSpot> shown = sky.Brighter(cat.get(), 61000, 9.0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(cat->Name(shown[0].index), "(90001) Synthetica");
    // A first look and the full place of the one bright body; none for the
    // faint ones.
    EXPECT_EQ(sky.Solved(), 2u);
    // The same instant again, or a brighter limit: nothing worked out anew.
    EXPECT_EQ(sky.Brighter(cat.get(), 61000, 9.0).size(), 1u);
    EXPECT_EQ(sky.Brighter(cat.get(), 61000, 4.0).size(), 0u);
    EXPECT_EQ(sky.Solved(), 2u);
    // A fainter limit adds only what it reaches; a new instant starts afresh.
    EXPECT_EQ(sky.Brighter(cat.get(), 61000, 30.0).size(), 201u);
    const std::size_t all = sky.Solved();
    EXPECT_EQ(all, 2u + 2 * 200);
    EXPECT_EQ(sky.Brighter(cat.get(), 61000, 30.0).size(), 201u);
    EXPECT_EQ(sky.Solved(), all);
    EXPECT_EQ(sky.Brighter(cat.get(), 61001, 9.0).size(), 1u);
    EXPECT_EQ(sky.Solved(), all + 2);
    // No catalogue: nothing.
    EXPECT_TRUE(sky.Brighter(nullptr, 61001, 9.0).empty());
}

TEST(AwayFromSun, RunsAlongTheGreatCircleFromTheSun)
{
    double ra, dec;
    // The Sun at 0h on the equator, the point 30 degrees east of it.
    ASSERT_TRUE(AwayFromSun(kPi / 6, 0, 0, 0, 0.01, ra, dec));
    EXPECT_NEAR(ra, kPi / 6 + 0.01, 1e-12);
    EXPECT_NEAR(dec, 0, 1e-12);
    // The Sun due south of the point: the tail points north.
    ASSERT_TRUE(AwayFromSun(1.0, 0.5, 1.0, 0.2, 0.01, ra, dec));
    EXPECT_NEAR(ra, 1.0, 1e-12);
    EXPECT_NEAR(dec, 0.51, 1e-12);
    // At the Sun's place there is no direction.
    EXPECT_FALSE(AwayFromSun(1.0, 0.5, 1.0, 0.5, 0.01, ra, dec));
}

} // namespace
