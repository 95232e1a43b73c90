#pragma once
// The Moon's phase picture and age shown beside the planisphere.
#include "ephem/moon_age.h"

#include <string>

class TDIB;

constexpr int kMoonPictureSize = 45;

// The age cut to one decimal in its shortest form: 15.37 -> "15.3",
// 7.04 -> "7".
std::string MoonAgeText(double age);

// Creates `img` at 45 x 45 and draws the disc: black with a maroon rim, the
// lit part in olive for the signed elongation `elong` of the Moon from the
// Sun (0 new, +-pi full, positive while waxing).
void DrawMoonPhase(TDIB& img, double elong);
