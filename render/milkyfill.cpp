#include "render/milkyfill.h"
#include "platform/constants.h"

#include <algorithm>
#include <cmath>

namespace {

// Direction of (dx, dy), counter-clockwise on the screen from +x (screen y
// grows downward), in [0, 2 pi).
double ScreenDirection(double dx, double dy)
{
    if (std::fabs(dx) < 1e-14)
        return dy >= 0 ? 3 * kPi / 2 : kPi / 2;
    double a = -std::atan(dy / dx);
    if (dx < 0)
        a += kPi;
    else if (dy > 0)
        a += 2 * kPi;
    return a;
}

int Trunc(double v)
{
    if (v > 2e9)
        return 2000000000;
    if (v < -2e9)
        return -2000000000;
    return static_cast<int>(v);
}

void Offsets(double ra, double dec, double ra0, double dec0, double& x, double& y);

} // namespace

int Kouten(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2, int& x, int& y)
{
    double px, py;
    double adx = static_cast<double>(ax2) - ax1, bdx = static_cast<double>(bx2) - bx1;
    if (adx == 0 && bdx == 0)
        return 4;
    if (adx == 0) {
        double mb = (static_cast<double>(by2) - by1) / bdx;
        px = ax1;
        py = mb * (px - bx1) + by1;
    } else if (bdx == 0) {
        double ma = (static_cast<double>(ay2) - ay1) / adx;
        px = bx1;
        py = ma * (px - ax1) + ay1;
    } else {
        double ma = (static_cast<double>(ay2) - ay1) / adx;
        double mb = (static_cast<double>(by2) - by1) / bdx;
        if (ma == mb)
            return 5;
        double ca = ay1 - ma * ax1, cb = by1 - mb * bx1;
        px = (cb - ca) / (ma - mb);
        py = ma * px + ca;
    }
    x = Trunc(px);
    y = Trunc(py);
    int r = 0;
    if (x >= MinMax(ax1, ax2, 0) && x <= MinMax(ax1, ax2, 1) && y >= MinMax(ay1, ay2, 0) &&
        y <= MinMax(ay1, ay2, 1))
        r |= 1;
    if (x >= MinMax(bx1, bx2, 0) && x <= MinMax(bx1, bx2, 1) && y >= MinMax(by1, by2, 0) &&
        y <= MinMax(by1, by2, 1))
        r |= 2;
    return r;
}

double NAIKAKU(double x1, double y1, double cx, double cy, double x2, double y2)
{
    double a1 = ScreenDirection(x1 - cx, y1 - cy);
    double a2 = ScreenDirection(x2 - cx, y2 - cy);
    double d = a2 - a1;
    if (d < 0)
        d += 2 * kPi;
    return d;
}

std::vector<int> FillOrder(const double* ra, const double* dec, int n)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    if (!ra || !dec || n < 3)
        return order;
    // Centre of the outline: the mean of its unit vectors.
    double cx = 0, cy = 0, cz = 0;
    for (int i = 0; i < n; ++i) {
        cx += std::cos(dec[i]) * std::cos(ra[i]);
        cy += std::cos(dec[i]) * std::sin(ra[i]);
        cz += std::sin(dec[i]);
    }
    double ra0 = std::atan2(cy, cx), dec0 = std::atan2(cz, std::hypot(cx, cy));
    // Azimuthal equidistant offsets about that centre (east to the left,
    // north up, as on the chart), then the shoelace sum in screen axes.
    std::vector<double> x(static_cast<std::size_t>(n)), y(x.size());
    for (int i = 0; i < n; ++i)
        Offsets(ra[i], dec[i], ra0, dec0, x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]);
    double area = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t a = static_cast<std::size_t>(i), b = static_cast<std::size_t>((i + 1) % n);
        area += x[a] * y[b] - x[b] * y[a];
    }
    if (area < 0)
        std::reverse(order.begin(), order.end());
    return order;
}

namespace {

// Unrestricted azimuthal equidistant offsets about (ra0, dec0), east to the
// left and north up.
void Offsets(double ra, double dec, double ra0, double dec0, double& x, double& y)
{
    double s0 = std::sin(dec0), c0 = std::cos(dec0);
    double H = ra0 - ra;
    double k = std::clamp(std::sin(dec) * s0 + std::cos(dec) * c0 * std::cos(H), -1.0, 1.0);
    double q = std::sqrt(1 - k * k);
    double f = q > 1e-14 ? std::acos(k) / q : 1.0;
    x = f * std::cos(dec) * std::sin(H);
    y = f * (std::cos(H) * std::cos(dec) * s0 - std::sin(dec) * c0);
}

double Distance(double ra1, double dec1, double ra2, double dec2)
{
    double k = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    return std::acos(std::clamp(k, -1.0, 1.0));
}

} // namespace

void Densify(const double* ra, const double* dec, int n, double ra0, double dec0, double reach,
             double step, std::vector<double>& raOut, std::vector<double>& decOut)
{
    raOut.clear();
    decOut.clear();
    if (!ra || !dec || n < 1)
        return;
    constexpr int kMaxInserted = 4096;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        raOut.push_back(ra[i]);
        decOut.push_back(dec[i]);
        double len = Distance(ra[i], dec[i], ra[j], dec[j]);
        if (!(step > 0) || len <= step || len < 1e-12 || len > kPi - 1e-6)
            continue;
        if (Distance(ra[i], dec[i], ra0, dec0) > reach + len &&
            Distance(ra[j], dec[j], ra0, dec0) > reach + len)
            continue;
        int parts = static_cast<int>(std::min<double>(std::ceil(len / step), kMaxInserted));
        double ax = std::cos(dec[i]) * std::cos(ra[i]), ay = std::cos(dec[i]) * std::sin(ra[i]),
               az = std::sin(dec[i]);
        double bx = std::cos(dec[j]) * std::cos(ra[j]), by = std::cos(dec[j]) * std::sin(ra[j]),
               bz = std::sin(dec[j]);
        double sl = std::sin(len);
        for (int k = 1; k < parts; ++k) {
            double t = static_cast<double>(k) / parts;
            double wa = std::sin((1 - t) * len) / sl, wb = std::sin(t * len) / sl;
            double x = wa * ax + wb * bx, y = wa * ay + wb * by, z = wa * az + wb * bz;
            double r = std::atan2(y, x);
            if (r < 0)
                r += 2 * kPi;
            raOut.push_back(r);
            decOut.push_back(std::atan2(z, std::hypot(x, y)));
        }
    }
}

bool EnclosesCentre(const double* ra, const double* dec, int n, double ra0, double dec0)
{
    if (!ra || !dec || n < 3)
        return false;
    // Winding of the outline about the centre in screen axes (y down): +1
    // when the centre lies on the right-hand side of every edge's travel.
    double total = 0;
    double px, py;
    Offsets(ra[n - 1], dec[n - 1], ra0, dec0, px, py);
    for (int i = 0; i < n; ++i) {
        double x, y;
        Offsets(ra[i], dec[i], ra0, dec0, x, y);
        double d = std::atan2(y, x) - std::atan2(py, px);
        while (d > kPi)
            d -= 2 * kPi;
        while (d < -kPi)
            d += 2 * kPi;
        total += d;
        px = x;
        py = y;
    }
    return total > kPi;
}

void TMilkyFill::AddFrame()
{
    closed_.push_back({{0, 0}, {w_, 0}, {w_, h_}, {0, h_}});
}

int TMilkyFill::AddOutline(const double* ra, const double* dec, int n, const Projector& project)
{
    if (!ra || !dec || n < 2)
        return 0;
    const std::size_t runsBefore = runs_.size();
    // Points 1..n; index 0 unused.
    std::vector<int> px(static_cast<std::size_t>(n) + 1), py(px.size()), st(px.size());
    int first = 0;
    for (int i = 1; i <= n; ++i) {
        int x = 0, y = 0;
        if (!project(ra[i - 1], dec[i - 1], &x, &y)) {
            st[i] = -1;
        } else {
            st[i] = (x >= 0 && x <= w_ && y >= 0 && y <= h_) ? 1 : 0;
        }
        px[i] = x;
        py[i] = y;
        if (first == 0 && st[i] != 1)
            first = i;
    }
    if (first == 0) {
        // Every point is inside: the outline is one closed polygon.
        std::vector<plat::Point> poly;
        for (int i = 1; i <= n; ++i)
            poly.push_back({px[i], py[i]});
        closed_.push_back(std::move(poly));
        return 1;
    }
    int L = first;
    bool inRun = false;
    Run cur;
    auto append = [&](int i) {
        cur.x.push_back(px[i]);
        cur.y.push_back(py[i]);
    };
    for (int step = 0; step < n + 1; ++step) {
        if (inRun) {
            if (st[L] == -1) {
                inRun = false;
                runs_.push_back(std::move(cur));
                cur = Run{};
            } else {
                append(L);
                if (st[L] == 0) {
                    inRun = false;
                    runs_.push_back(std::move(cur));
                    cur = Run{};
                }
            }
        } else if (st[L] == 1 && st[DecI(L, n)] != -1) {
            inRun = true;
            cur = Run{};
            append(DecI(L, n));
            append(L);
        }
        L = IncI(L, n);
    }
    if (inRun) {
        append(L);
        runs_.push_back(std::move(cur));
    }
    return static_cast<int>(runs_.size() - runsBefore);
}

namespace {

using Run = TMilkyFill::Run;
using Polygon = std::vector<plat::Point>;

// Moves both ends of every run onto the frame edge its last segment
// crosses (edges in the order top, right, bottom, left).
void MoveRunEndsToFrame(std::vector<Run>& runs, int W, int H)
{
    const int edges[4][4] = {{0, 0, W, 0}, {W, 0, W, H}, {W, H, 0, H}, {0, H, 0, 0}};
    for (Run& r : runs) {
        std::size_t m = r.x.size();
        if (m < 2)
            continue;
        for (int end = 0; end < 2; ++end) {
            std::size_t a = end == 0 ? 0 : m - 1;  // the point to move
            std::size_t b = end == 0 ? 1 : m - 2;  // its neighbour in the run
            for (const auto& e : edges) {
                int x = 0, y = 0;
                int k = Kouten(static_cast<int>(r.x[b]), static_cast<int>(r.y[b]),
                               static_cast<int>(r.x[a]), static_cast<int>(r.y[a]), e[0], e[1], e[2],
                               e[3], x, y);
                if (k == 3) {
                    r.x[a] = x;
                    r.y[a] = y;
                    break;
                }
            }
        }
    }
}

// One stop of the walk along the frame: a run's start (kind 0) or end
// (kind 1), a corner (kind 2, run = corner 1..4), or a used or closed run
// (kind 9); angle is its direction from the centre, from straight up.
struct FrameEntry {
    int run;
    int kind;
    double angle;
};

plat::Point Corner(int c, int W, int H)
{
    const int corners[4][2] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    return {corners[c - 1][0], corners[c - 1][1]};
}

// The run ends and the four corners in the order of their angles.
std::vector<FrameEntry> FrameEntries(const std::vector<Run>& runs, int W, int H)
{
    const double cx = W / 2.0, cy = H / 2.0, ux = W / 2.0, uy = 0.0;
    std::vector<FrameEntry> entries;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (run.x.empty())
            continue;
        double fx = run.x.front(), fy = run.y.front(), lx = run.x.back(), ly = run.y.back();
        bool closedRun = fx == lx && fy == ly;
        entries.push_back({static_cast<int>(r), closedRun ? 9 : 0, NAIKAKU(ux, uy, cx, cy, fx, fy)});
        entries.push_back({static_cast<int>(r), closedRun ? 9 : 1, NAIKAKU(ux, uy, cx, cy, lx, ly)});
    }
    for (int c = 1; c <= 4; ++c) {
        const plat::Point p = Corner(c, W, H);
        entries.push_back({c, 2, NAIKAKU(ux, uy, cx, cy, static_cast<double>(p.x),
                                         static_cast<double>(p.y))});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FrameEntry& a, const FrameEntry& b) { return a.angle < b.angle; });
    return entries;
}

// Closes the runs into polygons: from an unused run start, the run is
// followed to its end, then the frame backwards through corners and other
// runs until the walk comes back to the start. Every entry is passed at
// most once in all, so a malformed set of runs cannot loop.
void WalkFrame(std::vector<FrameEntry>& entries, const std::vector<Run>& runs, int W, int H,
               std::vector<Polygon>& out)
{
    // Positions 1..N as in the ring stepping.
    const int N = static_cast<int>(entries.size());
    auto at = [&](int pos) -> FrameEntry& { return entries[static_cast<std::size_t>(pos - 1)]; };
    auto endOf = [&](int run) {
        for (int p = 1; p <= N; ++p)
            if (at(p).kind == 1 && at(p).run == run)
                return p;
        return 0;
    };
    auto appendRun = [&](Polygon& poly, int run) {
        const Run& r = runs[static_cast<std::size_t>(run)];
        for (std::size_t i = 0; i < r.x.size(); ++i)
            poly.push_back({static_cast<int>(r.x[i]), static_cast<int>(r.y[i])});
    };
    int budget = N;
    while (budget > 0) {
        int S = 0;
        for (int p = 1; p <= N && S == 0; ++p)
            if (at(p).kind == 0)
                S = p;
        if (S == 0)
            break;
        Polygon poly;
        at(S).kind = 9;
        appendRun(poly, at(S).run);
        int L = endOf(at(S).run);
        if (L == 0)
            L = S;
        while (budget > 0) {
            --budget;
            L = DecI(L, N);
            if (L == S)
                break;
            FrameEntry& e = at(L);
            if (e.kind == 2) {
                poly.push_back(Corner(e.run, W, H));
            } else if (e.kind == 0) {
                e.kind = 9;
                appendRun(poly, e.run);
                int end = endOf(e.run);
                if (end != 0)
                    L = end;
            }
        }
        out.push_back(std::move(poly));
    }
}

} // namespace

const std::vector<std::vector<plat::Point>>& TMilkyFill::Assemble()
{
    polygons_.clear();
    MoveRunEndsToFrame(runs_, w_, h_);
    std::vector<FrameEntry> entries = FrameEntries(runs_, w_, h_);
    WalkFrame(entries, runs_, w_, h_, polygons_);
    for (const auto& c : closed_)
        polygons_.push_back(c);
    return polygons_;
}

void TMilkyFill::Fill(plat::Dc* dc)
{
    if (!dc)
        return;
    for (const auto& poly : Assemble())
        dc->Polygon(poly.data(), static_cast<int>(poly.size()));
}
