// "orvane3 render KIND ...": draws a chart with the same classes the window
// uses and writes its 8-bit surface through its palette as a PNG file. Needs
// no display (Qt's offscreen platform is used when none is chosen).
//
//   orvane3 render atlas --utc YYYY-MM-DDTHH:MM[:SS] [--lon DEG] [--lat DEG]
//                        [--ra-h H] [--dec-deg D] [--scale S] [--sens N]
//                        [--width W] [--height H] [--switches 11001011]
//                        --out FILE.png
//
// Each chart kind is one entry of kKinds below.
#include "app/cli_common.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "render/atlas.h"


#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using cli::Get;
using cli::Options;
using cli::ToDouble;
using cli::ToInt;

int RenderPictureKind(const Options& opt); // cli_render_picture.cpp

namespace {

int Fail(const char* kind, const std::string& msg)
{
    std::fprintf(stderr, "orvane3 render%s%s: %s\n", kind ? " " : "", kind ? kind : "", msg.c_str());
    return 2;
}

int RenderAtlas(const Options& opt)
{
    const char* kind = "atlas";
    const std::string unknown = cli::UnknownOption(
        opt, {"utc", "lon", "lat", "ra-h", "dec-deg", "scale", "sens", "width", "height", "switches", "out"});
    if (!unknown.empty())
        return Fail(kind, "unknown option --" + unknown);
    auto get = [&](const char* k) { return Get(opt, k); };
    double mjd = 0;
    if (!cli::ParseUtc(get("utc"), mjd))
        return Fail(kind, "--utc YYYY-MM-DDTHH:MM[:SS] is required");
    std::string out = get("out");
    if (out.empty())
        return Fail(kind, "--out FILE.png is required");

    // Defaults of the main window: centre 1.4835 rad (about 5h40m), +0,
    // scale 1000, sensitivity 0, the chart frame's size and switches.
    double raH = 1.4835 * 12 / kPi, decD = 0, lonD = 139.5, latD = 35.5;
    int scale = 1000, sens = 0, width = 476, height = 499;
    std::string sw = "11001011";
    if (!get("ra-h").empty() && (!ToDouble(get("ra-h"), raH) || raH < 0 || raH >= 24))
        return Fail(kind, "--ra-h must be hours in 0..24");
    if (!get("dec-deg").empty() && (!ToDouble(get("dec-deg"), decD) || decD < -90 || decD > 90))
        return Fail(kind, "--dec-deg must be degrees in -90..90");
    if (!get("lon").empty() && (!ToDouble(get("lon"), lonD) || lonD < -180 || lonD > 180))
        return Fail(kind, "--lon must be degrees in -180..180 (east positive)");
    if (!get("lat").empty() && (!ToDouble(get("lat"), latD) || latD < -90 || latD > 90))
        return Fail(kind, "--lat must be degrees in -90..90");
    if (!get("scale").empty() && !ToInt(get("scale"), 1, 100000000, scale))
        return Fail(kind, "--scale must be pixels per radian, 1..100000000");
    if (!get("sens").empty() && !ToInt(get("sens"), -5, 5, sens))
        return Fail(kind, "--sens must be -5..5");
    if (!get("width").empty() && !ToInt(get("width"), 1, 8192, width))
        return Fail(kind, "--width must be 1..8192");
    if (!get("height").empty() && !ToInt(get("height"), 1, 8192, height))
        return Fail(kind, "--height must be 1..8192");
    if (!get("switches").empty()) {
        sw = get("switches");
        if (sw.size() != 8 || sw.find_first_not_of("01") != std::string::npos)
            return Fail(kind, "--switches needs eight digits 0/1 (MilkyWay, Constellation, Bayer, "
                              "Flamsteed, StarName, Nebula, Grid, Realistic)");
    }
    const cli::GuiScope gui;
    if (!gui.Ok())
        return Fail(kind, "cannot start the drawing platform");

    std::string dataDir = plat::ShippedDataDir();
    TStar star(plat::JoinPath(dataDir, "Star.dat").c_str());
    TNebula nebula(plat::JoinPath(dataDir, "Unsta.dat").c_str());
    auto bodies = std::make_unique<cli::Bodies>();

    TAtlas atlas(1, width, height);
    atlas.star = &star;
    atlas.nebulaCat = &nebula;
    bodies->List(atlas.body);
    atlas.SetChar(0);
    atlas.SetFont("Arial");
    atlas.SetLng(lonD * kPi / 180);
    atlas.SetLat(latD * kPi / 180);
    atlas.SetMJD(mjd);
    atlas.SetWidth(width);
    atlas.SetHeight(height);
    atlas.SetScale(scale);
    atlas.SetSens(sens);
    atlas.SetRa(raH * kPi / 12);
    atlas.SetDec(decD * kPi / 180);
    atlas.SetMilkyway(sw[0] - '0');
    atlas.SetConstellation(sw[1] - '0');
    atlas.SetBayer(sw[2] - '0');
    atlas.SetFlamsteed(sw[3] - '0');
    atlas.SetStarName(sw[4] - '0');
    atlas.SetNebula(sw[5] - '0');
    atlas.SetGrid(sw[6] - '0');
    atlas.SetRealistic(sw[7] - '0');
    atlas.DrawAtlas();
    if (!cli::WritePng(atlas.dib, atlas.width, atlas.height, out)) {
        std::fprintf(stderr, "orvane3 render atlas: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

struct Kind {
    const char* name;
    int (*run)(const Options&);
};

// Chart kinds of the command; further kinds are added here.
const Kind kKinds[] = {
    {"atlas", RenderAtlas},
    {"picture", RenderPictureKind}, // cli_render_picture.cpp
};

} // namespace

int RunRenderPlanisphere(int argc, char** argv); // cli_render_planisphere.cpp

int RunRenderCommand(int argc, char** argv)
{
    std::string names;
    for (const Kind& k : kKinds)
        names += std::string(names.empty() ? "" : ", ") + k.name;
    names += ", planisphere"; // takes a bare --rim flag, so it reads argv itself
    if (argc >= 3 && std::strcmp(argv[2], "planisphere") == 0)
        return RunRenderPlanisphere(argc, argv);
    if (argc < 3)
        return Fail(nullptr, "missing chart kind (" + names + ")");
    for (const Kind& k : kKinds) {
        if (std::strcmp(argv[2], k.name) != 0)
            continue;
        Options opt;
        std::string err;
        if (!cli::ParseOptions(argc, argv, 3, opt, err))
            return Fail(k.name, err);
        return k.run(opt);
    }
    return Fail(nullptr, std::string("unknown chart kind '") + argv[2] + "' (" + names + ")");
}
