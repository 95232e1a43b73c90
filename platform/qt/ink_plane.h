#pragma once
// A one-bit picture the size of a surface. Marks of one colour that are only
// written, never read (a chart's labels and symbols), are gathered in it and
// then written to the surface in one pass: the pixels they set are the same
// in whatever order they come, and the plane, an eighth of the surface's
// bytes, stays in the processor's cache while thousands of labels land on
// it.
#include <cstdint>
#include <vector>

namespace plat {

struct Bitmap;
struct PixelSymbol;

// Set pixels as bits: bit k of word j of row r is column 64 j + k. Rows
// firstRow .. lastRow - 1 hold set pixels.
struct BitMask {
    int width = 0, height = 0;
    int words = 0; // per row
    int firstRow = 0, lastRow = 0;
    std::vector<std::uint64_t> rows;

    // An empty mask of this size.
    void Reset(int w, int h);
    void Set(int x, int y)
    {
        rows[static_cast<std::size_t>(y) * words + static_cast<std::size_t>(x >> 6)] |= std::uint64_t{1} << (x & 63);
    }
    // Finds the rows that hold set pixels (after the last Set).
    void FindRows();
};

// The cells of a symbol that hold `cell` ('1' to '3').
BitMask BitMaskOf(const PixelSymbol& s, char cell);

class InkPlane {
public:
    // An empty plane of the surface's size (kept storage is reused).
    void Begin(int width, int height);
    // The mask's pixel (c, r) at (left + c, top + r), where that lies left
    // of clipW and above clipH (and on the plane).
    void Add(long long left, long long top, const BitMask& m, int clipW, int clipH);
    // The same for `count` rows of `words` words each from `rows`, the
    // first of them at `top`.
    void Add(long long left, long long top, const std::uint64_t* rows, int words, int count, int clipW,
             int clipH);
    // The plane's pixels take `idx` on the bitmap, whose size must be the
    // plane's; the plane is empty again.
    void Write(Bitmap& bmp, std::uint8_t idx);

private:
    int width_ = 0, height_ = 0;
    std::size_t stride_ = 0; // words per row, one spare
    std::vector<std::uint64_t> bits_;
    int top_ = 0, bottom_ = 0; // rows that may hold ink
    std::vector<std::uint8_t> inked_; // per row: holds ink
};

} // namespace plat
