// The planetarium window's two frequent redraws: one arrow-key step (the
// chart drawn and copied to the screen image, with its history entry) on a
// large chart, and one auto-drive tick (all bodies, the planisphere, the
// chart, the Moon and the object picture).
#include "bench_support.h"
#include "bench_window.h"

#include "window/mainwindow.h"
#include "platform/constants.h"
#include "render/atlas.h"

namespace {

// Window sizes: Arg 0 a full-screen window on a 1920 x 1080 screen (chart
// 1596 x 979), Arg 1 a window whose chart frame itself is 1920 x 1080.
QSize WindowFor(int kind)
{
    return kind == 0 ? QSize(1920, 1080) : QSize(1920 + 324, 1080 + 101);
}

void BM_MainWindowArrowStep(benchmark::State& state)
{
    const QSize size = WindowFor(static_cast<int>(state.range(0)));
    BenchWindow bw(size.width(), size.height());
    TfrmVMIRA& w = *bw.win;
    double ra = w.ViewRa();
    const double step = 0.25 * w.Atlas().width / w.Scale();
    for (auto _ : state) {
        ra += step;
        if (ra > kTwoPi)
            ra -= kTwoPi;
        w.SetView(ra, w.ViewDec(), w.Scale());
        w.RedrawAtlas(1);
        benchmark::DoNotOptimize(w.AtlasImage().constBits());
    }
    state.counters["chart_w"] = w.Atlas().width;
    state.counters["chart_h"] = w.Atlas().height;
}
BENCHMARK(BM_MainWindowArrowStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0 the design size 800 x 600, Arg 1 full screen on 1920 x 1080. The
// object picture shows Jupiter with its satellites.
void BM_MainWindowAutoDriveTick(benchmark::State& state)
{
    const QSize size = state.range(0) == 0 ? QSize(800, 600) : QSize(1920, 1080);
    BenchWindow bw(size.width(), size.height());
    TfrmVMIRA& w = *bw.win;
    w.DrawObjPicture(5, "Jupiter", 1, 11);
    for (auto _ : state) {
        bw.now += 20;
        for (int i = 0; i < TfrmVMIRA::kAutoTicks; ++i)
            w.timAutoTimer();
        benchmark::DoNotOptimize(w.CurrentMjd());
    }
}
BENCHMARK(BM_MainWindowAutoDriveTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
