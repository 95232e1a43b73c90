// import-list's reading and resolving of a .skylist file whose one object
// carries many catalogue numbers that name nothing (each one a look-up in
// both catalogues): the per-object cap keeps the work bounded.
#include "bench_support.h"

#include "session/list_formats.h"

#include <string>

namespace {

// Arg: the catalogue numbers of the one object.
void BM_ImportSkyListManyNumbers(benchmark::State& state)
{
    const int numbers = static_cast<int>(state.range(0));
    std::string text = "SkySafariObservingListVersion=3.0\r\nSkyObject=BeginObject\r\n"
                       "\tCommonName=Nothing here\r\n";
    for (int i = 0; i < numbers; ++i)
        text += "\tCatalogNumber=Xyzzy " + std::to_string(i) + "\r\n";
    text += "EndObject=SkyObject\r\n";
    const TStar& star = bench::Stars();
    const TNebula& neb = bench::Nebulae();
    std::size_t skipped = 0;
    for (auto _ : state) {
        lists::sRead read;
        std::string err;
        if (!lists::ReadList(text, "many.skylist", read, err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        const lists::sResolved r = lists::ResolveRows(read.lists.at(0).rows, &star, &neb);
        skipped = r.skipped.size();
        benchmark::DoNotOptimize(r.points.data());
    }
    state.counters["skipped"] = static_cast<double>(skipped);
}
BENCHMARK(BM_ImportSkyListManyNumbers)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
