#include "render/moon_phase.h"

#include "render/dib.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);
constexpr plat::Colour kMaroon = plat::Rgb(128, 0, 0);
constexpr plat::Colour kLit = plat::Rgb(102, 102, 0);
} // namespace

std::string MoonAgeText(double age)
{
    const double tenths = std::floor(10 * age);
    char buf[32];
    if (std::fmod(tenths, 10) == 0)
        std::snprintf(buf, sizeof buf, "%.0f", tenths / 10);
    else
        std::snprintf(buf, sizeof buf, "%.1f", tenths / 10);
    return buf;
}

void DrawMoonPhase(TDIB& img, double elong, double ratio)
{
    if (!(ratio >= 1 && ratio <= 4))
        ratio = 1;
    const int size = ratio == 1 ? kMoonPictureSize
                                : static_cast<int>(std::lround(kMoonPictureSize * ratio));
    if (img.width != size || img.height != size) {
        img.AddColor(kBlack);
        img.AddColor(kMaroon);
        img.AddColor(kLit);
        img.Create(size, size);
    }
    plat::Dc* dc = img.hdc;
    if (!dc || !img.bits)
        return;
    img.FillIdx(img.Col2Idx(kBlack));
    const int rimWidth = ratio == 1 ? 1 : std::max(1, static_cast<int>(std::lround(ratio)));
    plat::Pen rim{plat::PenSolid, rimWidth, kMaroon};
    plat::Brush body{kBlack, false};
    const plat::Pen* oldPen = dc->SelectPen(&rim);
    const plat::Brush* oldBrush = dc->SelectBrush(&body);
    dc->Ellipse(0, 0, size, size);
    // One line per row from the limb to the terminator; the disc's radius
    // is 22 design pixels.
    plat::Pen lit{plat::PenSolid, 1, kLit};
    dc->SelectPen(&lit);
    const double c = std::cos(elong);
    const int R = ratio == 1 ? 22 : static_cast<int>(std::lround(22 * ratio));
    const double R2 = static_cast<double>(R) * R;
    for (int i = 1; i <= 2 * R; ++i) {
        int h = static_cast<int>(std::sqrt(R2 - (i - R) * (i - R)));
        if (elong < 0)
            h = -h;
        dc->MoveTo(h + R, i);
        dc->LineTo(static_cast<int>(c * h + R), i);
    }
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}
