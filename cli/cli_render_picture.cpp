// "orvane3 render picture": the 93 x 75 object picture of the main window
// for one object, written as a PNG file through the atlas palette. Its
// options are declared with the other chart kinds in cli_render.cpp.
#include "render/object_picture.h"
#include "cli/cli_render.h"
#include "session/object_names.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/orbit_store.h"
#include "platform/files.h"
#include "render/atlas.h"


#include <cstdio>
#include <memory>
#include <string>

namespace cli {

int RenderPicture(const sRenderJob& job)
{
    const opt::Args& a = job.args;
    std::string err;
    // realistic defaults to 1, and index to 0, which a type-1 click point may keep.
    int type = 0, index = 0, realistic = 1;
    const bool byName = a.Has("object");
    // --object stands in for both --type and --index, so giving it with either one is refused.
    if (byName && (a.Has("type") || a.Has("index")))
        return job.Fail(opt::kExitUsage, "give either --object NAME or --type T [--index I]");
    if (!byName && !a.Has("type"))
        return job.Fail(opt::kExitUsage, "--type is required: 1 (click point), 2 (star), 3 (body), "
                                         "4 (deep sky), 5 (Galilean satellite), 6 (imported comet) or "
                                         "7 (imported minor planet)");
    if (!a.Integer("type", 1, 7, type, err) || !a.Integer("index", 0, 1000000000, index, err)
        || !a.Integer("realistic", 0, 1, realistic, err))
        return job.Fail(opt::kExitUsage, err);
    // Every type except 1 needs --index unless --object supplies it.
    if (!byName && !a.Has("index") && type != 1)
        return job.Fail(opt::kExitUsage, "--index is required for this type");
    // The lower bound 0 comes from the range read above; a body's index must also stay at 9 or
    // below.
    if (type == 3 && index > 9)
        return job.Fail(opt::kExitUsage,
                        "--index of a body must be 0..9 (0 Mercury .. 7 Pluto, 8 Sun, 9 Moon)");
    if (type == 5 && (index < 11 || index > 14))
        return job.Fail(opt::kExitUsage, "--index of a Galilean satellite must be 11..14");

    auto sky = std::make_unique<sSky>();
    const GuiScope gui;
    if (!job.Prepare(gui, true, *sky, err))
        return job.Fail(opt::kExitFailed, err);
    if (byName) {
        // A whole name, as info --object takes it.
        std::string namesWarning;
        const auto named = FindNamedObject("render", a.Value("object"), *sky, namesWarning);
        // A failed lookup that came with a warning is a failed run; a plain unknown name is a
        // usage error.
        if (!named && !namesWarning.empty())
            return job.Fail(opt::kExitFailed,
                            "unknown --object '" + a.Value("object") + "' (" + namesWarning + ")");
        if (!named)
            return job.Fail(opt::kExitUsage, "unknown --object '" + a.Value("object") + "'");
        type = named->Number();
        index = named->index;
    }
    const sObjectId id = *sObjectId::Of(type, index);
    // Star and deep-sky indexes are bounded only here, because the counts come from the catalogues
    // Prepare loaded.
    if (id.kind == eObjKind::Star && index >= sky->star->count)
        return job.Fail(opt::kExitUsage,
                        "--index of a star must be below " + std::to_string(sky->star->count));
    if (id.kind == eObjKind::DeepSky && index >= sky->nebula->count)
        return job.Fail(opt::kExitUsage, "--index of a deep-sky object must be below "
                                             + std::to_string(sky->nebula->count));

    if (id.kind == eObjKind::Comet || id.kind == eObjKind::MinorPlanet) {
        // The sky's folder is set before Orbits reads the working folder's stored orbits.
        sky->dir = job.workDir;
        const TOrbitCatalogue& orbits = Orbits("render", *sky);
        if (static_cast<std::size_t>(index) >= orbits.Count())
            return job.Fail(opt::kExitUsage,
                            orbits.Count() == 0
                                ? std::string("no comets or minor planets are imported (see import-orbits)")
                                : "--index of an imported body must be below " +
                                      std::to_string(orbits.Count()));
        // The index must also name the kind asked for: an index that is in range but holds a minor
        // planet is refused for --type 6.
        if (OrbitObjectId(orbits, static_cast<std::size_t>(index)) != id)
            return job.Fail(opt::kExitUsage, "--index " + std::to_string(index) + " is no " +
                                                 (type == 6 ? "comet" : "minor planet"));
    }

    TAtlas atlas(1, kObjPictureW, kObjPictureH);
    job.SetUpAtlas(atlas, *sky);
    // The ratio is set before the picture is sized, because Px turns design pixels into device
    // pixels at that ratio.
    atlas.SetRatio(job.ratio);

    // The picture surface shares the atlas palette; it holds the picture
    // at the ratio.
    TDIB pic;
    pic.AddPalette(&atlas.dib);
    pic.Create(atlas.draw.Px(kObjPictureW), atlas.draw.Px(kObjPictureH));
    DrawObjectPicture(atlas, pic, sky->star.get(), id, realistic, sky->orbits.get());
    // Writes the surface at the width and height it was actually made with, not the design size.
    return job.Write(pic, pic.width, pic.height);
}

} // namespace cli
