// The planetarium window's two frequent redraws: one arrow-key step (the
// chart drawn and copied to the screen image, with its history entry) on a
// large chart, and one auto-drive tick (all bodies, the planisphere, the
// chart, the Moon and the object picture).
#include "bench_support.h"

#include "app/mainwindow.h"
#include "astro/constants.h"
#include "app/sysinfo.h"
#include "astro/constants.h"
#include "platform/files.h"
#include "render/atlas.h"

#include <QCoreApplication>

#include <ctime>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// A window on a private system file, shown on the offscreen platform, its
// clock starting at a fixed moment.
struct BenchWindow {
    BenchWindow(int w, int h)
    {
        bench::EnsureGui();
        dir = (std::filesystem::temp_directory_path() /
               ("orv_bench_mw_" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        sys = std::make_unique<TSysinfo>(dir);
        sys->CreateDefaultSysinfo();
        sys->ReadSysinfo();
        sys->SelectPlace(3);
        win = std::make_unique<TfrmVMIRA>(*sys, plat::ShippedDataDir());
        win->nowUtc = [this] {
            std::tm tm{};
            gmtime_r(&now, &tm);
            return plat::UtcTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                 tm.tm_min,         tm.tm_sec,     0};
        };
        win->show();
        QCoreApplication::processEvents();
        win->resize(w, h);
        win->timResizeTimer();
    }
    ~BenchWindow()
    {
        win.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<TSysinfo> sys;
    std::unique_ptr<TfrmVMIRA> win;
    std::time_t now = 1797364800; // 2026-12-15 20:00 UT
};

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
