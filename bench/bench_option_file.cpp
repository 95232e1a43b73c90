// Option files: reading one file's text of N entries (the window reads every
// file of the Option folder at start, export-list reads one), and the
// tokenizer alone over a text of N lines. The time per entry should not grow
// with N.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "session/option_file.h"

namespace {

std::string OptionText(int entries)
{
    std::string text = "Benchmark list\r\n";
    for (int k = 1; k <= entries; ++k)
        text += std::to_string(k) + ",1,0,053224,+072410,RED,Point " + std::to_string(k)
                + ",0,0,RED,0,0,0,0,0\r\n";
    return text;
}

void BM_ParseOptionText(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const std::string text = OptionText(entries);
    std::size_t read = 0;
    for (auto _ : state) {
        std::string title, problem;
        std::vector<sOptionSts> points;
        int bad = 0;
        benchmark::DoNotOptimize(ParseOptionText(text, 1, title, points, bad, problem));
        read = points.size();
    }
    state.counters["entries"] = static_cast<double>(read);
    state.counters["per_entry"] = benchmark::Counter(
        static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate
                                          | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseOptionText)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Lines without a comma but the first: the tokenizer's search for the next
// comma must not start over at every word.
void BM_OptionWordsFewCommas(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    std::string text = "a,b\r\n";
    for (int k = 0; k < lines; ++k)
        text += "word\r\n";
    text += "last,word\r\n";
    std::size_t words = 0;
    for (auto _ : state) {
        TCsv csv;
        csv.SetSrc(text);
        words = 0;
        while (!csv.GetEos()) {
            benchmark::DoNotOptimize(csv.GetWord());
            ++words;
        }
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_OptionWordsFewCommas)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
