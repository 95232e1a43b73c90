// "orvane3 render planisphere": the whole-sky disc for a place and instant,
// drawn by the same class the main window uses and written as a PNG file.
// Needs no display (Qt's offscreen platform is used when none is chosen).
//
//   orvane3 render planisphere --utc YYYY-MM-DDTHH:MM[:SS] [--lon DEG]
//                              [--lat DEG] [--size 280] [--rim] --out FILE.png
//
// The place defaults to the first default place, as for "orvane3 ephem".
#include "app/cli_common.h"
#include "catalog/star.h"
#include "planisphere/hayami.h"
#include "platform/files.h"


#include <cstdio>
#include <cstring>
#include <memory>
#include <string>


namespace {

constexpr double kDefaultLon = 0.1;      // Old Greenwich Observatory
constexpr double kDefaultLat = 52.21667;
constexpr int kDefaultSize = 280;        // the main window's planisphere
constexpr int kMaxSize = 4096;

int Fail(const std::string& msg)
{
    std::fprintf(stderr, "orvane3 render planisphere: %s\n", msg.c_str());
    return 2;
}

} // namespace

int RunRenderPlanisphere(int argc, char** argv)
{
    const char* utc = nullptr;
    const char* out = nullptr;
    double lon = kDefaultLon, lat = kDefaultLat;
    int size = kDefaultSize;
    bool rim = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rim") {
            rim = true;
            continue;
        }
        if (a != "--utc" && a != "--lon" && a != "--lat" && a != "--size" && a != "--out")
            return Fail(a.compare(0, 2, "--") == 0 ? "unknown option " + a
                                                   : "unexpected argument '" + a + "'");
        if (i + 1 >= argc)
            return Fail("missing value for " + a);
        const char* v = argv[++i];
        if (a == "--utc") {
            utc = v;
        } else if (a == "--out") {
            out = v;
        } else if (a == "--lon") {
            if (!cli::ToDouble(v, lon) || lon < -180 || lon > 180)
                return Fail("--lon must be degrees in -180..180 (east positive)");
        } else if (a == "--lat") {
            if (!cli::ToDouble(v, lat) || lat < -90 || lat > 90)
                return Fail("--lat must be degrees in -90..90");
        } else if (!cli::ToInt(v, 16, kMaxSize, size)) {
            return Fail("--size must be pixels in 16.." + std::to_string(kMaxSize));
        }
    }
    double mjd = 0;
    if (!utc || !cli::ParseUtc(utc, mjd))
        return Fail("--utc YYYY-MM-DDTHH:MM[:SS] is required");
    if (!out || !*out)
        return Fail("--out FILE.png is required");
    const cli::GuiScope gui;
    if (!gui.Ok())
        return Fail("cannot start the drawing platform");

    TStar star(plat::JoinPath(plat::ShippedDataDir(), "Star.dat").c_str());
    auto bodies = std::make_unique<cli::Bodies>();
    auto hay = std::make_unique<THayami>(1, size, size);
    hay->star = &star;
    bodies->List(hay->body);
    hay->SetLng(lon * kPi / 180);
    hay->SetLat(lat * kPi / 180);
    hay->SetMJD(mjd);
    hay->DrawHayami(rim ? 1 : 0);

    const TDIB& dib = hay->dib;
    if (!cli::WritePng(dib, dib.width, dib.height, out)) {
        std::fprintf(stderr, "orvane3 render planisphere: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
