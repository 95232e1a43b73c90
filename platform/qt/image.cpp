/*
 * Turns 8-bit indexed pixel rows into a Qt indexed image and writes one as a PNG. The picture is
 * encoded into memory first, and only the finished bytes are handed to the atomic file write.
 */
#include "platform/qt/image.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace plat {

QImage IndexedImage(const std::uint8_t* bits, int w, int h, int stride, const Rgbq* table,
                    int count)
{
    // Null bits, an empty size, or rows shorter than the width give a null image.
    if (!bits || w <= 0 || h <= 0 || stride < w)
        return QImage();
    QImage img(w, h, QImage::Format_Indexed8);
    if (img.isNull())
        return img;
    // Every index a pixel can hold needs an entry, so unused ones are black.
    int n = 256;
    // Entries from count to 255 stay black; a count of zero or less leaves all 256 entries black.
    QList<QRgb> colours(n, qRgb(0, 0, 0));
    for (int i = 0; i < std::min(count, 256); ++i)
        colours[i] = qRgb(table[i].red, table[i].green, table[i].blue);
    img.setColorTable(colours);
    // Only w bytes of each row are copied, so any padding past the width in stride is dropped.
    for (int y = 0; y < h; ++y)
        std::memcpy(img.scanLine(y), bits + static_cast<std::size_t>(y) * stride,
                    static_cast<std::size_t>(w));
    return img;
}

bool WritePng(const std::uint8_t* bits, int w, int h, int stride, const Rgbq* table,
              const std::string& path, std::string& err)
{
    const QImage img = IndexedImage(bits, w, h, stride, table, 256);
    QByteArray bytes;
    QBuffer buf(&bytes);
    if (img.isNull() || !buf.open(QIODevice::WriteOnly) || !img.save(&buf, "PNG")) {
        err = "cannot encode the picture";
        return false;
    }
    if (!WriteFileAtomic(path, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()))) {
        err = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace plat
