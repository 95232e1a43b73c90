// Constellation figures and names, the celestial equator, the ecliptic and
// the right ascension / declination grid with its labels.
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "platform/constants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// No traced line or grid family has more points than this; a degenerate
// window (a zero step) draws nothing instead of looping.
constexpr long long kMaxSteps = 200000;

bool Usable(double step) { return step > 0 && std::isfinite(step); }

// Right ascensions of a window within this many turns of zero are counted
// in steps as they stand; others are first taken into the first turn.
constexpr double kMaxTurns = 4;

// The largest multiple k * step (k >= 0, counting up from 0) whose next
// multiple is still below lo.
double MultipleBelow(double lo, double step)
{
    long long k = static_cast<long long>(std::ceil(lo / step)) - 2;
    if (k < 0)
        k = 0;
    while (static_cast<double>(k + 2) * step < lo)
        ++k;
    while (k > 0 && static_cast<double>(k + 1) * step >= lo)
        --k;
    return static_cast<double>(k) * step;
}

// The first multiple of step that is at or above hi.
double MultipleAtOrAbove(double hi, double step)
{
    long long m = static_cast<long long>(std::ceil(hi / step));
    while (static_cast<double>(m - 1) * step >= hi)
        --m;
    while (static_cast<double>(m) * step < hi)
        ++m;
    return static_cast<double>(m) * step;
}

// Right ascension range of a traced line or a meridian family: from the
// multiple of step just below lo to the first multiple at or above hi, shifted
// back a turn when the window wraps, with a tenth of a step added to the end.
void RaRange(double lo, double hi, double step, double* start, double* end)
{
    // A window far from the first turn (a centre no count of steps can
    // reach exactly) is brought into it first; the sky repeats every turn.
    if (!(std::fabs(lo) <= kMaxTurns * kTwoPi && std::fabs(hi) <= kMaxTurns * kTwoPi)) {
        lo = TAtlas::AddRad(lo, 0);
        hi = TAtlas::AddRad(hi, 0);
    }
    *start = lo > step ? MultipleBelow(lo, step) : 0.0;
    *end = MultipleAtOrAbove(hi, step);
    if (*end < *start)
        *start -= kTwoPi;
    *end += step * 0.1;
}

// Declination range of a parallel family counted in steps d from the south
// pole, kept `margin` away from both poles.
void DecRange(double lo, double hi, double d, double margin, double* start, double* end)
{
    lo = std::clamp(lo, -kPi, kPi);
    hi = std::clamp(hi, -kPi, kPi);
    long long k = static_cast<long long>(std::ceil((lo + kHalfPi) / d)) - 1;
    while (-kHalfPi + static_cast<double>(k) * d >= lo)
        --k;
    while (-kHalfPi + static_cast<double>(k + 1) * d < lo)
        ++k;
    long long m = static_cast<long long>(std::ceil((hi + kHalfPi) / d));
    while (-kHalfPi + static_cast<double>(m - 1) * d >= hi)
        --m;
    while (-kHalfPi + static_cast<double>(m) * d < hi)
        ++m;
    *start = std::max(-kHalfPi + static_cast<double>(k) * d, -kHalfPi + margin);
    *end = std::min(-kHalfPi + static_cast<double>(m) * d, kHalfPi - margin);
}

// Number of values start + i * step (i = 0, 1, ...) not beyond end.
long long Count(double start, double end, double step)
{
    if (!Usable(step) || !(end >= start))
        return 0;
    double n = std::floor((end - start) / step) + 1;
    if (n > static_cast<double>(kMaxSteps))
        return 0;
    return static_cast<long long>(n);
}

// Pixels of the points of one grid line. A meridian keeps its right
// ascension and a parallel its declination, so the sine and cosine of that
// coordinate are computed once per line; the arithmetic is otherwise that of
// the chart's projection, point for point.
class GridLine {
public:
    explicit GridLine(const TAtlas& a)
        : ra0_(a.ra), sinDec0_(std::sin(a.dec)), cosDec0_(std::cos(a.dec)), scale_(a.PixelScale()),
          hw_(a.width / 2), hh_(a.height / 2)
    {
    }
    void Meridian(double r)
    {
        meridian_ = true;
        double H = ra0_ - r;
        sH_ = std::sin(H);
        cH_ = std::cos(H);
    }
    void Parallel(double d)
    {
        meridian_ = false;
        sd_ = std::sin(d);
        cd_ = std::cos(d);
    }
    // The pixel of a point of the line from the sine and cosine of its
    // moving coordinate: the declination on a meridian, the hour angle
    // (centre minus right ascension) on a parallel.
    bool PixelAt(double s, double c, int* X, int* Y)
    {
        if (meridian_) {
            sd_ = s;
            cd_ = c;
        } else {
            sH_ = s;
            cH_ = c;
        }
        double x = 0, y = 0;
        double k = sd_ * sinDec0_ + cd_ * cosDec0_ * cH_;
        // Beyond 90 degrees from the centre (the arc tangent below would be
        // negative): no pixel, found without the arc tangent.
        if (k < 0 && k >= -1)
            return false;
        if (k < 1) {
            double q = std::sqrt(1 - k * k);
            double a = std::atan(k / q);
            if (a < 0)
                return false;
            double f = (kPi / 2 - a) / q;
            x = f * cd_ * sH_;
            y = f * (cH_ * cd_ * sinDec0_ - sd_ * cosDec0_);
        }
        *X = TAtlas::ToPixel(scale_ * x + hw_);
        *Y = TAtlas::ToPixel(scale_ * y + hh_);
        return true;
    }
    double Ra0() const { return ra0_; }

private:
    double ra0_, sinDec0_, cosDec0_;
    int scale_, hw_, hh_;
    bool meridian_ = true;
    double sd_ = 0, cd_ = 1, sH_ = 0, cH_ = 1;
};

// The steps and ranges of one grid drawing, in radians.
struct GridFrame {
    int W = 0, H = 0;
    double raMajorStep = 0, raMinorStep = 0, decMajorStep = 0, decMinorStep = 0;
    double raMajStart = 0, raMajEnd = 0, raMinStart = 0, raMinEnd = 0;
    double decMajStart = 0, decMajEnd = 0, decMinStart = 0, decMinEnd = 0;
    // Parallels run over the major right ascension range in this step.
    double parStep = 0;
    long long parCount = 0;
};

GridFrame MakeGridFrame(const TAtlas& a)
{
    GridFrame g;
    g.W = a.width;
    g.H = a.height;
    TAtlas::GridSteps(a.raMax - a.raMin, a.scale, &g.raMajorStep, &g.raMinorStep, &g.decMajorStep,
                      &g.decMinorStep);
    double E = a.raMax;
    if (a.raMin > a.raMax)
        E += kTwoPi;
    RaRange(a.raMin, E, g.raMajorStep, &g.raMajStart, &g.raMajEnd);
    RaRange(a.raMin, a.raMax, g.raMinorStep, &g.raMinStart, &g.raMinEnd);
    DecRange(a.decMin, a.decMax, g.decMajorStep, g.decMajorStep, &g.decMajStart, &g.decMajEnd);
    DecRange(a.decMin, a.decMax, g.decMinorStep, g.decMajorStep, &g.decMinStart, &g.decMinEnd);
    g.parStep = g.raMajorStep / 6;
    g.parCount = Count(g.raMajStart, g.raMajEnd, g.parStep);
    return g;
}

// The sines and cosines of the steps every line of one kind runs through
// (the declinations of the meridians' points, the hour angles of the
// parallels' points), computed once per drawing rather than once per line.
struct StepTable {
    std::vector<double> s, c;
    template <class Value>
    StepTable(long long n, Value&& value)
    {
        s.resize(static_cast<std::size_t>(std::max(n, 0LL)));
        c.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double v = value(static_cast<long long>(i));
            s[i] = std::sin(v);
            c[i] = std::cos(v);
        }
    }
    bool Pixel(GridLine& line, long long i, int* X, int* Y) const
    {
        const auto k = static_cast<std::size_t>(i);
        return line.PixelAt(s[k], c[k], X, Y);
    }
};

// Joins the pixels of one traced line: the first point moves the pen, each
// following one draws to it (when the path draws at all); Break makes the
// next point a new start.
class PenPath {
public:
    PenPath(plat::Dc* dc, bool draws) : dc_(dc), draws_(draws) {}
    // True when the point continued the line rather than starting it.
    bool Add(int X, int Y)
    {
        const bool continues = started_;
        if (draws_) {
            if (continues)
                dc_->LineTo(X, Y);
            else
                dc_->MoveTo(X, Y);
        }
        started_ = true;
        return continues;
    }
    void Break() { started_ = false; }

private:
    plat::Dc* dc_;
    bool draws_;
    bool started_ = false;
};

// Grid labels stand at the chart's edges, clear of the objects in the
// middle of the view: right ascension along the bottom edge, right of its
// meridian; declination along the left edge, above its parallel. They are
// written without a box, so the sky shows between the letters, and after
// every line, so no grid line runs over them. A label that would leave the
// chart or cover one already placed is left out.
class GridLabels {
public:
    // keepW x keepH: a corner at the bottom right that labels keep out of
    // (where the window's pointer readout stands over the chart).
    GridLabels(plat::Dc* dc, const TDraw& draw, int W, int H, int keepW, int keepH)
        : dc_(dc), W_(W), H_(H), margin_(draw.Px(kMargin)), gap_(draw.Px(kGap))
    {
        const plat::Size m = dc->GetTextExtent("00h00m", 6);
        textH_ = m.cy;
        if (keepW > 0 && keepH > 0)
            labels_.push_back({W - keepW, H - keepH, keepW, keepH, std::string()});
    }
    int TextHeight() const { return textH_; }
    // Rows of the bottom band: its top and bottom row.
    int BandTop() const { return H_ - 1 - margin_ - textH_ + 1; }
    int BandBottom() const { return H_ - 1 - margin_; }
    // The margin from the chart's edge, in the surface's pixels.
    int Margin() const { return margin_; }

    // A meridian's label beside the points where it crosses the band's top
    // and bottom rows (-1 where it does not).
    void Meridian(const std::string& t, int xTop, int xBottom)
    {
        if (xTop < 0 && xBottom < 0)
            return;
        const int x = std::max(xTop, xBottom) + gap_;
        Place(t, x, BandTop());
    }
    // A parallel's label above the points where it crosses the columns of
    // the label's left and right end (or below them where the chart's top
    // leaves no room).
    void Parallel(const std::string& t, int yLeft, int yRight)
    {
        if (yLeft < 0 && yRight < 0)
            return;
        const int hi = std::min(yLeft < 0 ? yRight : yLeft, yRight < 0 ? yLeft : yRight);
        const int lo = std::max(yLeft, yRight);
        int y = hi - gap_ - textH_ + 1;
        if (y < 0)
            y = lo + gap_;
        Place(t, margin_, y);
    }
    int Width(const std::string& t)
    {
        return dc_->GetTextExtent(t.c_str(), static_cast<int>(t.size())).cx;
    }
    void Write()
    {
        for (const Label& l : labels_)
            if (!l.text.empty())
                dc_->TextOut(l.x, l.y, l.text.c_str(), static_cast<int>(l.text.size()));
    }

    static constexpr int kMargin = 2; // from the chart's edge, design pixels
    static constexpr int kGap = 3;    // from the line labelled, design pixels

private:
    struct Label {
        int x, y, w, h;
        std::string text;
    };
    void Place(const std::string& t, int x, int y)
    {
        const int w = Width(t);
        if (x < 0 || y < 0 || x + w > W_ || y + textH_ > H_)
            return;
        for (const Label& o : labels_)
            if (x < o.x + o.w + gap_ && o.x < x + w + gap_ && y < o.y + o.h && o.y < y + textH_)
                return;
        labels_.push_back({x, y, w, textH_, t});
    }

    plat::Dc* dc_;
    int W_, H_;
    int margin_, gap_;
    int textH_ = 12;
    std::vector<Label> labels_;
};

// Where a traced line first crosses two rows (or two columns when
// `column`) inside the chart: the other coordinate, -1 until it does.
class EdgeCrossings {
public:
    EdgeCrossings(int first, int second, bool column, int limit)
        : r_{first, second}, column_(column), limit_(limit)
    {
    }
    void Segment(int x1, int y1, int x2, int y2)
    {
        if (column_) {
            std::swap(x1, y1);
            std::swap(x2, y2);
        }
        for (int k = 0; k < 2; ++k) {
            const int r = r_[k];
            if (at[k] >= 0 || y1 == y2 || (y1 - r) * static_cast<long long>(y2 - r) > 0)
                continue;
            const double t = static_cast<double>(r - y1) / (y2 - y1);
            const int c = static_cast<int>(std::lround(x1 + t * (x2 - x1)));
            if (c >= 0 && c < limit_)
                at[k] = c;
        }
    }
    int at[2] = {-1, -1};

private:
    int r_[2];
    bool column_;
    int limit_;
};

// Minor meridians: from the minor declination start exactly to its end in
// sixths of the major step; points that do not project are skipped.
void DrawMinorMeridians(const GridFrame& g, GridLine& line, plat::Dc* dc)
{
    const double h = g.decMajorStep / 6;
    long long nd = 0;
    if (g.decMinEnd > g.decMinStart && Usable(h)) {
        double q = std::ceil((g.decMinEnd - g.decMinStart) / h - 1e-9);
        nd = q > static_cast<double>(kMaxSteps) ? 0 : static_cast<long long>(q);
    }
    const long long nr = Count(g.raMinStart, g.raMinEnd, g.raMinorStep);
    if (nr <= 0 || nd <= 0)
        return;
    const StepTable decs(nd + 1, [&](long long j) {
        return j < nd ? g.decMinStart + static_cast<double>(j) * h : g.decMinEnd;
    });
    for (long long i = 0; i < nr; ++i) {
        line.Meridian(g.raMinStart + static_cast<double>(i) * g.raMinorStep);
        PenPath path(dc, true);
        for (long long j = 0; j <= nd; ++j) {
            int X, Y;
            if (decs.Pixel(line, j, &X, &Y))
                path.Add(X, Y);
        }
    }
}

// Major meridians, traced in steps of six pixels; each is labelled where
// it crosses the bottom band.
void DrawMajorMeridians(const TAtlas& a, const GridFrame& g, GridLine& line, plat::Dc* dc,
                        GridLabels& labels)
{
    const double h = 6 * kPi / a.PixelScale();
    const long long nd = Count(g.decMajStart, g.decMajEnd, h);
    const long long nr = Count(g.raMajStart, g.raMajEnd, g.raMajorStep);
    const StepTable decs(nr > 0 ? nd : 0,
                         [&](long long j) { return g.decMajStart + static_cast<double>(j) * h; });
    for (long long i = 0; i < nr; ++i) {
        const double r = g.raMajStart + static_cast<double>(i) * g.raMajorStep;
        line.Meridian(r);
        PenPath path(dc, true);
        EdgeCrossings band(labels.BandTop(), labels.BandBottom(), false, g.W);
        int px = 0, py = 0;
        for (long long j = 0; j < nd; ++j) {
            int X, Y;
            if (!decs.Pixel(line, j, &X, &Y))
                continue;
            if (path.Add(X, Y))
                band.Segment(px, py, X, Y);
            px = X;
            py = Y;
        }
        labels.Meridian(TAtlas::RaText(r), band.at[0], band.at[1]);
    }
}

// Minor parallels, dotted; a point that does not project breaks them. The
// equator is left to its own layer.
void DrawMinorParallels(const GridFrame& g, GridLine& line, const StepTable& hours, plat::Dc* dc)
{
    const long long nd = Count(g.decMinStart, g.decMinEnd + g.decMinorStep * 1e-6, g.decMinorStep);
    for (long long j = 0; j < nd; ++j) {
        const double d = g.decMinStart + static_cast<double>(j) * g.decMinorStep;
        if (std::fabs(d) < 1e-9)
            continue;
        line.Parallel(d);
        PenPath path(dc, true);
        for (long long i = 0; i < g.parCount; ++i) {
            int X, Y;
            if (hours.Pixel(line, i, &X, &Y))
                path.Add(X, Y);
            else
                path.Break();
        }
    }
}

// Major parallels, each labelled where it crosses the left band. At
// declination 0 only the label is written.
void DrawMajorParallels(const TAtlas& a, const GridFrame& g, GridLine& line,
                        const StepTable& hours, plat::Dc* dc, GridLabels& labels)
{
    const long long nd = Count(g.decMajStart, g.decMajEnd + g.decMajorStep * 1e-6, g.decMajorStep);
    for (long long j = 0; j < nd; ++j) {
        const double d = g.decMajStart + static_cast<double>(j) * g.decMajorStep;
        const std::string t = a.DecText(d);
        const int left = labels.Margin();
        line.Parallel(d);
        PenPath path(dc, std::fabs(d) >= 1e-9);
        EdgeCrossings band(left, left + labels.Width(t), true, g.H);
        int px = 0, py = 0;
        for (long long i = 0; i < g.parCount; ++i) {
            int X, Y;
            if (!hours.Pixel(line, i, &X, &Y)) {
                path.Break();
                continue;
            }
            if (path.Add(X, Y))
                band.Segment(px, py, X, Y);
            px = X;
            py = Y;
        }
        labels.Parallel(t, band.at[0], band.at[1]);
    }
}

} // namespace

void TAtlas::GridSteps(double raSpan, int sc, double* raMajor, double* raMinor, double* decMajor,
                       double* decMinor)
{
    double s = std::fmod(raSpan, kTwoPi);
    if (s < 0)
        s += kTwoPi;
    // The steps in the shortened pi the grid was laid out with (the
    // arcsecond step in the exact one).
    if (s < 2 * kDegShort) {
        *raMajor = kPiShort / 720;  // 1 minute of time
        *raMinor = kPiShort / 4320; // 10 seconds of time
    } else if (s < 12 * kDegShort) {
        *raMajor = kPiShort / 72;  // 10 minutes
        *raMinor = kPiShort / 720; // 1 minute
    } else {
        *raMajor = kPiShort / 12; // 1 hour
        *raMinor = kPiShort / 72; // 10 minutes
    }
    if (sc < 4500) {
        *decMajor = 10 * kDegShort; // 10 degrees
        *decMinor = kDegShort;      // 1 degree
    } else if (sc <= 45000) {
        *decMajor = kDegShort;     // 1 degree
        *decMinor = kDegShort / 6; // 10 arcminutes
    } else if (sc <= 120000) {
        *decMajor = kDegShort / 6; // 10 arcminutes
        *decMinor = kArcminShort;  // 1 arcminute
    } else {
        *decMajor = kArcminShort; // 1 arcminute
        *decMinor = 10 * kArcsec; // 10 arcseconds
    }
}

std::string TAtlas::RaText(double r)
{
    double a = std::fmod(r * 180 / kPi + 0.125, 360.0);
    if (a < 0)
        a += 360;
    if (!(a < 360) || !std::isfinite(a))
        a = 0;
    int h = static_cast<int>(std::floor(a / 15));
    int m = static_cast<int>(std::floor((a / 15 - h) * 60));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02dh%02dm", h, std::clamp(m, 0, 59));
    return buf;
}

std::string TAtlas::DecText(double d) const
{
    double b = std::fmod(d * 180 / kPi, 360.0);
    if (!std::isfinite(b))
        b = 0;
    double v = std::fabs(b) + 0.008333333333333333; // half an arcminute
    int g = static_cast<int>(std::floor(v));
    int m = static_cast<int>(std::floor((v - g) * 60));
    const char* sign = (b < 0 && v >= 0.016666666666666666) ? "-" : " ";
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s%d%c%02d'", sign, g, language == 0 ? '\xDF' : '\xB0',
                  std::clamp(m, 0, 59));
    return buf;
}

bool TAtlas::ClipLine(double x1, double y1, double x2, double y2, int W, int H, int* ox1, int* oy1,
                      int* ox2, int* oy2)
{
    int px[6], py[6];
    int n = 0;
    auto add = [&](double x, double y) {
        px[n] = ToPixel(x);
        py[n] = ToPixel(y);
        ++n;
    };
    auto inside = [W, H](double x, double y) { return 0 <= x && x <= W && 0 <= y && y <= H; };
    if (inside(x1, y1))
        add(x1, y1);
    if (inside(x2, y2))
        add(x2, y2);
    // Crossings with the vertical edges, then the horizontal ones.
    for (double c : {0.0, static_cast<double>(W)})
        if ((x1 - c) * (x2 - c) < 0) {
            double y = y1 + (y2 - y1) * (c - x1) / (x2 - x1);
            if (0 <= y && y <= H)
                add(c, y);
        }
    for (double c : {0.0, static_cast<double>(H)})
        if ((y1 - c) * (y2 - c) < 0) {
            double x = x1 + (x2 - x1) * (c - y1) / (y2 - y1);
            if (0 <= x && x <= W)
                add(x, c);
        }
    if (n < 2)
        return false;
    *ox1 = px[0];
    *oy1 = py[0];
    *ox2 = px[1];
    *oy2 = py[1];
    return true;
}

void TAtlas::DrawConstellation(int on)
{
    if (on != 1 || !dib.bits)
        return;
    const int W = width, H = height, ps = PixelScale();
    plat::Dc* dc = dib.hdc;
    const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Pal(ePal::Figure), Pal(ePal::Figure));
    for (int i = 0; i < cons.lineCount; ++i) {
        const double* s = cons.line[i];
        double r1 = s[0], d1 = s[1], r2 = s[2], d2 = s[3];
        if (!((decMin < d1 && d1 < decMax) || (decMin < d2 && d2 < decMax)))
            continue;
        if (!InRaWindow(r1) && !InRaWindow(r2))
            continue;
        double x1, y1, x2, y2;
        if (!Projection(projection, r1, d1, ra, dec, &x1, &y1) ||
            !Projection(projection, r2, d2, ra, dec, &x2, &y2))
            continue;
        double X1 = ps * x1 + W / 2, Y1 = ps * y1 + H / 2;
        double X2 = ps * x2 + W / 2, Y2 = ps * y2 + H / 2;
        bool in1 = 0 < X1 && X1 < W && 0 < Y1 && Y1 < H;
        bool in2 = 0 < X2 && X2 < W && 0 < Y2 && Y2 < H;
        if (!in1 && !in2)
            continue;
        dc->MoveTo(ToPixel(X1), ToPixel(Y1));
        dc->LineTo(ToPixel(X2), ToPixel(Y2));
    }
}

void TAtlas::DrawBounds()
{
    if (!bounds || !dib.bits)
        return;
    const int W = width, H = height, ps = PixelScale();
    plat::Dc* dc = dib.hdc;
    const TDrawScope penScope(draw, dc, plat::PenDash, 1, Pal(ePal::Figure), Pal(ePal::Figure));
    for (const auto& e : kBoundLines) {
        const double r1 = e[0], d1 = e[1], d2 = e[3];
        if (std::max(d1, d2) < decMin || std::min(d1, d2) > decMax)
            continue;
        // Edges follow parallels and hour circles: stepped at most a degree
        // at a time in right ascension (the short way round) and declination.
        double dr = e[2] - r1;
        if (dr > kPi)
            dr -= 2 * kPi;
        else if (dr < -kPi)
            dr += 2 * kPi;
        const double steps = std::ceil(std::max(std::fabs(dr), std::fabs(d2 - d1)) / kDeg);
        const int n = std::clamp(static_cast<int>(steps), 1, 360);
        double px = 0, py = 0;
        bool havePrev = false;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            double x, y;
            if (!Projection(projection, r1 + dr * t, d1 + (d2 - d1) * t, ra, dec, &x, &y)) {
                havePrev = false;
                continue;
            }
            const double X = ps * x + W / 2, Y = ps * y + H / 2;
            int x1, y1, x2, y2;
            if (havePrev && ClipLine(px, py, X, Y, W, H, &x1, &y1, &x2, &y2)) {
                dc->MoveTo(x1, y1);
                dc->LineTo(x2, y2);
            }
            px = X;
            py = Y;
            havePrev = true;
        }
    }
}

// The equator (ecliptic false) or the ecliptic traced across the window.
static void TraceCircle(TAtlas& a, bool ecliptic)
{
    const int W = a.width, H = a.height, ps = a.PixelScale();
    double E = a.raMax;
    if (a.raMin > a.raMax)
        E += kTwoPi;
    double step = (E - a.raMin) * 0.01;
    if (!Usable(step) || step < 1e-12 || !std::isfinite(a.raMin))
        return;
    double start, end;
    RaRange(a.raMin, E, step, &start, &end);
    double tanEps = 0;
    if (ecliptic) {
        double T = (a.mjd.GetMJD() - 51544) / 36525;
        double epsDeg = 23.439291 - 0.01300417 * T - 1.64e-7 * T * T + 5.036e-7 * T * T * T;
        tanEps = std::tan(epsDeg * kPi / 180);
    }
    plat::Dc* dc = a.dib.hdc;
    plat::Colour c = ecliptic ? Pal(ePal::Ecliptic) : Pal(ePal::Equator);
    const TDrawScope penScope(a.draw, dc, plat::PenSolid, 1, c, c);
    long long n = Count(start, end, step);
    bool havePrev = false;
    double px = 0, py = 0;
    for (long long i = 0; i < n; ++i) {
        double t = start + static_cast<double>(i) * step;
        double d = ecliptic ? std::atan(tanEps * std::sin(t)) : 0.0;
        double x, y;
        if (!a.Projection(a.projection, t, d, a.ra, a.dec, &x, &y)) {
            havePrev = false;
            continue;
        }
        double X = ps * x + W / 2, Y = ps * y + H / 2;
        int x1, y1, x2, y2;
        if (havePrev && TAtlas::ClipLine(px, py, X, Y, W, H, &x1, &y1, &x2, &y2)) {
            dc->MoveTo(x1, y1);
            dc->LineTo(x2, y2);
        }
        px = X;
        py = Y;
        havePrev = true;
    }
}

void TAtlas::DrawEquator(int on)
{
    if (on != 1 || !dib.bits)
        return;
    TraceCircle(*this, false);
}

void TAtlas::DrawEcliptic(int on)
{
    if (on != 1 || !dib.bits)
        return;
    TraceCircle(*this, true);
}

// The grid only writes its lines and labels (in three colours), so a
// redraw of the same view copies the pixels kept from the last drawing.
void TAtlas::DrawGrid(int on)
{
    if (on != 1 || !dib.bits || width <= 0 || height <= 0 || scale <= 0)
        return;
    if (!std::isfinite(raMin) || !std::isfinite(raMax) || !std::isfinite(decMin) ||
        !std::isfinite(decMax))
        return;
    if (!TLayerCache::Usable(dib)) {
        DrawGridLines();
        return;
    }
    TLayerKey key = ViewKey();
    key.Add(sizeGrid);
    key.Add(gridKeepOutW);
    key.Add(gridKeepOutH);
    if (gridLayer_.Replay(key, dib))
        return;
    plat::Dc* dc = dib.hdc;
    const std::uint8_t used[3] = {dc->NearestIndex(Pal(ePal::GridMinor)),
                                  dc->NearestIndex(Pal(ePal::GridMajor)),
                                  dc->NearestIndex(Pal(ePal::GridText))};
    std::uint8_t unused = 0;
    while (std::find(std::begin(used), std::end(used), unused) != std::end(used))
        ++unused;
    // The grid leaves its text colour set and the background as it was.
    gridLayer_.Record(key, dib, unused, TLayerCache::kSetsTextColour, [this] { DrawGridLines(); });
}

void TAtlas::DrawGridLines()
{
    const GridFrame g = MakeGridFrame(*this);
    plat::Dc* dc = dib.hdc;
    const int oldBkMode = dc->GetBkMode();
    const plat::Colour oldBk = dc->GetBkColor();
    GridLine line(*this);
    // The hour angles of the parallels' points, the same for every parallel.
    const StepTable hours(g.parCount, [&](long long i) {
        return line.Ra0() - (g.raMajStart + static_cast<double>(i) * g.parStep);
    });
    {
        const TDrawScope penScope(draw, dc, plat::PenDot, 1, Pal(ePal::GridMinor),
                                  Pal(ePal::GridMinor));
        DrawMinorMeridians(g, line, dc);
    }
    const TTextScope fontScope(draw, dc, font, sizeGrid, 4, 0);
    GridLabels labels(dc, draw, width, height, draw.Px(gridKeepOutW), draw.Px(gridKeepOutH));
    {
        const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Pal(ePal::GridMajor),
                                  Pal(ePal::GridMajor));
        DrawMajorMeridians(*this, g, line, dc, labels);
    }
    {
        const TDrawScope penScope(draw, dc, plat::PenDot, 1, Pal(ePal::GridMinor),
                                  Pal(ePal::GridMinor));
        DrawMinorParallels(g, line, hours, dc);
    }
    {
        const TDrawScope penScope(draw, dc, plat::PenSolid, 1, Pal(ePal::GridMajor),
                                  Pal(ePal::GridMajor));
        DrawMajorParallels(*this, g, line, hours, dc, labels);
    }
    dc->SetBkMode(plat::BkTransparent);
    dc->SetTextColor(Pal(ePal::GridText));
    labels.Write();
    dc->SetBkMode(oldBkMode);
    dc->SetBkColor(oldBk);
}

void TAtlas::DrawConstellationNam(int on)
{
    if (on != 1 || !dib.bits)
        return;
    const int W = width, H = height, ps = PixelScale();
    plat::Dc* dc = dib.hdc;
    const TTextScope fontScope(draw, dc, font, sizeName, 4, 0);
    const int oldBkMode = dc->SetBkMode(plat::BkOpaque);
    // Names stand on boxes of the plain green entry.
    const plat::Colour oldBk = dc->SetBkColor(Pal(ePal::Green));
    dc->SetTextColor(Pal(ePal::ConstellationName));
    for (int i = 1; i <= 89; ++i) {
        double x, y;
        if (!Projection(projection, cons.labelRa[i], cons.labelDec[i], ra, dec, &x, &y))
            continue;
        int X = ToPixel(ps * x + W / 2), Y = ToPixel(ps * y + H / 2);
        if (!(0 < X && X < W && 0 < Y && Y < H))
            continue;
        const char* name = language == 0 ? cons.GetNameJpnC(i) : cons.GetNameSciC(i);
        int len = static_cast<int>(strnlen(name, 20));
        plat::Size ext = dc->GetTextExtent(name, len);
        dc->TextOut(X - ext.cx / 2, Y, name, len);
    }
    dc->SetBkMode(oldBkMode);
    dc->SetBkColor(oldBk);
}
