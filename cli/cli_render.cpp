// "orvane3 render KIND ...": draws a chart with the same classes the window
// uses and writes its 8-bit surface through its palette as a PNG file. Needs
// no display (Qt's offscreen platform is used when none is chosen).
//
// Each chart kind is one entry of kKinds below; the kinds share the time,
// place, working folder and output options.
#include "cli/cli_common.h"
#include "cli/cli_render.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "platform/qt/image.h"
#include "render/atlas.h"
#include "render/chart_view.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: orvane3 [--workdir DIR] render atlas --utc YYYY-MM-DDTHH:MM[:SS] [--lon DEG] [--lat DEG]\n"
    "           [--ra-h H] [--dec-deg D] [--scale S] [--sens N] [--size WxH] [--height M]\n"
    "           [--switches 11001011] [--zone H] --out FILE.png|FILE.pdf|FILE.svg\n"
    "           [--paper a4|letter] [--landscape] [--colours print|screen]\n"
    "       orvane3 [--workdir DIR] render planisphere --utc ... [--lon DEG] [--lat DEG] [--size 280]\n"
    "           [--rim] [--zone H] --out FILE.png|FILE.pdf|FILE.svg [--paper a4|letter]\n"
    "           [--landscape] [--colours print|screen]\n"
    "       orvane3 [--workdir DIR] render picture --type T [--index I] --utc ... [--lon DEG]\n"
    "           [--lat DEG] [--realistic 0|1] --out FILE.png\n"
    "       orvane3 [--workdir DIR] render finder --list NAME_OR_FILE [--eyepiece N | --fov-deg D]\n"
    "           [--paper a4|letter] [--utc ...] [--lon DEG] [--lat DEG] --out BOOK.pdf|DIR/ [--replace]\n"
    "       orvane3 [--workdir DIR] render atlas-book [--mag-limit MAG] [--charts 24|48|96]\n"
    "           [--paper a4|letter] --out ATLAS.pdf\n";

// "--size WxH": the chart's width and height in pixels, each 1..8192.
bool ReadChartSize(const opt::Args& a, int& width, int& height, std::string& err)
{
    if (a.Has("width")) {
        // --height is the observer's height in metres: the old pixel pair
        // fails loudly instead of drawing a default-size chart.
        err = "--width: use --size WxH for the chart's size in pixels";
        return false;
    }
    if (!a.Has("size"))
        return true;
    const std::string v = a.Value("size");
    const std::size_t x = v.find('x');
    long w = 0, h = 0;
    auto side = [](const std::string& t, long& n) {
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos)
            return false;
        n = std::stol(t);
        return n >= 1 && n <= 8192;
    };
    if (x == std::string::npos || !side(v.substr(0, x), w) || !side(v.substr(x + 1), h)) {
        err = "--size must be WxH, each side 1..8192 pixels (e.g. 800x600)";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Reads the view options of "render atlas"; what is not given keeps the
// window's start view (its chart frame's size included).
bool ReadChartView(const opt::Args& a, sChartView& view, std::string& err)
{
    double raH = view.ra * 12 / kPi, decD = view.dec * 180 / kPi;
    if (!a.Number("ra-h", 0, 24, raH, err) || !a.Number("dec-deg", -90, 90, decD, err)
        || !a.Integer("scale", 1, 100000000, view.scale, err)
        || !a.Integer("sens", -5, 5, view.sens, err) || !ReadChartSize(a, view.width, view.height, err))
        return false;
    if (raH >= 24) {
        err = "--ra-h must be a number in 0..24 (24 excluded)";
        return false;
    }
    view.ra = raH * kPi / 12;
    view.dec = decD * kPi / 180;
    if (a.Has("switches") && !view.sw.FromDigits(a.Value("switches"))) {
        err = "--switches needs eight digits 0/1 (MilkyWay, Constellation, Bayer, Flamsteed, "
              "StarName, Nebula, Grid, Realistic)";
        return false;
    }
    return true;
}

int RenderAtlas(const cli::sRenderJob& job)
{
    std::string err;
    sChartView view;
    if (!ReadChartView(job.args, view, err))
        return job.Fail(opt::kExitUsage, err);
    cli::sCatalogues cat;
    const cli::GuiScope gui;
    if (!job.Prepare(gui, true, cat, err))
        return job.Fail(opt::kExitFailed, err);
    auto bodies = std::make_unique<cli::Bodies>();

    TAtlas atlas(1, view.width, view.height);
    job.SetUpAtlas(atlas, cat, *bodies);
    atlas.SetView(view);
    return job.WriteChart(atlas, AtlasPageInfo(atlas));
}

struct sKind {
    const char* name;
    std::vector<opt::OptionDef> options; // besides time, place and output
    int (*run)(const cli::sRenderJob&);
    bool pages; // also writes .pdf and .svg pages
};

// Options of the kinds that write pages.
const opt::OptionDef kPageOptions[] = {
    {"paper", opt::Kind::Value}, {"landscape", opt::Kind::Flag}, {"colours", opt::Kind::Value}};

// Reads the output kind, paper, orientation and look; false with a message.
bool ReadOutput(const sKind& kind, cli::sRenderJob& job, std::string& err)
{
    const opt::Args& a = job.args;
    const eChartFile file = ChartFileKind(job.out);
    if (file == eChartFile::Unknown || (!kind.pages && file != eChartFile::Png)) {
        err = std::string("--out: the file name must end in ") + (kind.pages ? ".png, .pdf or .svg" : ".png");
        return false;
    }
    if (!kind.pages)
        return true;
    const bool page = file != eChartFile::Png;
    if (!page && (a.Has("paper") || a.Has("landscape"))) {
        err = "--paper and --landscape apply to .pdf and .svg output only";
        return false;
    }
    const std::string paper = a.Has("paper") ? a.Value("paper") : "a4";
    if (paper != "a4" && paper != "letter") {
        err = "--paper must be a4 or letter";
        return false;
    }
    job.format.paper = paper == "letter" ? ePaper::Letter : ePaper::A4;
    job.format.landscape = a.Has("landscape");
    const std::string look = a.Has("colours") ? a.Value("colours") : (page ? "print" : "screen");
    if (look != "print" && look != "screen") {
        err = "--colours must be print or screen";
        return false;
    }
    job.look = look == "print" ? eChartLook::Print : eChartLook::Screen;
    return true;
}

// Chart kinds of the command; further kinds are added here.
const sKind kKinds[] = {
    {"atlas",
     {{"ra-h", opt::Kind::Value},
      {"dec-deg", opt::Kind::Value},
      {"scale", opt::Kind::Value},
      {"sens", opt::Kind::Value},
      {"size", opt::Kind::Value},
      {"width", opt::Kind::Value}, // refused: names --size
      {"switches", opt::Kind::Value}},
     RenderAtlas, true},
    {"planisphere", {{"size", opt::Kind::Value}, {"rim", opt::Kind::Flag}}, cli::RenderPlanisphere,
     true},
    {"picture",
     {{"type", opt::Kind::Value}, {"index", opt::Kind::Value}, {"realistic", opt::Kind::Value}},
     cli::RenderPicture, false},
};

} // namespace

namespace cli {

int sRenderJob::Fail(int status, const std::string& msg) const
{
    return cli::Fail(who, status, msg);
}

bool sRenderJob::Prepare(const GuiScope& gui, bool wantNebula, sCatalogues& cat,
                         std::string& err) const
{
    if (!gui.Ok()) {
        err = "cannot start the drawing platform";
        return false;
    }
    return OpenCatalogues(who, workDir, wantNebula, cat, err);
}

void sRenderJob::SetUpAtlas(TAtlas& atlas, const sCatalogues& cat, Bodies& bodies) const
{
    atlas.star = cat.star.get();
    atlas.nebulaCat = cat.nebula.get();
    bodies.List(atlas.body);
    atlas.SetChar(0);
    atlas.SetFont("Arial");
    atlas.SetLng(place.lon * kPi / 180);
    atlas.SetLat(place.lat * kPi / 180);
    atlas.SetMJD(mjd);
}

void sRenderJob::CompleteInfo(sChartPageInfo& info) const
{
    info.look = look;
    info.placeName = place.name;
    info.hasZone = args.Has("zone");
    info.zone = place.zone;
    info.summer = place.summer;
}

int sRenderJob::WriteChart(TAtlas& atlas, sChartPageInfo info) const
{
    CompleteInfo(info);
    std::string err;
    if (!WriteChartFile(out, atlas, info, format, err))
        return Fail(opt::kExitFailed, err);
    return opt::kExitOk;
}

int sRenderJob::WriteChart(THayami& hay, sChartPageInfo info) const
{
    CompleteInfo(info);
    std::string err;
    if (!WriteChartFile(out, hay, info, format, err))
        return Fail(opt::kExitFailed, err);
    return opt::kExitOk;
}

int sRenderJob::Write(const TDIB& dib, int w, int h) const
{
    std::string err;
    if (!plat::WritePng(dib.bits, w, h, dib.stride, dib.GetColTbl(), out, err))
        return Fail(opt::kExitFailed, err);
    return opt::kExitOk;
}

} // namespace cli

int RunRenderCommand(const opt::sProgramArgs& prog)
{
    std::string names;
    for (const sKind& k : kKinds)
        names += std::string(names.empty() ? "" : ", ") + k.name;
    names += ", finder, atlas-book";
    const std::vector<std::string>& all = prog.commandArgs;
    if (!all.empty() && all[0] == "--help") {
        std::fputs(kUsage, stdout);
        return cli::FinishOutput("render");
    }
    if (all.empty() || all[0].compare(0, 2, "--") == 0)
        return cli::Fail("render", opt::kExitUsage, "missing chart kind (" + names + ")");
    if (all[0] == "finder")
        return cli::RenderFinder(prog, std::vector<std::string>(all.begin() + 1, all.end()));
    if (all[0] == "atlas-book")
        return cli::RenderAtlasBook(prog, std::vector<std::string>(all.begin() + 1, all.end()));
    for (const sKind& k : kKinds) {
        if (all[0] != k.name)
            continue;
        cli::sRenderJob job;
        job.who = std::string("render ") + k.name;
        std::vector<opt::OptionDef> defs(k.options);
        for (const opt::OptionDef& d : opt::kPlaceOptions)
            defs.push_back(d);
        if (k.pages)
            for (const opt::OptionDef& d : kPageOptions)
                defs.push_back(d);
        defs.push_back({"utc", opt::Kind::Value});
        defs.push_back({"out", opt::Kind::Value});
        defs.push_back({"help", opt::Kind::Flag});
        std::string err;
        const std::vector<std::string> rest(all.begin() + 1, all.end());
        if (!job.args.Parse(rest, defs, 0, err))
            return job.Fail(opt::kExitUsage, err);
        if (job.args.Has("help")) {
            std::fputs(kUsage, stdout);
            return cli::FinishOutput(job.who);
        }
        int status = opt::kExitUsage;
        if (!opt::CommandWorkDir(prog, job.args, job.workDir, err, &status))
            return job.Fail(status, err);
        if (!job.args.Date("utc", job.mjd, err) || !opt::ReadPlace(job.args, job.place, err))
            return job.Fail(opt::kExitUsage, err);
        job.out = job.args.Value("out");
        if (job.out.empty())
            return job.Fail(opt::kExitUsage, std::string("--out ") + (k.pages ? "FILE.png|.pdf|.svg" : "FILE.png") + " is required");
        if (!ReadOutput(k, job, err) || !cli::CheckOutPath(job.out, err))
            return job.Fail(opt::kExitUsage, err);
        return k.run(job);
    }
    return cli::Fail("render", opt::kExitUsage,
                     "unknown chart kind '" + all[0] + "' (" + names + ")");
}
