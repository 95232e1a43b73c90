// Sun, Moon, planets and Galilean satellites: small marks while a body is
// tiny on the chart, pictures of its disc (phase, Jupiter's belts, Saturn's
// rings, the Earth's shadow on the Moon) when it is large, and names.
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "platform/constants.h"

#include "astro/atnex.h"
#include "ephem/bodies.h"
#include "ephem/bodysnapshot.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
// Earth radius in kilometres. DrawMoonPic divides it by the Moon's distance to size the Earth's
// shadow.
constexpr double kEarthRadiusKm = 6378.16;
// Satellites are drawn on the chart from this scale up.
constexpr int kSatelliteScale = 17000;


// Apparent size of Saturn's ring system: the outer edge of the outer ring.
double RingSystem(double diam) { return diam * TSaturn::GetRingR(1, 0); }

// Position angle of the Sun seen from the body (the bright limb), from the
// two positions of date.
double BrightLimbAngle(double ras, double decs, double rab, double decb)
{
    // y and x are the numerator and denominator of the tangent of the angle. y follows the
    // right-ascension difference, and x grows as the Sun lies north of the body.
    double y = std::cos(decs) * std::sin(ras - rab);
    double x = std::sin(decs) * std::cos(decb) - std::cos(decs) * std::sin(decb) * std::cos(ras - rab);
    // With x near zero the tangent is unbounded, so the angle is set directly. It is 3π/2 when the
    // Sun's right ascension is not larger than the body's, and π/2 otherwise.
    if (std::fabs(x) < 1e-14)
        return ras <= rab ? 3 * kPi / 2 : kPi / 2;
    // With y near zero the angle is 0 or π, picked by whether the Sun's declination is at least
    // the body's.
    if (std::fabs(y) < 1e-14)
        return decs >= decb ? 0 : kPi;
    return AtnEx(y, x);
}

// The defaults (s 0, k −1) describe a fully lit disc. Phase returns them unchanged when no Sun
// snapshot is given or rKm is not positive, so PhaseDisc still draws a whole disc.
struct PhaseGeometry {
    double s = 0;  // position angle of the bright limb
    double k = -1; // terminator factor: -1 full, +1 new
};

PhaseGeometry Phase(const sBodySnapshot& b, const sBodySnapshot* sun)
{
    PhaseGeometry g;
    // rKm is the divisor two lines down, so a zero or negative distance keeps the defaults.
    if (!sun || b.rKm <= 0)
        return g;
    g.s = BrightLimbAngle(sun->ra, sun->dec, b.ra, b.dec);
    // k = (Δsun·cos elong − Δ)/r, all in km, which is minus the cosine of the Sun–body–Earth
    // angle. Example: Δsun 1.5e8, cos elong 0.5 and Δ 7.5e7 give k 0, a half-lit disc with a
    // straight terminator.
    g.k = (sun->deltaKm * std::cos(b.elong) - b.deltaKm) / b.rKm;
    return g;
}

// Phase disc of radius R at (X, Y): `half` steps over each half circle.
// In the box-clipped outline look a segment is drawn only when one of its
// ends lies in 0..boxW x 0..boxH.
void PhaseDisc(TDraw& draw, plat::Dc* dc, int realisticOn, double X, double Y, double R,
               const PhaseGeometry& g, int half, plat::Colour colour, bool boxClip, int boxW, int boxH)
{
    // Tracing point() at h = π/2, the middle of the bright half, gives (X − R sin s, Y − R cos s).
    // The lit half therefore faces angle s on the chart's axes.
    const double th = kPi - g.s;
    const double ct = std::cos(th), st = std::sin(th);
    const double step = kPi / half;
    // point(i, a, b) lies at h = i·step on an ellipse with semi-axes a·R and b·R, rotated by th. a
    // = b = 1 gives the limb, and b = g.k gives the terminator, whose width falls to zero at k =
    // 0.
    auto point = [&](int i, double a, double b) {
        double h = i * step;
        double ch = std::cos(h), sh = std::sin(h);
        return plat::Point{TAtlas::ToPixel(X + ct * a * R * ch - st * b * R * sh),
                           TAtlas::ToPixel(Y + ct * b * R * sh + st * a * R * ch)};
    };
    std::vector<plat::Point> pts;
    // Filled look: the whole disc in the body's colour, then black over the dark part.
    if (realisticOn == 1) {
        for (int i = 0; i <= 2 * half; ++i)
            pts.push_back(point(i, 1, 1));
        {
            // The block ends this scope object before the black fill's colours are chosen.
            const TDrawScope penScope(draw, dc, 0, 1, colour, colour);
            dc->Polygon(pts.data(), static_cast<int>(pts.size()));
        }
        pts.clear();
        // The black polygon is the limb for h from π to 2π, closed by the terminator for h from 0
        // to π. With k = −1 the terminator retraces that same half limb, so the polygon has no
        // area and the disc stays full. With k = +1 it runs along the other half and blackens the
        // whole disc.
        for (int i = half; i <= 2 * half; ++i)
            pts.push_back(point(i, 1, 1));
        for (int i = 0; i <= half; ++i)
            pts.push_back(point(i, 1, g.k));
        {
            const TDrawScope penScope(draw, dc, 0, 1, Pal(ePal::Black), Pal(ePal::Black));
            dc->Polygon(pts.data(), static_cast<int>(pts.size()));
        }
        return;
    }
    // Both box edges count as inside, 0 and boxW, 0 and boxH.
    auto inBox = [&](const plat::Point& p) { return p.x >= 0 && p.x <= boxW && p.y >= 0 && p.y <= boxH; };
    auto polyline = [&](const std::vector<plat::Point>& v) {
        if (!boxClip) {
            dc->Polyline(v.data(), static_cast<int>(v.size()));
            return;
        }
        // In the clipped look each kept segment is its own MoveTo/LineTo pair. Segments with both
        // ends outside the box are left out, which breaks the curve there.
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            if (inBox(v[i]) || inBox(v[i + 1])) {
                dc->MoveTo(v[i].x, v[i].y);
                dc->LineTo(v[i + 1].x, v[i + 1].y);
            }
    };
    // Outline look: the dark half of the limb (h from π to 2π) in the dark-limb colour, then the
    // bright half and the terminator in the bright-limb colour.
    for (int i = half; i <= 2 * half; ++i)
        pts.push_back(point(i, 1, 1));
    {
        const TDrawScope penScope(draw, dc, 0, 1, Pal(ePal::DarkLimb), Pal(ePal::Black));
        polyline(pts);
    }
    const TDrawScope penScope(draw, dc, 0, 1, Pal(ePal::BrightLimb), Pal(ePal::Black));
    pts.clear();
    for (int i = 0; i <= half; ++i)
        pts.push_back(point(i, 1, 1));
    polyline(pts);
    pts.clear();
    for (int i = 0; i <= half; ++i)
        pts.push_back(point(i, 1, g.k));
    polyline(pts);
}

// Round disc of radius r at (x, y), filled or as an outline.
void RoundDisc(TDraw& draw, plat::Dc* dc, int realisticOn, int x, int y, int r, plat::Colour fill,
               plat::Colour outline)
{
    // Corners are computed in long long so x ± r and the +1 on the right and bottom edges cannot
    // overflow int. clip then brings each into ±1e9 before the int calls.
    long long l = static_cast<long long>(x) - r, t = static_cast<long long>(y) - r;
    long long rr = static_cast<long long>(x) + r + 1, b = static_cast<long long>(y) + r + 1;
    auto clip = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1000000000LL, 1000000000LL)); };
    // Only realisticOn == 1 fills. Any other value draws an arc in the outline colour, with black
    // as the second colour.
    const bool filled = realisticOn == 1;
    const TDrawScope penScope(draw, dc, 0, 1, filled ? fill : outline,
                              filled ? fill : Pal(ePal::Black));
    if (filled)
        dc->Ellipse(clip(l), clip(t), clip(rr), clip(b));
    else
        dc->Arc(clip(l), clip(t), clip(rr), clip(b), 0, 0, 0, 0);
}

// Text of a label centred on x with its top at y.
void Label(plat::Dc* dc, int x, int y, const char* text)
{
    int n = static_cast<int>(std::strlen(text));
    // An empty name returns before GetTextExtent, so nothing is measured or drawn.
    if (n == 0)
        return;
    plat::Size sz = dc->GetTextExtent(text, n);
    // Half the measured width is taken off x so the text is centred on it.
    dc->TextOut(x - sz.cx / 2, y, text, n);
}

} // namespace

bool TAtlas::BodyPosition(int id, double* ra2000, double* dec2000, double* size)
{
    sBodySnapshot s;
    if (!ComputeBody(body, id, mjd.GetMJD(), s))
        return false;
    double r2, d2, r3, d3, dist;
    // The snapshot of date is precessed to J2000 first. The parallax step then corrects those
    // J2000 coordinates using the body's distance s.deltaKm.
    mjd.Epoch(s.ra, s.dec, kJ2000, 0, 0, r2, d2);
    location.Parallax(mjd.GetMJD(), r2, d2, s.deltaKm, r3, d3, dist);
    *ra2000 = r3;
    *dec2000 = d3;
    // size may be null. Saturn reports its ring system, every other id its diameter.
    if (size)
        *size = id == BODY_SATURN ? RingSystem(s.diam) : s.diam; // a satellite: 0
    return true;
}

namespace {

// The four Galilean satellites as small discs with their numerals, from the
// satellite scale up.
void DrawSatellites(TAtlas& a, plat::Dc* dc, int names, int realisticOn)
{
    // Nothing is drawn below kSatelliteScale or when Jupiter's body object is absent.
    if (a.scale < kSatelliteScale || !a.body[BODY_JUPITER])
        return;
    const int W = a.width, H = a.height;
    for (int sat = BODY_IO; sat <= BODY_CALLISTO; ++sat) {
        double r2, d2, x, y;
        // A satellite whose position or projection fails is skipped, and the others still draw.
        if (!a.BodyPosition(sat, &r2, &d2) ||
            !a.Projection(a.projection, r2, d2, a.ra, a.dec, &x, &y))
            continue;
        // The projected offset is multiplied by scale and moved to the window centre, with W/2 and
        // H/2 halved as integers.
        int X = TAtlas::ToPixel(a.scale * x + W / 2), Y = TAtlas::ToPixel(a.scale * y + H / 2);
        // Centres from −1 up to W+1 and H+1 pass, so a disc cut by the edge still shows.
        if (!(-1 <= X && X < W + 2 && -1 <= Y && Y < H + 2))
            continue;
        {
            const bool real = realisticOn == 1;
            const TDrawScope penScope(a.draw, dc, 0, 1,
                                      Pal(real ? ePal::JupiterDisc : ePal::Yellow),
                                      Pal(real ? ePal::JupiterDisc : ePal::Black));
            // A four-pixel box around the centre: Jupiter's colour in the realistic look, yellow
            // otherwise.
            dc->Ellipse(X - 2, Y - 2, X + 2, Y + 2);
        }
        if (names == 1) {
            // The numerals use the second face; the body names go back to
            // the first one afterwards.
            a.draw.TextStart(dc, a.font2, a.sizeName, 4, 0);
            dc->SetBkMode(plat::BkTransparent);
            // The label's top is 4 px below the centre. GetGaliName gets 4 for language 0 and 5
            // otherwise.
            Label(dc, X, Y + 4, TJupiter::GetGaliName(a.language == 0 ? 4 : 5, sat));
            a.draw.TextStart(dc, a.font, a.sizeName, 4, 0);
        }
    }
}

// Half the size a body takes on the chart, in pixels: `r` of its disc
// (Saturn: of its rings), `g` at least the size of its small mark.
void BodyRadius(int id, double diam, int scale, int* r, int* g)
{
    *r = id == BODY_SATURN ? TAtlas::ToPixel(scale * RingSystem(diam) * 0.5)
                           : TAtlas::ToPixel(std::sin(diam) * scale * 0.5);
    *g = *r;
    // g only ever raises small radii. Mars with r 2 gets g 3, the Moon with r 5 gets g 7, and
    // Saturn with r 2 gets g 4. Larger r leaves g = r.
    if (id == BODY_SATURN) {
        if (*r < 5)
            *g = 4;
    } else if (id == BODY_SUN || id == BODY_MOON) {
        if (*r < 8)
            *g = 7;
    } else if (*r < 4) {
        *g = 3;
    }
}

// The mark of a body too small for its picture at (X, Y): Saturn a ringed
// circle, the Sun a red circle, the Moon and the planets yellow circles.
// False when the body is large enough for its picture.
bool DrawSmallBody(TDraw& draw, plat::Dc* dc, int id, int X, int Y, int r, int g)
{
    // The Sun keeps its mark below r 8 and every other id below 4. A Moon with r from 4 to 7
    // therefore gets its picture, while BodyRadius still gives it g 7 for placing the label.
    const int pictureFrom = id == BODY_SUN ? 8 : 4;
    if (r >= pictureFrom)
        return false;
    const TDrawScope penScope(draw, dc, 0, 1, Pal(id == BODY_SUN ? ePal::Red : ePal::Yellow),
                              Pal(ePal::Black));
    if (id == BODY_SATURN) {
        // Saturn's mark is a circle of about 2g pixels, crossed one pixel above the centre by a
        // line reaching two pixels past its left and one past its right.
        dc->Ellipse(X - g, Y - g, X + g - 1, Y + g - 1);
        dc->MoveTo(X - g - 2, Y - 1);
        dc->LineTo(X + g + 1, Y - 1);
    } else if (id == BODY_SUN || id == BODY_MOON) {
        // Sun and Moon marks have a fixed radius of 7 and planet marks 3, whatever g is. Only
        // Saturn's mark uses g.
        dc->Ellipse(X - 7, Y - 7, X + 7, Y + 7);
    } else {
        dc->Ellipse(X - 3, Y - 3, X + 3, Y + 3);
    }
    return true;
}

} // namespace

void TAtlas::DrawBodyPicture(plat::Dc* dc, int id, int realisticOn, int X, int Y, int r)
{
    // Mercury to Saturn and the Sun get the chart scale and derive their radius from their own
    // snapshot. Uranus, Neptune and Pluto get r, which their pictures use as the radius. Any other
    // id draws the Moon disc clipped to the window.
    switch (id) {
    case BODY_MERCURY: DrawMercuryPic(dc, realisticOn, X, Y, scale); break;
    case BODY_VENUS: DrawVenusPic(dc, realisticOn, X, Y, scale); break;
    case BODY_MARS: DrawMarsPic(dc, realisticOn, X, Y, scale); break;
    case BODY_JUPITER: DrawJupiterPic(dc, realisticOn, X, Y, scale); break;
    case BODY_SATURN: DrawSaturnPic(dc, realisticOn, X, Y, scale); break;
    case BODY_URANUS: DrawUranusPic(dc, realisticOn, X, Y, r); break;
    case BODY_NEPTUNE: DrawNeptunePic(dc, realisticOn, X, Y, r); break;
    case BODY_PLUTO: DrawPlutoPic(dc, realisticOn, X, Y, r); break;
    case BODY_SUN: DrawSunPic(dc, realisticOn, X, Y, scale); break;
    default: DrawMoonDisc(dc, realisticOn, X, Y, scale, width, height); break;
    }
}

void TAtlas::DrawPlanet(int names, int realisticOn)
{
    // Without a device context nothing is drawn.
    plat::Dc* dc = dib.hdc;
    if (!dc)
        return;
    const int W = width, H = height;
    const double t = mjd.GetMJD();
    // The name font and colour are set once for every label, and the TextEnd after the loop pairs
    // with this TextStart.
    if (names == 1) {
        draw.TextStart(dc, font, sizeName, 4, 0);
        dc->SetTextColor(Pal(ePal::Label));
    }
    // Mercury, Venus, Mars, Jupiter, its satellites (-1), Saturn, Uranus,
    // Neptune, Pluto, the Sun and the Moon: later ones cover earlier ones.
    static const int kOrder[] = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9};
    // The −1 entry draws the satellites right after Jupiter (3), so Saturn and later bodies cover
    // them.
    for (int id : kOrder) {
        if (id < 0) {
            DrawSatellites(*this, dc, names, realisticOn);
            continue;
        }
        sBodySnapshot s;
        if (!ComputeBody(body, id, t, s))
            continue;
        double r2, d2, x, y;
        // BodyPosition recomputes the snapshot and returns topocentric J2000 coordinates. The
        // local s is kept for the diameter.
        BodyPosition(id, &r2, &d2);
        if (!Projection(projection, r2, d2, ra, dec, &x, &y))
            continue;
        const int X = ToPixel(scale * x + W / 2), Y = ToPixel(scale * y + H / 2);
        int r, g;
        BodyRadius(id, s.diam, scale, &r, &g);
        const double gX = X, gY = Y, gg = g;
        // The visibility test is widened by g on every side. It is done in double so W + g cannot
        // overflow.
        if (!(-gg < gX && gX < W + gg && -gg < gY && gY < H + gg))
            continue;
        // DrawSmallBody returns false once r reaches the picture size, and the picture is drawn
        // instead.
        if (!DrawSmallBody(draw, dc, id, X, Y, r, g))
            DrawBodyPicture(dc, id, realisticOn, X, Y, r);
        if (names == 1) {
            dc->SetBkMode(plat::BkTransparent);
            // The label's top is g + 2 below the centre, computed in long long and capped at 1e9
            // before narrowing.
            long long top = static_cast<long long>(Y) + g + 2;
            // The chart's body names are in capitals (language 1 is the
            // upper-case form), set apart from the mixed-case star names;
            // the rest of the window writes "Jupiter".
            Label(dc, X, static_cast<int>(std::min<long long>(top, 1000000000LL)),
                  TPlanet::GetName(id, language));
        }
    }
    if (names == 1)
        draw.TextEnd(dc);
}

void TAtlas::DrawSunPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    sBodySnapshot s;
    if (!hdc || !ComputeBody(body, BODY_SUN, mjd.GetMJD(), s))
        return;
    // The radius comes from the sine of the apparent diameter.
    int r = ToPixel(std::sin(s.diam) * sc * 0.5);
    RoundDisc(draw, hdc, realisticOn, x, y, r, Pal(ePal::SunDisc), Pal(ePal::Red));
}

namespace {

// Mercury, Venus and Mars: the phase disc in steps of pi/20.
void InnerPlanetPic(TAtlas& a, int id, plat::Colour colour, plat::Dc* hdc, int realisticOn, int x,
                    int y, double sc)
{
    // No picture without the body. A missing Sun only yields a full disc through Phase's defaults.
    sBodySnapshot b, sun;
    if (!hdc || !ComputeBody(a.body, id, a.mjd.GetMJD(), b))
        return;
    const bool haveSun = ComputeBody(a.body, BODY_SUN, a.mjd.GetMJD(), sun);
    // The radius is sc·diam/2 without a sine. 20 steps per half circle give 41 limb points for the
    // filled disc.
    PhaseDisc(a.draw, hdc, realisticOn, x, y, sc * b.diam * 0.5, Phase(b, haveSun ? &sun : nullptr),
              20, colour, false, 0, 0);
}

} // namespace

void TAtlas::DrawMercuryPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    InnerPlanetPic(*this, BODY_MERCURY, Pal(ePal::InnerDisc), hdc, realisticOn, x, y, sc);
}

void TAtlas::DrawVenusPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    InnerPlanetPic(*this, BODY_VENUS, Pal(ePal::InnerDisc), hdc, realisticOn, x, y, sc);
}

void TAtlas::DrawMarsPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    InnerPlanetPic(*this, BODY_MARS, Pal(ePal::MarsDisc), hdc, realisticOn, x, y, sc);
}

void TAtlas::DrawUranusPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    // sc here is the pixel radius r passed by DrawBodyPicture, not the chart scale.
    if (hdc)
        RoundDisc(draw, hdc, realisticOn, x, y, ToPixel(sc), Pal(ePal::UranusDisc), Pal(ePal::Yellow));
}

void TAtlas::DrawNeptunePic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    if (hdc)
        RoundDisc(draw, hdc, realisticOn, x, y, ToPixel(sc), Pal(ePal::NeptuneDisc), Pal(ePal::Yellow));
}

void TAtlas::DrawPlutoPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    if (hdc)
        RoundDisc(draw, hdc, realisticOn, x, y, ToPixel(sc), Pal(ePal::PlutoDisc), Pal(ePal::Yellow));
}

void TAtlas::DrawJupiterPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    sBodySnapshot s;
    if (!hdc || !ComputeBody(body, BODY_JUPITER, mjd.GetMJD(), s))
        return;
    const TJupiter* j = static_cast<const TJupiter*>(body[BODY_JUPITER]);
    // f scales only the u coordinate, and AxisAngle rotates (u, v) onto the chart around (x, y).
    const double R = sc * s.diam * 0.5, f = j->AxisRatio;
    const double sp = std::sin(j->AxisAngle), cp = std::cos(j->AxisAngle);
    auto point = [&](double h) {
        double u = R * f * std::cos(h), v = R * std::sin(h);
        return plat::Point{ToPixel(x + sp * u - cp * v), ToPixel(y + cp * u + sp * v)};
    };
    const double step = kPi / 20;
    std::vector<plat::Point> limb;
    // The point past 2π repeats the start, so the outline polyline closes.
    for (int i = 0; i <= 41; ++i) // h = 0 .. 2pi + pi/20
        limb.push_back(point(i * step));
    auto chords = [&](double h) {
        // point(h) and point(−h) share u, so each chord crosses the disc at a fixed u. The pair at
        // h + π mirrors it through the centre, so each call draws two bands.
        plat::Point a = point(h), b = point(-h), c = point(h + kPi), d = point(-(h + kPi));
        hdc->MoveTo(a.x, a.y);
        hdc->LineTo(b.x, b.y);
        hdc->MoveTo(c.x, c.y);
        hdc->LineTo(d.x, d.y);
    };
    // cos 1.1881 ≈ 0.373 and cos 1.4235 ≈ 0.147, so the bands lie between about 0.15 and 0.37 of
    // R·f from the centre along u.
    const double beltNorth = 1.188097225;
    const double beltSouth = 1.188097225 + (1.423529838 - 1.188097225 - 0.00001);
    if (realisticOn == 1) {
        {
            const TDrawScope penScope(draw, hdc, 0, 1, Pal(ePal::JupiterDisc),
                                      Pal(ePal::JupiterDisc));
            hdc->Polygon(limb.data(), static_cast<int>(limb.size()));
        }
        {
            const TDrawScope penScope(draw, hdc, 0, 1, Pal(ePal::JupiterBelt),
                                      Pal(ePal::JupiterBelt));
            // Filled look: chords every 0.001 of h from beltNorth up to 1.42352983892, 236 of
            // them, shade both bands solid.
            for (int i = 0;; ++i) {
                double h = beltNorth + i * 0.001;
                if (!(h < 1.42352983892))
                    break;
                chords(h);
            }
        }
        return;
    }
    // Outline look: the limb plus only the two edge chords of each band.
    const TDrawScope penScope(draw, hdc, 0, 1, Pal(ePal::BrightLimb), Pal(ePal::Black));
    hdc->Polyline(limb.data(), static_cast<int>(limb.size()));
    chords(beltNorth);
    chords(beltSouth);
}

void TAtlas::DrawSaturnPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    sBodySnapshot s;
    if (!hdc || !ComputeBody(body, BODY_SATURN, mjd.GetMJD(), s))
        return;
    const TSaturn* sat = static_cast<const TSaturn*>(body[BODY_SATURN]);
    // q shortens the ball's u axis, as f does for Jupiter.
    const double R = sc * s.diam * 0.5, q = TSaturn::kPolarRatio;
    const double sp = std::sin(sat->AxisAngle), cp = std::cos(sat->AxisAngle), sb = sat->SinB;
    const double step = 0.10471975511965967; // pi/30
    std::vector<plat::Point> ball;
    for (int i = 0; i <= 61; ++i) { // h = 0 .. 2pi + pi/30
        double h = i * step;
        double u = R * q * std::cos(h), v = R * std::sin(h);
        ball.push_back({ToPixel(x + sp * u - cp * v), ToPixel(y + cp * u + sp * v)});
    }
    // One ring edge, leaving out the arc behind the ball.
    auto ring = [&](int which, double rx, plat::Colour colour) {
        // rho is the edge radius in pixels: GetRingR(which, rx) times the planet's radius
        // sc·diam/2.
        const double rho = sc * TSaturn::GetRingR(which, rx) * s.diam * 0.5;
        const double v = sat->GetRingDeg(which, rx);
        // The edge runs for h from v to 2π − v, leaving out 2v around h = 0. For example, v = 0.5
        // draws from 0.5 to about 5.78.
        const double end = 2 * kPi - v;
        // A v of π or more leaves no arc, so nothing is drawn.
        if (!(end > v))
            return;
        auto point = [&](double h) {
            // The cosine part is scaled by SinB, which flattens the ring circle into an ellipse
            // with axis ratio |SinB|.
            double b = rho * std::sin(h), c = -rho * sb * std::cos(h);
            return plat::Point{ToPixel(x - cp * b - sp * c), ToPixel(y + sp * b - cp * c)};
        };
        const TDrawScope penScope(draw, hdc, 0, 1, colour, Pal(ePal::Black));
        plat::Point p = point(v);
        hdc->MoveTo(p.x, p.y);
        for (int i = 1;; ++i) {
            double h = v + i * step;
            // The last step is clamped to end, so the edge stops exactly there.
            bool last = h >= end;
            p = point(last ? end : h);
            hdc->LineTo(p.x, p.y);
            if (last)
                break;
        }
    };
    if (realisticOn == 1) {
        {
            const TDrawScope penScope(draw, hdc, 0, 1, Pal(ePal::SaturnDisc),
                                      Pal(ePal::SaturnDisc));
            hdc->Polygon(ball.data(), static_cast<int>(ball.size()));
        }
        // Filled look: edges at rx steps of 0.1 stack closely enough to paint each ring. Ring 3
        // uses its own colour.
        for (int i = 0; i <= 8; ++i)
            ring(1, i * 0.1, Pal(ePal::SaturnRing));
        for (int i = 0; i <= 9; ++i)
            ring(2, i * 0.1, Pal(ePal::SaturnRing));
        for (int i = 0; i <= 9; ++i)
            ring(3, i * 0.1, Pal(ePal::SaturnInnerRing));
        return;
    }
    {
        const TDrawScope penScope(draw, hdc, 0, 1, Pal(ePal::BrightLimb), Pal(ePal::Black));
        hdc->Polyline(ball.data(), static_cast<int>(ball.size()));
    }
    // Outline look: three single edges only.
    ring(1, 0, Pal(ePal::BrightLimb));
    ring(4, 0, Pal(ePal::BrightLimb));
    ring(2, 1, Pal(ePal::BrightLimb));
}

void TAtlas::DrawGalileanPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc)
{
    if (!hdc || !body[BODY_JUPITER])
        return;
    DrawJupiterPic(hdc, realisticOn, x, y, sc);
    double jr, jd;
    // Jupiter's position is the projection centre, so each satellite's px and py are offsets from
    // Jupiter.
    if (!BodyPosition(BODY_JUPITER, &jr, &jd))
        return;
    for (int sat = BODY_IO; sat <= BODY_CALLISTO; ++sat) {
        double r2, d2, px, py;
        if (!BodyPosition(sat, &r2, &d2) || !Projection(projection, r2, d2, jr, jd, &px, &py))
            continue;
        // The offsets are scaled by sc and added to the picture's centre.
        const int X = ToPixel(sc * px + x), Y = ToPixel(sc * py + y);
        {
            const bool real = realisticOn == 1;
            const TDrawScope penScope(draw, hdc, 0, 1,
                                      Pal(real ? ePal::JupiterDisc : ePal::Yellow),
                                      Pal(real ? ePal::JupiterDisc : ePal::Black));
            hdc->Ellipse(X - 1, Y - 1, X + 1, Y + 1);
        }
        // font2 is chosen for this label, and the background mode is saved and restored around it.
        const TTextScope fontScope(draw, hdc, font2, sizeName, 4, 0);
        int oldBk = hdc->SetBkMode(plat::BkTransparent);
        hdc->SetTextColor(Pal(ePal::Label));
        Label(hdc, X, Y + 3, TJupiter::GetGaliName(language == 0 ? 4 : 5, sat));
        hdc->SetBkMode(oldBk);
    }
}

void TAtlas::DrawMoonDisc(plat::Dc* hdc, int realisticOn, int x, int y, double sc, int boxW, int boxH)
{
    sBodySnapshot m, sun;
    if (!hdc || !ComputeBody(body, BODY_MOON, mjd.GetMJD(), m))
        return;
    const bool haveSun = ComputeBody(body, BODY_SUN, mjd.GetMJD(), sun);
    // A floor of 7 pixels keeps the disc no smaller than the Moon's mark.
    double R = sc * m.diam * 0.5;
    if (R < 7)
        R = 7;
    // 100 steps per half circle give a smooth large disc, clipped to the boxW by boxH box.
    PhaseDisc(draw, hdc, realisticOn, x, y, R, Phase(m, haveSun ? &sun : nullptr), 100, Pal(ePal::MoonDisc),
              true, boxW, boxH);
}

void TAtlas::DrawMoonPic(plat::Dc* hdc, int realisticOn, int x, int y, double moonRa, double moonDec,
                         double sc, int boxW, int boxH)
{
    (void)realisticOn; // the shadow looks the same in both styles
    sBodySnapshot m, sun;
    if (!hdc || !ComputeBody(body, BODY_MOON, mjd.GetMJD(), m) || !ComputeBody(body, BODY_SUN, mjd.GetMJD(), sun))
        return;
    // rM uses the sine of the diameter, as for the Sun.
    const int rM = ToPixel(std::sin(m.diam) * sc * 0.5);
    // The anti-solar point at the Moon's distance, seen from the place. The
    // Sun's position is already one of date, like the Moon's.
    double ar, ad, dist;
    // The anti-solar point is ra + π and −dec. Parallax at the Moon's distance places it where the
    // shadow falls.
    location.Parallax(mjd.GetMJD(), AddRad(sun.ra, kPi), -sun.dec, m.deltaKm, ar, ad, dist);
    double px, py;
    // The point is projected around the Moon's own position. Ux and Uy are then measured from the
    // box centre.
    if (!Projection(projection, ar, ad, moonRa, moonDec, &px, &py))
        return;
    const int Ux = ToPixel(sc * px + boxW / 2), Uy = ToPixel(sc * py + boxH / 2);
    // Example: Δ 384400 km gives atan ≈ 0.01659, times 0.76 ≈ 0.01261, then times sc.
    const double rU = std::atan(kEarthRadiusKm / m.deltaKm) * 0.76 * sc;
    const double dx = static_cast<double>(x) - Ux, dy = static_cast<double>(y) - Uy;
    const double D = std::sqrt(dx * dx + dy * dy);
    // Discs that do not overlap draw nothing.
    if (rM + rU <= D)
        return;
    const TDrawScope penScope(draw, hdc, 0, 1, Pal(ePal::Shadow), Pal(ePal::Shadow));
    // Concentric discs (no common chord): the smaller one is the part of the
    // Moon in shadow.
    if (D < 1e-9) {
        // If the shadow is at least as large, it covers the whole Moon with a 1 px margin.
        // Otherwise the shadow disc itself is the part drawn.
        if (rU >= rM) {
            hdc->Ellipse(x - rM - 1, y - rM - 1, x + rM + 1, y + rM + 1);
        } else {
            int u = ToPixel(rU);
            hdc->Ellipse(Ux - u, Uy - u, Ux + u, Uy + u);
        }
        return;
    }
    // a is the distance from the shadow centre to the common chord, along the line to the Moon.
    // Given the overlap, a ≥ rU holds exactly when rU ≥ D + rM, so the Moon lies wholly in shadow
    // and its whole disc is covered.
    const double a = (D * D - static_cast<double>(rM) * rM + rU * rU) / (2 * D);
    if (a >= rU) {
        hdc->Ellipse(x - rM - 1, y - rM - 1, x + rM + 1, y + rM + 1);
        return;
    }
    // h is half the common chord. max keeps rounding from taking a square root of a small
    // negative.
    const double h = std::sqrt(std::max(0.0, rU * rU - a * a));
    // The points use cos t and −sin t, so psi acts as the bearing from the shadow centre to the
    // Moon, with y upward.
    const double psi = NAIKAKU(Ux + 10, Uy, Ux, Uy, x, y);
    // phi is the half-angle the chord subtends at the shadow centre.
    const double phi = std::fabs(std::atan(h / a));
    std::vector<plat::Point> pts;
    // The float step is about π/100, so an arc with phi 0.5 gets about 32 points.
    const float dt = 0.03141593f;
    for (float t = static_cast<float>(psi - phi); t <= psi + phi; t += dt)
        pts.push_back({ToPixel(Ux + rU * std::cos(t)), ToPixel(Uy - rU * std::sin(t))});
    // psi2 points from the Moon back toward the shadow. phi2 is the half-angle at the Moon's
    // centre, plus π when the chord lies beyond it (D − a < 0).
    const double psi2 = AddRad(psi, -kPi);
    double phi2 = std::atan(h / (D - a));
    if (D - a < 0)
        phi2 += kPi;
    // The Moon arc uses radius rM + 1.2 so the polygon reaches just past the limb.
    const double rl = rM + 1.2;
    for (float t = static_cast<float>(psi2 - phi2); t <= psi2 + phi2; t += dt)
        pts.push_back({ToPixel(x + rl * std::cos(t)), ToPixel(y - rl * std::sin(t))});
    // Both arcs in sequence outline the lens where shadow and Moon overlap, filled in the shadow
    // colour.
    hdc->Polygon(pts.data(), static_cast<int>(pts.size()));
}
