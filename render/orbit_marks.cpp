/*
 * Draws imported minor-planet and comet marks and converts their names to the drawing's character
 * set; every size passes through draw.Px, so marks scale with the drawing's ratio.
 */
#include "render/orbit_marks.h"

#include "platform/textconv.h"

#include <cmath>

namespace {
// A comet's tail: its length and the half-angle of its fan (radians).
constexpr int kTailLength = 12;
constexpr double kTailSpread = 0.25;
} // namespace

int OrbitMarkRadius(const TDraw& draw) { return draw.Px(3); }

void DrawOrbitMark(TDraw& draw, plat::Dc* dc, eOrbitKind kind, int x, int y, double tailX,
                   double tailY, plat::Colour colour)
{
    if (!dc)
        return;
    const int r = draw.Px(3);
    if (kind == eOrbitKind::MinorPlanet) {
        const TDrawScope penScope(draw, dc, 0, 1, colour, colour);
        // Five points, the last repeating the first, close the diamond: with r = 3 it runs from
        // (x, y-3) through (x+3, y), (x, y+3) and (x-3, y) back to the top.
        const plat::Point pts[5] = {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}, {x, y - r}};
        dc->Polyline(pts, 5);
        return;
    }
    const TDrawScope penScope(draw, dc, 0, 1, colour, colour);
    const int h = draw.Px(2);
    dc->Ellipse(x - h, y - h, x + h + 1, y + h + 1);
    const double n = std::hypot(tailX, tailY);
    // The negated test also returns on a NaN length, so a zero or NaN tail direction draws only
    // the head.
    if (!(n > 0))
        return;
    const double ux = tailX / n, uy = tailY / n;
    const double len = draw.Px(kTailLength);
    for (double a : {-kTailSpread, 0.0, kTailSpread}) {
        const double c = std::cos(a), s = std::sin(a);
        // The unit direction is rotated by a; the centre stroke gets the full length and the two
        // side strokes 0.8 of it, so len 12 gives side strokes of 9.6.
        const double dx = ux * c - uy * s, dy = ux * s + uy * c;
        const double l = a == 0 ? len : len * 0.8;
        dc->MoveTo(x, y);
        dc->LineTo(static_cast<int>(std::lround(x + dx * l)), static_cast<int>(std::lround(y + dy * l)));
    }
}

std::string OrbitLabelText(const TDraw& draw, std::string_view utf8)
{
    bool ascii = true;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
    // Pure ASCII is returned as it is; otherwise a GetChar of 128 picks Shift-JIS and any other
    // value CP-1252.
    if (ascii)
        return std::string(utf8);
    return draw.GetChar() == 128 ? plat::Utf8ToSjis(utf8) : plat::Utf8ToCp1252(utf8);
}
