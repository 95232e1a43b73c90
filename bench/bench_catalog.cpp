// Catalogue loading and the per-redraw scan of every record.
#include <benchmark/benchmark.h>

#include <string>

#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"

namespace {

// Paths come from the ORV_SOURCE_DIR macro given at build time, so the benchmarks read the data
// folder of the source tree.
std::string DataFile(const char* name)
{
    return std::string(ORV_SOURCE_DIR) + "/data/" + name;
}

// Each iteration opens the whole star catalogue anew; reading maxMag afterwards keeps the
// construction from being optimised away.
void BM_StarOpen(benchmark::State& state)
{
    const std::string path = DataFile("Star.dat");
    for (auto _ : state) {
        TStar s(path.c_str());
        benchmark::DoNotOptimize(s.maxMag);
    }
}
BENCHMARK(BM_StarOpen)->Unit(benchmark::kMillisecond);

// What one atlas layer does per redraw: read every star record once.
void BM_StarScan(benchmark::State& state)
{
    const TStar s(DataFile("Star.dat").c_str());
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < s.count; ++i) {
            const sCatStar r = s.Record(i);
            // The filter and sum give each record read a use that DoNotOptimize keeps, so the loop
            // cannot be dropped.
            if (r.mag < 650)
                sum += r.ra + r.dec;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Items are star records, so the rate reported is records read per second.
    state.SetItemsProcessed(state.iterations() * s.count);
}
BENCHMARK(BM_StarScan)->Unit(benchmark::kMicrosecond);

void BM_NebulaOpen(benchmark::State& state)
{
    const std::string path = DataFile("Unsta.dat");
    for (auto _ : state) {
        // Allocated and deleted inside the loop, so the destructor's cost is timed along with the
        // load.
        auto* n = new TNebula(path.c_str());
        benchmark::DoNotOptimize(n->count);
        delete n;
    }
}
BENCHMARK(BM_NebulaOpen)->Unit(benchmark::kMillisecond);

void BM_ConstellationCopy(benchmark::State& state)
{
    for (auto _ : state) {
        // Times default construction only; touching line[0][0] keeps the object alive.
        TConstellation c;
        benchmark::DoNotOptimize(c.line[0][0]);
    }
}
BENCHMARK(BM_ConstellationCopy)->Unit(benchmark::kMicrosecond);

} // namespace
