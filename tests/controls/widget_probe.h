#pragma once
// Small helpers for the control tests: showing a window with the keyboard
// focus, taking a picture of a widget, comparing pixels with colour values
// 0x00BBGGRR.
#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace probe {

inline QRgb Rgb(int bgr)
{
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline QImage Snap(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Colour value (0x00BBGGRR) of a pixel of a picture.
inline int At(const QImage& img, int x, int y)
{
    const QRgb c = img.pixel(x, y);
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

inline bool ShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace probe
