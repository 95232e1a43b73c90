// Accuracy of the low-precision theories against an outside reference:
// PyEphem's apparent geocentric positions of date (VSOP87 for the planets,
// ELP for the Moon), written to tests/data/ephem_fixture.inc by
// tools/make_ephem_fixture.py for the same instants of the theories' time
// scale (the fixture already allows for delta T).
#include "ephem/jupiter.h"
#include "platform/constants.h"
#include "ephem/saturn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

struct RefRow {
    double mjd;
    int body;
    double ra, dec, delta, x, y, deltaT;
};

const RefRow kRef[] = {
#include "data/ephem_fixture.inc"
};

double SepArcmin(double ra1, double d1, double ra2, double d2)
{
    const double s1 = std::sin((d2 - d1) / 2), s2 = std::sin((ra2 - ra1) / 2);
    // haversine form: accurate at small separations
    const double h = s1 * s1 + std::cos(d1) * std::cos(d2) * s2 * s2;
    return 2 * std::asin(std::sqrt(h)) / kDeg * 60;
}

struct Position {
    double ra, dec, deltaAu;
};

Position Compute(int body, double mjd)
{
    switch (body) {
    case 3: { TJupiter j; j.SetMjd(mjd); return {j.Ra, j.Dec, j.DeltaAu}; }
    case 4: { TSaturn s; s.SetMjd(mjd); return {s.Ra, s.Dec, s.DeltaAu}; }
    case 9: { TMoon m; m.SetMjd(mjd); return {m.Ra, m.Dec, m.DeltaAu}; }
    default: {
        TPlanet p;
        p.body_cir(body, mjd);
        return {p.ra, p.dec, p.deltaKm * TPlanet::KM_AU};
    }
    }
}

bool InCentury(double mjd) { return mjd >= 33282.0 && mjd <= 69807.0; }

// Bounds a little above the largest differences measured (docs/accuracy.md).
// The theories neglect delta T (the fixture allows for it) and are of low
// precision, so a few tenths of an arcminute are normal and Saturn reaches
// about 2'. A wrong coefficient, sign or argument in any of the larger terms
// shows up as several arcminutes or more (reversing the sign of the 0.0136
// degree sin(zeta) term of Jupiter's mean longitude already gives 2.6'; the
// great inequality of Saturn or the Moon's evection would be off by degrees),
// and an error in a rate as a drift that grows toward the ends of the span,
// which the separate bound for 1900-1950 and 2050-2100 watches. Pluto's
// fixed elements drift far from their epoch, so its bound only guards
// against a gross fault.
struct Bound {
    int body;
    const char* name;
    double arcmin;    // 1950-2050
    double arcminOut; // 1900-1950 and 2050-2100
    double relDist;   // relative error of the geocentric distance
};
const Bound kBounds[] = {
    {0, "Mercury", 0.5, 0.5, 1e-4},  {1, "Venus", 0.8, 0.8, 2e-4},
    {2, "Mars", 1.0, 1.0, 3e-4},     {3, "Jupiter", 0.9, 0.9, 2e-4},
    {4, "Saturn", 2.5, 3.0, 5e-4},   {5, "Uranus", 0.9, 0.9, 2e-4},
    {6, "Neptune", 0.7, 0.7, 1e-4},  {7, "Pluto", 90, 180, 2e-2},
    {8, "Sun", 0.3, 0.3, 5e-5},      {9, "Moon", 0.3, 0.3, 3e-4},
};
// Offsets of the satellites from Jupiter, in Jupiter radii: the circular
// orbits with fixed phases are off by a few tenths of a radius; a wrong sense
// of motion or a 180 degree error puts a satellite up to two orbit radii
// (12 to 53 radii) away.
const double kSatBound = 1.0;

} // namespace

TEST(EphemAccuracy, AgainstPyEphem)
{
    double maxSep[15] = {}, maxSepOut[15] = {}, maxDist[15] = {};
    double sumSq[15] = {};
    int count[15] = {}, countOut[15] = {};
    for (const RefRow& r : kRef) {
        if (r.body <= 9) {
            const Position p = Compute(r.body, r.mjd);
            const double sep = SepArcmin(p.ra, p.dec, r.ra * kDeg, r.dec * kDeg);
            if (InCentury(r.mjd)) {
                maxSep[r.body] = std::max(maxSep[r.body], sep);
                sumSq[r.body] += sep * sep;
                ++count[r.body];
            } else {
                maxSepOut[r.body] = std::max(maxSepOut[r.body], sep);
                ++countOut[r.body];
            }
            maxDist[r.body] = std::max(maxDist[r.body], std::fabs(p.deltaAu - r.delta) / r.delta);
        } else {
            TJupiter j;
            j.SetMjd(r.mjd);
            const int k = r.body - 11;
            const double rad = j.Diam / 2;
            // Offsets from the satellite's own right ascension and
            // declination, and the published projected offsets (SatX grows
            // toward the west, SatY toward the south).
            const double dra = std::remainder(j.SatRa[k] - j.Ra, 2 * kPi);
            const double east = dra * std::cos(j.Dec) / rad;
            const double north = (j.SatDec[k] - j.Dec) / rad;
            const double e = std::hypot(east - r.x, north + r.y);
            const double e2 = std::hypot(-j.SatX[k] - r.x, j.SatY[k] - r.y);
            EXPECT_LT(e, kSatBound) << r.mjd << " body " << r.body;
            EXPECT_LT(e2, kSatBound) << r.mjd << " body " << r.body;
            maxSep[r.body] = std::max(maxSep[r.body], std::max(e, e2));
            ++count[r.body];
        }
    }
    std::printf("| body | instants 1950-2050 | max 1950-2050 | RMS 1950-2050 | max 1900-1950, 2050-2100 | max distance error |\n");
    for (const Bound& b : kBounds) {
        ASSERT_GE(count[b.body], 200) << b.name;
        ASSERT_GE(countOut[b.body], 10) << b.name;
        EXPECT_LT(maxSep[b.body], b.arcmin) << b.name;
        EXPECT_LT(maxSepOut[b.body], b.arcminOut) << b.name;
        EXPECT_LT(maxDist[b.body], b.relDist) << b.name;
        std::printf("| %s | %d | %.2f' | %.2f' | %.2f' | %.1e |\n", b.name, count[b.body],
                    maxSep[b.body], std::sqrt(sumSq[b.body] / count[b.body]), maxSepOut[b.body],
                    maxDist[b.body]);
    }
    const char* sats[4] = {"Io", "Europa", "Ganymede", "Callisto"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_GE(count[11 + k], 250) << sats[k];
        std::printf("| %s (offset from Jupiter) | %d instants 1900-2100 | %.2f radii | | | |\n",
                    sats[k], count[11 + k], maxSep[11 + k]);
    }
}
