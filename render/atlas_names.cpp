// Star names, the user's marked objects (markers, labels, joining lines
// with arrowheads) and the hit test that turns a click into candidates.
#include "render/atlas.h"
#include "ephem/orbit_sky.h"
#include "render/atlas_palette.h"
#include "platform/constants.h"

#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/jupiter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {
// Half-width in radians of the declination band HitTest scans for stars around the clicked
// declination.
constexpr double kBand = 0.0872664625997;              // 5 degrees
// Past this declination the ±5 degree band would run over the pole, so HitTest searches from here
// to the pole instead.
constexpr double kPolarCap = 1.4835298641951786;       // 85 degrees

// Projected pixel of one user object (reals; kept outside the area too).
struct OptionPlace {
    // shown means the record's list is in markList; visible means Projection accepted it. X and Y
    // stay unrounded and may lie off the picture, so a line to an off-chart partner can still be
    // clipped to the visible part.
    bool shown = false, visible = false;
    double X = 0, Y = 0;
};

// The joining line from an object to its partner, dotted where the line
// carries an arrowhead; the arrowhead only when the partner itself is on
// the chart.
void DrawOptionLine(TDraw& draw, plat::Dc* dc, const sOptionSts& o, const OptionPlace& p,
                    const OptionPlace& q, int W, int H)
{
    int x1, y1, x2, y2;
    // A line is drawn only when the partner's list is shown, the partner projects and ClipLine
    // leaves some part of the segment inside W by H.
    if (!q.shown || !q.visible || !TAtlas::ClipLine(p.X, p.Y, q.X, q.Y, W, H, &x1, &y1, &x2, &y2))
        return;
    const plat::Colour c = static_cast<plat::Colour>(o.lineColor);
    const bool arrow = o.line == 1 || o.line == 3;
    {
        const TDrawScope penScope(draw, dc, arrow ? 2 : 0, 1, c, c);
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    }
    // The test uses the unrounded partner position with inclusive edges, so a partner exactly on
    // the border still gets an arrowhead.
    const bool partnerInside = 0 <= q.X && q.X <= W && 0 <= q.Y && q.Y <= H;
    if (!arrow || !partnerInside)
        return;
    // The angle is then used as the direction from the partner back toward the object; y is
    // subtracted because pixel rows grow downward.
    const double A = TAtlas::NAIKAKU(q.X + 10, q.Y, q.X, q.Y, p.X, p.Y);
    // The tip sits 5 design pixels from the partner toward the object and 1 pixel lower, so the
    // head does not cover the partner's marker.
    const double tx = q.X + draw.Px(5) * std::cos(A), ty = q.Y - draw.Px(5) * std::sin(A) + draw.Px(1);
    const TDrawScope penScope(draw, dc, 0, 1, c, c);
    // Each wing leaves the tip 10 design pixels long at 0.55 radians (about 31.5 degrees) either
    // side of the line.
    for (double turn : {0.55, -0.55}) {
        const double wx = tx + draw.Px(10) * std::cos(A + turn);
        const double wy = ty - draw.Px(10) * std::sin(A + turn);
        dc->MoveTo(TAtlas::ToPixel(tx), TAtlas::ToPixel(ty));
        dc->LineTo(TAtlas::ToPixel(wx), TAtlas::ToPixel(wy));
    }
}

// The marker of an object at pixel (x, y): 1 circle, 2 cross, 3 triangle,
// 4 square, 5 arrow; filled when the object asks for it.
void DrawOptionMark(TDraw& draw, plat::Dc* dc, const sOptionSts& o, int x, int y)
{
    const plat::Colour c = static_cast<plat::Colour>(o.color);
    const TDrawScope penScope(draw, dc, 0, 1, c, o.fill == 1 ? c : Pal(ePal::Black));
    // Sizes below are design pixels, scaled to the surface by draw.Px.
    auto P = [&draw](int n) { return draw.Px(n); };
    switch (o.mark) {
    case 1: dc->Ellipse(x - P(3), y - P(3), x + P(4), y + P(4)); break;
    case 2:
        dc->MoveTo(x - P(3), y - P(3));
        dc->LineTo(x + P(4), y + P(4));
        dc->MoveTo(x + P(3), y - P(3));
        dc->LineTo(x - P(4), y + P(4));
        break;
    case 3: {
        const plat::Point t[] = {{x, y - P(4)}, {x + P(4), y + P(3)}, {x - P(4), y + P(3)}};
        dc->Polygon(t, 3);
        break;
    }
    case 4: {
        const plat::Point s[] = {{x - P(3), y - P(3)}, {x + P(3), y - P(3)}, {x + P(3), y + P(4)},
                                 {x - P(3), y + P(4)}};
        dc->Polygon(s, 4);
        break;
    }
    case 5: {
        const plat::Point s[] = {{x + P(1), y - P(1)},   {x + P(1), y - P(13)}, {x + P(5), y - P(9)},
                                 {x + P(14), y - P(18)}, {x + P(18), y - P(14)}, {x + P(9), y - P(5)},
                                 {x + P(13), y - P(1)}};
        dc->Polygon(s, 7);
        break;
    }
    default: break;
    }
}

} // namespace

void TAtlas::DrawStarNam(int on)
{
    plat::Dc* dc = dib.hdc;
    if (on != 1 || !dc || !star)
        return;
    const int W = width, H = height, ps = PixelScale();
    const TTextScope fontScope(draw, dc, font, sizeName, 4, 0);
    int oldBk = dc->SetBkMode(plat::BkTransparent);
    dc->SetTextColor(Pal(ePal::Label));
    // The clamp keeps the loop inside the fixed name tables even if namedCount is larger.
    const int n = std::min(star->namedCount, TStar::kNamed);
    for (int i = 0; i < n; ++i) {
        if (star->index[i] < 0) // no catalogue record carries this name
            continue;
        double x, y;
        if (!Projection(projection, star->ra[i], star->dec[i], ra, dec, &x, &y))
            continue;
        const int X = ToPixel(ps * x + W / 2), Y = ToPixel(ps * y + H / 2);
        // Strict bounds skip names of stars lying exactly on the border.
        if (!(0 < X && X < W && 0 < Y && Y < H))
            continue;
        const char* name = language == 0 ? star->nameJpn[i] : star->nameSci[i];
        // The length is bounded by the field size, so a name filling its field without a
        // terminator is still read safely; the nameSci size is used for either language.
        const int len = static_cast<int>(strnlen(name, sizeof(star->nameSci[i])));
        if (len == 0)
            continue;
        plat::Size sz = dc->GetTextExtent(name, len);
        // The name is centred horizontally, 8 design pixels below the star.
        dc->TextOut(X - sz.cx / 2, Y + draw.Px(8), name, len);
    }
    dc->SetBkMode(oldBk);
}

void TAtlas::DrawOption(int on)
{
    plat::Dc* dc = dib.hdc;
    if (on != 1 || !dc || optCount < 1)
        return;
    const int W = width, H = height, ps = PixelScale();
    // Records are indexed from 1, slot 0 unused; n is clamped so index n stays within opt.
    const int n = std::min<int>(optCount, static_cast<int>(opt.size()) - 1);

    // Lists to show (markList up to its closing 0).
    std::vector<int> shownLists;
    // The list ends at the first 0 or after kMaxLists entries, whichever comes first.
    for (int k = 0; k < kMaxLists && markList[k] != 0; ++k)
        shownLists.push_back(markList[k]);
    auto listShown = [&](int list) {
        return std::find(shownLists.begin(), shownLists.end(), list) != shownLists.end();
    };

    // Where each record of a shown list falls, and the first record of
    // each (list, number) as the partner a line leads to.
    std::vector<OptionPlace> place(static_cast<std::size_t>(n) + 1);
    std::map<std::pair<int, int>, int> firstOf;
    for (int i = 1; i <= n; ++i) {
        const sOptionSts& o = opt[static_cast<std::size_t>(i)];
        // emplace keeps the first index for a repeated (list, number): if records 3 and 7 are both
        // (2, 5), lines toward number 5 in list 2 lead to record 3. Records of hidden lists are
        // entered too; DrawOptionLine then skips them through shown.
        firstOf.emplace(std::make_pair(o.list, o.no), i);
        OptionPlace& p = place[static_cast<std::size_t>(i)];
        p.shown = listShown(o.list);
        if (!p.shown)
            continue;
        double x, y;
        p.visible = Projection(projection, o.ra, o.dec, ra, dec, &x, &y);
        p.X = ps * x + W / 2;
        p.Y = ps * y + H / 2;
    }

    for (int i = 1; i <= n; ++i) {
        const sOptionSts& o = opt[static_cast<std::size_t>(i)];
        const OptionPlace& p = place[static_cast<std::size_t>(i)];
        if (!p.shown || !p.visible)
            continue;
        // The partner is the first record in the same list whose number equals this record's next.
        auto it = firstOf.find(std::make_pair(o.list, o.next));
        if (it != firstOf.end())
            DrawOptionLine(draw, dc, o, p, place[static_cast<std::size_t>(it->second)], W, H);
        // The line is drawn before this bounds check, so an object off the picture still draws the
        // visible part of its line toward an on-chart partner.
        const int x = ToPixel(p.X), y = ToPixel(p.Y);
        if (!(0 < x && x < W && 0 < y && y < H))
            continue;
        DrawOptionMark(draw, dc, o, x, y);
        if (!o.name.empty()) {
            const TTextScope fontScope(draw, dc, font, sizeOption, 4, 0);
            int oldBk = dc->SetBkMode(plat::BkTransparent);
            dc->SetTextColor(Pal(ePal::Label));
            dc->TextOut(x - draw.Px(3), y + draw.Px(4), o.name.c_str(),
                        static_cast<int>(o.name.size()));
            dc->SetBkMode(oldBk);
        }
    }
}

// Fills list[1..n] with the objects whose pixels fall in a square of half size half around (x, y)
// and returns n; list[0] is never written. The clicked sky position is saved in clickRa and
// clickDec.
int TAtlas::HitTest(int half, int x, int y, sHitEntry (&list)[kMaxHits + 1])
{
    // A zero scale is replaced by 200 and kept in the member, not only for this call.
    if (scale == 0)
        scale = 200;
    double cra, cdec;
    GetPosition(projection, x, y, ra, dec, &cra, &cdec);
    clickRa = cra;
    clickDec = cdec;
    int n = 0;
    // Once kMaxHits entries are stored, further adds are dropped.
    auto add = [&](eObjKind kind, int index) {
        if (n >= kMaxHits)
            return;
        ++n;
        list[n] = {kind, index};
    };
    // The click point itself is always the first entry, so the result is at least 1.
    add(eObjKind::ClickPoint, 0);

    // The click point is in the surface's pixels, the box's half size in
    // design pixels.
    const int W = width, H = height, ps = PixelScale();
    half = draw.Px(half);
    // The click box x - half .. x + half, y - half .. y + half, met by a
    // square of half-size R around (X, Y).
    auto meets = [&](long long X, long long Y, long long R) {
        // Example: click (100, 100), half 3, star at (103, 98) with R 0: 103 ≥ 97, 103 ≤ 103, 98 ≥
        // 97, 98 ≤ 103, so it is a hit; at (104, 98) it is not.
        return X + R >= x - half && X - R <= x + half && Y + R >= y - half && Y - R <= y + half;
    };

    // Stars in the declination band around the click.
    double lo, hi;
    // For a click at 87 degrees the range is 85 degrees to the pole rather than 82 to 92.
    if (cdec < -kPolarCap) {
        lo = -kHalfPiShort;
        hi = -kPolarCap;
    } else if (cdec > kPolarCap) {
        lo = kPolarCap;
        hi = kHalfPiShort;
    } else {
        lo = cdec - kBand;
        hi = cdec + kBand;
    }
    if (star) {
        // The loop stops scanning once the list is full.
        for (int i = 0; i < star->count && n < kMaxHits; ++i) {
            sCatStar s = star->Record(i);
            if (!(lo < s.dec && s.dec < hi))
                continue;
            double px, py;
            if (!Projection(projection, s.ra, s.dec, ra, dec, &px, &py))
                continue;
            const long long X = ToPixel(ps * px + W / 2), Y = ToPixel(ps * py + H / 2);
            if (meets(X, Y, 0))
                add(eObjKind::Star, i);
        }
    }

    // Deep-sky objects inside the window of the last drawing.
    if (nebulaCat) {
        for (int i = 0; i < nebulaCat->count && n < kMaxHits; ++i) {
            sCatNebula r = nebulaCat->Record(i);
            // Objects are limited to the declination range and right-ascension window kept from
            // the last drawing.
            if (!(decMin < r.dec && r.dec < decMax) || !InRaWindow(r.ra))
                continue;
            double px, py;
            if (!Projection(projection, r.ra, r.dec, ra, dec, &px, &py))
                continue;
            const long long X = ToPixel(ps * px + W / 2), Y = ToPixel(ps * py + H / 2);
            // The object counts as hit when the click box meets a square of half its major axis in
            // pixels.
            if (meets(X, Y, ToPixel(ps * static_cast<double>(r.major) * 0.5)))
                add(eObjKind::DeepSky, i);
        }
    }

    // Bodies, Jupiter followed by its satellites.
    static const int kOrder[] = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9};
    // The -1 entry places Jupiter's satellites between body ids 3 and 4; they are tested only when
    // body[BODY_JUPITER] is set.
    for (int id : kOrder) {
        if (id < 0) {
            if (!body[BODY_JUPITER])
                continue;
            for (int sat = BODY_IO; sat <= BODY_CALLISTO; ++sat) {
                double r2, d2, px, py;
                if (!BodyPosition(sat, &r2, &d2) || !Projection(projection, r2, d2, ra, dec, &px, &py))
                    continue;
                const long long X = ToPixel(ps * px + W / 2), Y = ToPixel(ps * py + H / 2);
                // Satellites get a tolerance of 1 design pixel.
                if (meets(X, Y, draw.Px(1)))
                    add(eObjKind::Satellite, sat);
            }
            continue;
        }
        double r2, d2, size, px, py;
        if (!BodyPosition(id, &r2, &d2, &size) || !Projection(projection, r2, d2, ra, dec, &px, &py))
            continue;
        const long long X = ToPixel(ps * px + W / 2), Y = ToPixel(ps * py + H / 2);
        if (meets(X, Y, ToPixel(ps * size * 0.5)))
            add(eObjKind::Body, id);
    }

    // Imported comets and minor planets as the last drawing showed them.
    if (const std::vector<sOrbitSpot>* shown = ShownOrbits()) {
        const double t = mjd.GetMJD();
        // Reach is half the picture diagonal as an angle plus one degree; at reach of π or more
        // cosReach is -1, which no cosine lies below.
        const double reach = std::hypot(W, H) / 2.0 / ps + kPi / 180;
        const double cosReach = reach < kPi ? std::cos(reach) : -1;
        for (const sOrbitSpot& s : *shown) {
            double r3, d3, px, py;
            // A full list skips every remaining spot instead of leaving the loop.
            if (n >= kMaxHits || !OrbitSpotOnChart(s, t, cosReach, r3, d3, px, py))
                continue;
            const long long X = ToPixel(ps * px + W / 2), Y = ToPixel(ps * py + H / 2);
            if (meets(X, Y, draw.Px(2)))
                add(s.kind == eOrbitKind::Comet ? eObjKind::Comet : eObjKind::MinorPlanet,
                    static_cast<int>(s.index));
        }
    }
    return n;
}
