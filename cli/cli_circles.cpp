// "orvane3 circles": what the setting circles must read to point at a target
// at one instant and place, from the readings taken on reference stars; the
// navigation dialog's arithmetic and texts. Needs no display.
#include "cli/cli_common.h"
#include "session/object_info.h"
#include "session/object_names.h"
#include "astro/setting_circles.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/textconv.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The target by name, or by position; the reference stars.
const opt::OptionDef kByName[] = {
    {"target", opt::Kind::Value, "NAME",
     "what the telescope is to point at at --utc: an object name as \"info\" takes it", true}};
// The second way of naming the target; kForms pairs each alternative with the same time, --ref,
// --json and place options.
const opt::OptionDef kByPosition[] = {
    {"target-ra-h", opt::Kind::Value, "H", "or a position of date: right ascension in hours",
     true},
    {"target-dec-deg", opt::Kind::Value, "D", "and declination in degrees", true}};
const opt::OptionDef kOptions[] = {
    {"ref", opt::Kind::Repeatable, "NAME@DATE=RA,DEC",
     "a reference star (0 to 10): NAME, the moment DATE its circles were read "
     "(YYYY-MM-DDTHH:MM[:SS], UT), the right-ascension circle reading RA as "
     "HH:MM[:SS[.fff]] and the declination circle reading DEC in degrees [+-]DD[.ddd]; "
     "e.g. \"Vega@2026-12-15T20:00:00=18:36:56,+38.78\""},
    {"json", opt::Kind::Flag, "", "one JSON object instead of the text"}};

// One form per way of giving the target; the help shows both.
const cli::sForm kForms[] = {
    {"", {cli::kTimeOptions, kByName, kOptions, opt::kPlaceOptions}},
    {"", {cli::kTimeOptions, kByPosition, kOptions, opt::kPlaceOptions}}};

// Used both as the command's name in its declaration and as the prefix of its error lines.
const char* const kWho = "circles";
const cli::sCommandDecl kCommand = {kWho, kForms};

int Fail(int status, const std::string& msg)
{
    return cli::Fail(kWho, status, msg);
}

// A run of decimal digits at `at`; false when there is none.
bool Digits(const std::string& s, std::size_t& at, std::string& out)
{
    // On success `at` points just past the digits; with none, `at` is unchanged and out is empty.
    const std::size_t start = at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
        ++at;
    out = s.substr(start, at - start);
    return at > start;
}

// "HH:MM[:SS[.fff]]", 0 <= reading < 24 h, as radians.
bool ParseCircleRa(const std::string& s, double& rad)
{
    // Trace of "18:36:56": h 18, m 36, sec 56, so (18 + 0.6 + 0.015556) x 15 = 279.2333 degrees,
    // turned into radians by kDeg. Hours take one or two digits, minutes exactly two.
    std::size_t at = 0;
    std::string hh, mm, ss, frac;
    if (!Digits(s, at, hh) || hh.size() > 2 || at >= s.size() || s[at++] != ':'
        || !Digits(s, at, mm) || mm.size() != 2)
        return false;
    // After the minutes only ":SS" may follow, and after the seconds only "." with at least one
    // digit; "18:36:" and "18:36:56." both fail.
    if (at < s.size()) {
        if (s[at++] != ':' || !Digits(s, at, ss) || ss.size() != 2)
            return false;
        if (at < s.size() && (s[at++] != '.' || !Digits(s, at, frac)))
            return false;
        if (at != s.size())
            return false;
    }
    // stoi cannot throw here: the parts hold one or two digits only.
    const int h = std::stoi(hh), m = std::stoi(mm);
    const double sec = ss.empty() ? 0 : std::stod(ss + (frac.empty() ? "" : "." + frac));
    // The syntax lets "24:00" or "12:60" through; the range is checked here.
    if (h > 23 || m > 59 || sec >= 60)
        return false;
    rad = (h + m / 60.0 + sec / 3600.0) * 15 * kDeg;
    return true;
}

// "[+-]DD[.ddd]", -90..90, as radians.
bool ParseCircleDec(const std::string& s, double& rad)
{
    // An optional sign, one to three whole digits, then an optional fraction of at least one
    // digit: "+38.78" gives 38.78 degrees, "-" alone fails.
    std::size_t at = 0;
    if (at < s.size() && (s[at] == '+' || s[at] == '-'))
        ++at;
    std::string whole, frac;
    if (!Digits(s, at, whole))
        return false;
    if (at < s.size() && (s[at++] != '.' || !Digits(s, at, frac)))
        return false;
    if (at != s.size() || whole.size() > 3)
        return false;
    // The text already has the checked form, so stod reads the whole of it, sign included; "100"
    // passes the digit count but fails the range below.
    const double d = std::stod(s);
    if (d < -90 || d > 90)
        return false;
    rad = d * kDeg;
    return true;
}

// One parsed --ref: the star's name as given, the moment of its reading as MJD, and the two circle
// readings in radians.
struct sRefArg {
    std::string name;
    double mjd = 0;
    double circRa = 0, circDc = 0;
};

// "NAME@DATE=RA,DEC"; false with a message naming the part that is wrong.
bool ParseRef(const std::string& v, sRefArg& r, std::string& err)
{
    // '=' is the last one in the text, '@' the last before it and ',' the first after it, so a
    // name may itself contain '@'. In "Vega@2026-12-15T20:00:00=18:36:56,+38.78" the name is
    // "Vega". An empty name (atSign 0) is refused.
    const std::string what = "--ref '" + v + "': ";
    const std::size_t eq = v.rfind('=');
    const std::size_t atSign = eq == std::string::npos ? std::string::npos : v.rfind('@', eq);
    const std::size_t comma = eq == std::string::npos ? std::string::npos : v.find(',', eq);
    if (atSign == std::string::npos || comma == std::string::npos || atSign == 0) {
        err = what + "give NAME@DATE=RA,DEC";
        return false;
    }
    r.name = v.substr(0, atSign);
    opt::sDateTime d;
    if (!opt::ParseDate(v.substr(atSign + 1, eq - atSign - 1), d)) {
        err = what + "the date must be YYYY-MM-DDTHH:MM[:SS]";
        return false;
    }
    r.mjd = opt::DateToMjd(d);
    if (!ParseCircleRa(v.substr(eq + 1, comma - eq - 1), r.circRa)) {
        err = what + "the right-ascension reading must be HH:MM[:SS[.fff]] below 24 h";
        return false;
    }
    if (!ParseCircleDec(v.substr(comma + 1), r.circDc)) {
        err = what + "the declination reading must be [+-]DD[.ddd] degrees in -90..90";
        return false;
    }
    return true;
}

// null in JSON when the reading is not valid; %.17g keeps enough digits for the double to read
// back unchanged.
std::string JsonValue(bool valid, double v)
{
    if (!valid)
        return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

} // namespace

// A non-negative status means the arguments were already answered (help) or refused; -1 means go
// on.
int RunCirclesCommand(const opt::sProgramArgs& prog)
{
    cli::sTimePlaceArgs tp;
    const int status = cli::ParseTimePlace(kCommand, prog, tp);
    if (status >= 0)
        return status;
    const opt::Args& args = tp.args;
    std::string err;

    const bool byName = args.Has("target");
    const bool byPosition = args.Has("target-ra-h") || args.Has("target-dec-deg");
    // Catches both given together and neither given.
    if (byName == byPosition)
        return Fail(opt::kExitUsage,
                    "give either --target NAME or --target-ra-h H --target-dec-deg D");
    double raH = 0, decD = 0;
    if (byPosition) {
        if (!args.Has("target-ra-h") || !args.Has("target-dec-deg"))
            return Fail(opt::kExitUsage, "--target-ra-h and --target-dec-deg go together");
        if (!args.Number("target-ra-h", 0, 24, raH, err)
            || !args.Number("target-dec-deg", -90, 90, decD, err))
            return Fail(opt::kExitUsage, err);
        // The allowed range takes 24 itself, so 24 is refused separately.
        if (raH >= 24)
            return Fail(opt::kExitUsage, "--target-ra-h must be a number in 0..24 (24 excluded)");
    }
    const std::vector<std::string> refValues = args.Values("ref");
    if (refValues.size() > static_cast<std::size_t>(circles::kMaxStars))
        return Fail(opt::kExitUsage, "at most " + std::to_string(circles::kMaxStars)
                                         + " --ref reference stars");
    std::vector<sRefArg> refs(refValues.size());
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (!ParseRef(refValues[i], refs[i], err))
            return Fail(opt::kExitUsage, err);
        // Names compare after NormalizeName, so two spellings of one star are refused as
        // duplicates.
        for (std::size_t j = 0; j < i; ++j)
            if (NormalizeName(refs[j].name) == NormalizeName(refs[i].name))
                return Fail(opt::kExitUsage,
                            "--ref '" + refs[i].name + "' is given twice: one reading per star");
    }

    // Names are looked up in the catalogues.
    auto sky = std::make_unique<sSky>();
    sky->MakeModels();
    // Catalogues are opened only when a name must be looked up; a target given by position with no
    // --ref needs no working folder.
    if ((byName || !refs.empty())
        && !cli::OpenCatalogues(kWho, tp.workDir, true, *sky, err))
        return Fail(opt::kExitFailed, err);
    // The navigation target of a named object at an instant: its position of
    // date (topocentric for bodies), as the information text leaves it.
    auto targetOf = [&](const std::string& option, const std::string& name, double mjd,
                        double& ra, double& dc) {
        std::string namesWarning;
        const auto id = cli::FindNamedObject(kWho, name, *sky, namesWarning);
        if (!id) {
            err = "unknown " + option + " '" + name + "'"
                  + (namesWarning.empty() ? std::string() : " (" + namesWarning + ")");
            return false;
        }
        // Sets the sky's place and clock to this instant before the information is built, so every
        // lookup leaves the clock at its own mjd; the target lookup below runs last, at tp.mjd.
        cli::SetSkyPlace(tp.place, mjd, *sky);
        const sObjInfo info = BuildObjInfo(sInfoContext{*sky}, *id);
        // An empty targetName is how BuildObjInfo marks an object without a pointing position.
        if (info.targetName.empty()) {
            err = option + " '" + name + "' has no position to point at";
            return false;
        }
        ra = info.targetRa;
        dc = info.targetDec;
        return true;
    };

    // The observer at the place (the instant does not change it).
    cli::SetSkyPlace(tp.place, tp.mjd, *sky);
    // Copied once: every later SetSkyPlace uses the same tp.place, so only the clock changes.
    const TLocation here = sky->loc;
    std::vector<circles::sRefStar> stars;
    for (const sRefArg& r : refs) {
        circles::sRefStar s;
        double ra = 0, dc = 0;
        if (!targetOf("--ref", r.name, r.mjd, ra, dc))
            return Fail(opt::kExitUsage, err);
        // Each reference star is converted for the observer at its own reading time r.mjd, not at
        // --utc.
        circles::ApparentPosition(here, r.mjd, ra, dc, s.ra, s.dc);
        s.circRa = r.circRa;
        s.circDc = r.circDc;
        s.mjd = r.mjd;
        stars.push_back(s);
    }
    // Position arguments: hours to radians by pi/12 (6 h gives pi/2). For a named target these are
    // replaced by the lookup.
    double tgtRa = raH * kPi / 12, tgtDc = decD * kDeg;
    if (byName && !targetOf("--target", args.Value("target"), tp.mjd, tgtRa, tgtDc))
        return Fail(opt::kExitUsage, err);

    const circles::sReading r = circles::CalcCircles(stars, here, tgtRa, tgtDc, tp.mjd);
    if (args.Has("json")) {
        // Right ascension is printed in hours and declination in degrees, each null when the
        // reading is not valid.
        std::printf("{\"mode\": \"%s\", \"ra_circle_h\": %s, \"dec_circle_deg\": %s, %s}\n",
                    circles::ModeName(r.mode), JsonValue(r.valid, r.ra * 12 / kPi).c_str(),
                    JsonValue(r.valid, r.dc / kDeg).c_str(),
                    cli::JsonPlaceMembers(sky->place).c_str());
    } else {
        std::string line = circles::RaText(r) + " " + circles::DcText(r);
        // With exactly one reference star the text also carries mode text 1.
        if (stars.size() == 1)
            line += " " + circles::ModeText(1);
        // The circle texts are in code page 1252 and are turned into UTF-8 for the terminal.
        std::printf("%s\n", plat::Cp1252ToUtf8(line).c_str());
    }
    return cli::FinishOutput(kWho);
}
