// Two-body positions of comets and minor planets against PyEphem: the
// fixture tests/data/orbit_fixture.inc (tools/make_orbit_fixture.py) holds
// PyEphem's places for the XEphem lines of data/orbits/bright.edb and four
// synthetic orbits (a parabola, e = 0.999, e = 1.5, e = 1.0000001) at
// instants from two years before to two years after each epoch.
#include "ephem/orbit.h"
#include "ephem/orbit_formats.h"
#include "platform/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct OrbitRef {
    const char* line;
    double mjd;
    double hlon, hlat, r; // heliocentric J2000 ecliptic (deg), AU
    double ra, dec, delta; // apparent of date (deg), AU
    double mag;
};

const OrbitRef kRef[] = {
#include "data/orbit_fixture.inc"
};

double SepArcsec(double lon1, double lat1, double lon2, double lat2)
{
    const double s1 = std::sin((lat2 - lat1) / 2), s2 = std::sin((lon2 - lon1) / 2);
    const double h = s1 * s1 + std::cos(lat1) * std::cos(lat2) * s2 * s2;
    return 2 * std::asin(std::sqrt(h)) / kArcsec;
}

sOrbit Parse(const char* line)
{
    sOrbit o;
    std::string error;
    EXPECT_EQ(ParseEdbLine(line, o, error), eOrbitLine::Body) << line << ": " << error;
    return o;
}

TEST(OrbitAccuracy, AgainstPyEphem)
{
    struct Worst {
        double helio = 0, place = 0, placeRatio = 0, mag = 0;
    };
    std::map<std::string, Worst> worst;
    for (const OrbitRef& ref : kRef) {
        SCOPED_TRACE(std::string(ref.line) + " at MJD " + std::to_string(ref.mjd));
        const sOrbit o = Parse(ref.line);
        sBodySnapshot s;
        ASSERT_TRUE(OrbitPlace(o, ref.mjd, s));
        const double helio =
            SepArcsec(s.helLon, s.helLat, ref.hlon * kDeg, ref.hlat * kDeg);
        // PyEphem keeps the distance in single precision.
        EXPECT_NEAR(s.rAu, ref.r, ref.r * kArcsec);
        EXPECT_LT(helio, 1.0);
        const double place = SepArcsec(s.ra, s.dec, ref.ra * kDeg, ref.dec * kDeg) / 60;
        const double bound = 0.1 + 0.3 / ref.delta;
        if (o.e == 1) {
            // PyEphem leaves the light time out of a parabola's geocentric
            // place (its heliocentric place has it): the parabola's apparent
            // place is compared with PyEphem's all but parabolic hyperbola
            // (e = 1.0000001, the same orbit to 1e-7) at the same instant.
            const OrbitRef* twin = nullptr;
            for (const OrbitRef& other : kRef)
                if (std::string(other.line).rfind("Test hyperbola e=1.0000001", 0) == 0 &&
                    other.mjd == ref.mjd)
                    twin = &other;
            ASSERT_NE(twin, nullptr);
            const double toTwin =
                SepArcsec(s.ra, s.dec, twin->ra * kDeg, twin->dec * kDeg) / 60;
            EXPECT_LT(toTwin, 0.1 + 0.3 / twin->delta);
            EXPECT_NEAR(s.deltaAu, twin->delta, 5e-5 * twin->delta);
            Worst& w = worst["Test parabola (synthetic), apparent place to its twin"];
            w.helio = std::max(w.helio, helio);
            w.place = std::max(w.place, toTwin);
            w.placeRatio = std::max(w.placeRatio, toTwin / (0.1 + 0.3 / twin->delta));
            w.mag = std::max(w.mag, std::fabs(s.mag - ref.mag));
            continue;
        }
        EXPECT_LT(place, bound) << "delta " << ref.delta;
        EXPECT_NEAR(s.deltaAu, ref.delta, 5e-5 * ref.delta);
        EXPECT_NEAR(s.mag, ref.mag, 0.05);
        Worst& w = worst[std::string(ref.line).substr(0, std::string(ref.line).find(','))];
        w.helio = std::max(w.helio, helio);
        w.place = std::max(w.place, place);
        w.placeRatio = std::max(w.placeRatio, place / bound);
        w.mag = std::max(w.mag, std::fabs(s.mag - ref.mag));
    }
    ASSERT_GE(worst.size(), 15u);
    std::printf("| body | max heliocentric (\") | max apparent (') | max of bound | max mag |\n");
    for (const auto& [name, w] : worst)
        std::printf("| %s | %.3f | %.3f | %.2f | %.3f |\n", name.c_str(), w.helio, w.place,
                    w.placeRatio, w.mag);
}

// Barker's equation for a parabola, solved here in its classical closed
// form: tan(v/2) = c - 1/c with c = cbrt(W + sqrt(W^2 + 1)), W = 3/2 k
// (t - T) / sqrt(2 q^3); r = q (1 + tan^2(v/2)). The solver must agree at
// any time from perihelion, near it and far out.
TEST(OrbitMotion, ParabolaFollowsBarker)
{
    sOrbit o;
    o.q = 0.5;
    o.e = 1;
    o.tp = 60000;
    o.i = 0.3;
    o.node = 1.1;
    o.peri = 2.2;
    for (double dt : {-40000.0, -365.0, -3.0, -1e-4, 0.0, 1e-3, 0.5, 30.0, 900.0, 1e5}) {
        SCOPED_TRACE(dt);
        // Solved for |dt| (the root is odd in dt), which keeps W + sqrt(W^2 + 1)
        // free of cancellation.
        const double W = 1.5 * kGaussK * std::fabs(dt) / std::sqrt(2 * o.q * o.q * o.q);
        const double c = std::cbrt(W + std::sqrt(W * W + 1));
        const double tanHalf = std::copysign(c - 1 / c, dt);
        const double r = o.q * (1 + tanHalf * tanHalf);
        const double v = 2 * std::atan(tanHalf);
        double xyz[3];
        ASSERT_TRUE(OrbitHeliocentric(o, o.tp + dt, xyz));
        EXPECT_NEAR(std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]), r, 1e-10 * r);
        // The angle from the perihelion direction is the true anomaly.
        const double P[3] = {std::cos(o.peri) * std::cos(o.node) -
                                 std::sin(o.peri) * std::sin(o.node) * std::cos(o.i),
                             std::cos(o.peri) * std::sin(o.node) +
                                 std::sin(o.peri) * std::cos(o.node) * std::cos(o.i),
                             std::sin(o.peri) * std::sin(o.i)};
        const double cosV = (xyz[0] * P[0] + xyz[1] * P[1] + xyz[2] * P[2]) / r;
        EXPECT_NEAR(cosV, std::cos(v), 1e-9);
    }
}

// Kepler's equation for ellipses and its hyperbolic form, in the classical
// anomalies, solved here by bisection: the solver must give the same
// distance for eccentricities from 0 to far above 1, near 1 on both sides.
TEST(OrbitMotion, DistanceFollowsKeplerForEveryEccentricity)
{
    for (double e : {0.0, 0.1, 0.6, 0.97, 0.999, 0.999999, 1.000001, 1.001, 1.3, 4.0}) {
        for (double dt : {-800.0, -20.0, -0.01, 0.02, 5.0, 123.4, 3000.0}) {
            SCOPED_TRACE(testing::Message() << "e " << e << " dt " << dt);
            sOrbit o;
            o.q = 0.8;
            o.e = e;
            o.tp = 50000;
            const double a = o.q / std::fabs(1 - e);
            const double n = kGaussK / (a * std::sqrt(a));
            double M = n * dt;
            double r;
            if (e < 1) {
                M = std::remainder(M, kTwoPi);
                double lo = -kPi, hi = kPi;
                for (int k = 0; k < 200; ++k) {
                    const double E = (lo + hi) / 2;
                    (E - e * std::sin(E) - M > 0 ? hi : lo) = E;
                }
                r = a * (1 - e * std::cos((lo + hi) / 2));
            } else {
                double lo = -50, hi = 50;
                for (int k = 0; k < 200; ++k) {
                    const double H = (lo + hi) / 2;
                    (e * std::sinh(H) - H - M > 0 ? hi : lo) = H;
                }
                r = a * (e * std::cosh((lo + hi) / 2) - 1);
            }
            double xyz[3];
            ASSERT_TRUE(OrbitHeliocentric(o, o.tp + dt, xyz));
            EXPECT_NEAR(std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]), r,
                        1e-8 * r);
        }
    }
}

TEST(OrbitMotion, UnusableElementsGiveNoPosition)
{
    const double nan = std::nan("");
    struct Case {
        const char* what;
        double q, e, tp, mjd;
    } cases[] = {
        {"negative eccentricity", 1, -0.1, 0, 10},
        {"zero perihelion distance", 0, 0.5, 0, 10},
        {"negative perihelion distance", -1, 0.5, 0, 10},
        {"NaN eccentricity", 1, nan, 0, 10},
        {"NaN perihelion time", 1, 0.5, nan, 10},
        {"NaN instant", 1, 0.5, 0, nan},
        {"infinite instant", 1, 1.5, 0, HUGE_VAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sOrbit o;
        o.q = c.q;
        o.e = c.e;
        o.tp = c.tp;
        double xyz[3] = {7, 7, 7};
        EXPECT_FALSE(OrbitHeliocentric(o, c.mjd, xyz));
        EXPECT_EQ(xyz[0], 7);
        sBodySnapshot s;
        EXPECT_FALSE(OrbitPlace(o, c.mjd, s));
    }
    // A hyperbola a million years from perihelion is still finite or refused,
    // never a hang.
    sOrbit far;
    far.q = 1;
    far.e = 50;
    double xyz[3];
    if (OrbitHeliocentric(far, 3.65e8, xyz)) {
        EXPECT_TRUE(std::isfinite(xyz[0]));
    }
}

} // namespace
