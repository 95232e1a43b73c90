// The search panel and the information text: building the largest lists
// (NGC 0-999, IC 1000-1999 and the popular names) without widgets and into
// the window's grid, and one information text of each object type in the
// window (memo, navigation target and object picture).
#include "bench_support.h"
#include "bench_window.h"

#include "window/mainwindow.h"
#include "session/search_lists.h"
#include "catalog/constellation.h"
#include "controls/selgrid.h"

#include <QPlainTextEdit>

namespace {

// Arg: tab * 10 + category.
void BM_BuildSearchList(benchmark::State& state)
{
    const int tab = static_cast<int>(state.range(0)) / 10;
    const int category = static_cast<int>(state.range(0)) % 10;
    const TConstellation cons;
    const sSearchSources src{&bench::Stars(), &bench::Nebulae(), &cons, nullptr};
    std::size_t rows = 0;
    for (auto _ : state) {
        sSearchList l;
        BuildSearchList(src, tab, category, l);
        rows = l.rows.size();
        benchmark::DoNotOptimize(l.rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildSearchList)->Arg(22)->Arg(32)->Arg(37)->Unit(benchmark::kMillisecond);

// The same lists chosen in the window: built, copied into the grid, the
// saved sort and selection restored.
void BM_WindowSetList(benchmark::State& state)
{
    const int tab = static_cast<int>(state.range(0)) / 10;
    const int category = static_cast<int>(state.range(0)) % 10;
    BenchWindow bw(800, 600);
    TfrmVMIRA& w = *bw.win;
    for (auto _ : state) {
        w.SetList(tab, category);
        benchmark::DoNotOptimize(w.grdSearch->GetMaxRow());
    }
    state.counters["rows"] = w.grdSearch->GetMaxRow();
}
BENCHMARK(BM_WindowSetList)->Arg(22)->Arg(32)->Arg(37)->Unit(benchmark::kMillisecond);

// Arg: type * 100 + index (the place, the click point, Sirius's record is
// found by its name, the Moon, M31's record, Io).
void BM_WindowShowObjInfo(benchmark::State& state)
{
    const int type = static_cast<int>(state.range(0)) / 100;
    int index = static_cast<int>(state.range(0)) % 100;
    BenchWindow bw(800, 600);
    TfrmVMIRA& w = *bw.win;
    if (type == 2) {
        const TStar& s = bench::Stars();
        for (int i = 0; i < s.namedCount; ++i)
            if (std::string(s.nameSci[i]) == "Sirius")
                index = s.index[i];
    } else if (type == 4) {
        index = MessierRecord(bench::Nebulae(), 31);
    }
    int n = 0;
    for (auto _ : state) {
        w.ShowObjInfo(type, index);
        if (++n % 50 == 0) { // keep the memo short
            state.PauseTiming();
            w.memInfo->clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WindowShowObjInfo)
    ->Arg(0)
    ->Arg(100)
    ->Arg(200)
    ->Arg(309)
    ->Arg(400)
    ->Arg(511)
    ->Unit(benchmark::kMicrosecond);

} // namespace
