// "orvane3 ephem": positions of the Sun, Moon, planets and Galilean satellites
// for one instant and place, as the information pane shows them. Needs no
// display.
#include "cli/cli_common.h"
#include "session/object_info.h"
#include "ephem/bodyset.h"
#include "ephem/movingriseset.h"
#include "platform/textconv.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int RunOrbitEphem(const cli::sTimePlaceArgs& tp, const std::string& name, bool json);

namespace {

// Bodies in output order: the body number of the object identity (type 3:
// 0..9, type 5: 11..14).
const int kOrder[14] = {8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14};

const opt::OptionDef kOptions[] = {
    {"body", opt::Kind::Value, "NAME",
     "one body only, by its name: Sun, Moon, Mercury .. Pluto, Io .. Callisto, or an imported comet or minor planet"},
    {"json", opt::Kind::Flag, "", "one JSON array of objects instead of the text"}};

const cli::sForm kForms[] = {{"", {cli::kTimeOptions, opt::kPlaceOptions, kOptions}}};
const cli::sCommandDecl kCommand = {"ephem", kForms};

int FindBody(const std::string& name)
{
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    for (int b : kOrder)
        if (lower(TPlanet::GetName(b, 2)) == lower(name))
            return b;
    return -1;
}

std::string JsonEscape(const std::string& s)
{
    std::string o;
    for (char c : s) {
        if (c == '"' || c == '\\')
            o += '\\';
        o += c;
    }
    return o;
}

// "\"HH:MM\"" or null.
std::string JsonClock(std::optional<double> local)
{
    return local ? "\"" + infotext::ClockText(local) + "\"" : "null";
}

// The identity of body or satellite number b.
sObjectId BodyId(int b)
{
    return {b >= 11 ? eObjKind::Satellite : eObjKind::Body, b};
}

void PrintJson(const sInfoContext& ctx, int b, bool last)
{
    const sSky& sky = ctx.sky;
    const double mjd = sky.clock.GetMJD();
    sBodySnapshot s;
    sky.bodies->Compute(b, mjd, s);
    double tra = 0, tdec = 0, tdist = 0;
    sky.loc.Parallax(mjd, s.ra, s.dec, s.deltaKm, tra, tdec, tdist);
    // The rest of the facts as the information text finds them.
    const sObjInfo info = BuildObjInfo(ctx, BodyId(b));
    std::printf("  {\"body\": \"%s\", \"ra_deg\": %.6f, \"dec_deg\": %.6f, "
                "\"topo_ra_deg\": %.6f, \"topo_dec_deg\": %.6f, \"delta_au\": %.9f, "
                "\"r_au\": %.9f, \"mag\": %.3f, \"elong_deg\": %.6f, "
                "\"diam_arcsec\": %.3f, \"phase\": %.4f, \"alt_deg\": %.6f, "
                "\"az_deg\": %.6f, \"rise\": %s, \"set\": %s, %s}%s\n",
                JsonEscape(TPlanet::GetNameA(b, 2)).c_str(), s.ra / kDeg, s.dec / kDeg,
                tra / kDeg, tdec / kDeg, s.deltaAu, s.rAu, s.mag, s.elong / kDeg,
                s.diam / kDeg * 3600, s.phase, info.alt.value_or(0) / kDeg,
                info.az.value_or(0) / kDeg, JsonClock(info.rise).c_str(),
                JsonClock(info.set).c_str(), cli::JsonPlaceMembers(sky.place).c_str(),
                last ? "" : ",");
}

} // namespace

int RunEphemCommand(const opt::sProgramArgs& prog)
{
    cli::sTimePlaceArgs tp;
    const int status = cli::ParseTimePlace(kCommand, prog, tp);
    if (status >= 0)
        return status;
    const opt::Args& args = tp.args;
    std::vector<int> list(std::begin(kOrder), std::end(kOrder));
    if (args.Has("body")) {
        const int body = FindBody(args.Value("body"));
        if (body < 0) // an imported comet or minor planet (cli_orbit_ephem.cpp)
            return RunOrbitEphem(tp, args.Value("body"), args.Has("json"));
        list = {body};
    }

    auto sky = std::make_unique<sSky>();
    sky->bodies = std::make_unique<sBodySet>();
    cli::SetSkyPlace(tp.place, tp.mjd, *sky);
    const sInfoContext ctx{*sky};
    if (args.Has("json")) {
        std::printf("[\n");
        for (std::size_t n = 0; n < list.size(); ++n)
            PrintJson(ctx, list[n], n + 1 == list.size());
        std::printf("]\n");
        return cli::FinishOutput("ephem");
    }
    // The place line, then the information pane's two lines per body; the
    // texts are in the Western code page, the terminal gets UTF-8.
    for (const std::string& line : BuildObjInfo(ctx, sObjectId{eObjKind::Place, 0}).lines)
        std::printf("%s\n", infotext::LineUtf8(0, line, sky->place.name).c_str());
    for (int b : list)
        for (const std::string& line : BuildObjInfo(ctx, BodyId(b)).lines)
            std::printf("%s\n", plat::Cp1252ToUtf8(line).c_str());
    return cli::FinishOutput("ephem");
}
