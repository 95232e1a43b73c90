// The books as the commands make them, whole: a finder-chart book of 100
// entries and a 48-chart atlas to magnitude 8, each written to a PDF in a
// temporary working folder. Reports the time of one book, the file's size
// and the process's peak resident memory so far (MB; the finder book runs
// first, so the atlas's figure includes it).
#include "bench/bench_support.h"
#include "cli/cli_render.h"
#include "session/options.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

double PeakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::string Folder(const char* tag)
{
    const fs::path d = fs::temp_directory_path() / (std::string("orv_bench_") + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "Option");
    return d.string();
}

// An option list of 100 points spread over the sky: the first 100 entries
// of a grid of right ascension and declination.
void WriteList(const std::string& dir)
{
    std::ofstream f(dir + "/Option/bench.opt", std::ios::binary);
    f << "Bench list\r\n";
    for (int i = 0; i < 100; ++i) {
        const int raH = (i * 7) % 24, raM = (i * 13) % 60;
        const int dec = -60 + (i * 37) % 140;
        char line[128];
        std::snprintf(line, sizeof line, "%d,1,1,%02d%02d00,%c%02d0000,RED,P%d,0,0,RED,0,0,0,0,0\r\n", i + 1, raH,
                      raM, dec < 0 ? '-' : '+', dec < 0 ? -dec : dec, i + 1);
        f << line;
    }
}

void RunBook(benchmark::State& state, const std::string& dir, const std::string& pdf,
             int (*command)(const opt::sProgramArgs&, const std::vector<std::string>&),
             std::vector<std::string> args)
{
    opt::sProgramArgs prog;
    prog.workdir = dir;
    prog.command = "render";
    prog.hasCommand = true;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int status = command(prog, args);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (status != 0) {
            state.SkipWithError("the command failed");
            break;
        }
    }
    state.counters["s"] = total / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["MB_pdf"] = fs::exists(pdf) ? static_cast<double>(fs::file_size(pdf)) / 1e6 : 0;
    state.counters["MB_peak"] = PeakMb();
    fs::remove_all(dir);
}

void BM_FinderBook100(benchmark::State& state)
{
    bench::EnsureGui();
    const std::string dir = Folder("finder");
    WriteList(dir);
    const std::string pdf = dir + "/book.pdf";
    RunBook(state, dir, pdf, cli::RenderFinder, {"--list", "Bench list", "--out", pdf});
}
BENCHMARK(BM_FinderBook100)->Unit(benchmark::kSecond)->Iterations(1);

void BM_AtlasBook48(benchmark::State& state)
{
    bench::EnsureGui();
    const std::string dir = Folder("atlas");
    const std::string pdf = dir + "/atlas.pdf";
    RunBook(state, dir, pdf, cli::RenderAtlasBook, {"--charts", "48", "--mag-limit", "8", "--out", pdf});
}
BENCHMARK(BM_AtlasBook48)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
