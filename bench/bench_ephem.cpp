// Ephemerides: every body at one instant, and the information pane's full
// set (every body with its topocentric position, horizon and rise/set).
#include "astro/location.h"
#include "platform/constants.h"
#include "ephem/bodyset.h"
#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/movingriseset.h"
#include "ephem/saturn.h"

#include <benchmark/benchmark.h>

namespace {

struct AllBodies : sBodySet {
    sRiseSetPos Eval(int body, double mjd)
    {
        sBodySnapshot s;
        Compute(body, mjd, s);
        return {s.ra, s.dec, s.diam, s.deltaAu};
    }
};

// Each iteration moves the instant on by a minute, so the caches of
// nutation and obliquity are refilled once per iteration as in a redraw.
void BM_SetMjdAllTenBodies(benchmark::State& state)
{
    AllBodies b;
    double mjd = 60400.5;
    for (auto _ : state) {
        b.SetMjd(mjd);
        benchmark::DoNotOptimize(b.moon.Ra);
        mjd += 1.0 / 1440;
    }
}
BENCHMARK(BM_SetMjdAllTenBodies);

void BM_InfoPaneAllBodies(benchmark::State& state)
{
    AllBodies b;
    TLocation loc;
    loc.lat = 52.21667 * kPi / 180;
    loc.lng = 0.1 * kPi / 180;
    loc.SetMeter(30);
    const int bodies[14] = {8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14};
    double mjd = 60400.5;
    for (auto _ : state) {
        const double d0 = static_cast<double>(static_cast<long>(mjd));
        for (int body : bodies) {
            const sRiseSetPos p = b.Eval(body, mjd);
            double ra, dec, dist, az, alt;
            loc.Parallax(mjd, p.ra, p.dec, p.distAu * kAuKm, ra, dec, dist);
            loc.AziAlt(mjd, ra, dec, az, alt);
            benchmark::DoNotOptimize(loc.Refract(alt));
            auto eval = [&](double when) { return b.Eval(body, when); };
            benchmark::DoNotOptimize(MovingRiseSet(loc, 0, d0, 0, 0, eval));
            benchmark::DoNotOptimize(MovingRiseSet(loc, 1, d0, 0, 0, eval));
        }
        mjd += 1.0 / 1440;
    }
}
BENCHMARK(BM_InfoPaneAllBodies);

} // namespace
