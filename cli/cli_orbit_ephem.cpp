// "orvane3 ephem --body NAME" for an imported comet or minor planet: the
// body is looked up in the working folder's Orbits folder when NAME is none
// of the built-in bodies, and printed as the planets are (text lines of the
// information pane, or one JSON record).
#include "cli/cli_common.h"
#include "ephem/orbit_store.h"
#include "session/object_info.h"
#include "platform/files.h"
#include "platform/textconv.h"
#include "platform/usertext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string JsonText(const std::string& s)
{
    std::string o;
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            o += '\\';
            o += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            o += buf;
        } else {
            o += static_cast<char>(c);
        }
    }
    return o;
}

// A clock time as a quoted JSON string, or null when there is no rise or set.
std::string JsonClock(std::optional<double> local)
{
    return local ? "\"" + infotext::ClockText(local) + "\"" : "null";
}

} // namespace

int RunOrbitEphem(const cli::sTimePlaceArgs& tp, const std::string& name, bool json)
{
    sSky sky;
    sky.dir = tp.workDir;
    // sky.dir must be set before this call, because the orbit catalogue is read from that working
    // folder.
    const TOrbitCatalogue& cat = cli::Orbits("ephem", sky);
    // A result at or past Count() means no imported body has this name.
    const std::size_t k = FindOrbitByName(cat, name);
    if (k >= cat.Count())
        return cli::Fail("ephem", opt::kExitUsage,
                         "unknown --body '" + plat::MessageText(name) + "'");
    const sOrbit body = cat.Get(k);
    sky.MakeModels();
    cli::SetSkyPlace(tp.place, tp.mjd, sky);
    const sInfoContext ctx{sky};
    const double mjd = sky.clock.GetMJD();
    sBodySnapshot s;
    // A body without a position at this instant is reported as a failure, not as a usage error.
    if (!OrbitPlace(body, mjd, s))
        return cli::Fail("ephem", opt::kExitFailed,
                         "no position for '" + plat::MessageText(body.name) + "' at this instant");
    const sObjInfo info = BuildOrbitInfo(ctx, body);
    if (json) {
        double tra = 0, tdec = 0, tdist = 0;
        // Parallax turns the geocentric place into the topocentric right ascension and declination
        // printed as topo_ra_deg and topo_dec_deg.
        sky.loc.Parallax(mjd, s.ra, s.dec, s.deltaKm, tra, tdec, tdist);
        char mag[32] = "null";
        // The magnitude stays JSON null when the body has no magnitude model.
        if (body.magModel != eOrbitMag::None)
            std::snprintf(mag, sizeof mag, "%.3f", s.mag);
        std::printf("[\n  {\"body\": \"%s\", \"kind\": \"%s\", \"ra_deg\": %.6f, \"dec_deg\": %.6f, "
                    "\"topo_ra_deg\": %.6f, \"topo_dec_deg\": %.6f, \"delta_au\": %.9f, "
                    "\"r_au\": %.9f, \"mag\": %s, \"elong_deg\": %.6f, \"alt_deg\": %.6f, "
                    "\"az_deg\": %.6f, \"rise\": %s, \"set\": %s, \"epoch_mjd\": %.6f, %s}\n]\n",
                    JsonText(body.name).c_str(),
                    body.kind == eOrbitKind::Comet ? "comet" : "minor planet", s.ra / kDeg,
                    s.dec / kDeg, tra / kDeg, tdec / kDeg, s.deltaAu, s.rAu, mag,
                    s.elong / kDeg, info.alt.value_or(0) / kDeg, info.az.value_or(0) / kDeg,
                    JsonClock(info.rise).c_str(), JsonClock(info.set).c_str(), body.epoch,
                    cli::JsonPlaceMembers(sky.place).c_str());
        return cli::FinishOutput("ephem");
    }
    // The text output is the place's lines followed by the body's lines, in the layout used for
    // planets.
    std::vector<std::string> lines = BuildObjInfo(ctx, sObjectId{eObjKind::Place, 0}).lines;
    lines.insert(lines.end(), info.lines.begin(), info.lines.end());
    // The angle texts are in the Western code page; the names are UTF-8.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const bool named = n == 1;
        std::string line = lines[n];
        if (named) {
            const std::size_t at = line.find(body.name);
            line = plat::Cp1252ToUtf8(line.substr(0, at)) + body.name +
                   plat::Cp1252ToUtf8(line.substr(at + body.name.size()));
        } else {
            line = plat::Cp1252ToUtf8(line);
        }
        std::printf("%s\n", line.c_str());
    }
    return cli::FinishOutput("ephem");
}
