#pragma once
// Vector output of the drawing context: every primitive becomes a QPainter
// call (lines and polygons as paths, ellipses and arcs as curves, text as
// text in the chosen font, pixel symbols as filled shapes), so a chart
// drawn through a context sent here prints sharp at any size. Coordinates
// stay the bitmap's pixels: the painter's transform places them on the page.
#include "platform/qt/dc.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>

class QPainter;

namespace plat {

class PainterTarget : public DcVector {
public:
    // Colours are looked up in `table` by the index the context chose
    // (the screen's table or another look of the same indices).
    PainterTarget(QPainter& painter, const Rgbq* table);
    ~PainterTarget() override;
    PainterTarget(const PainterTarget&) = delete;
    PainterTarget& operator=(const PainterTarget&) = delete;

    // Draws what is still gathered (consecutive line segments are sent as
    // one path). Called by every other primitive and at the end.
    void Flush();

    void Line(Dc& dc, Point from, Point to) override;
    void Poly(Dc& dc, const Point* pts, int n, bool closed) override;
    void Rect(Dc& dc, int l, int t, int r, int b) override;
    void Ellipse(Dc& dc, int l, int t, int r, int b) override;
    void Arc(Dc& dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
    void Fill(Dc& dc, int l, int t, int r, int b, std::uint8_t idx) override;
    void Pixels(Dc& dc, const std::vector<Point>& pts, std::uint8_t idx) override;
    void Text(Dc& dc, int x, int y, const std::string& bytes) override;
    void Symbol(Dc& dc, int left, int top, const PixelSymbol& s) override;
    void OpenDiscClip(Dc& dc, int l, int t, int r, int b) override;
    void CloseDiscClip(Dc& dc, int l, int t, int r, int b, std::uint8_t outside) override;

    QColor ColourOf(std::uint8_t idx) const;

    // At most `n` drawn elements (a run of joined lines, a shape, a text, a
    // symbol) reach the painter; later ones are dropped and Capped() says
    // so. Below zero: no limit.
    void SetLimit(long long n) { limit_ = n; }
    bool Capped() const { return capped_; }
    long long Drawn() const { return drawn_; }

private:
    // Counts one element; false (and capped) when it is over the limit.
    bool Take();
    QPen PenOf(Dc& dc);
    QColor Colour(Dc& dc, plat::Colour c) { return ColourOf(dc.NearestIndex(c)); }

    QPainter& p_;
    Rgbq table_[256];
    // Segments gathered into one path while each starts where the last
    // ended, with the same pen.
    QPainterPath path_;
    QPen pathPen_;
    Point pathEnd_;
    bool pathOpen_ = false;
    int clipDepth_ = 0;
    long long limit_ = -1, drawn_ = 0;
    bool capped_ = false;
};

} // namespace plat
