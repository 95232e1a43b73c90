// "orvane3 render picture": the 93 x 75 object picture of the main window
// for one object, written as a PNG file through the atlas palette. Its
// options are declared with the other chart kinds in cli_render.cpp.
#include "render/object_picture.h"
#include "cli/cli_render.h"
#include "session/object_names.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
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
    int type = 0, index = 0, realistic = 1;
    const bool byName = a.Has("object");
    if (byName && (a.Has("type") || a.Has("index")))
        return job.Fail(opt::kExitUsage, "give either --object NAME or --type T [--index I]");
    if (!byName && !a.Has("type"))
        return job.Fail(opt::kExitUsage, "--type is required: 1 (click point), 2 (star), 3 (body), "
                                         "4 (deep sky) or 5 (Galilean satellite)");
    if (!a.Integer("type", 1, 5, type, err) || !a.Integer("index", 0, 1000000000, index, err)
        || !a.Integer("realistic", 0, 1, realistic, err))
        return job.Fail(opt::kExitUsage, err);
    if (!byName && !a.Has("index") && type != 1)
        return job.Fail(opt::kExitUsage, "--index is required for this type");
    if (type == 3 && index > 9)
        return job.Fail(opt::kExitUsage,
                        "--index of a body must be 0..9 (0 Mercury .. 7 Pluto, 8 Sun, 9 Moon)");
    if (type == 5 && (index < 11 || index > 14))
        return job.Fail(opt::kExitUsage, "--index of a Galilean satellite must be 11..14");

    sCatalogues cat;
    const GuiScope gui;
    if (!job.Prepare(gui, true, cat, err))
        return job.Fail(opt::kExitFailed, err);
    if (byName) {
        // A whole name, as info --object takes it.
        std::string namesWarning;
        const auto id = FindNamedObject(a.Value("object"), cat, namesWarning);
        if (!id && !namesWarning.empty())
            return job.Fail(opt::kExitFailed,
                            "unknown --object '" + a.Value("object") + "' (" + namesWarning + ")");
        if (!id)
            return job.Fail(opt::kExitUsage, "unknown --object '" + a.Value("object") + "'");
        type = id->type;
        index = id->index;
    }
    if (type == 2 && index >= cat.star->count)
        return job.Fail(opt::kExitUsage,
                        "--index of a star must be below " + std::to_string(cat.star->count));
    if (type == 4 && index >= cat.nebula->count)
        return job.Fail(opt::kExitUsage, "--index of a deep-sky object must be below "
                                             + std::to_string(cat.nebula->count));

    auto bodies = std::make_unique<Bodies>();
    TAtlas atlas(1, kObjPictureW, kObjPictureH);
    job.SetUpAtlas(atlas, cat, *bodies);

    // The picture surface shares the atlas palette.
    TDIB pic;
    pic.AddPalette(&atlas.dib);
    pic.Create(kObjPictureW, kObjPictureH);
    DrawObjectPicture(atlas, pic, cat.star.get(), type, index, realistic);
    return job.Write(pic, pic.width, pic.height);
}

} // namespace cli
