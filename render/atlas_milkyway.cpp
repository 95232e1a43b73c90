// The Milky Way layer: the two outlines cut to the chart and filled.
#include "render/atlas.h"

#include "render/milkyfill.h"

#include <cmath>
#include <vector>

void TAtlas::DrawMilkyway(int on)
{
    if (on != 1 || !dib.bits)
        return;
    const int W = width, H = height, ps = PixelScale();
    TMilkyFill fill(W, H);
    auto project = [this, W, H, ps](double r, double d, int* x, int* y) {
        double px, py;
        if (!Projection(projection, r, d, ra, dec, &px, &py))
            return false;
        *x = ToPixel(ps * px + W / 2);
        *y = ToPixel(ps * py + H / 2);
        return true;
    };
    // Edges near the picture get points at most a quarter of the picture
    // apart, so an edge crossing the picture always has points inside it.
    const double reach = std::hypot(W, H) / 2.0 / ps + 0.05;
    const double step = std::max(1, std::min(W, H) / 4) / static_cast<double>(ps);
    auto add = [&](const double* r, const double* d, int n) {
        // The outline in the point order whose right-hand side is the band.
        std::vector<double> ro, dd, rd, ddn;
        for (int i : FillOrder(r, d, n)) {
            ro.push_back(r[i]);
            dd.push_back(d[i]);
        }
        Densify(ro.data(), dd.data(), n, ra, dec, reach, step, rd, ddn);
        if (fill.AddOutline(rd.data(), ddn.data(), static_cast<int>(rd.size()), project) == 0 &&
            EnclosesCentre(ro.data(), dd.data(), n, ra, dec))
            fill.AddFrame(); // the picture lies wholly inside the band
    };
    add(milky.ra1, milky.dec1, milky.count1);
    add(milky.ra2, milky.dec2, milky.count2);
    plat::Dc* dc = dib.hdc;
    const TDrawScope penScope(draw, dc, 0, 1, 0x02280818, 0x02280818);
    fill.Fill(dc);
}
