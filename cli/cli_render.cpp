// "orvane3 render KIND ...": draws a chart with the same classes the window
// uses and writes its 8-bit surface through its palette as a PNG file. Needs
// no display (Qt's offscreen platform is used when none is chosen).
//
// Each chart kind is one entry of kKinds below, with its options; the kinds
// share the time, place and output options, and the usage is made from them.
#include "cli/cli_common.h"
#include "cli/cli_render.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "platform/usertext.h"
#include "platform/qt/image.h"
#include "render/atlas.h"
#include "render/chart_view.h"
#include "ephem/bodyset.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// "--size WxH": the chart's width and height in pixels, each 1..8192.
bool ReadChartSize(const opt::Args& a, int& width, int& height, std::string& err)
{
    // --width is refused with a message because --height means the observer's height, and a pixel
    // pair would otherwise be read wrongly.
    if (a.Has("width")) {
        // --height is the observer's height in metres: the old pixel pair
        // fails loudly instead of drawing a default-size chart.
        err = "--width: use --size WxH for the chart's size in pixels";
        return false;
    }
    // Without --size the width and height passed in are kept.
    if (!a.Has("size"))
        return true;
    const std::string v = a.Value("size");
    const std::size_t x = v.find('x');
    long w = 0, h = 0;
    auto side = [](const std::string& t, long& n) {
        // Each side is one to four digits with no sign, so stol cannot overflow; the value must
        // then be 1..8192.
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos)
            return false;
        n = std::stol(t);
        return n >= 1 && n <= 8192;
    };
    // "800x600" splits at position 3 into 800 and 600; "800x", "x600" or "800" without an x are
    // refused.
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
    // The view's starting centre is converted to hours and degrees so options that are not given
    // keep it; π radians is 12 h.
    double raH = view.ra * 12 / kPi, decD = view.dec * 180 / kPi;
    if (!a.Number("ra-h", 0, 24, raH, err) || !a.Number("dec-deg", -90, 90, decD, err)
        || !a.Integer("scale", 1, 100000000, view.scale, err)
        || !a.Integer("sens", -5, 5, view.sens, err) || !ReadChartSize(a, view.width, view.height, err))
        return false;
    // Number accepts 24 as its bound, and 24 h is excluded here.
    if (raH >= 24) {
        err = "--ra-h must be a number in 0..24 (24 excluded)";
        return false;
    }
    view.ra = raH * kPi / 12;
    view.dec = decD * kPi / 180;
    // Only a --switches value that FromDigits accepts is used; any other value is refused.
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
    auto sky = std::make_unique<sSky>();
    // The GUI scope is created before Prepare, which refuses to draw when it did not start.
    const cli::GuiScope gui;
    if (!job.Prepare(gui, true, *sky, err))
        return job.Fail(opt::kExitFailed, err);

    // The surface holds the chart at the ratio: --size is in design pixels.
    TAtlas atlas(1, 1, 1);
    atlas.SetRatio(job.ratio);
    atlas.SetView(view);
    atlas.dib.Create(atlas.width, atlas.height);
    atlas.surfW = atlas.dib.width;
    atlas.surfH = atlas.dib.height;
    job.SetUpAtlas(atlas, *sky);
    // Orbit files are opened after the atlas is set up; problems with them become notes and do not
    // stop the chart.
    job.OpenOrbits(*sky);
    atlas.SetOrbits(sky->orbits.get());
    return job.WriteChart(atlas, AtlasPageInfo(atlas));
}

// Every kind: the picture at a device pixel ratio.
const opt::OptionDef kRatio = {"ratio", opt::Kind::Value, "R",
                               "PNG: drawn as on a screen of R device pixels per pixel, 1..4"};
// The output of the kinds that also write .pdf and .svg pages.
const opt::OptionDef kPageOptions[] = {
    {"out", opt::Kind::Value, "FILE.png|FILE.pdf|FILE.svg",
     "the chart file; its extension chooses a PNG picture or a PDF or SVG page", true},
    {"paper", opt::Kind::Value, "a4|letter", "pages: the paper (default a4)"},
    {"landscape", opt::Kind::Flag, "", "pages: turned, the legend beside the chart"},
    {"colours", opt::Kind::Value, "print|screen",
     "dark on white, or the screen's colours (default: print for pages, screen for PNG)"},
    kRatio};
// The output of the kinds that write PNG only.
const opt::OptionDef kPngOut[] = {{"out", opt::Kind::Value, "FILE.png", "the picture file", true},
                                   kRatio};

const opt::OptionDef kAtlasOptions[] = {
    {"ra-h", opt::Kind::Value, "H", "atlas: the centre's right ascension in hours (J2000)"},
    {"dec-deg", opt::Kind::Value, "D", "atlas: the centre's declination in degrees (J2000)"},
    {"scale", opt::Kind::Value, "S", "atlas: the scale (default 1000)"},
    {"sens", opt::Kind::Value, "N", "atlas: the limiting-magnitude step, -5..5 (default 0)"},
    {"size", opt::Kind::Value, "WxH", "atlas: the chart's width and height in pixels"},
    {"width", opt::Kind::Value}, // refused: names --size
    {"switches", opt::Kind::Value, "11001011",
     "atlas: eight digits 0/1 for MilkyWay, Constellation, Bayer, Flamsteed, StarName, Nebula, "
     "Grid, Realistic"}};
const opt::OptionDef kPlanisphereOptions[] = {
    {"size", opt::Kind::Value, "PX", "planisphere: the disc's diameter in pixels (default 280)"},
    {"rim", opt::Kind::Flag, "", "planisphere: add the rim"}};
const opt::OptionDef kPictureOptions[] = {
    {"type", opt::Kind::Value, "T", "picture: the object's kind, 1..7 (or --object)"},
    {"index", opt::Kind::Value, "I", "picture: its number (none for the click point)"},
    {"object", opt::Kind::Value, "NAME", "picture: the object by its whole name (or --type)"},
    {"realistic", opt::Kind::Value, "0|1", "picture: the realistic look (default 1)"}};

// A chart kind: its form (its name and options), how it is drawn, and
// whether it also writes .pdf and .svg pages.
struct sKind {
    cli::sForm form;
    int (*run)(const cli::sRenderJob&);
    bool pages;
};

// Reads the output kind, paper, orientation and look; false with a message.
bool ReadOutput(const sKind& kind, cli::sRenderJob& job, std::string& err)
{
    const opt::Args& a = job.args;
    // The extension chooses the file kind; kinds without pages accept .png only.
    const eChartFile file = ChartFileKind(job.out);
    if (file == eChartFile::Unknown || (!kind.pages && file != eChartFile::Png)) {
        err = std::string("--out: the file name must end in ") + (kind.pages ? ".png, .pdf or .svg" : ".png");
        return false;
    }
    if (a.Has("ratio")) {
        // The ratio must be 1..TAtlas::kMaxRatio and applies only to PNG pictures.
        if (!a.Number("ratio", 1, TAtlas::kMaxRatio, job.ratio, err))
            return false;
        if (file != eChartFile::Png) {
            err = "--ratio applies to .png output only";
            return false;
        }
    }
    // Kinds without pages have no paper or colour options, so nothing more is read for them.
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
    // Without --colours, pages default to print colours and PNG pictures to screen colours.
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
    {{"atlas", {cli::kTimeOptions, opt::kPlaceOptions, kAtlasOptions, kPageOptions}}, RenderAtlas,
     true},
    {{"planisphere", {cli::kTimeOptions, opt::kPlaceOptions, kPlanisphereOptions, kPageOptions}},
     cli::RenderPlanisphere, true},
    {{"picture", {cli::kTimeOptions, opt::kPlaceOptions, kPictureOptions, kPngOut}},
     cli::RenderPicture, false},
};

} // namespace

namespace cli {

// Reports under the job's name, e.g. "render atlas".
int sRenderJob::Fail(int status, const std::string& msg) const
{
    return cli::Fail(who, status, msg);
}

// Fails when the drawing platform did not start; otherwise opens the catalogues, with the nebula
// catalogue only when wantNebula is true.
bool sRenderJob::Prepare(const GuiScope& gui, bool wantNebula, sSky& sky,
                         std::string& err) const
{
    if (!gui.Ok()) {
        err = "cannot start the drawing platform";
        return false;
    }
    return OpenCatalogues(who, workDir, wantNebula, sky, err);
}

// Hands the catalogues to the atlas and makes the models before listing the bodies into it; the
// place's longitude and latitude go from degrees to radians (90° becomes π/2) before the instant
// is set.
void sRenderJob::SetUpAtlas(TAtlas& atlas, sSky& sky) const
{
    atlas.star = sky.star.get();
    atlas.nebulaCat = sky.nebula.get();
    sky.MakeModels();
    sky.bodies->List(atlas.body);
    atlas.SetChar(0);
    atlas.SetFont("Arial");
    atlas.SetLng(place.lon * kPi / 180);
    atlas.SetLat(place.lat * kPi / 180);
    atlas.SetMJD(mjd);
}

void sRenderJob::OpenOrbits(sSky& sky) const
{
    for (const std::string& p : sky.OpenOrbits(workDir))
        Note(who, p + " (left out)");
}

// Fills in the page fields that come from the job: the look, the place name in UTF-8 and the zone;
// a zone is shown when --zone was given or the place has a time zone.
void sRenderJob::CompleteInfo(sChartPageInfo& info) const
{
    info.look = look;
    info.placeName = plat::UserTextToUtf8(place.name);
    info.hasZone = args.Has("zone") || !place.tz.empty();
    info.zone = place.zone;
    info.summer = place.summer;
}

// Completes the page information and writes the atlas chart to the --out file in the chosen
// format.
int sRenderJob::WriteChart(TAtlas& atlas, sChartPageInfo info) const
{
    CompleteInfo(info);
    std::string err;
    if (!WriteChartFile(out, atlas, info, format, err))
        return Fail(opt::kExitFailed, err);
    return opt::kExitOk;
}

// Same as the atlas overload, for a THayami chart.
int sRenderJob::WriteChart(THayami& hay, sChartPageInfo info) const
{
    CompleteInfo(info);
    std::string err;
    if (!WriteChartFile(out, hay, info, format, err))
        return Fail(opt::kExitFailed, err);
    return opt::kExitOk;
}

// Writes the 8-bit surface with its colour table as a PNG picture of w by h pixels.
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
    std::vector<cli::sForm> forms;
    // Collects the kinds' names for messages and their forms for the usage text; finder and
    // atlas-book are added after the kinds.
    for (const sKind& k : kKinds) {
        names += std::string(names.empty() ? "" : ", ") + k.form.words;
        forms.push_back(k.form);
    }
    // The books read their own options (they need no --utc).
    for (const cli::sForm* f : {&cli::kFinderForm, &cli::kAtlasBookForm}) {
        names += std::string(", ") + f->words;
        forms.push_back(*f);
    }
    const cli::sNote notes[] = {cli::kObjectKindNote};
    const cli::sCommandDecl decl = {"render", forms, notes};
    auto help = [&](const std::string& who) {
        const std::string usage = cli::UsageText(decl);
        std::fputs(usage.c_str(), stdout);
        return cli::FinishOutput(who);
    };
    const std::vector<std::string>& all = prog.commandArgs;
    // --help is recognised only as the first argument, before any kind, and prints the usage of
    // every form.
    if (!all.empty() && all[0] == "--" + std::string(opt::kHelpOption.name))
        return help("render");
    // The kind must come first; an option in its place is reported as a missing kind.
    if (all.empty() || all[0].compare(0, 2, "--") == 0)
        return cli::Fail("render", opt::kExitUsage, "missing chart kind (" + names + ")");
    // finder and atlas-book receive the remaining arguments and read their own options.
    if (all[0] == "finder")
        return cli::RenderFinder(prog, std::vector<std::string>(all.begin() + 1, all.end()));
    if (all[0] == "atlas-book")
        return cli::RenderAtlasBook(prog, std::vector<std::string>(all.begin() + 1, all.end()));
    for (const sKind& k : kKinds) {
        if (all[0] != k.form.words)
            continue;
        cli::sRenderJob job;
        job.who = std::string("render ") + k.form.words;
        std::string err;
        const std::vector<std::string> rest(all.begin() + 1, all.end());
        // The arguments are parsed against the matched kind's form alone, so another kind's
        // options are refused.
        if (!job.args.Parse(rest, cli::ParserOptions({&k.form, 1}), 0, err))
            return job.Fail(opt::kExitUsage, err);
        if (job.args.Has(opt::kHelpOption.name))
            return help(job.who);
        int status = opt::kExitUsage;
        // Status starts as a usage error, and CommandWorkDir can set a different exit status on
        // failure.
        if (!opt::CommandWorkDir(prog, job.args, job.workDir, err, &status))
            return job.Fail(status, err);
        // The first time option gives the instant; the zone is then applied to the place at that
        // instant.
        if (!job.args.Date(cli::kTimeOptions[0].name, job.mjd, err)
            || !opt::ReadPlace(job.args, job.place, err))
            return job.Fail(opt::kExitUsage, err);
        opt::ApplyZoneAt(job.place, job.mjd);
        job.out = job.args.Value("out");
        // --out is required, and the message names the extensions this kind accepts.
        if (job.out.empty())
            return job.Fail(opt::kExitUsage, std::string("--out ") + (k.pages ? "FILE.png|.pdf|.svg" : "FILE.png") + " is required");
        // The output options are checked before the output path, and both before anything is
        // drawn.
        if (!ReadOutput(k, job, err) || !cli::CheckOutPath(job.out, err))
            return job.Fail(opt::kExitUsage, err);
        return k.run(job);
    }
    // No kind matched; the message lists the accepted kinds.
    return cli::Fail("render", opt::kExitUsage,
                     "unknown chart kind '" + all[0] + "' (" + names + ")");
}
