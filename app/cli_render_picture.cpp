// "orvane3 render picture": the 93 x 75 object picture of the main window
// for one object, written as a PNG file through the atlas palette.
//
//   orvane3 render picture --type T --index I --utc YYYY-MM-DDTHH:MM[:SS]
//                          [--lon DEG] [--lat DEG] [--realistic 0|1]
//                          --out FILE.png
//
// Types: 1 click point (index 0), 2 star record, 3 body (0 Mercury .. 7
// Pluto, 8 Sun, 9 Moon), 4 deep-sky record, 5 Galilean satellite (11..14).
#include "app/object_picture.h"
#include "app/cli_common.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "render/atlas.h"


#include <cstdio>
#include <memory>
#include <string>

using cli::Get;
using cli::ToDouble;
using cli::ToInt;

namespace {

// Argument and setup errors exit with 2; only a failed PNG write below returns 1.
int Fail(const std::string& msg)
{
    std::fprintf(stderr, "orvane3 render picture: %s\n", msg.c_str());
    return 2;
}

} // namespace

// All arguments are checked first. Then the Qt layer starts and the catalogues load, so index
// bounds for stars and deep-sky objects can be checked against the loaded counts. Last, the atlas
// is set up for place and time only, and it supplies the palette and state for drawing the
// picture.
int RenderPictureKind(const cli::Options& opt)
{
    const std::string unknown =
        cli::UnknownOption(opt, {"type", "index", "utc", "lon", "lat", "realistic", "out"});
    if (!unknown.empty())
        return Fail("unknown option --" + unknown);
    auto get = [&](const char* k) { return Get(opt, k); };
    int type = 0, index = 0, realistic = 1;
    // ToInt refuses empty text, so a missing --type fails here too.
    if (!ToInt(get("type"), 1, 5, type))
        return Fail("--type must be 1 (click point), 2 (star), 3 (body), 4 (deep sky) or 5 "
                    "(Galilean satellite)");
    // Only a click point (type 1) may omit --index; it then stays 0.
    if (get("index").empty() && type != 1)
        return Fail("--index is required for this type");
    if (!get("index").empty() && !ToInt(get("index"), 0, 1000000000, index))
        return Fail("--index must be a whole number, 0 or more");
    double mjd = 0;
    if (!cli::ParseUtc(get("utc"), mjd))
        return Fail("--utc YYYY-MM-DDTHH:MM[:SS] is required");
    std::string out = get("out");
    if (out.empty())
        return Fail("--out FILE.png is required");
    double lonD = 139.5, latD = 35.5;
    if (!get("lon").empty() && (!ToDouble(get("lon"), lonD) || lonD < -180 || lonD > 180))
        return Fail("--lon must be degrees in -180..180 (east positive)");
    if (!get("lat").empty() && (!ToDouble(get("lat"), latD) || latD < -90 || latD > 90))
        return Fail("--lat must be degrees in -90..90");
    if (!get("realistic").empty() && !ToInt(get("realistic"), 0, 1, realistic))
        return Fail("--realistic must be 0 or 1");
    // The lower bound 0 is already enforced by the --index check, so only the top needs testing.
    if (type == 3 && index > 9)
        return Fail("--index of a body must be 0..9 (0 Mercury .. 7 Pluto, 8 Sun, 9 Moon)");
    if (type == 5 && (index < 11 || index > 14))
        return Fail("--index of a Galilean satellite must be 11..14");

    // Must stay alive until the picture is drawn and written; it ends when the function returns.
    const cli::GuiScope gui;
    if (!gui.Ok())
        return Fail("cannot start the drawing platform");
    std::string dataDir = plat::ShippedDataDir();
    TStar star(plat::JoinPath(dataDir, "Star.dat").c_str());
    TNebula nebula(plat::JoinPath(dataDir, "Unsta.dat").c_str());
    // Checked after loading because the limit is the number of records actually read.
    if (type == 2 && index >= star.count)
        return Fail("--index of a star must be below " + std::to_string(star.count));
    if (type == 4 && index >= nebula.count)
        return Fail("--index of a deep-sky object must be below " + std::to_string(nebula.count));

    auto bodies = std::make_unique<cli::Bodies>();
    // The atlas is sized to the picture and given no centre, scale or switches. Only the
    // catalogues, bodies, font, place and time are set.
    TAtlas atlas(1, kObjPictureW, kObjPictureH);
    atlas.star = &star;
    atlas.nebulaCat = &nebula;
    bodies->List(atlas.body);
    atlas.SetChar(0);
    atlas.SetFont("Arial");
    atlas.SetLng(lonD * kPi / 180);
    atlas.SetLat(latD * kPi / 180);
    atlas.SetMJD(mjd);

    // The picture surface shares the atlas palette.
    TDIB pic;
    // WritePng later reads pic's colour table, which here is the atlas's.
    pic.AddPalette(&atlas.dib);
    pic.Create(kObjPictureW, kObjPictureH);
    DrawObjectPicture(atlas, pic, &star, type, index, realistic);

    // Writes the whole picture surface, whose size is set by Create above.
    if (!cli::WritePng(pic, pic.width, pic.height, out)) {
        std::fprintf(stderr, "orvane3 render picture: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
