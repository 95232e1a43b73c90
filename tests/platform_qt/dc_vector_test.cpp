// Pixel symbols and the disc clip on 8-bit surfaces, and the context's
// primitives sent to a vector receiver instead of its bitmap.
#include "platform/qt/dc.h"
#include "platform/qt/dc_painter.h"
#include "platform_qt/dc_surface.h"
#include "support/dc_recorder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using orvtest::Surface;
using orvtest::Tools;
using plat::Rgb;

// Each string is one row of cells: '.' leaves the pixel as it was and a digit is an index into the
// symbol's level table, so the middle cell '1' is the level the painter test expects a round
// symbol to take.
const char* const kStar[] = {".323.", "32123", "21112", "32123", ".323."};
const char* const kMark[] = {"1..1", ".11.", ".11.", "1..1"};

// The row pointer is stored as given, not copied, so the row strings must outlive the symbol; the
// file-scope tables do.
plat::PixelSymbol Symbol(const char* const* rows, int w, int h, bool round)
{
    plat::PixelSymbol s;
    s.width = w;
    s.height = h;
    s.rows = rows;
    s.level[1] = 2; // red
    s.level[2] = 3; // green
    s.level[3] = 4; // blue
    s.round = round;
    return s;
}

// The limits are a width and height measured from the surface's top-left corner, not from the
// symbol. For {5, 3, 7, 5} the symbol covers columns 5..9 and rows 3..7, but only columns 5..6 and
// rows 3..4 may change. With limits {0, 0} nothing may change at all.
TEST(DcSymbol, WritesItsCellsInsideTheLimitsAndTheSurfaceOnly)
{
    // A symbol at the middle, over each edge and corner of the surface, and
    // cut by limits smaller than the surface.
    struct Case {
        int left, top, limitW, limitH;
    } cases[] = {{5, 3, 99, 99}, {-2, -2, 99, 99}, {9, 6, 99, 99}, {-4, 4, 99, 99},
                 {5, 3, 7, 5},   {0, 0, 0, 0},     {11, 8, 12, 10}};
    const plat::PixelSymbol sym = Symbol(kStar, 5, 5, true);
    for (const Case& c : cases) {
        Surface s(12, 10);
        s.dc.DrawSymbol(c.left, c.top, sym, c.limitW, c.limitH);
        // Limits larger than the surface are cut to it, so 99 means the surface is the only limit.
        const int W = std::min(c.limitW, 12), H = std::min(c.limitH, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                const int col = x - c.left, row = y - c.top;
                std::uint8_t want = 0;
                // A pixel gets a cell's level only inside both the limits and the 5 x 5 cell grid
                // and under a non-dot cell; every other pixel must keep its 0.
                if (x < W && y < H && col >= 0 && col < 5 && row >= 0 && row < 5
                    && kStar[row][col] != '.')
                    want = sym.level[kStar[row][col] - '0'];
                ASSERT_EQ(s.At(x, y), want) << "symbol at " << c.left << "," << c.top << " pixel "
                                            << x << "," << y;
            }
        EXPECT_TRUE(s.GuardsIntact());
    }
}

// The disc surface is first painted grey (index 5). Closing must then turn every pixel black
// (index 0) except those a white ellipse, drawn with pen and brush on a fresh surface in the same
// box, would cover. The expected value is therefore grey where the mask is white and 0 elsewhere.
TEST(DcClip, ClosingTheDiscClipBlacksOutWhatTheInscribedEllipseLeavesOut)
{
    // The disc is the area an ellipse with pen and brush covers in the same
    // box, on square and oblong surfaces, odd and even, down to one pixel.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {7, 5}, {16, 16}, {33, 20}, {40, 41}}) {
        Surface disc(w, h), mask(w, h);
        Tools grey(Rgb(128, 128, 128), Rgb(128, 128, 128));
        grey.Select(disc.dc);
        // A grey pen and a grey brush over the whole box leave no pixel at 0, so a black pixel
        // afterwards can only come from closing the clip.
        disc.dc.Rectangle(0, 0, w, h);
        disc.dc.OpenDiscClip(0, 0, w - 1, h - 1);
        EXPECT_EQ(disc.Count(5), w * h) << "opening changes no pixel";
        disc.dc.CloseDiscClip(0, 0, w - 1, h - 1, Rgb(0, 0, 0));
        Tools white(Rgb(255, 255, 255), Rgb(255, 255, 255));
        white.Select(mask.dc);
        mask.dc.Ellipse(0, 0, w - 1, h - 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(disc.At(x, y), mask.At(x, y) == 1 ? 5 : 0) << w << "x" << h << " at " << x << "," << y;
        EXPECT_TRUE(disc.GuardsIntact());
    }
}

TEST(DcVector, EveryPrimitiveGoesToTheReceiverAndNoneToTheBitmap)
{
    Surface s(20, 20);
    Tools red(Rgb(255, 0, 0), Rgb(0, 0, 255));
    red.Select(s.dc);
    orvtest::DcRecorder rec;
    // SetVector returns the receiver it replaces, which starts out empty.
    EXPECT_EQ(s.dc.SetVector(&rec), nullptr);
    const plat::Point tri[] = {{1, 1}, {10, 2}, {4, 9}};
    s.dc.MoveTo(0, 0);
    s.dc.LineTo(5, 5);
    s.dc.Polyline(tri, 3);
    s.dc.Polygon(tri, 3);
    s.dc.Rectangle(2, 2, 8, 8);
    s.dc.Ellipse(2, 2, 8, 8);
    s.dc.Arc(2, 2, 8, 8, 0, 0, 0, 0);
    s.dc.FillRect(0, 0, 4, 4, &red.brush);
    // With a receiver set, SetPixel returns the requested colour instead of -1, although nothing
    // lands on the bitmap.
    EXPECT_EQ(s.dc.SetPixel(3, 3, Rgb(0, 255, 0)), static_cast<long>(Rgb(0, 255, 0)));
    s.dc.FrameRgn(plat::Region::FromRect(2, 2, 6, 6), &red.brush, 1, 1);
    s.dc.TextOut(1, 1, "ab", 2);
    s.dc.DrawSymbol(4, 4, Symbol(kStar, 5, 5, true), 20, 20);
    s.dc.OpenDiscClip(0, 0, 19, 19);
    s.dc.CloseDiscClip(0, 0, 19, 19, Rgb(0, 0, 0));
    EXPECT_EQ(s.Count(0), 400) << "the bitmap keeps every pixel";
    EXPECT_TRUE(s.GuardsIntact());
    // The 13 pixel records match the one SetPixel plus the 12 border pixels of the 4 x 4 region
    // framed one pixel wide. Text goes only to the recorder's texts, not to its calls.
    const std::map<std::string, int> want = {{"line", 1},    {"polyline", 1}, {"polygon", 1},
                                             {"rect", 1},    {"ellipse", 1},  {"arc", 1},
                                             {"fill", 1},    {"pixels", 13},  {"symbol", 1},
                                             {"open", 1},    {"close", 1}};
    EXPECT_EQ(rec.calls, want);
    EXPECT_EQ(rec.texts, std::vector<std::string>{"ab"});
    // The position is 5 after LineTo(5, 5) and stays there through Polyline, whose last point is
    // (4, 9), so Polyline does not move it.
    EXPECT_EQ(s.dc.CurrentPosition().x, 5) << "the pen position moves as on the bitmap";
    // Back to the bitmap.
    EXPECT_EQ(s.dc.SetVector(nullptr), &rec);
    s.dc.SetPixel(3, 3, Rgb(0, 255, 0));
    EXPECT_EQ(s.At(3, 3), 3);
}

// A painter on a white image with the surface's table (index 0 black, 1
// white, 2 red, 3 green, 4 blue).
struct PaintedSurface {
    // The painter writes into an RGB image that starts white, so any pixel that is not white was
    // drawn through the target.
    Surface s{40, 40};
    QImage img{40, 40, QImage::Format_RGB32};
    PaintedSurface() { img.fill(Qt::white); }
    template <class F>
    void Paint(F draw)
    {
        QPainter p(&img);
        plat::PainterTarget target(p, s.bmp.table);
        s.dc.SetVector(&target);
        draw(s.dc);
        s.dc.SetVector(nullptr);
    }
};

// The round star is drawn as a disc over its 5 x 5 box at columns 5..9, so columns 4 and 10 stay
// white. The square mark keeps its exact pixels, all at level 1.
TEST(PainterTarget, StarsBecomeDiscsOfTheirSizeAndOtherSymbolsKeepTheirPixels)
{
    PaintedSurface ps;
    ps.Paint([](plat::Dc& dc) {
        dc.DrawSymbol(5, 5, Symbol(kStar, 5, 5, true), 40, 40);
        dc.DrawSymbol(20, 20, Symbol(kMark, 4, 4, false), 40, 40);
    });
    // The disc: the middle cell's level (1, red) over the 5 x 5 box only.
    EXPECT_EQ(ps.img.pixel(7, 7), qRgb(255, 0, 0));
    EXPECT_EQ(ps.img.pixel(5, 7), qRgb(255, 0, 0)) << "the disc reaches the box's side";
    EXPECT_EQ(ps.img.pixel(4, 7), qRgb(255, 255, 255));
    EXPECT_EQ(ps.img.pixel(10, 7), qRgb(255, 255, 255));
    // The mark's pixels exactly.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(ps.img.pixel(20 + col, 20 + row),
                      kMark[row][col] == '1' ? qRgb(255, 0, 0) : qRgb(255, 255, 255))
                << col << "," << row;
}

// Opening the clip confines the full-size rectangle to the disc, and closing paints the corners
// green. The FillRect drawn afterwards reaches (1, 1), a pixel outside the disc, so the clip has
// ended.
TEST(PainterTarget, DiscClipLimitsWhatIsDrawnAfterOpeningAndFillsTheOutside)
{
    PaintedSurface ps;
    ps.Paint([](plat::Dc& dc) {
        Tools blue(Rgb(0, 0, 255), Rgb(0, 0, 255));
        blue.Select(dc);
        dc.OpenDiscClip(0, 0, 39, 39);
        dc.Rectangle(0, 0, 40, 40);
        dc.CloseDiscClip(0, 0, 39, 39, Rgb(0, 255, 0));
        // After closing nothing is clipped any more.
        dc.FillRect(0, 0, 3, 3, &blue.brush);
    });
    EXPECT_EQ(ps.img.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(ps.img.pixel(38, 1), qRgb(0, 255, 0)) << "the corner outside the disc";
    EXPECT_EQ(ps.img.pixel(1, 1), qRgb(0, 0, 255));
}

// The brush colour is first matched to the surface's table (index 2, red), and that index is then
// looked up in the table given to the target. That is why the fill shows the grey entry.
TEST(PainterTarget, ColoursComeFromTheGivenTableByTheSurfacesIndex)
{
    // Another look of the same indices: red (index 2) prints dark grey.
    Surface s(10, 10);
    // The surface table has 256 entries; only entry 2 differs in the copy.
    plat::Rgbq look[256];
    std::copy(s.bmp.table, s.bmp.table + 256, look);
    look[2] = {60, 60, 60, 0};
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        plat::PainterTarget target(p, look);
        s.dc.SetVector(&target);
        plat::Brush brush{Rgb(250, 10, 10), false}; // nearest entry: red
        s.dc.FillRect(2, 2, 6, 6, &brush);
        s.dc.SetVector(nullptr);
    }
    EXPECT_EQ(img.pixel(3, 3), qRgb(60, 60, 60));
    EXPECT_EQ(img.pixel(7, 7), qRgb(255, 255, 255));
}

// The elements come in this order: 10 symbols, 10 rectangles, then the nine joined LineTo calls as
// one element, 21 in all. A limit of 21 takes everything without capping, while 20 drops only the
// line. A limit of 15 keeps the 10 symbols and 5 rectangles, and -1 sets no limit.
TEST(PainterTarget, StopsAtItsLimitOfDrawnElements)
{
    // Ten symbols, ten rectangles and a run of joined lines (one element)
    // against limits: the first `limit` elements in drawing order reach the
    // page, the rest are dropped and the target says it was capped.
    const struct {
        long long limit;
        int symbols, rects; // drawn
        bool line, capped;
    } cases[] = {{-1, 10, 10, true, false}, {21, 10, 10, true, false}, {20, 10, 10, false, true},
                 {4, 4, 0, false, true},    {0, 0, 0, false, true},     {15, 10, 5, false, true}};
    for (const auto& c : cases) {
        Surface s(100, 100);
        QImage img(100, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        long long drawn = 0;
        bool capped = false;
        {
            QPainter p(&img);
            plat::PainterTarget target(p, s.bmp.table);
            target.SetLimit(c.limit);
            s.dc.SetVector(&target);
            for (int i = 0; i < 10; ++i)
                s.dc.DrawSymbol(2 + 9 * i, 2, Symbol(kStar, 5, 5, true), 100, 100);
            plat::Brush brush{Rgb(0, 0, 255), false};
            for (int i = 0; i < 10; ++i)
                s.dc.FillRect(2 + 9 * i, 20, 7 + 9 * i, 25, &brush);
            Tools green(Rgb(0, 255, 0), Rgb(0, 255, 0));
            green.Select(s.dc);
            s.dc.MoveTo(2, 50);
            for (int x = 12; x <= 92; x += 10)
                s.dc.LineTo(x, 50);
            s.dc.SetVector(nullptr);
            // Drawn and Capped are read after detaching, while the target still exists.
            drawn = target.Drawn();
            capped = target.Capped();
        }
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(capped, c.capped);
        EXPECT_EQ(drawn, c.symbols + c.rects + (c.line ? 1 : 0));
        for (int i = 0; i < 10; ++i) {
            // Each star's middle cell lies at (4 + 9i, 4) and each rectangle spans rows 20..24, so
            // these probes test one element each.
            EXPECT_EQ(img.pixel(4 + 9 * i, 4), i < c.symbols ? qRgb(255, 0, 0) : qRgb(255, 255, 255)) << i;
            EXPECT_EQ(img.pixel(4 + 9 * i, 22), i < c.rects ? qRgb(0, 0, 255) : qRgb(255, 255, 255)) << i;
        }
        EXPECT_EQ(img.pixel(50, 50), c.line ? qRgb(0, 255, 0) : qRgb(255, 255, 255));
    }
}

} // namespace
