// Planisphere redraws (DrawHayami with the shipped catalogue and every body,
// as the main window draws it after a time step) at 280 x 280, the main
// window's size, and at 800 x 800, each beside a plain FillIdx of the same
// surface as the floor. Each case reports milliseconds and the multiple of
// its floor (x_floor).
#include "bench/bench_support.h"
#include "platform/constants.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"
#include "planisphere/hayami.h"
#include "platform/files.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <memory>

namespace {

using PlanisphereBodies = sBodySet;

void BM_PlanisphereFillIdxFloor(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    TDIB dib;
    dib.AddColor(0);
    dib.Create(size, size);
    unsigned char v = 0;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        dib.FillIdx(v++);
        benchmark::DoNotOptimize(dib.bits[0]);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_PlanisphereFillIdxFloor)->Arg(280)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_DrawHayami(benchmark::State& state)
{
    bench::EnsureGui();
    const int size = static_cast<int>(state.range(0));
    auto bodies = std::make_unique<PlanisphereBodies>();
    auto hay = std::make_unique<THayami>(1, size, size);
    hay->star = &bench::Stars();
    bodies->List(hay->body);
    hay->SetLng(139.5167 * kDeg);
    hay->SetLat(35.68333 * kDeg);
    double mjd = 61389.5;
    hay->SetMJD(mjd);
    hay->DrawHayami(1); // glyphs cached, as after the first redraw
    double total = 0;
    for (auto _ : state) {
        // A new instant each time, as the clock steps.
        mjd += 1.0 / 1440;
        hay->SetMJD(mjd);
        const auto t0 = std::chrono::steady_clock::now();
        hay->DrawHayami(1);
        benchmark::DoNotOptimize(hay->dib.bits[0]);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean * 1e3;
    state.counters["x_floor"] = mean / bench::FillFloorSeconds(size, size);
}
BENCHMARK(BM_DrawHayami)->Arg(280)->Arg(800)->Unit(benchmark::kMillisecond);

} // namespace
