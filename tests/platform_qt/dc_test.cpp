// Drawing context: primitive semantics on 8-bit surfaces.
#include "platform/qt/dc.h"
#include "platform/qt/image.h"
#include "platform_qt/dc_surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using plat::Bitmap;
using plat::Dc;
using plat::Rgb;
using orvtest::Surface;
using orvtest::Tools;

TEST(DcMulDiv, RoundsLikeTheFontHeightRule)
{
    EXPECT_EQ(plat::MulDiv(9, 96, 72), 12);
    EXPECT_EQ(plat::MulDiv(8, 96, 72), 11); // 10.67 rounds up
    EXPECT_EQ(plat::MulDiv(-9, 96, 72), -12);
    EXPECT_EQ(plat::MulDiv(1, 1, 0), -1);
}

TEST(DcLine, EndPointExcludedAndPositionMoves)
{
    Surface s(10, 6);
    Tools t(Rgb(255, 0, 0), Rgb(0, 0, 0));
    t.Select(s.dc);
    s.dc.MoveTo(1, 2);
    s.dc.LineTo(6, 2);
    for (int x = 1; x <= 5; ++x)
        EXPECT_EQ(s.At(x, 2), 2) << x;
    EXPECT_EQ(s.At(6, 2), 0);
    EXPECT_EQ(s.At(0, 2), 0);
    EXPECT_EQ(s.dc.CurrentPosition().x, 6);
    // A following line starts at the end point and so sets it.
    s.dc.LineTo(6, 5);
    EXPECT_EQ(s.At(6, 2), 2);
    EXPECT_EQ(s.At(6, 4), 2);
    EXPECT_EQ(s.At(6, 5), 0);
}

TEST(DcLine, DiagonalAndSteepLinesAreConnected)
{
    Surface s(20, 20);
    Tools t(Rgb(255, 255, 255), 0);
    t.Select(s.dc);
    s.dc.MoveTo(2, 1);
    s.dc.LineTo(7, 18); // steep: one pixel per row
    for (int y = 1; y < 18; ++y) {
        int n = 0;
        for (int x = 0; x < 20; ++x)
            n += s.At(x, y) == 1;
        EXPECT_EQ(n, 1) << "row " << y;
    }
    EXPECT_EQ(s.At(2, 1), 1);
}

TEST(DcLine, DottedPenLeavesGapsAndOpaqueFillsThem)
{
    Surface s(30, 4);
    Tools t(Rgb(0, 255, 0), 0, plat::PenDot);
    t.Select(s.dc);
    s.dc.SetBkMode(plat::BkTransparent);
    s.dc.MoveTo(0, 1);
    s.dc.LineTo(30, 1);
    int on = 0, gap = 0;
    for (int x = 0; x < 30; ++x)
        (s.At(x, 1) == 3 ? on : gap) += 1;
    EXPECT_GT(on, 5);
    EXPECT_GT(gap, 5);
    s.dc.SetBkMode(plat::BkOpaque);
    s.dc.SetBkColor(Rgb(0, 0, 255));
    s.dc.MoveTo(0, 2);
    s.dc.LineTo(30, 2);
    for (int x = 0; x < 30; ++x)
        EXPECT_TRUE(s.At(x, 2) == 3 || s.At(x, 2) == 4) << x;
}

// A line one pixel wide (dotted or solid) or two pixels wide and solid
// leaves the same pixels on whether its gaps are left (transparent
// background) or filled (opaque): the two are traced by separate loops,
// which must agree step for step, for every direction and for lines that
// leave the surface, one after another so the dash position is carried
// from segment to segment. (The squares of a wider dotted pen's gaps cover
// part of its dots, so there the two differ by design.)
TEST(DcLine, NarrowLinesPutTheirPenPixelsAlikeWithGapsLeftOrFilled)
{
    const int W = 41, H = 29;
    const plat::Point path[] = {{3, 4},    {37, 9},   {20, 27},  {20, 2},   {-15, 14}, {60, 20},
                                {30, -40}, {31, 60},  {2, 2},    {2, 2},    {39, 27},  {-5, -5},
                                {40, 0},   {0, 28},   {100, 13}, {-90, 14}, {5, 5},    {6, 25}};
    const int n = static_cast<int>(std::size(path));
    int on = 0;
    for (const int width : {1, 2})
    for (const int style : {plat::PenSolid, plat::PenDot, plat::PenDash})
        for (int k = 1; k < n; ++k) {
            if (width == 2 && style != plat::PenSolid)
                continue;
            SCOPED_TRACE(testing::Message() << "width " << width << " style " << style << " segment " << k);
            Surface left(W, H), filled(W, H);
            Tools t(Rgb(0, 255, 0), 0, style);
            t.pen.width = width;
            t.Select(left.dc);
            t.Select(filled.dc);
            left.dc.SetBkMode(plat::BkTransparent);
            filled.dc.SetBkMode(plat::BkOpaque);
            filled.dc.SetBkColor(Rgb(0, 0, 255));
            for (Surface* s : {&left, &filled}) {
                // The segments before, far off the surface, carry the dash
                // position to this one.
                const int off = 100000;
                s->dc.MoveTo(path[0].x + off, path[0].y);
                for (int j = 1; j < k; ++j)
                    s->dc.LineTo(path[j].x + off, path[j].y);
                s->dc.MoveTo(path[k - 1].x, path[k - 1].y);
                s->dc.LineTo(path[k].x, path[k].y);
            }
            int wrong = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    on += left.At(x, y) == 3;
                    wrong += (left.At(x, y) == 3) != (filled.At(x, y) == 3);
                    wrong += left.At(x, y) != 3 && left.At(x, y) != 0;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_TRUE(left.GuardsIntact());
        }
    EXPECT_GT(on, 500);
}

// A pen of w pixels writes, at every step of the one-pixel line, the w x w
// square whose top-left corner is (w - 1) / 2 pixels up and left of it: the
// wide line is the thin line grown by that square, cut to the surface, and
// nothing lands beside it.
TEST(DcLine, WidePensGrowTheThinLineBySquares)
{
    struct Case {
        int width;
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {2, 3, 4, 25, 15},   {2, 20, 2, 4, 17},   {2, -3, -2, 31, 19}, // inside, steep, across
        {2, 0, 0, 29, 0},    {2, 29, 19, 29, 0},                       // along the edges
        {3, 2, 3, 26, 16},   {3, -4, 10, 33, 12}, {4, 5, 18, 27, 1},
        {9, 4, 4, 25, 15},   {8, -2, 19, 31, 0},
    };
    constexpr int W = 30, H = 20, M = 12; // M: margin of the reference surface
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " from " << c.x0 << "," << c.y0
                                        << " to " << c.x1 << "," << c.y1);
        // The thin line on a larger surface, so the steps just outside the
        // surface count too.
        Surface thin(W + 2 * M, H + 2 * M);
        Tools one(Rgb(255, 255, 255), 0);
        one.Select(thin.dc);
        thin.dc.MoveTo(c.x0 + M, c.y0 + M);
        thin.dc.LineTo(c.x1 + M, c.y1 + M);
        Surface wide(W, H);
        Tools t(Rgb(255, 255, 255), 0);
        t.pen.width = c.width;
        t.Select(wide.dc);
        wide.dc.MoveTo(c.x0, c.y0);
        wide.dc.LineTo(c.x1, c.y1);
        const int lo = -(c.width - 1) / 2;
        int differ = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool covered = false;
                for (int dy = 0; dy < c.width && !covered; ++dy)
                    for (int dx = 0; dx < c.width && !covered; ++dx) {
                        const int tx = x - lo - dx + M, ty = y - lo - dy + M;
                        covered = tx >= 0 && ty >= 0 && tx < W + 2 * M && ty < H + 2 * M &&
                                  thin.At(tx, ty) == 1;
                    }
                differ += (wide.At(x, y) == 1) != covered;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(wide.Count(1), 0);
        EXPECT_TRUE(wide.GuardsIntact());
    }
}

TEST(DcShapes, EllipseStaysInsideItsBox)
{
    struct Case {
        int l, t, r, b;
    } cases[] = {{0, 0, 4, 4}, {2, 3, 9, 8}, {1, 1, 2, 9}, {0, 0, 15, 15}};
    for (const Case& c : cases) {
        Surface s(16, 16);
        Tools t(Rgb(255, 0, 0), Rgb(0, 255, 0));
        t.Select(s.dc);
        s.dc.Ellipse(c.l, c.t, c.r, c.b);
        // Every drawn pixel lies in l..r-1 x t..b-1 and the outline touches
        // all four sides of that range.
        std::array<int, 4> box = s.Box(2);
        EXPECT_EQ(box[0], c.l);
        EXPECT_EQ(box[1], c.t);
        EXPECT_EQ(box[2], c.r - 1);
        EXPECT_EQ(box[3], c.b - 1);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (s.At(x, y) != 0) {
                    EXPECT_TRUE(x >= c.l && x < c.r && y >= c.t && y < c.b) << x << "," << y;
                }
    }
    // A larger ellipse is filled with the brush inside its outline.
    Surface s(16, 16);
    Tools t(Rgb(255, 0, 0), Rgb(0, 255, 0));
    t.Select(s.dc);
    s.dc.Ellipse(0, 0, 15, 15);
    EXPECT_EQ(s.At(7, 7), 3);
    EXPECT_EQ(s.At(0, 0), 0); // corner of the box is outside the ellipse
}

TEST(DcShapes, RectangleOutlineAndFill)
{
    Surface s(8, 8);
    Tools t(Rgb(255, 0, 0), Rgb(0, 0, 255));
    t.Select(s.dc);
    s.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(s.At(1, 1), 2);
    EXPECT_EQ(s.At(5, 4), 2);
    EXPECT_EQ(s.At(6, 4), 0);
    EXPECT_EQ(s.At(5, 5), 0);
    EXPECT_EQ(s.At(3, 2), 4);
    EXPECT_EQ(s.Count(2) + s.Count(4), 5 * 4);
}

TEST(DcShapes, PolygonAlternateFillLeavesInnerPartOfSelfIntersection)
{
    // Five-pointed star drawn in one stroke: its centre pentagon is crossed
    // twice and stays unfilled under the alternate rule.
    Surface s(41, 41);
    Tools t(Rgb(255, 0, 0), Rgb(0, 255, 0));
    t.Select(s.dc);
    plat::Point star[5] = {{20, 0}, {32, 38}, {1, 14}, {39, 14}, {8, 38}};
    s.dc.Polygon(star, 5);
    EXPECT_EQ(s.At(20, 21), 0) << "centre must stay unfilled";
    EXPECT_EQ(s.At(20, 6), 3) << "top point filled";
    EXPECT_EQ(s.At(9, 16), 3) << "left arm filled";
    // The outline closes back to the first point.
    EXPECT_EQ(s.At(20, 0), 2);
}

TEST(DcShapes, PolygonBelowTwoPointsDrawsNothing)
{
    Surface s(8, 8);
    Tools t(Rgb(255, 0, 0), Rgb(0, 255, 0));
    t.Select(s.dc);
    plat::Point p[1] = {{3, 3}};
    s.dc.Polygon(p, 1);
    s.dc.Polygon(p, 0);
    s.dc.Polygon(nullptr, 5);
    EXPECT_EQ(s.Count(0), 64);
}

TEST(DcShapes, PolygonFillExcludesRightAndBottomEdgesButPenCoversThem)
{
    Surface s(8, 8);
    plat::Pen none{plat::PenNull, 1, 0};
    plat::Brush green{Rgb(0, 255, 0), false};
    s.dc.SelectPen(&none);
    s.dc.SelectBrush(&green);
    plat::Point sq[4] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    s.dc.Polygon(sq, 4);
    EXPECT_EQ(s.Count(3), 16);
    EXPECT_EQ(s.Box(3), (std::array<int, 4>{1, 1, 4, 4}));
}

TEST(DcShapes, FullArcIsAnOutlineWithoutFill)
{
    Surface s(20, 20);
    Tools t(Rgb(255, 255, 255), Rgb(0, 255, 0));
    t.Select(s.dc);
    s.dc.Arc(2, 2, 18, 18, 0, 0, 0, 0);
    EXPECT_EQ(s.Count(3), 0);
    EXPECT_EQ(s.At(10, 10), 0);
    EXPECT_EQ(s.Box(1), (std::array<int, 4>{2, 2, 17, 17}));
}

TEST(DcPixels, SetPixelTakesTheNearestTableColour)
{
    Surface s(4, 4);
    struct Case {
        plat::Colour c;
        std::uint8_t idx;
    } cases[] = {{Rgb(250, 10, 10), 2},
                 {0x02000000u | Rgb(250, 10, 10), 2},
                 {Rgb(120, 130, 125), 5},
                 {Rgb(0, 0, 0), 0},
                 {Rgb(10, 20, 240), 4}};
    for (const Case& c : cases) {
        EXPECT_NE(s.dc.SetPixel(1, 1, c.c), -1);
        EXPECT_EQ(s.At(1, 1), c.idx) << std::hex << c.c;
    }
    EXPECT_EQ(s.dc.SetPixel(4, 0, Rgb(255, 0, 0)), -1);
    EXPECT_EQ(s.dc.SetPixel(-1, 0, Rgb(255, 0, 0)), -1);
    EXPECT_TRUE(s.GuardsIntact());
}

TEST(DcRegion, FrameDrawsOnlyTheBorder)
{
    Surface s(12, 12);
    plat::Brush red{Rgb(255, 0, 0), false};
    s.dc.FrameRgn(plat::Region::FromRect(2, 2, 10, 9), &red, 1, 1);
    EXPECT_EQ(s.At(2, 2), 2);
    EXPECT_EQ(s.At(9, 8), 2);
    EXPECT_EQ(s.At(5, 5), 0);
    EXPECT_EQ(s.At(10, 5), 0);
    EXPECT_EQ(s.Count(2), 2 * 8 + 2 * 5);
}

TEST(DcClip, NothingIsWrittenOutsideTheSurface)
{
    const std::function<void(Dc&)> ops[] = {
        [](Dc& dc) { dc.MoveTo(-100000, -50); dc.LineTo(100000, 60); },
        [](Dc& dc) { dc.MoveTo(5, 5); dc.LineTo(5, 2000000000); },
        [](Dc& dc) { dc.MoveTo(-2000000000, -2000000000); dc.LineTo(2000000000, 2000000000); },
        [](Dc& dc) { dc.Ellipse(-500, -500, 520, 530); },
        [](Dc& dc) { dc.Ellipse(-2000000000, 3, 2000000000, 9); },
        [](Dc& dc) { dc.Rectangle(-10, -10, 1000, 1000); },
        [](Dc& dc) { dc.Arc(-5, -5, 15, 12, 0, 0, 0, 0); },
        [](Dc& dc) {
            plat::Point p[4] = {{-1000, -1000}, {3000, -20}, {40, 5000}, {-7, 12}};
            dc.Polygon(p, 4);
        },
        [](Dc& dc) { dc.SetPixel(20, 3, 0xFF); dc.SetPixel(3, 10, 0xFF); },
        [](Dc& dc) {
            plat::Brush b{Rgb(255, 0, 0), false};
            dc.FrameRgn(plat::Region::FromEllipse(-5, -5, 30, 30), &b, 2, 2);
        },
        [](Dc& dc) { dc.SetBkMode(plat::BkOpaque); dc.TextOut(15, 6, "Wide text", 9); },
        [](Dc& dc) { dc.TextOut(-8, -5, "Ag", 2); },
    };
    for (std::size_t i = 0; i < std::size(ops); ++i) {
        Surface s(20, 10);
        Tools t(Rgb(255, 0, 0), Rgb(0, 255, 0));
        t.Select(s.dc);
        ops[i](s.dc);
        EXPECT_TRUE(s.GuardsIntact()) << "operation " << i;
        // Each operation reaches into the surface except the two stray pixels.
        EXPECT_EQ(s.Count(0) < 20 * 10, i != 8) << "operation " << i;
    }
    // With no bitmap selected every operation is a no-op.
    Dc bare;
    bare.Rectangle(0, 0, 10, 10);
    bare.TextOut(0, 0, "x", 1);
    EXPECT_EQ(bare.SetPixel(0, 0, 0), -1);
}

// A label in UTF-8 (text the code page cannot hold) is drawn as written; the
// same letters in the Western code page draw alike.
TEST(DcText, UserTextInUtf8)
{
    plat::Font arial(plat::FontSpec{-12, 400, false, false, false, 0, 0x10, "Arial"});
    Surface s(80, 20);
    s.dc.SelectFont(&arial);
    const std::string utf8 = "Z\xC3\xBCrich", western = "Z\xFCrich";
    const plat::Size a = s.dc.GetTextExtent(utf8.c_str(), static_cast<int>(utf8.size()));
    const plat::Size b = s.dc.GetTextExtent(western.c_str(), static_cast<int>(western.size()));
    EXPECT_EQ(a.cx, b.cx) << "one letter u with diaeresis, not two code-page letters";
    const std::string polish = "\xC5\x81\xC3\xB3" "d" "\xC5\xBA"; // Lodz with its own letters
    const plat::Size c = s.dc.GetTextExtent(polish.c_str(), static_cast<int>(polish.size()));
    const plat::Size d = s.dc.GetTextExtent("Lodz", 4);
    EXPECT_NEAR(c.cx, d.cx, 3);
}

TEST(DcText, TransparentAndOpaqueBackgrounds)
{
    plat::Font arial(plat::FontSpec{-12, 400, false, false, false, 0, 0x10, "Arial"});
    EXPECT_EQ(arial.Family(), "Liberation Sans");
    Surface s(60, 20);
    s.dc.SelectFont(&arial);
    s.dc.SetTextColor(Rgb(255, 255, 255));
    s.dc.SetBkMode(plat::BkTransparent);
    plat::Size ext = s.dc.GetTextExtent("Vega", 4);
    EXPECT_GT(ext.cx, 15);
    EXPECT_LT(ext.cx, 40);
    EXPECT_GE(ext.cy, 12);
    EXPECT_LE(ext.cy, 16);
    s.dc.TextOut(2, 1, "Vega", 4);
    int ink = s.Count(1);
    EXPECT_GT(ink, 10);
    EXPECT_EQ(s.Count(0) + ink, 60 * 20) << "only glyph pixels change, no antialiasing";
    // The glyphs hang from the cell's top-left corner.
    std::array<int, 4> box = s.Box(1);
    EXPECT_GE(box[0], 2);
    EXPECT_GE(box[1], 1);
    EXPECT_LE(box[3], 1 + ext.cy);

    Surface o(60, 20);
    o.dc.SelectFont(&arial);
    o.dc.SetTextColor(Rgb(255, 255, 255));
    o.dc.SetBkMode(plat::BkOpaque);
    o.dc.SetBkColor(Rgb(0, 0, 255));
    o.dc.TextOut(2, 1, "Vega", 4);
    EXPECT_EQ(o.Count(4) + o.Count(1), ext.cx * ext.cy);
    EXPECT_EQ(o.At(2, 1), 4);
    EXPECT_EQ(o.At(1, 1), 0);
}

// A text sets exactly the pixels of its mask and leaves every other pixel
// as it was, wholly on the surface (written a word at a time), cut at each
// edge, and when written from the mask MaskOf gives.
TEST(DcText, TextSetsExactlyItsMaskPixelsWhereverItStands)
{
    plat::Font arial(plat::FontSpec{-12, 400, false, false, false, 0, 0x10, "Arial"});
    const std::string text = "M42 IC434";
    const plat::TextMask& m = plat::RenderText(arial, text);
    ASSERT_GT(m.width, 8);
    const int W = 70, H = 24;
    struct Case {
        const char* where;
        int x, y;
    } cases[] = {
        {"inside", 3, 4},
        {"the mask's last word ends on the last column", W - 8 * m.wordsPerRow + m.originX, 4},
        {"cut at the right", W - 10, 4},
        {"cut at the left", -7, 4},
        {"cut at the top", 3, -5},
        {"cut at the bottom", 3, H - 6},
        {"wholly outside", W + 5, 4},
    };
    for (const Case& c : cases) {
        for (const bool fromMask : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.where << (fromMask ? ", from its mask" : ""));
            Surface s(W, H);
            // A ground of two colours, so a pixel written with either shows.
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    s.bmp.bits[static_cast<std::size_t>(y) * s.bmp.stride + x] = (x + y) % 3 == 0 ? 5 : 0;
            const std::vector<std::uint8_t> ground = s.bmp.bits;
            s.dc.SelectFont(&arial);
            s.dc.SetTextColor(Rgb(255, 0, 0));
            s.dc.SetBkMode(plat::BkTransparent);
            if (fromMask) {
                const plat::TextMask* own = s.dc.MaskOf(text.c_str(), static_cast<int>(text.size()));
                ASSERT_NE(own, nullptr);
                s.dc.TextOut(c.x, c.y, *own);
            } else {
                s.dc.TextOut(c.x, c.y, text.c_str(), static_cast<int>(text.size()));
            }
            int wrong = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const int mx = x - c.x + m.originX, my = y - c.y;
                    const bool set = mx >= 0 && my >= 0 && mx < m.width && my < m.height &&
                                     m.bits[static_cast<std::size_t>(my) * m.width + mx];
                    const std::uint8_t want = set ? 2 : ground[static_cast<std::size_t>(y) * s.bmp.stride + x];
                    wrong += s.At(x, y) != want;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_TRUE(s.GuardsIntact());
        }
    }
}

std::vector<std::uint8_t> Rendered(const plat::FontSpec& desc, const std::string& text)
{
    plat::Font f(desc);
    return plat::RenderText(f, text).bits;
}

TEST(DcText, SymbolFaceAndCharsetsDecodeToTheSameGlyphs)
{
    plat::FontSpec sym{-12, 400, false, false, false, 0, 0x10, "Symbol"};
    plat::FontSpec sjis{-12, 400, false, false, false, 128, 0x10, "Arial"};
    plat::FontSpec west{-12, 400, false, false, false, 0, 0x10, "Arial"};
    // "b1" in the Symbol face shows beta-one; Shift-JIS 0x83C0 is beta.
    EXPECT_EQ(Rendered(sym, "b1"), Rendered(sjis, "\x83\xc0" "1"));
    EXPECT_NE(Rendered(sym, "b"), Rendered(west, "b"));
    EXPECT_EQ(Rendered(sym, "12"), Rendered(west, "12"));
    // 0xB0 is the degree sign in code page 1252.
    EXPECT_EQ(Rendered(west, "\xb0"), Rendered(sjis, "\x81\x8b"));
    EXPECT_FALSE(Rendered(west, "\xb0").empty());
}

TEST(DcImage, IndexedImageCarriesTheTable)
{
    Surface s(5, 3);
    s.dc.SetPixel(1, 1, Rgb(255, 0, 0));
    QImage img = plat::IndexedImage(s.bmp.bits.data(), 5, 3, s.bmp.stride, s.bmp.table, 6);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.format(), QImage::Format_Indexed8);
    EXPECT_EQ(img.pixelIndex(1, 1), 2);
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_TRUE(plat::IndexedImage(nullptr, 5, 3, 8, s.bmp.table, 6).isNull());
}

} // namespace
