// The name index: building it from the shipped catalogues and names file,
// and one keystroke of the find box (a search for what has been typed so
// far) over 200 realistic queries, with the slowest keystrokes reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include <malloc.h>
#include <time.h>

#include "catalog/constellation.h"
#include "catalog/name_index.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/planet.h"
#include "platform/files.h"

namespace {

std::string DataFile(const char* name) { return plat::JoinPath(plat::ShippedDataDir(), name); }

struct sCatalogues {
    TStar star{DataFile("Star.dat").c_str()};
    TNebula* nebula = new TNebula(DataFile("Unsta.dat").c_str());
    TConstellation cons;
};

sCatalogues& Catalogues()
{
    static sCatalogues c;
    return c;
}

std::vector<sExtraName> Bodies()
{
    std::vector<sExtraName> out;
    for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
        out.push_back({b >= 11 ? kNameSatellite : kNameBody, b, TPlanet::GetName(b, 2), 0.0, 0.0, 0.0});
    return out;
}

// What users type, keystroke by keystroke: every prefix of these names is
// one query, 200 in all (short prefixes, the costliest, included).
const char* const kTyped[] = {
    "zubenelgenubi", "acamar", "alpha lyr", "whirlpool", "m31", "ngc 7000", "hip 91262",
    "hd 172167", "eps1 lyr", "10 uma", "andromeda galaxy", "orion nebula", "betelgeuse",
    "pleiades", "jupiter", "nébuleuse", "ursa major", "omega centauri", "m3", "ic 434",
    "sirius", "cor caroli", "capella", "double cluster", "ring nebula", "vega", "polaris",
    "albireo", "lagoon", "crab nebula",
};

// CPU time of this thread in milliseconds: a query's own cost, not the
// time other programs on a busy machine took meanwhile.
double ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::vector<std::string> Queries()
{
    std::vector<std::string> out;
    for (const char* name : kTyped) {
        const std::string s = name;
        for (std::size_t n = 1; n <= s.size() && out.size() < 200; ++n) {
            // Whole characters only.
            if (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
                continue;
            out.push_back(s.substr(0, n));
        }
    }
    return out;
}

void BM_NameIndexBuild(benchmark::State& state)
{
    sCatalogues& c = Catalogues();
    const std::string names = DataFile(kNamesFile);
    std::size_t bytes = 0, entries = 0;
    double heap = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto index = BuildNameIndex(&c.star, c.nebula, &c.cons, names, Bodies());
        heap = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
        bytes = index->MemoryBytes();
        entries = index->EntryCount();
        benchmark::DoNotOptimize(index.get());
    }
    // The index's own estimate and the heap it holds once built.
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["heap_MB"] = heap / (1024.0 * 1024.0);
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_NameIndexBuild)->Unit(benchmark::kMillisecond);

// One pass over the 200 queries per iteration; the counters give the
// median, 99th percentile and slowest single query in milliseconds of CPU
// time of the searching thread.
void BM_NameIndexKeystroke(benchmark::State& state)
{
    sCatalogues& c = Catalogues();
    const auto index = BuildNameIndex(&c.star, c.nebula, &c.cons, DataFile(kNamesFile), Bodies());
    const std::vector<std::string> queries = Queries();
    std::vector<double> times;
    for (auto _ : state) {
        for (const std::string& q : queries) {
            const double t0 = ThreadMs();
            auto found = index->Find(q, 12);
            const double t1 = ThreadMs();
            benchmark::DoNotOptimize(found.data());
            times.push_back(t1 - t0);
        }
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double p) { return times[std::min(times.size() - 1, static_cast<std::size_t>(p * times.size()))]; };
    state.counters["queries"] = static_cast<double>(queries.size());
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = times.back();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * queries.size()));
}
BENCHMARK(BM_NameIndexKeystroke)->Unit(benchmark::kMillisecond);

// A whole-name lookup as the commands make it.
void BM_NameIndexWholeName(benchmark::State& state)
{
    sCatalogues& c = Catalogues();
    const auto index = BuildNameIndex(&c.star, c.nebula, &c.cons, DataFile(kNamesFile), Bodies());
    for (auto _ : state) {
        auto m = index->FindWhole("alpha Lyr");
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_NameIndexWholeName)->Unit(benchmark::kMicrosecond);

} // namespace
