// Distances, elongations, phases, diameters and magnitudes of the planets
// at a few instants: distances, elongation and lit fraction against PyEphem
// (tests/data/magnitude_fixture.inc); diameter and magnitude against the
// classic constants of the planets (diameter at 1 AU, magnitude at 1 AU
// from the Sun and the Earth at full phase), so that a wrong constant or a
// wrong term in the model shows. docs/accuracy.md tells how far the
// magnitudes lie from PyEphem's.
#include "platform/constants.h"
#include "ephem/bodyset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct MagRow {
    double mjd;
    int body;
    double r, delta, sunDist, elongDeg, refMag;
};

const MagRow kRows[] = {
#include "data/magnitude_fixture.inc"
};

// The classic constants: equatorial diameter at 1 AU (arcseconds) and
// visual magnitude at 1 AU from the Sun and the Earth at full phase.
struct Constants {
    const char* name;
    double diam1Au, mag1Au;
    double distTol;  // AU: how close the low-precision theory comes
    double elongTol; // degrees
};
const Constants kPlanet[8] = {
    {"Mercury", 6.74, -0.42, 0.002, 0.05}, {"Venus", 16.92, -4.40, 0.002, 0.05},
    {"Mars", 9.36, -1.52, 0.003, 0.05},    {"Jupiter", 196.74, -9.40, 0.01, 0.05},
    {"Saturn", 165.6, -8.88, 0.02, 0.05},  {"Uranus", 65.8, -7.19, 0.05, 0.05},
    {"Neptune", 62.2, -6.87, 0.05, 0.05},  {"Pluto", 8.2, -1.0, 0.5, 1.0}, // fixed elements
};

TEST(EphemMagnitudes, DistancesElongationDiameterAndMagnitude)
{
    sBodySet set;
    for (const MagRow& row : kRows) {
        const Constants& c = kPlanet[row.body];
        sBodySnapshot s;
        ASSERT_TRUE(set.Compute(row.body, row.mjd, s));
        EXPECT_NEAR(s.rAu, row.r, c.distTol) << c.name << " " << row.mjd;
        EXPECT_NEAR(s.deltaAu, row.delta, c.distTol) << c.name << " " << row.mjd;
        EXPECT_NEAR(std::fabs(s.elong) / kDeg, row.elongDeg, c.elongTol) << c.name << " " << row.mjd;
        if (row.body == 7) {
            // Pluto's disc is a fixed tenth of an arcsecond.
            EXPECT_NEAR(s.diam / kArcsec, 0.1, 1e-4);
        } else {
            EXPECT_NEAR(s.diam / kArcsec, c.diam1Au / row.delta, 0.002 * c.diam1Au / row.delta)
                << c.name << " " << row.mjd;
        }
        // The lit fraction of the disc: the model takes the phase angle
        // from ecliptic longitudes alone, within 0.03 of the fraction from
        // the reference's Sun-planet-Earth triangle.
        const double cosI = (row.r * row.r + row.delta * row.delta - row.sunDist * row.sunDist) /
                            (2 * row.r * row.delta);
        EXPECT_NEAR(s.phase / 100, (1 + cosI) / 2, 0.03) << c.name << " " << row.mjd;
        // The magnitude: the constant, plus 5 log10(r delta), less
        // 2.5 log10 of the lit fraction.
        const double k = std::max(s.phase / 100, 1e-6);
        const double want = c.mag1Au + 5 * std::log10(s.rAu * s.deltaAu) - 2.5 * std::log10(k);
        EXPECT_NEAR(s.mag, want, 1e-6) << c.name << " " << row.mjd;
    }
}

} // namespace
