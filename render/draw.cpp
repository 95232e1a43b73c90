/*
 * Opens and closes the objects of one drawing step. DrawStart makes a pen and a solid brush, and
 * TextStart makes a font sized from the context's resolution; each selects its objects and
 * remembers the ones they replaced. The End calls select those again and free the made objects.
 * The context of each open pair is kept, so a second Start ends the open pair on that context
 * first. TScaledSymbol::Set builds a nearest-cell enlargement of a pixel symbol and points the
 * symbol at its own rows.
 */
#include "render/draw.h"

#include <algorithm>
#include <cmath>

void TDraw::DrawStart(plat::Dc* hdc, int penStyle, int penWidth, unsigned long penColor,
                      unsigned long brushColor)
{
    if (!hdc)
        return;
    // A pair left open would leave the context holding freed objects.
    if (hPen)
        DrawEnd(penDc_);
    hPen = std::make_unique<plat::Pen>(
        plat::Pen{penStyle, Px(penWidth), static_cast<plat::Colour>(penColor)});
    hBrush = std::make_unique<plat::Brush>(plat::Brush{static_cast<plat::Colour>(brushColor), false});
    hOldPen = hdc->SelectPen(hPen.get());
    hOldBrush = hdc->SelectBrush(hBrush.get());
    hdc->SetBkMode(plat::BkTransparent);
    penDc_ = hdc;
}

void TDraw::DrawEnd(plat::Dc* hdc)
{
    // Ending when no pair is open does nothing, so a second End is harmless.
    if (!hdc || !hPen)
        return;
    hdc->SelectBrush(hOldBrush);
    hBrush.reset();
    hdc->SelectPen(hOldPen);
    hPen.reset();
    penDc_ = nullptr;
}

void TDraw::TextStart(plat::Dc* hdc, const std::string& face, int points, int weightCode, int flags)
{
    if (!hdc)
        return;
    if (hFont)
        TextEnd(fontDc_);
    plat::FontSpec desc;
    // At ratio 1.5 a context of 96 dots per inch gives 144.
    const int dpi = ratio == 1 ? hdc->LogPixelsY()
                               : static_cast<int>(std::lround(hdc->LogPixelsY() * ratio));
    // For example, 10 points at 144 dots per inch gives MulDiv(10, 144, 72) = 20, stored as -20.
    desc.height = -plat::MulDiv(points, dpi, 72);
    // A code outside 1 ... 9 gives weight 0; code 7 gives 700.
    desc.weight = weightCode >= 1 && weightCode <= 9 ? 100 * weightCode : 0;
    desc.italic = flags & 1;
    desc.underline = flags & 2;
    desc.strikeOut = flags & 4;
    desc.charset = charset & 0xFF;
    desc.pitchAndFamily = 0x10;
    desc.face = face;
    hFont = std::make_unique<plat::Font>(desc);
    hOldFont = hdc->SelectFont(hFont.get());
    fontDc_ = hdc;
}

void TDraw::TextEnd(plat::Dc* hdc)
{
    if (!hdc || !hFont)
        return;
    hdc->SelectFont(hOldFont);
    hFont.reset();
    fontDc_ = nullptr;
}

void TScaledSymbol::Set(const plat::PixelSymbol& s, double ratio)
{
    sym_ = s;
    rows_.clear();
    ptrs_.clear();
    // At ratio 1 or for an empty symbol, sym_ is s itself and points at s's rows, not at a copy.
    if (ratio == 1 || !s.rows || s.width <= 0 || s.height <= 0)
        return;
    // For example, 5 cells at ratio 1.5 is 7.5, which rounds to 8; a side is never below 1.
    auto side = [ratio](int n) { return std::max(1, static_cast<int>(std::lround(n * ratio))); };
    const int w = side(s.width), h = side(s.height);
    auto source = [](int cell, int n, int scaled) {
        // Maps the centre of a device cell back to a design cell: cell 3 of 8 from 5 gives 3.5 * 5
        // / 8 = 2.19, so design cell 2. The min keeps the result below n.
        return std::min(n - 1, static_cast<int>((cell + 0.5) * n / scaled));
    };
    rows_.assign(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
    for (int r = 0; r < h; ++r) {
        const char* src = s.rows[source(r, s.height, h)];
        for (int c = 0; c < w; ++c)
            rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = src[source(c, s.width, w)];
    }
    // Pointers are taken only after rows_ is complete, so no later growth can move the strings.
    for (const std::string& row : rows_)
        ptrs_.push_back(row.c_str());
    sym_.width = w;
    sym_.height = h;
    sym_.rows = ptrs_.data();
}
