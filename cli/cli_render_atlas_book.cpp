// "orvane3 render atlas-book": the whole sky in overlapping charts on a
// fixed plan, with an index, as one PDF.
#include "books/atlas_book.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "cli/cli_common.h"
#include "cli/cli_render.h"
#include "render/atlas.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The command name placed at the head of every failure line and note of this command.
constexpr const char* kWho = "render atlas-book";

// The atlas-book's own options; kAtlasBookForm joins them with the --paper option the finder book
// shares.
const opt::OptionDef kAtlasBookOptions[] = {
    {"mag-limit", opt::Kind::Value, "MAG", "atlas-book: the stars' limiting magnitude, 4..9 (default 7.5); deep-sky objects to MAG + 4"},
    {"charts", opt::Kind::Value, "24|48|96", "atlas-book: the plan's number of charts (default 48)"},
    {"out", opt::Kind::Value, "ATLAS.pdf", "atlas-book: the PDF file", true}};

} // namespace

namespace cli {

const sForm kAtlasBookForm = {"atlas-book", {kAtlasBookOptions, kBookPaper}};

int RenderAtlasBook(const opt::sProgramArgs& prog, const std::vector<std::string>& rest)
{
    opt::Args args;
    std::string workDir, err;
    // A non-negative status means parsing already ended the run, and that status is returned as it
    // is.
    const int status = cli::ParseBookArgs(kAtlasBookForm, prog, rest, args, workDir);
    if (status >= 0)
        return status;
    sAtlasBookSetup setup;
    int charts = kAtlasDefaultCharts;
    // --charts passes this range check for any whole number from 24 to 96; AtlasPlan then yields
    // an empty plan for a count it has no plan for, so --charts 30 gets through here and fails at
    // the next check.
    if (!args.Number("mag-limit", 4, 9, setup.magLimit, err) || !args.Integer("charts", 24, 96, charts, err))
        return cli::BookFail(kWho, opt::kExitUsage, err);
    const std::vector<sAtlasChart> plan = AtlasPlan(charts);
    if (plan.empty())
        return cli::BookFail(kWho, opt::kExitUsage, "--charts must be 24, 48 or 96");
    if (!cli::ReadPaper(args, setup.format.paper, err))
        return cli::BookFail(kWho, opt::kExitUsage, err);
    const std::string out = args.Value("out");
    if (out.empty())
        return cli::BookFail(kWho, opt::kExitUsage, "--out ATLAS.pdf is required");
    // The file kind comes from the name of --out, so a name such as ATLAS.svg is refused before
    // any catalogue is loaded.
    if (ChartFileKind(out) != eChartFile::Pdf)
        return cli::BookFail(kWho, opt::kExitUsage, "--out: the file name must end in .pdf");
    if (!cli::CheckOutPath(out, err))
        return cli::BookFail(kWho, opt::kExitUsage, err);

    // Kept alive until the pages are written, since the atlas painting below happens inside this
    // function.
    const GuiScope gui;
    sSky cat;
    if (!cli::PrepareBook(kWho, workDir, gui, cat, err))
        return cli::BookFail(kWho, opt::kExitFailed, err);
    // The index is built from the same plan the pages use, so the charts it names match the charts
    // drawn.
    const sAtlasIndex index = AtlasIndex(plan, *cat.star, *cat.nebula, *cat.cons);

    TAtlas atlas(1, kAtlasChartPixels, kAtlasChartPixels);
    cli::SetUpBookAtlas(atlas, cat);
    // One page per chart plus the index pages: 48 charts and an index of 3 pages make 51 pages.
    const int pages = static_cast<int>(plan.size()) + AtlasIndexPages(index);
    // Captures the atlas, plan, index and setup by reference; all of them are locals that outlive
    // WritePagesFile.
    auto paint = [&](QPainter& p, const QRectF& r, int i) {
        PaintAtlasBookPage(p, r, i, atlas, plan, index, setup);
    };
    if (!WritePagesFile(out, setup.format, "Star atlas", pages, paint, err))
        return cli::BookFail(kWho, opt::kExitFailed, err);
    return opt::kExitOk;
}

} // namespace cli
