// The whole-sky atlas book (see atlas_book.h).
#include "books/atlas_book.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/constants.h"
#include "render/atlas.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// One declination band of a plan: its northern and southern limits in degrees and how many equal
// right ascension cells it is cut into.
struct sBand {
    double hiDeg, loDeg;
    int count;
};
// Each plan's band counts plus its two caps add up to `charts`: 7+8+7+2 = 24, 6+11+12+11+6+2 = 48,
// 8+11+13+15+15+13+11+8+2 = 96.
struct sPlanDef {
    int charts;
    double capDeg; // the caps reach from the poles to this declination
    std::vector<sBand> bands; // north to south
};

// The fixed plans; each band's cells start at right ascension 0h.
const sPlanDef kPlans[] = {
    {24, 60, {{60, 20, 7}, {20, -20, 8}, {-20, -60, 7}}},
    {48, 70, {{70, 40, 6}, {40, 13, 11}, {13, -13, 12}, {-13, -40, 11}, {-40, -70, 6}}},
    {96, 78,
     {{78, 60, 8}, {60, 40, 11}, {40, 20, 13}, {20, 0, 15}, {0, -20, 15}, {-20, -40, 13},
      {-40, -60, 11}, {-60, -78, 8}}},
};

// The projection of the charts (the atlas's own), on a surface of no size.
TAtlas& Projector()
{
    // A single static 1 x 1 atlas shared by every call; only its Projection is used, so the
    // surface size does not matter.
    static TAtlas a(1, 1, 1);
    return a;
}

// Offsets of a sky position from the chart's centre, in the same unit as halfField; false when
// Projection cannot place it.
bool Offset(const sAtlasChart& c, double ra, double dec, double* x, double* y)
{
    return Projector().Projection(1, ra, dec, c.ra, c.dec, x, y);
}

// Half the side of the square that holds the cell's outline seen from its
// centre.
double CellHalf(const sAtlasChart& c)
{
    // Samples all four edges of the cell at 33 points each and keeps the largest |x| or |y| offset
    // from the centre. A bent edge can reach further out than the corners alone would show. The
    // projection's return value is ignored here.
    double half = 0;
    auto take = [&](double ra, double dec) {
        double x = 0, y = 0;
        Offset(c, ra, dec, &x, &y);
        half = std::max({half, std::fabs(x), std::fabs(y)});
    };
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) {
        const double ra = c.raLo + (c.raHi - c.raLo) * i / kSteps;
        const double dec = c.decLo + (c.decHi - c.decLo) * i / kSteps;
        take(ra, c.decLo);
        take(ra, c.decHi);
        take(c.raLo, dec);
        take(c.raHi, dec);
    }
    return half;
}

// Right ascension spans that only touch (one's raHi equal to the other's raLo) do not count,
// thanks to the 1e-12 margin. Cells that merely share a corner are therefore not neighbours.
bool Overlap(const sAtlasChart& a, const sAtlasChart& b)
{
    return a.raLo < b.raHi - 1e-12 && b.raLo < a.raHi - 1e-12;
}

// Joins page numbers with ", "; an empty list gives an empty string.
std::string Pages(const std::vector<int>& pages)
{
    std::string s;
    for (int p : pages)
        s += (s.empty() ? "" : ", ") + std::to_string(p);
    return s;
}

QString Q(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Layout is in millimetres of a page whose short side is taken as 210 mm; `mm` below converts them
// to page units.
constexpr double kShortSideMm = 210;
constexpr double kMarginMm = 12;
constexpr double kTextMm = 3.2;

// The legend's line on the deep-sky objects and the boundaries.
std::string AtlasDeepSkyLine(double magLimit)
{
    // The text with the largest magnitude stays well inside 120 bytes; snprintf would truncate
    // rather than overflow.
    char buf[120];
    std::snprintf(buf, sizeof buf,
                  "Deep-sky objects to %.1f mag and all Messier objects; dashed lines: constellation boundaries",
                  AtlasDeepSkyLimit(magLimit));
    return buf;
}

void PaintChartPage(QPainter& p, const QRectF& page, TAtlas& atlas, const sAtlasChart& c,
                    const sAtlasBookSetup& s, int total)
{
    // Page units per millimetre from the short side, so the layout scales with any page size or
    // orientation.
    const double mm = std::min(page.width(), page.height()) / kShortSideMm;
    const QRectF inner = page.adjusted(kMarginMm * mm, kMarginMm * mm, -kMarginMm * mm, -kMarginMm * mm);
    // Room for the neighbours' numbers around the chart and the legend below.
    const double edge = 7 * mm, legendH = 26 * mm;
    // The largest square frame that leaves `edge` on every side for neighbour numbers and
    // `legendH` below for the legend.
    const double side = std::min(inner.width() - 2 * edge, inner.height() - 2 * edge - legendH);
    const QRectF frame(inner.left() + (inner.width() - side) / 2, inner.top() + edge, side, side);
    p.fillRect(page, Qt::white);
    const sChartPageInfo info = AtlasBookInfo(c);
    sChartView view = atlas.View();
    // The sensitivity step is written into the atlas's view and stays set after this page, so the
    // star limit read for the legend below reflects it.
    view.sens = AtlasSensFor(atlas, c, s.magLimit);
    atlas.SetView(view);
    // The book's own layers: boundaries and deep-sky objects to its limit.
    const bool keepBounds = atlas.bounds;
    const double keepNebulaLimit = atlas.nebulaMagLimit;
    atlas.bounds = true;
    atlas.nebulaMagLimit = AtlasDeepSkyLimit(s.magLimit);
    PaintAtlasChart(p, frame, atlas, info);
    atlas.bounds = keepBounds;
    atlas.nebulaMagLimit = keepNebulaLimit;
    // Even-odd fill of the page rectangle plus the frame whitens everything outside the frame,
    // hiding any chart drawing that spilled past it.
    QPainterPath around;
    around.addRect(page);
    around.addRect(frame);
    around.setFillRule(Qt::OddEvenFill);
    p.fillPath(around, Qt::white);
    p.setPen(QPen(Qt::black, 0.3 * mm));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);

    p.setFont(PageTextFont(kTextMm * mm));
    // East is drawn at the chart's left and west at its right, matching the east and west lists of
    // sAtlasChart.
    auto edgeText = [&](const QRectF& r, const std::string& t, int flags) {
        if (!t.empty())
            p.drawText(r, flags, Q(t));
    };
    // Caps have no single north, east or west side; their neighbours go into the legend instead.
    if (!c.cap) {
        edgeText(QRectF(frame.left(), frame.top() - edge, frame.width(), edge), "\u25B2 " + Pages(c.north),
                 Qt::AlignCenter);
        edgeText(QRectF(frame.left(), frame.bottom(), frame.width(), edge), "\u25BC " + Pages(c.south),
                 Qt::AlignCenter);
        edgeText(QRectF(inner.left(), frame.center().y() - edge, frame.left() - inner.left(), 2 * edge),
                 "\u25C0 " + Pages(c.east), Qt::AlignCenter);
        edgeText(QRectF(frame.right(), frame.center().y() - edge, inner.right() - frame.right(), 2 * edge),
                 Pages(c.west) + " \u25B6", Qt::AlignCenter);
    }
    // The legend: page, centre, field and limiting magnitude, neighbours of
    // a cap.
    int T[13], L = 0;
    {
        // The view's scale is set to the chart's own scale just long enough to read the star
        // thresholds, then restored. L is the limit in hundredths of a magnitude, hence L / 100.0.
        sChartView v = atlas.View();
        const sChartView keep = v;
        v.scale = info.scale;
        atlas.SetView(v);
        atlas.StarThresholds(T, &L);
        atlas.SetView(keep);
    }
    std::vector<std::string> lines = AtlasLegendLines(info, L / 100.0);
    // Only the first three legend lines are kept; the deep-sky line and a cap's neighbours follow.
    lines.resize(std::min<std::size_t>(lines.size(), 3));
    lines.push_back(AtlasDeepSkyLine(s.magLimit));
    // Both caps hold their neighbours in `south` (see AtlasPlan), so this covers the north cap
    // too.
    if (c.cap)
        lines.push_back("Adjoining pages  " + Pages(c.south));
    double y = frame.bottom() + edge + 1 * mm;
    const double line = kTextMm * mm * 1.4;
    p.setFont(PageTextFont(kTextMm * 1.5 * mm));
    p.drawText(QRectF(inner.left(), y, inner.width(), line * 1.3), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Chart %1").arg(c.page));
    p.setFont(PageTextFont(kTextMm * mm));
    p.drawText(QRectF(inner.left(), y, inner.width(), line * 1.3), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Page %1 of %2").arg(c.page).arg(total));
    y += line * 1.4;
    for (const std::string& l : lines) {
        p.drawText(QRectF(inner.left(), y, inner.width(), line), Qt::AlignLeft | Qt::AlignVCenter, Q(l));
        y += line;
    }
}

// `which` counts index pages from 0; `first` is the number of chart pages, so the footer continues
// the book's numbering.
void PaintIndexPage(QPainter& p, const QRectF& page, int which, const sAtlasIndex& idx, int first,
                    int total)
{
    const double mm = std::min(page.width(), page.height()) / kShortSideMm;
    const QRectF inner = page.adjusted(kMarginMm * mm, kMarginMm * mm, -kMarginMm * mm, -kMarginMm * mm);
    p.fillRect(page, Qt::white);
    p.setPen(Qt::black);
    // All rows in one sequence: a heading before each section.
    struct Row {
        std::string text;
        int page; // 0 for a heading
    };
    std::vector<Row> rows;
    auto section = [&](const char* title, const std::vector<sAtlasIndexRow>& r) {
        rows.push_back({title, 0});
        for (const sAtlasIndexRow& x : r)
            rows.push_back({x.name, x.page});
    };
    section("Messier objects", idx.messier);
    section("Named stars", idx.stars);
    section("Constellations", idx.constellations);
    const double head = kTextMm * 2 * mm;
    p.setFont(PageTextFont(kTextMm * 1.6 * mm));
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), head), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Index"));
    // Three columns per page: row k of the page goes to column k / perCol and line k % perCol.
    // Page `which` shows rows which*150 up to the end of all rows.
    const int perCol = kAtlasIndexRowsPerPage / 3;
    const double rowH = (inner.height() - head - 10 * mm) / perCol;
    const double colW = inner.width() / 3;
    const int start = which * kAtlasIndexRowsPerPage;
    for (int i = start; i < std::min<int>(start + kAtlasIndexRowsPerPage, static_cast<int>(rows.size())); ++i) {
        const int k = i - start;
        const double x = inner.left() + (k / perCol) * colW;
        const double yy = inner.top() + head + 2 * mm + (k % perCol) * rowH;
        const Row& r = rows[static_cast<std::size_t>(i)];
        // Headings carry page 0, so they get the larger font and no page number.
        p.setFont(PageTextFont((r.page ? kTextMm * 0.85 : kTextMm) * mm));
        p.drawText(QRectF(x, yy, colW - 14 * mm, rowH), Qt::AlignLeft | Qt::AlignVCenter, Q(r.text));
        if (r.page)
            p.drawText(QRectF(x + colW - 16 * mm, yy, 10 * mm, rowH), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(r.page));
    }
    p.setFont(PageTextFont(kTextMm * 0.85 * mm));
    p.drawText(QRectF(page.left(), page.bottom() - 9 * mm, page.width(), 5 * mm), Qt::AlignCenter,
               QStringLiteral("Page %1 of %2").arg(first + which + 1).arg(total));
}

} // namespace

// Any count other than 24, 48 or 96 leaves `def` null and gives an empty plan.
std::vector<sAtlasChart> AtlasPlan(int charts)
{
    std::vector<sAtlasChart> out;
    const sPlanDef* def = nullptr;
    for (const sPlanDef& d : kPlans)
        if (d.charts == charts)
            def = &d;
    if (!def)
        return out;
    auto cap = [&](bool north) {
        sAtlasChart c;
        c.cap = true;
        c.raLo = 0;
        c.raHi = kTwoPi;
        // The north cap spans capDeg up to the pole and the south cap the mirror range; both cover
        // all right ascensions.
        c.decLo = north ? def->capDeg * kDeg : -kHalfPi;
        c.decHi = north ? kHalfPi : -def->capDeg * kDeg;
        c.ra = 0;
        c.dec = north ? kHalfPiShort : -kHalfPiShort;
        // A cap's half field is its angular radius from the pole, widened by kAtlasOverlap; for
        // the 48 plan that is 20 deg x 1.12 = 22.4 deg.
        c.halfField = (90 - def->capDeg) * kDeg * kAtlasOverlap;
        return c;
    };
    out.push_back(cap(true));
    // Pages run north cap (1), then each band north to south with its cells in increasing right
    // ascension from 0h, then the south cap (last).
    std::vector<std::pair<std::size_t, std::size_t>> bandAt; // first index and count of each band
    for (const sBand& b : def->bands) {
        bandAt.push_back({out.size(), static_cast<std::size_t>(b.count)});
        for (int i = 0; i < b.count; ++i) {
            sAtlasChart c;
            c.decLo = b.loDeg * kDeg;
            c.decHi = b.hiDeg * kDeg;
            c.raLo = kTwoPi * i / b.count;
            c.raHi = kTwoPi * (i + 1) / b.count;
            c.ra = (c.raLo + c.raHi) / 2;
            c.dec = (c.decLo + c.decHi) / 2;
            c.halfField = CellHalf(c) * kAtlasOverlap;
            out.push_back(c);
        }
    }
    out.push_back(cap(false));
    // In the 48 plan, band 0 takes pages 2-7 and band 1 pages 8-18.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].page = static_cast<int>(i) + 1;
    // Neighbours: along a band, the next cells; between bands (and a cap),
    // the cells whose spans overlap.
    const std::size_t nb = bandAt.size();
    for (std::size_t b = 0; b < nb; ++b) {
        const auto [first, count] = bandAt[b];
        for (std::size_t i = 0; i < count; ++i) {
            sAtlasChart& c = out[first + i];
            // East is the next cell in right ascension and wraps around. In the 48 plan the cell
            // on page 18 has east neighbour 8, and page 8 has west neighbour 18.
            c.east.push_back(out[first + (i + 1) % count].page);
            c.west.push_back(out[first + (i + count - 1) % count].page);
            // Bands with different cell counts give several neighbours. In the 48 plan a 60 deg
            // cell of band 0 overlaps cells 0 (0-32.7 deg) and 1 (32.7-65.5 deg) of band 1.
            auto link = [&](std::size_t otherBand, std::vector<int>& mine) {
                const auto [of, oc] = bandAt[otherBand];
                for (std::size_t j = 0; j < oc; ++j)
                    if (Overlap(c, out[of + j]))
                        mine.push_back(out[of + j].page);
            };
            // Every cell of the first band lists the north cap, and the cap lists each of them, in
            // its `south` list.
            if (b == 0) {
                c.north.push_back(out.front().page);
                out.front().south.push_back(c.page);
            } else {
                link(b - 1, c.north);
            }
            // The south cap also gathers its neighbours in `south`, which is the list
            // PaintChartPage prints for a cap.
            if (b + 1 == nb) {
                c.south.push_back(out.back().page);
                out.back().south.push_back(c.page);
            } else {
                link(b + 1, c.south);
            }
        }
    }
    return out;
}

int AtlasPageOf(const std::vector<sAtlasChart>& plan, double ra, double dec)
{
    // Right ascension is first brought into 0..2 pi, so -0.1 becomes 2 pi - 0.1.
    ra = std::fmod(ra, kTwoPi);
    if (ra < 0)
        ra += kTwoPi;
    // Charts are tried in page order, with declination limits inclusive. A position exactly on a
    // band boundary goes to the northern chart, and the north cap wins at its edge.
    for (const sAtlasChart& c : plan)
        if (dec >= c.decLo && dec <= c.decHi && ra >= c.raLo && ra < c.raHi)
            return c.page;
    // When no cell matches, the last page (the south cap) is returned; an empty plan gives 0.
    return plan.empty() ? 0 : plan.back().page;
}

bool AtlasChartShows(const sAtlasChart& c, double ra, double dec)
{
    double x = 0, y = 0;
    if (!Offset(c, ra, dec, &x, &y))
        return false;
    // The field is a square of side 2 x halfField around the centre, compared in projected offsets
    // rather than in right ascension and declination.
    return std::fabs(x) <= c.halfField && std::fabs(y) <= c.halfField;
}

sAtlasIndex AtlasIndex(const std::vector<sAtlasChart>& plan, const TStar& star, const TNebula& nebula,
                       const TConstellation& cons)
{
    sAtlasIndex idx;
    std::vector<std::pair<int, sAtlasIndexRow>> messier;
    // The number after the label's first character is the sort key, so M2 comes before M10, which
    // a text sort would reverse.
    for (int i = 0; i < nebula.count; ++i) {
        const std::string m = nebula.GetMessier(i);
        if (!TNebula::IsMessierLabel(m))
            continue;
        const sCatNebula r = nebula.Record(i);
        messier.push_back({std::atoi(m.c_str() + 1), {m, AtlasPageOf(plan, r.ra, r.dec)}});
    }
    std::sort(messier.begin(), messier.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& m : messier)
        idx.messier.push_back(m.second);
    // Only named stars with a valid index and a non-empty scientific name are listed, sorted by
    // name as UTF-8 bytes.
    for (int i = 0; i < star.namedCount; ++i)
        if (star.index[i] >= 0 && star.nameSci[i][0])
            idx.stars.push_back({star.nameSci[i], AtlasPageOf(plan, star.ra[i], star.dec[i])});
    std::sort(idx.stars.begin(), idx.stars.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    // Entry 0 of the constellation table is skipped. Each constellation is placed on the page
    // holding its label position.
    for (int i = 1; i < TConstellation::kEntries; ++i)
        idx.constellations.push_back({cons.GetNameSciA(i), AtlasPageOf(plan, cons.labelRa[i], cons.labelDec[i])});
    std::sort(idx.constellations.begin(), idx.constellations.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return idx;
}

int AtlasIndexPages(const sAtlasIndex& index)
{
    // The 3 adds one heading row for each section. Example: 398 rows + 3 = 401, which rounds up to
    // 3 pages of 150.
    const std::size_t rows = index.messier.size() + index.stars.size() + index.constellations.size() + 3;
    return static_cast<int>((rows + kAtlasIndexRowsPerPage - 1) / kAtlasIndexRowsPerPage);
}

sChartPageInfo AtlasBookInfo(const sAtlasChart& c)
{
    sChartPageInfo info;
    info.ra = c.ra;
    info.dec = c.dec;
    info.width = info.height = kAtlasChartPixels;
    // Scale is in chart pixels per radian, so the full field spans the 900 pixels: halfField 0.2
    // rad gives 900 / 0.4 = 2250.
    info.scale = static_cast<int>(kAtlasChartPixels / (2 * c.halfField));
    info.look = eChartLook::Print;
    return info;
}

int AtlasSensFor(TAtlas& atlas, const sAtlasChart& chart, double magLimit)
{
    const sChartView keep = atlas.View();
    sChartView v = keep;
    // The limit L is read at step 0 and at the chart's scale; the atlas's view is restored before
    // returning.
    v.scale = AtlasBookInfo(chart).scale;
    v.sens = 0;
    atlas.SetView(v);
    int T[13], L = 0;
    atlas.StarThresholds(T, &L);
    atlas.SetView(keep);
    // Each step is taken as 21 hundredths of a magnitude from L. Example: limit 7.5 and L = 650
    // give (750 - 650) / 21 = 4.76, rounded to 5, then clamped to -5..5.
    const int sens = static_cast<int>(std::lround((magLimit * 100 - L) / 21.0));
    return std::clamp(sens, -5, 5);
}

void PaintAtlasBookPage(QPainter& p, const QRectF& page, int index, TAtlas& atlas,
                        const std::vector<sAtlasChart>& plan, const sAtlasIndex& idx,
                        const sAtlasBookSetup& s)
{
    // Vector state is cleared before every page; pages 0 .. charts-1 are charts, and the rest are
    // index pages.
    plat::ClearVectorState();
    const int charts = static_cast<int>(plan.size());
    const int total = charts + AtlasIndexPages(idx);
    if (index < charts)
        PaintChartPage(p, page, atlas, plan[static_cast<std::size_t>(index)], s, total);
    else
        PaintIndexPage(p, page, index - charts, idx, charts, total);
}
