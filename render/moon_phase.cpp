/*
 * Formats the Moon's age and draws its phase disc into a 45-pixel palette image. DrawMoonPhase
 * rebuilds the image only when its size differs, then paints the rim and the lit rows through the
 * image's context, restoring the pen and brush it found there.
 */
#include "render/moon_phase.h"

#include "render/dib.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);
constexpr plat::Colour kMaroon = plat::Rgb(128, 0, 0);
constexpr plat::Colour kLit = plat::Rgb(102, 102, 0);
} // namespace

std::string MoonAgeText(double age)
{
    // Floor, not rounding, so a negative age goes down: -0.04 gives -1 tenth and prints "-0.1".
    const double tenths = std::floor(10 * age);
    char buf[32];
    if (std::fmod(tenths, 10) == 0)
        std::snprintf(buf, sizeof buf, "%.0f", tenths / 10);
    else
        std::snprintf(buf, sizeof buf, "%.1f", tenths / 10);
    return buf;
}

void DrawMoonPhase(TDIB& img, double elong)
{
    if (img.width != kMoonPictureSize || img.height != kMoonPictureSize) {
        img.AddColor(kBlack);
        img.AddColor(kMaroon);
        img.AddColor(kLit);
        img.Create(kMoonPictureSize, kMoonPictureSize);
    }
    plat::Dc* dc = img.hdc;
    if (!dc || !img.bits)
        return;
    img.FillIdx(img.Col2Idx(kBlack));
    plat::Pen rim{plat::PenSolid, 1, kMaroon};
    plat::Brush body{kBlack, false};
    const plat::Pen* oldPen = dc->SelectPen(&rim);
    const plat::Brush* oldBrush = dc->SelectBrush(&body);
    dc->Ellipse(0, 0, kMoonPictureSize, kMoonPictureSize);
    // One line per row from the limb to the terminator.
    plat::Pen lit{plat::PenSolid, 1, kLit};
    dc->SelectPen(&lit);
    const double c = std::cos(elong);
    for (int i = 1; i <= 44; ++i) {
        // Half-chord of the radius-22 disc centred on column 22: row 11 gives sqrt(484 - 121) =
        // 19.
        int h = static_cast<int>(std::sqrt(484.0 - (i - 22) * (i - 22)));
        // A negative elongation puts the limb on the left side.
        if (elong < 0)
            h = -h;
        dc->MoveTo(h + 22, i);
        // The terminator sits at c times the half-chord: at elong 0 (c = 1) the line has no
        // length, at pi/2 it stops at column 22 (half lit), and at pi (c = -1) it spans the whole
        // row.
        dc->LineTo(static_cast<int>(c * h + 22), i);
    }
    // The context is handed back the pen and brush it had, not these locals.
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}
