// "orvane3 render planisphere": the whole-sky disc for a place and instant,
// drawn by the same class the main window uses and written as a PNG file.
// Needs no display (Qt's offscreen platform is used when none is chosen).
//
#include "cli/cli_render.h"
#include "catalog/star.h"
#include "planisphere/hayami.h"
#include "platform/files.h"


#include <cstdio>
#include <cstring>
#include <memory>
#include <string>


namespace cli {

namespace {
constexpr int kDefaultSize = 280; // the main window's planisphere
constexpr int kMaxSize = 4096;
} // namespace

int RenderPlanisphere(const sRenderJob& job)
{
    std::string err;
    int size = kDefaultSize;
    if (!job.args.Integer("size", 16, kMaxSize, size, err))
        return job.Fail(opt::kExitUsage, err);
    const bool rim = job.args.Has("rim");
    sCatalogues cat;
    const GuiScope gui;
    if (!job.Prepare(gui, false, cat, err))
        return job.Fail(opt::kExitFailed, err);

    auto bodies = std::make_unique<Bodies>();
    auto hay = std::make_unique<THayami>(1, size, size);
    hay->star = cat.star.get();
    bodies->List(hay->body);
    hay->SetLng(job.place.lon * kPi / 180);
    hay->SetLat(job.place.lat * kPi / 180);
    hay->SetMJD(job.mjd);
    sChartPageInfo info = PlanispherePageInfo(*hay);
    info.rim = rim;
    return job.WriteChart(*hay, info);
}

} // namespace cli
