// "orvane3 info": the lines the information pane shows for one object at one
// instant and place, built by the same code as the window's. Needs no
// display.
#include "cli/cli_common.h"
#include "session/object_info.h"
#include "session/object_names.h"
#include "ephem/orbit_store.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/textconv.h"
#include "platform/usertext.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// An object by name, or by kind and number.
const opt::OptionDef kByName[] = {
    {"object", opt::Kind::Value, "NAME",
     "the object by its whole name: M31, NGC 224, IC 434, Sun, Moon, Jupiter, Io, Sirius, "
     "Acamar, alpha Lyr, 10 UMa, HIP 91262, HD 172167, Whirlpool Galaxy, an imported comet or "
     "minor planet (2P/Encke, Ceres, 85, (85) Io), ...",
     true}};
// Selection by kind and number; --ra-h and --dec-deg give the click point of type 1.
const opt::OptionDef kByType[] = {
    {"type", opt::Kind::Value, "T", "the object by kind, 0..7", true},
    {"index", opt::Kind::Value, "I", "its number, with --type 2 to 7"},
    {"ra-h", opt::Kind::Value, "H", "the point's right ascension in hours (J2000), with --type 1"},
    {"dec-deg", opt::Kind::Value, "D",
     "the point's declination in degrees (J2000), with --type 1"}};
const opt::OptionDef kJson[] = {
    {"json", opt::Kind::Flag, "", "one JSON object instead of the text"}};

// Two forms that differ only in how the object is chosen: by name, or by --type and --index.
const cli::sForm kForms[] = {{"", {cli::kTimeOptions, kByName, kJson, opt::kPlaceOptions}},
                             {"", {cli::kTimeOptions, kByType, kJson, opt::kPlaceOptions}}};
const cli::sNote kNotes[] = {cli::kObjectKindNote};
const cli::sCommandDecl kCommand = {"info", kForms, kNotes};

int Fail(int status, const std::string& msg)
{
    return cli::Fail("info", status, msg);
}

// A JSON string of UTF-8 text.
std::string JsonUtf8(const std::string& s)
{
    return cli::JsonString(s);
}

// A JSON string of the text's Western bytes.
std::string JsonText(const std::string& bytes)
{
    // Text such as names and clock times is in the Western code page and is converted to UTF-8
    // before JSON quoting.
    return JsonUtf8(plat::Cp1252ToUtf8(bytes));
}

// Absent values become JSON null; present ones are scaled and printed with fixed decimals, e.g.
// 0.5 with scale 1 and 2 decimals gives "0.50".
std::string JsonNumber(std::optional<double> v, double scale, int decimals)
{
    if (!v)
        return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, *v * scale);
    return buf;
}

// Writes the object's identity, positions, rise, set, magnitude and size as one JSON line, with
// the place members appended last; each angle is multiplied by 1/kDeg.
void PrintJson(sObjectId id, const sObjInfo& info, const sPlace& place)
{
    const double toDeg = 1 / kDeg;
    std::printf("{\"type\": %d, \"index\": %d, \"name\": %s, \"designation\": %s, "
                "\"ra_deg\": %s, \"dec_deg\": %s, \"ra_j2000_deg\": %s, \"dec_j2000_deg\": %s, "
                "\"alt_deg\": %s, \"az_deg\": %s, \"rise\": %s, \"set\": %s, \"mag\": %s, "
                "\"size_arcmin\": %s, %s}\n",
                id.Number(), id.index, JsonText(info.name).c_str(), JsonText(info.designation).c_str(),
                JsonNumber(info.ra, toDeg, 6).c_str(), JsonNumber(info.dec, toDeg, 6).c_str(),
                JsonNumber(info.raJ2000, toDeg, 6).c_str(),
                JsonNumber(info.decJ2000, toDeg, 6).c_str(), JsonNumber(info.alt, toDeg, 6).c_str(),
                JsonNumber(info.az, toDeg, 6).c_str(),
                info.rise ? JsonText(infotext::ClockText(info.rise)).c_str() : "null",
                info.set ? JsonText(infotext::ClockText(info.set)).c_str() : "null",
                JsonNumber(info.mag, 1, 2).c_str(), JsonNumber(info.sizeArcmin, 1, 3).c_str(),
                cli::JsonPlaceMembers(place).c_str());
}

} // namespace

int RunInfoCommand(const opt::sProgramArgs& prog)
{
    cli::sTimePlaceArgs tp;
    const int status = cli::ParseTimePlace(kCommand, prog, tp);
    if (status >= 0)
        return status;
    const opt::Args& args = tp.args;
    std::string err;

    const bool byName = args.Has("object");
    // Exactly one of --object and --type must be given: both, or neither, is a usage error.
    if (byName == args.Has("type"))
        return Fail(opt::kExitUsage, "give either --object NAME or --type T");
    if (byName && args.Has("index"))
        return Fail(opt::kExitUsage, "--index goes with --type, not with --object");
    int type = 0, index = 0;
    double raH = 0, decD = 0;
    // With --type the kind must be 0..7, and --index is parsed within the full range of a 32-bit
    // int.
    if (!byName
        && (!args.Integer("type", 0, 7, type, err)
            || !args.Integer("index", -2147483647, 2147483647, index, err)))
        return Fail(opt::kExitUsage, err);
    // Types 0 and 1 need no number; types 2 to 7 do.
    if (!byName && type >= 2 && !args.Has("index"))
        return Fail(opt::kExitUsage, "--index is required for --type " + std::to_string(type));
    const bool click = !byName && type == 1;
    if (!click && (args.Has("ra-h") || args.Has("dec-deg")))
        return Fail(opt::kExitUsage, "--ra-h and --dec-deg go with --type 1 only");
    if (click && (!args.Has("ra-h") || !args.Has("dec-deg")))
        return Fail(opt::kExitUsage, "--type 1 needs the click point as --ra-h H --dec-deg D");
    // Number accepts 24 at its upper bound, so the check below excludes it; 24 h is the same point
    // as 0 h.
    if (!args.Number("ra-h", 0, 24, raH, err) || !args.Number("dec-deg", -90, 90, decD, err))
        return Fail(opt::kExitUsage, err);
    if (raH >= 24)
        return Fail(opt::kExitUsage, "--ra-h must be a number in 0..24 (24 excluded)");
    if (type == 3 && (index < 0 || index > 9))
        return Fail(opt::kExitUsage, "--index of a body must be 0..9 (0 Mercury .. 7 Pluto, 8 Sun, 9 Moon)");
    if (type == 5 && (index < 11 || index > 14))
        return Fail(opt::kExitUsage, "--index of a Galilean satellite must be 11..14");

    // The catalogues, when the object is looked up in them.
    auto sky = std::make_unique<sSky>();
    sky->MakeModels();
    // Catalogues are opened only for a name lookup and for types 2 and 4; the other kinds need
    // only the models made above.
    if (byName || type == 2 || type == 4) {
        if (!cli::OpenCatalogues("info", tp.workDir, true, *sky, err))
            return Fail(opt::kExitFailed, err);
    }
    if (!byName && (type == 6 || type == 7)) {
        // The imported bodies: the index is the body's place among them all,
        // and the body must be of the kind asked for.
        sky->dir = tp.workDir;
        const TOrbitCatalogue& orbits = cli::Orbits("info", *sky);
        const char* what = type == 6 ? "comet" : "minor planet";
        // The index counts across all imported bodies, so it must be below Count() and must then
        // name a body of the requested kind: --type 6 with an index that holds a minor planet is
        // refused.
        if (index < 0 || static_cast<std::size_t>(index) >= orbits.Count())
            return Fail(opt::kExitUsage,
                        orbits.Count() == 0
                            ? std::string("no comets or minor planets are imported (see import-orbits)")
                            : "--index of an imported body must be 0.." + std::to_string(orbits.Count() - 1));
        if (OrbitObjectId(orbits, static_cast<std::size_t>(index)).Number() != type)
            return Fail(opt::kExitUsage, "--index " + std::to_string(index) + " is no " + what);
    }
    // For --type this is the final identity; a name lookup replaces it below.
    std::optional<sObjectId> id = sObjectId::Of(type, index);
    if (byName) {
        std::string namesWarning;
        id = cli::FindNamedObject("info", args.Value("object"), *sky, namesWarning);
        // A lookup that fails with a names warning is a failure to read names, not a usage error,
        // so it exits with kExitFailed.
        if (!id && !namesWarning.empty())
            return Fail(opt::kExitFailed, "unknown --object '" + args.Value("object") + "' (" + namesWarning + ")");
        if (!id)
            return Fail(opt::kExitUsage, "unknown --object '" + args.Value("object") + "'");
    }
    if (id->kind == eObjKind::Star && (id->index < 0 || id->index >= sky->star->count))
        return Fail(opt::kExitUsage,
                    "--index of a star must be 0.." + std::to_string(sky->star->count - 1));
    if (id->kind == eObjKind::DeepSky && (id->index < 0 || id->index >= sky->nebula->count))
        return Fail(opt::kExitUsage,
                    "--index of a deep-sky object must be 0.." + std::to_string(sky->nebula->count - 1));
    // Place and click point have a single entry, so whatever index was given becomes 0.
    if (id->kind == eObjKind::Place || id->kind == eObjKind::ClickPoint)
        id->index = 0;

    // Place and instant must be set on the sky before the information is built, since positions,
    // altitude and rise and set depend on them.
    cli::SetSkyPlace(tp.place, tp.mjd, *sky);
    // The click point is passed in radians: --ra-h 6 gives 6·π/12 = π/2, and --dec-deg 45 gives
    // 45·kDeg.
    const sInfoContext ctx{*sky, raH * kPi / 12, decD * kDeg};
    const sObjInfo info = BuildObjInfo(ctx, *id);
    if (args.Has("json")) {
        PrintJson(*id, info, sky->place);
    } else {
        for (const std::string& line : info.lines)
            std::printf("%s\n", infotext::LineUtf8(id->Number(), line, sky->place.name).c_str());
    }
    // The exit status comes from finishing stdout, so a failed write is reported after the lines
    // are printed.
    return cli::FinishOutput("info");
}
