// The ink plane: masks gathered in it and written in one pass set exactly
// the pixels that setting each mask's pixels one by one sets, cut to the
// clip and the surface, in whatever order they come.
#include "platform/qt/dc.h"
#include "platform/qt/ink_plane.h"
#include "platform_qt/dc_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using orvtest::Surface;

// A mask of w x h with a scattered pattern that reaches every edge.
plat::BitMask Pattern(int w, int h, int seed)
{
    plat::BitMask m;
    m.Reset(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * 7 + y * 13 + seed) % 5 < 2 || x == 0 || x == w - 1 || y == h - 1)
                m.Set(x, y);
    m.FindRows();
    return m;
}

TEST(InkPlane, GatheredMasksSetTheirPixelsCutToClipAndSurface)
{
    const int W = 150, H = 40;
    struct Place {
        int mask;
        long long left, top;
        int clipW, clipH;
    };
    const plat::BitMask masks[] = {Pattern(10, 9, 0), Pattern(64, 5, 1), Pattern(70, 12, 2),
                                   Pattern(130, 3, 3)};
    const Place places[] = {
        {0, 3, 2, W, H},      {0, 64, 10, W, H},   {0, 60, 10, W, H},    {0, -4, 30, W, H},
        {0, 145, 35, W, H},   {0, 20, -5, W, H},   {0, 20, 20, 25, 25},  {1, 0, 0, W, H},
        {1, 1, 6, W, H},      {1, 63, 12, W, H},   {1, -63, 18, W, H},   {1, 100, 30, W, H},
        {2, 5, 20, W, H},     {2, 90, 1, 120, H},  {2, -70, 3, W, H},    {2, 200, 3, W, H},
        {3, 7, 36, W, H},     {3, -100, 0, W, H},  {3, 19, 15, 1000, 1000},
    };
    // Every order of the same marks gives the same picture.
    std::vector<int> order(std::size(places));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::vector<std::uint8_t> first;
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(testing::Message() << "order " << turn);
        if (turn == 1)
            std::reverse(order.begin(), order.end());
        if (turn == 2)
            std::rotate(order.begin(), order.begin() + 7, order.end());
        Surface s(W, H), want(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                s.bmp.bits[static_cast<std::size_t>(y) * s.bmp.stride + x] =
                    want.bmp.bits[static_cast<std::size_t>(y) * want.bmp.stride + x] = (x + 2 * y) % 7 == 0 ? 5 : 0;
        plat::InkPlane plane;
        plane.Begin(W, H);
        for (int k : order) {
            const Place& p = places[k];
            const plat::BitMask& m = masks[p.mask];
            plane.Add(p.left, p.top, m, p.clipW, p.clipH);
            for (int y = 0; y < m.height; ++y)
                for (int x = 0; x < m.width; ++x) {
                    const long long px = p.left + x, py = p.top + y;
                    const bool set = (m.rows[static_cast<std::size_t>(y) * m.words + x / 64] >> (x % 64)) & 1;
                    if (set && px >= 0 && py >= 0 && px < std::min(W, p.clipW) && py < std::min(H, p.clipH))
                        want.bmp.bits[static_cast<std::size_t>(py) * want.bmp.stride + px] = 2;
                }
        }
        plane.Write(s.bmp, 2);
        EXPECT_EQ(s.bmp.bits, want.bmp.bits);
        EXPECT_TRUE(s.GuardsIntact());
        if (turn == 0)
            first = s.bmp.bits;
        EXPECT_EQ(s.bmp.bits, first);
        // Written once, the plane is empty again.
        const std::vector<std::uint8_t> after = s.bmp.bits;
        s.bmp.bits.assign(s.bmp.bits.size(), 0);
        plane.Write(s.bmp, 2);
        EXPECT_EQ(std::count(s.bmp.bits.begin(), s.bmp.bits.end(), 2), 0);
    }
}

// A symbol's cells of one kind as a mask.
TEST(InkPlane, SymbolCellsOfOneKind)
{
    const char* rows[] = {".1.2", "1..1", "...."};
    plat::PixelSymbol sym;
    sym.width = 4;
    sym.height = 3;
    sym.rows = rows;
    const plat::BitMask ones = plat::BitMaskOf(sym, '1');
    EXPECT_EQ(ones.rows, (std::vector<std::uint64_t>{0b0010, 0b1001, 0}));
    EXPECT_EQ(ones.firstRow, 0);
    EXPECT_EQ(ones.lastRow, 2);
    const plat::BitMask twos = plat::BitMaskOf(sym, '2');
    EXPECT_EQ(twos.rows, (std::vector<std::uint64_t>{0b1000, 0, 0}));
    EXPECT_EQ(twos.lastRow, 1);
}

} // namespace
