// Finder-chart book pages (see finder_book.h).
#include "books/finder_book.h"
#include "astro/mjd.h"
#include "platform/constants.h"
#include "platform/textconv.h"
#include "render/atlas.h"
#include "session/object_info.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Layout is in millimetres of a page whose short side is taken as 210 mm; each painter converts
// with mm = short side / 210.
constexpr double kShortSideMm = 210;
constexpr double kMarginMm = 12;
constexpr double kTextMm = 3.4;
constexpr double kSmallMm = 2.8;
// Chart sizes in pixels: the atlas's labels are about 12 pixels high, so
// these sizes give labels of about 2 mm on the page.
constexpr int kWidePixels = 720;
constexpr int kClosePixels = 540;

std::string Fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals).toStdString();
}

// "1.3°" and friends in UTF-8.
std::string Deg(double deg)
{
    // FovText gives Windows-1252 text, which is turned into UTF-8 for QString.
    return plat::Cp1252ToUtf8(FovText(deg));
}

QString Q(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void Text(QPainter& p, const QRectF& r, const std::string& s, int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.drawText(r, flags, Q(s));
}

// A scale bar of `deg` degrees at `pxPerRad` chart pixels per radian and `k`
// page units per chart pixel, its left end at (x, y).
void ScaleBar(QPainter& p, double x, double y, double deg, double pxPerRad, double k, double mm)
{
    // Length = angle in radians x chart pixels per radian x page units per chart pixel. Example: 1
    // deg at 2000 px/rad and 0.2 units/px gives 0.01745 x 2000 x 0.2 = 7.0 units.
    const double len = deg * kDeg * pxPerRad * k;
    p.setPen(QPen(Qt::black, 0.35 * mm));
    p.drawLine(QPointF(x, y), QPointF(x + len, y));
    p.drawLine(QPointF(x, y - 1.2 * mm), QPointF(x, y + 1.2 * mm));
    p.drawLine(QPointF(x + len, y - 1.2 * mm), QPointF(x + len, y + 1.2 * mm));
    p.setFont(PageTextFont(kSmallMm * mm));
    Text(p, QRectF(x + len + 1.5 * mm, y - 2.5 * mm, 30 * mm, 5 * mm), Deg(deg));
}

// North up, east to the left: two short arrows at the chart's corner.
void NorthEast(QPainter& p, const QPointF& corner, double mm)
{
    // Both arrows start at `corner`: north points up the page and east to the left, matching the
    // charts' orientation.
    const double len = 5 * mm;
    p.setPen(QPen(Qt::black, 0.3 * mm));
    const QPointF n = corner + QPointF(0, -len), e = corner + QPointF(-len, 0);
    p.drawLine(corner, n);
    p.drawLine(corner, e);
    p.setFont(PageTextFont(kSmallMm * mm));
    Text(p, QRectF(n.x() - 2 * mm, n.y() - 4 * mm, 4 * mm, 4 * mm), "N", Qt::AlignCenter);
    Text(p, QRectF(e.x() - 4.5 * mm, e.y() - 2 * mm, 4 * mm, 4 * mm), "E", Qt::AlignCenter);
}

std::string Footer(int index, int total)
{
    // Pages are numbered from 1 for the reader, while `index` counts from 0.
    return "Page " + std::to_string(index + 1) + " of " + std::to_string(total);
}

void PaintFooter(QPainter& p, const QRectF& page, double mm, int index, int total)
{
    p.setPen(Qt::black);
    p.setFont(PageTextFont(kSmallMm * mm));
    Text(p, QRectF(page.left(), page.bottom() - 9 * mm, page.width(), 5 * mm), Footer(index, total),
         Qt::AlignCenter);
}

std::string SetupLine(const sFinderSetup& s)
{
    // Focal ratio is focal length over aperture; the aperture is held to at least 1e-9 so a zero
    // aperture does not divide by zero.
    std::string line = "Telescope " + Fixed(s.set.telescopeFocalMm, 0) + " mm f/"
                       + Fixed(s.set.telescopeFocalMm / std::max(s.set.apertureMm, 1e-9), 1);
    // An explicit field overrides the eyepiece. An eyepiece index outside the list adds nothing to
    // the line.
    if (s.fovDeg > 0) {
        line += ", field " + Deg(s.fovDeg);
    } else if (s.eyepiece >= 0 && static_cast<std::size_t>(s.eyepiece) < s.set.eyepieces.size()) {
        const sEyepiece& e = s.set.eyepieces[static_cast<std::size_t>(s.eyepiece)];
        // An eyepiece focal length is shown whole when it is an integer (25 mm) and with one
        // decimal otherwise (12.5 mm).
        line += ", eyepiece " + Fixed(e.focalMm, e.focalMm == std::round(e.focalMm) ? 0 : 1) + " mm "
                + Fixed(e.apparentDeg, 0) + "\u00B0 (\u00D7" + Fixed(s.set.Magnification(static_cast<std::size_t>(s.eyepiece)), 0)
                + ", true field " + Deg(FinderFieldDeg(s)) + ")";
    }
    return line;
}

void PaintTitlePage(QPainter& p, const QRectF& page, double mm, int index, const sFinderBook& book,
                    const sFinderSetup& s)
{
    const QRectF inner = page.adjusted(kMarginMm * mm, kMarginMm * mm, -kMarginMm * mm, -kMarginMm * mm);
    double y = inner.top();
    const double line = kTextMm * mm * 1.5;
    p.setPen(Qt::black);
    // Only the first title page carries the heading and summary; later title pages continue the
    // table from the top margin.
    if (index == 0) {
        p.setFont(PageTextFont(kTextMm * 2 * mm));
        Text(p, QRectF(inner.left(), y, inner.width(), line * 1.8), "Finder charts: " + book.title);
        y += line * 2.2;
        p.setFont(PageTextFont(kTextMm * mm));
        std::vector<std::string> lines;
        lines.push_back(std::to_string(book.entries.size()) + (book.entries.size() == 1 ? " object" : " objects")
                        + ", " + kFinderStarsNote);
        lines.push_back(SetupLine(s));
        // Only the time, local time and place lines of the atlas legend are kept; rfind(..., 0) ==
        // 0 tests that a line starts with that word.
        if (s.dated) {
            std::vector<std::string> legend = AtlasLegendLines(s.base, 0);
            for (const std::string& l : legend)
                if (l.rfind("Time", 0) == 0 || l.rfind("Local", 0) == 0 || l.rfind("Place", 0) == 0)
                    lines.push_back(l);
        }
        // The not-found list always sits on the book's last page, so its number is the page count.
        if (!book.notFound.empty())
            lines.push_back(std::to_string(book.notFound.size()) + " not found: see page "
                            + std::to_string(FinderPageCount(book)));
        if (book.cut > 0)
            lines.push_back("Only the first " + std::to_string(kMaxFinderPages) + " entries are made; "
                            + std::to_string(book.cut) + " more were left out");
        for (const std::string& l : lines) {
            Text(p, QRectF(inner.left(), y, inner.width(), line), l);
            y += line;
        }
        y += line * 0.6;
    }
    // Two columns of "page  entry".
    p.setFont(PageTextFont(kTextMm * mm));
    const int first = index * kFinderRowsPerTitlePage;
    const int last = std::min<int>(first + kFinderRowsPerTitlePage, static_cast<int>(book.entries.size()));
    const double colW = inner.width() / 2;
    // The row step is one text line at most and shrinks when the space left is short. The rows
    // that fit, capped at half the page's rows, set the rows per column (at least one).
    const double rowH = std::max(line * 0.95, (inner.bottom() - 10 * mm - y) / (kFinderRowsPerTitlePage / 2.0));
    const double rows = std::floor((inner.bottom() - 10 * mm - y) / std::min(rowH, line));
    const int perCol = std::max(1, static_cast<int>(std::min<double>(rows, kFinderRowsPerTitlePage / 2.0)));
    const double step = std::min(rowH, line);
    for (int i = first; i < last; ++i) {
        const int k = i - first;
        const int col = k / perCol, row = k % perCol;
        // Only two columns are drawn; entries that would fall into a third column are not shown on
        // this page.
        if (col > 1)
            break;
        const double x = inner.left() + col * colW, yy = y + row * step;
        Text(p, QRectF(x, yy, 12 * mm, step), std::to_string(FinderEntryPage(book, i)),
             Qt::AlignRight | Qt::AlignVCenter);
        Text(p, QRectF(x + 15 * mm, yy, colW - 17 * mm, step), book.entries[static_cast<std::size_t>(i)].label);
    }
}

void PaintNotFoundPage(QPainter& p, const QRectF& page, double mm, const sFinderBook& book)
{
    const QRectF inner = page.adjusted(kMarginMm * mm, kMarginMm * mm, -kMarginMm * mm, -kMarginMm * mm);
    const double line = kTextMm * mm * 1.45;
    double y = inner.top();
    p.setPen(Qt::black);
    p.setFont(PageTextFont(kTextMm * 2 * mm));
    Text(p, QRectF(inner.left(), y, inner.width(), line * 1.8), "Not found");
    y += line * 2.2;
    p.setFont(PageTextFont(kTextMm * mm));
    for (const std::string& l : book.notFound) {
        // Listing stops with an ellipsis once the next line would come within 10 mm of the inner
        // bottom.
        if (y + line > inner.bottom() - 10 * mm) {
            Text(p, QRectF(inner.left(), y, inner.width(), line), "\u2026");
            break;
        }
        Text(p, QRectF(inner.left(), y, inner.width(), line), l);
        y += line;
    }
}

// One chart of an entry page: the atlas's view for it with its circles.
void PaintEntryChart(QPainter& p, const QRectF& frame, TAtlas& atlas, const sFinderSetup& s,
                     const sFinderEntry& e, int pixels, int scale, std::vector<sFovCircle> circles)
{
    // Each chart starts from the book's base view and takes only the entry's position, scale and
    // size from its own data.
    sChartPageInfo info = s.base;
    info.ra = e.ra;
    info.dec = e.dec;
    info.scale = scale;
    info.width = info.height = pixels;
    // The atlas's own field circles are swapped out for this chart's circles while it is painted,
    // then swapped back. The caller's circles are discarded and the atlas keeps its original set.
    std::vector<sFovCircle> saved;
    saved.swap(atlas.fovCircles);
    atlas.fovCircles = std::move(circles);
    PaintAtlasChart(p, frame, atlas, info);
    atlas.fovCircles.swap(saved);
}

// The frame's border, its scale bar and compass below it.
void ChartMarks(QPainter& p, const QRectF& frame, int pixels, int scale, double fieldDeg, double mm)
{
    p.setPen(QPen(Qt::black, 0.3 * mm));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    // The bar uses the chart scale as pixels per radian and frame width / pixels as page units per
    // chart pixel, so it matches the chart as drawn.
    ScaleBar(p, frame.left(), frame.bottom() + 4 * mm, ScaleBarDeg(fieldDeg), scale,
             frame.width() / pixels, mm);
    NorthEast(p, QPointF(frame.right() - 1 * mm, frame.bottom() + 10.5 * mm), mm);
}

void PaintEntryPage(QPainter& p, const QRectF& page, int index, TAtlas& atlas, const sFinderBook& book,
                    const sFinderSetup& s, const sFinderEntry& e)
{
    const sFinderLayout lay = FinderLayout(page, s);
    const double mm = lay.mm;
    // Charts first; the page around their frames is painted white again
    // for outputs that do not clip.
    PaintEntryChart(p, lay.wide, atlas, s, e, lay.wideW, lay.wideScale, FinderCircles(s.set));
    std::vector<sFovCircle> eye;
    if (s.fovDeg > 0)
        eye.push_back({eFovKind::Eyepiece, s.fovDeg, "Field " + FovText(s.fovDeg)});
    else
        eye = EyepieceCircles(s.set, s.eyepiece);
    PaintEntryChart(p, lay.close, atlas, s, e, lay.closeW, lay.closeScale, eye);
    // Even-odd fill of the page plus both frames whitens everything outside the two charts before
    // the marks and text are drawn over it.
    QPainterPath around;
    around.addRect(page);
    around.addRect(lay.wide);
    around.addRect(lay.close);
    around.setFillRule(Qt::OddEvenFill);
    p.fillPath(around, Qt::white);
    ChartMarks(p, lay.wide, lay.wideW, lay.wideScale, kFinderWideDeg, mm);
    ChartMarks(p, lay.close, lay.closeW, lay.closeScale, FinderCloseDeg(s), mm);

    // Header: the entry and its page.
    p.setPen(Qt::black);
    p.setFont(PageTextFont(kTextMm * 1.8 * mm));
    // Label and book title share the header rectangle, the label aligned left and the title right.
    Text(p, lay.header, e.label.empty() ? std::string("(no name)") : e.label);
    p.setFont(PageTextFont(kTextMm * mm));
    Text(p, lay.header, book.title, Qt::AlignRight | Qt::AlignVCenter);

    // The data block beside the wide chart.
    const double line = kTextMm * mm * 1.5;
    double y = lay.data.top();
    p.setFont(PageTextFont(kTextMm * mm));
    // Each data line may wrap within up to three line heights. The measured height, but never less
    // than one line, plus a 0.3 line gap sets where the next one starts.
    for (const std::string& l : FinderDataLines(s, e)) {
        const QRectF r(lay.data.left(), y, lay.data.width(), line * 3);
        const QRectF used = p.boundingRect(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(l));
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(l));
        y += std::max(used.height(), line) + line * 0.3;
    }

    // The legend beside the close chart.
    y = lay.legend.top();
    std::vector<std::string> legend;
    legend.push_back("Wide chart  " + Deg(kFinderWideDeg) + " across: finder " + Deg(s.set.finderFieldDeg)
                     + ", reflex rings");
    legend.push_back("Close chart  " + Deg(FinderCloseDeg(s)) + " across");
    legend.push_back(SetupLine(s));
    legend.push_back("North up, east left; " + std::string(kFinderStarsNote));
    if (s.dated) {
        for (const std::string& l : AtlasLegendLines(s.base, 0))
            if (l.rfind("Time", 0) == 0 || l.rfind("Local", 0) == 0 || l.rfind("Place", 0) == 0)
                legend.push_back(l);
    }
    p.setFont(PageTextFont(kSmallMm * mm));
    for (const std::string& l : legend) {
        const QRectF r(lay.legend.left(), y, lay.legend.width(), line * 3);
        const QRectF used = p.boundingRect(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(l));
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(l));
        y += std::max(used.height(), line * 0.8) + line * 0.25;
    }
    PaintFooter(p, page, mm, index, FinderPageCount(book));
}

} // namespace

double FinderFieldDeg(const sFinderSetup& s)
{
    // An explicit field wins; otherwise the eyepiece's true field is used, with a negative
    // eyepiece index read as 0.
    if (s.fovDeg > 0)
        return s.fovDeg;
    return s.set.TrueFieldDeg(static_cast<std::size_t>(std::max(s.eyepiece, 0)));
}

double FinderCloseDeg(const sFinderSetup& s)
{
    // The close chart shows twice the true field, but never less than kFinderCloseMinDeg.
    return std::max(kFinderCloseMinDeg, 2 * FinderFieldDeg(s));
}

sTransit FixedTransit(double ra2000, double dec2000, double mjd, double lon, double lat)
{
    double ra = 0, dec = 0;
    // The J2000 position is carried to the date's equinox, so the hour angle uses the same frame
    // as the sidereal time.
    TMjd::Epoch(ra2000, dec2000, kJ2000, mjd, 0, 0, ra, dec);
    // Hour angle now, -pi..pi; the sky turns once a sidereal day.
    double ha = std::remainder(TMjd::LSTime(mjd, lon) - ra, kTwoPi);
    sTransit t;
    // Hour angle in radians over 2 pi gives sidereal days, and dividing by 1.002737909 turns them
    // into solar days. Example: ha = pi / 2 gives mjd - 0.25 / 1.0027 = mjd - 0.2493. The result
    // is the transit nearest `mjd`, within half a day either way.
    t.mjd = mjd - ha / kTwoPi / 1.002737909;
    // Meridian altitude is 90 deg - |lat - dec|. Example: lat 35 deg and dec -60 deg give -5 deg,
    // so the object stays below the horizon.
    t.alt = kHalfPi - std::fabs(lat - dec);
    return t;
}

std::vector<std::string> FinderDataLines(const sFinderSetup& s, const sFinderEntry& e)
{
    std::vector<std::string> out;
    // Object details come only with a context and for entries of type 2 or 4. Their first line is
    // cut before " Rise:", and the entry's label is the fallback.
    if (s.ctx && (e.type == 2 || e.type == 4)) {
        const sObjInfo info = BuildObjInfo(*s.ctx, *sObjectId::Of(e.type, e.index));
        if (!info.lines.empty()) {
            std::string first = info.lines[0];
            const std::size_t rise = first.rfind(" Rise:");
            if (rise != std::string::npos)
                first.resize(rise);
            out.push_back(plat::Cp1252ToUtf8(first));
        }
    }
    if (out.empty())
        out.push_back(e.label);
    out.push_back("J2000  " + plat::Cp1252ToUtf8(infotext::Position(e.ra, e.dec)));
    if (s.dated && s.ctx) {
        const sTransit t = FixedTransit(e.ra, e.dec, s.base.mjd, s.base.lon * kDeg, s.base.lat * kDeg);
        TMjd clock;
        // Transit time is shown in the base zone when one is set, and in UT otherwise, as the
        // "local"/"UT" tag below says.
        clock.SetLocal(s.base.hasZone ? s.base.zone : 0, s.base.hasZone ? s.base.summer : 0);
        clock.SetMJD(t.mjd);
        char buf[96];
        std::snprintf(buf, sizeof buf, "Transit  %02d:%02d %s, altitude %.0f\u00B0", clock.GetLhh(),
                      clock.GetLms(), s.base.hasZone ? "local" : "UT", t.alt / kDeg);
        out.push_back(buf);
        if (t.alt <= 0)
            out.push_back("Never rises at this place");
    }
    return out;
}

double ScaleBarDeg(double fieldDeg)
{
    static const double kSteps[] = {10, 5, 2, 1, 0.5, 0.25, 0.1};
    // Picks the largest step no more than 40 % of the field. Example: a 3 deg field gives 1.2, so
    // the step is 1 deg; fields under 0.25 deg fall through to 0.1 deg.
    for (double d : kSteps)
        if (d <= 0.4 * fieldDeg)
            return d;
    return kSteps[6];
}

int FinderTitlePages(const sFinderBook& book)
{
    const int n = static_cast<int>(book.entries.size());
    // Rounds up and keeps at least one title page, even for a book with no entries.
    return std::max(1, (n + kFinderRowsPerTitlePage - 1) / kFinderRowsPerTitlePage);
}

int FinderPageCount(const sFinderBook& book)
{
    // Page order is the title pages, one page for each entry, then one not-found page only when
    // something was not found.
    return FinderTitlePages(book) + static_cast<int>(book.entries.size()) + (book.notFound.empty() ? 0 : 1);
}

int FinderEntryPage(const sFinderBook& book, int i)
{
    // Entry i's 1-based page is the one after the title pages and the i entries before it.
    return FinderTitlePages(book) + i + 1;
}

sFinderLayout FinderLayout(const QRectF& page, const sFinderSetup& s)
{
    sFinderLayout lay;
    const double mm = std::min(page.width(), page.height()) / kShortSideMm;
    lay.mm = mm;
    const QRectF inner = page.adjusted(kMarginMm * mm, kMarginMm * mm, -kMarginMm * mm, -kMarginMm * mm);
    lay.header = QRectF(inner.left(), inner.top(), inner.width(), 10 * mm);
    // Wide chart at the top left, the data block beside it; the close chart
    // below it with the legend beside. Both keep 12 mm below them for the
    // scale bar and the compass.
    const double room = inner.height() - 12 * mm - 2 * 12 * mm - 10 * mm;
    const double wideSide = std::min(inner.width() * 0.64, room * 0.58);
    const double closeSide = std::min(inner.width() * 0.5, room - wideSide);
    lay.wide = QRectF(inner.left(), lay.header.bottom() + 2 * mm, wideSide, wideSide);
    lay.data = QRectF(lay.wide.right() + 5 * mm, lay.wide.top(), inner.right() - lay.wide.right() - 5 * mm,
                      wideSide);
    lay.close = QRectF(inner.left(), lay.wide.bottom() + 12 * mm, closeSide, closeSide);
    lay.legend = QRectF(lay.close.right() + 5 * mm, lay.close.top(),
                        inner.right() - lay.close.right() - 5 * mm, closeSide);
    lay.wideW = kWidePixels;
    lay.closeW = kClosePixels;
    // Scale is pixels per radian of the chart's field, so the chart's pixel width spans exactly
    // that field.
    lay.wideScale = static_cast<int>(std::lround(kWidePixels / (kFinderWideDeg * kDeg)));
    lay.closeScale = static_cast<int>(std::lround(kClosePixels / (FinderCloseDeg(s) * kDeg)));
    return lay;
}

void PaintFinderPage(QPainter& p, const QRectF& page, int index, TAtlas& atlas, const sFinderBook& book,
                     const sFinderSetup& s)
{
    plat::ClearVectorState();
    const double mm = std::min(page.width(), page.height()) / kShortSideMm;
    p.fillRect(page, Qt::white);
    const int titles = FinderTitlePages(book);
    const int total = FinderPageCount(book);
    // Title pages paint their own footer here. Entry pages paint theirs inside PaintEntryPage.
    if (index < titles) {
        PaintTitlePage(p, page, mm, index, book, s);
        PaintFooter(p, page, mm, index, total);
        return;
    }
    const int entry = index - titles;
    if (entry < static_cast<int>(book.entries.size())) {
        PaintEntryPage(p, page, index, atlas, book, s, book.entries[static_cast<std::size_t>(entry)]);
        return;
    }
    // Any index past the entries paints the not-found page.
    PaintNotFoundPage(p, page, mm, book);
    PaintFooter(p, page, mm, index, total);
}
