#pragma once
// The 8-bit indexed raster surface every chart is drawn into, with its colour
// table and a drawing context that draws into the same pixels.
#include "platform/qt/dc.h"

#include <cstdint>
#include <memory>

// The bitmap information block: a 40-byte header and 256 colour entries.
struct TBitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: rows run top-down
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 8;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};
static_assert(sizeof(TBitmapInfoHeader) == 40, "bitmap header is 40 bytes");

struct TBitmapInfo {
    TBitmapInfoHeader header;
    plat::Rgbq colors[256];
};

class TDIB {
public:
    TDIB();
    ~TDIB();
    TDIB(const TDIB&) = delete;
    TDIB& operator=(const TDIB&) = delete;

    // Creates the surface with the colour table as it stands now. A size
    // that cannot be allocated (not positive, or beyond 16384 x 16384)
    // leaves an empty surface: bits null and width, height and stride 0.
    bool Create(int w, int h);
    bool AddColor(unsigned long colour);
    unsigned char Col2Idx(unsigned long colour) const;
    unsigned long Idx2Col(int index) const;
    bool DotIdx(int x, int y, unsigned char index);
    void FillIdx(unsigned char index);
    plat::Rgbq* GetColTbl() { return colTbl; }
    const plat::Rgbq* GetColTbl() const { return colTbl; }
    void AddPalette(const TDIB* other);
    // The colour table in another look: every entry holding screen[k]
    // (k < n) gets look[k] instead; the other entries stay as they are.
    void LookTable(const plat::Colour* screen, const plat::Colour* look, int n,
                   plat::Rgbq out[256]) const;

    plat::Bitmap* hOld = nullptr;
    std::unique_ptr<plat::Bitmap> hBmp;
    std::unique_ptr<TBitmapInfo> info;
    int width = 0;
    int height = 0;
    plat::Rgbq* colTbl = nullptr;
    plat::Dc* hdc = nullptr;
    std::uint8_t* bits = nullptr;
    int colCount = 0;
    int stride = 0;

private:
    std::unique_ptr<plat::Dc> ownDc_;
};
