/*
 * Keeps an 8-bit indexed surface whose colour table is built with AddColor/AddPalette before
 * Create. Create copies that table into a new bitmap and selects the bitmap into the TDIB's own
 * drawing context, so context drawing and direct writes through bits reach the same pixels.
 * Col2Idx and Idx2Col translate between colours and indexes, DotIdx and FillIdx write indexes, and
 * LookTable returns a recoloured copy of the table.
 */
#include "render/dib.h"

#include <algorithm>
#include <cstring>

TDIB::TDIB() : info(std::make_unique<TBitmapInfo>())
{
    // Entries beyond colCount stay black.
    colTbl = info->colors;
}

TDIB::~TDIB()
{
    // Puts back the bitmap that was selected before this surface's bitmap.
    if (hdc)
        hdc->SelectBitmap(hOld);
}

bool TDIB::Create(int w, int h)
{
    constexpr int kMaxSide = 16384;
    bool ok = w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
    width = ok ? w : 0;
    height = ok ? h : 0;
    // Rows are padded to a multiple of 4 bytes: a width of 477 gives 476 + 4 = 480, while 476
    // stays 476.
    stride = (width & ~3) + ((width & 3) ? 4 : 0);
    TBitmapInfoHeader& hd = info->header;
    hd = TBitmapInfoHeader{};
    hd.width = width;
    // A negative height marks top-down rows, so row y starts at byte y * stride.
    hd.height = -height;
    // An earlier bitmap is deselected and bits cleared before the bitmap is freed, so nothing
    // keeps pointing at its pixels.
    if (hBmp) {
        hdc->SelectBitmap(hOld);
        hBmp.reset();
        bits = nullptr;
    }
    // The context is made on the first Create and reused by later ones.
    if (!ownDc_) {
        ownDc_ = std::make_unique<plat::Dc>();
        hdc = ownDc_.get();
    }
    if (ok) {
        hBmp = std::make_unique<plat::Bitmap>();
        hBmp->width = width;
        hBmp->height = height;
        hBmp->stride = stride;
        hBmp->bits.assign(static_cast<std::size_t>(stride) * height, 0);
        // The bitmap gets a copy of the table as it is now; colours added after Create change
        // info->colors only.
        std::copy(std::begin(info->colors), std::end(info->colors), hBmp->table);
        hOld = hdc->SelectBitmap(hBmp.get());
        bits = hBmp->bits.data();
    }
    colTbl = info->colors;
    // The result is true even for a refused size, which yields the empty surface.
    return true;
}

bool TDIB::AddColor(unsigned long colour)
{
    int r = plat::RedOf(colour), g = plat::GreenOf(colour), b = plat::BlueOf(colour);
    for (int i = 0; i < colCount; ++i) {
        const plat::Rgbq& q = info->colors[i];
        if (q.red == r && q.green == g && q.blue == b)
            return false;
    }
    // When the table already holds 256 entries, nothing is added, yet the result is still true;
    // false means only a duplicate.
    if (colCount < 256) {
        plat::Rgbq& q = info->colors[colCount];
        q.red = static_cast<std::uint8_t>(r);
        q.green = static_cast<std::uint8_t>(g);
        q.blue = static_cast<std::uint8_t>(b);
        q.reserved = 0;
        ++colCount;
    }
    return true;
}

unsigned char TDIB::Col2Idx(unsigned long colour) const
{
    int r = plat::RedOf(colour), g = plat::GreenOf(colour), b = plat::BlueOf(colour);
    for (int i = 0; i < colCount; ++i) {
        const plat::Rgbq& q = info->colors[i];
        if (q.red == r && q.green == g && q.blue == b)
            return static_cast<unsigned char>(i);
    }
    // 255 means "not found", which cannot be told apart from a real entry at index 255.
    return 255;
}

unsigned long TDIB::Idx2Col(int index) const
{
    if (index < 0 || index > 255)
        return 0;
    const plat::Rgbq& q = info->colors[index];
    return plat::Rgb(q.red, q.green, q.blue);
}

bool TDIB::DotIdx(int x, int y, unsigned char index)
{
    // Writes outside the surface, or on an empty surface, are refused and return false.
    if (!bits || x < 0 || y < 0 || x >= width || y >= height)
        return false;
    bits[static_cast<std::size_t>(y) * stride + x] = index;
    return true;
}

void TDIB::FillIdx(unsigned char index)
{
    if (bits)
        std::memset(bits, index, static_cast<std::size_t>(stride) * height);
}

void TDIB::AddPalette(const TDIB* other)
{
    if (!other)
        return;
    for (int i = 0; i < other->colCount; ++i)
        AddColor(other->Idx2Col(i));
}

void TDIB::LookTable(const plat::Colour* screen, const plat::Colour* look, int n,
                     plat::Rgbq out[256]) const
{
    // All 256 entries are copied first, so entries that no screen colour matches keep their
    // colour.
    for (int i = 0; i < 256; ++i)
        out[i] = info->colors[i];
    for (int k = 0; k < n; ++k) {
        const unsigned char idx = Col2Idx(screen[k]);
        // Skips screen colours not in the table; Col2Idx gives them 255, which lies beyond
        // colCount unless the table is full.
        if (idx >= colCount)
            continue;
        const plat::Colour c = look[k];
        out[idx].red = static_cast<std::uint8_t>(plat::RedOf(c));
        out[idx].green = static_cast<std::uint8_t>(plat::GreenOf(c));
        out[idx].blue = static_cast<std::uint8_t>(plat::BlueOf(c));
    }
}
