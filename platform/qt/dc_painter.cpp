/*
 * PainterTarget takes a Dc's primitives in place of its bitmap and draws them with a QPainter,
 * turning table indices into colours through its own copy of the 256-entry colour table given at
 * construction. Line segments that share a pen and join end to start are gathered into one path,
 * which is stroked only when another primitive, a clip change or the destructor flushes it. Each
 * primitive passes through Take, which counts it against an optional limit and drops it once the
 * limit is reached. Disc clips save the painter state, and each Close restores one level.
 */
#include "platform/qt/dc_painter.h"
#include "platform/qt/dc_qt.h"
#include "platform/constants.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace plat {

namespace {

// Lines run through pixel centres.
QPointF Centre(Point p) { return QPointF(p.x + 0.5, p.y + 0.5); }

// The box of an ellipse primitive (right and bottom exclusive), ordered;
// false when it has no pixel.
bool OrderBox(int& l, int& t, int& r, int& b)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    // Subtracting in long long keeps extreme coordinates from overflowing; for example, l = 5, r =
    // 2 becomes 2..5, three pixels wide, while r == l has no pixel.
    return static_cast<long long>(r) - l >= 1 && static_cast<long long>(b) - t >= 1;
}

// The outline of such a box through the centres of its edge pixels.
QRectF OutlineBox(int l, int t, int r, int b)
{
    // For the box 0..4, the outline runs from 0.5 to 3.5, through the centres of pixel columns 0
    // and 3.
    return QRectF(l + 0.5, t + 0.5, std::max(r - l - 1, 0), std::max(b - t - 1, 0));
}

// Qt fonts of the logical fonts met so far, for vector text.
const FontRender& VectorFont(const Font& f)
{
    // Lookups are keyed by Font::Key. Entries are never removed, and unordered_map nodes do not
    // move on rehash, so returned references stay valid.
    static std::unordered_map<std::string, FontRender> cache;
    auto it = cache.find(f.Key());
    if (it == cache.end()) {
        FontRender r = MakeFontRender(f);
        // Outlines are scaled freely on a page: no hinting to the pixel grid.
        r.font.setStyleStrategy(QFont::PreferDefault);
        r.font.setHintingPreference(QFont::PreferNoHinting);
        it = cache.emplace(f.Key(), r).first;
    }
    return it->second;
}

} // namespace

PainterTarget::PainterTarget(QPainter& painter, const Rgbq* table) : p_(painter)
{
    if (table)
        std::copy(table, table + 256, table_);
}

PainterTarget::~PainterTarget()
{
    // The pending path is stroked before the clips are restored, so it is drawn under the clip it
    // was built in.
    Flush();
    for (; clipDepth_ > 0; --clipDepth_)
        p_.restore();
}

QColor PainterTarget::ColourOf(std::uint8_t idx) const
{
    const Rgbq& q = table_[idx];
    return QColor(q.red, q.green, q.blue);
}

QPen PainterTarget::PenOf(Dc& dc)
{
    const Pen* pen = dc.CurrentPen();
    if (pen->style == PenNull)
        return QPen(Qt::NoPen);
    // A width of zero or less is drawn one pixel wide.
    const double w = std::max(pen->width, 1);
    QPen q(Colour(dc, pen->colour), w);
    q.setJoinStyle(Qt::RoundJoin);
    if (pen->style == PenDash || pen->style == PenDot) {
        // The raster patterns in pixels: dashes 18 on 6 off, dots 3 on 3 off
        // (Qt counts in pen widths).
        const double on = pen->style == PenDash ? 18 : 3, off = pen->style == PenDash ? 6 : 3;
        // Qt's pattern is in pen widths, so a 2-pixel dash pen gets 9 on and 3 off, which is still
        // 18 and 6 pixels.
        q.setDashPattern({on / w, off / w});
        q.setCapStyle(Qt::FlatCap);
    } else {
        q.setCapStyle(Qt::RoundCap);
    }
    return q;
}

bool PainterTarget::Take()
{
    // A negative limit_ means no limit; once capped_ is set, every later primitive is skipped.
    if (limit_ >= 0 && drawn_ >= limit_) {
        capped_ = true;
        return false;
    }
    ++drawn_;
    return true;
}

void PainterTarget::Flush()
{
    if (!pathOpen_)
        return;
    p_.strokePath(path_, pathPen_);
    path_ = QPainterPath();
    pathOpen_ = false;
}

void PainterTarget::Line(Dc& dc, Point from, Point to)
{
    // A null pen or a zero-length segment draws nothing and leaves any open path as it is.
    if (dc.CurrentPen()->style == PenNull || (from.x == to.x && from.y == to.y))
        return;
    const QPen pen = PenOf(dc);
    // Segments (0,0)-(5,0) and (5,0)-(5,5) share one path and one Take; a following segment from
    // (6,6), or one with another pen, flushes it and starts anew. Only path starts count against
    // the limit.
    if (!pathOpen_ || pen != pathPen_ || from.x != pathEnd_.x || from.y != pathEnd_.y) {
        Flush();
        if (!Take())
            return;
        path_.moveTo(Centre(from));
        pathPen_ = pen;
        pathOpen_ = true;
    }
    path_.lineTo(Centre(to));
    pathEnd_ = to;
}

void PainterTarget::Poly(Dc& dc, const Point* pts, int n, bool closed)
{
    Flush();
    if (!Take())
        return;
    QPolygonF poly;
    poly.reserve(n);
    for (int i = 0; i < n; ++i)
        poly << Centre(pts[i]);
    QPainterPath path;
    // With odd-even fill, the overlapping parts of a self-crossing polygon stay unfilled; an open
    // polyline is never filled.
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(poly);
    if (closed) {
        path.closeSubpath();
        if (!dc.CurrentBrush()->hollow)
            p_.fillPath(path, Colour(dc, dc.CurrentBrush()->colour));
    }
    if (dc.CurrentPen()->style != PenNull)
        p_.strokePath(path, PenOf(dc));
}

void PainterTarget::Rect(Dc& dc, int l, int t, int r, int b)
{
    Flush();
    if (!Take())
        return;
    // Take runs before the box check, so an empty box still uses up one primitive of the limit.
    if (!OrderBox(l, t, r, b))
        return;
    if (!dc.CurrentBrush()->hollow)
        p_.fillRect(QRectF(l, t, r - l, b - t), Colour(dc, dc.CurrentBrush()->colour));
    if (dc.CurrentPen()->style != PenNull) {
        // The frame is one pixel wide whatever the pen's width.
        QPen pen(Colour(dc, dc.CurrentPen()->colour), 1);
        pen.setJoinStyle(Qt::MiterJoin);
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(OutlineBox(l, t, r, b));
    }
}

void PainterTarget::Ellipse(Dc& dc, int l, int t, int r, int b)
{
    Flush();
    if (!Take())
        return;
    if (!OrderBox(l, t, r, b))
        return;
    const QRectF box = OutlineBox(l, t, r, b);
    if (dc.CurrentBrush()->hollow)
        p_.setBrush(Qt::NoBrush);
    else
        p_.setBrush(Colour(dc, dc.CurrentBrush()->colour));
    p_.setPen(dc.CurrentPen()->style == PenNull ? QPen(Qt::NoPen) : PenOf(dc));
    p_.drawEllipse(box);
}

void PainterTarget::Arc(Dc& dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    Flush();
    if (!Take())
        return;
    if (!OrderBox(l, t, r, b))
        return;
    const QRectF box = OutlineBox(l, t, r, b);
    p_.setPen(PenOf(dc));
    p_.setBrush(Qt::NoBrush);
    if (xs == xe && ys == ye) {
        p_.drawEllipse(box);
        return;
    }
    // Directions from the centre, counter-clockwise as on the screen.
    const double cx = (static_cast<double>(l) + r) / 2.0, cy = (static_cast<double>(t) + b) / 2.0;
    // y is negated because screen y grows downward, so the angles turn counter-clockwise as seen.
    const double as = std::atan2(-(ys - cy), xs - cx);
    const double ae = std::atan2(-(ye - cy), xe - cx);
    // Adding 4π keeps the remainder non-negative. Starting at the top (π/2) and ending at the
    // right (0) gives 3.5π mod 2π = 1.5π, which sweeps through the left and bottom.
    const double sweep = std::fmod(ae - as + 4 * kPi, 2 * kPi);
    // Qt takes angles in sixteenths of a degree, so 90° becomes 1440.
    p_.drawArc(box, static_cast<int>(std::lround(as * 180 / kPi * 16)),
               static_cast<int>(std::lround(sweep * 180 / kPi * 16)));
}

void PainterTarget::Fill(Dc&, int l, int t, int r, int b, std::uint8_t idx)
{
    Flush();
    if (!Take())
        return;
    // This box is not reordered; an inverted or empty one draws nothing.
    if (r > l && b > t)
        p_.fillRect(QRectF(l, t, r - l, b - t), ColourOf(idx));
}

void PainterTarget::Pixels(Dc&, const std::vector<Point>& pts, std::uint8_t idx)
{
    Flush();
    if (!Take())
        return;
    if (pts.empty())
        return;
    QPainterPath path;
    for (const Point& q : pts)
        path.addRect(QRectF(q.x, q.y, 1, 1));
    // Winding fill keeps a pixel listed twice filled, where odd-even would cancel it.
    path.setFillRule(Qt::WindingFill);
    p_.fillPath(path, ColourOf(idx));
}

void PainterTarget::Text(Dc& dc, int x, int y, const std::string& bytes)
{
    Flush();
    if (!Take())
        return;
    const Font& font = *dc.CurrentFont();
    const FontRender& fr = VectorFont(font);
    // In opaque mode the text's extent is first filled with the background colour, as the bitmap
    // path does.
    if (dc.GetBkMode() == BkOpaque) {
        const Size ext = dc.GetTextExtent(bytes.data(), static_cast<int>(bytes.size()));
        if (ext.cx > 0)
            p_.fillRect(QRectF(x, y, ext.cx, ext.cy), Colour(dc, dc.GetBkColor()));
    }
    p_.setFont(fr.font);
    p_.setPen(Colour(dc, dc.GetTextColor()));
    // drawText places the baseline, so adding the ascent puts the top of the cell at y.
    p_.drawText(QPointF(x, y + fr.ascent), DecodeText(font, bytes));
}

void PainterTarget::Symbol(Dc&, int left, int top, const PixelSymbol& s)
{
    Flush();
    if (!Take())
        return;
    if (s.round) {
        // A star: a disc (one pixel: a square) in the colour of its middle
        // cell, or of its brightest level when the middle is empty.
        char v = s.rows[(s.height - 1) / 2][(s.width - 1) / 2];
        // When the middle cell is '.', the first level present in the order '1', '2', '3' is used;
        // a middle '.' with cells '2' and '3' elsewhere gives '2'. A symbol with no level cells
        // draws nothing.
        for (char k = '1'; (v < '1' || v > '3') && k <= '3'; ++k)
            for (int row = 0; row < s.height && v != k; ++row)
                for (int col = 0; col < s.width; ++col)
                    if (s.rows[row][col] == k)
                        v = k;
        if (v < '1' || v > '3')
            return;
        // Digits map to level[1..3]; level[0] is never read here.
        const QColor c = ColourOf(s.level[v - '0']);
        if (s.width <= 1 && s.height <= 1) {
            p_.fillRect(QRectF(left, top, 1, 1), c);
            return;
        }
        p_.setPen(Qt::NoPen);
        p_.setBrush(c);
        p_.drawEllipse(QRectF(left, top, s.width, s.height));
        return;
    }
    // Any other symbol keeps its pixels: one path per level of row runs.
    for (char k = '1'; k <= '3'; ++k) {
        QPainterPath path;
        for (int row = 0; row < s.height; ++row) {
            const char* cells = s.rows[row];
            for (int col = 0; col < s.width;) {
                if (cells[col] != k) {
                    ++col;
                    continue;
                }
                int end = col;
                while (end < s.width && cells[end] == k)
                    ++end;
                path.addRect(QRectF(left + col, top + row, end - col, 1));
                col = end;
            }
        }
        if (!path.isEmpty()) {
            path.setFillRule(Qt::WindingFill);
            p_.fillPath(path, ColourOf(s.level[k - '0']));
        }
    }
}

void PainterTarget::OpenDiscClip(Dc&, int l, int t, int r, int b)
{
    Flush();
    // An empty box saves nothing and does not raise clipDepth_.
    if (!OrderBox(l, t, r, b))
        return;
    QPainterPath disc;
    disc.addEllipse(QRectF(l, t, r - l, b - t));
    p_.save();
    // Nested clips intersect, so the drawing is limited to the common part of all the open discs.
    p_.setClipPath(disc, p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    ++clipDepth_;
}

void PainterTarget::CloseDiscClip(Dc& dc, int l, int t, int r, int b, std::uint8_t outside)
{
    Flush();
    if (clipDepth_ > 0) {
        // The clip is restored before the ring is filled, so the ring itself is not clipped away
        // by the disc.
        p_.restore();
        --clipDepth_;
    }
    const Bitmap* bmp = dc.CurrentBitmap();
    if (!bmp)
        return;
    QPainterPath ring;
    ring.addRect(QRectF(0, 0, bmp->width, bmp->height));
    if (OrderBox(l, t, r, b))
        ring.addEllipse(QRectF(l, t, r - l, b - t));
    // The bitmap rectangle plus the ellipse under odd-even fill leaves the disc as a hole, so only
    // pixels outside it take `outside`. Without a bitmap, nothing is filled.
    ring.setFillRule(Qt::OddEvenFill);
    p_.fillPath(ring, ColourOf(outside));
}

} // namespace plat
