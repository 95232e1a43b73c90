// Atlas redraws at 1920 x 1080 with the shipped catalogues and every switch
// on (figures, names, grid, deep sky), of the same view and of a moving one,
// and the line and deep-sky layers each on their own (redrawn for the same
// view, so the grid and deep-sky layers copy their kept pixels), against a
// plain fill of the same surface as the floor. Each case reports its time in
// milliseconds and as a multiple of the floor (x_floor).
#include "bench/bench_support.h"
#include "catalog/nebula.h"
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

double FillFloorSeconds()
{
    static const double floor = bench::FillFloorSeconds(kW, kH);
    return floor;
}

// The chart of 1920 x 1080 design pixels at a device pixel ratio (the
// surface is that times the ratio: 3840 x 2160 at 2).
std::unique_ptr<TAtlas> MakeAtlas(int scale, double ratio = 1)
{
    bench::EnsureGui();
    const int w = static_cast<int>(kW * ratio), h = static_cast<int>(kH * ratio);
    auto a = std::make_unique<TAtlas>(1, w, h);
    a->SetRatio(ratio);
    a->star = &bench::Stars();
    a->nebulaCat = &bench::Nebulae();
    a->SetChar(0);
    a->SetFont("Arial");
    a->SetWidth(w);
    a->SetHeight(h);
    a->SetScale(scale);
    a->SetRa(1.4835); // Orion, the default view
    a->SetDec(0);
    a->SetMJD(61389.0);
    return a;
}

// The floor of a surface `ratio` times the full-HD one each way.
double FillFloorSeconds(double ratio)
{
    static const double floor2 = bench::FillFloorSeconds(2 * kW, 2 * kH);
    return ratio == 2   ? floor2
           : ratio == 1 ? FillFloorSeconds()
                        : bench::FillFloorSeconds(static_cast<int>(kW * ratio),
                                                  static_cast<int>(kH * ratio));
}

void Report(benchmark::State& state, double mean, double ratio = 1)
{
    state.counters["ms"] = mean * 1e3;
    state.counters["x_floor"] = mean / FillFloorSeconds(ratio);
}

// The whole chart with every switch on; arguments: the scale and the
// device pixel ratio in percent (200: 3840 x 2160 device pixels).
void BM_AtlasAllLayers(benchmark::State& state)
{
    const double ratio = state.range(1) > 0 ? state.range(1) / 100.0 : 1;
    auto a = MakeAtlas(static_cast<int>(state.range(0)), ratio);
    a->SetMilkyway(1);
    a->SetConstellation(1);
    a->SetBayer(1);
    a->SetFlamsteed(1);
    a->SetStarName(1);
    a->SetNebula(1);
    a->SetGrid(1);
    a->SetRealistic(1);
    a->DrawAtlas(); // fills the glyph caches as a running window would have
    const double mean = bench::MeanSeconds(
        state, [] {},
        [&] {
            a->DrawAtlas();
            benchmark::DoNotOptimize(a->dib.bits[0]);
        });
    Report(state, mean, ratio);
}
BENCHMARK(BM_AtlasAllLayers)
    ->ArgNames({"scale", "ratio%"})
    ->ArgsProduct({{300, 1000, 20000}, {100, 200}})
    ->Unit(benchmark::kMillisecond);

// The same chart as the centre moves between two views on every redraw (as
// while the chart is dragged): no layer is kept from the drawing before.
void BM_AtlasAllLayersMoving(benchmark::State& state)
{
    const double ratio = state.range(1) > 0 ? state.range(1) / 100.0 : 1;
    auto a = MakeAtlas(static_cast<int>(state.range(0)), ratio);
    a->SetMilkyway(1);
    a->SetConstellation(1);
    a->SetBayer(1);
    a->SetFlamsteed(1);
    a->SetStarName(1);
    a->SetNebula(1);
    a->SetGrid(1);
    a->SetRealistic(1);
    a->DrawAtlas(); // fills the glyph caches as a running window would have
    const double ra[2] = {1.4835, 1.4835 + 0.002};
    int step = 0;
    const double mean = bench::MeanSeconds(
        state, [&] { a->SetRa(ra[++step % 2]); },
        [&] {
            a->DrawAtlas();
            benchmark::DoNotOptimize(a->dib.bits[0]);
        });
    Report(state, mean, ratio);
}
BENCHMARK(BM_AtlasAllLayersMoving)
    ->ArgNames({"scale", "ratio%"})
    ->ArgsProduct({{300, 1000, 20000}, {100, 200}})
    ->Unit(benchmark::kMillisecond);

// One layer on a window computed by a chart with every switch off.
enum Layer { kFigures = 0, kNames, kEquatorEcliptic, kGrid, kOutlines, kDeepSky };

void BM_AtlasLayer(benchmark::State& state)
{
    auto a = MakeAtlas(static_cast<int>(state.range(1)));
    a->SetMilkyway(0);
    a->SetConstellation(0);
    a->SetStarName(0);
    a->SetNebula(0);
    a->SetGrid(0);
    a->star = nullptr;
    a->DrawAtlas(); // the sky window
    const int layer = static_cast<int>(state.range(0));
    auto run = [&] {
        switch (layer) {
        case kFigures:
            a->DrawConstellation(1);
            break;
        case kNames:
            a->DrawConstellationNam(1);
            break;
        case kEquatorEcliptic:
            a->DrawEquator(1);
            a->DrawEcliptic(1);
            break;
        case kGrid:
            a->DrawGrid(1);
            break;
        case kOutlines:
            a->DrawNebulaOutline(1);
            break;
        default:
            a->DrawNebula(1);
            break;
        }
    };
    run();
    const double mean = bench::MeanSeconds(
        state, [] {},
        [&] {
            run();
            benchmark::DoNotOptimize(a->dib.bits[0]);
        });
    Report(state, mean);
}
BENCHMARK(BM_AtlasLayer)
    ->ArgNames({"layer", "scale"})
    ->ArgsProduct({{kFigures, kNames, kEquatorEcliptic, kGrid, kOutlines, kDeepSky},
                   {300, 1000, 20000}})
    ->Unit(benchmark::kMillisecond);

} // namespace
