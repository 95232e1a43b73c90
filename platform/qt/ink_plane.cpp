/*
 * Builds one-bit masks from symbols and gathers many masks into a plane, which then paints every
 * gathered pixel with one colour index on a bitmap. A pass runs Begin, any number of Add calls,
 * then Write. Write clears exactly the words it reads, which leaves the plane empty for the next
 * Begin without a full clear. The inked_ flags and top_..bottom_ limit Write to the rows that Add
 * touched.
 */
#include "platform/qt/ink_plane.h"

#include "platform/qt/dc.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace plat {

namespace {

// The eight bits of a byte as eight bytes of 0xFF or 0 (bit k: byte k).
constexpr std::array<std::uint64_t, 256> MakeSpread()
{
    // For example, byte 0x05 (bits 0 and 2) spreads to 0x0000000000FF00FF.
    std::array<std::uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (1 << k))
                t[static_cast<std::size_t>(b)] |= std::uint64_t{0xFF} << (8 * k);
    return t;
}
constexpr std::array<std::uint64_t, 256> kSpread = MakeSpread();

} // namespace

void BitMask::Reset(int w, int h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    // Words per row round up: a width of 65 needs 2 words.
    words = (width + 63) / 64;
    rows.assign(static_cast<std::size_t>(words) * static_cast<std::size_t>(height), 0);
    firstRow = lastRow = 0;
}

// Marks the rows with any set word; with none, firstRow and lastRow stay 0, an empty range.
void BitMask::FindRows()
{
    firstRow = lastRow = 0;
    bool any = false;
    for (int y = 0; y < height; ++y)
        for (int k = 0; k < words; ++k)
            if (rows[static_cast<std::size_t>(y) * words + k]) {
                if (!any)
                    firstRow = y;
                any = true;
                lastRow = y + 1;
                break;
            }
}

BitMask BitMaskOf(const PixelSymbol& s, char cell)
{
    BitMask m;
    // Null rows or an empty size give a default mask of width 0 with no rows.
    if (!s.rows || s.width <= 0 || s.height <= 0)
        return m;
    m.Reset(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.rows[y][x] == cell)
                m.Set(x, y);
    m.FindRows();
    return m;
}

void InkPlane::Begin(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // One spare word per row takes the bits that Add shifts past the last word of the width.
    stride_ = static_cast<std::size_t>(width_ + 63) / 64 + 1;
    const std::size_t size = stride_ * static_cast<std::size_t>(height_);
    // Write leaves the plane empty, so kept storage needs no clearing.
    if (bits_.size() != size) {
        bits_.assign(size, 0);
        inked_.assign(static_cast<std::size_t>(height_), 0);
    }
    // top_ above bottom_ marks that no row holds ink.
    top_ = height_;
    bottom_ = 0;
}

void InkPlane::Add(long long left, long long top, const BitMask& m, int clipW, int clipH)
{
    // Only the rows that hold ink are passed, and an empty mask adds nothing.
    if (m.lastRow > m.firstRow)
        Add(left, top + m.firstRow, m.rows.data() + static_cast<std::size_t>(m.firstRow) * m.words, m.words,
            m.lastRow - m.firstRow, clipW, clipH);
}

void InkPlane::Add(long long left, long long top, const std::uint64_t* rows, int words, int count, int clipW,
                   int clipH)
{
    // W and H clip to both the caller's limits and the plane. r0..r1 are the source rows that land
    // on rows 0..H - 1: top = -3 with 10 rows and H = 100 gives rows 3..9.
    const long long W = std::min(clipW, width_), H = std::min(clipH, height_);
    if (W <= 0 || H <= 0 || !rows)
        return;
    const long long r0 = std::max<long long>(0, -top), r1 = std::min<long long>(count, H - top);
    for (long long r = r0; r < r1; ++r) {
        const long long y = top + r;
        std::uint64_t* line = bits_.data() + static_cast<std::size_t>(y) * stride_;
        const std::uint64_t* src = rows + static_cast<std::size_t>(r) * words;
        bool inked = false;
        for (int k = 0; k < words; ++k) {
            std::uint64_t v = src[k];
            if (!v)
                continue;
            long long base = left + 64LL * k; // the column of bit 0
            // Columns left of the plane are shifted out. For left = -5, word 0 drops its first 5
            // bits and starts at column 0; a word lying wholly left of 0 is skipped.
            if (base < 0) {
                if (base <= -64)
                    continue;
                v >>= -base;
                base = 0;
            }
            if (base >= W)
                break;
            // Keeps only columns below W: with W = 100 and base = 64, the low 36 bits remain.
            if (W - base < 64)
                v &= (std::uint64_t{1} << (W - base)) - 1;
            if (!v)
                continue;
            const std::size_t word = static_cast<std::size_t>(base >> 6);
            const int shift = static_cast<int>(base & 63);
            // A word not starting on a 64-column boundary spans two plane words. Its high part
            // goes into the next word, which the spare word keeps inside the row.
            line[word] |= v << shift;
            if (shift)
                line[word + 1] |= v >> (64 - shift);
            inked = true;
        }
        if (inked) {
            inked_[static_cast<std::size_t>(y)] = 1;
            top_ = std::min(top_, static_cast<int>(y));
            bottom_ = std::max(bottom_, static_cast<int>(y) + 1);
        }
    }
}

void InkPlane::Write(Bitmap& bmp, std::uint8_t idx)
{
    // idx repeated in all eight bytes, then merged under a spread mask so that only inked bytes
    // change.
    const std::uint64_t colour = 0x0101010101010101ULL * idx;
    const int W = std::min(width_, bmp.width);
    // When the bitmap has no pixels or fewer rows than the plane, nothing is written, but the
    // plane is still cleared.
    const bool onBitmap = !bmp.bits.empty() && bmp.height >= height_;
    for (int y = top_; y < bottom_; ++y) {
        if (!inked_[static_cast<std::size_t>(y)])
            continue;
        inked_[static_cast<std::size_t>(y)] = 0;
        std::uint64_t* line = bits_.data() + static_cast<std::size_t>(y) * stride_;
        std::uint8_t* out = onBitmap ? bmp.bits.data() + static_cast<std::size_t>(y) * bmp.stride : nullptr;
        for (std::size_t j = 0; j < stride_; ++j) {
            std::uint64_t w = line[j];
            if (!w)
                continue;
            line[j] = 0;
            if (!out)
                continue;
            // Each byte of a word covers 8 columns starting at x. A full block is read, merged and
            // written as one 8-byte value whose low byte is column x in little-endian order. A
            // block crossing W is written pixel by pixel.
            for (int b = 0; b < 8 && w; ++b, w >>= 8) {
                const auto byte = static_cast<std::size_t>(w & 0xFF);
                if (!byte)
                    continue;
                const long long x = static_cast<long long>(j) * 64 + 8 * b;
                const std::uint64_t spread = kSpread[byte];
                if (x + 8 <= W) {
                    std::uint64_t v;
                    std::memcpy(&v, out + x, 8);
                    v = (v & ~spread) | (colour & spread);
                    std::memcpy(out + x, &v, 8);
                } else {
                    for (int k = 0; k < 8 && x + k < W; ++k)
                        if (byte & (1u << k))
                            out[x + k] = idx;
                }
            }
        }
    }
    // Returns to the empty row range, matching the cleared bits.
    top_ = height_;
    bottom_ = 0;
}

} // namespace plat
