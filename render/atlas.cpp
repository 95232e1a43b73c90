// Atlas construction, palette, view, sky window, projection, user objects
// and the order of the layers.
#include "render/atlas.h"
#include "platform/constants.h"

#include "astro/atnex.h"
#include "render/atlas_palette.h"
#include "render/milkyfill.h"
#include "ephem/orbit_sky.h"

#include <algorithm>
#include <cmath>

namespace {

// Star colours [look][level 1..3][spectral 1..8] (M K G F A B O other):
// look 0 realistic, 1 plain.
constexpr ePal kStarEntries[2][3][8] = {
    {{ePal::RealCoreM, ePal::RealCoreK, ePal::PlainCoreF, ePal::RealCoreF, ePal::Silver,
      ePal::RealCoreB, ePal::PlainCoreO, ePal::White},
     {ePal::RealMidM, ePal::RealMidK, ePal::PlainMidF, ePal::RealMidF, ePal::RealMidA,
      ePal::RealMidB, ePal::PlainMidO, ePal::PlainMidOther},
     {ePal::RealRimM, ePal::RealRimK, ePal::PlainRimF, ePal::RealRimF, ePal::RealRimA,
      ePal::RealRimB, ePal::PlainRimO, ePal::PlainRimOther}},
    {{ePal::PlainCoreM, ePal::PlainCoreK, ePal::PlainCoreG, ePal::PlainCoreF, ePal::PlainCoreA,
      ePal::PlainCoreB, ePal::PlainCoreO, ePal::White},
     {ePal::PlainMidM, ePal::PlainMidK, ePal::PlainMidG, ePal::PlainMidF, ePal::PlainMidA,
      ePal::PlainMidB, ePal::PlainMidO, ePal::PlainMidOther},
     {ePal::PlainRimM, ePal::PlainRimK, ePal::PlainRimG, ePal::PlainRimF, ePal::PlainRimA,
      ePal::PlainRimB, ePal::PlainRimO, ePal::PlainRimOther}}};

} // namespace

// The name and id vectors have kMaxLists + 1 slots and opt has one, all used from index 1, so slot
// 0 stays empty; SetOptList later resizes opt to the real count.
TAtlas::TAtlas(int lang, int sw, int sh)
    : optName(kMaxLists + 1), optId(kMaxLists + 1), opt(1)
{
    lng = 2.4347343065320874; // 139.5 degrees east
    lat = 0.6195918844579864; // 35.5 degrees north
    language = lang;
    surfW = sw;
    surfH = sh;
    if (language == 0) {
        draw.SetChar(128);
        font = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"; // MS Gothic in Shift-JIS
    } else {
        draw.SetChar(0);
        font = "Arial";
    }
    font2 = "Times New Roman";
    sizeName = 8;
    sizeStarLabel = 9;
    sizeNebula = 9;
    sizeGrid = 9;
    sizeOption = 9;
    scale = 1000;
    width = height = 100;
    sens = 0;
    ra = dec = 0;
    mjd.SetMJD(51544.0);
    projection = 1;
    optCount = 0;
    markList[0] = 0;
    // Col2Idx below runs only after the surface has been created with these palette colours, so
    // each star colour becomes an index into this palette.
    for (plat::Colour c : kAtlasPalette)
        dib.AddColor(c);
    dib.Create(surfW, surfH);
    // The layout set * 36 + level * 9 + sp puts levels 1..3 and codes 1..8 at offsets 10..35 of
    // each set's block, leaving offsets 0..9 unused; for example, set 1, level 3, code 8 gives 36
    // + 27 + 8 = 71, the last slot of the 72-entry table. StarColorIdx uses the same formula.
    for (int set = 0; set < 2; ++set)
        for (int level = 1; level <= 3; ++level)
            for (int sp = 1; sp <= 8; ++sp)
                starColor[set * 36 + level * 9 + sp] = dib.Col2Idx(Pal(kStarEntries[set][level - 1][sp - 1]));
}

TAtlas::~TAtlas() = default;

void TAtlas::LookTable(bool print, plat::Rgbq out[256]) const
{
    // Both tables have kAtlasPaletteSize entries, and the print look pairs each screen colour with
    // the print colour at the same position.
    dib.LookTable(kAtlasPalette, print ? kAtlasPrintPalette : kAtlasPalette, kAtlasPaletteSize, out);
}

void TAtlas::SetRatio(double r)
{
    // Any ratio outside 1..kMaxRatio falls back to 1. NaN falls back too, because every comparison
    // with it is false.
    draw.ratio = r >= 1 && r <= kMaxRatio ? r : 1;
}

int TAtlas::PixelScale() const
{
    // A scale of 0 counts as 200, as DrawAtlas also sets, so a call made before the first drawing
    // gets the same scale.
    const int s = scale != 0 ? scale : 200;
    if (draw.ratio == 1)
        return s;
    // The clamp keeps the product inside int range before rounding.
    const double d = std::clamp(s * draw.ratio, -2e9, 2e9);
    return static_cast<int>(std::lround(d));
}

void TAtlas::SetView(const sChartView& v)
{
    // Stores device pixels: a 400-pixel design width at ratio 1.5 becomes 600. View divides again,
    // so a round trip can differ by one when the product is not whole.
    width = draw.ratio == 1 ? v.width : static_cast<int>(std::lround(v.width * draw.ratio));
    height = draw.ratio == 1 ? v.height : static_cast<int>(std::lround(v.height * draw.ratio));
    scale = v.scale;
    sens = v.sens;
    ra = v.ra;
    dec = v.dec;
    sw = v.sw;
}

sChartView TAtlas::View() const
{
    sChartView v;
    v.width = draw.ratio == 1 ? width : static_cast<int>(std::lround(width / draw.ratio));
    v.height = draw.ratio == 1 ? height : static_cast<int>(std::lround(height / draw.ratio));
    v.scale = scale;
    v.sens = sens;
    v.ra = ra;
    v.dec = dec;
    v.sw = sw;
    return v;
}

void TAtlas::SetLng(double v)
{
    // The atlas's own lng and the TLocation copy are always updated together.
    lng = v;
    location.lng = v;
}

void TAtlas::SetLat(double v)
{
    lat = v;
    location.lat = v;
}

unsigned char TAtlas::StarColorIdx(int set, int level, int spectral) const
{
    // A code of 0 or 9 becomes 8, the "other" column, and any non-zero set counts as set 1.
    if (spectral < 1 || spectral > 8)
        spectral = 8;
    set = set ? 1 : 0;
    level = std::clamp(level, 1, 3);
    return starColor[set * 36 + level * 9 + spectral];
}

double TAtlas::RangeDiff(double a, double b)
{
    // The result lies in [0, 2π) when both inputs lie within one turn; for example, a = 0.1 and b
    // = 6.2 give 0.1 − 6.2 + 2π ≈ 0.183.
    double d = a - b;
    if (d < 0)
        d += 2 * kPi;
    return d;
}

double TAtlas::AddRad(double a, double b)
{
    // fmod keeps the sign of the sum, so a negative sum is raised by a turn. The later test folds
    // a tiny negative value that rounds up to exactly 2π back to 0.
    double s = std::fmod(a + b, 2 * kPi);
    if (s < 0)
        s += 2 * kPi;
    if (s >= 2 * kPi)
        s = 0;
    return s;
}

int TAtlas::Kouten(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2, int& x,
                   int& y)
{
    return ::Kouten(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, x, y);
}

double TAtlas::NAIKAKU(double x1, double y1, double cx, double cy, double x2, double y2)
{
    return ::NAIKAKU(x1, y1, cx, cy, x2, y2);
}

int TAtlas::ToPixel(double v)
{
    // The negated test also catches NaN, which maps to 0 (v != v holds only for NaN). Positive
    // infinity and values at or above 1e9 map to 1e9.
    if (!(v < 1e9))
        return v != v ? 0 : 1000000000;
    if (v < -1e9)
        return -1000000000;
    return static_cast<int>(v);
}

bool TAtlas::InRaWindow(double r) const
{
    // A window that wraps through 0h has raMin above raMax. With raMin 6.0 and raMax 0.3, the
    // values 6.1 and 0.1 are inside and 3.0 is not. The bounds themselves are always outside.
    if (raMax >= raMin)
        return raMin < r && r < raMax;
    return r > raMin || r < raMax;
}

bool TAtlas::Projection(int kind, double r, double d, double ra0, double dec0, double* x, double* y)
{
    (void)kind; // only the azimuthal equidistant projection exists
    return ProjectionSinCos(r, std::sin(d), std::cos(d), ra0, dec0, x, y);
}

bool TAtlas::ProjectionSinCos(double r, double sd, double cd, double ra0, double dec0, double* x, double* y)
{
    // The centre's sine and cosine are kept between calls, so a run of projections about one
    // centre computes them once. The initial 1e300 makes the first call fill them.
    if (dec0 != cachedDec0_) {
        cachedDec0_ = dec0;
        sinDec0_ = std::sin(dec0);
        cosDec0_ = std::cos(dec0);
    }
    double H = ra0 - r;
    double cH = std::cos(H), sH = std::sin(H);
    // k is the cosine of the angular distance from the centre. A value of k at or above 1 is the
    // centre itself, drawn at the origin.
    double k = sd * sinDec0_ + cd * cosDec0_ * cH;
    if (k >= 1) {
        *x = *y = 0;
        return true;
    }
    // Beyond 90 degrees from the centre (the arc tangent below would be
    // negative), found without the arc tangent.
    if (k < 0 && k >= -1) {
        *x = *y = 0;
        return false;
    }
    // For k in (0, 1), atan(k / q) equals asin(k), so π/2 − a is the distance c and f = c / sin c.
    // A point 60° away gives k = 0.5, q ≈ 0.866, a = 30° and f ≈ 1.209.
    double q = std::sqrt(1 - k * k);
    double a = std::atan(k / q);
    if (a < 0) {
        *x = *y = 0;
        return false;
    }
    double f = (kPi / 2 - a) / q;
    *x = f * cd * sH;
    *y = f * (cH * cd * sinDec0_ - sd * cosDec0_);
    return true;
}

bool TAtlas::GetPosition(int kind, int px, int py, double ra0, double dec0, double* r, double* d)
{
    (void)kind;
    const int sc = PixelScale();
    // Offsets are measured from the centre of the drawn area. width / 2 is integer division, as in
    // the W / 2 the layers add when projecting.
    double dx = static_cast<double>(px) - width / 2;
    double dy = static_cast<double>(py) - height / 2;
    double h = dx / sc, l = dy / sc;
    double rho = std::sqrt(h * h + l * l);
    // rho is the angular distance from the centre. Here t = cot rho, c = |cos rho| and s = sin
    // rho, so the centre pixel (rho = 0) gives s = 0 and returns the centre itself.
    double t = std::tan(kPi / 2 - rho);
    double c = std::sqrt(t * t / (t * t + 1));
    double s = std::sqrt(std::max(0.0, 1 - c * c));
    if (std::fabs(s) < 1e-14) {
        *r = ra0;
        *d = dec0;
    } else if (std::fabs(std::fabs(dec0) - kHalfPiShort) < 1e-14) {
        // Centre at a pole: A(u, v) is the direction of (u, v) from +v toward +u.
        auto A = [](double u, double v) {
            double a = std::atan2(u, v);
            if (a < 0)
                a += 2 * kPi;
            return a;
        };
        if (dec0 > 0) {
            *d = kHalfPiShort - rho;
            *r = ra0 - A(h, l);
        } else {
            *d = rho - kHalfPiShort;
            *r = ra0 - A(h, -l);
        }
        if (*r > kTwoPiShort)
            *r -= kTwoPiShort;
    } else {
        // This is the inverse formula sin dec = cos rho sin dec0 − (l / rho) sin rho cos dec0. The
        // clamp keeps rounding from pushing the value past ±1 before the square root.
        double sdec = c * std::sin(dec0) - (l / rho) * s * std::cos(dec0);
        sdec = std::clamp(sdec, -1.0, 1.0);
        double den = std::sqrt(1 - sdec * sdec);
        *d = den > 0 ? std::atan(sdec / den) : (sdec > 0 ? kPi / 2 : -kPi / 2);
        *r = ra0 - AtnEx(std::cos(dec0) * (h / rho) * s, c - std::sin(dec0) * sdec);
    }
    // Only negative results are wrapped here; the pole branch trims its own upper side.
    if (*r < 0)
        *r += 2 * kPi;
    return true;
}

void TAtlas::SetOptList(const std::string* names, const int* ids, int total, int count)
{
    // names and ids are read at indices 1..count, so both arrays need count + 1 entries. A count
    // above kMaxLists is cut to fit the vectors.
    count = std::clamp(count, 0, kMaxLists);
    for (int i = 1; i <= count; ++i) {
        optName[static_cast<std::size_t>(i)] = names ? names[i] : std::string();
        optId[static_cast<std::size_t>(i)] = ids ? std::to_string(ids[i]) : std::string();
    }
    // opt is rebuilt with empty records for 1..total, which drops every earlier record. SetOptSts
    // calls must therefore come after this one.
    optCount = std::max(total, 0);
    opt.assign(static_cast<std::size_t>(optCount) + 1, sOptionSts{});
}

void TAtlas::SetOptSts(int index, const sOptionSts& record)
{
    // Indices outside 1..optCount are ignored without notice.
    if (index < 1 || index > optCount)
        return;
    opt[static_cast<std::size_t>(index)] = record;
}

void TAtlas::SetMarkList(const int* lists)
{
    int n = 0;
    // At most kMaxLists − 1 non-zero entries are copied, so the terminating 0 always fits. The
    // input must end in 0 or be at least that long.
    if (lists)
        while (n < kMaxLists - 1 && lists[n] != 0) {
            markList[n] = lists[n];
            ++n;
        }
    markList[n] = 0;
}

bool TAtlas::GetOptPos(int list, double* r, double* d)
{
    // The first record whose list matches wins, so for a list with several points the position of
    // the lowest index is returned.
    for (int i = 1; i <= optCount; ++i) {
        const sOptionSts& o = opt[static_cast<std::size_t>(i)];
        if (o.list == list) {
            *r = o.ra;
            *d = o.dec;
            return true;
        }
    }
    return false;
}

TLayerKey TAtlas::ViewKey() const
{
    TLayerKey k;
    k.Add(dib.width);
    k.Add(dib.height);
    k.Add(dib.stride);
    k.Add(width);
    k.Add(height);
    k.Add(scale);
    k.Add(PixelScale());
    k.Add(projection);
    k.Add(ra);
    k.Add(dec);
    k.Add(raMin);
    k.Add(raMax);
    k.Add(decMin);
    k.Add(decMax);
    k.Add(draw.ratio);
    k.Add(draw.charset);
    k.Add(language);
    k.Add(font);
    return k;
}

void TAtlas::DrawAtlas()
{
    plat::ClearVectorState();
    if (scale == 0)
        scale = 200;
    // The drawn area never exceeds the surface.
    width = std::clamp(width, 0, dib.width);
    height = std::clamp(height, 0, dib.height);
    const int W = width, H = height, c = W / 2;
    const int ps = PixelScale();

    // Sky window from six border pixels.
    double raTL, dTL, raTR, dTR, raBL, dBL, raBR, dBR, raTC, dTC, raBC, dBC;
    // The top and bottom midpoints are probed along with the corners because a parallel bulges, so
    // an edge's extreme declination can lie at its middle.
    GetPosition(1, 0, 0, ra, dec, &raTL, &dTL);
    GetPosition(1, W, 0, ra, dec, &raTR, &dTR);
    GetPosition(1, 0, H, ra, dec, &raBL, &dBL);
    GetPosition(1, W, H, ra, dec, &raBR, &dBR);
    GetPosition(1, c, 0, ra, dec, &raTC, &dTC);
    GetPosition(1, c, H, ra, dec, &raBC, &dBC);
    // Spans run east from the right corner to the left one and are wrapped into one turn. The
    // wider of the two edges sets the window; for example, a top span of 0.4 against a bottom span
    // of 0.2 takes the top corners.
    double spanTop = raTL - raTR;
    if (spanTop < 0)
        spanTop += 2 * kPi;
    double spanBottom = raBL - raBR;
    if (spanBottom < 0)
        spanBottom += 2 * kPi;
    if (spanTop > spanBottom) {
        raMin = raTR;
        raMax = raTL;
    } else {
        raMin = raBR;
        raMax = raBL;
    }
    // Comparing the right corners tells which edge lies further north. Each bound then takes the
    // extreme of that edge's corner and midpoint.
    if (dTR > dBR) {
        decMax = std::max(dTR, dTC);
        decMin = std::min(dBR, dBC);
    } else {
        decMin = std::min(dTR, dTC);
        decMax = std::max(dBR, dBC);
    }
    // A celestial pole inside the picture opens the window to every right
    // ascension.
    double zn = kPi / 2 - dec;
    double yN = ps * std::sin(zn) + H / 2 + (zn > kPi / 2 ? ps : 0);
    if (0 < yN && yN < H) {
        raMin = 0;
        raMax = kTwoPiShort;
        decMax = kHalfPiShort;
    }
    double zs = dec + kPi / 2;
    double yS = ps * std::sin(zs) + H / 2 + (zs > kPi / 2 ? ps : 0);
    if (0 < yS && yS < H) {
        raMin = 0;
        raMax = kTwoPiShort;
        decMin = -kHalfPiShort;
    }

    plat::Dc* dc = dib.hdc;
    {
        // The scope restores the pen and brush when the block ends, before each layer sets its
        // own.
        const TDrawScope penScope(draw, dc, 0, 1, Pal(ePal::Black), Pal(ePal::Black));
        dc->Rectangle(0, 0, surfW, surfH);
    }

    // Each layer paints over those before it: fills first, then figures, stars and bodies, then
    // lines, and the names, marks and field-of-view circles last.
    DrawMilkyway(sw.milkyway);
    DrawBounds();
    DrawNebulaOutline(sw.nebula);
    DrawConstellation(sw.constellation);
    DrawNebula(sw.nebula);
    DrawStar(sw.bayer, sw.flamsteed, sw.realistic);
    DrawOrbits(sw.starName);
    DrawPlanet(sw.starName, sw.realistic);
    DrawEquator(sw.grid);
    DrawEcliptic(sw.grid);
    DrawGrid(sw.grid);
    DrawConstellationNam(sw.constellation);
    DrawStarNam(sw.starName);
    DrawOption(1);
    DrawFovCircles();
}
