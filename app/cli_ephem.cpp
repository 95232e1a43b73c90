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
#include "ephem/movingriseset.h"
#include "platform/textconv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;
constexpr double DEG = PI / 180;

// Bodies in output order: the body number of the object identity (type 3:
// 0..9, type 5: 11..14).
const int kOrder[14] = {8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14};

const char* const kUsage =
    "usage: orvane3 [--workdir DIR] ephem --utc YYYY-MM-DDTHH:MM[:SS] [--lon DEG] [--lat DEG]\n"
    "                                     [--height M] [--zone H] [--summer H] [--body NAME] [--json]\n";

int Fail(int status, const std::string& msg)
{
    return cli::Fail("ephem", status, msg);
}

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

// What the information pane takes from a body's model.
struct BodyState {
    double ra = 0, dec = 0;  // apparent geocentric of date
    double rAu = 0, deltaAu = 0, deltaKm = 0;
    double elong = 0, diam = 0, phase = 0, mag = 0;
    double helLon = 0, helLat = 0, eclLon = 0, eclLat = 0;
};

// Holds one object of every body class, as the main window does.
struct Bodies : sBodySet {

    template <class B>
    static BodyState FromPlanet(const B& b)
    {
        BodyState s;
        s.ra = b.Ra;
        s.dec = b.Dec;
        s.rAu = b.RAu;
        s.deltaAu = b.DeltaAu;
        s.deltaKm = b.DeltaKm;
        s.elong = b.Elong;
        s.diam = b.Diam;
        s.phase = b.Phase;
        s.mag = b.Mag;
        s.helLon = b.HelLon;
        s.helLat = b.HelLat;
        s.eclLon = b.EclLon;
        s.eclLat = b.EclLat;
        return s;
    }

    // Sets the body (a satellite: Jupiter's model) to the instant.
    BodyState Eval(int body, double mjd)
    {
        switch (body) {
        case 0: mercury.SetMjd(mjd); return FromPlanet(mercury);
        case 1: venus.SetMjd(mjd); return FromPlanet(venus);
        case 2: mars.SetMjd(mjd); return FromPlanet(mars);
        case 3: jupiter.SetMjd(mjd); return FromPlanet(jupiter);
        case 4: saturn.SetMjd(mjd); return FromPlanet(saturn);
        case 5: uranus.SetMjd(mjd); return FromPlanet(uranus);
        case 6: neptune.SetMjd(mjd); return FromPlanet(neptune);
        case 7: pluto.SetMjd(mjd); return FromPlanet(pluto);
        case 8: sun.SetMjd(mjd); return FromPlanet(sun);
        case 9: {
            moon.SetMjd(mjd);
            BodyState s;
            s.ra = moon.Ra;
            s.dec = moon.Dec;
            s.rAu = moon.RAu;
            s.deltaAu = moon.DeltaAu;
            s.deltaKm = moon.DeltaKm;
            s.elong = moon.Elong;
            s.diam = moon.Diam;
            s.phase = moon.Phase;
            s.mag = moon.Mag;
            s.eclLon = moon.EclLon;
            s.eclLat = moon.EclLat;
            return s;
        }
        default: {
            // A satellite: its own position and magnitude, Jupiter's
            // distances, elongation and phase; it is drawn as a point.
            jupiter.SetMjd(mjd);
            BodyState s = FromPlanet(jupiter);
            const int k = body - 11;
            s.ra = jupiter.SatRa[k];
            s.dec = jupiter.SatDec[k];
            s.mag = jupiter.SatMag[k];
            s.diam = 0;
            return s;
        }
        }
    }

    // The Moon's age in days: steps back to the last new Moon using 20 days
    // per revolution of the Moon's elongation in longitude.
    double MoonAge(double mjd)
    {
        TMoon m;
        TSun s;
        double t = mjd;
        for (int k = 0; k < 10; ++k) {
            m.SetMjd(t);
            s.SetMjd(t);
            double d = m.EclLon - s.EclLon;
            if (d < 0)
                d += TWO_PI;
            t -= 20 * d / TWO_PI;
            if (d < 0.0001)
                break;
        }
        return mjd - t;
    }
};

std::string TrimLeft(const std::string& s)
{
    size_t k = 0;
    while (k < s.size() && s[k] == ' ')
        ++k;
    return s.substr(k);
}

std::string ClockText(double local)
{
    if (local < 0)
        return "---";
    TDegrees d;
    d.SetLng(1);
    d.SetRad(local);
    return TrimLeft(d.TextTime(11, 0));
}

std::string Fmt(const char* f, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// "#0.####": up to four decimals, trailing zeros dropped.
std::string Fmt4(double v)
{
    std::string s = Fmt("%.4f", v);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Shortest decimal form of a number.
std::string Shortest(double v) { return Fmt("%.15g", v); }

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
    return (rad >= 0 ? "+" : "-") + TrimLeft(DegText(1, 1, std::fabs(rad)));
}

std::string SizeText(double s)
{
    return TrimLeft(s > 0.0002908882086657213 ? DegText(3, 1, s) : DegText(4, 1, s));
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

} // namespace

int RunEphemCommand(const opt::sProgramArgs& prog)
{
    opt::Args args;
    std::string err;
    if (!args.Parse(prog.commandArgs,
                    {{"utc", opt::Kind::Value}, {"lon", opt::Kind::Value}, {"lat", opt::Kind::Value},
                     {"height", opt::Kind::Value}, {"zone", opt::Kind::Value},
                     {"summer", opt::Kind::Value}, {"body", opt::Kind::Value},
                     {"json", opt::Kind::Flag}, {"help", opt::Kind::Flag}},
                    0, err))
        return Fail(opt::kExitUsage, err);
    if (args.Has("help")) {
        std::fputs(kUsage, stdout);
        return cli::FinishOutput("ephem");
    }
    opt::sPlaceArgs o;
    double mjd = 0;
    std::string workDir;
    if (!opt::CommandWorkDir(prog, args, workDir, err) || !args.Date("utc", mjd, err)
        || !opt::ReadPlace(args, o, err))
        return Fail(opt::kExitUsage, err);
    int body = -1; // -1: all
    if (args.Has("body")) {
        body = FindBody(args.Value("body").c_str());
        if (body < 0)
            return Fail(opt::kExitUsage, "unknown --body '" + args.Value("body") + "'");
    }
    const bool json = args.Has("json");

    TMjd clock;
    clock.SetLocal(o.zone, o.summer);
    clock.SetMJD(mjd);
    // 0h UT of the local calendar date.
    const double d0 = TMjd::JULIAN(clock.GetLyy(), clock.GetLmm(), clock.GetLdd(), 0, 0);

    TLocation loc;
    loc.lat = o.lat * DEG;
    loc.lng = o.lon * DEG;
    loc.SetMeter(o.height);

    Bodies bodies;
    std::vector<int> list;
    if (body >= 0)
        list.push_back(body);
    else
        list.assign(std::begin(kOrder), std::end(kOrder));

    if (json)
        std::printf("[\n");
    else {
        const std::string place = o.given ? "Observer" : o.name;
        const std::string line = "[" + place + "] Longitude(E):"
                                 + TrimLeft(DegText(2, 0, loc.lng)) + " Latitude(N):"
                                 + TrimLeft(DegText(2, 0, loc.lat)) + " SeaLevel:"
                                 + Shortest(o.height) + " TimeZone:" + (o.zone >= 0 ? "+" : "")
                                 + Shortest(o.zone) + " SummerTime:" + std::to_string(o.summer);
        std::printf("%s\n", plat::Cp1252ToUtf8(line).c_str());
    }

    for (size_t n = 0; n < list.size(); ++n) {
        const int b = list[n];
        const BodyState s = bodies.Eval(b, mjd);
        double tra, tdec, tdist;
        loc.Parallax(mjd, s.ra, s.dec, s.deltaKm, tra, tdec, tdist);
        double az, alt;
        loc.AziAlt(mjd, tra, tdec, az, alt);
        alt = loc.Refract(alt);
        auto eval = [&](double when) {
            const BodyState e = bodies.Eval(b, when);
            return sRiseSetPos{e.ra, e.dec, b >= 11 ? 0.0 : e.diam, e.deltaAu};
        };
        const std::string rise = ClockText(MovingRiseSet(loc, 0, d0, o.zone, o.summer, eval));
        const std::string set = ClockText(MovingRiseSet(loc, 1, d0, o.zone, o.summer, eval));
        const std::string name = TPlanet::GetNameA(b, 2);

        if (json) {
            std::printf("  {\"body\": \"%s\", \"ra_deg\": %.6f, \"dec_deg\": %.6f, "
                        "\"topo_ra_deg\": %.6f, \"topo_dec_deg\": %.6f, \"delta_au\": %.9f, "
                        "\"r_au\": %.9f, \"mag\": %.3f, \"elong_deg\": %.6f, "
                        "\"diam_arcsec\": %.3f, \"phase\": %.4f, \"alt_deg\": %.6f, "
                        "\"az_deg\": %.6f, \"rise\": \"%s\", \"set\": \"%s\"}%s\n",
                        JsonEscape(name).c_str(), s.ra / DEG, s.dec / DEG, tra / DEG, tdec / DEG,
                        s.deltaAu, s.rAu, s.mag, s.elong / DEG, s.diam / DEG * 3600, s.phase,
                        alt / DEG, az / DEG, rise.c_str(), set.c_str(),
                        n + 1 < list.size() ? "," : "");
            continue;
        }

        // The information pane's two lines.
        double ra1, dec1;
        clock.Epoch(s.ra, s.dec, 51544, 0, 0, ra1, dec1);
        double jra, jdec, jdist;
        loc.Parallax(mjd, ra1, dec1, s.deltaKm, jra, jdec, jdist);
        char header[96];
        std::snprintf(header, sizeof header, "%04d/%02d/%02d%s %02d:%02d(UT%s%.1f)",
                      clock.GetLyy(), clock.GetLmm(), clock.GetLdd(),
                      o.summer != 0 ? (" +" + std::to_string(o.summer)).c_str() : "",
                      clock.GetLhh(), clock.GetLms(), o.zone >= 0 ? "+" : "-", std::fabs(o.zone));
        std::string line1, line2;
        const std::string horizon = " Alt:" + TrimLeft(DegText(0, 1, alt))
                                    + " Azi(N-E):" + TrimLeft(DegText(0, 1, az));
        const std::string elongText = DegText(0, 1, std::fabs(s.elong)) + (s.elong >= 0 ? "E" : "W");
        if (b >= 11) {
            line1 = "[ " + name + "] Mag:" + Fmt("%.2f", s.mag) + " Rise:" + rise + " Set:" + set;
            line2 = "  " + std::string(header) + " Date:" + PositionText(tra, tdec)
                    + " J2000:" + PositionText(jra, jdec) + horizon
                    + " Distance(Helio):" + Fmt4(s.rAu) + "AU Distance(Geo):" + Fmt4(s.deltaAu)
                    + "AU";
        } else {
            line1 = "[" + name + "]";
            if (b == BODY_MOON)
                line1 += " MoonAge:" + Fmt("%.1f", bodies.MoonAge(mjd));
            line1 += " Mag:" + Fmt("%.2f", s.mag) + " Size:" + SizeText(s.diam);
            if (b != BODY_SUN)
                line1 += " Elongation:" + elongText;
            line1 += " Rise:" + rise + " Set:" + set;
            line2 = "  " + std::string(header) + " Date:" + PositionText(tra, tdec)
                    + " J2000:" + PositionText(jra, jdec) + horizon;
            if (b != BODY_MOON)
                line2 += " EclipticRa&DC(Helio):" + TrimLeft(DegText(1, 1, s.helLon))
                         + SignedDeg(s.helLat);
            line2 += " EclipticRa&DC(Geo):" + TrimLeft(DegText(1, 1, s.eclLon)) + SignedDeg(s.eclLat);
            if (b != BODY_SUN)
                line2 += " Distance(Helio):" + Fmt4(s.rAu) + "AU";
            line2 += b == BODY_MOON ? " Distance(Geo):" + Fmt("%.0f", s.deltaKm) + "Km"
                                    : " Distance(Geo):" + Fmt4(s.deltaAu) + "AU";
        }
        // The texts are in the Western code page; the terminal gets UTF-8.
        std::printf("%s\n%s\n", plat::Cp1252ToUtf8(line1).c_str(), plat::Cp1252ToUtf8(line2).c_str());
    }
    if (json)
        std::printf("]\n");
    return cli::FinishOutput("ephem");
}
