/*
 * Builds the information text of one object, and the same facts as values, without any widgets.
 * BuildObjInfo checks the object's kind and index against the sky's catalogues, then hands off to
 * one builder per kind. Each builder pushes a first line (kind, name, magnitude, rise and set) and
 * a second line from SecondLine (date header, position of date and of J2000.0, horizon), and fills
 * the matching fields of sObjInfo. Fixed points are precessed from J2000.0 to the clock's instant
 * before rise and set are found. Moving bodies find rise and set through an evaluator that
 * recomputes them at other instants, so their snapshot at the clock's instant is taken afterwards.
 * Event times are moved to the zone offset in force at the event by AtEventOffset.
 */
#include "session/object_info.h"
#include "session/time_text.h"

#include <cmath>
#include <cstdio>

#include "platform/constants.h"
#include "astro/degrees.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "ephem/moon_age.h"
#include "ephem/movingriseset.h"
#include "ephem/orbit_store.h"
#include "platform/qt/time_zones.h"
#include "platform/textconv.h"
#include "platform/usertext.h"

namespace infotext {

namespace {

// Only the space character is skipped, not tabs; a string of spaces gives an empty string.
std::string TrimLeft(const std::string& s)
{
    std::size_t k = 0;
    while (k < s.size() && s[k] == ' ')
        ++k;
    return s.substr(k);
}

std::string Trim(const std::string& s)
{
    std::string t = TrimLeft(s);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// SetLng(1) is called before SetRad, the same order every TDegrees use in this file keeps; form
// and decimals go straight to TextDeg.
std::string DegText(int form, int decimals, double rad)
{
    TDegrees d;
    d.SetLng(1);
    d.SetRad(rad);
    return d.TextDeg(form, decimals);
}

} // namespace

// Formats a single double with a printf format; snprintf cuts anything longer than 63 characters.
std::string Fmt(const char* f, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// "#0.####": up to four decimals, trailing zeros dropped.
std::string Fmt4(double v)
{
    // Example: 1.5 gives "1.5000", the zeros go and then "1.5"; 2.0 gives "2.0000", then "2.",
    // then "2" once the bare point is dropped.
    std::string s = Fmt("%.4f", v);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Shortest decimal form of a number.
std::string Shortest(double v)
{
    // Fifteen significant digits with %g drop trailing zeros, so 9 prints as "9" and 0.1 as "0.1".
    return Fmt("%.15g", v);
}

std::string DateHeader(const TMjd& clock, double zone, int summer)
{
    char header[96];
    // The temporary string behind c_str() lives until the end of the full expression, so it is
    // still valid while snprintf reads it; fabs and the separate sign give "UT-5.0" for zone -5.
    std::snprintf(header, sizeof header, "/%02d/%02d%s %02d:%02d(UT%s%.1f)", clock.GetLmm(),
                  clock.GetLdd(),
                  summer != 0 ? (" +" + std::to_string(summer)).c_str() : "", clock.GetLhh(),
                  clock.GetLms(), zone >= 0 ? "+" : "-", std::fabs(zone));
    // The year comes from YearText and is put in front, so the header starts with the year and not
    // with a slash.
    return YearText(clock.GetLyy()) + header;
}

std::string Position(double ra, double dec)
{
    TDegrees d;
    d.SetLng(1);
    d.SetRad(ra);
    std::string s = TrimLeft(d.TextTime(2, 0));
    // The sign is written on its own and the declination is formatted from its absolute value;
    // zero declination gets "+".
    s += dec >= 0 ? "+" : "-";
    d.SetRad(std::fabs(dec));
    return s + TrimLeft(d.TextDeg(1, 1));
}

std::string ClockText(std::optional<double> local)
{
    // A missing time, such as an object that does not rise that day, prints as "---".
    if (!local)
        return "---";
    TDegrees d;
    d.SetLng(1);
    d.SetRad(*local);
    return TrimLeft(d.TextTime(11, 0));
}

std::string SignedDeg(double rad)
{
    // The sign is made the same way as in Position, so -0.3 rad prints as "-" followed by the text
    // for 0.3 rad.
    return (rad >= 0 ? "+" : "-") + TrimLeft(DegText(1, 1, std::fabs(rad)));
}

// Arcminutes above one arcminute, else arcseconds; `chooser` picks the form.
std::string SizeText(double s, double chooser)
{
    // DeepSky passes the major axis as chooser for both axes, so both halves of "AxB" use the same
    // unit.
    return TrimLeft(chooser > kArcminShort ? DegText(3, 1, s) : DegText(4, 1, s));
}

// MJD of 0h UT on the clock's local calendar date.
double LocalDayStart(const TMjd& clock)
{
    // Month and day are the local ones, so near midnight this can be a different calendar day from
    // the UT date.
    return TMjd::JULIAN(clock.GetLyy(), clock.GetLmm(), clock.GetLdd(), 0, 0);
}

// A local clock time of an event on the clock's local date, found with the
// offsets in force at the clock's instant, moved to the offset in force at
// the event itself when the place has a zone (a rise before a change to
// summer time and a set after it differ by an hour). Radians of time.
double AtEventOffset(const sInfoContext& ctx, double local)
{
    // Without a zone name, the fixed zone plus summer offset of the place is kept.
    if (ctx.sky.place.tz.empty())
        return local;
    // In hours. Example: zone 9, summer 0, local 12:00 (π rad) gives event = day start - 9/24 +
    // 0.5, which is 03:00 UT of that day.
    const double now = ctx.sky.place.zone + ctx.sky.place.summer;
    const double event = LocalDayStart(ctx.sky.clock) - now / 24 + local / kTwoPi;
    const auto o = plat::ZoneOffsetsAt(QString::fromStdString(ctx.sky.place.tz), event);
    if (!o)
        return local;
    // The difference in hours becomes radians of time at 15 degrees per hour: if the offset at the
    // event is 10 and now it is 9, the time moves 15 degrees, one hour later.
    double moved = local + (o->total - now) * 15 * kDeg;
    // Brings the value back into [0, 2π) after the shift crosses midnight in either direction.
    moved -= kTwoPi * std::floor(moved / kTwoPi);
    return moved;
}

std::optional<double> FixedRiseSet(const sInfoContext& ctx, int which, double ra, double dec,
                                   double size)
{
    // RiseSet also writes shift and az; only t is used, and it is turned into local time below.
    int shift = 0;
    double t = 0, az = 0;
    if (!ctx.sky.loc.RiseSet(which, LocalDayStart(ctx.sky.clock), ctx.sky.place.zone,
                         static_cast<int>(ctx.sky.place.summer), ra, dec, size, 0, shift, t, az))
        return std::nullopt;
    // Adds the place's offset in hours, as radians of time, to RiseSet's t; one subtraction of 2π
    // undoes a sum that went past a day.
    double local = t + (ctx.sky.place.zone + ctx.sky.place.summer) * 15 * kDeg;
    if (local > kTwoPi)
        local -= kTwoPi;
    return AtEventOffset(ctx, local);
}

std::string LineUtf8(int type, const std::string& line, const std::string& placeName)
{
    // Only a place line (type 0) that starts with the bracketed place name has that name converted
    // as user text; every other byte is read as the Western code page.
    const std::string head = "[" + placeName + "]";
    if (type == 0 && line.compare(0, head.size(), head) == 0)
        return "[" + plat::UserTextToUtf8(placeName) + "]" + plat::Cp1252ToUtf8(line.substr(head.size()));
    return plat::Cp1252ToUtf8(line);
}

} // namespace infotext

namespace {

using namespace infotext;

// The horizon part " Alt:… Azi(N-E):…" of a position of date; fills the
// values.
std::string Horizon(const sInfoContext& ctx, double ra, double dec, sObjInfo& info)
{
    double az = 0, alt = 0;
    ctx.sky.loc.AziAlt(ctx.sky.clock.GetMJD(), ra, dec, az, alt);
    // The altitude is refracted before it is stored, so info.alt and the text both show the
    // refracted value.
    alt = ctx.sky.loc.Refract(alt);
    info.alt = alt;
    info.az = az;
    return " Alt:" + TrimLeft(DegText(0, 1, alt)) + " Azi(N-E):" + TrimLeft(DegText(0, 1, az));
}

std::string RiseSetText(sObjInfo& info)
{
    return " Rise:" + ClockText(info.rise) + " Set:" + ClockText(info.set);
}

// The second line of every object: date header, positions of date and
// J2000.0, horizon.
std::string SecondLine(const sInfoContext& ctx, double ra, double dec, double ra0, double dec0,
                       sObjInfo& info)
{
    // The four positions are stored first; Horizon, called while the line is built, fills alt and
    // az.
    info.ra = ra;
    info.dec = dec;
    info.raJ2000 = ra0;
    info.decJ2000 = dec0;
    return "  " + DateHeader(ctx.sky.clock, ctx.sky.place.zone, static_cast<int>(ctx.sky.place.summer))
           + " Date:" + Position(ra, dec) + " J2000:" + Position(ra0, dec0)
           + Horizon(ctx, ra, dec, info);
}

// A fixed point of J2000.0: precessed to the clock's instant, rise and set.
void FixedPoint(const sInfoContext& ctx, double ra0, double dec0, double size, double& ra,
                double& dec, sObjInfo& info)
{
    // Precesses from J2000.0 to the clock's MJD. size is 0 for stars and the click point and the
    // major axis for deep-sky objects, and it goes to both rise and set.
    TMjd::Epoch(ra0, dec0, kJ2000, ctx.sky.clock.GetMJD(), 0, 0, ra, dec);
    info.rise = FixedRiseSet(ctx, 0, ra, dec, size);
    info.set = FixedRiseSet(ctx, 1, ra, dec, size);
    info.targetRa = ra;
    info.targetDec = dec;
}

void Place(const sInfoContext& ctx, sObjInfo& info)
{
    const sPlace& p = ctx.sky.place;
    // The place line starts the memo afresh; the zone gets "+" only when it is non-negative,
    // because Shortest already prints the minus sign.
    info.clearMemo = true;
    info.name = p.name;
    info.lines.push_back("[" + p.name + "]" + " Longitude(E):" + TrimLeft(DegText(2, 0, p.lng))
                         + " Latitude(N):" + TrimLeft(DegText(2, 0, p.lat)) + " SeaLevel:"
                         + Shortest(p.height) + " TimeZone:" + (p.zone >= 0 ? "+" : "")
                         + Shortest(p.zone) + " SummerTime:" + Shortest(p.summer)
                         + (p.tz.empty() ? "" : " Zone:" + p.tz));
}

void ClickPoint(const sInfoContext& ctx, sObjInfo& info)
{
    double ra = 0, dec = 0;
    // The click is kept in J2000.0 and precessed here like any catalogue point.
    FixedPoint(ctx, ctx.clickRa, ctx.clickDec, 0, ra, dec, info);
    info.targetName = info.name = "ClickPoint";
    info.setsShown = true;
    info.pictureName = "Click Point";
    info.lines.push_back("[ClickPoint]" + RiseSetText(info));
    info.lines.push_back(SecondLine(ctx, ra, dec, ctx.clickRa, ctx.clickDec, info));
}

void Star(const sInfoContext& ctx, int index, sObjInfo& info)
{
    const TStar& cat = *ctx.sky.star;
    const sCatStar r = cat.Record(index);
    std::string d;
    // A constellation number of 0 or out of range gives no abbreviation; the designation is built
    // as "abbr-bayer(flamsteed)", each part only when it is non-zero.
    if (r.cons != 0 && r.cons < TConstellation::kEntries)
        d = ctx.sky.cons->abbr[r.cons];
    if (r.bayer != 0) {
        char letter[12];
        cat.GetBayer(3, r.bayer, letter);
        d += "-" + std::string(letter);
    }
    if (r.flam != 0)
        d += "(" + std::to_string(r.flam) + ")";
    const std::string n = cat.GetNameSci(r.cons, r.flam, r.bayer);
    const std::string c = r.cons < TConstellation::kEntries ? ctx.sky.cons->nameSci[r.cons] : "";
    // Magnitudes are stored in hundredths: 45 gives "0.45".
    const std::string m = Fmt("%.2f", r.mag / 100.0);
    double ra = 0, dec = 0;
    FixedPoint(ctx, r.ra, r.dec, 0, ra, dec, info);
    info.lines.push_back("[Star]" + (d.empty() ? "" : " " + d) + (n.empty() ? "" : " " + n) + " "
                         + c + " Mag:" + m + " Spectrum:" + cat.GetSpectName(r.spect)
                         + RiseSetText(info));
    info.lines.push_back(SecondLine(ctx, ra, dec, r.ra, r.dec, info));
    // Trim removes the spaces left when some parts are empty; with no name at all the magnitude
    // names the target.
    info.targetName = Trim(d + (n.empty() ? "" : " " + n) + " " + c);
    if (info.targetName.empty())
        info.targetName = "Mag:" + m;
    info.setsShown = true;
    info.pictureName = d.empty() ? "Star" : d;
    info.name = n;
    info.designation = d;
    info.mag = r.mag / 100.0;
}

// Rise and set of a moving body on the clock's local day.
template <class Eval>
void MovingRiseSets(const sInfoContext& ctx, Eval&& eval, sObjInfo& info)
{
    // A negative time from MovingRiseSet means no event that day and is stored as none.
    const double d0 = LocalDayStart(ctx.sky.clock);
    const int summer = static_cast<int>(ctx.sky.place.summer);
    for (int which = 0; which < 2; ++which) {
        const double t = MovingRiseSet(ctx.sky.loc, which, d0, ctx.sky.place.zone, summer, eval);
        (which == 0 ? info.rise : info.set) =
            t < 0 ? std::nullopt : std::optional<double>(infotext::AtEventOffset(ctx, t));
    }
}

// The topocentric place of date and of J2000.0 of a body's snapshot; the
// place of date becomes the navigation target.
void TopocentricPlaces(const sInfoContext& ctx, const sBodySnapshot& s, double& ra, double& dec,
                       double& jra, double& jdec, sObjInfo& info)
{
    const double mjd = ctx.sky.clock.GetMJD();
    double dist = 0;
    // Parallax uses the geocentric distance in km at the clock's instant; the same distance
    // corrects the J2000.0 place, and the distance it returns is discarded.
    ctx.sky.loc.Parallax(mjd, s.ra, s.dec, s.deltaKm, ra, dec, dist);
    double ra1 = 0, dec1 = 0;
    ctx.sky.clock.Epoch(s.ra, s.dec, kJ2000, 0, 0, ra1, dec1);
    ctx.sky.loc.Parallax(mjd, ra1, dec1, s.deltaKm, jra, jdec, dist);
    info.targetRa = ra;
    info.targetDec = dec;
}

void Body(const sInfoContext& ctx, bool satellite, int index, sObjInfo& info)
{
    const double mjd = ctx.sky.clock.GetMJD();
    sBodySet& bodies = *ctx.sky.bodies;
    // Rise and set first: they move the models to other instants.
    auto eval = [&](double when) {
        sBodySnapshot e;
        bodies.Compute(index, when, e);
        return sRiseSetPos{e.ra, e.dec, satellite ? 0.0 : e.diam, e.deltaAu};
    };
    MovingRiseSets(ctx, eval, info);
    sBodySnapshot s;
    // Computed after MovingRiseSets so that the models end up at the clock's instant again.
    bodies.Compute(index, mjd, s);
    double ra = 0, dec = 0, jra = 0, jdec = 0;
    TopocentricPlaces(ctx, s, ra, dec, jra, jdec, info);

    const std::string name = TPlanet::GetNameA(index, 2);
    const std::string mag = " Mag:" + Fmt("%.2f", s.mag);
    const std::string second = SecondLine(ctx, ra, dec, jra, jdec, info);
    const std::string helio = " Distance(Helio):" + Fmt4(s.rAu) + "AU";
    info.setsShown = true;
    info.mag = s.mag;
    // A satellite shows magnitude, rise and set, and both distances; its picture is the name of
    // body 10, the satellites as a group.
    if (satellite) {
        info.lines.push_back("[ " + name + "]" + mag + RiseSetText(info));
        info.lines.push_back(second + helio + " Distance(Geo):" + Fmt4(s.deltaAu) + "AU");
        info.targetName = " " + name;
        info.pictureName = TPlanet::GetNameA(10, 2);
        info.name = info.designation = name;
        return;
    }
    // The Sun gets no elongation and no heliocentric distance; the Moon gets its age, no
    // heliocentric ecliptic place, and its distance in km instead of AU.
    const bool sun = index == BODY_SUN, moon = index == BODY_MOON;
    std::string first = "[" + name + "]";
    if (moon)
        first += " MoonAge:" + Fmt("%.1f", MoonAge(mjd));
    first += mag + " Size:" + SizeText(s.diam, s.diam);
    if (!sun)
        first += " Elongation:" + DegText(0, 1, std::fabs(s.elong)) + (s.elong >= 0 ? "E" : "W");
    info.lines.push_back(first + RiseSetText(info));
    std::string line = second;
    if (!moon)
        line += " EclipticRa&DC(Helio):" + TrimLeft(DegText(1, 1, s.helLon)) + SignedDeg(s.helLat);
    line += " EclipticRa&DC(Geo):" + TrimLeft(DegText(1, 1, s.eclLon)) + SignedDeg(s.eclLat);
    if (!sun)
        line += helio;
    line += moon ? " Distance(Geo):" + Fmt("%.0f", s.deltaKm) + "Km"
                 : " Distance(Geo):" + Fmt4(s.deltaAu) + "AU";
    info.lines.push_back(line);
    info.targetName = info.pictureName = info.name = info.designation = name;
    // Apparent diameter from radians to degrees, then times 60 for arcminutes.
    info.sizeArcmin = s.diam / kDeg * 60;
}

// A comet or minor planet, the planets' text with its own facts.
void OrbitBody(const sInfoContext& ctx, const sOrbit& o, sObjInfo& info)
{
    const double mjd = ctx.sky.clock.GetMJD();
    sBodySnapshot s;
    // When the elements give no position at the clock's instant, info stays empty and no lines are
    // shown.
    if (!OrbitPlace(o, mjd, s))
        return;
    auto eval = [&](double when) {
        sBodySnapshot e;
        if (!OrbitPlace(o, when, e))
            e = s;
        return sRiseSetPos{e.ra, e.dec, 0.0, e.deltaAu};
    };
    MovingRiseSets(ctx, eval, info);
    // A negative transit time means none; it is then left unset and printed as "---".
    const double transit =
        MovingTransit(ctx.sky.loc, LocalDayStart(ctx.sky.clock), ctx.sky.place.zone,
                      static_cast<int>(ctx.sky.place.summer), eval);
    if (transit >= 0)
        info.transit = infotext::AtEventOffset(ctx, transit);
    double ra = 0, dec = 0, jra = 0, jdec = 0;
    TopocentricPlaces(ctx, s, ra, dec, jra, jdec, info);

    const bool hasMag = o.magModel != eOrbitMag::None;
    const std::string kind = o.kind == eOrbitKind::Comet ? "Comet" : "Minor planet";
    info.lines.push_back("[" + kind + "] " + o.name + " Mag:" +
                         (hasMag ? Fmt("%.2f", s.mag) : std::string("--")) +
                         " Elongation:" + DegText(0, 1, std::fabs(s.elong)) +
                         (s.elong >= 0 ? "E" : "W") + " Rise:" + ClockText(info.rise) +
                         " Transit:" + ClockText(info.transit) + " Set:" + ClockText(info.set));
    int y = 0, m = 0;
    double d = 0;
    // The day is truncated to a whole number in the text, so day 12.7 prints as 12.
    TMjd::MJD2DATE(o.epoch, 0, 0, y, m, d);
    std::string line = SecondLine(ctx, ra, dec, jra, jdec, info);
    line += " EclipticRa&DC(Helio):" + TrimLeft(DegText(1, 1, s.helLon)) + SignedDeg(s.helLat);
    line += " EclipticRa&DC(Geo):" + TrimLeft(DegText(1, 1, s.eclLon)) + SignedDeg(s.eclLat);
    line += " Distance(Helio):" + Fmt4(s.rAu) + "AU Distance(Geo):" + Fmt4(s.deltaAu) + "AU";
    char epoch[32];
    std::snprintf(epoch, sizeof epoch, " Epoch:%04d/%02d/%02d", y, m, static_cast<int>(d));
    line += epoch;
    const double fromEpoch = std::fabs(mjd - o.epoch);
    // A year of 365.25 days in either direction; 400 days after the epoch adds " elements 400 days
    // from epoch".
    if (fromEpoch > 365.25)
        line += " elements " + Fmt("%.0f", fromEpoch) + " days from epoch";
    info.lines.push_back(line);
    info.setsShown = true;
    // Without a magnitude model, mag stays unset and the text shows "--".
    if (hasMag)
        info.mag = s.mag;
    info.targetName = info.name = info.designation = o.name;
    info.pictureName = kind;
}

std::string TypeText(int code)
{
    // Codes 1 to 7 index the table directly; any other code, including 0, shows "--".
    static const char* const kTypes[] = {"--", "Gx", "OC", "Gb", "Nb", "Pl", "CN+Nb", "DN"};
    return code >= 1 && code <= 7 ? kTypes[code] : kTypes[0];
}

void DeepSky(const sInfoContext& ctx, int index, sObjInfo& info)
{
    const TNebula& cat = *ctx.sky.nebula;
    const sCatNebula r = cat.Record(index);
    std::string d = cat.GetCatalogNo(index);
    const std::string messier = cat.GetMessier(index);
    if (!messier.empty())
        d += "(" + messier + ")";
    std::string z;
    // A zero or negative major axis leaves out the size and sizeArcmin; a minor axis is shown only
    // together with a major one.
    if (r.major > 0) {
        z = SizeText(r.major, r.major);
        if (r.minor > 0)
            z += "x" + SizeText(r.minor, r.major);
        info.sizeArcmin = r.major / kDeg * 60;
    }
    // A magnitude of 0 or less prints "--.-" and leaves info.mag unset.
    const std::string m = r.mag / 100.0 > 0 ? Fmt("%.1f", r.mag / 100.0) : "--.-";
    if (r.mag > 0)
        info.mag = r.mag / 100.0;
    const std::string n = cat.GetName(index, 1);
    const std::string namePart = n.empty() ? "" : "  " + n;
    const std::string c = r.cons < TConstellation::kEntries ? ctx.sky.cons->nameSci[r.cons] : "";
    double ra = 0, dec = 0;
    FixedPoint(ctx, r.ra, r.dec, r.major, ra, dec, info);
    info.lines.push_back("[" + TypeText(r.type) + "]" + " " + d + namePart + " Mag:" + m
                         + (z.empty() ? "" : " Size:" + z) + "  " + c + RiseSetText(info));
    info.lines.push_back(SecondLine(ctx, ra, dec, r.ra, r.dec, info));
    info.targetName = d + namePart;
    info.setsShown = true;
    info.pictureName = d;
    info.name = n;
    info.designation = d;
}

} // namespace

sObjInfo BuildOrbitInfo(const sInfoContext& ctx, const sOrbit& body)
{
    sObjInfo info;
    OrbitBody(ctx, body, info);
    return info;
}

// Each case checks that the catalogue exists and the index is in range, otherwise it returns an
// empty sObjInfo. Bodies take 0 to 9 and satellites 11 to 14.
sObjInfo BuildObjInfo(const sInfoContext& ctx, sObjectId id)
{
    const sSky& sky = ctx.sky;
    const int index = id.index;
    sObjInfo info;
    switch (id.kind) {
    case eObjKind::Place:
        Place(ctx, info);
        break;
    case eObjKind::ClickPoint:
        ClickPoint(ctx, info);
        break;
    case eObjKind::Star:
        if (sky.star && sky.cons && index >= 0 && index < sky.star->count)
            Star(ctx, index, info);
        break;
    case eObjKind::Body:
        if (sky.bodies && index >= 0 && index <= 9)
            Body(ctx, false, index, info);
        break;
    case eObjKind::DeepSky:
        if (sky.nebula && sky.cons && index >= 0 && index < sky.nebula->count)
            DeepSky(ctx, index, info);
        break;
    case eObjKind::Satellite:
        if (sky.bodies && index >= 11 && index <= 14)
            Body(ctx, true, index, info);
        break;
    case eObjKind::Comet:
    case eObjKind::MinorPlanet:
        if (sky.orbits && index >= 0 && static_cast<std::size_t>(index) < sky.orbits->Count()) {
            const sOrbit o = sky.orbits->Get(static_cast<std::size_t>(index));
            // The orbit at the index must be of the kind asked for; a comet id on a minor planet
            // gives nothing.
            if ((o.kind == eOrbitKind::Comet) == (id.kind == eObjKind::Comet))
                OrbitBody(ctx, o, info);
        }
        break;
    }
    return info;
}
