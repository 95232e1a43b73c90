// "orvane3 ephem": positions of the Sun, Moon, planets and Galilean satellites
// for one instant and place, as the information pane shows them. Needs no
// display.
//
//   orvane3 ephem --utc YYYY-MM-DDTHH:MM:SS [--lon DEG] [--lat DEG]
//                 [--height M] [--zone H] [--summer H] [--body NAME] [--json]
#include "app/cli_common.h"
#include "astro/degrees.h"
#include "astro/location.h"
#include "astro/mjd.h"
#include "ephem/bodyset.h"
#include "ephem/moon_age.h"
#include "ephem/movingriseset.h"
#include "platform/textconv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Bodies in output order: the body number of the object identity (type 3:
// 0..9, type 5: 11..14).
const int kOrder[14] = {8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14};

const char* const kUsage =
    "usage: orvane3 [--workdir DIR] ephem --utc YYYY-MM-DDTHH:MM[:SS] [--lon DEG] [--lat DEG]\n"
    "                                     [--height M] [--zone H] [--summer H] [--body NAME] [--json]\n";

// Prefixes messages with the command name and returns the given status, so callers can write
// "return Fail(...)".
int Fail(int status, const std::string& msg)
{
    return cli::Fail("ephem", status, msg);
}

// Lower-cases ASCII letters in both the argument and each body's GetName(b, 2), then compares
// whole names. The first match in kOrder wins and -1 means none matched; other bytes are compared
// unchanged.
int FindBody(const char* name)
{
    std::string lower;
    for (const char* p = name; *p; ++p)
        lower += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    for (int b : kOrder) {
        std::string n = TPlanet::GetName(b, 2);
        for (char& c : n)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (n == lower)
            return b;
    }
    return -1;
}

std::string TrimLeft(const std::string& s)
{
    size_t k = 0;
    while (k < s.size() && s[k] == ' ')
        ++k;
    return s.substr(k);
}

std::string ClockText(double local)
{
    // A negative time prints as "---" instead of a clock reading.
    if (local < 0)
        return "---";
    TDegrees d;
    d.SetLng(1);
    d.SetRad(local);
    return TrimLeft(d.TextTime(11, 0));
}

std::string Fmt(const char* f, double v)
{
    // The format must take exactly one double. Output longer than 63 characters is cut by
    // snprintf.
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// "#0.####": up to four decimals, trailing zeros dropped.
std::string Fmt4(double v)
{
    std::string s = Fmt("%.4f", v);
    // For example 1.5 becomes "1.5000" then "1.5", and 2.0 becomes "2.0000", then "2.", then "2".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Shortest decimal form of a number.
std::string Shortest(double v) { return Fmt("%.15g", v); }

// RA is formatted as time. Declination is formatted from its absolute value with the sign prefixed
// by hand, so a small negative value keeps its "-" and exactly 0 gets "+".
std::string PositionText(double ra, double dec)
{
    TDegrees d;
    d.SetLng(1);
    d.SetRad(ra);
    std::string s = TrimLeft(d.TextTime(2, 0));
    s += dec >= 0 ? "+" : "-";
    d.SetRad(std::fabs(dec));
    return s + TrimLeft(d.TextDeg(1, 1));
}

std::string DegText(int form, int decimals, double rad)
{
    TDegrees d;
    d.SetLng(1);
    d.SetRad(rad);
    return d.TextDeg(form, decimals);
}

std::string SignedDeg(double rad)
{
    // Same sign handling as PositionText: the magnitude is formatted and "+" or "-" is chosen from
    // the signed input.
    return (rad >= 0 ? "+" : "-") + TrimLeft(DegText(1, 1, std::fabs(rad)));
}

std::string SizeText(double s)
{
    // Diameters above the fixed threshold use DegText form 3, and those at or below it use form 4.
    return TrimLeft(s > 0.0002908882086657213 ? DegText(3, 1, s) : DegText(4, 1, s));
}

// Puts a backslash before each double quote and backslash so the name can sit inside a JSON
// string. All other characters pass through as they are.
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

} // namespace

namespace {

// One run of the command: the instant, the place and what to show.
struct sEphemJob {
    double mjd = 0;
    opt::sPlaceArgs place;
    int body = -1; // -1: all
    bool json = false;
    bool help = false;
};

// Reads the command line; false with the failure's exit status.
bool ReadEphemJob(const opt::sProgramArgs& prog, sEphemJob& job, int& status)
{
    opt::Args args;
    std::string err;
    // Preset so every failure below reports a usage error through the same status.
    status = opt::kExitUsage;
    if (!args.Parse(prog.commandArgs,
                    {{"utc", opt::Kind::Value}, {"lon", opt::Kind::Value}, {"lat", opt::Kind::Value},
                     {"height", opt::Kind::Value}, {"zone", opt::Kind::Value},
                     {"summer", opt::Kind::Value}, {"body", opt::Kind::Value},
                     {"json", opt::Kind::Flag}, {"help", opt::Kind::Flag}},
                    0, err)) {
        Fail(status, err);
        return false;
    }
    // Returns before the working folder, date and place are read, so --help needs no --utc.
    if (args.Has("help")) {
        job.help = true;
        return true;
    }
    std::string workDir;
    // Short-circuit order: working folder, then --utc, then place. The first failure's message is
    // the one reported.
    if (!opt::CommandWorkDir(prog, args, workDir, err) || !args.Date("utc", job.mjd, err)
        || !opt::ReadPlace(args, job.place, err)) {
        Fail(status, err);
        return false;
    }
    if (args.Has("body")) {
        job.body = FindBody(args.Value("body").c_str());
        // A name matching no body in kOrder is a usage error, not an empty output.
        if (job.body < 0) {
            Fail(status, "unknown --body '" + args.Value("body") + "'");
            return false;
        }
    }
    job.json = args.Has("json");
    return true;
}

// Where the body stands for the observer, and its rise and set.
struct sSeen {
    double tra = 0, tdec = 0; // topocentric, of date
    double az = 0, alt = 0;   // alt with refraction
    std::string rise, set;
};

// Turns the geocentric snapshot into what the observer sees. Parallax uses the distance in km to
// give topocentric RA/Dec, AziAlt turns those into azimuth and altitude, and refraction then
// adjusts only the altitude. Rise and set come from MovingRiseSet starting at d0, with mode 0 for
// rise and 1 for set. It calls eval for the times it needs, so the body's position is recomputed
// for each of them rather than held fixed.
sSeen SeeBody(cli::Bodies& bodies, int b, const sBodySnapshot& s, const TLocation& loc, double mjd,
              double d0, const opt::sPlaceArgs& o)
{
    sSeen v;
    double tdist;
    loc.Parallax(mjd, s.ra, s.dec, s.deltaKm, v.tra, v.tdec, tdist);
    loc.AziAlt(mjd, v.tra, v.tdec, v.az, v.alt);
    v.alt = loc.Refract(v.alt);
    auto eval = [&](double when) {
        sBodySnapshot e;
        bodies.Compute(b, when, e);
        // Bodies numbered BODY_IO and above are passed with zero diameter.
        return sRiseSetPos{e.ra, e.dec, b >= BODY_IO ? 0.0 : e.diam, e.deltaAu};
    };
    v.rise = ClockText(MovingRiseSet(loc, 0, d0, o.zone, o.summer, eval));
    v.set = ClockText(MovingRiseSet(loc, 1, d0, o.zone, o.summer, eval));
    return v;
}

// The first line of the text form: the observer's place.
void PrintPlace(const opt::sPlaceArgs& o, const TLocation& loc)
{
    // When o.given is set the line is headed "Observer"; otherwise it shows the place's own name.
    const std::string place = o.given ? "Observer" : o.name;
    // Only a zero or positive zone gets an explicit "+", because Shortest already writes the
    // minus. For example 9 gives "+9", 5.5 gives "+5.5" and -5 gives "-5".
    const std::string line = "[" + place + "] Longitude(E):" + TrimLeft(DegText(2, 0, loc.lng))
                             + " Latitude(N):" + TrimLeft(DegText(2, 0, loc.lat)) + " SeaLevel:"
                             + Shortest(o.height) + " TimeZone:" + (o.zone >= 0 ? "+" : "")
                             + Shortest(o.zone) + " SummerTime:" + std::to_string(o.summer);
    std::printf("%s\n", plat::Cp1252ToUtf8(line).c_str());
}

// One body as a JSON object; `last` leaves out the separating comma.
void PrintJsonBody(int b, const sBodySnapshot& s, const sSeen& v, bool last)
{
    const std::string name = TPlanet::GetNameA(b, 2);
    // kDeg turns degrees into the radians stored in TLocation, so dividing by it gives degrees.
    // The diameter goes on from degrees to arcseconds through the factor 3600.
    std::printf("  {\"body\": \"%s\", \"ra_deg\": %.6f, \"dec_deg\": %.6f, "
                "\"topo_ra_deg\": %.6f, \"topo_dec_deg\": %.6f, \"delta_au\": %.9f, "
                "\"r_au\": %.9f, \"mag\": %.3f, \"elong_deg\": %.6f, "
                "\"diam_arcsec\": %.3f, \"phase\": %.4f, \"alt_deg\": %.6f, "
                "\"az_deg\": %.6f, \"rise\": \"%s\", \"set\": \"%s\"}%s\n",
                JsonEscape(name).c_str(), s.ra / kDeg, s.dec / kDeg, v.tra / kDeg, v.tdec / kDeg,
                s.deltaAu, s.rAu, s.mag, s.elong / kDeg, s.diam / kDeg * 3600, s.phase,
                v.alt / kDeg, v.az / kDeg, v.rise.c_str(), v.set.c_str(), last ? "" : ",");
}

// One body as the information pane's two lines.
void PrintPaneBody(int b, const sBodySnapshot& s, const sSeen& v, const TMjd& clock,
                   const TLocation& loc, double mjd, const opt::sPlaceArgs& o)
{
    const std::string name = TPlanet::GetNameA(b, 2);
    double ra1, dec1;
    // The J2000 column reprojects the geocentric position through clock.Epoch and then applies the
    // same parallax as the date column, so both columns are topocentric.
    clock.Epoch(s.ra, s.dec, 51544, 0, 0, ra1, dec1);
    double jra, jdec, jdist;
    loc.Parallax(mjd, ra1, dec1, s.deltaKm, jra, jdec, jdist);
    char header[96];
    // Uses the clock's local calendar fields. The summer offset appears only when nonzero, and the
    // zone always has a sign and one decimal. For example zone 9 with summer 0 gives "2024/03/01
    // 21:30(UT+9.0)", and zone -5 with summer 1 gives "2024/07/01 +1 12:00(UT-5.0)".
    std::snprintf(header, sizeof header, "%04d/%02d/%02d%s %02d:%02d(UT%s%.1f)",
                  clock.GetLyy(), clock.GetLmm(), clock.GetLdd(),
                  o.summer != 0 ? (" +" + std::to_string(o.summer)).c_str() : "",
                  clock.GetLhh(), clock.GetLms(), o.zone >= 0 ? "+" : "-", std::fabs(o.zone));
    std::string line1, line2;
    const std::string horizon = " Alt:" + TrimLeft(DegText(0, 1, v.alt))
                                + " Azi(N-E):" + TrimLeft(DegText(0, 1, v.az));
    const std::string elongText = DegText(0, 1, std::fabs(s.elong)) + (s.elong >= 0 ? "E" : "W");
    // Numbers from BODY_IO up get the short form: a blank inside the bracket, no size, elongation
    // or ecliptic fields, and both distances in AU.
    if (b >= BODY_IO) {
        line1 = "[ " + name + "] Mag:" + Fmt("%.2f", s.mag) + " Rise:" + v.rise + " Set:" + v.set;
        line2 = "  " + std::string(header) + " Date:" + PositionText(v.tra, v.tdec)
                + " J2000:" + PositionText(jra, jdec) + horizon
                + " Distance(Helio):" + Fmt4(s.rAu) + "AU Distance(Geo):" + Fmt4(s.deltaAu)
                + "AU";
    } else {
        line1 = "[" + name + "]";
        // Only the Moon shows its age, computed from the instant.
        if (b == BODY_MOON)
            line1 += " MoonAge:" + Fmt("%.1f", MoonAge(mjd));
        line1 += " Mag:" + Fmt("%.2f", s.mag) + " Size:" + SizeText(s.diam);
        if (b != BODY_SUN)
            line1 += " Elongation:" + elongText;
        line1 += " Rise:" + v.rise + " Set:" + v.set;
        line2 = "  " + std::string(header) + " Date:" + PositionText(v.tra, v.tdec)
                + " J2000:" + PositionText(jra, jdec) + horizon;
        // The Moon has no heliocentric ecliptic pair, and the Sun shows no elongation or
        // heliocentric distance.
        if (b != BODY_MOON)
            line2 += " EclipticRa&DC(Helio):" + TrimLeft(DegText(1, 1, s.helLon))
                     + SignedDeg(s.helLat);
        line2 += " EclipticRa&DC(Geo):" + TrimLeft(DegText(1, 1, s.eclLon)) + SignedDeg(s.eclLat);
        if (b != BODY_SUN)
            line2 += " Distance(Helio):" + Fmt4(s.rAu) + "AU";
        // The Moon's distance is in whole km; every other body here uses AU with up to four
        // decimals.
        line2 += b == BODY_MOON ? " Distance(Geo):" + Fmt("%.0f", s.deltaKm) + "Km"
                                : " Distance(Geo):" + Fmt4(s.deltaAu) + "AU";
    }
    // The texts are in the Western code page; the terminal gets UTF-8.
    std::printf("%s\n%s\n", plat::Cp1252ToUtf8(line1).c_str(), plat::Cp1252ToUtf8(line2).c_str());
}

} // namespace

// Reads the job, then sets up the clock, the observer and one body set. It then writes either a
// JSON array or the text form, one body per pass in kOrder order, or just the chosen body.
int RunEphemCommand(const opt::sProgramArgs& prog)
{
    sEphemJob job;
    int status = 0;
    if (!ReadEphemJob(prog, job, status))
        return status;
    if (job.help) {
        std::fputs(kUsage, stdout);
        return cli::FinishOutput("ephem");
    }
    const opt::sPlaceArgs& o = job.place;
    const double mjd = job.mjd;

    TMjd clock;
    // The zone and summer offset are set on the clock before the instant. The local calendar
    // fields read next give the date that d0 is built from.
    clock.SetLocal(o.zone, o.summer);
    clock.SetMJD(mjd);
    // 0h UT of the local calendar date.
    const double d0 = TMjd::JULIAN(clock.GetLyy(), clock.GetLmm(), clock.GetLdd(), 0, 0);

    TLocation loc;
    // Place arguments are in degrees and metres; TLocation takes radians and SetMeter.
    loc.lat = o.lat * kDeg;
    loc.lng = o.lon * kDeg;
    loc.SetMeter(o.height);

    // One body set serves the positions and every rise/set evaluation inside SeeBody.
    cli::Bodies bodies;
    std::vector<int> list;
    if (job.body >= 0)
        list.push_back(job.body);
    else
        list.assign(std::begin(kOrder), std::end(kOrder));

    // The JSON form is a bare array with no place line; the text form starts with the place.
    if (job.json)
        std::printf("[\n");
    else
        PrintPlace(o, loc);
    for (size_t n = 0; n < list.size(); ++n) {
        const int b = list[n];
        sBodySnapshot s;
        bodies.Compute(b, mjd, s);
        const sSeen v = SeeBody(bodies, b, s, loc, mjd, d0, o);
        if (job.json)
            PrintJsonBody(b, s, v, n + 1 == list.size());
        else
            PrintPaneBody(b, s, v, clock, loc, mjd, o);
    }
    if (job.json)
        std::printf("]\n");
    return cli::FinishOutput("ephem");
}
