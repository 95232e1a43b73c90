#include "planisphere/hayami.h"
#include "platform/constants.h"

#include "astro/atnex.h"
#include "astro/mjd.h"
#include "catalog/star.h"
#include "ephem/bodysnapshot.h"
#include "ephem/orbit_sky.h"
#include "ephem/orbit_store.h"
#include "render/atlas_palette.h"
#include "render/milkyfill.h"
#include "render/orbit_marks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using plat::Rgb;

// The planisphere's palette: one enumeration of its entries beside their
// colours, added to its surface in this order. Stars go by spectral class
// (M K G F A B O); the equator and the ecliptic are the atlas's entries.
enum class eHay : unsigned char {
    Black, Red, Blue, Yellow, White,
    StarM, StarK, StarG, StarF, StarA, StarB, StarO,
    NameGrey, MilkyWay, Equator, Ecliptic,
    Count,
    SunDisc = StarM,
    PlanetName = StarA,
};

constexpr plat::Colour kHayColours[static_cast<int>(eHay::Count)] = {
    Rgb(0, 0, 0),       Rgb(255, 0, 0),     Rgb(0, 0, 255),     Rgb(255, 255, 0),
    Rgb(255, 255, 255), Rgb(255, 100, 100), Rgb(255, 128, 80),  Rgb(255, 255, 80),
    Rgb(255, 255, 128), Rgb(200, 200, 200), Rgb(80, 255, 255),  Rgb(128, 128, 255),
    Rgb(136, 136, 136), Rgb(16, 53, 53),    Pal(ePal::Equator), Pal(ePal::Ecliptic),
};

constexpr plat::Colour Hay(eHay e) { return kHayColours[static_cast<int>(e)]; }

// The print look of the same entries: white ground, black stars, grey
// lines, a light Milky Way, dark red rim and directions, grey planet discs.
constexpr plat::Colour kHayPrint[static_cast<int>(eHay::Count)] = {
    Rgb(255, 255, 255), Rgb(160, 0, 0),     Rgb(128, 128, 128), Rgb(110, 110, 110),
    Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(70, 70, 70),    Rgb(228, 228, 228), Rgb(120, 120, 120), Rgb(120, 120, 120),
};

// Star colour by spectral code 1..7 (M .. O); 0 and codes above 7 are white.
constexpr eHay kStarEntry[8] = {eHay::White, eHay::StarM, eHay::StarK, eHay::StarG,
                                eHay::StarF, eHay::StarA, eHay::StarB, eHay::StarO};

// The Milky Way is filled with the palette-relative form of its entry.
constexpr plat::Colour kMilkyWayFill = 0x02000000u | Hay(eHay::MilkyWay);

// Shift-JIS bytes of the Japanese gothic face.
const char kGothic[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

// Pixel coordinate of a real value, truncated toward zero; values far
// outside any surface are held where the conversion stays defined.
int ToPixel(double v)
{
    if (!(v > -1e9))
        return -1000000000;
    if (v > 1e9)
        return 1000000000;
    return static_cast<int>(v);
}

struct LatCache {
    double lat = 1e300;
    double s = 0, c = 1;
};

} // namespace

THayami::THayami(int language, int w, int h) : width(w), height(h), lang(language)
{
    if (lang == 0) {
        fontName = kGothic;
        draw.SetChar(128);
    } else {
        fontName = "Arial";
        draw.SetChar(0);
    }
    for (plat::Colour c : kHayColours)
        dib.AddColor(c);
    dib.Create(w, h);
}

THayami::~THayami() = default;

void THayami::LookTable(bool print, plat::Rgbq out[256]) const
{
    dib.LookTable(kHayColours, print ? kHayPrint : kHayColours, static_cast<int>(eHay::Count), out);
}

void THayami::HeightG(float ra, float dec, double lstV, double latV, int w, int h, double& z,
                      int& x, int& y)
{
    // One cache of the latitude's sine and cosine for the whole process.
    thread_local LatCache cache;
    if (cache.lat != latV) {
        cache.lat = latV;
        cache.s = std::sin(latV);
        cache.c = std::cos(latV);
    }
    const double sinPhi = cache.s, cosPhi = cache.c;
    const double d = dec;
    const double H = lstV - static_cast<double>(ra);
    const double sinD = std::sin(d), cosD = std::cos(d);
    const double cosH = std::cos(H);
    const double c = sinD * sinPhi + cosD * cosPhi * cosH;
    if (c <= -1) {
        z = kPi;
        return;
    }
    if (c >= 1) {
        z = 0;
        x = ToPixel(0.5 * w);
        y = ToPixel(0.5 * h);
        return;
    }
    const double s = std::sqrt(1 - c * c);
    z = kHalfPi - std::atan(c / s);
    const double k = z / s / kPi;
    x = ToPixel((std::sin(H) * cosD * k + 0.5) * w);
    y = ToPixel(((cosH * cosD * sinPhi - sinD * cosPhi) * k + 0.5) * h);
}

bool THayami::GetPosition(int x, int y, double& decOut, double& raOut) const
{
    if (width <= 0 || height <= 0)
        return false;
    const int cx = width / 2, cy = height / 2;
    const double ox = static_cast<double>(x) - cx, oy = static_cast<double>(y) - cy;
    if (std::sqrt(ox * ox + oy * oy) > cx)
        return false;
    const double dx = ox / width * 180.0;
    const double dy = oy / height * 180.0;
    const double rho = std::sqrt(dx * dx + dy * dy);
    const double hgt = (90.0 - rho) * kPi / 180.0;
    const double sinH = std::sin(hgt), cosH = std::cos(hgt);
    if (rho < 1e-14) {
        decOut = lat;
        raOut = lst;
        return true;
    }
    const double sinPhi = std::sin(lat), cosPhi = std::cos(lat);
    double sinD = sinH * sinPhi - cosPhi * cosH * (dy / rho);
    if (sinD > 1)
        sinD = 1;
    if (sinD < -1)
        sinD = -1;
    decOut = std::asin(sinD);
    const double hourAngle = ::AtnEx(cosPhi * cosH * (dx / rho), sinH - sinPhi * sinD);
    double r = lst - hourAngle;
    if (r < 0)
        r += kTwoPi;
    raOut = r;
    return true;
}

void THayami::STARsts(unsigned char spect, unsigned char& index, unsigned long& colour) const
{
    colour = Hay(spect <= 7 ? kStarEntry[spect] : eHay::White);
    index = dib.Col2Idx(colour);
}

int THayami::DecI(int i, int n) { return ::DecI(i, n); }
int THayami::IncI(int i, int n) { return ::IncI(i, n); }
int THayami::MinMax(int a, int b, bool wantMax) { return ::MinMax(a, b, wantMax ? 1 : 0); }

int THayami::Sgn(double v)
{
    if (v > 0)
        return 1;
    if (v < 0)
        return -1;
    return 0;
}

int THayami::Kouten(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2, int& x,
                    int& y)
{
    return ::Kouten(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, x, y);
}

double THayami::NAIKAKU(double x1, double y1, double cx, double cy, double x2, double y2)
{
    return ::NAIKAKU(x1, y1, cx, cy, x2, y2);
}

double THayami::AtnEx(double y, double x) { return ::AtnEx(y, x); }

void THayami::DrawRgn(const plat::Region& rgn, unsigned long colour, int thickness)
{
    if (!dib.hdc || !dib.bits)
        return;
    plat::Brush brush{static_cast<plat::Colour>(colour), false};
    dib.hdc->FrameRgn(rgn, &brush, thickness, thickness);
}

void THayami::DrawHayami(int flags)
{
    width = dib.width;
    height = dib.height;
    if (!dib.bits || !dib.hdc)
        return; // no surface to draw into
    plat::ClearVectorState(); // the GUI may leave the vector unit in its slow state
    plat::Dc* dc = dib.hdc;
    // The disc's inside starts black; DrawHayamiClip blackens the rest.
    if (width <= 0 || height <= 0 || !dc->FillDisc(0, 0, width - 1, height - 1, Hay(eHay::Black))) {
        const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Hay(eHay::Black), Hay(eHay::Black));
        dc->Rectangle(0, 0, width, height);
    }
    // Everything below is limited to the disc (DrawHayamiClip closes it).
    dc->OpenDiscClip(0, 0, width - 1, height - 1);

    lst = TMjd::LSTime(mjd, lng);

    DrawMilkyway();
    if (flags & 1)
        DrawFrame();
    DrawConstellation();
    DrawStar();
    DrawEquator();
    DrawEcliptic(mjd);
    DrawPole();
    DrawPlanet();
    DrawOrbits();
    DrawConstellationNam();
    DrawPlanetNam();
    DrawDirection();
    DrawHayamiClip();
}

void THayami::DrawMilkyway()
{
    if (!dib.hdc)
        return;
    TMilkyFill fill(width, height);
    const double l = lst, p = lat;
    const int w = width, h = height;
    auto project = [l, p, w, h](double ra, double dec, int* x, int* y) {
        double z = 0;
        *x = 0;
        *y = 0;
        HeightG(static_cast<float>(ra), static_cast<float>(dec), l, p, w, h, z, *x, *y);
        return z <= kCutZ;
    };
    // Each outline is taken in the point order whose right-hand side is the
    // band (the order the frame walk fills), whatever order its table has.
    auto add = [&](const double* ra, const double* dec, int n) {
        std::vector<double> r, d;
        for (int i : FillOrder(ra, dec, n)) {
            r.push_back(ra[i]);
            d.push_back(dec[i]);
        }
        fill.AddOutline(r.data(), d.data(), static_cast<int>(r.size()), project);
    };
    add(milky.ra1, milky.dec1, milky.count1);
    add(milky.ra2, milky.dec2, milky.count2);
    const TDrawScope penScope(draw, dib.hdc, plat::PenSolid, 1, kMilkyWayFill, kMilkyWayFill);
    fill.Fill(dib.hdc);
}

// The rim depends on the disc's size alone: its pixels are kept for the
// next drawings of the same size.
void THayami::DrawFrame()
{
    if (!dib.hdc)
        return;
    auto rim = [this] {
        const TDrawScope penScope(draw, dib.hdc, plat::PenSolid, 1, Hay(eHay::Red), Hay(eHay::Red));
        dib.hdc->Arc(0, 0, width - 1, height - 1, 0, 0, 0, 0);
    };
    if (!TLayerCache::Usable(dib)) {
        rim();
        return;
    }
    TLayerKey key;
    key.Add(dib.width);
    key.Add(dib.height);
    key.Add(dib.stride);
    key.Add(width);
    key.Add(height);
    key.Add(draw.ratio);
    if (frameLayer_.Replay(key, dib))
        return;
    const std::uint8_t red = dib.hdc->NearestIndex(Hay(eHay::Red));
    // The rim's pen leaves a transparent background set.
    frameLayer_.Record(key, dib, red == 0 ? 1 : 0, TLayerCache::kSetsBkMode, rim);
}

void THayami::DrawConstellation()
{
    if (!dib.hdc)
        return;
    plat::Dc* dc = dib.hdc;
    const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Hay(eHay::Blue), Hay(eHay::Blue));
    auto inside = [this](int x, int y) { return x > 0 && x <= width && y > 0 && y <= height; };
    // On a bitmap everything outside the disc is blacked out at the end, so
    // a segment that passes wholly outside it (below the horizon) is not
    // drawn; a vector receiver clips by itself and gets every segment.
    const bool bitmap = !dc->Vector();
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    const double reach = std::max(width, height) / 2.0 + draw.Px(1) + 3;
    auto outsideDisc = [&](int x1, int y1, int x2, int y2) {
        const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((cx - x1) * dx + (cy - y1) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = x1 + t * dx - cx, ey = y1 + t * dy - cy;
        return ex * ex + ey * ey > reach * reach;
    };
    const int n = cons.lineCount;
    for (int i = 0; i < n; ++i) {
        const double* s = cons.line[i];
        double z1 = kPi, z2 = kPi;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        HeightG(static_cast<float>(s[0]), static_cast<float>(s[1]), lst, lat, width, height, z1, x1,
                y1);
        if (z1 > kCutZ)
            continue;
        HeightG(static_cast<float>(s[2]), static_cast<float>(s[3]), lst, lat, width, height, z2, x2,
                y2);
        if (z2 > kCutZ || !inside(x1, y1) || !inside(x2, y2))
            continue;
        if (bitmap && z1 > kHalfPi && z2 > kHalfPi && outsideDisc(x1, y1, x2, y2))
            continue;
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    }
}

void THayami::DrawStar()
{
    if (!star || !dib.bits)
        return;
    unsigned char idx[256];
    for (int s = 0; s < 256; ++s) {
        unsigned long c = 0;
        STARsts(static_cast<unsigned char>(s), idx[s], c);
    }
    if (brightOf_ != star || brightCount_ != star->count) {
        // Stars at or beyond the limit are never drawn: keep the others.
        bright_.clear();
        for (int i = 0; i < star->count; ++i) {
            const sCatStar r = star->Record(i);
            if (r.mag < kFaintest)
                bright_.push_back(r);
        }
        brightOf_ = star;
        brightCount_ = star->count;
    }
    for (const sCatStar& r : bright_) {
        const int m = r.mag;
        double z = kPi;
        int x = 0, y = 0;
        HeightG(r.ra, r.dec, lst, lat, width, height, z, x, y);
        if (!(z < kHalfPi) || y <= 0 || y >= height)
            continue;
        DrawStarMark(dib.hdc, x, y, m, idx[r.spect]);
    }
}

void THayami::DrawStarMark(plat::Dc* dc, int x, int y, int mag, unsigned char idx)
{
    if (!dc)
        return;
    static const char* const kDot[] = {"1"};
    static const char* const kSquare[] = {"11", "11"};
    static const char* const kCross[] = {".1.", "111", ".1."};
    plat::PixelSymbol s;
    s.round = true;
    s.level[1] = idx;
    // The marks at the surface's ratio (scaled once per ratio); at ratio 1
    // they are the marks above.
    auto mark = [&](int shape, int left, int top) {
        if (draw.ratio == 1) {
            dc->DrawSymbol(left, top, s, width, height);
            return;
        }
        if (markRatio_ != draw.ratio) {
            for (int k = 0; k < 3; ++k) {
                plat::PixelSymbol design;
                design.round = true;
                design.width = design.height = k + 1;
                design.rows = k == 0 ? kDot : k == 1 ? kSquare : kCross;
                scaledMark_[k].Set(design, draw.ratio);
            }
            markRatio_ = draw.ratio;
        }
        plat::PixelSymbol scaled = scaledMark_[shape].Get();
        scaled.level[1] = idx;
        dc->DrawSymbol(x - draw.Px(x - left), y - draw.Px(y - top), scaled, width, height);
    };
    if (mag >= 350) {
        s.width = s.height = 1;
        s.rows = kDot;
        mark(0, x, y);
    } else if (mag >= 250) {
        s.width = s.height = 2;
        s.rows = kSquare;
        mark(1, x, y);
    } else if (mag >= 150) {
        s.width = s.height = 3;
        s.rows = kCross;
        mark(2, x - 1, y - 1);
    } else {
        const unsigned long col = dib.Idx2Col(idx);
        const TDrawScope penScope(draw, dc, plat::PenSolid, 1, col, col);
        dc->Ellipse(x - draw.Px(2), y - draw.Px(2), x + draw.Px(3), y + draw.Px(3));
    }
}

void THayami::DrawEquator()
{
    if (!dib.hdc)
        return;
    plat::Dc* dc = dib.hdc;
    const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Hay(eHay::Equator), Hay(eHay::Equator));
    bool down = false;
    for (int k = 0;; ++k) {
        const double ra = 0.01 + 0.02 * k;
        if (ra > kTwoPi)
            break;
        double z = kPi;
        int x = 0, y = 0;
        HeightG(static_cast<float>(ra), 0.0f, lst, lat, width, height, z, x, y);
        if (z > kHalfPi) {
            down = false;
        } else if (!down) {
            dc->MoveTo(x, y);
            down = true;
        } else {
            dc->LineTo(x, y);
        }
    }
}

void THayami::DrawEcliptic(double atMjd)
{
    if (!dib.hdc)
        return;
    plat::Dc* dc = dib.hdc;
    const double T = (atMjd - 51544) / 36525;
    const double epsDeg =
        23.439291 - 0.01300417 * T - 0.000000164 * T * T + 0.0000005036 * T * T * T;
    const double tanEps = std::tan(epsDeg * kPi / 180);
    const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Hay(eHay::Ecliptic),
                              Hay(eHay::Ecliptic));
    bool down = false;
    int prevSign = 0;
    for (int k = 0;; ++k) {
        const double ra = 0.01 + 0.02 * k;
        if (ra > kTwoPi)
            break;
        const double dec = std::atan(tanEps * std::sin(ra));
        const int sign = Sgn(dec);
        double z = kPi;
        int x = 0, y = 0;
        HeightG(static_cast<float>(ra), static_cast<float>(dec), lst, lat, width, height, z, x, y);
        if (z > kHalfPi) {
            down = false;
        } else if (down && sign == prevSign) {
            dc->LineTo(x, y);
        } else {
            dc->MoveTo(x, y);
            down = true;
        }
        prevSign = sign;
    }
}

void THayami::DrawPole()
{
    if (!dib.hdc)
        return;
    plat::Dc* dc = dib.hdc;
    const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Hay(eHay::Red), Hay(eHay::Red));
    const int a = width / 50;
    for (float dec : {static_cast<float>(kHalfPi), static_cast<float>(-kHalfPi)}) {
        double z = kPi;
        int x = 0, y = 0;
        HeightG(0.0f, dec, lst, lat, width, height, z, x, y);
        if (z > kHalfPi)
            continue;
        dc->MoveTo(x - a, y - a);
        dc->LineTo(x + a, y + a);
        dc->MoveTo(x - a, y + a);
        dc->LineTo(x + a, y - a);
    }
}

void THayami::DrawPlanet()
{
    for (BodySpot& s : spot)
        s = BodySpot{};
    bodyNames_.clear();
    consNames_.clear();
    namesPlaced_ = false;
    // On the charts the bodies keep their capitals ("JUPITER"), which set
    // them apart from the star and constellation names written beside them;
    // every other text of the window uses the mixed-case form.
    const int form = lang == 0 ? 0 : 1;
    // Computes each body for the instant and records where it falls.
    for (int k = 0; k < 10; ++k) {
        sBodySnapshot b;
        if (!ComputeBody(body, k, mjd, b))
            continue;
        BodySpot& s = spot[k];
        s.z = kPi;
        HeightG(static_cast<float>(b.ra), static_cast<float>(b.dec), lst, lat, width, height, s.z,
                s.x, s.y);
        // The nadir itself has no pixel; it is below the horizon anyway.
        s.present = s.z < kPi;
        s.name = TPlanet::GetName(k, form);
    }
    if (!dib.hdc)
        return;
    plat::Dc* dc = dib.hdc;
    for (int k = 0; k < 10; ++k) {
        const BodySpot& s = spot[k];
        if (!s.present)
            continue;
        const plat::Colour fill = k < 8 ? Hay(eHay::Yellow) : (k == 8 ? Hay(eHay::SunDisc) : Hay(eHay::Yellow));
        const int r = draw.Px(k < 8 ? 3 : 5);
        const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Hay(eHay::Black), fill);
        dc->Ellipse(s.x - r, s.y - r, s.x + r + draw.Px(1), s.y + r + draw.Px(1));
    }
}

void THayami::DrawOrbits()
{
    orbitSpots_.clear();
    plat::Dc* dc = dib.hdc;
    if (!orbits_ || orbits_->Count() == 0 || !dc)
        return;
    if (!orbitSky_)
        orbitSky_ = std::make_unique<TOrbitSky>();
    const std::vector<sOrbitSpot>& spots = orbitSky_->Brighter(orbits_, mjd, kFaintest / 100.0);
    // How far along the sky a comet's tail direction is taken (radians): a
    // few pixels on the disc.
    constexpr double kTailStep = 0.3;
    for (const sOrbitSpot& s : spots) {
        double z = kPi;
        int x = 0, y = 0;
        HeightG(static_cast<float>(s.ra), static_cast<float>(s.dec), lst, lat, width, height, z, x, y);
        if (!(z < kPi / 2))
            continue;
        double tx = 0, ty = 0, ra2, dec2;
        if (s.kind == eOrbitKind::Comet &&
            AwayFromSun(s.ra, s.dec, orbitSky_->SunRa(), orbitSky_->SunDec(), kTailStep, ra2, dec2)) {
            double z2 = kPi;
            int x2 = x, y2 = y;
            HeightG(static_cast<float>(ra2), static_cast<float>(dec2), lst, lat, width, height, z2,
                    x2, y2);
            if (z2 < kPi) {
                tx = x2 - x;
                ty = y2 - y;
            }
        }
        DrawOrbitMark(draw, dc, s.kind, x, y, tx, ty,
                      Hay(s.kind == eOrbitKind::Comet ? eHay::StarB : eHay::Yellow));
        orbitSpots_.push_back({x, y, z, OrbitLabelText(draw, orbits_->Name(s.index))});
    }
}

bool THayami::InsideDisc(int x, int y, int w, int h) const
{
    // The disc is the ellipse inscribed in 0..width-1 x 0..height-1.
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    if (cx <= 0 || cy <= 0)
        return false;
    for (int px : {x, x + w - 1})
        for (int py : {y, y + h - 1}) {
            const double dx = (px - cx) / cx, dy = (py - cy) / cy;
            if (dx * dx + dy * dy > 1)
                return false;
        }
    return true;
}

bool THayami::MeetsName(int x, int y, int w, int h) const
{
    for (const std::vector<NameBox>* list : {&compass_, &bodyNames_, &consNames_})
        for (const NameBox& b : *list)
            if (x < b.x + b.w && b.x < x + w && y < b.y + b.h && b.y < y + h)
                return true;
    return false;
}

// Names are never written over one another nor cut by the rim. A name the
// rim would cut moves toward the centre, by up to twice its height (so the
// name of a body or constellation just below the horizon stands inside the
// rim); a body's name stands right of its disc, else left of it, else below
// or above it, wherever it fits first. A name that fits nowhere is left
// out. The bodies are placed first (the Sun, the Moon, then the planets), so
// a constellation's name gives way to them.
bool THayami::FitName(int& x, int& y, int w, int h, int maxShift) const
{
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    const double mx = x + w / 2.0 - cx, my = y + h / 2.0 - cy;
    const double dist = std::hypot(mx, my);
    int bx = x, by = y;
    for (int step = 1; step <= maxShift && dist > 0 && !InsideDisc(bx, by, w, h); ++step) {
        bx = x - static_cast<int>(std::lround(mx / dist * step));
        by = y - static_cast<int>(std::lround(my / dist * step));
    }
    if (!InsideDisc(bx, by, w, h) || MeetsName(bx, by, w, h))
        return false;
    x = bx;
    y = by;
    return true;
}

void THayami::PlaceBodyNames()
{
    bodyNames_.clear();
    namesPlaced_ = true;
    // The compass letters (DrawDirection) keep their places.
    const int mx = width / 2, my = height / 2;
    auto P = [this](int n) { return draw.Px(n); };
    compass_ = {{P(5), my - P(6), P(10), P(14), "E"},
                {width - P(14), my - P(6), P(10), P(14), "W"},
                {mx - P(3), P(3), P(10), P(14), "N"},
                {mx - P(3), height - P(16), P(10), P(14), "S"}};
    plat::Dc* dc = dib.hdc;
    const TTextScope fontScope(draw, dc, fontName, 7, 4, 0);
    // A name right of its mark, else left of it, else below or above it.
    auto place = [&](int sx, int sy, int gap, const std::string& name) {
        const plat::Size ext = dc->GetTextExtent(name.c_str(), static_cast<int>(name.size()));
        const int w = ext.cx, h = ext.cy;
        const int tries[4][2] = {{sx + gap, sy},
                                 {sx - gap - w, sy},
                                 {sx - w / 2, sy + gap + draw.Px(1)},
                                 {sx - w / 2, sy - gap - h}};
        for (const auto& t : tries) {
            int x = t[0], y = t[1];
            if (FitName(x, y, w, h, 2 * h)) {
                bodyNames_.push_back({x, y, w, h, name});
                return;
            }
        }
    };
    for (int k : {8, 9, 0, 1, 2, 3, 4, 5, 6, 7}) {
        const BodySpot& s = spot[k];
        if (!s.present || !(s.z < kLabelZ) || !s.name || !s.name[0])
            continue;
        place(s.x, s.y, draw.Px(k < 8 ? 3 : 5), s.name);
    }
    // The imported bodies' names give way to the planets'.
    for (const OrbitSpot& s : orbitSpots_)
        if (s.z < kLabelZ && !s.name.empty())
            place(s.x, s.y, OrbitMarkRadius(draw), s.name);
}

void THayami::DrawConstellationNam()
{
    consNames_.clear();
    if (!dib.hdc)
        return;
    if (!namesPlaced_)
        PlaceBodyNames();
    plat::Dc* dc = dib.hdc;
    const TTextScope fontScope(draw, dc, fontName, lang == 0 ? 7 : 8, 4, 0);
    const int oldMode = dc->SetBkMode(plat::BkTransparent);
    const plat::Colour oldText = dc->SetTextColor(Hay(eHay::NameGrey));
    for (int i = 1; i <= 89; ++i) {
        double z = kPi;
        int x = 0, y = 0;
        HeightG(static_cast<float>(cons.labelRa[i]), static_cast<float>(cons.labelDec[i]), lst, lat,
                width, height, z, x, y);
        if (!(z < kLabelZ))
            continue;
        const char* name = lang == 0 ? cons.GetNameJpnC(i) : cons.GetNameSciC(i);
        const int len = static_cast<int>(std::strlen(name));
        const plat::Size ext = dc->GetTextExtent(name, len);
        // Centred on the figure's point, else a line lower or higher, else
        // half its width to either side.
        const int w = ext.cx, h = ext.cy;
        const int tries[5][2] = {{0, 0}, {0, h}, {0, -h}, {w / 2, 0}, {-w / 2, 0}};
        for (const auto& t : tries) {
            int bx = x - w / 2 + t[0], by = y + t[1];
            if (!FitName(bx, by, w, h, 2 * h))
                continue;
            consNames_.push_back({bx, by, w, h, name});
            dc->TextOut(bx, by, name, len);
            break;
        }
    }
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}

void THayami::DrawPlanetNam()
{
    if (!dib.hdc)
        return;
    if (!namesPlaced_)
        PlaceBodyNames();
    plat::Dc* dc = dib.hdc;
    const TTextScope fontScope(draw, dc, fontName, 7, 4, 0);
    const int oldMode = dc->SetBkMode(plat::BkTransparent);
    const plat::Colour oldText = dc->SetTextColor(Hay(eHay::PlanetName));
    for (const NameBox& b : bodyNames_)
        dc->TextOut(b.x, b.y, b.text.c_str(), static_cast<int>(b.text.size()));
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}

void THayami::DrawDirection()
{
    if (!dib.hdc)
        return;
    plat::Dc* dc = dib.hdc;
    const int mx = width / 2, my = height / 2;
    auto P = [this](int n) { return draw.Px(n); };
    {
        const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Hay(eHay::Red), Hay(eHay::Red));
        dc->MoveTo(mx, 0);
        dc->LineTo(mx, P(4));
        dc->MoveTo(mx, height - 1);
        dc->LineTo(mx, height - 1 - P(4));
        dc->MoveTo(0, my);
        dc->LineTo(P(4), my);
        dc->MoveTo(width - 1, my);
        dc->LineTo(width - 1 - P(4), my);
    }

    const TTextScope fontScope(draw, dc, fontName, 9, 4, 0);
    const int oldMode = dc->SetBkMode(plat::BkTransparent);
    const plat::Colour oldText = dc->SetTextColor(Hay(eHay::Red));
    dc->TextOut(P(5), my - P(6), "E", 1);
    dc->TextOut(width - P(14), my - P(6), "W", 1);
    dc->TextOut(mx - P(3), P(3), "N", 1);
    dc->TextOut(mx - P(3), height - P(16), "S", 1);
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}

void THayami::DrawHayamiClip()
{
    if (!dib.bits || !dib.hdc || width <= 0 || height <= 0)
        return;
    dib.hdc->CloseDiscClip(0, 0, width - 1, height - 1, Hay(eHay::Black));
}
