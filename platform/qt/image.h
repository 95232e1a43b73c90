#pragma once
// Copies of 8-bit indexed surfaces as Qt images (for painting and PNG files).
#include "platform/qt/dc.h"

#include <QImage>

#include <string>

namespace plat {

// An 8-bit indexed image of w x h pixels from rows of `stride` bytes, with
// the first `count` entries of the colour table (at least one).
QImage IndexedImage(const std::uint8_t* bits, int w, int h, int stride, const Rgbq* table,
                    int count);

// Writes w x h indexed pixels (rows of `stride` bytes) through the 256
// entries of `table` as a PNG file, through a temporary file renamed at the
// end; false with a message.
bool WritePng(const std::uint8_t* bits, int w, int h, int stride, const Rgbq* table,
              const std::string& path, std::string& err);

} // namespace plat
