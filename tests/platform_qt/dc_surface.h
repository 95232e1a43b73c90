#pragma once
// A small 8-bit surface with a drawing context and guard bytes around it,
// and a pen-and-brush pair, for the drawing-context tests.
#include "platform/qt/dc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace orvtest {

using plat::Bitmap;
using plat::Dc;
using plat::Rgb;

// Surface of w x h pixels inside a buffer with guard rows below and guard
// columns in the row padding, so writes outside the surface are visible.
struct Surface {
    static constexpr std::uint8_t kGuard = 0xEE;
    static constexpr int kGuardRows = 3;
    Bitmap bmp;
    Dc dc;
    Surface(int w, int h)
    {
        bmp.width = w;
        bmp.height = h;
        bmp.stride = w + 8;
        bmp.bits.assign(static_cast<std::size_t>(bmp.stride) * (h + kGuardRows), kGuard);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bmp.bits[static_cast<std::size_t>(y) * bmp.stride + x] = 0;
        // 0 black, 1 white, 2 red, 3 green, 4 blue, 5 grey; the rest black.
        const plat::Colour cols[] = {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 0, 0),
                                     Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(128, 128, 128)};
        for (int i = 0; i < 6; ++i)
            bmp.table[i] = {static_cast<std::uint8_t>(plat::BlueOf(cols[i])),
                            static_cast<std::uint8_t>(plat::GreenOf(cols[i])),
                            static_cast<std::uint8_t>(plat::RedOf(cols[i])), 0};
        dc.SelectBitmap(&bmp);
    }
    std::uint8_t At(int x, int y) const { return bmp.bits[static_cast<std::size_t>(y) * bmp.stride + x]; }
    bool GuardsIntact() const
    {
        for (int y = 0; y < bmp.height + kGuardRows; ++y)
            for (int x = 0; x < bmp.stride; ++x)
                if ((y >= bmp.height || x >= bmp.width) &&
                    bmp.bits[static_cast<std::size_t>(y) * bmp.stride + x] != kGuard)
                    return false;
        return true;
    }
    // Bounding box of pixels with the given index: {minX, minY, maxX, maxY}.
    std::array<int, 4> Box(std::uint8_t idx) const
    {
        std::array<int, 4> b{1 << 20, 1 << 20, -1, -1};
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x)
                if (At(x, y) == idx) {
                    b[0] = std::min(b[0], x);
                    b[1] = std::min(b[1], y);
                    b[2] = std::max(b[2], x);
                    b[3] = std::max(b[3], y);
                }
        return b;
    }
    int Count(std::uint8_t idx) const
    {
        int n = 0;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x)
                n += At(x, y) == idx;
        return n;
    }
};

struct Tools {
    plat::Pen pen;
    plat::Brush brush;
    Tools(plat::Colour p, plat::Colour b, int style = plat::PenSolid) : pen{style, 1, p}, brush{b, false} {}
    void Select(Dc& dc)
    {
        dc.SelectPen(&pen);
        dc.SelectBrush(&brush);
    }
};

} // namespace orvtest
