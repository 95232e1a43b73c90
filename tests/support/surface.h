#pragma once
// Reading the pixels of an 8-bit chart surface in tests.
#include "render/dib.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace orvtest {

// Palette index of pixel (x, y); the caller keeps (x, y) on the surface.
inline std::uint8_t Px(const TDIB& d, int x, int y)
{
    return d.bits[static_cast<std::size_t>(y) * d.stride + x];
}

// The same for a chart that owns its surface (the atlas, the planisphere).
template <class Chart>
    requires requires(const Chart& c) { c.dib; }
std::uint8_t Px(const Chart& c, int x, int y)
{
    return Px(c.dib, x, y);
}

// Pixels of palette index idx in the rectangle x0..x1 x y0..y1 (inclusive,
// cut to the surface).
inline int CountIn(const TDIB& d, int idx, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, d.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, d.width - 1); ++x)
            n += Px(d, x, y) == idx;
    return n;
}

} // namespace orvtest
