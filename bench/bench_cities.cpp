// City completion in the location editor: one search of the city index per
// keystroke while a name is typed (the index is built before timing; its
// one-time build is timed on its own).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/cities.h"

namespace {

void BM_CityCompletionPerKeystroke(benchmark::State& state) {
    benchmark::DoNotOptimize(plat::CityCount());
    const std::string typed = "zurich ch";
    std::size_t keystroke = 0;
    for (auto _ : state) {
        const std::string query = typed.substr(0, keystroke % typed.size() + 1);
        benchmark::DoNotOptimize(plat::FindCities(query));
        ++keystroke;
    }
}
BENCHMARK(BM_CityCompletionPerKeystroke)->Unit(benchmark::kMillisecond);

// The worst keystroke: one letter matches the most cities.
void BM_CityCompletionOneLetter(benchmark::State& state) {
    benchmark::DoNotOptimize(plat::CityCount());
    for (auto _ : state) benchmark::DoNotOptimize(plat::FindCities("s"));
}
BENCHMARK(BM_CityCompletionOneLetter)->Unit(benchmark::kMillisecond);

// A query that matches nothing scans the whole index.
void BM_CityCompletionNoMatch(benchmark::State& state) {
    benchmark::DoNotOptimize(plat::CityCount());
    for (auto _ : state) benchmark::DoNotOptimize(plat::FindCities("qqqxqqq, Switzerland"));
}
BENCHMARK(BM_CityCompletionNoMatch)->Unit(benchmark::kMillisecond);

} // namespace
