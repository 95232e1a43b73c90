// "orvane3 render planisphere": the whole-sky disc for a place and instant,
// drawn by the same class the main window uses and written as a PNG file.
// Needs no display (Qt's offscreen platform is used when none is chosen).
//
#include "cli/cli_render.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "planisphere/hayami.h"
#include "platform/files.h"


#include <cmath>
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
    auto sky = std::make_unique<sSky>();
    const GuiScope gui;
    if (!job.Prepare(gui, false, *sky, err))
        return job.Fail(opt::kExitFailed, err);

    // --size is in design pixels; the surface holds the disc at the ratio.
    const int device = job.ratio == 1 ? size : static_cast<int>(std::lround(size * job.ratio));
    auto hay = std::make_unique<THayami>(1, device, device);
    hay->SetRatio(job.ratio);
    hay->star = sky->star.get();
    sky->bodies->List(hay->body);
    job.OpenOrbits(*sky);
    hay->SetOrbits(sky->orbits.get());
    hay->SetLng(job.place.lon * kPi / 180);
    hay->SetLat(job.place.lat * kPi / 180);
    hay->SetMJD(job.mjd);
    sChartPageInfo info = PlanispherePageInfo(*hay);
    info.rim = rim;
    return job.WriteChart(*hay, info);
}

} // namespace cli
