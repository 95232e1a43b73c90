/*
 * A software drawing context that paints into 8-bit palette bitmaps: lines with dash patterns and
 * wide pens, polygons, rectangles, ellipses, arcs, text masks, symbols, disc clips and copies
 * between bitmaps. Each colour is turned into an index of the selected bitmap's 256-entry table by
 * NearestIndex, which caches its answers until another bitmap is selected. Pen, brush and font are
 * stored pointers that start at static stock objects and are never null. When a DcVector target is
 * set, most calls hand their shapes to it instead of writing pixels. Region builds pixel masks
 * that FrameRgn outlines.
 */
#include "platform/qt/dc.h"
#include "platform/constants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace plat {

// a*b/c rounded half away from zero, computed in 64 bits so the product cannot overflow. MulDiv(7,
// 3, 2): p = 21, half = 1, (21 + 1) / 2 = 11; MulDiv(-7, 3, 2) gives -11. Returns -1 when c is 0
// or the quotient does not fit an int.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    long long p = static_cast<long long>(a) * b;
    long long half = std::llabs(static_cast<long long>(c)) / 2;
    // Signs are handled apart: the magnitudes are rounded by adding half the divisor, then the
    // sign is put back when exactly one of p and c is negative.
    long long q = (p >= 0) == (c > 0) ? (std::llabs(p) + half) / std::llabs(static_cast<long long>(c))
                                      : -((std::llabs(p) + half) / std::llabs(static_cast<long long>(c)));
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}

#if defined(__x86_64__) || defined(__i386__)
namespace {
// The target attribute lets this one function use an AVX instruction while the rest of the file is
// compiled without AVX.
__attribute__((target("avx"))) void ZeroUpper()
{
    _mm256_zeroupper();
}
} // namespace
#endif

void ClearVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    // The CPU check runs once, on the first call; on a CPU without AVX, or off x86, the function
    // does nothing.
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        ZeroUpper();
#endif
}

// The stock objects are function-local statics, built on first use; the pointers stay valid until
// the program ends.
const Pen* StockBlackPen()
{
    static const Pen pen{PenSolid, 1, 0};
    return &pen;
}

const Brush* StockWhiteBrush()
{
    static const Brush brush{0xFFFFFF, false};
    return &brush;
}

const Font* StockSystemFont()
{
    static const Font font(FontSpec{});
    return &font;
}

namespace {

// Horizontal pixel span of row y of the ellipse inscribed in the box
// l..r x t..b (right and bottom exclusive). False when the row is empty.
bool EllipseRow(long long l, long long t, long long r, long long b, long long y, long long& xl,
                long long& xr)
{
    // Pixels are taken at their centres: pixel x is in the row when x + 0.5 lies within cx +-
    // half. Box 0..4 x 0..4, row 0: cx = cy = rx = ry = 2, d = -0.75, s = 0.4375, half = 1.3229,
    // so xl = ceil(0.177) = 1 and xr = floor(2.823) = 2.
    if (y < t || y >= b || r <= l)
        return false;
    double cx = (static_cast<double>(l) + static_cast<double>(r)) / 2.0;
    double cy = (static_cast<double>(t) + static_cast<double>(b)) / 2.0;
    double rx = (static_cast<double>(r) - static_cast<double>(l)) / 2.0;
    double ry = (static_cast<double>(b) - static_cast<double>(t)) / 2.0;
    double d = (static_cast<double>(y) + 0.5 - cy) / ry;
    double s = 1.0 - d * d;
    double half = s > 0 ? rx * std::sqrt(s) : 0.0;
    xl = static_cast<long long>(std::ceil(cx - half - 0.5));
    xr = static_cast<long long>(std::floor(cx + half - 0.5));
    // A row so near the top or bottom that no centre falls inside gets the one or two pixels at
    // the middle instead: cx = 2 gives 1..2, cx = 2.5 gives 2..2.
    if (xl > xr) {
        // Keep every row of the box touched so the outline has no gaps.
        xl = static_cast<long long>(std::ceil(cx - 1.0));
        xr = static_cast<long long>(std::floor(cx));
    }
    // Clamped to the box, so a caller may index a mask of the box's width by xl - l and xr - l.
    xl = std::max(xl, l);
    xr = std::min(xr, r - 1);
    return xl <= xr;
}

// Crossings of row centre y + 0.5 with the closed polygon, sorted.
void PolygonRow(const Point* pts, int n, long long y, std::vector<double>& xs)
{
    xs.clear();
    double yc = static_cast<double>(y) + 0.5;
    for (int i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        if (a.y == b.y)
            continue;
        double ya = a.y, yb = b.y;
        if ((yc >= ya && yc < yb) || (yc >= yb && yc < ya)) {
            double x = a.x + (yc - ya) * (static_cast<double>(b.x) - a.x) / (yb - ya);
            xs.push_back(x);
        }
    }
    std::sort(xs.begin(), xs.end());
}

// Pixels whose centres lie in [xa, xb).
void CentreRange(double xa, double xb, long long& x0, long long& x1)
{
    // xa = 1.2, xb = 4.0 gives x0 = ceil(0.7) = 1 and x1 = ceil(3.5) - 1 = 3: centres 1.5, 2.5 and
    // 3.5. x1 < x0 means no pixel.
    x0 = static_cast<long long>(std::ceil(xa - 0.5));
    x1 = static_cast<long long>(std::ceil(xb - 0.5)) - 1;
}


} // namespace

// Starting with the stock objects, and Select* ignoring null, keeps pen_, brush_ and font_
// non-null in every method.
Dc::Dc() : pen_(StockBlackPen()), brush_(StockWhiteBrush()), font_(StockSystemFont()) {}
Dc::~Dc() = default;

Bitmap* Dc::SelectBitmap(Bitmap* bmp)
{
    Bitmap* old = bmp_;
    bmp_ = bmp;
    // Cached indices belong to the old bitmap's table; they stay right only while the same bitmap
    // and table stay selected.
    nearest_.clear();
    recent_[0] = recent_[1] = kNoColour;
    return old;
}

// Null keeps the current pen and returns it, so a call with null only asks which pen is selected.
// The brush and font setters below behave alike.
const Pen* Dc::SelectPen(const Pen* pen)
{
    const Pen* old = pen_;
    if (pen)
        pen_ = pen;
    return old;
}

const Brush* Dc::SelectBrush(const Brush* brush)
{
    const Brush* old = brush_;
    if (brush)
        brush_ = brush;
    return old;
}

const Font* Dc::SelectFont(const Font* font)
{
    const Font* old = font_;
    if (font)
        font_ = font;
    return old;
}

// Any mode other than BkTransparent and BkOpaque is ignored and the current one returned.
int Dc::SetBkMode(int mode)
{
    int old = bkMode_;
    if (mode == BkTransparent || mode == BkOpaque)
        bkMode_ = mode;
    return old;
}

Colour Dc::SetBkColor(Colour c)
{
    Colour old = bkColour_;
    bkColour_ = c;
    return old;
}

Colour Dc::SetTextColor(Colour c)
{
    Colour old = textColour_;
    textColour_ = c;
    return old;
}

// Index 0 when no bitmap is selected. Otherwise the lookup runs from the two most recent colours
// to the map and, only on a miss there, a scan of all 256 entries by squared RGB distance.
std::uint8_t Dc::NearestIndex(Colour c)
{
    if (!bmp_)
        return 0;
    // The top byte is dropped, so colours differing only there share one cache entry.
    c &= 0xFFFFFF;
    if (recent_[0] == c)
        return recentIdx_[0];
    if (recent_[1] == c)
        return recentIdx_[1];
    auto it = nearest_.find(c);
    if (it != nearest_.end()) {
        Remember(c, it->second);
        return it->second;
    }
    int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
    int best = 0;
    long bestD = std::numeric_limits<long>::max();
    for (int i = 0; i < 256; ++i) {
        const Rgbq& q = bmp_->table[i];
        long dr = q.red - r, dg = q.green - g, db = q.blue - b;
        long d = dr * dr + dg * dg + db * db;
        // Strictly less keeps the lowest index among equally near entries, and an exact match ends
        // the scan.
        if (d < bestD) {
            bestD = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    auto idx = static_cast<std::uint8_t>(best);
    nearest_.emplace(c, idx);
    Remember(c, idx);
    return idx;
}

void Dc::Plot(int x, int y, std::uint8_t idx)
{
    // Empty bits mean a bitmap with no pixel memory; then nothing is written anywhere in this
    // class's pixel paths.
    if (!bmp_ || bmp_->bits.empty() || x < 0 || y < 0 || x >= bmp_->width || y >= bmp_->height)
        return;
    bmp_->bits[static_cast<std::size_t>(y) * bmp_->stride + x] = idx;
}

void Dc::Span(int y, long long x0, long long x1, std::uint8_t idx)
{
    if (!bmp_ || bmp_->bits.empty() || y < 0 || y >= bmp_->height)
        return;
    // Span takes inclusive ends as long long, so callers may pass coordinates far off the bitmap;
    // they are clamped to 0..width-1 here.
    x0 = std::max<long long>(x0, 0);
    x1 = std::min<long long>(x1, bmp_->width - 1);
    if (x0 > x1)
        return;
    std::uint8_t* row = bmp_->bits.data() + static_cast<std::size_t>(y) * bmp_->stride;
    std::fill(row + x0, row + x1 + 1, idx);
}

void Dc::PenPixel(int x, int y, std::uint8_t idx)
{
    int w = pen_->width;
    if (w <= 1) {
        Plot(x, y, idx);
        return;
    }
    // The square runs lo .. lo + w - 1 around the point; integer division leaves even widths one
    // pixel longer right and down: w = 3 gives -1..1, w = 4 gives -1..2, w = 2 gives 0..1.
    int lo = -(w - 1) / 2;
    // The small square of a wide pen that lies wholly on the bitmap is
    // written directly (a line of a wide pen writes one per step).
    if (w <= 8 && bmp_ && !bmp_->bits.empty() && x + lo >= 0 && y + lo >= 0 &&
        x + lo + w <= bmp_->width && y + lo + w <= bmp_->height) {
        const std::size_t stride = static_cast<std::size_t>(bmp_->stride);
        std::uint8_t* p = bmp_->bits.data() + static_cast<std::size_t>(y + lo) * stride +
                          static_cast<std::size_t>(x + lo);
        // The two-pixel square is the commonest wide pen and gets its four stores without loops.
        if (w == 2) {
            p[0] = p[1] = p[stride] = p[stride + 1] = idx;
            return;
        }
        for (int r = 0; r < w; ++r, p += stride)
            for (int c = 0; c < w; ++c)
                p[c] = idx;
        return;
    }
    for (int dy = lo; dy < lo + w; ++dy)
        Span(y + dy, static_cast<long long>(x) + lo, static_cast<long long>(x) + lo + w - 1, idx);
}

namespace {

// Where a line's steps stand: the minor offset q and its rounding
// remainder, carried along as in StrokeLine, and the dash position.
struct ThinStep {
    // q is the minor offset from minor0, rem its remainder in 0..den-1, inc the remainder's change
    // per step; dash counts 0..period-1 and pixels are drawn while dash < onLen.
    long long q, rem, inc, den, dash, period, onLen;
};

// The steps iLo .. iHi of a line on a bitmap, one pixel wide (dashed or
// not, its gaps left as they are) or two pixels wide and solid:
// StrokeLine's loop for its commonest cases, with the pen's style, width
// and major axis fixed. A pen of two pixels writes at each step the square
// right of and below the step's pixel, cut to the bitmap.
struct ThinRun {
    // W and H bound the writes; m0 and sm give the major coordinate of step i as m0 + sm * i; on
    // is the pen's palette index.
    std::uint8_t* bits;
    std::size_t stride;
    long long W, H, m0, sm, minor0;
    std::uint8_t on;

    // The three flags are template arguments so each of the six drawing loops has no per-step
    // tests for them. The step is taken by value, so the caller's ThinStep is left as it was.
    template <bool Styled, bool MajorX, bool Two>
    void Draw(long long iLo, long long iHi, ThinStep s) const
    {
        for (long long i = iLo; i <= iHi; ++i) {
            bool isOn = true;
            if constexpr (Styled) {
                isOn = s.dash < s.onLen;
                if (++s.dash == s.period)
                    s.dash = 0;
            }
            if (isOn) {
                // Each step moves one pixel along the major axis; the minor coordinate comes from
                // the carried offset.
                const long long mj = m0 + sm * i, mn = minor0 + s.q;
                const long long px = MajorX ? mj : mn, py = MajorX ? mn : mj;
                if constexpr (Two) {
                    if (px >= 0 && py >= 0 && px + 1 < W && py + 1 < H) {
                        std::uint8_t* p = bits + static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px);
                        p[0] = p[1] = p[stride] = p[stride + 1] = on;
                    } else {
                        for (long long y = py; y <= py + 1; ++y)
                            for (long long x = px; x <= px + 1; ++x)
                                if (x >= 0 && y >= 0 && x < W && y < H)
                                    bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] = on;
                    }
                } else if (px >= 0 && py >= 0 && px < W && py < H) {
                    bits[static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px)] = on;
                }
            }
            // |inc| <= den, so one correction brings the remainder back.
            s.rem += s.inc;
            if (s.rem >= s.den) {
                s.rem -= s.den;
                ++s.q;
            } else if (s.rem < 0) {
                s.rem += s.den;
                --s.q;
            }
        }
    }
};

} // namespace

// Draws from (x0, y0) to (x1, y1) with one pixel per step along the longer axis, n steps in all
// plus the end point unless excludeEnd. Steps outside the bitmap (plus a margin of the pen width
// and one) are skipped without being walked, and the dash position then continues from dashPhase_,
// which advances by n whatever was drawn.
void Dc::StrokeLine(int x0, int y0, int x1, int y1, bool excludeEnd)
{
    if (!bmp_ || pen_->style == PenNull)
        return;
    long long dx = static_cast<long long>(x1) - x0;
    long long dy = static_cast<long long>(y1) - y0;
    // n is the longer of the two axis lengths: (0,0) to (4,1) gives n = 4 and steps 0..4.
    long long n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) {
        if (!excludeEnd)
            PenPixel(x0, y0, NearestIndex(pen_->colour));
        return;
    }
    // Without the end point, lines chained end to start write each joint pixel once.
    long long last = excludeEnd ? n - 1 : n;
    std::uint8_t on = NearestIndex(pen_->colour);
    std::uint8_t off = NearestIndex(bkColour_);
    bool styled = pen_->style != PenSolid;
    // Gaps of a dashed line get the background colour only in opaque mode; otherwise they stay as
    // they were.
    bool opaqueGaps = styled && bkMode_ == BkOpaque;
    long long margin = pen_->width + 1;
    bool majorX = std::llabs(dx) >= std::llabs(dy);
    long long m0 = majorX ? x0 : y0;
    long long lim = majorX ? bmp_->width : bmp_->height;
    long long sm = majorX ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
    // Steps whose major coordinate lies on (or near) the surface.
    long long iLo, iHi;
    // Example: major x, sm = 1, m0 = -100, width 50, margin 2: iLo = max(0, -2 + 100) = 98 and iHi
    // = min(last, 49 + 2 + 100) = 151.
    if (sm > 0) {
        iLo = std::max<long long>(0, -margin - m0);
        iHi = std::min<long long>(last, lim - 1 + margin - m0);
    } else {
        iLo = std::max<long long>(0, m0 - (lim - 1 + margin));
        iHi = std::min<long long>(last, m0 + margin);
    }
    long long minorD = majorX ? dy : dx;
    long long minor0 = majorX ? y0 : x0;
    if (iLo > iHi) {
        // Taking the phase modulo a million keeps the int from growing without bound over many
        // connected lines.
        dashPhase_ = static_cast<int>((dashPhase_ + n) % 1000000);
        return;
    }
    // Minor offset of step i: floor((2 i minorD + n) / 2n), the rounded
    // position on the ideal line. Worked out once (128-bit, so far-away end
    // points cannot overflow) and then carried along step by step.
    const long long den = 2 * n;
    // For (0,0) to (4,1), den = 8 and step i has offset floor((2i + 4) / 8): 0, 0, 1, 1, 1, so the
    // line moves down at its middle step.
    __int128 num0 = static_cast<__int128>(2 * iLo) * minorD + n;
    // Division rounded toward minus infinity for a negative numerator: num0 = -3, den = 8 gives q0
    // = -((3 + 7) / 8) = -1 and rem = -3 + 8 = 5.
    __int128 q0 = num0 >= 0 ? num0 / den : -((-num0 + den - 1) / den);
    long long q = static_cast<long long>(q0);
    long long rem = static_cast<long long>(num0 - q0 * den); // 0 <= rem < den
    const long long inc = 2 * minorD;                       // |inc| <= den
    const int W = bmp_->width, Hh = bmp_->height;
    const bool thin = pen_->width <= 1;
    const bool square2 = pen_->width == 2 && !bmp_->bits.empty();
    std::uint8_t* bits = bmp_->bits.empty() ? nullptr : bmp_->bits.data();
    const std::size_t stride = static_cast<std::size_t>(bmp_->stride);
    // Position in the dash pattern, carried along like the rounding.
    // A wider pen (a surface at a higher pixel ratio) stretches the pattern
    // with it, so a dotted line keeps its look.
    const long long unit = std::max(1, pen_->width);
    // Dot is 3 on, 3 off; dash is 18 on, 6 off; both scaled by the pen width, so width 2 dots are
    // 6 on in 12. A solid pen gets period 1 and is never styled.
    const long long period = (pen_->style == PenDot ? 6 : pen_->style == PenDash ? 24 : 1) * unit;
    const long long onLen = (pen_->style == PenDot ? 3 : pen_->style == PenDash ? 18 : 1) * unit;
    // The dash position starts at the first drawn step, as if the skipped steps had been walked.
    long long dash = styled ? (dashPhase_ + iLo) % period : 0;
    // A solid line never has opaque gaps, so a solid two-pixel line in opaque mode also takes this
    // path.
    if ((thin || (square2 && !styled)) && bits && !opaqueGaps) {
        // The common lines: one pixel wide without filled gaps, or two
        // pixels wide and solid.
        const ThinRun run{bits, stride, W, Hh, m0, sm, minor0, on};
        const ThinStep step{q, rem, inc, den, dash, period, onLen};
        if (thin) {
            if (styled)
                majorX ? run.Draw<true, true, false>(iLo, iHi, step) : run.Draw<true, false, false>(iLo, iHi, step);
            else
                majorX ? run.Draw<false, true, false>(iLo, iHi, step) : run.Draw<false, false, false>(iLo, iHi, step);
        } else {
            majorX ? run.Draw<false, true, true>(iLo, iHi, step) : run.Draw<false, false, true>(iLo, iHi, step);
        }
        dashPhase_ = static_cast<int>((dashPhase_ + n) % 1000000);
        return;
    }
    // This loop handles opaque gaps, widths other than 1 and 2, and bitmaps with no pixel memory;
    // with no bits only wide pens get as far as PenPixel, whose writes then do nothing.
    for (long long i = iLo; i <= iHi; ++i) {
        bool isOn = !styled || dash < onLen;
        if (styled && ++dash == period)
            dash = 0;
        // In opaque mode the off steps are drawn too, with the background index.
        if (isOn || opaqueGaps) {
            long long mj = m0 + sm * i;
            long long mn = minor0 + q;
            long long px = majorX ? mj : mn, py = majorX ? mn : mj;
            std::uint8_t idx = isOn ? on : off;
            if (thin) {
                if (bits && px >= 0 && py >= 0 && px < W && py < Hh)
                    bits[static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px)] = idx;
            } else if (square2 && px >= 0 && py >= 0 && px + 1 < W && py + 1 < Hh) {
                // A pen of two pixels: its square written here (as PenPixel
                // would), one per step.
                std::uint8_t* p = bits + static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px);
                p[0] = p[1] = p[stride] = p[stride + 1] = idx;
            } else if (px >= -margin && py >= -margin && px <= W + margin && py <= Hh + margin) {
                // The margin test keeps px and py close enough to the bitmap that their cast to
                // int is exact.
                PenPixel(static_cast<int>(px), static_cast<int>(py), idx);
            }
        }
        rem += inc;
        // With |inc| <= den these loops run at most once per step, as in ThinRun.
        while (rem >= den) {
            rem -= den;
            ++q;
        }
        while (rem < 0) {
            rem += den;
            --q;
        }
    }
    dashPhase_ = static_cast<int>((dashPhase_ + n) % 1000000);
}

// A new starting point restarts the dash pattern.
void Dc::MoveTo(int x, int y)
{
    pos_ = {x, y};
    dashPhase_ = 0;
}

// The end pixel is left out, so the next LineTo starts on it and the dash pattern runs on across
// the joint. The vector target gets whole segments and the current position moves either way.
void Dc::LineTo(int x, int y)
{
    if (vec_) {
        vec_->Line(*this, pos_, {x, y});
        pos_ = {x, y};
        return;
    }
    StrokeLine(pos_.x, pos_.y, x, y, true);
    pos_ = {x, y};
}

void Dc::Polyline(const Point* pts, int n)
{
    if (!pts || n < 2)
        return;
    if (vec_) {
        vec_->Poly(*this, pts, n, false);
        return;
    }
    // The polyline starts its own pattern and the caller's phase is put back after, so a
    // MoveTo/LineTo path around it keeps its dashes. The last point's pixel is never drawn.
    int saved = dashPhase_;
    dashPhase_ = 0;
    for (int i = 0; i + 1 < n; ++i)
        StrokeLine(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, true);
    dashPhase_ = saved;
}

void Dc::Polygon(const Point* pts, int n)
{
    if (!pts || n < 2 || !bmp_)
        return;
    if (vec_) {
        vec_->Poly(*this, pts, n, true);
        return;
    }
    // Scan-line fill of every row between the lowest and highest vertex on the bitmap, at pixel
    // centres, then the outline over every edge, the closing one included. A null pen leaves the
    // outline out in StrokeLine.
    if (!brush_->hollow) {
        long long minY = pts[0].y, maxY = pts[0].y;
        for (int i = 1; i < n; ++i) {
            minY = std::min<long long>(minY, pts[i].y);
            maxY = std::max<long long>(maxY, pts[i].y);
        }
        minY = std::max<long long>(minY, 0);
        maxY = std::min<long long>(maxY, bmp_->height - 1);
        std::uint8_t fill = NearestIndex(brush_->colour);
        // Edges sorted by their top; each row looks only at the edges that
        // span its centre line (y + 0.5 in [top, bottom)).
        struct Edge {
            double top, bottom, x, slope;
        };
        std::vector<Edge> edges;
        edges.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % n];
            if (a.y == b.y)
                continue;
            const Point& t = a.y < b.y ? a : b;
            const Point& u = a.y < b.y ? b : a;
            edges.push_back({static_cast<double>(t.y), static_cast<double>(u.y),
                             static_cast<double>(t.x),
                             (static_cast<double>(u.x) - t.x) / (static_cast<double>(u.y) - t.y)});
        }
        std::sort(edges.begin(), edges.end(), [](const Edge& e, const Edge& f) { return e.top < f.top; });
        std::vector<const Edge*> active;
        std::vector<double> xs;
        std::size_t next = 0;
        for (long long y = minY; y <= maxY; ++y) {
            double yc = static_cast<double>(y) + 0.5;
            while (next < edges.size() && edges[next].top <= yc)
                active.push_back(&edges[next++]);
            // An edge leaves once its bottom is at or above the row centre, so a vertex where one
            // edge ends and the next begins is counted once.
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [yc](const Edge* e) { return e->bottom <= yc; }),
                         active.end());
            xs.clear();
            for (const Edge* e : active)
                xs.push_back(e->x + (yc - e->top) * e->slope);
            std::sort(xs.begin(), xs.end());
            // Crossings are taken in pairs, so overlapping parts of a self-crossing polygon are
            // filled by the even-odd rule; an odd count leaves the last crossing unused.
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                long long a, b;
                CentreRange(xs[k], xs[k + 1], a, b);
                Span(static_cast<int>(y), a, b, fill);
            }
        }
    }
    int saved = dashPhase_;
    dashPhase_ = 0;
    // The closing edge from the last point back to the first is stroked too.
    for (int i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        StrokeLine(a.x, a.y, b.x, b.y, true);
    }
    dashPhase_ = saved;
}

void Dc::Rectangle(int l, int t, int r, int b)
{
    if (!bmp_)
        return;
    if (vec_) {
        vec_->Rect(*this, l, t, r, b);
        return;
    }
    // Right and bottom are exclusive after sorting: l = 0, r = 4 covers columns 0..3. A box less
    // than one pixel wide or tall draws nothing.
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    if (static_cast<long long>(r) - l < 1 || static_cast<long long>(b) - t < 1)
        return;
    bool outline = pen_->style != PenNull;
    if (!brush_->hollow) {
        std::uint8_t fill = NearestIndex(brush_->colour);
        // With an outline, the fill stays one pixel inside it. Box 0..4 x 0..3: fill row 1,
        // columns 1..2; outline rows 0 and 2 and columns 0 and 3.
        int inset = outline ? 1 : 0;
        for (long long y = std::max<long long>(t + inset, 0);
             y <= std::min<long long>(static_cast<long long>(b) - 1 - inset, bmp_->height - 1); ++y)
            Span(static_cast<int>(y), static_cast<long long>(l) + inset,
                 static_cast<long long>(r) - 1 - inset, fill);
    }
    if (outline) {
        std::uint8_t pc = NearestIndex(pen_->colour);
        // The outline is always one pixel wide and solid: only PenNull of the pen is used, never
        // its width, style or dash phase.
        Span(t, l, static_cast<long long>(r) - 1, pc);
        Span(b - 1, l, static_cast<long long>(r) - 1, pc);
        for (long long y = std::max<long long>(t, 0);
             y <= std::min<long long>(static_cast<long long>(b) - 1, bmp_->height - 1); ++y) {
            Plot(l, static_cast<int>(y), pc);
            Plot(r - 1, static_cast<int>(y), pc);
        }
    }
}

// Fills with the given brush, not the selected one, with right and bottom exclusive; a hollow or
// null brush draws nothing.
void Dc::FillRect(int l, int t, int r, int b, const Brush* brush)
{
    if (!bmp_ || !brush || brush->hollow)
        return;
    std::uint8_t fill = NearestIndex(brush->colour);
    if (vec_) {
        vec_->Fill(*this, std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b), fill);
        return;
    }
    // Rows are clipped here and columns in Span.
    for (long long y = std::max<long long>(std::min(t, b), 0);
         y < std::min<long long>(std::max(t, b), bmp_->height); ++y)
        Span(static_cast<int>(y), std::min(l, r), static_cast<long long>(std::max(l, r)) - 1, fill);
}

void Dc::EllipseSpans(int l, int t, int r, int b, bool fill, bool outline, bool arc, int xs, int ys,
                      int xe, int ye)
{
    if (!bmp_)
        return;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    if (static_cast<long long>(r) - l < 1 || static_cast<long long>(b) - t < 1)
        return;
    std::uint8_t fc = NearestIndex(brush_->colour);
    std::uint8_t pc = NearestIndex(pen_->colour);
    double cx = (static_cast<double>(l) + r) / 2.0, cy = (static_cast<double>(t) + b) / 2.0;
    // An arc whose start and end points match is a full ellipse.
    bool full = !arc || (xs == xe && ys == ye);
    double as = 0, sweep = 2 * kPi;
    if (!full) {
        as = std::atan2(-(ys - cy), xs - cx);
        double ae = std::atan2(-(ye - cy), xe - cx);
        // Adding 4 pi before fmod keeps the sweep in 0 .. 2 pi for any pair of atan2 results.
        sweep = std::fmod(ae - as + 4 * kPi, 2 * kPi);
    }
    auto inArc = [&](long long x, long long y) {
        if (full)
            return true;
        // Each pixel is tested at its centre against the sweep from the start angle.
        double a = std::atan2(-(static_cast<double>(y) + 0.5 - cy), static_cast<double>(x) + 0.5 - cx);
        return std::fmod(a - as + 4 * kPi, 2 * kPi) <= sweep;
    };
    long long y0 = std::max<long long>(t, 0);
    long long y1 = std::min<long long>(static_cast<long long>(b) - 1, bmp_->height - 1);
    for (long long y = y0; y <= y1; ++y) {
        long long xl, xr;
        if (!EllipseRow(l, t, r, b, y, xl, xr))
            continue;
        if (!outline) {
            if (fill)
                Span(static_cast<int>(y), xl, xr, fc);
            continue;
        }
        // Interior: pixels whose four neighbours all belong to the ellipse.
        long long il = xl + 1, ir = xr - 1;
        // Interior pixels are those of the row other than its first and last that the rows above
        // and below also cover.
        long long ul, ur, dl, dr;
        bool up = EllipseRow(l, t, r, b, y - 1, ul, ur);
        bool dn = EllipseRow(l, t, r, b, y + 1, dl, dr);
        // The top and bottom rows of the ellipse have no row beyond them, so they are outline
        // only.
        if (!up || !dn) {
            il = xr + 1;
            ir = xr;
        } else {
            il = std::max({il, ul, dl});
            ir = std::min({ir, ur, dr});
        }
        // An empty interior is written as il = xr + 1, ir = xr, so the outline below takes the
        // whole row.
        if (il > ir) {
            il = xr + 1;
            ir = xr;
        }
        if (fill && il <= ir)
            Span(static_cast<int>(y), il, ir, fc);
        // Outline: the row's span without the interior.
        long long segA0 = xl, segA1 = std::min(xr, il - 1);
        long long segB0 = std::max(xl, ir + 1), segB1 = xr;
        if (il > ir) {
            segA1 = xr;
            segB0 = xr + 1;
        }
        for (int seg = 0; seg < 2; ++seg) {
            long long s0 = seg == 0 ? segA0 : segB0, s1 = seg == 0 ? segA1 : segB1;
            // Clamping to one pixel beyond each side only bounds the loop; Plot drops pixels off
            // the bitmap.
            s0 = std::max<long long>(s0, -1);
            s1 = std::min<long long>(s1, bmp_->width);
            for (long long x = s0; x <= s1; ++x)
                if (inArc(x, y))
                    Plot(static_cast<int>(x), static_cast<int>(y), pc);
        }
    }
}

void Dc::Ellipse(int l, int t, int r, int b)
{
    // With a vector target the ellipse goes there only when a bitmap is selected.
    if (vec_) {
        if (bmp_)
            vec_->Ellipse(*this, l, t, r, b);
        return;
    }
    EllipseSpans(l, t, r, b, !brush_->hollow, pen_->style != PenNull, false, 0, 0, 0, 0);
}

void Dc::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    // A null pen draws no arc on either target. An arc never fills, whatever the brush.
    if (pen_->style == PenNull)
        return;
    if (vec_) {
        if (bmp_)
            vec_->Arc(*this, l, t, r, b, xs, ys, xe, ye);
        return;
    }
    EllipseSpans(l, t, r, b, false, true, true, xs, ys, xe, ye);
}

// Returns the colour actually stored, the table entry NearestIndex chose, or -1 for a point off
// the bitmap or a bitmap with no pixel memory.
long Dc::SetPixel(int x, int y, Colour c)
{
    if (!bmp_ || bmp_->bits.empty() || x < 0 || y < 0 || x >= bmp_->width || y >= bmp_->height)
        return -1;
    std::uint8_t idx = NearestIndex(c);
    if (vec_)
        vec_->Pixels(*this, {{x, y}}, idx);
    else
        Plot(x, y, idx);
    const Rgbq& q = bmp_->table[idx];
    return static_cast<long>(Rgb(q.red, q.green, q.blue));
}

Region Region::FromRect(int l, int t, int r, int b)
{
    Region g;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    g.left_ = l;
    g.top_ = t;
    // Width and height are capped at 4096 each, so the mask holds at most 16 777 216 bytes: a box
    // 0..10000 wide gets w = 4096. Right and bottom are exclusive, as for Rectangle.
    g.w_ = static_cast<int>(std::min<long long>(static_cast<long long>(r) - l, 1 << 12));
    g.h_ = static_cast<int>(std::min<long long>(static_cast<long long>(b) - t, 1 << 12));
    // A rectangle region contains every pixel of its box; a box of zero width or height is empty.
    g.mask_.assign(static_cast<std::size_t>(g.w_) * g.h_, 1);
    return g;
}

Region Region::FromEllipse(int l, int t, int r, int b)
{
    Region g = FromRect(l, t, r, b);
    // The ellipse is that of the capped box, so for boxes over 4096 it fits the capped box, not
    // the one asked for.
    std::fill(g.mask_.begin(), g.mask_.end(), 0);
    for (int y = 0; y < g.h_; ++y) {
        long long xl, xr;
        // EllipseRow keeps xl..xr inside the box, so x - left_ stays a valid column.
        if (!EllipseRow(g.left_, g.top_, g.left_ + g.w_, g.top_ + g.h_, g.top_ + y, xl, xr))
            continue;
        for (long long x = xl; x <= xr; ++x)
            g.mask_[static_cast<std::size_t>(y) * g.w_ + (x - g.left_)] = 1;
    }
    return g;
}

Region Region::FromPolygon(const Point* pts, int n)
{
    Region g;
    // Fewer than three points give an empty region.
    if (!pts || n < 3)
        return g;
    int minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, pts[i].x);
        maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    // The box ends at maxX and maxY exclusive; crossings lie between the extreme vertices, so no
    // inside centre falls beyond it.
    g = FromRect(minX, minY, maxX, maxY);
    std::fill(g.mask_.begin(), g.mask_.end(), 0);
    std::vector<double> xs;
    for (int y = 0; y < g.h_; ++y) {
        PolygonRow(pts, n, g.top_ + y, xs);
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            long long a, b;
            CentreRange(xs[k], xs[k + 1], a, b);
            a = std::max<long long>(a, g.left_);
            b = std::min<long long>(b, static_cast<long long>(g.left_) + g.w_ - 1);
            for (long long x = a; x <= b; ++x)
                g.mask_[static_cast<std::size_t>(y) * g.w_ + (x - g.left_)] = 1;
        }
    }
    return g;
}

// Anything outside the box is outside the region.
bool Region::Contains(int x, int y) const
{
    long long dx = static_cast<long long>(x) - left_, dy = static_cast<long long>(y) - top_;
    if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_)
        return false;
    return mask_[static_cast<std::size_t>(dy) * w_ + dx] != 0;
}

// A region pixel is a frame pixel when some pixel up to w away sideways or h away up or down lies
// outside the region, the box's edge included, giving a frame w wide at the sides and h tall at
// top and bottom. The cost grows with the box area times w + h.
std::vector<Point> Region::FramePixels(int w, int h) const
{
    std::vector<Point> out;
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            int gx = left_ + x, gy = top_ + y;
            if (!Contains(gx, gy))
                continue;
            bool edge = false;
            for (int d = 1; d <= w && !edge; ++d)
                edge = !Contains(gx - d, gy) || !Contains(gx + d, gy);
            for (int d = 1; d <= h && !edge; ++d)
                edge = !Contains(gx, gy - d) || !Contains(gx, gy + d);
            if (edge)
                out.push_back({gx, gy});
        }
    }
    return out;
}

void Dc::FrameRgn(const Region& rgn, const Brush* brush, int w, int h)
{
    // The frame is drawn with the given brush's colour; a hollow or null brush or a width or
    // height under 1 draws nothing.
    if (!bmp_ || !brush || brush->hollow || w < 1 || h < 1)
        return;
    std::uint8_t idx = NearestIndex(brush->colour);
    const std::vector<Point> pts = rgn.FramePixels(w, h);
    if (vec_) {
        vec_->Pixels(*this, pts, idx);
        return;
    }
    for (const Point& p : pts)
        Plot(p.x, p.y, idx);
}

void Dc::TextOut(int x, int y, const char* text, int count)
{
    if (!bmp_ || !text || count <= 0)
        return;
    if (vec_) {
        vec_->Text(*this, x, y, std::string(text, static_cast<std::size_t>(count)));
        return;
    }
    TextOut(x, y, RenderText(*font_, std::string(text, static_cast<std::size_t>(count))));
}

// The same mask RenderText gives, for drawing with TextOut(x, y, mask); nullptr when a vector
// target is set, no bitmap is selected or the text is empty.
const TextMask* Dc::MaskOf(const char* text, int count)
{
    if (!bmp_ || vec_ || !text || count <= 0)
        return nullptr;
    return &RenderText(*font_, std::string(text, static_cast<std::size_t>(count)));
}

void Dc::TextOut(int x, int y, const TextMask& m)
{
    if (!bmp_ || vec_)
        return;
    // The opaque background covers advance by cellHeight pixels from (x, y), not from the mask's
    // origin.
    if (bkMode_ == BkOpaque && m.advance > 0) {
        std::uint8_t bk = NearestIndex(bkColour_);
        for (int yy = 0; yy < m.cellHeight; ++yy)
            Span(y + yy, x, static_cast<long long>(x) + m.advance - 1, bk);
    }
    std::uint8_t fg = NearestIndex(textColour_);
    if (bmp_->bits.empty())
        return;
    const long long left = static_cast<long long>(x) - m.originX;
    const long long W = bmp_->width, H = bmp_->height;
    std::uint8_t* bits = bmp_->bits.data();
    const long long top = static_cast<long long>(y) + m.firstRow,
                    bottom = static_cast<long long>(y) + m.lastRow;
    // The fast path needs every row firstRow..lastRow (lastRow exclusive) and all 8 * wordsPerRow
    // columns on the bitmap; anything partly off uses the runs.
    if (m.wordsPerRow > 0 && left >= 0 && left + 8LL * m.wordsPerRow <= W && top >= 0 &&
        bottom <= H) {
        // Wholly on the bitmap: set pixels take the colour a word at a time.
        const std::uint64_t colour = 0x0101010101010101ULL * fg;
        // Each 64-bit word masks eight pixels, one byte each, and the colour repeats fg in all
        // eight bytes.
        const std::uint64_t* w = m.words.data() + static_cast<std::size_t>(m.firstRow) * m.wordsPerRow;
        for (long long row = top; row < bottom; ++row) {
            std::uint8_t* line = bits + static_cast<std::size_t>(row) * bmp_->stride + left;
            for (int k = 0; k < m.wordsPerRow; ++k, ++w) {
                if (!*w)
                    continue;
                std::uint64_t v;
                std::memcpy(&v, line + 8 * k, 8);
                // Where the mask's bytes are set the text index replaces the pixel, elsewhere the
                // pixel stays; memcpy keeps the unaligned eight-byte access well-defined.
                v = (v & ~*w) | (colour & *w);
                std::memcpy(line + 8 * k, &v, 8);
            }
        }
        return;
    }
    // The mask's runs that fall on the bitmap.
    for (const TextMask::Run& r : m.runs) {
        // Each run covers columns x0 to x1, x1 exclusive, on one row; rows off the bitmap are
        // skipped and columns clamped to 0..width.
        const long long row = static_cast<long long>(y) + r.y;
        if (row < 0 || row >= H)
            continue;
        const long long a = std::max<long long>(left + r.x0, 0), b = std::min<long long>(left + r.x1, W);
        if (a < b)
            std::memset(bits + static_cast<std::size_t>(row) * bmp_->stride + a, fg,
                        static_cast<std::size_t>(b - a));
    }
}

Size Dc::GetTextExtent(const char* text, int count)
{
    // Empty text still reports the font's cell height, from rendering an empty string.
    if (!text || count <= 0)
        return {0, RenderText(*font_, std::string()).cellHeight};
    const TextMask& m = RenderText(*font_, std::string(text, static_cast<std::size_t>(count)));
    return {m.advance, m.cellHeight};
}

void Dc::BitBlt(int x, int y, int w, int h, const Dc& src, int sx, int sy)
{
    const Bitmap* s = src.bmp_;
    // Surfaces are copied only between bitmaps.
    if (!bmp_ || !s || bmp_->bits.empty() || s->bits.empty() || vec_)
        return;
    // Each source table entry is mapped to the nearest destination index once, 256 lookups, so
    // bitmaps with different tables copy by colour.
    std::uint8_t map[256];
    for (int i = 0; i < 256; ++i) {
        const Rgbq& q = s->table[i];
        map[i] = NearestIndex(Rgb(q.red, q.green, q.blue));
    }
    // Each pixel is clipped against both bitmaps; a negative w or h copies nothing.
    for (int yy = 0; yy < h; ++yy) {
        long long syy = static_cast<long long>(sy) + yy, dyy = static_cast<long long>(y) + yy;
        if (syy < 0 || syy >= s->height || dyy < 0 || dyy >= bmp_->height)
            continue;
        for (int xx = 0; xx < w; ++xx) {
            long long sxx = static_cast<long long>(sx) + xx, dxx = static_cast<long long>(x) + xx;
            if (sxx < 0 || sxx >= s->width || dxx < 0 || dxx >= bmp_->width)
                continue;
            bmp_->bits[static_cast<std::size_t>(dyy) * bmp_->stride + dxx] =
                map[s->bits[static_cast<std::size_t>(syy) * s->stride + sxx]];
        }
    }
}

// Returns the previous target; null sends drawing back to the bitmap. The target is not owned.
DcVector* Dc::SetVector(DcVector* target)
{
    DcVector* old = vec_;
    vec_ = target;
    return old;
}

void Dc::DrawSymbol(int left, int top, const PixelSymbol& s, int limitW, int limitH)
{
    if (!bmp_ || !s.rows || s.width <= 0 || s.height <= 0)
        return;
    if (vec_) {
        vec_->Symbol(*this, left, top, s);
        return;
    }
    if (bmp_->bits.empty())
        return;
    // limitW and limitH clip further than the bitmap; they can only narrow it.
    const int W = std::min(limitW, bmp_->width), H = std::min(limitH, bmp_->height);
    for (int row = 0; row < s.height; ++row) {
        const long long py = static_cast<long long>(top) + row;
        if (py < 0 || py >= H)
            continue;
        const char* cells = s.rows[row];
        std::uint8_t* line = bmp_->bits.data() + static_cast<std::size_t>(py) * bmp_->stride;
        for (int col = 0; col < s.width; ++col) {
            const char v = cells[col];
            // Cells '1' to '3' are drawn, all others left as they are.
            if (v < '1' || v > '3')
                continue;
            const long long px = static_cast<long long>(left) + col;
            if (px < 0 || px >= W)
                continue;
            // The level entries, at 1 to 3, are used as palette indices directly, with no colour
            // lookup.
            line[px] = s.level[v - '0'];
        }
    }
}

// On a bitmap nothing happens here: the clip is made by CloseDiscClip painting everything outside
// the disc afterwards.
void Dc::OpenDiscClip(int l, int t, int r, int b)
{
    if (vec_ && bmp_)
        vec_->OpenDiscClip(*this, l, t, r, b);
}

// On a bitmap, every pixel of every row outside the disc of the box is painted with `outside`; a
// vector target gets the box and that index.
void Dc::CloseDiscClip(int l, int t, int r, int b, Colour outside)
{
    if (!bmp_)
        return;
    const std::uint8_t idx = NearestIndex(outside);
    if (vec_) {
        vec_->CloseDiscClip(*this, l, t, r, b, idx);
        return;
    }
    if (bmp_->bits.empty())
        return;
    DiscRows(l, t, r, b, [&](std::uint8_t* p, long long xl, long long xr, int W) {
        std::fill(p, p + xl, idx);
        std::fill(p + xr + 1, p + W, idx);
    });
}

// False when nothing was drawn because no bitmap is selected or a vector target is set; true
// otherwise, even for a bitmap with no pixel memory.
bool Dc::FillDisc(int l, int t, int r, int b, Colour inside)
{
    if (!bmp_ || vec_)
        return false;
    const std::uint8_t idx = NearestIndex(inside);
    if (bmp_->bits.empty())
        return true;
    DiscRows(l, t, r, b, [&](std::uint8_t* p, long long xl, long long xr, int) {
        std::fill(p + xl, p + xr + 1, idx);
    });
    return true;
}

// Gives each row of the bitmap the inclusive span of the disc on it, already clipped to
// 0..width-1, and calls `row` with the row's pixels, that span and the width.
template <class Row>
void Dc::DiscRows(int l, int t, int r, int b, Row&& row)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    const int W = bmp_->width;
    // Spans depend only on the box and the bitmap's size, so they are cached under those six
    // numbers and rebuilt only when one changes or the row count no longer matches.
    const int key[6] = {l, t, r, b, W, bmp_->height};
    if (!std::equal(std::begin(key), std::end(key), std::begin(discKey_)) ||
        discSpans_.size() != static_cast<std::size_t>(std::max(bmp_->height, 0))) {
        std::copy(std::begin(key), std::end(key), std::begin(discKey_));
        // A row the disc misses keeps {W, W - 1}: CloseDiscClip then fills [0, W) and the empty
        // [W, W), the whole row, and FillDisc fills nothing.
        discSpans_.assign(static_cast<std::size_t>(std::max(bmp_->height, 0)), {W, W - 1});
        for (int y = 0; y < bmp_->height; ++y) {
            long long xl = 0, xr = -1;
            // A row the disc does not reach has no inside: xl past xr.
            if (!EllipseRow(l, t, r, b, y, xl, xr) || xr < 0 || xl >= W)
                continue;
            discSpans_[static_cast<std::size_t>(y)] = {static_cast<int>(std::max<long long>(xl, 0)),
                                                       static_cast<int>(std::min<long long>(xr, W - 1))};
        }
    }
    // Every row is handed to `row`, missed rows included, so CloseDiscClip covers the whole
    // bitmap.
    for (int y = 0; y < bmp_->height; ++y) {
        std::uint8_t* p = bmp_->bits.data() + static_cast<std::size_t>(y) * bmp_->stride;
        const std::pair<int, int>& s = discSpans_[static_cast<std::size_t>(y)];
        row(p, s.first, s.second, W);
    }
}

} // namespace plat
