#pragma once
// Pixel-exact drawing for the flat controls. The controls describe their
// looks in whole pixels with the classic conventions: a line leaves out its
// end point, a rectangle's right and bottom edges are exclusive, a closed
// shape is filled with the brush and outlined with the pen. These helpers
// draw exactly those pixels through a QPainter (no antialiasing), so a
// control looks the same on the widget and in a test's grab().
#include <QBrush>
#include <QColor>
#include <QPoint>

#include <vector>

class QPainter;

namespace pxd {

// Colour value 0x00BBGGRR (red in the low byte) as a QColor.
QColor Col(int bgr);

// One pixel.
void Pixel(QPainter& p, int x, int y, const QColor& c);

// Line from (x0, y0) towards (x1, y1); the end point is not drawn.
void Line(QPainter& p, int x0, int y0, int x1, int y1, const QColor& c);

// Fills left <= x < right, top <= y < bottom (no outline).
void FillRect(QPainter& p, int left, int top, int right, int bottom, const QBrush& b);

// Outline in the pen along the inside of the box, interior in the brush.
void Rectangle(QPainter& p, int left, int top, int right, int bottom,
               const QColor& pen, const QBrush& brush);

// A frame `width` pixels wide along the inside of left <= x < right,
// top <= y < bottom; the inside is left as it is.
void Frame(QPainter& p, int left, int top, int right, int bottom, int width, const QColor& c);

// Rectangle with rounded corners of cw x ch (corner ellipse size).
void RoundRect(QPainter& p, int left, int top, int right, int bottom, int cw, int ch,
               const QColor& pen, const QBrush& brush);

// Closed polygon: pixels whose centres lie inside (alternate rule) get the
// brush, then the edges are drawn in the pen through every vertex. Fewer
// than two points draw nothing.
void Polygon(QPainter& p, const std::vector<QPoint>& pts, const QColor& pen,
             const QBrush& brush);

// Pixel height of a font of the given point size on a 96 pixel-per-inch
// device (rounded as the classic MulDiv does).
int PointsToPixels(int points);

} // namespace pxd
