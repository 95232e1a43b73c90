/*
 * Draws shapes pixel by pixel through a QPainter, using only fillRect and, for RoundRect, an
 * aliased drawRoundedRect with a zero-width pen. Line draws a straight run as one thin fillRect
 * and any other line as a Bresenham walk of single pixels. Rectangle and Polygon are built from
 * FillRect, Line and Pixel, while Frame fills four bands. Bounds gives the painter's device area,
 * so long lines and polygon fills skip work that would fall off the surface.
 */
#include "controls/pixeldraw.h"

#include <QPainter>
#include <QRect>

#include <QPaintDevice>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace pxd {

QColor Col(int bgr)
{
    // Red sits in the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void Pixel(QPainter& p, int x, int y, const QColor& c)
{
    p.fillRect(QRect(x, y, 1, 1), c);
}

namespace {

// The painter's surface; pixels outside it are never drawn.
QRect Bounds(const QPainter& p)
{
    const QPaintDevice* d = p.device();
    // Without a device the rectangle spans almost the whole int range, so nothing is clipped.
    return d ? QRect(0, 0, d->width(), d->height()) : QRect(INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX);
}

} // namespace

void Line(QPainter& p, int x0, int y0, int x1, int y1, const QColor& c)
{
    // The start is drawn and the end is left out in both directions. For example, x0=2, x1=5 fills
    // x 2..4, and x0=5, x1=2 fills x 5..3. Equal end points draw nothing.
    if (y0 == y1) {
        if (x1 > x0)
            p.fillRect(QRect(x0, y0, x1 - x0, 1), c);
        else if (x1 < x0)
            p.fillRect(QRect(x1 + 1, y0, x0 - x1, 1), c);
        return;
    }
    // Here y0 differs from y1, so a vertical run always has at least one pixel.
    if (x0 == x1) {
        if (y1 > y0)
            p.fillRect(QRect(x0, y0, 1, y1 - y0), c);
        else
            p.fillRect(QRect(x0, y1 + 1, 1, y0 - y1), c);
        return;
    }
    // Bresenham, stopping one pixel short of the end.
    const long dx = std::labs(static_cast<long>(x1) - x0);
    // dy is kept negative, as in the error-term form of Bresenham. The differences are taken in
    // long so that far-apart int end points cannot overflow.
    const long dy = -std::labs(static_cast<long>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    long err = dx + dy;
    int x = x0, y = y0;
    // Far-off end points make long walks: only pixels on the surface are
    // painted, and the walk ends once it has left the surface for good.
    const QRect r = Bounds(p);
    // The loop stops on reaching (x1, y1) without painting it, which keeps the end-point exclusion
    // of the straight cases.
    while (x != x1 || y != y1) {
        const bool inside = r.contains(x, y);
        if (inside)
            Pixel(p, x, y, c);
        else if ((sx > 0 ? x > r.right() : x < r.left()) || (sy > 0 ? y > r.bottom() : y < r.top()))
            break;
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void FillRect(QPainter& p, int left, int top, int right, int bottom, const QBrush& b)
{
    // An empty box or a NoBrush brush paints nothing.
    if (right <= left || bottom <= top || b.style() == Qt::NoBrush)
        return;
    p.fillRect(QRect(left, top, right - left, bottom - top), b);
}

void Rectangle(QPainter& p, int left, int top, int right, int bottom, const QColor& pen,
               const QBrush& brush)
{
    if (right <= left || bottom <= top)
        return;
    // The interior is inset by one pixel on each side. Each of the four edges leaves out its end
    // point, and that point is the start of the next edge, so every corner is drawn once.
    FillRect(p, left + 1, top + 1, right - 1, bottom - 1, brush);
    Line(p, left, top, right - 1, top, pen);
    Line(p, right - 1, top, right - 1, bottom - 1, pen);
    Line(p, right - 1, bottom - 1, left, bottom - 1, pen);
    Line(p, left, bottom - 1, left, top, pen);
    // These two pixels matter for boxes one pixel wide or high, where some edges collapse to
    // nothing. A 1x1 box gets its only pixel from them.
    Pixel(p, left, top, pen);
    Pixel(p, right - 1, bottom - 1, pen);
}

void Frame(QPainter& p, int left, int top, int right, int bottom, int width, const QColor& c)
{
    if (right <= left || bottom <= top || width <= 0)
        return;
    // The band width is capped at the box size. A 3-pixel frame on a 4x2 box fills the whole box.
    const int wx = std::min(width, right - left), wy = std::min(width, bottom - top);
    p.fillRect(QRect(left, top, right - left, wy), c);
    p.fillRect(QRect(left, bottom - wy, right - left, wy), c);
    p.fillRect(QRect(left, top, wx, bottom - top), c);
    p.fillRect(QRect(right - wx, top, wx, bottom - top), c);
}

void RoundRect(QPainter& p, int left, int top, int right, int bottom, int cw, int ch,
               const QColor& pen, const QBrush& brush)
{
    if (right <= left || bottom <= top)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(pen, 0));
    p.setBrush(brush);
    // The rectangle is one pixel smaller because an aliased cosmetic outline covers width+1
    // pixels, which puts it on the last column and row inside right and bottom. The radii are half
    // the corner ellipse, so cw=8 gives a radius of 4.
    p.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), cw / 2.0, ch / 2.0);
    p.restore();
}

void Polygon(QPainter& p, const std::vector<QPoint>& pts, const QColor& pen,
             const QBrush& brush)
{
    const std::size_t n = pts.size();
    if (n < 2)
        return;
    // A fill needs a real brush and at least three points. Two points only draw the outline.
    if (brush.style() != Qt::NoBrush && n >= 3) {
        int ymin = pts[0].y(), ymax = pts[0].y();
        for (const QPoint& q : pts) {
            ymin = std::min(ymin, q.y());
            ymax = std::max(ymax, q.y());
        }
        // Pixel (x, y) stands for the lattice point (x, y), as the outline
        // does; a row takes the points from the left crossing up to, not
        // including, the right one.
        std::vector<double> xs;
        const QRect r = Bounds(p);
        ymin = std::max(ymin, r.top());
        // Only rows on the surface are scanned.
        ymax = std::min(ymax, r.bottom() + 1);
        for (int y = ymin; y < ymax; ++y) {
            xs.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const QPoint& a = pts[i];
                const QPoint& b = pts[(i + 1) % n];
                // An edge counts for row y only if exactly one end is at or above y. Horizontal
                // edges never count, and a vertex shared by two edges is counted once.
                if ((a.y() <= y) == (b.y() <= y))
                    continue;
                // This is the x where the edge crosses row y, interpolated along the edge.
                xs.push_back(a.x() + double(y - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                // Both crossings are rounded up. Crossings at 2.5 and 6.0 fill x 3..5, so the
                // right crossing is excluded.
                const int xa = static_cast<int>(std::ceil(xs[k]));
                const int xb = static_cast<int>(std::ceil(xs[k + 1]));
                FillRect(p, xa, y, xb, y + 1, brush);
            }
        }
    }
    // The outline is drawn after the fill, so it covers the fill's border pixels. A repeated
    // vertex gets a single pixel, because Line would draw nothing for it.
    for (std::size_t i = 0; i < n; ++i) {
        const QPoint& a = pts[i];
        const QPoint& b = pts[(i + 1) % n];
        if (a == b)
            Pixel(p, a.x(), a.y(), pen);
        else
            Line(p, a.x(), a.y(), b.x(), b.y(), pen);
    }
}

int PointsToPixels(int points)
{
    // MulDiv(points, 96, 72) rounds half away from zero.
    const long num = static_cast<long>(points) * 96;
    // Adding 36 (half of 72) before the truncating divide rounds to nearest. For 11 points,
    // 1056+36=1092 and 1092/72 gives 15 (14.67 rounded). For -11 the result is -15.
    return static_cast<int>((num + (num >= 0 ? 36 : -36)) / 72);
}

} // namespace pxd
