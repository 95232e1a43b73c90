#pragma once
// Cases of the chart-fill helpers of render/milkyfill.h (ring stepping, the
// larger or smaller value, segment intersection, the angle about a centre):
// the table the helpers are tested against, and that the atlas and the
// planisphere, which hand the same helpers on, are compared over.
#include "platform/constants.h"
#include "render/milkyfill.h"

#include <gtest/gtest.h>

namespace orvtest {

struct sRingCase {
    int i, n, dec, inc;
};
inline constexpr sRingCase kRingCases[] = {{1, 5, 5, 2}, {5, 5, 4, 1}, {3, 5, 2, 4}, {2, 5, 1, 3},
                                           {1, 1, 1, 1}};

struct sMinMaxCase {
    int a, b, wantMax, result;
};
inline constexpr sMinMaxCase kMinMaxCases[] = {
    {3, 7, 1, 7}, {3, 7, 0, 3}, {3, -7, 1, 3}, {3, -7, 0, -7}, {4, 4, 0, 4}};

struct sKoutenCase {
    int ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
    int result;
    int x, y; // the point, where the lines meet (result below 4)
};
inline constexpr sKoutenCase kKoutenCases[] = {
    {-10, 20, 10, 20, 0, 0, 0, 80, 3, 0, 20},  // crossing
    {0, 0, 10, 10, 0, 10, 10, 0, 3, 5, 5},     // crossing diagonals
    {10, 20, 30, 20, 0, 0, 0, 80, 2, 0, 20},   // only on the second segment
    {0, 0, 10, 10, 0, 5, 10, 15, 5, 0, 0},     // parallel
    {0, 0, 0, 10, 5, 0, 5, 10, 4, 0, 0},       // both vertical
    {0, 0, 10, 0, 0, 5, 10, 5, 5, 0, 0},       // both horizontal
};

struct sAngleCase {
    double x1, y1, cx, cy, x2, y2, want;
};
// From "up" about the centre: left a quarter turn, down a half, right three
// quarters (counter-clockwise on the screen), up itself none.
inline constexpr sAngleCase kAngleCases[] = {
    {50, 0, 50, 40, 0, 40, kPi / 2},  {50, 0, 50, 40, 50, 90, kPi},
    {50, 0, 50, 40, 90, 40, 3 * kPi / 2}, {50, 0, 50, 40, 50, 10, 0},
    {50, 0, 50, 50, 100, 50, 3 * kPi / 2},
};

// A class that hands the helpers on gives the helpers' results on every case.
template <class Chart>
void ExpectFillHelpersOf()
{
    for (const auto& r : kRingCases) {
        EXPECT_EQ(Chart::DecI(r.i, r.n), DecI(r.i, r.n));
        EXPECT_EQ(Chart::IncI(r.i, r.n), IncI(r.i, r.n));
    }
    for (const auto& m : kMinMaxCases)
        EXPECT_EQ(Chart::MinMax(m.a, m.b, m.wantMax), MinMax(m.a, m.b, m.wantMax));
    for (const auto& a : kAngleCases)
        EXPECT_EQ(Chart::NAIKAKU(a.x1, a.y1, a.cx, a.cy, a.x2, a.y2),
                  NAIKAKU(a.x1, a.y1, a.cx, a.cy, a.x2, a.y2));
    for (const auto& k : kKoutenCases) {
        int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
        EXPECT_EQ(Chart::Kouten(k.ax1, k.ay1, k.ax2, k.ay2, k.bx1, k.by1, k.bx2, k.by2, x1, y1),
                  Kouten(k.ax1, k.ay1, k.ax2, k.ay2, k.bx1, k.by1, k.bx2, k.by2, x2, y2));
        EXPECT_EQ(x1, x2);
        EXPECT_EQ(y1, y2);
    }
}

} // namespace orvtest
