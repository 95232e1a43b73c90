// A chart page drawn as vectors: the default view (476 x 499 pixels, centre
// 5h40m +0) with every layer on, painted into a PDF in memory. Reports the
// time of one page and the size of the file (bytes) at each scale.
#include "session/chart_page.h"
#include "bench/bench_support.h"
#include "ephem/bodyset.h"
#include "render/atlas.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <QDir>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalog/star.h"
#include "tests/support/catalog_records.h"
#include "tests/support/crowded_page.h"

namespace {

void BM_ChartPagePdf(benchmark::State& state)
{
    bench::EnsureGui();
    auto bodies = std::make_unique<sBodySet>();
    auto atlas = std::make_unique<TAtlas>(1, 476, 499);
    atlas->star = &bench::Stars();
    atlas->nebulaCat = &bench::Nebulae();
    bodies->List(atlas->body);
    atlas->SetChar(0);
    atlas->SetFont("Arial");
    atlas->SetMJD(61389.0);
    for (auto set : {&TAtlas::SetMilkyway, &TAtlas::SetConstellation, &TAtlas::SetBayer,
                     &TAtlas::SetFlamsteed, &TAtlas::SetStarName, &TAtlas::SetNebula, &TAtlas::SetGrid,
                     &TAtlas::SetRealistic})
        ((*atlas).*set)(1);
    sChartPageInfo info = AtlasPageInfo(*atlas);
    info.ra = 1.4835;
    info.dec = 0;
    info.width = 476;
    info.height = 499;
    info.scale = static_cast<int>(state.range(0));
    auto page = [&] {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buf);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1200);
        QPainter p(&pdf);
        PaintChartPage(p, QRectF(0, 0, pdf.width(), pdf.height()), *atlas, info);
        p.end();
        return bytes.size();
    };
    page(); // glyph caches and fonts, as a running program has them
    double total = 0;
    qsizetype size = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        size = page();
        benchmark::DoNotOptimize(size);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations()) * 1e3;
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ChartPagePdf)->ArgName("scale")->Arg(300)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// An SVG page of a crowded catalogue: `n` stars of magnitudes 1 to 6
// spread over the default view's field, as a catalogue of the allowed size
// can hold. Reports the time of one page and the size of the file.
void BM_ChartPageCrowdedSvg(benchmark::State& state)
{
    bench::EnsureGui();
    const int n = static_cast<int>(state.range(0));
    const orvtest::TempFile file(orvtest::StarGrid(n, sChartView::kStartRa, 0, 0.2));
    TStar star(file.Path());
    auto [atlas, info] = orvtest::CrowdedPage(star, 61389.0);
    const std::string svg = QDir::tempPath().toStdString() + "/orv_bench_crowded_" + std::to_string(getpid()) + ".svg";
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::string err;
        if (!WriteChartFile(svg, *atlas, info, sPageFormat{}, err))
            state.SkipWithError(err.c_str());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations()) * 1e3;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(svg));
    std::filesystem::remove(svg);
}
BENCHMARK(BM_ChartPageCrowdedSvg)
    ->ArgName("stars")
    ->Arg(100000)
    ->Arg(500000)
    ->Arg(2000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
