#include "platform/qt/image.h"

#include <algorithm>
#include <cstring>

namespace plat {

QImage IndexedImage(const std::uint8_t* bits, int w, int h, int stride, const Rgbq* table,
                    int count)
{
    if (!bits || w <= 0 || h <= 0 || stride < w)
        return QImage();
    QImage img(w, h, QImage::Format_Indexed8);
    if (img.isNull())
        return img;
    // Every index a pixel can hold needs an entry, so unused ones are black.
    int n = 256;
    QList<QRgb> colours(n, qRgb(0, 0, 0));
    for (int i = 0; i < std::min(count, 256); ++i)
        colours[i] = qRgb(table[i].red, table[i].green, table[i].blue);
    img.setColorTable(colours);
    for (int y = 0; y < h; ++y)
        std::memcpy(img.scanLine(y), bits + static_cast<std::size_t>(y) * stride,
                    static_cast<std::size_t>(w));
    return img;
}

} // namespace plat
