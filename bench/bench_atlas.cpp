// Full atlas redraws with the shipped catalogue at 1920 x 1080, against a
// plain fill of the same surface as the floor. Each case reports its time in
// milliseconds and as a multiple of the floor (x_floor).
#include "bench/bench_support.h"
#include "platform/constants.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "render/atlas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <memory>
#include <string>

namespace {
constexpr int kW = 1920, kH = 1080;

double FloorSeconds()
{
    static const double floor = bench::FillFloorSeconds(kW, kH);
    return floor;
}

void BM_FillIdxFloor(benchmark::State& state)
{
    TDIB dib;
    dib.AddColor(0);
    dib.Create(kW, kH);
    unsigned char v = 0;
    const double mean = bench::MeanSeconds(
        state, [] {},
        [&] {
            dib.FillIdx(v++);
            benchmark::DoNotOptimize(dib.bits[0]);
        });
    state.counters["ms"] = mean * 1e3;
}
BENCHMARK(BM_FillIdxFloor)->Unit(benchmark::kMillisecond);

// Arguments: scale, and optionally the drawn width and height (default the
// whole 1920 x 1080 surface).
void BM_AtlasFull(benchmark::State& state)
{
    bench::EnsureGui();
    const int w = state.range(1) > 0 ? static_cast<int>(state.range(1)) : kW;
    const int h = state.range(2) > 0 ? static_cast<int>(state.range(2)) : kH;
    auto atlas = std::make_unique<TAtlas>(1, kW, kH);
    atlas->star = &bench::Stars();
    atlas->SetChar(0);
    atlas->SetFont("Arial");
    atlas->SetWidth(w);
    atlas->SetHeight(h);
    atlas->SetScale(static_cast<int>(state.range(0)));
    atlas->SetRa(1.4835);
    atlas->SetDec(0);
    atlas->SetMJD(61389.0);
    atlas->DrawAtlas(); // fills the glyph caches as a running window would have
    const double mean = bench::MeanSeconds(
        state, [] {},
        [&] {
            atlas->DrawAtlas();
            benchmark::DoNotOptimize(atlas->dib.bits[0]);
        });
    state.counters["ms"] = mean * 1e3;
    state.counters["x_floor"] = mean / FloorSeconds();
}
BENCHMARK(BM_AtlasFull)
    ->ArgNames({"scale", "w", "h"})
    ->Args({300, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({20000, 0, 0})
    ->Args({1000, 476, 499}) // the main window's chart frame at its first size
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The star layer (0) and the Milky Way layer (1) alone, on the window of a
// chart at the given scale.
void BM_AtlasStarsMilkyWay(benchmark::State& state)
{
    bench::EnsureGui();
    auto atlas = std::make_unique<TAtlas>(1, kW, kH);
    atlas->star = &bench::Stars();
    atlas->SetWidth(kW);
    atlas->SetHeight(kH);
    atlas->SetScale(static_cast<int>(state.range(1)));
    atlas->SetRa(1.4835);
    atlas->SetDec(0);
    atlas->DrawAtlas(); // the sky window and the star cells
    const bool stars = state.range(0) == 0;
    const double mean = bench::MeanSeconds(
        state, [] {},
        [&] {
            if (stars)
                atlas->DrawStar(0, 0, 1);
            else
                atlas->DrawMilkyway(1);
            benchmark::DoNotOptimize(atlas->dib.bits[0]);
        });
    state.counters["ms"] = mean * 1e3;
    state.counters["x_floor"] = mean / FloorSeconds();
}
BENCHMARK(BM_AtlasStarsMilkyWay)
    ->ArgNames({"layer", "scale"})
    ->ArgsProduct({{0, 1}, {300, 1000, 20000}})
    ->Unit(benchmark::kMillisecond);

} // namespace
