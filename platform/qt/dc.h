#pragma once
// Our own drawing context for 8-bit indexed surfaces. The charts, the
// planisphere and the controls draw through it: pens, brushes, background
// modes, lines, polygons, ellipses, rectangles, arcs, single pixels, region
// frames and text. Every primitive rasterises into palette indices itself and
// is clipped to the selected bitmap; only glyph shapes come from Qt's font
// engine (without antialiasing, so each glyph pixel is one palette index).
//
// Colours are 0x00BBGGRR values. A colour is drawn as the index of the
// nearest entry of the bitmap's colour table (first entry on ties); the
// palette-relative flag 0x02000000 selects the same nearest entry.
#include "platform/qt/ink_plane.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b)
{
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr Colour PaletteRgb(int r, int g, int b) { return 0x02000000u | Rgb(r, g, b); }

// One colour-table entry, in the byte order of a bitmap's colour table.
struct Rgbq {
    std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};

struct Point {
    int x = 0, y = 0;
};
struct Size {
    int cx = 0, cy = 0;
};

enum PenStyleCode : int { PenSolid = 0, PenDash = 1, PenDot = 2, PenNull = 5 };
enum BkModeCode : int { BkTransparent = 1, BkOpaque = 2 };

// (a * b) / c rounded to the nearest integer; -1 when c is 0.
int MulDiv(int a, int b, int c);

struct Pen {
    int style = PenSolid;
    int width = 1;
    Colour colour = 0;
};

struct Brush {
    Colour colour = 0xFFFFFF;
    bool hollow = false;
};

// A logical font. Height follows the classic rule: negative = character
// (em) height in pixels, positive = cell height, 0 = the default size.
struct FontSpec {
    int height = 0;
    int weight = 0; // 0 default, else 100..900
    bool italic = false, underline = false, strikeOut = false;
    int charset = 0;          // 0 Western 1252, 128 Shift-JIS
    int pitchAndFamily = 0;
    std::string face;         // bytes in the charset's code page
};

class Font {
public:
    explicit Font(const FontSpec& desc);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    const FontSpec& Desc() const { return desc_; }
    // The family Qt renders with ("Arial" -> "Liberation Sans", ...).
    const std::string& Family() const { return family_; }
    // True for the "Symbol" face: Latin letters show as Greek letters.
    bool IsSymbol() const { return symbol_; }
    // Key that identifies the rendering (used by the glyph cache).
    const std::string& Key() const { return key_; }

private:
    FontSpec desc_;
    std::string family_;
    std::string key_;
    bool symbol_ = false;
};

// Pixel store of one 8-bit surface with its fixed colour table.
struct Bitmap {
    int width = 0, height = 0, stride = 0;
    std::vector<std::uint8_t> bits;
    Rgbq table[256];
};

// A logical palette: the merged colours of several surfaces. On this
// platform every surface keeps its own colour table and the screen shows
// true colour, so selecting and realising a palette changes nothing.
struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
struct LogPalette {
    std::uint16_t version = 0x300;
    std::vector<PaletteEntry> entries;
};

// Area made of whole pixels (used for region frames).
class Region {
public:
    static Region FromRect(int l, int t, int r, int b);
    static Region FromEllipse(int l, int t, int r, int b);
    static Region FromPolygon(const Point* pts, int n);
    bool Contains(int x, int y) const;
    // Pixels of the region within w pixels (across) or h pixels (down) of
    // its edge: what a frame of that thickness covers.
    std::vector<Point> FramePixels(int w, int h) const;
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return w_; }
    int Height() const { return h_; }

private:
    int left_ = 0, top_ = 0, w_ = 0, h_ = 0;
    std::vector<std::uint8_t> mask_;
    friend class Dc;
};

// A small picture of whole pixels (a star's sprite, a deep-sky symbol):
// `rows` holds `height` strings of `width` cells, top row first; '.' is
// transparent and '1'..'3' are levels drawn with the table index `level[n]`.
// A round symbol stands for a star: drawn as vectors it becomes a filled
// disc of the same size in the colour of its centre; any other symbol keeps
// its pixels.
struct PixelSymbol {
    int width = 0, height = 0;
    const char* const* rows = nullptr;
    std::uint8_t level[4] = {};
    bool round = false;
};

class Dc;

// Receives the primitives of a context in place of its bitmap (vector
// output). Colours reach it as table indices of the selected bitmap, which
// the receiver turns into output colours; coordinates are the bitmap's
// pixels. The context's pen, brush, font and background state are read from
// the context passed along.
class DcVector {
public:
    virtual ~DcVector() = default;
    virtual void Line(Dc& dc, Point from, Point to) = 0;
    virtual void Poly(Dc& dc, const Point* pts, int n, bool closed) = 0;
    virtual void Rect(Dc& dc, int l, int t, int r, int b) = 0;
    virtual void Ellipse(Dc& dc, int l, int t, int r, int b) = 0;
    virtual void Arc(Dc& dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) = 0;
    virtual void Fill(Dc& dc, int l, int t, int r, int b, std::uint8_t idx) = 0;
    virtual void Pixels(Dc& dc, const std::vector<Point>& pts, std::uint8_t idx) = 0;
    virtual void Text(Dc& dc, int x, int y, const std::string& bytes) = 0;
    virtual void Symbol(Dc& dc, int left, int top, const PixelSymbol& s) = 0;
    virtual void OpenDiscClip(Dc& dc, int l, int t, int r, int b) = 0;
    virtual void CloseDiscClip(Dc& dc, int l, int t, int r, int b, std::uint8_t outside) = 0;
};

// Text rendered to a mask: 1 where a glyph pixel is set.
struct TextMask {
    int width = 0, height = 0; // mask size
    int originX = 0;           // mask column of the cell's left edge
    int advance = 0;           // cell width
    int cellHeight = 0;        // cell height (ascent + descent)
    std::vector<std::uint8_t> bits;
    // The set pixels as runs along the rows: row y, columns x0 .. x1 - 1.
    struct Run {
        int y, x0, x1;
    };
    std::vector<Run> runs;
    // The mask again in whole 8-byte words per row, 0xFF where a pixel is
    // set: rows firstRow .. lastRow - 1 of it hold set pixels. A mask that
    // falls wholly on a bitmap is written a word at a time.
    int wordsPerRow = 0;
    int firstRow = 0, lastRow = 0;
    std::vector<std::uint64_t> words;
    // And as bits, for an ink plane (columns from the mask's left edge).
    BitMask ink;
};

class Dc {
public:
    Dc();
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    // Selection: each returns the object that was selected before.
    Bitmap* SelectBitmap(Bitmap* bmp);
    const Pen* SelectPen(const Pen* pen);
    const Brush* SelectBrush(const Brush* brush);
    const Font* SelectFont(const Font* font);
    Bitmap* CurrentBitmap() const { return bmp_; }
    const Pen* CurrentPen() const { return pen_; }
    const Brush* CurrentBrush() const { return brush_; }
    const Font* CurrentFont() const { return font_; }

    int SetBkMode(int mode);
    int GetBkMode() const { return bkMode_; }
    Colour SetBkColor(Colour c);
    Colour GetBkColor() const { return bkColour_; }
    Colour SetTextColor(Colour c);
    Colour GetTextColor() const { return textColour_; }
    // Vertical (and horizontal) resolution: 96 dots per inch.
    int LogPixelsY() const { return 96; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    Point CurrentPosition() const { return pos_; }
    void Polyline(const Point* pts, int n);
    void Polygon(const Point* pts, int n);
    void Rectangle(int l, int t, int r, int b);
    void Ellipse(int l, int t, int r, int b);
    // Outline of the ellipse in the box from the start direction counter-
    // clockwise to the end direction; start == end draws the whole outline.
    void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    // Returns the colour of the table entry that was written (or -1 when
    // the point lies outside the surface).
    long SetPixel(int x, int y, Colour c);
    void FrameRgn(const Region& rgn, const Brush* brush, int w, int h);
    void FillRect(int l, int t, int r, int b, const Brush* brush);
    void TextOut(int x, int y, const char* text, int count);
    // The mask TextOut would write for the text in the selected font, for a
    // caller that writes the same texts again and again; null on a vector
    // target, where texts stay texts.
    const TextMask* MaskOf(const char* text, int count);
    // Writes a mask from MaskOf at (x, y) as TextOut writes its text.
    void TextOut(int x, int y, const TextMask& m);
    Size GetTextExtent(const char* text, int count);
    // Copies w x h pixels from src (sx, sy) to (x, y), translating indices
    // through the colours when the tables differ.
    void BitBlt(int x, int y, int w, int h, const Dc& src, int sx, int sy);

    // Writes the cells of a pixel symbol whose top-left corner is at
    // (left, top); cells outside 0..limitW-1 x 0..limitH-1 (and outside the
    // bitmap) are left alone.
    void DrawSymbol(int left, int top, const PixelSymbol& s, int limitW, int limitH);
    // A clip to the disc inscribed in the box l..r x t..b (right and bottom
    // exclusive): Open before the drawing it limits, Close after it. Close
    // gives every pixel of the bitmap outside the disc the colour `outside`;
    // Open changes no pixel (a vector receiver clips what follows).
    void OpenDiscClip(int l, int t, int r, int b);
    void CloseDiscClip(int l, int t, int r, int b, Colour outside);
    // On a bitmap, the pixels inside the same disc take `inside` (the ones
    // CloseDiscClip leaves, so the two together write every pixel once);
    // false, with nothing written, on a vector receiver.
    bool FillDisc(int l, int t, int r, int b, Colour inside);

    // Sends every primitive to `target` instead of the bitmap (null: back
    // to the bitmap). The bitmap stays selected for its colour table.
    DcVector* SetVector(DcVector* target);
    DcVector* Vector() const { return vec_; }

    // Index of the nearest table entry for a colour (0 without a bitmap).
    std::uint8_t NearestIndex(Colour c);

private:
    void Plot(int x, int y, std::uint8_t idx);
    void Span(int y, long long x0, long long x1, std::uint8_t idx); // inclusive
    void StrokeLine(int x0, int y0, int x1, int y1, bool excludeEnd);
    void PenPixel(int x, int y, std::uint8_t idx);
    // Calls row(rowBits, xl, xr, width) for each bitmap row with the
    // columns xl..xr inside the disc of l..r x t..b (xl = width, xr =
    // width - 1 where the row has none).
    template <class Row>
    void DiscRows(int l, int t, int r, int b, Row&& row);
    // The spans of the last disc and bitmap size DiscRows went through
    // (a chart drawn again and again asks for the same disc).
    int discKey_[6] = {0, 0, -1, -1, -1, -1};
    std::vector<std::pair<int, int>> discSpans_;
    void EllipseSpans(int l, int t, int r, int b, bool fill, bool outline, bool arc,
                      int xs, int ys, int xe, int ye);

    Bitmap* bmp_ = nullptr;
    const Pen* pen_;
    const Brush* brush_;
    const Font* font_;
    int bkMode_ = BkOpaque;
    Colour bkColour_ = 0xFFFFFF;
    Colour textColour_ = 0;
    Point pos_;
    int dashPhase_ = 0;
    std::unordered_map<Colour, std::uint8_t> nearest_;
    // The last two colours looked up, before the table (a line asks for its
    // pen's and its background's colour at every segment); kNoColour when
    // empty, a value no masked colour takes.
    static constexpr Colour kNoColour = 0xFFFFFFFFu;
    Colour recent_[2] = {kNoColour, kNoColour};
    void Remember(Colour c, std::uint8_t idx)
    {
        recent_[1] = recent_[0];
        recentIdx_[1] = recentIdx_[0];
        recent_[0] = c;
        recentIdx_[0] = idx;
    }
    std::uint8_t recentIdx_[2] = {0, 0};
    DcVector* vec_ = nullptr;
};

// Clears the upper halves of the processor's vector registers. Code run
// during Qt's start-up and text rendering can leave them dirty, and then
// every scalar floating-point instruction of code built for plain SSE (the
// projections, the trigonometry of every layer) runs several times slower on
// current x86 processors. Drawing entry points call this first; it does
// nothing on processors without AVX.
void ClearVectorState();

// Stock objects a fresh context starts with.
const Pen* StockBlackPen();
const Brush* StockWhiteBrush();
const Font* StockSystemFont();

// Renders text (bytes in the font's character set) to a mask; masks are
// cached per font and text. Empty mask when no GUI application exists.
const TextMask& RenderText(const Font& font, const std::string& text);
// Changes whenever cached masks are dropped (a reference to a mask from
// RenderText holds while this stays the same).
std::uint64_t TextCacheGeneration();

} // namespace plat
