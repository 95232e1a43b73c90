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

// The first default place of the system file.
constexpr const char* kDefaultPlace = "Old Greenwich Observatory";
constexpr double kDefaultLon = 0.1;
constexpr double kDefaultLat = 52.21667;
constexpr double kDefaultHeight = 30;

// Bodies in output order: the body number of the object identity (type 3:
// 0..9, type 5: 11..14).
const int kOrder[14] = {8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14};

struct Options {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double lon = kDefaultLon, lat = kDefaultLat, height = kDefaultHeight;
    double zone = 0;
    int summer = 0;
    int body = -1; // -1: all
    bool json = false;
    bool placeGiven = false;
};

void Usage()
{
    std::printf(
                 "usage: orvane3 ephem --utc YYYY-MM-DDTHH:MM:SS [--lon DEG] [--lat DEG] "
                 "[--height M] [--zone H] [--summer H] [--body NAME] [--json]\n");
}

int Fail(const std::string& msg)
{
    std::fprintf(stderr, "orvane3 ephem: %s\n", msg.c_str());
    return 2;
}

bool Digits(const char* s, int n, int& out)
{
    int v = 0;
    for (int k = 0; k < n; ++k) {
        if (s[k] < '0' || s[k] > '9')
            return false;
        v = v * 10 + (s[k] - '0');
    }
    out = v;
    return true;
}

bool LeapYear(int y) { return y <= 1582 ? y % 4 == 0 : (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// YYYY-MM-DDTHH:MM:SS, optionally followed by "Z".
bool ParseUtc(const char* s, Options& o)
{
    const size_t n = std::strlen(s);
    if (n != 19 && !(n == 20 && s[19] == 'Z'))
        return false;
    if (s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' || s[16] != ':')
        return false;
    if (!Digits(s, 4, o.year) || !Digits(s + 5, 2, o.month) || !Digits(s + 8, 2, o.day)
        || !Digits(s + 11, 2, o.hour) || !Digits(s + 14, 2, o.minute) || !Digits(s + 17, 2, o.second))
        return false;
    static const int len[13] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (o.month < 1 || o.month > 12 || o.day < 1)
        return false;
    const int maxDay = o.month == 2 && LeapYear(o.year) ? 29 : len[o.month];
    if (o.day > maxDay || o.hour > 23 || o.minute > 59 || o.second > 59)
        return false;
    return true;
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

int RunEphemCommand(int argc, char** argv)
{
    Options o;
    bool haveUtc = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") {
            o.json = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
        const bool known = a == "--utc" || a == "--lon" || a == "--lat" || a == "--height"
                           || a == "--zone" || a == "--summer" || a == "--body";
        if (!known)
            return Fail("unknown argument '" + a + "' (see --help)");
        if (i + 1 >= argc)
            return Fail("missing value for " + a);
        const char* v = argv[++i];
        double x = 0;
        if (a == "--utc") {
            if (!ParseUtc(v, o))
                return Fail("bad --utc value '" + std::string(v) + "' (expected YYYY-MM-DDTHH:MM:SS)");
            haveUtc = true;
        } else if (a == "--lon") {
            if (!cli::ToDouble(v, x) || x < -180 || x > 360)
                return Fail("bad --lon value '" + std::string(v) + "' (degrees east, -180..360)");
            o.lon = x;
            o.placeGiven = true;
        } else if (a == "--lat") {
            if (!cli::ToDouble(v, x) || x < -90 || x > 90)
                return Fail("bad --lat value '" + std::string(v) + "' (degrees north, -90..90)");
            o.lat = x;
            o.placeGiven = true;
        } else if (a == "--height") {
            if (!cli::ToDouble(v, x) || x < -1000 || x > 100000)
                return Fail("bad --height value '" + std::string(v) + "' (metres, -1000..100000)");
            o.height = x;
            o.placeGiven = true;
        } else if (a == "--zone") {
            if (!cli::ToDouble(v, x) || x < -14 || x > 14)
                return Fail("bad --zone value '" + std::string(v) + "' (hours, -14..14)");
            o.zone = x;
        } else if (a == "--summer") {
            if (!cli::ToDouble(v, x) || x != std::floor(x) || x < 0 || x > 2)
                return Fail("bad --summer value '" + std::string(v) + "' (whole hours, 0..2)");
            o.summer = static_cast<int>(x);
        } else if (a == "--body") {
            o.body = FindBody(v);
            if (o.body < 0)
                return Fail("unknown --body '" + std::string(v) + "'");
        }
    }
    if (!haveUtc)
        return Fail("missing --utc YYYY-MM-DDTHH:MM:SS");

    const double mjd = TMjd::JULIAN(o.year, o.month,
                                    o.day + o.hour / 24.0 + (o.minute + o.second / 60.0) / 1440,
                                    0, 0);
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
    if (o.body >= 0)
        list.push_back(o.body);
    else
        list.assign(std::begin(kOrder), std::end(kOrder));

    if (o.json)
        std::printf("[\n");
    else {
        const char* place = o.placeGiven ? "Observer" : kDefaultPlace;
        const std::string line = "[" + std::string(place) + "] Longitude(E):"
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

        if (o.json) {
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
    if (o.json)
        std::printf("]\n");
    return 0;
}
