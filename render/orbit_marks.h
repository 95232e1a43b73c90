#pragma once
// The marks of the imported comets and minor planets, shared by the atlas
// and the planisphere: a minor planet is an open diamond, a comet a small
// head with a short fanned tail. Sizes are design pixels turned into the
// surface's pixels by the drawing's ratio.
#include "ephem/orbit.h"
#include "render/draw.h"

#include <string>
#include <string_view>

// The mark of a body of `kind` centred on (x, y) in `colour`. (tailX,
// tailY) is the direction of a comet's tail on the surface (away from the
// Sun); a zero direction draws the head alone.
void DrawOrbitMark(TDraw& draw, plat::Dc* dc, eOrbitKind kind, int x, int y, double tailX,
                   double tailY, plat::Colour colour);
// Half the size of a mark in device pixels: where its label starts.
int OrbitMarkRadius(const TDraw& draw);
// A body's name (UTF-8) in the bytes of the drawing's character set.
std::string OrbitLabelText(const TDraw& draw, std::string_view utf8);
