#pragma once
// The Qt side of the drawing context's text, shared by the raster glyph
// masks and the vector output: the Qt font a logical font renders with, and
// the text its bytes stand for.
#include "platform/qt/dc.h"

#include <QFont>
#include <QString>

#include <string>

namespace plat {

struct FontRender {
    QFont font;
    int ascent = 0;     // pixels from the cell's top to the baseline
    int cellHeight = 0; // ascent + descent
};

// The Qt font of a logical font (pixel size, weight, style; no
// antialiasing) with its ascent and cell height in pixels.
FontRender MakeFontRender(const Font& f);

// The text of `bytes` in the font's character set; the "Symbol" face turns
// Latin letters into Greek ones.
QString DecodeText(const Font& font, const std::string& bytes);

} // namespace plat
