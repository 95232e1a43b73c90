// The solar-system layer, star names, user objects and the hit test at
// 1920 x 1080 with the shipped catalogues, against a plain fill of the same
// surface as the floor (x_floor).
#include "bench/bench_support.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"
#include "platform/files.h"
#include "render/atlas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr double kMjd = 59459.0; // 2021-09-01

double BodyBenchFloor()
{
    static const double floor = bench::FillFloorSeconds(kW, kH);
    return floor;
}

using BenchBodies = sBodySet;

struct Chart {
    BenchBodies b;
    std::unique_ptr<TAtlas> a;
    explicit Chart(int scale)
    {
        bench::EnsureGui();
        a = std::make_unique<TAtlas>(1, kW, kH);
        a->star = &bench::Stars();
        a->nebulaCat = &bench::Nebulae();
        b.List(a->body);
        a->SetChar(0);
        a->SetFont("Arial");
        a->SetWidth(kW);
        a->SetHeight(kH);
        a->SetScale(scale);
        a->SetMJD(kMjd);
        a->SetMilkyway(0);
        a->SetConstellation(0);
        a->SetNebula(0);
        a->SetGrid(0);
        a->SetStarName(1);
        a->SetRealistic(1);
        // Centred on Jupiter, so that its picture and satellites show at the
        // larger scales.
        double r, d;
        a->BodyPosition(BODY_JUPITER, &r, &d);
        a->SetRa(r);
        a->SetDec(d);
    }
};

template <class F>
void Timed(benchmark::State& state, F&& run)
{
    run();
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        run();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean * 1e3;
    state.counters["x_floor"] = mean / BodyBenchFloor();
}

// The bodies layer with names.
void BM_AtlasBodies(benchmark::State& state)
{
    Chart c(static_cast<int>(state.range(0)));
    c.a->DrawAtlas(); // sky window and glyph caches
    Timed(state, [&] {
        c.a->DrawPlanet(1, 1);
        benchmark::DoNotOptimize(c.a->dib.bits[0]);
    });
}
BENCHMARK(BM_AtlasBodies)->Arg(300)->Arg(1000)->Arg(20000)->Arg(300000)->Unit(benchmark::kMillisecond);

// The named stars.
void BM_AtlasStarNames(benchmark::State& state)
{
    Chart c(static_cast<int>(state.range(0)));
    c.a->SetRa(1.4835); // Orion
    c.a->SetDec(0);
    c.a->DrawAtlas();
    Timed(state, [&] {
        c.a->DrawStarNam(1);
        benchmark::DoNotOptimize(c.a->dib.bits[0]);
    });
}
BENCHMARK(BM_AtlasStarNames)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// 1000 user objects in ten joined lists, all shown.
void BM_AtlasUserObjects(benchmark::State& state)
{
    Chart c(1000);
    c.a->SetRa(1.4835);
    c.a->SetDec(0);
    const int n = 1000;
    c.a->SetOptList(nullptr, nullptr, n, 0);
    for (int i = 1; i <= n; ++i) {
        sOptionSts o;
        o.list = 1 + (i - 1) / 100;
        o.no = 1 + (i - 1) % 100;
        o.mark = 1 + i % 5;
        o.fill = i % 2;
        o.ra = 1.4835 + 0.4 * std::sin(i * 0.37);
        o.dec = 0.3 * std::cos(i * 0.53);
        o.color = 0x00FF00;
        o.name = i % 10 == 0 ? "obj" : "";
        o.next = o.no + 1;
        o.line = i % 4;
        o.lineColor = 0xFF0000;
        c.a->SetOptSts(i, o);
    }
    int marks[11];
    for (int k = 0; k < 10; ++k)
        marks[k] = k + 1;
    marks[10] = 0;
    c.a->SetMarkList(marks);
    c.a->DrawAtlas();
    Timed(state, [&] {
        c.a->DrawOption(1);
        benchmark::DoNotOptimize(c.a->dib.bits[0]);
    });
}
BENCHMARK(BM_AtlasUserObjects)->Unit(benchmark::kMillisecond);

// A click in the middle of the default view (every star of the band, the
// deep-sky window and the bodies).
void BM_AtlasHitTest(benchmark::State& state)
{
    Chart c(static_cast<int>(state.range(0)));
    c.a->SetRa(1.4835);
    c.a->SetDec(0);
    c.a->DrawAtlas();
    TAtlas::sHitEntry hits[TAtlas::kMaxHits + 1];
    Timed(state, [&] { benchmark::DoNotOptimize(c.a->HitTest(2, kW / 2, kH / 2, hits)); });
}
BENCHMARK(BM_AtlasHitTest)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
