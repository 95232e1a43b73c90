// Raster surface, palette merge and drawing-object pairs.
#include "render/dib.h"
#include "render/draw.h"
#include "render/palette.h"

#include <gtest/gtest.h>

namespace {

using plat::Rgb;

// Stride is the width rounded up to a multiple of four bytes (641 gives 644, 5 gives 8, 4 stays
// 4), and FillIdx writes every byte of each row, padding included, so exactly stride times ten
// bytes hold 7.
TEST(TDIBTest, StrideAndFillCoverPaddingBytes)
{
    struct Case {
        int w, stride;
    } cases[] = {{641, 644}, {640, 640}, {1, 4}, {3, 4}, {4, 4}, {5, 8}};
    for (const Case& c : cases) {
        TDIB dib;
        dib.Create(c.w, 10);
        EXPECT_EQ(dib.width, c.w);
        EXPECT_EQ(dib.height, 10);
        EXPECT_EQ(dib.stride, c.stride) << c.w;
        ASSERT_NE(dib.bits, nullptr);
        dib.FillIdx(7);
        int n = 0;
        for (int i = 0; i < dib.stride * dib.height; ++i)
            n += dib.bits[i] == 7;
        EXPECT_EQ(n, c.stride * 10);
    }
    TDIB dib;
    dib.Create(641, 10);
    // The header is the 40-byte bitmap header. Its height is the negated row count (-10), which in
    // that format marks rows stored top-down, and it has eight bits per pixel.
    EXPECT_EQ(dib.info->header.size, 40u);
    EXPECT_EQ(dib.info->header.width, 641);
    EXPECT_EQ(dib.info->header.height, -10);
    EXPECT_EQ(dib.info->header.bitCount, 8);
    EXPECT_EQ(dib.info->header.clrUsed, 0u);
}

// A zero width, a negative width and a request too large to allocate all leave bits null and every
// dimension zero. DotIdx then refuses any point, and FillIdx is still called on the empty surface.
TEST(TDIBTest, SurfaceThatCannotBeMadeStaysEmpty)
{
    for (auto wh : {std::pair{0, 10}, std::pair{-3, 5}, std::pair{100000, 100000}}) {
        TDIB dib;
        dib.Create(wh.first, wh.second);
        EXPECT_EQ(dib.bits, nullptr);
        EXPECT_EQ(dib.width, 0);
        EXPECT_EQ(dib.height, 0);
        EXPECT_EQ(dib.stride, 0);
        EXPECT_FALSE(dib.DotIdx(0, 0, 1));
        dib.FillIdx(3); // must not touch memory
    }
}

// AddColor returns false only for a duplicate. The 257th colour still returns true but is not
// stored, so colCount stays 256.
TEST(TDIBTest, AddColorSkipsDuplicatesAndStopsAt256)
{
    TDIB dib;
    EXPECT_TRUE(dib.AddColor(Rgb(10, 20, 30)));
    EXPECT_FALSE(dib.AddColor(Rgb(10, 20, 30)));
    // The high byte (palette-relative flag) is not part of the colour.
    EXPECT_FALSE(dib.AddColor(0x02000000u | Rgb(10, 20, 30)));
    EXPECT_EQ(dib.colCount, 1);
    for (int i = 1; i < 256; ++i)
        EXPECT_TRUE(dib.AddColor(Rgb(i, 0, 1)));
    EXPECT_EQ(dib.colCount, 256);
    EXPECT_TRUE(dib.AddColor(Rgb(1, 2, 3)));
    EXPECT_EQ(dib.colCount, 256);
    // A miss and the real entry 255 both answer 255, so a lookup result of 255 cannot tell them
    // apart.
    EXPECT_EQ(dib.Col2Idx(Rgb(1, 2, 3)), 255) << "not stored, so a miss";
    EXPECT_EQ(dib.Col2Idx(Rgb(255, 0, 1)), 255) << "the real entry 255";
}

// Indices follow insertion order. Idx2Col answers 0 for unused entries and for indices outside
// 0..255.
TEST(TDIBTest, LookupsBothWays)
{
    TDIB dib;
    dib.AddColor(Rgb(0, 255, 255));
    dib.AddColor(Rgb(0, 0, 0));
    dib.AddColor(Rgb(24, 8, 40));
    EXPECT_EQ(dib.Col2Idx(Rgb(24, 8, 40)), 2);
    EXPECT_EQ(dib.Col2Idx(Rgb(0, 0, 0)), 1);
    EXPECT_EQ(dib.Col2Idx(Rgb(1, 1, 1)), 255);
    EXPECT_EQ(dib.Idx2Col(2), Rgb(24, 8, 40));
    EXPECT_EQ(dib.GetColTbl()[2].red, 24);
    EXPECT_EQ(dib.GetColTbl()[2].blue, 40);
    EXPECT_EQ(dib.Idx2Col(100), 0u) << "unused entries are black";
    EXPECT_EQ(dib.Idx2Col(-1), 0u);
    EXPECT_EQ(dib.Idx2Col(256), 0u);
}

// DotIdx accepts only 0 <= x < width and 0 <= y < height. Only the two in-range calls write, and
// (5, 3) lands at 3 * stride + 5.
TEST(TDIBTest, DotIdxChecksBounds)
{
    TDIB dib;
    dib.Create(6, 4);
    dib.FillIdx(0);
    struct Case {
        int x, y;
        bool ok;
    } cases[] = {{-1, 0, false}, {6, 0, false}, {0, -1, false}, {0, 4, false},
                 {0, 0, true},   {5, 3, true}};
    for (const Case& c : cases)
        EXPECT_EQ(dib.DotIdx(c.x, c.y, 9), c.ok) << c.x << "," << c.y;
    int n = 0;
    for (int i = 0; i < dib.stride * dib.height; ++i)
        n += dib.bits[i] == 9;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(dib.bits[3 * dib.stride + 5], 9);
}

// The bitmap takes its colour table at Create. Green, added afterwards, lives only in the table,
// so SetPixel cannot map to index 2.
TEST(TDIBTest, ColoursAddedAfterCreateDoNotReachTheBitmap)
{
    TDIB dib;
    dib.AddColor(Rgb(0, 0, 0));
    dib.AddColor(Rgb(255, 0, 0));
    dib.Create(4, 4);
    dib.AddColor(Rgb(0, 255, 0)); // table only
    dib.hdc->SetPixel(1, 1, Rgb(0, 255, 0));
    EXPECT_NE(dib.bits[dib.stride + 1], 2) << "the bitmap has no green entry";
    // A second surface copying the table before its Create draws it exactly.
    TDIB pic;
    // pic copies all three entries before its own Create. The flagged green then resolves to
    // exactly index 2.
    pic.AddPalette(&dib);
    EXPECT_EQ(pic.colCount, 3);
    pic.Create(4, 4);
    pic.hdc->SetPixel(1, 1, 0x02000000u | Rgb(0, 255, 0));
    EXPECT_EQ(pic.bits[pic.stride + 1], 2);
}

// Each table holds 256 entries, with unused slots black. Table a's spare blacks repeat its entry
// 0, so the count stays 2. Table b contributes only cyan, as entry 2.
TEST(TPaletteTest, MergesTablesAndAddsBlackOnce)
{
    TDIB a, b;
    a.AddColor(Rgb(0, 0, 0));
    a.AddColor(Rgb(255, 0, 0));
    b.AddColor(Rgb(0, 255, 255));
    b.AddColor(Rgb(255, 0, 0));
    b.AddColor(Rgb(0, 0, 0));
    TPalette pal;
    pal.AddColorTable(a.GetColTbl());
    EXPECT_EQ(pal.count, 2) << "254 unused black entries add nothing";
    pal.AddColorTable(b.GetColTbl());
    EXPECT_EQ(pal.count, 3);
    EXPECT_EQ(pal.red[2], 0);
    EXPECT_EQ(pal.green[2], 255);
    ASSERT_NE(pal.hPal, nullptr);
    EXPECT_EQ(pal.hPal->version, 0x300);
    ASSERT_EQ(pal.hPal->entries.size(), 3u);
    EXPECT_EQ(pal.hPal->entries[1].red, 255);
    EXPECT_EQ(pal.hPal->entries[1].flags, 4);

    // A table without black adds black once for its unused entries.
    TDIB c;
    c.AddColor(Rgb(9, 9, 9));
    TPalette p2;
    p2.AddColorTable(c.GetColTbl());
    EXPECT_EQ(p2.count, 2);
    p2.AddColorTable(c.GetColTbl());
    EXPECT_EQ(p2.count, 2);

    // At most 256 entries.
    TPalette full;
    // The three tables offer 600 distinct colours plus black. The merge stops at 256.
    for (int k = 0; k < 3; ++k) {
        TDIB d;
        for (int i = 0; i < 200; ++i)
            d.AddColor(Rgb(i, k, 7));
        full.AddColorTable(d.GetColTbl());
    }
    EXPECT_EQ(full.count, 256);
}

TEST(TDrawTest, PairsSelectAndRestore)
{
    TDIB dib;
    dib.AddColor(Rgb(0, 0, 0));
    dib.AddColor(Rgb(255, 0, 0));
    dib.Create(10, 10);
    dib.FillIdx(0);
    TDraw draw;
    // A fresh TDraw starts with character set 128.
    EXPECT_EQ(draw.GetChar(), 128);
    const plat::Pen* before = dib.hdc->CurrentPen();
    dib.hdc->SetBkMode(plat::BkOpaque);
    // DrawStart switches the background mode to transparent. The rectangle's interior at (3, 3)
    // takes the brush colour, index 1.
    draw.DrawStart(dib.hdc, 0, 1, Rgb(255, 0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(dib.hdc->GetBkMode(), plat::BkTransparent);
    dib.hdc->Rectangle(2, 2, 5, 5);
    EXPECT_EQ(dib.bits[3 * dib.stride + 3], 1);
    // DrawEnd reselects the pen that was current before and drops hPen, but it does not restore
    // the opaque mode.
    draw.DrawEnd(dib.hdc);
    EXPECT_EQ(dib.hdc->CurrentPen(), before);
    EXPECT_EQ(draw.hPen, nullptr);
    EXPECT_EQ(dib.hdc->GetBkMode(), plat::BkTransparent) << "left as it is";
}

TEST(TDrawTest, TextStartHeightWeightAndCharset)
{
    TDIB dib;
    dib.Create(10, 10);
    TDraw draw;
    draw.SetChar(0);
    struct Case {
        int points, weightCode, flags, height, weight;
        bool italic, underline;
    } cases[] = {{9, 4, 0, -12, 400, false, false},
                 {8, 4, 0, -11, 400, false, false},
                 {12, 0, 1, -16, 0, true, false},
                 {9, 7, 2, -12, 700, false, true}};
    // The height is minus the points times 4/3, rounded: 9 gives -12, 8 gives -11, 12 gives -16.
    // The weight is the code times 100. Flag 1 sets italic and flag 2 sets underline.
    for (const Case& c : cases) {
        draw.TextStart(dib.hdc, "Arial", c.points, c.weightCode, c.flags);
        ASSERT_NE(draw.hFont, nullptr);
        EXPECT_EQ(dib.hdc->CurrentFont(), draw.hFont.get());
        EXPECT_EQ(draw.hFont->Desc().height, c.height);
        EXPECT_EQ(draw.hFont->Desc().weight, c.weight);
        EXPECT_EQ(draw.hFont->Desc().italic, c.italic);
        EXPECT_EQ(draw.hFont->Desc().underline, c.underline);
        EXPECT_EQ(draw.hFont->Desc().charset, 0);
        EXPECT_EQ(draw.hFont->Desc().pitchAndFamily, 0x10);
        draw.TextEnd(dib.hdc);
        EXPECT_EQ(draw.hFont, nullptr);
        EXPECT_EQ(dib.hdc->CurrentFont(), plat::StockSystemFont());
    }
    // A second TextStart without TextEnd closes the first font properly.
    draw.TextStart(dib.hdc, "Arial", 9, 4, 0);
    draw.TextStart(dib.hdc, "Symbol", 9, 4, 0);
    EXPECT_TRUE(draw.hFont->IsSymbol());
    draw.TextEnd(dib.hdc);
    EXPECT_EQ(dib.hdc->CurrentFont(), plat::StockSystemFont());
}

} // namespace
