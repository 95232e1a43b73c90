#pragma once
// Cutting and filling of closed sky outlines that are only partly on a
// rectangular chart (the Milky Way). Each outline is projected point by
// point, cut into the runs that are visible, the run ends are moved onto the
// frame of the drawn area, and the runs are closed into polygons by walking
// along the frame and its corners. The projection is the caller's, so the
// atlas and the planisphere share this procedure.
#include "platform/qt/dc.h"

#include <functional>
#include <vector>

// Intersection of segment A (ax1, ay1)-(ax2, ay2) with segment B: 4 or 5 for
// parallel lines (no point); otherwise the point of the two lines, truncated,
// in (x, y), with bit 0 set when it lies in A's bounding box and bit 1 when
// in B's (3 = the segments cross).
int Kouten(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2, int& x, int& y);

// Counter-clockwise screen angle from direction (x1 - cx, y1 - cy) to
// direction (x2 - cx, y2 - cy), in [0, 2 pi).
double NAIKAKU(double x1, double y1, double cx, double cy, double x2, double y2);

// Ring stepping over points 1..n.
inline int DecI(int i, int n) { return i == 1 ? n : i - 1; }
inline int IncI(int i, int n) { return i == n ? 1 : i + 1; }
inline int MinMax(int a, int b, int wantMax) { return wantMax ? (a > b ? a : b) : (a < b ? a : b); }

// The frame walk fills the side of each run that lies to the right of its
// direction of travel on a chart with east to the left and north up. Returns
// the outline's point order (0-based indices) that runs that way round, so
// the filled side is the smaller area the outline encloses, whatever order
// the outline's table was written in.
std::vector<int> FillOrder(const double* ra, const double* dec, int n);

// Inserts points along the great circles of the segments that come within
// `reach` radians of (ra0, dec0), so that no such segment is longer than
// `step` radians: a chart zoomed in on the band still finds points of its
// edges inside the picture. Other segments are kept as they are.
void Densify(const double* ra, const double* dec, int n, double ra0, double dec0, double reach,
             double step, std::vector<double>& raOut, std::vector<double>& decOut);

// True when (ra0, dec0) lies in the area on the right-hand side of the
// outline (in fill order, see FillOrder).
bool EnclosesCentre(const double* ra, const double* dec, int n, double ra0, double dec0);

class TMilkyFill {
public:
    // Returns false when the point breaks the outline (it lies beyond the
    // projection's limit); otherwise its pixel in (x, y).
    using Projector = std::function<bool(double ra, double dec, int* x, int* y)>;

    // Drawn area 0..w x 0..h.
    TMilkyFill(int w, int h) : w_(w), h_(h) {}

    // Projects one closed outline of n points and cuts it into runs. An
    // outline whose points all lie inside the area becomes one closed
    // polygon of its own.
    // Returns the number of runs and closed polygons it produced.
    int AddOutline(const double* ra, const double* dec, int n, const Projector& project);

    // Adds the whole drawn area as a polygon (for an outline that encloses
    // the picture without crossing it).
    void AddFrame();

    // Moves run ends onto the frame, orders the frame entries and assembles
    // the polygons; returns them (each to be drawn as a filled polygon).
    const std::vector<std::vector<plat::Point>>& Assemble();

    // Assembles and draws every polygon with the context's pen and brush.
    void Fill(plat::Dc* dc);

    struct Run {
        std::vector<double> x, y;
    };
    const std::vector<Run>& Runs() const { return runs_; }

private:
    int w_, h_;
    std::vector<Run> runs_;
    std::vector<std::vector<plat::Point>> closed_; // outlines wholly inside
    std::vector<std::vector<plat::Point>> polygons_;
};
