// Full atlas redraws at 1920 x 1080 with imported comets and minor planets,
// each at a new instant (nothing kept from the last drawing), against a
// plain fill of the same surface as the floor (x_floor). The catalogues are
// synthetic, generated with realistic element ranges and proportions: main
// belt, near-Earth bodies (many of them can come close to the Earth, so no
// brightness bound rules them out), Hildas and Trojans, and comets; the
// absolute magnitudes grow more numerous toward the faint end.
#include "bench/bench_support.h"
#include "ephem/orbit.h"
#include "ephem/orbit_store.h"
#include "platform/constants.h"
#include "platform/files.h"
#include "render/atlas.h"
#include "session/search_lists.h"
#include "session/sky.h"
#include "session/sysinfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kW = 1920, kH = 1080;
constexpr double kMjd = 61389.0;
constexpr double kDeg = kPi / 180;

double FloorSeconds()
{
    static const double floor = bench::FillFloorSeconds(kW, kH);
    return floor;
}

// A small generator of its own, so the catalogue is the same on every run.
struct Lcg {
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    double Next()
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    }
};

// An absolute magnitude between lo and hi, the number of bodies growing by
// a factor of 2 per magnitude toward the faint end.
double AbsoluteMagnitude(Lcg& r, double lo, double hi)
{
    const double span = std::pow(10.0, 0.3 * (hi - lo)) - 1;
    return lo + std::log10(1 + r.Next() * span) / 0.3;
}

std::vector<sOrbit> SyntheticBodies(std::size_t count)
{
    Lcg r;
    std::vector<sOrbit> out;
    out.reserve(count);
    for (std::size_t k = 1; k <= count; ++k) {
        sOrbit o;
        const double kind = r.Next();
        o.magModel = eOrbitMag::HG;
        o.G = 0.15;
        o.i = 30 * kDeg * r.Next() * r.Next();
        o.node = 2 * kPi * r.Next();
        o.peri = 2 * kPi * r.Next();
        const double epoch = 61000.0;
        if (kind < 0.001) { // comets
            o.kind = eOrbitKind::Comet;
            o.magModel = eOrbitMag::Comet;
            o.q = 0.3 + 5 * r.Next();
            o.e = 0.5 + 0.55 * r.Next();
            o.i = kPi * r.Next();
            o.tp = epoch + 2000 * (r.Next() - 0.5);
            o.epoch = epoch;
            o.H = 5 + 13 * r.Next();
            o.G = 2 + 4 * r.Next();
            o.name = "C/" + std::to_string(2000 + k % 30) + " Synthetic " + std::to_string(k);
            out.push_back(std::move(o));
            continue;
        }
        double a, e;
        if (kind < 0.026) { // near-Earth
            a = 0.8 + 1.7 * r.Next();
            e = 0.1 + 0.6 * r.Next();
            o.H = AbsoluteMagnitude(r, 12, 26);
        } else if (kind < 0.031) { // Hildas and Trojans
            a = 3.9 + 1.4 * r.Next();
            e = 0.2 * r.Next();
            o.H = AbsoluteMagnitude(r, 7, 17);
        } else { // main belt
            a = 2.1 + 1.4 * r.Next();
            e = 0.3 * r.Next() * r.Next() + 0.02;
            o.H = AbsoluteMagnitude(r, 3, 20);
        }
        OrbitFromMeanAnomaly(a, e, 2 * kPi * r.Next(), epoch, o);
        o.number = static_cast<std::uint32_t>(k);
        o.name = "(" + std::to_string(k) + ") Synthetic";
        out.push_back(std::move(o));
    }
    return out;
}

// The stored catalogue of `count` synthetic bodies, made once per count.
const TOrbitCatalogue& Catalogue(std::size_t count)
{
    static std::map<std::size_t, std::unique_ptr<TOrbitCatalogue>> made;
    auto& cat = made[count];
    if (cat)
        return *cat;
    const std::string dir = "/tmp/orvane3_bench_atlas_orbits_" + std::to_string(getpid());
    plat::EnsureDir(dir);
    const std::string file = plat::JoinPath(dir, "synthetic.orb");
    const std::string bytes = EncodeOrbitFile(SyntheticBodies(count), 1);
    plat::WriteFileAtomic(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    cat = std::make_unique<TOrbitCatalogue>();
    std::vector<std::string> problems;
    cat->Load(dir, problems);
    std::remove(file.c_str());
    ::rmdir(dir.c_str());
    return *cat;
}

// The chart centred on the ecliptic opposite the Sun, where most minor
// planets are brightest.
std::unique_ptr<TAtlas> Chart(int scale, std::size_t count)
{
    bench::EnsureGui();
    auto atlas = std::make_unique<TAtlas>(1, kW, kH);
    atlas->star = &bench::Stars();
    atlas->SetChar(0);
    atlas->SetFont("Arial");
    atlas->SetWidth(kW);
    atlas->SetHeight(kH);
    atlas->SetScale(scale);
    sOrbitInstant at;
    MakeOrbitInstant(kMjd, at);
    const double lon = at.sunLon + kPi, eps = 23.44 * kDeg;
    atlas->SetRa(std::atan2(std::sin(lon) * std::cos(eps), std::cos(lon)));
    atlas->SetDec(std::asin(std::sin(lon) * std::sin(eps)));
    atlas->SetMJD(kMjd);
    if (count > 0)
        atlas->SetOrbits(&Catalogue(count));
    atlas->DrawAtlas(); // glyph caches and the catalogue's brightness order
    return atlas;
}

// Arguments: scale, imported bodies; a new instant every drawing.
void BM_AtlasOrbitsNewTime(benchmark::State& state)
{
    auto atlas = Chart(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    double t = kMjd;
    const double mean = bench::MeanSeconds(
        state,
        [&] {
            t += 0.01;
            atlas->SetMJD(t);
        },
        [&] {
            atlas->DrawAtlas();
            benchmark::DoNotOptimize(atlas->dib.bits[0]);
        });
    state.counters["ms"] = mean * 1e3;
    state.counters["x_floor"] = mean / FloorSeconds();
}
BENCHMARK(BM_AtlasOrbitsNewTime)
    ->ArgNames({"scale", "bodies"})
    ->ArgsProduct({{1000, 20000}, {0, 10000, 1000000}})
    ->Unit(benchmark::kMillisecond);

// A pan at the same instant with a million imported: the places are kept.
void BM_AtlasOrbitsPan(benchmark::State& state)
{
    auto atlas = Chart(static_cast<int>(state.range(0)), 1000000);
    const double ra0 = atlas->ra;
    int step = 0;
    const double mean = bench::MeanSeconds(
        state, [&] { atlas->SetRa(ra0 + 0.001 * (++step % 50)); },
        [&] {
            atlas->DrawAtlas();
            benchmark::DoNotOptimize(atlas->dib.bits[0]);
        });
    state.counters["ms"] = mean * 1e3;
    state.counters["x_floor"] = mean / FloorSeconds();
}
BENCHMARK(BM_AtlasOrbitsPan)
    ->ArgNames({"scale"})
    ->Arg(1000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The first drawing after the catalogue is handed over: the brightness order
// of every body is worked out once, then the drawing as at a new instant.
void BM_AtlasOrbitsFirstDraw(benchmark::State& state)
{
    auto atlas = Chart(1000, 0);
    // Two catalogues handed over in turn, so each drawing meets a new one.
    const TOrbitCatalogue* cats[2] = {&Catalogue(1000000), &Catalogue(1000001)};
    int turn = 0;
    const double mean = bench::MeanSeconds(
        state, [&] { atlas->SetOrbits(cats[++turn % 2]); },
        [&] {
            atlas->DrawAtlas();
            benchmark::DoNotOptimize(atlas->dib.bits[0]);
        });
    state.counters["ms"] = mean * 1e3;
}
BENCHMARK(BM_AtlasOrbitsFirstDraw)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The "Minor planet" list (the thousand brightest at the instant) built from
// a working folder of `range(0)` synthetic bodies.
void BM_MinorPlanetList(benchmark::State& state)
{
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const std::string dir = "/tmp/orvane3_bench_list_orbits_" + std::to_string(getpid());
    const std::string orbits = plat::JoinPath(dir, "Orbits");
    plat::EnsureDir(dir);
    plat::EnsureDir(orbits);
    const std::string file = plat::JoinPath(orbits, "synthetic.orb");
    const std::string bytes = EncodeOrbitFile(SyntheticBodies(count), 1);
    plat::WriteFileAtomic(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    sSky sky;
    sky.MakeModels();
    sky.SetPlace(TSysinfo::DefaultPlace(1));
    sky.OpenOrbits(dir);
    std::remove(file.c_str());
    ::rmdir(orbits.c_str());
    ::rmdir(dir.c_str());
    double mjd = kMjd;
    for (auto _ : state) {
        sky.clock.SetMJD(mjd);
        mjd += 1;
        sSearchList l;
        BuildSearchList(sky, {}, 1, 3, l);
        benchmark::DoNotOptimize(l.rows.data());
    }
}
BENCHMARK(BM_MinorPlanetList)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
} // namespace
