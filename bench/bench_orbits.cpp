// Comets and minor planets with a million bodies: reading a generated
// minor-planet element file (realistic element ranges, synthetic bodies),
// loading the stored form the window reads (time and the memory it
// takes), and the positions of 1,000 bodies for one instant.
#include <benchmark/benchmark.h>

#include "ephem/orbit_formats.h"
#include "ephem/orbit_store.h"
#include "platform/files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A small generator of its own, so the file is the same on every run.
struct Lcg {
    // Fixed seed: every run and every call of MinorPlanetText produce the same bodies.
    std::uint64_t s = 88172645463325252ull;
    double Next()
    {
        // A 64-bit linear congruential step; unsigned overflow makes the arithmetic wrap modulo
        // 2^64.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits divided by 2^53 give a double in [0, 1).
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    }
};

std::string PackedNumber(std::uint32_t n)
{
    static const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    char buf[8];
    // Below 100000 the number is written as five zero-padded digits.
    if (n < 100000) {
        std::snprintf(buf, sizeof buf, "%05u", n);
    } else if (n < 620000) {
        // From 100000 to 619999 the first character encodes n / 10000, so 123456 becomes 'C' then
        // "3456".
        std::snprintf(buf, sizeof buf, "%c%04u", digits[n / 10000], n % 10000);
    } else {
        // From 620000 on, '~' followed by four base-62 digits of n - 620000, so 620000 becomes
        // "~0000".
        std::uint32_t v = n - 620000;
        buf[0] = '~';
        for (int k = 4; k >= 1; --k) {
            buf[k] = digits[v % 62];
            v /= 62;
        }
        buf[5] = 0;
    }
    return buf;
}

// Synthetic main-belt-like minor planets in the one-line layout.
const std::string& MinorPlanetText(std::size_t count)
{
    static std::string text;
    // The text is cached: it is rebuilt only when the requested count differs from the last one.
    static std::size_t made = 0;
    if (made == count)
        return text;
    text.clear();
    text.reserve(count * 203 + 400);
    text += "Synthetic elements for the benchmark\n" + std::string(160, '-') + "\n";
    Lcg r;
    char line[256];
    for (std::size_t k = 1; k <= count; ++k) {
        // Semi-major axis in [1.8, 5.5) AU; the mean daily motion follows Kepler's third law, so a
        // = 4 gives 0.9856 / 8 ≈ 0.123 degrees per day.
        const double a = 1.8 + 3.7 * r.Next();
        const double n = 0.9856076686 / (a * std::sqrt(a));
        const std::string name = "(" + std::to_string(k) + ") Synthetic " + std::to_string(k);
        // The fields are the packed number, a magnitude from 3 to 22, 0.15, an epoch, three angles
        // up to 360 degrees, a fourth up to 40, a value under 0.4, then n and a, with the name
        // padded into the later columns.
        std::snprintf(line, sizeof line,
                      "%-7s %5.2f %5.2f K25B1 %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f"
                      "                                                               %s\n",
                      PackedNumber(static_cast<std::uint32_t>(k)).c_str(), 3 + 19 * r.Next(),
                      0.15, 360 * r.Next(), 360 * r.Next(), 360 * r.Next(), 40 * r.Next(),
                      0.4 * r.Next(), n, a, name.c_str());
        text += line;
    }
    made = count;
    return text;
}

// Reads /proc/self/status word by word and returns the number after the matching key, in kB; the
// result is 0 if the key or the file is missing.
long StatusKb(const char* field)
{
    std::ifstream f("/proc/self/status");
    std::string key;
    long value = 0;
    while (f >> key) {
        if (key == field) {
            f >> value;
            return value;
        }
        // Skips the rest of a non-matching line, up to 1024 characters.
        f.ignore(1 << 10, '\n');
    }
    return 0;
}

void BM_OrbitImportMinorPlanetLines(benchmark::State& state)
{
    // Each iteration both parses and encodes; the counters keep the last iteration's body count
    // and stored size.
    const std::string& text = MinorPlanetText(static_cast<std::size_t>(state.range(0)));
    std::size_t bodies = 0, bytes = 0;
    for (auto _ : state) {
        const sOrbitReadResult r = ReadOrbitText(text);
        const std::string stored = EncodeOrbitFile(r.bodies, 1);
        bodies = r.bodies.size();
        bytes = stored.size();
        benchmark::DoNotOptimize(stored.data());
    }
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["stored_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_OrbitImportMinorPlanetLines)->Arg(1000000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_OrbitLoadStored(benchmark::State& state)
{
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const std::string dir = "/tmp/orvane3_bench_orbits_" + std::to_string(getpid());
    plat::EnsureDir(dir);
    {
        const sOrbitReadResult r = ReadOrbitText(MinorPlanetText(count));
        const std::string stored = EncodeOrbitFile(r.bodies, 1);
        plat::WriteFileAtomic(plat::JoinPath(dir, "mpc.orb"),
                              reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size());
    }
    long grown = 0, peakGrown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Resets the peak resident size, so the load's own peak shows.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKb("VmRSS:");
        state.ResumeTiming();
        TOrbitCatalogue cat;
        std::vector<std::string> problems;
        cat.Load(dir, problems);
        benchmark::DoNotOptimize(cat.Count());
        state.PauseTiming();
        // Both figures are relative to the resident size measured just before the load, while
        // timing was paused.
        grown = StatusKb("VmRSS:") - before;
        peakGrown = StatusKb("VmHWM:") - before;
        if (cat.Count() != count)
            state.SkipWithError("not every body loaded");
        state.ResumeTiming();
    }
    std::remove(plat::JoinPath(dir, "mpc.orb").c_str());
    ::rmdir(dir.c_str());
    state.counters["rss_grown_MB"] = static_cast<double>(grown) / 1024;
    state.counters["peak_grown_MB"] = static_cast<double>(peakGrown) / 1024;
}
BENCHMARK(BM_OrbitLoadStored)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OrbitPlaces(benchmark::State& state)
{
    const sOrbitReadResult r =
        ReadOrbitText(MinorPlanetText(static_cast<std::size_t>(1000000)));
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    double mjd = 61000;
    for (auto _ : state) {
        mjd += 0.01; // a new instant each time: nothing cached
        sBodySnapshot s;
        sOrbitInstant at;
        // One instant is prepared per iteration and shared by every body placed at it.
        MakeOrbitInstant(mjd, at);
        for (std::size_t k = 0; k < n; ++k) {
            // The 997 stride spreads the bodies over the catalogue: with 1000 bodies the indices
            // run 0, 997, ... up to 996003 of 1,000,000, with no wrap.
            OrbitPlace(r.bodies[k * 997 % r.bodies.size()], at, s);
            benchmark::DoNotOptimize(s.ra);
        }
    }
}
BENCHMARK(BM_OrbitPlaces)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
