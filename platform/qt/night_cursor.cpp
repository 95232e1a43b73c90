#include "platform/qt/night_cursor.h"

#include <QImage>
#include <QPixmap>

namespace plat {

QCursor NightCrossCursor()
{
    constexpr int kSize = 17, kMid = kSize / 2;
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const QRgb rim = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
    // A one-pixel black rim around both bars keeps the cross visible over
    // red chart detail; the centre pixel stays open.
    for (int i = 0; i < kSize; ++i)
        for (int d = -1; d <= 1; ++d) {
            img.setPixel(i, kMid + d, rim);
            img.setPixel(kMid + d, i, rim);
        }
    for (int i = 0; i < kSize; ++i) {
        img.setPixel(i, kMid, red);
        img.setPixel(kMid, i, red);
    }
    img.setPixel(kMid, kMid, qRgba(0, 0, 0, 0));
    return QCursor(QPixmap::fromImage(img), kMid, kMid);
}

} // namespace plat
