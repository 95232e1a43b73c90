// The field-of-view layer: eyepiece, finder and reflex-finder circles at the
// chart's centre, each labelled with its true field at its upper right.
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "platform/constants.h"

#include <algorithm>
#include <cmath>

void TAtlas::DrawFovCircles()
{
    plat::Dc* dc = dib.hdc;
    if (fovCircles.empty() || !dc)
        return;
    const int W = width, H = height, cx = W / 2, cy = H / 2;
    const int sc = scale != 0 ? scale : 200;
    // A circle far larger than the chart shows nothing of itself; one under
    // two pixels is a dot.
    const double maxR = 4.0 * std::max(W, H) + 16;
    const TDrawScope penScope(draw, dc, 0, 1, Pal(ePal::Red), Pal(ePal::Black));
    const TTextScope fontScope(draw, dc, font, sizeGrid, 4, 0);
    const int oldBk = dc->SetBkMode(plat::BkTransparent);
    dc->SetTextColor(Pal(ePal::Red));
    for (const sFovCircle& c : fovCircles) {
        const double r = sc * c.diameterDeg * kDeg / 2;
        if (!(r >= 2 && r <= maxR))
            continue;
        const int ri = static_cast<int>(std::lround(r));
        dc->Arc(cx - ri, cy - ri, cx + ri + 1, cy + ri + 1, cx + ri, cy, cx + ri, cy);
        if (c.label.empty())
            continue;
        // The label sits outside the circle on its upper-right diagonal.
        const plat::Size ext = dc->GetTextExtent(c.label.c_str(), static_cast<int>(c.label.size()));
        const int lx = cx + static_cast<int>(r * 0.7071) + 2;
        const int ly = cy - static_cast<int>(r * 0.7071) - ext.cy;
        if (lx < W && ly + ext.cy > 0 && lx + ext.cx > 0 && ly < H)
            dc->TextOut(lx, ly, c.label.c_str(), static_cast<int>(c.label.size()));
    }
    dc->SetBkMode(oldBk);
}
