// Cutting outlines into visible runs, closing them along the frame, and the
// atlas's Milky Way layer.
#include "render/atlas.h"
#include "platform/constants.h"
#include "render/milkyfill.h"

#include "support/fill_helper_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using P = plat::Point;

// Outline points given directly as pixels; x beyond 1e5 marks a point on
// the far side of the projection.
struct Outline {
    std::vector<double> x, y;
    Outline(std::initializer_list<P> pts)
    {
        for (const P& p : pts) {
            x.push_back(p.x);
            y.push_back(p.y);
        }
    }
};

const TMilkyFill::Projector kPixels = [](double x, double y, int* px, int* py) {
    if (x > 1e5)
        return false;
    *px = static_cast<int>(x);
    *py = static_cast<int>(y);
    return true;
};

std::vector<std::vector<P>> Assemble(int W, int H, const std::vector<Outline>& outlines)
{
    TMilkyFill fill(W, H);
    for (const Outline& o : outlines)
        fill.AddOutline(o.x.data(), o.y.data(), static_cast<int>(o.x.size()), kPixels);
    return fill.Assemble();
}

bool Same(const std::vector<P>& a, const std::vector<P>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

std::string Dump(const std::vector<std::vector<P>>& polys)
{
    std::string s;
    for (const auto& p : polys) {
        s += "[";
        for (const P& q : p)
            s += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
        s += "]";
    }
    return s;
}

TEST(MilkyFill, SharedHelpers)
{
    for (const auto& r : orvtest::kRingCases) {
        EXPECT_EQ(DecI(r.i, r.n), r.dec) << r.i << "/" << r.n;
        EXPECT_EQ(IncI(r.i, r.n), r.inc) << r.i << "/" << r.n;
    }
    for (const auto& m : orvtest::kMinMaxCases)
        EXPECT_EQ(MinMax(m.a, m.b, m.wantMax), m.result) << m.a << " " << m.b << " " << m.wantMax;
    for (const auto& k : orvtest::kKoutenCases) {
        int x = -1, y = -1;
        EXPECT_EQ(Kouten(k.ax1, k.ay1, k.ax2, k.ay2, k.bx1, k.by1, k.bx2, k.by2, x, y), k.result)
            << k.ax1 << "," << k.ay1 << " " << k.bx1 << "," << k.by1;
        if (k.result < 4) {
            EXPECT_EQ(x, k.x);
            EXPECT_EQ(y, k.y);
        }
    }
    for (const auto& a : orvtest::kAngleCases)
        EXPECT_NEAR(NAIKAKU(a.x1, a.y1, a.cx, a.cy, a.x2, a.y2), a.want, 1e-12) << a.x2 << "," << a.y2;
}

TEST(MilkyFill, AssemblyCases)
{
    const double far = 1e6;
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        std::vector<std::vector<P>> expected;
    } cases[] = {
        {"wholly on the far side",
         {Outline{{int(far), 10}, {int(far), 20}, {int(far), 30}}},
         {}},
        {"wholly outside the frame, no crossing",
         {Outline{{-50, -50}, {-10, -50}, {-10, -10}}},
         {}},
        {"leaves left, returns at the top: closed through corner 1",
         {Outline{{20, -20}, {20, 40}, {-20, 40}, {-20, -20}}},
         {{{20, 0}, {20, 40}, {0, 40}, {0, 0}}}},
        {"two runs ending on the bottom edge join along it",
         {Outline{{10, 100}, {10, 20}, {90, 20}, {90, 100}, {70, 100}, {70, 40}, {30, 40}, {30, 100}}},
         {{{10, 80}, {10, 20}, {90, 20}, {90, 80}, {70, 80}, {70, 40}, {30, 40}, {30, 80}}}},
        // From the left edge to the right edge at y = 20 and back at
        // y = 50: one polygon through no corner.
        {"a band across the frame",
         {Outline{{-20, 20}, {50, 20}, {120, 20}, {120, 50}, {50, 50}, {-20, 50}}},
         {{{0, 20}, {50, 20}, {100, 20}, {100, 50}, {50, 50}, {0, 50}}}},
        {"every point inside: one closed polygon",
         {Outline{{10, 10}, {50, 10}, {30, 60}}},
         {{{10, 10}, {50, 10}, {30, 60}}}},
        // The run of two points ends before the far-side point; moving
        // both its ends onto the frame along its only segment makes its
        // first and last points equal, so it is used up unfilled.
        {"a far-side point breaks the run",
         {Outline{{20, -20}, {20, 40}, {int(far), 0}, {-20, -20}}},
         {}},
    };
    for (const Case& c : cases) {
        auto polys = Assemble(100, 80, c.outlines);
        ASSERT_EQ(polys.size(), c.expected.size()) << c.name << ": " << Dump(polys);
        for (std::size_t i = 0; i < polys.size(); ++i)
            EXPECT_TRUE(Same(polys[i], c.expected[i])) << c.name << ": " << Dump(polys);
    }
}

TEST(MilkyFill, CutsRunsAtOutsideAndFarPoints)
{
    TMilkyFill fill(100, 80);
    Outline o{{-10, 40}, {10, 40}, {20, 40}, {200, 40}, {300, 40}, {1000000, 40}, {30, 30}, {40, 30}, {-5, 30}};
    fill.AddOutline(o.x.data(), o.y.data(), static_cast<int>(o.x.size()), kPixels);
    // Run 1 starts at the outside point before the inside ones and ends at
    // the first outside point after them; after the far-side point no run
    // may start with it, so run 2 starts at (30,30) and ends at (-5,30).
    ASSERT_EQ(fill.Runs().size(), 2u);
    EXPECT_EQ(fill.Runs()[0].x, (std::vector<double>{-10, 10, 20, 200}));
    EXPECT_EQ(fill.Runs()[1].x, (std::vector<double>{30, 40, -5}));
}

TEST(MilkyFill, FilledPixelsStayInsideTheFrame)
{
    // A drawn area of 60 x 40 on a 100 x 70 surface; an outline reaching far
    // beyond it on every side.
    plat::Bitmap bmp;
    bmp.width = 100;
    bmp.height = 70;
    bmp.stride = 100;
    bmp.bits.assign(100 * 70, 0);
    bmp.table[1] = {40, 8, 24, 0};
    plat::Dc dc;
    dc.SelectBitmap(&bmp);
    plat::Pen pen{0, 1, plat::Rgb(24, 8, 40)};
    plat::Brush brush{plat::Rgb(24, 8, 40), false};
    dc.SelectPen(&pen);
    dc.SelectBrush(&brush);
    TMilkyFill fill(60, 40);
    Outline o{{-500, 10}, {30, 10}, {30, 30}, {900, 30}, {900, 900}, {-500, 900}};
    fill.AddOutline(o.x.data(), o.y.data(), static_cast<int>(o.x.size()), kPixels);
    fill.Fill(&dc);
    int inside = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x) {
            bool set = bmp.bits[static_cast<std::size_t>(y) * 100 + x] == 1;
            if (x > 60 || y > 40) {
                ASSERT_FALSE(set) << x << "," << y;
            }
            inside += set;
        }
    EXPECT_GT(inside, 60 * 10);
    EXPECT_EQ(bmp.bits[20 * 100 + 45], 0) << "right of the notch stays empty";
    EXPECT_EQ(bmp.bits[5 * 100 + 10], 0) << "above the outline stays empty";
    EXPECT_EQ(bmp.bits[35 * 100 + 45], 1);
}

TEST(AtlasMilkyway, SwitchAndFrame)
{
    // Centre in Cygnus, drawn area smaller than the surface.
    TAtlas a(1, 400, 300);
    a.SetWidth(300);
    a.SetHeight(200);
    a.SetScale(1000);
    a.SetRa(20.4 * kPiShort / 12);
    a.SetDec(40 * kPiShort / 180);
    a.SetConstellation(0);
    a.SetGrid(0);
    a.SetStarName(0);
    a.SetMilkyway(1);
    a.DrawAtlas();
    int milky = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            bool m = a.dib.bits[static_cast<std::size_t>(y) * a.dib.stride + x] == 55;
            if (x > 300 || y > 200) {
                ASSERT_FALSE(m) << x << "," << y;
            }
            milky += m;
        }
    EXPECT_GT(milky, 300 * 200 / 10);
    a.SetMilkyway(0);
    a.DrawAtlas();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_NE(a.dib.bits[static_cast<std::size_t>(y) * a.dib.stride + x], 55);
}

} // namespace
