#pragma once
// Creates, selects and releases the pen, brush and font of one drawing step.
// DrawStart/DrawEnd and TextStart/TextEnd are used in pairs on the same
// context; one pen-and-brush pair and one font may be open at a time. The
// scopes below make the pairs: the end runs when the scope closes, on every
// way out of it.
#include "platform/qt/dc.h"

#include <algorithm>
#include <cmath>

#include <memory>
#include <string>
#include <vector>

class TDraw {
public:
    TDraw() = default;
    ~TDraw() = default;
    TDraw(const TDraw&) = delete;
    TDraw& operator=(const TDraw&) = delete;

    // Pen (style 0 solid or 2 dotted, width, colour) and a solid brush;
    // the background mode becomes transparent.
    void DrawStart(plat::Dc* hdc, int penStyle, int penWidth, unsigned long penColor,
                   unsigned long brushColor);
    void DrawEnd(plat::Dc* hdc);
    // Font of `points` at the context's vertical resolution; weight 0 for
    // code 0, else 100 x code; flags bit 0 italic, 1 underline, 2 strike-out.
    void TextStart(plat::Dc* hdc, const std::string& face, int points, int weightCode, int flags);
    void TextEnd(plat::Dc* hdc);
    unsigned char GetChar() const { return static_cast<unsigned char>(charset & 0xFF); }
    void SetChar(unsigned char c) { charset = c; }

    // Device pixels per design pixel of the surfaces drawn on (the screen's
    // pixel ratio; 1 for the design size). Pen widths follow it, fonts are
    // made at 96 x ratio dots per inch, and Px turns the fixed sizes and
    // offsets of a drawing into whole device pixels.
    double ratio = 1;
    // n design pixels in whole device pixels: n itself at ratio 1, else
    // rounded, and never less than one pixel for a non-zero n.
    int Px(int n) const
    {
        if (ratio == 1 || n == 0)
            return n;
        const long v = std::lround(n * ratio);
        return static_cast<int>(n > 0 ? std::max(v, 1L) : std::min(v, -1L));
    }

    std::unique_ptr<plat::Pen> hPen;
    const plat::Pen* hOldPen = nullptr;
    std::unique_ptr<plat::Brush> hBrush;
    const plat::Brush* hOldBrush = nullptr;
    std::unique_ptr<plat::Font> hFont;
    const plat::Font* hOldFont = nullptr;
    int charset = 128;

private:
    plat::Dc* penDc_ = nullptr;
    plat::Dc* fontDc_ = nullptr;
};

// Ends an open pair of `draw` on `hdc` when the scope closes.
template <void (TDraw::*End)(plat::Dc*)>
class TPairScope {
public:
    TPairScope(TDraw& draw, plat::Dc* hdc) : draw_(draw), hdc_(hdc) {}
    ~TPairScope() { (draw_.*End)(hdc_); }
    TPairScope(const TPairScope&) = delete;
    TPairScope& operator=(const TPairScope&) = delete;

protected:
    TDraw& draw_;
    plat::Dc* hdc_;
};

// A pen-and-brush pair open for the life of the scope.
class TDrawScope : TPairScope<&TDraw::DrawEnd> {
public:
    TDrawScope(TDraw& draw, plat::Dc* hdc, int penStyle, int penWidth, unsigned long penColor,
               unsigned long brushColor)
        : TPairScope(draw, hdc)
    {
        draw_.DrawStart(hdc_, penStyle, penWidth, penColor, brushColor);
    }
};

// A font open for the life of the scope.
class TTextScope : TPairScope<&TDraw::TextEnd> {
public:
    TTextScope(TDraw& draw, plat::Dc* hdc, const std::string& face, int points, int weightCode,
               int flags)
        : TPairScope(draw, hdc)
    {
        draw_.TextStart(hdc_, face, points, weightCode, flags);
    }
};

// A pixel symbol enlarged for a device ratio: each device cell takes the
// design cell it falls in (nearest), the sides rounded to whole pixels (at
// least one). At ratio 1 it is the symbol itself.
class TScaledSymbol {
public:
    TScaledSymbol() = default;
    TScaledSymbol(const TScaledSymbol&) = delete;
    TScaledSymbol& operator=(const TScaledSymbol&) = delete;
    void Set(const plat::PixelSymbol& s, double ratio);
    const plat::PixelSymbol& Get() const { return sym_; }

private:
    plat::PixelSymbol sym_;
    std::vector<std::string> rows_;
    std::vector<const char*> ptrs_;
};
