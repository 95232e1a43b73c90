// Page composition of the charts (see chart_page.h): the chart drawn as
// vectors into its frame, the legend beside it, and the page written as a
// PDF or SVG file (or the chart's pixels as a PNG file).
#include "session/chart_page.h"
#include "platform/qt/image.h"
#include "session/time_text.h"
#include "platform/constants.h"
#include "astro/degrees.h"
#include "astro/mjd.h"
#include "catalog/star.h"
#include "planisphere/hayami.h"
#include "platform/files.h"
#include "platform/qt/dc_painter.h"
#include "platform/textconv.h"
#include "render/atlas.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Margins, gaps and type are measured in millimetres of a page whose short
// side is this long (A4 portrait's width); other pages scale them.
constexpr double kShortSideMm = 210;
constexpr double kMarginMm = 12;
constexpr double kGapMm = 5;
constexpr double kLegendBandMm = 44;   // below the chart on a portrait page
constexpr double kLegendColumnMm = 72; // beside the chart on a landscape page
constexpr double kTextMm = 3.4;
constexpr double kSmallTextMm = 2.6;

std::string Fixed(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string DegreeText(double deg, int decimals, const char* pos, const char* neg)
{
    return Fixed(std::fabs(deg), decimals) + "\u00B0 " + (deg < 0 ? neg : pos);
}

void TimeLines(const sChartPageInfo& info, std::vector<std::string>& out)
{
    auto stamp = [&](double zone, int summer) {
        // Cut to the minute, as the information text shows the time.
        TMjd clock;
        clock.SetLocal(zone, summer);
        clock.SetMJD(info.mjd);
        char buf[64];
        std::snprintf(buf, sizeof buf, "-%02d-%02d %02d:%02d", clock.GetLmm(), clock.GetLdd(),
                      clock.GetLhh(), clock.GetLms());
        return YearText(clock.GetLyy()) + buf;
    };
    out.push_back("Time  " + stamp(0, 0) + " UT");
    if (info.hasZone) {
        const double off = info.zone + info.summer;
        const int whole = static_cast<int>(std::lround(std::fabs(off) * 60));
        std::string zone = std::string("UT") + (off < 0 ? "-" : "+") + std::to_string(whole / 60);
        if (whole % 60)
            zone += ":" + std::string(whole % 60 < 10 ? "0" : "") + std::to_string(whole % 60);
        out.push_back("Local  " + stamp(info.zone, info.summer) + " (" + zone + ")");
    }
}

void PlaceLine(const sChartPageInfo& info, std::vector<std::string>& out)
{
    std::string line = "Place  ";
    if (!info.placeName.empty())
        line += info.placeName + "  ";
    line += DegreeText(info.lon, 2, "E", "W") + "  " + DegreeText(info.lat, 2, "N", "S");
    out.push_back(line);
}

// One step of the magnitude scale: its text and how to draw its symbol
// centred on (0, 0) in chart pixels.
struct ScaleStep {
    std::string text;
    std::function<void(plat::Dc*)> draw;
};

// What the page needs of a chart; the view is set for the life of the
// object and the model's own view restored after it.
class PageChart {
public:
    virtual ~PageChart() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual plat::Dc* Dc() = 0;
    virtual void Table(bool print, plat::Rgbq out[256]) const = 0;
    virtual void Draw() = 0;
    // After Draw: the legend's text and magnitude scale.
    virtual std::vector<std::string> Legend() = 0;
    virtual std::vector<ScaleStep> Scale() = 0;
    virtual const TDIB& Surface() const = 0;
};

class AtlasChart : public PageChart {
public:
    // `designSize`: drawn at ratio 1 whatever the atlas's pixel ratio (a
    // page); otherwise at the atlas's ratio (a picture).
    AtlasChart(TAtlas& a, const sChartPageInfo& info, bool designSize)
        : a_(a), info_(info), saved_(Save(a))
    {
        sChartView page = saved_.view;
        page.ra = info.ra;
        page.dec = info.dec;
        page.scale = info.scale;
        page.width = info.width;
        page.height = info.height;
        if (designSize)
            a.SetRatio(1);
        a.SetView(page);
        a.SetMJD(info.mjd);
        a.SetLng(info.lon * kPi / 180);
        a.SetLat(info.lat * kPi / 180);
        // The drawn area never exceeds the surface.
        a.width = std::clamp(a.width, 0, a.dib.width);
        a.height = std::clamp(a.height, 0, a.dib.height);
        // The chart's ground covers the drawn area only: a window's surface
        // is larger than its chart, and the page must not depend on it.
        a.surfW = a.width;
        a.surfH = a.height;
        // A page has no pointer readout over its chart.
        a.gridKeepOutW = 0;
        a.gridKeepOutH = 0;
    }
    ~AtlasChart() override
    {
        a_.gridKeepOutW = saved_.keepW;
        a_.gridKeepOutH = saved_.keepH;
        a_.surfW = saved_.surfW;
        a_.surfH = saved_.surfH;
        a_.SetRatio(saved_.ratio);
        a_.SetView(saved_.view);
        a_.SetMJD(saved_.mjd);
        a_.SetLng(saved_.lng);
        a_.SetLat(saved_.lat);
        a_.decMin = saved_.decMin;
        a_.decMax = saved_.decMax;
        a_.raMin = saved_.raMin;
        a_.raMax = saved_.raMax;
    }
    int Width() const override { return a_.width; }
    int Height() const override { return a_.height; }
    plat::Dc* Dc() override { return a_.dib.hdc; }
    void Table(bool print, plat::Rgbq out[256]) const override { a_.LookTable(print, out); }
    void Draw() override { a_.DrawAtlas(); }
    const TDIB& Surface() const override { return a_.dib; }
    std::vector<std::string> Legend() override
    {
        int T[13], L = 0;
        a_.StarThresholds(T, &L);
        return AtlasLegendLines(info_, L / 100.0);
    }
    std::vector<ScaleStep> Scale() override
    {
        int T[13], L = 0;
        a_.StarThresholds(T, &L);
        const int set = a_.sw.realistic == 1 ? 0 : 1;
        std::vector<ScaleStep> out;
        for (int cls = 0; cls <= 12; ++cls) {
            const plat::PixelSymbol sym = a_.StarSymbol(set, cls, 5);
            const int off = (sym.width - 1) / 2;
            out.push_back({Fixed(T[cls] / 100.0, 1), [sym, off](plat::Dc* dc) {
                               dc->DrawSymbol(-off, -off, sym, 1 << 20, 1 << 20);
                           }});
        }
        return out;
    }

private:
    // What the page changes and gives back: the view, the instant and
    // place, the sky window the hit test uses, the surface's ground and the
    // readout's corner.
    struct Saved {
        sChartView view;
        double mjd, lng, lat;
        double decMin, decMax, raMin, raMax;
        int surfW, surfH;
        int keepW, keepH;
        double ratio;
    };
    static Saved Save(const TAtlas& a)
    {
        return {a.View(), a.mjd.GetMJD(), a.lng,   a.lat,   a.decMin,       a.decMax,
                a.raMin,  a.raMax,        a.surfW, a.surfH, a.gridKeepOutW, a.gridKeepOutH,
                a.Ratio()};
    }
    TAtlas& a_;
    const sChartPageInfo& info_;
    Saved saved_;
};

class PlanisphereChart : public PageChart {
public:
    PlanisphereChart(THayami& h, const sChartPageInfo& info)
        : h_(h), info_(info), mjd_(h.GetMJD()), lng_(h.GetLng()), lat_(h.GetLat())
    {
        h.SetMJD(info.mjd);
        h.SetLng(info.lon * kPi / 180);
        h.SetLat(info.lat * kPi / 180);
    }
    ~PlanisphereChart() override
    {
        h_.SetMJD(mjd_);
        h_.SetLng(lng_);
        h_.SetLat(lat_);
    }
    int Width() const override { return h_.dib.width; }
    int Height() const override { return h_.dib.height; }
    plat::Dc* Dc() override { return h_.dib.hdc; }
    void Table(bool print, plat::Rgbq out[256]) const override { h_.LookTable(print, out); }
    void Draw() override { h_.DrawHayami(info_.rim ? 1 : 0); }
    const TDIB& Surface() const override { return h_.dib; }
    std::vector<std::string> Legend() override
    {
        return PlanisphereLegendLines(info_, THayami::kFaintest / 100.0);
    }
    std::vector<ScaleStep> Scale() override
    {
        unsigned char idx = 0;
        unsigned long colour = 0;
        h_.STARsts(5, idx, colour);
        const struct {
            int mag;
            const char* text;
        } steps[] = {{100, "< 1.5"}, {200, "1.5\u20132.5"}, {300, "2.5\u20133.5"},
                     {400, "3.5\u20134.9"}};
        std::vector<ScaleStep> out;
        THayami* h = &h_;
        for (const auto& s : steps) {
            const int mag = s.mag;
            out.push_back({s.text, [h, mag, idx](plat::Dc* dc) { h->DrawStarMark(dc, 0, 0, mag, idx); }});
        }
        return out;
    }

private:
    THayami& h_;
    const sChartPageInfo& info_;
    double mjd_, lng_, lat_;
};

// Sends the context's primitives to the painter for the life of the scope.
class VectorScope {
public:
    VectorScope(plat::Dc* dc, QPainter& p, const plat::Rgbq* table)
        : dc_(dc), target_(p, table), old_(dc ? dc->SetVector(&target_) : nullptr)
    {
    }
    ~VectorScope()
    {
        if (dc_)
            dc_->SetVector(old_);
        target_.Flush();
    }
    VectorScope(const VectorScope&) = delete;
    VectorScope& operator=(const VectorScope&) = delete;
    plat::PainterTarget& Target() { return target_; }

private:
    plat::Dc* dc_;
    plat::PainterTarget target_;
    plat::DcVector* old_;
};

// The legend's type: the face of the chart's labels and only that, so a
// page embeds one font (with two, the order Qt writes them in changes from
// run to run and equal pages would differ in their bytes).
QFont PageFont(double pixels)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// North up and east to the left, as both charts show the sky.
void DrawCompass(QPainter& p, QPointF centre, double mm)
{
    const double len = 9 * mm, head = 1.6 * mm;
    QPen pen(Qt::black, 0.3 * mm);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::black);
    const QPointF north = centre + QPointF(0, -len), east = centre + QPointF(-len, 0);
    p.drawLine(centre, north);
    p.drawLine(centre, east);
    p.drawPolygon(QPolygonF({north, north + QPointF(-head / 2, head), north + QPointF(head / 2, head)}));
    p.drawPolygon(QPolygonF({east, east + QPointF(head, -head / 2), east + QPointF(head, head / 2)}));
    p.setFont(PageFont(kTextMm * mm));
    p.drawText(QRectF(north.x() - 3 * mm, north.y() - 5.5 * mm, 6 * mm, 5 * mm), Qt::AlignCenter, "N");
    p.drawText(QRectF(east.x() - 6 * mm, east.y() - 2.5 * mm, 5 * mm, 5 * mm), Qt::AlignCenter, "E");
}

// Draws the chart as vectors with its top-left corner at `origin`, `kx` x
// `ky` page units a chart pixel, clipped to the chart. True when the page
// element cap cut it: however large the catalogue, the page stays a page
// (past the cap the chart's elements are dropped and the legend says so).
// `ground` (when given) is painted white first, in the same painter state.
bool DrawInFrame(QPainter& p, PageChart& chart, QPointF origin, double kx, double ky,
                 const plat::Rgbq* table, const QRectF* ground = nullptr)
{
    const int W = std::max(chart.Width(), 1), H = std::max(chart.Height(), 1);
    p.save();
    if (ground)
        p.fillRect(*ground, Qt::white);
    p.translate(origin);
    p.scale(kx, ky);
    p.setClipRect(QRectF(0, 0, W, H));
    bool cut = false;
    {
        VectorScope vs(chart.Dc(), p, table);
        vs.Target().SetLimit(kPageElementCap);
        chart.Draw();
        cut = vs.Target().Capped();
    }
    p.restore();
    return cut;
}

void PaintPage(QPainter& p, const QRectF& page, PageChart& chart, const sChartPageInfo& info,
               const char* title)
{
    plat::ClearVectorState();
    const int W = std::max(chart.Width(), 1), H = std::max(chart.Height(), 1);
    const sPageLayout lay = PageLayout(page, W, H);
    const double mm = lay.mm, k = lay.k;
    const QRectF frame = lay.frame, legend = lay.legend;
    const bool beside = page.width() > page.height();

    plat::Rgbq table[256];
    chart.Table(info.look == eChartLook::Print, table);
    const bool print = info.look == eChartLook::Print;

    const bool cut = DrawInFrame(p, chart, frame.topLeft(), k, k, table, &page);
    // Not every output honours a clip (SVG does not): the page around the
    // frame is painted white again, so nothing of the chart shows past it.
    QPainterPath around;
    around.addRect(page);
    around.addRect(frame);
    around.setFillRule(Qt::OddEvenFill);
    p.fillPath(around, Qt::white);

    p.save();
    p.setPen(QPen(Qt::black, 0.3 * mm));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);

    // The legend's text.
    const double line = kTextMm * mm * 1.45;
    double y = legend.top();
    const double textW = beside ? legend.width() : legend.width() * 0.5;
    p.setFont(PageFont(kTextMm * 1.4 * mm));
    p.drawText(QRectF(legend.left(), y, textW, line * 1.2), Qt::AlignLeft | Qt::AlignVCenter, title);
    y += line * 1.3;
    p.setFont(PageFont(kTextMm * mm));
    std::vector<std::string> lines = chart.Legend();
    if (cut)
        lines.push_back(kPageCutNote);
    for (const std::string& s : lines) {
        p.drawText(QRectF(legend.left(), y, textW, line), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(s));
        y += line;
    }

    // The magnitude scale: the chart's own symbols at the chart's size, on
    // the chart's ground.
    const std::vector<ScaleStep> steps = chart.Scale();
    const QFontMetricsF small(PageFont(kSmallTextMm * mm), p.device());
    double cell = 10 * mm;
    for (const ScaleStep& s : steps)
        cell = std::max(cell, small.horizontalAdvance(QString::fromStdString(s.text)) + 2 * mm);
    QRectF scaleBox = beside ? QRectF(legend.left(), y + 2 * mm, legend.width(), 0)
                             : QRectF(legend.left() + textW, legend.top(), legend.width() - textW, 0);
    const int perRow = std::max(1, static_cast<int>((scaleBox.width() - 22 * mm) / cell));
    const int rows = (static_cast<int>(steps.size()) + perRow - 1) / perRow;
    p.setFont(PageFont(kTextMm * mm));
    p.drawText(QRectF(scaleBox.left(), scaleBox.top(), scaleBox.width(), line),
               Qt::AlignLeft | Qt::AlignVCenter, "Magnitude");
    const double top = scaleBox.top() + line * 1.25;
    const plat::Rgbq& g = table[chart.Dc()->NearestIndex(0)];
    const QColor ground(g.red, g.green, g.blue);
    const double rowH = cell * 1.05;
    p.fillRect(QRectF(scaleBox.left(), top, std::min<int>(perRow, static_cast<int>(steps.size())) * cell,
                      rows * rowH),
               ground);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int row = static_cast<int>(i) / perRow, col = static_cast<int>(i) % perRow;
        const QPointF c(scaleBox.left() + (col + 0.5) * cell, top + row * rowH + cell * 0.35);
        p.save();
        p.translate(c);
        p.scale(k, k);
        {
            VectorScope vs(chart.Dc(), p, table);
            steps[i].draw(chart.Dc());
        }
        p.restore();
        p.setPen(print ? QColor(Qt::black) : QColor(Qt::white));
        p.setFont(PageFont(kSmallTextMm * mm));
        p.drawText(QRectF(c.x() - cell / 2, top + row * rowH + cell * 0.62, cell, cell * 0.4),
                   Qt::AlignCenter, QString::fromStdString(steps[i].text));
    }
    const QPointF compass = beside ? QPointF(legend.left() + 14 * mm, top + rows * rowH + 16 * mm)
                                   : QPointF(legend.right() - 4 * mm, legend.top() + 14 * mm);
    DrawCompass(p, compass, mm);
    p.restore();
}

// Output of whole pages to bytes: `pages` pages of a PDF, or one SVG page.
bool PagesBytes(eChartFile kind, const sPageFormat& format, const char* title, int pages,
                const std::function<void(QPainter&, const QRectF&, int)>& paint, QByteArray& bytes)
{
    QBuffer buf(&bytes);
    if (!buf.open(QIODevice::WriteOnly))
        return false;
    const QPageSize size(format.paper == ePaper::Letter ? QPageSize::Letter : QPageSize::A4);
    const QPageLayout::Orientation orient = format.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (kind == eChartFile::Pdf) {
        QPdfWriter pdf(&buf);
        pdf.setPageSize(size);
        pdf.setPageOrientation(orient);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Orvane III"));
        pdf.setTitle(QString::fromUtf8(title));
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        for (int i = 0; i < pages; ++i) {
            if (i > 0 && !pdf.newPage())
                return false;
            paint(p, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())), i);
        }
        return p.end();
    }
    if (pages != 1)
        return false;
    // SVG: one unit a tenth of a millimetre.
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const QSizeF page = format.landscape ? QSizeF(mm.height(), mm.width()) : mm;
    QSvgGenerator svg;
    svg.setOutputDevice(&buf);
    svg.setResolution(254);
    svg.setSize(QSize(static_cast<int>(page.width() * 10), static_cast<int>(page.height() * 10)));
    svg.setViewBox(QRectF(0, 0, page.width() * 10, page.height() * 10));
    svg.setTitle(QString::fromUtf8(title));
    svg.setDescription(QStringLiteral("Orvane III"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    paint(p, QRectF(0, 0, page.width() * 10, page.height() * 10), 0);
    return p.end();
}

// The creation date Qt stamps into a PDF becomes a fixed one of the same
// length, so the file's offsets stay valid and equal views give equal bytes.
void FixPdfDate(QByteArray& bytes)
{
    const QByteArray key = "/CreationDate (D:";
    qsizetype at = bytes.indexOf(key);
    if (at < 0)
        return;
    at += key.size();
    const qsizetype end = bytes.indexOf(')', at);
    if (end < 0)
        return;
    const QByteArray fixed = "20000101000000Z00'00'";
    for (qsizetype i = at; i < end; ++i)
        bytes[i] = i - at < fixed.size() ? fixed[i - at] : ' ';
}

bool WriteChart(const std::string& path, PageChart& chart, const sChartPageInfo& info,
                const sPageFormat& format, const char* title, std::string& err)
{
    const eChartFile kind = ChartFileKind(path);
    if (kind == eChartFile::Unknown) {
        err = "cannot tell the format of " + path + " (use .png, .pdf or .svg)";
        return false;
    }
    if (kind == eChartFile::Png) {
        chart.Draw();
        plat::Rgbq table[256];
        chart.Table(info.look == eChartLook::Print, table);
        const TDIB& dib = chart.Surface();
        return plat::WritePng(dib.bits, chart.Width(), chart.Height(), dib.stride, table, path, err);
    }
    return WritePagesFile(path, format, title, 1,
                          [&](QPainter& p, const QRectF& page, int) { PaintPage(p, page, chart, info, title); },
                          err);
}

constexpr const char* kAtlasTitle = "Star chart";
constexpr const char* kPlanisphereTitle = "Planisphere";

} // namespace

sPageLayout PageLayout(const QRectF& page, int w, int h)
{
    sPageLayout lay;
    lay.mm = std::min(page.width(), page.height()) / kShortSideMm;
    const double mm = lay.mm;
    const QRectF inner = page.adjusted(kMarginMm * mm, kMarginMm * mm, -kMarginMm * mm, -kMarginMm * mm);
    QRectF area = inner;
    lay.legend = inner;
    if (page.width() > page.height()) {
        area.setRight(inner.right() - (kLegendColumnMm + kGapMm) * mm);
        lay.legend.setLeft(area.right() + kGapMm * mm);
    } else {
        area.setBottom(inner.bottom() - (kLegendBandMm + kGapMm) * mm);
        lay.legend.setTop(area.bottom() + kGapMm * mm);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    lay.k = std::min(area.width() / w, area.height() / h);
    lay.frame = QRectF(area.left() + (area.width() - w * lay.k) / 2, area.top(), w * lay.k, h * lay.k);
    return lay;
}

QFont PageTextFont(double pixels)
{
    return PageFont(pixels);
}

bool PaintAtlasChart(QPainter& p, const QRectF& frame, TAtlas& atlas, const sChartPageInfo& info)
{
    AtlasChart chart(atlas, info, true);
    const int W = std::max(chart.Width(), 1), H = std::max(chart.Height(), 1);
    plat::Rgbq table[256];
    chart.Table(info.look == eChartLook::Print, table);
    return DrawInFrame(p, chart, frame.topLeft(), frame.width() / W, frame.height() / H, table);
}

bool WritePagesFile(const std::string& path, const sPageFormat& format, const char* title,
                    int pages, const std::function<void(QPainter&, const QRectF&, int)>& paint,
                    std::string& err)
{
    const eChartFile kind = ChartFileKind(path);
    if (kind != eChartFile::Pdf && kind != eChartFile::Svg) {
        err = "cannot tell the format of " + path + " (use .pdf or .svg)";
        return false;
    }
    QByteArray bytes;
    if (!PagesBytes(kind, format, title, pages, paint, bytes)) {
        err = pages == 1 ? "cannot draw the page" : "cannot draw the pages";
        return false;
    }
    if (kind == eChartFile::Pdf)
        FixPdfDate(bytes);
    if (!plat::WriteFileAtomic(path, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()))) {
        err = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

sChartPageInfo AtlasPageInfo(const TAtlas& atlas)
{
    sChartPageInfo info;
    info.ra = atlas.ra;
    info.dec = atlas.dec;
    info.scale = atlas.scale;
    // The chart's size in design pixels (the window's surface may hold it
    // at a higher pixel ratio).
    info.width = atlas.View().width;
    info.height = atlas.View().height;
    info.mjd = atlas.mjd.GetMJD();
    info.lon = atlas.lng * 180 / kPi;
    info.lat = atlas.lat * 180 / kPi;
    return info;
}

sChartPageInfo PlanispherePageInfo(const THayami& hay)
{
    sChartPageInfo info;
    info.width = hay.dib.width;
    info.height = hay.dib.height;
    info.mjd = hay.GetMJD();
    info.lon = hay.GetLng() * 180 / kPi;
    info.lat = hay.GetLat() * 180 / kPi;
    return info;
}

std::vector<std::string> AtlasLegendLines(const sChartPageInfo& info, double limitMag)
{
    std::vector<std::string> out;
    TDegrees a;
    a.SetLng(1);
    a.SetRad(info.ra);
    std::string ra = a.TextTime(2, 0);
    a.SetRad(info.dec);
    std::string dec = plat::Cp1252ToUtf8(a.TextDeg(2, 0));
    if (!dec.empty() && dec[0] == ' ')
        dec[0] = '+';
    out.push_back("Centre  RA " + ra + "  Dec " + dec + "  (J2000)");
    const double s = info.scale > 0 ? info.scale : 1;
    out.push_back("Field  " + Fixed(info.width / s * 180 / kPi, 1) + "\u00B0 \u00D7 "
                  + Fixed(info.height / s * 180 / kPi, 1) + "\u00B0");
    out.push_back("Limiting magnitude  " + Fixed(limitMag, 1));
    TimeLines(info, out);
    PlaceLine(info, out);
    return out;
}

std::vector<std::string> PlanisphereLegendLines(const sChartPageInfo& info, double limitMag)
{
    std::vector<std::string> out;
    out.push_back("Limiting magnitude  " + Fixed(limitMag, 1));
    TimeLines(info, out);
    PlaceLine(info, out);
    return out;
}

void PaintChartPage(QPainter& p, const QRectF& pageRect, TAtlas& atlas, const sChartPageInfo& info)
{
    AtlasChart chart(atlas, info, true);
    PaintPage(p, pageRect, chart, info, kAtlasTitle);
}

void PaintChartPage(QPainter& p, const QRectF& pageRect, THayami& hay, const sChartPageInfo& info)
{
    PlanisphereChart chart(hay, info);
    PaintPage(p, pageRect, chart, info, kPlanisphereTitle);
}

namespace {

bool PrintPage(QPrinter& printer, PageChart& chart, const sChartPageInfo& info, const char* title)
{
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
    PaintPage(p, QRectF(QPointF(0, 0), sheet.size()), chart, info, title);
    return p.end();
}

} // namespace

bool PrintChartPage(QPrinter& printer, TAtlas& atlas, const sChartPageInfo& info)
{
    AtlasChart chart(atlas, info, true);
    return PrintPage(printer, chart, info, kAtlasTitle);
}

bool PrintChartPage(QPrinter& printer, THayami& hay, const sChartPageInfo& info)
{
    PlanisphereChart chart(hay, info);
    return PrintPage(printer, chart, info, kPlanisphereTitle);
}

eChartFile ChartFileKind(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return eChartFile::Unknown;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == "png")
        return eChartFile::Png;
    if (ext == "pdf")
        return eChartFile::Pdf;
    if (ext == "svg")
        return eChartFile::Svg;
    return eChartFile::Unknown;
}

bool WriteChartFile(const std::string& path, TAtlas& atlas, const sChartPageInfo& info,
                    const sPageFormat& format, std::string& err)
{
    // Pages are drawn at the design size; a picture at the atlas's ratio.
    AtlasChart chart(atlas, info, ChartFileKind(path) != eChartFile::Png);
    return WriteChart(path, chart, info, format, kAtlasTitle, err);
}

bool WriteChartFile(const std::string& path, THayami& hay, const sChartPageInfo& info,
                    const sPageFormat& format, std::string& err)
{
    PlanisphereChart chart(hay, info);
    return WriteChart(path, chart, info, format, kPlanisphereTitle, err);
}
