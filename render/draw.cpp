#include "render/draw.h"

void TDraw::DrawStart(plat::Dc* hdc, int penStyle, int penWidth, unsigned long penColor,
                      unsigned long brushColor)
{
    if (!hdc)
        return;
    // A pair left open would leave the context holding freed objects.
    if (hPen)
        DrawEnd(penDc_);
    hPen = std::make_unique<plat::Pen>(plat::Pen{penStyle, penWidth, static_cast<plat::Colour>(penColor)});
    hBrush = std::make_unique<plat::Brush>(plat::Brush{static_cast<plat::Colour>(brushColor), false});
    hOldPen = hdc->SelectPen(hPen.get());
    hOldBrush = hdc->SelectBrush(hBrush.get());
    hdc->SetBkMode(plat::BkTransparent);
    penDc_ = hdc;
}

void TDraw::DrawEnd(plat::Dc* hdc)
{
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
    desc.height = -plat::MulDiv(points, hdc->LogPixelsY(), 72);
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
