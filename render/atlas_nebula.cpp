// Deep-sky layers: the filled outlines of extended nebulae under the
// constellation figures, then every other object as an ellipse of its size or
// a symbol of its type, with catalogue labels; and the object picture of one
// deep-sky record.
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "platform/constants.h"

#include "astro/degrees.h"
#include "catalog/nebula.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr double kFiveDeg = 0.08726646259971639;


// Fill of an outline by its kind: 1 bright nebula, 2 Magellanic cloud,
// 3 dark nebula.
plat::Colour OutlineColour(int kind)
{
    switch (kind) {
    case 1:
        return Pal(ePal::DeepSkyFill);
    case 2:
        return Pal(ePal::MagellanicFill);
    default:
        return Pal(ePal::Black);
    }
}

// The six type symbols, 9 rows of 10 cells, top row first.
const char* const kSymbols[6][9] = {
    // 0 galaxy
    {"..........", "..111111..", ".11....11.", "1........1", "1........1", ".11....11.",
     "..111111..", "..........", ".........."},
    // 1 nebula
    {".11111....", "1....11...", "1......1..", "11.....1..", ".11...11..", ".1.....11.",
     ".1......1.", "..11....1.", "...11111.."},
    // 2 planetary nebula
    {"..11111...", ".11...11..", "11.111.11.", "1.1...1.1.", "1.1...1.1.", "1.1...1.1.",
     "11.111.11.", ".11...11..", "..11111..."},
    // 3 open cluster, cluster with nebula
    {"11........", "11..11....", "....11....", ".......11.", "11..11.11.", "11..11....",
     "..........", "...11..11.", "...11..11."},
    // 4 globular cluster
    {"..1.1.1...", "..1.1.1...", "11.1.1.11.", "..11111...", "11.111.11.", "..11111...",
     "11.1.1.11.", "..1.1.1...", "..1.1.1..."},
    // 5 dark nebula and any other type
    {"..11111...", ".11...11..", "11.....11.", "1.......1.", "1.......1.", "1.......1.",
     "11.....11.", ".11...11..", "..11111..."},
};

int SymbolOf(int type)
{
    switch (type) {
    case 1:
        return 0;
    case 4:
        return 1;
    case 5:
        return 2;
    case 2:
    case 6:
        return 3;
    case 3:
        return 4;
    default:
        return 5;
    }
}

// Rotation and axis ratio of an object's ellipse.
void EllipseShape(const sCatNebula& r, double* q, double* k)
{
    if (r.pa != 0) {
        *q = r.pa * kPi / 180 - kPi / 2;
        double ratio = r.major != 0 ? static_cast<double>(r.minor) / r.major : 0.0;
        *k = (ratio == 0 || !std::isfinite(ratio)) ? 1.0 : ratio;
    } else {
        *q = 0;
        *k = 1;
    }
}

// The 22 points of an ellipse of radius rad around (X, Y), t = 0, pi/10, ...
// up to just past a full turn.
void EllipsePoints(double X, double Y, double rad, double q, double k, plat::Point* pts)
{
    double sq = std::sin(q), cq = std::cos(q);
    for (int i = 0; i < 22; ++i) {
        double t = i * kPi / 10;
        double a = std::cos(t) * rad * k, b = std::sin(t) * rad;
        pts[i] = {TAtlas::ToPixel(X + sq * a - cq * b), TAtlas::ToPixel(Y + sq * b + cq * a)};
    }
}

bool IsSeparator(double r, double d) { return r == 10 && d == 10; }

// Draws an outline's polygons, with the separator pairs closing one polygon
// and starting the next. `toPixel` maps a point; false leaves it out.
template <class F>
void DrawOutlinePolygons(plat::Dc* dc, const sNebulaOutline& o, F toPixel)
{
    std::vector<plat::Point> poly;
    poly.reserve(static_cast<std::size_t>(std::max(o.count, 0)));
    for (int j = 0; j < o.count; ++j) {
        if (IsSeparator(o.ra[j], o.dec[j])) {
            dc->Polygon(poly.data(), static_cast<int>(poly.size()));
            poly.clear();
            continue;
        }
        plat::Point p;
        if (toPixel(o.ra[j], o.dec[j], &p))
            poly.push_back(p);
    }
    dc->Polygon(poly.data(), static_cast<int>(poly.size()));
}

// The deep-sky objects on the chart, with their pixels and radii.
struct OnChart {
    int record;
    sCatNebula rec;
    int X, Y, r;
};

} // namespace

// The sky window widened so that objects within 5 degrees of the centre are
// always considered. A window that already spans every right ascension (a
// pole on the chart) is left whole: widening it around a centre near 0h would
// otherwise cut it down to a sliver.
static void NebulaWindow(const TAtlas& a, double* rMin, double* rMax, double* dMin, double* dMax)
{
    *rMin = a.raMin;
    *rMax = a.raMax;
    *dMin = a.decMin;
    *dMax = a.decMax;
    const bool fullCircle = a.raMin <= 0 && a.raMax >= kTwoPi - 1e-9;
    if (!fullCircle) {
        if (TDegrees::AdjustDeg(a.raMax - a.ra) < kFiveDeg)
            *rMax = TDegrees::AdjustDeg(a.ra + kFiveDeg);
        if (TDegrees::AdjustDeg(a.ra - a.raMin) < kFiveDeg)
            *rMin = TDegrees::AdjustDeg(a.ra - kFiveDeg);
    }
    if (a.decMax - a.dec < kFiveDeg)
        *dMax = a.dec + kFiveDeg;
    if (a.dec - a.decMin < kFiveDeg)
        *dMin = a.dec - kFiveDeg;
}

bool NebulaShown(const sCatNebula& r, bool messier, bool outline, double limit)
{
    if (!(limit > 0) || messier || outline)
        return true;
    if (r.mag > 0)
        return r.mag <= std::lround(limit * 100);
    return r.major * (180 * 60 / kPi) >= kNebulaUnratedMinArcmin;
}

// Every record whose disc overlaps the drawn area and that the magnitude
// limit shows, in file order (only those with an outline when
// `outlinesOnly`).
static std::vector<OnChart> NebulaeOnChart(TAtlas& a, bool outlinesOnly)
{
    std::vector<OnChart> out;
    const TNebula* neb = a.nebulaCat;
    if (!neb)
        return out;
    double rMin, rMax, dMin, dMax;
    NebulaWindow(a, &rMin, &rMax, &dMin, &dMax);
    const int W = a.width, H = a.height, ps = a.PixelScale();
    for (int i = 0; i < neb->count; ++i) {
        if (outlinesOnly && neb->outlineIndex[i] == 0)
            continue;
        sCatNebula r = neb->Record(i);
        double rr = r.ra, dd = r.dec;
        if (!(dMin < dd && dd < dMax))
            continue;
        bool inRa = rMax >= rMin ? (rMin < rr && rr < rMax) : (rr > rMin || rr < rMax);
        if (!inRa)
            continue;
        double x, y;
        if (!a.Projection(a.projection, rr, dd, a.ra, a.dec, &x, &y))
            continue;
        int rad = TAtlas::ToPixel(ps * static_cast<double>(r.major) * 0.5);
        rad = std::clamp(rad, -100000000, 100000000);
        int X = TAtlas::ToPixel(ps * x + W / 2), Y = TAtlas::ToPixel(ps * y + H / 2);
        if (!(-rad < X && X < W + rad && -rad < Y && Y < H + rad))
            continue;
        if (a.nebulaMagLimit > 0
            && !NebulaShown(r, neb->IsMessier(i), neb->outlineIndex[i] != 0, a.nebulaMagLimit))
            continue;
        out.push_back({i, r, X, Y, rad});
    }
    return out;
}

void TAtlas::DrawNebulaOutline(int on)
{
    if (on != 1 || !dib.bits || !nebulaCat)
        return;
    const int W = width, H = height, ps = PixelScale();
    plat::Dc* dc = dib.hdc;
    for (const OnChart& o : NebulaeOnChart(*this, true)) {
        int k = nebulaCat->outlineIndex[o.record];
        if (k < 1 || k > TNebula::kOutlineSlots)
            continue;
        const sNebulaOutline& ol = nebulaCat->outline[k];
        plat::Colour c = OutlineColour(ol.kind);
        const TDrawScope penScope(draw, dc, plat::PenSolid, 1, c, c);
        DrawOutlinePolygons(dc, ol, [&](double r, double d, plat::Point* p) {
            double x, y;
            // A point more than 90 degrees from the centre has no pixel.
            if (!Projection(projection, r, d, ra, dec, &x, &y))
                return false;
            *p = {ToPixel(ps * x + W / 2), ToPixel(ps * y + H / 2)};
            return true;
        });
    }
}

// A few records sampled across the catalogue: a different catalogue behind
// the same pointer changes them.
static unsigned long long Fingerprint(const TNebula& n)
{
    unsigned long long h = 1469598103934665603ull ^ static_cast<unsigned long long>(n.count);
    auto mix = [&h](const void* p, std::size_t len) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < len; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    for (int k = 0; k < 8 && n.count > 0; ++k) {
        const int i = static_cast<int>(static_cast<long long>(n.count - 1) * k / 7);
        const sCatNebula r = n.Record(i);
        mix(&r.num, sizeof r.num);
        mix(&r.ra, sizeof r.ra);
        mix(&r.dec, sizeof r.dec);
        mix(&r.major, sizeof r.major);
        mix(&r.type, sizeof r.type);
        mix(&n.outlineIndex[i], sizeof n.outlineIndex[i]);
    }
    return h;
}

TAtlas::NebulaLabels& TAtlas::CurrentNebulaLabels(plat::Dc* dc)
{
    NebulaLabels& l = nebulaLabels_;
    const unsigned long long print = Fingerprint(*nebulaCat);
    if (l.cat != nebulaCat || l.print != print ||
        l.texts.size() != static_cast<std::size_t>(std::max(nebulaCat->count, 0))) {
        l.cat = nebulaCat;
        l.print = print;
        l.texts.assign(static_cast<std::size_t>(std::max(nebulaCat->count, 0)), std::string());
        for (int i = 0; i < nebulaCat->count; ++i) {
            std::string label = nebulaCat->GetMessier(i);
            const int num = nebulaCat->Record(i).num;
            if (label.empty()) {
                if (num < 10000)
                    label = std::to_string(num);
                else if (num < 20000)
                    label = "IC" + std::to_string(num - 10000);
            }
            l.texts[static_cast<std::size_t>(i)] = std::move(label);
        }
        l.ink.assign(l.texts.size(), {});
        l.rows.clear();
    }
    const plat::Font* font = dc->CurrentFont();
    const std::string& key = font ? font->Key() : std::string();
    if (key != l.fontKey) {
        l.fontKey = key;
        std::fill(l.ink.begin(), l.ink.end(), NebulaLabels::Ink{});
        l.rows.clear();
    }
    return l;
}

bool TAtlas::MakeLabelInk(NebulaLabels& labels, int record, plat::Dc* dc)
{
    const std::string& label = labels.texts[static_cast<std::size_t>(record)];
    const plat::TextMask* m = dc->MaskOf(label.c_str(), static_cast<int>(label.size()));
    if (!m)
        return false;
    const plat::BitMask& b = m->ink;
    NebulaLabels::Ink& ink = labels.ink[static_cast<std::size_t>(record)];
    const std::size_t first = static_cast<std::size_t>(b.firstRow) * b.words,
                      end = static_cast<std::size_t>(b.lastRow) * b.words;
    if (b.words > 0xFFFF || b.lastRow - b.firstRow > 0xFFFF || labels.rows.size() + (end - first) > 0xFFFFFFFFu)
        return false;
    ink.at = static_cast<std::uint32_t>(labels.rows.size());
    ink.originX = m->originX;
    ink.firstRow = b.firstRow;
    ink.words = static_cast<std::uint16_t>(b.words);
    ink.count = static_cast<std::uint16_t>(b.lastRow - b.firstRow);
    ink.made = true;
    labels.rows.insert(labels.rows.end(), b.rows.begin() + static_cast<std::ptrdiff_t>(first),
                       b.rows.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
}

// The marks and labels are all of one colour and only written, so a redraw
// of the same view copies the pixels kept from the last drawing.
void TAtlas::DrawNebula(int on)
{
    if (on != 1 || !dib.bits || !nebulaCat)
        return;
    if (!TLayerCache::Usable(dib)) {
        DrawNebulaMarks();
        return;
    }
    TLayerKey key = ViewKey();
    key.Add(nebulaCat);
    key.Add(Fingerprint(*nebulaCat));
    key.Add(sizeNebula);
    key.Add(nebulaMagLimit);
    if (nebulaLayer_.Replay(key, dib))
        return;
    const std::uint8_t idx = dib.hdc->NearestIndex(Pal(ePal::DeepSky));
    // The marks leave the text colour and a transparent background set.
    nebulaLayer_.Record(key, dib, idx == 0 ? 1 : 0,
                        TLayerCache::kSetsTextColour | TLayerCache::kSetsBkMode,
                        [this] { DrawNebulaMarks(); });
}

void TAtlas::DrawNebulaMarks()
{
    const int W = width, H = height;
    plat::Dc* dc = dib.hdc;
    const std::uint8_t idx = dib.Col2Idx(Pal(ePal::DeepSky));
    std::vector<OnChart> objects = NebulaeOnChart(*this, false);
    // Objects smaller than this radius (design pixels) get their type's
    // symbol instead of an ellipse.
    const int small = draw.Px(4);
    TScaledSymbol symbols[6];
    for (int k = 0; k < 6; ++k) {
        plat::PixelSymbol sym;
        sym.width = 10;
        sym.height = 9;
        sym.rows = kSymbols[k];
        sym.level[1] = idx;
        symbols[k].Set(sym, draw.ratio);
    }
    const TTextScope fontScope(draw, dc, font, sizeNebula, 4, 0);
    const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Pal(ePal::DeepSky), Pal(ePal::DeepSky));
    const int oldBkMode = dc->SetBkMode(plat::BkTransparent);
    dc->SetTextColor(Pal(ePal::DeepSky));
    NebulaLabels& labels = CurrentNebulaLabels(dc);
    // Labels and symbols in the one colour of the lines go through the ink
    // plane: written in any order, they set the same pixels.
    plat::Bitmap* bmp = dc->CurrentBitmap();
    const bool inked = !dc->Vector() && bmp && !bmp->bits.empty() && dc->NearestIndex(Pal(ePal::DeepSky)) == idx;
    plat::BitMask symbolInk[6];
    if (inked) {
        inkPlane_.Begin(bmp->width, bmp->height);
        for (int k = 0; k < 6; ++k)
            symbolInk[k] = plat::BitMaskOf(symbols[k].Get(), '1');
    }
    for (const OnChart& o : objects) {
        const bool hasOutline = nebulaCat->outlineIndex[o.record] != 0;
        if (!hasOutline) {
            if (o.r > small && o.rec.num < 20000) {
                double q, k;
                EllipseShape(o.rec, &q, &k);
                plat::Point pts[22];
                EllipsePoints(o.X, o.Y, o.r, q, k, pts);
                dc->MoveTo(pts[0].x, pts[0].y);
                for (int i = 1; i < 22; ++i)
                    dc->LineTo(pts[i].x, pts[i].y);
            } else if (o.r <= small) {
                if (inked)
                    inkPlane_.Add(o.X - small, o.Y - small, symbolInk[SymbolOf(o.rec.type)], W, H);
                else
                    dc->DrawSymbol(o.X - small, o.Y - small, symbols[SymbolOf(o.rec.type)].Get(), W, H);
            }
        }
        const std::string& label = labels.texts[o.record];
        if (label.empty())
            continue;
        const int lx = o.X + draw.Px(7), ly = o.Y - draw.Px(6);
        if (inked) {
            NebulaLabels::Ink& ink = labels.ink[o.record];
            if (!ink.made && !MakeLabelInk(labels, o.record, dc))
                continue;
            inkPlane_.Add(static_cast<long long>(lx) - ink.originX, static_cast<long long>(ly) + ink.firstRow,
                          labels.rows.data() + ink.at, ink.words, ink.count, bmp->width, bmp->height);
            continue;
        }
        dc->TextOut(lx, ly, label.c_str(), static_cast<int>(label.size()));
    }
    if (inked)
        inkPlane_.Write(*bmp, idx);
    dc->SetBkMode(oldBkMode);
}

void TAtlas::DrawNebulaPic(plat::Dc* hdc, int record, float fraction, int h, int w)
{
    if (!hdc || !nebulaCat || record < 0 || record >= nebulaCat->count)
        return;
    const sCatNebula rec = nebulaCat->Record(record);
    const int d = std::min(w, h);
    const int cx = w / 2, cy = h / 2;
    const double f = fraction;
    const TDrawScope penScope(draw, hdc, plat::PenSolid, 1, Pal(ePal::DeepSky),
                              Pal(ePal::DeepSkyFill));
    const int k = nebulaCat->outlineIndex[record];
    if (k >= 1 && k <= TNebula::kOutlineSlots) {
        const sNebulaOutline& ol = nebulaCat->outline[k];
        double r0 = 0, r1 = 0, d0 = 0, d1 = 0;
        bool any = false;
        for (int j = 0; j < ol.count; ++j) {
            if (IsSeparator(ol.ra[j], ol.dec[j]))
                continue;
            if (!any) {
                r0 = r1 = ol.ra[j];
                d0 = d1 = ol.dec[j];
                any = true;
            }
            r0 = std::min(r0, ol.ra[j]);
            r1 = std::max(r1, ol.ra[j]);
            d0 = std::min(d0, ol.dec[j]);
            d1 = std::max(d1, ol.dec[j]);
        }
        // A box without extent on one axis puts every point on its middle.
        const double spanR = r1 - r0, spanD = d1 - d0;
        DrawOutlinePolygons(hdc, ol, [&](double r, double dd, plat::Point* p) {
            double ur = spanR > 0 ? (r - r0) / spanR : 0.5;
            double ud = spanD > 0 ? (dd - d0) / spanD : 0.5;
            double x = cx - f * d / 2 + f * (d - ur * d);
            double y = cy - f * d / 2 + f * (d - ud * d);
            *p = {ToPixel(x), ToPixel(y)};
            return true;
        });
    } else {
        double q, kk;
        EllipseShape(rec, &q, &kk);
        if (kk != 1) {
            const int R = ToPixel(d * f * 0.5);
            plat::Point pts[22];
            EllipsePoints(cx, cy, R, q, kk, pts);
            hdc->Polygon(pts, 22);
        } else {
            plat::PixelSymbol design;
            design.width = 10;
            design.height = 9;
            design.rows = kSymbols[SymbolOf(rec.type)];
            TScaledSymbol scaled;
            scaled.Set(design, draw.ratio);
            const plat::PixelSymbol& sym = scaled.Get();
            const int off = draw.Px(4);
            for (int row = 0; row < sym.height; ++row)
                for (int col = 0; col < sym.width; ++col)
                    if (sym.rows[row][col] == '1')
                        hdc->SetPixel(cx + col - off, cy + row - off, 0x02000000u | Pal(ePal::DeepSky));
        }
    }
}
