#pragma once
// Merges the colour tables of several surfaces into one logical palette.
#include "platform/qt/dc.h"

#include <cstdint>
#include <memory>

class TPalette {
public:
    TPalette() = default;
    // Merges all 256 entries of the table (unused entries are black): a
    // colour already held is skipped, any other is appended while there is
    // room; then the logical palette is rebuilt.
    void AddColorTable(const plat::Rgbq* table);

    std::uint32_t reserved = 0;
    int count = 0;
    std::uint8_t red[256] = {};
    std::uint8_t green[256] = {};
    std::uint8_t blue[256] = {};
    // Surfaces here carry their own colour tables and the screen shows true
    // colour, so selecting or realising this palette is a no-op; it is kept
    // for the window that copies surfaces and for inspection.
    std::unique_ptr<plat::LogPalette> hPal;
};
