#pragma once
// Shared set-up of the chart benchmarks: Qt's GUI layer on the offscreen
// platform (for glyphs, and widgets for the window benchmarks), the shipped catalogues, and the FillIdx floor every
// chart is measured against.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>

#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "render/dib.h"

namespace bench {

inline void EnsureGui()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

inline TStar& Stars()
{
    static TStar star(plat::JoinPath(plat::ShippedDataDir(), "Star.dat").c_str());
    return star;
}

inline TNebula& Nebulae()
{
    static TNebula neb(plat::JoinPath(plat::ShippedDataDir(), "Unsta.dat").c_str());
    return neb;
}

// Mean time of one FillIdx of a w x h surface, in seconds.
inline double FillFloorSeconds(int w, int h)
{
    TDIB dib;
    dib.AddColor(0);
    dib.Create(w, h);
    const int reps = 300;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        dib.FillIdx(static_cast<unsigned char>(i));
        benchmark::DoNotOptimize(dib.bits[i]);
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count() / reps;
}

// The mean time of one `draw()` over the benchmark's iterations, in
// seconds; `prepare()` runs before each, outside the timing (a new view,
// instant or catalogue).
template <class Prepare, class Draw>
double MeanSeconds(benchmark::State& state, Prepare&& prepare, Draw&& draw)
{
    double total = 0;
    for (auto _ : state) {
        prepare();
        const auto t0 = std::chrono::steady_clock::now();
        draw();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0;
}

} // namespace bench
