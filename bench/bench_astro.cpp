/*
 * Google Benchmark timings of three small conversions: horizon coordinates at a fixed instant, an
 * MJD to local time, and an angle to hour text. Each loop nudges its input so every pass works on
 * a new value, and DoNotOptimize keeps the result.
 */
#include <benchmark/benchmark.h>

#include "astro/degrees.h"
#include "astro/location.h"
#include "astro/mjd.h"

static void BM_AziAlt(benchmark::State& state)
{
    TLocation l;
    double az, alt, ra = 0;
    for (auto _ : state) {
        l.AziAlt(51544.5, ra, 0.3, az, alt);
        ra += 1e-3;
        benchmark::DoNotOptimize(alt);
    }
}
BENCHMARK(BM_AziAlt);

static void BM_MjdToLocal(benchmark::State& state)
{
    TMjd t;
    t.SetLocal(9, 0);
    double m = 51544.5;
    for (auto _ : state) {
        t.SetMJD(m);
        m += 0.37;
        benchmark::DoNotOptimize(t.lss);
    }
}
BENCHMARK(BM_MjdToLocal);

static void BM_TextTime(benchmark::State& state)
{
    TDegrees d;
    double r = 0;
    for (auto _ : state) {
        d.SetRad(r);
        r += 1e-3;
        benchmark::DoNotOptimize(d.TextTime(2, 0));
    }
}
BENCHMARK(BM_TextTime);
