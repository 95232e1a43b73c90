#pragma once
// The atlas surface's colours: one enumeration of its palette entries and,
// beside it, the one table of their colours in the same order (the order
// fixes the indices the surface stores). Layers and pictures name entries;
// they never spell a colour value, so a mistyped value cannot silently pick
// a neighbouring entry.
#include "platform/qt/dc.h"

// Star colours go by look (plain, realistic), level (core, middle, rim) and
// spectral class (M K G F A B O, and "other"); a colour one look shares
// with another entry is not repeated (see kStarEntries in atlas.cpp).
enum class ePal : unsigned char {
    // 0-15 basic colours
    Cyan, Black, Blue, Grey, Magenta, Green, Lime, Silver,
    Maroon, Navy, Olive, Purple, Red, Teal, White, Yellow,
    // 16-22 plain-look star cores
    PlainCoreM, PlainCoreK, PlainCoreG, PlainCoreF, PlainCoreA, PlainCoreB, PlainCoreO,
    // 23-30 plain-look middles
    PlainMidM, PlainMidK, PlainMidG, PlainMidF, PlainMidA, PlainMidB, PlainMidO, PlainMidOther,
    // 31-38 plain-look rims
    PlainRimM, PlainRimK, PlainRimG, PlainRimF, PlainRimA, PlainRimB, PlainRimO, PlainRimOther,
    // 39-42 realistic cores
    RealCoreM, RealCoreK, RealCoreF, RealCoreB,
    // 43-47 realistic middles
    RealMidM, RealMidK, RealMidF, RealMidA, RealMidB,
    // 48-52 realistic rims
    RealRimM, RealRimK, RealRimF, RealRimA, RealRimB,
    // 53-57 constellation names and figures, Milky Way, equator, ecliptic
    ConstellationName, Figure, MilkyWay, Equator, Ecliptic,
    // 58-64 dark limb of the body pictures, grid, deep-sky marks, bright
    // limb, deep-sky picture fill
    DarkLimb, GridMajor, GridMinor, GridText, DeepSky, BrightLimb, DeepSkyFill,
    // 65-76 Sun and planet discs; entry 70 is held for the order only (no
    // layer draws with it)
    SunDisc, InnerDisc, MarsDisc, JupiterDisc, JupiterBelt, Spare70,
    SaturnDisc, SaturnRing, SaturnInnerRing, UranusDisc, NeptuneDisc, PlutoDisc,
    Count,

    // Entries that serve a second purpose under the name of that purpose.
    Label = PlainCoreA,     // body, star and deep-sky labels
    MoonDisc = PlainMidF,   // the Moon's disc
    Shadow = DarkLimb,      // the Earth's shadow on the Moon
    MagellanicFill = MilkyWay,
};

inline constexpr int kAtlasPaletteSize = static_cast<int>(ePal::Count);

inline constexpr plat::Colour kAtlasPalette[kAtlasPaletteSize] = {
    plat::Rgb(0, 255, 255), plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 255), plat::Rgb(128, 128, 128),
    plat::Rgb(255, 0, 255), plat::Rgb(0, 128, 0), plat::Rgb(0, 255, 0), plat::Rgb(192, 192, 192),
    plat::Rgb(128, 0, 0), plat::Rgb(0, 0, 128), plat::Rgb(128, 128, 0), plat::Rgb(128, 0, 128),
    plat::Rgb(255, 0, 0), plat::Rgb(0, 128, 128), plat::Rgb(255, 255, 255), plat::Rgb(255, 255, 0),
    // plain-look cores
    plat::Rgb(255, 80, 80), plat::Rgb(255, 128, 80), plat::Rgb(255, 255, 80),
    plat::Rgb(255, 255, 128), plat::Rgb(200, 200, 200), plat::Rgb(80, 255, 255),
    plat::Rgb(128, 255, 255),
    // plain-look middles
    plat::Rgb(160, 50, 50), plat::Rgb(160, 80, 50), plat::Rgb(160, 160, 50),
    plat::Rgb(160, 160, 80), plat::Rgb(125, 125, 125), plat::Rgb(50, 160, 160),
    plat::Rgb(80, 160, 160), plat::Rgb(160, 160, 160),
    // plain-look rims
    plat::Rgb(64, 20, 20), plat::Rgb(64, 32, 20), plat::Rgb(64, 64, 20), plat::Rgb(64, 64, 32),
    plat::Rgb(50, 50, 50), plat::Rgb(20, 64, 64), plat::Rgb(32, 64, 64), plat::Rgb(64, 64, 64),
    // realistic cores
    plat::Rgb(255, 144, 112), plat::Rgb(255, 192, 128), plat::Rgb(255, 255, 192),
    plat::Rgb(192, 255, 255),
    // realistic middles
    plat::Rgb(160, 96, 64), plat::Rgb(160, 120, 80), plat::Rgb(160, 160, 120),
    plat::Rgb(120, 120, 120), plat::Rgb(120, 160, 160),
    // realistic rims
    plat::Rgb(64, 40, 24), plat::Rgb(64, 48, 32), plat::Rgb(64, 64, 48), plat::Rgb(48, 48, 48),
    plat::Rgb(48, 64, 64),
    // names, figures, Milky Way, equator, ecliptic
    plat::Rgb(0, 204, 0), plat::Rgb(48, 48, 128), plat::Rgb(24, 8, 40), plat::Rgb(112, 16, 16),
    plat::Rgb(112, 112, 16),
    // limbs, grid, deep sky
    plat::Rgb(128, 20, 0), plat::Rgb(96, 51, 51), plat::Rgb(64, 34, 34), plat::Rgb(128, 34, 34),
    plat::Rgb(104, 24, 112), plat::Rgb(160, 160, 0), plat::Rgb(48, 0, 40),
    // Sun and planets
    plat::Rgb(192, 48, 32), plat::Rgb(192, 192, 128), plat::Rgb(224, 80, 16),
    plat::Rgb(192, 112, 48), plat::Rgb(176, 101, 40), plat::Rgb(224, 128, 64),
    plat::Rgb(208, 144, 80), plat::Rgb(192, 128, 64), plat::Rgb(56, 40, 21),
    plat::Rgb(80, 160, 80), plat::Rgb(112, 160, 192), plat::Rgb(160, 144, 80)};

// The print look: the same indices on paper. The ground is white; stars and
// labels are black or dark grey by brightness (cores black, middles dark
// grey, rims grey); figures and grid are mid grey, the Milky Way and the
// nebula outlines light grey; the Sun, Moon and planets are light discs
// with black limbs. Bright basic colours of user marks become darker ones
// that show on white; green, the ground of the constellation names, becomes
// a pale grey.
inline constexpr plat::Colour kAtlasPrintPalette[kAtlasPaletteSize] = {
    // basic colours: Cyan Black Blue Grey Magenta Green Lime Silver
    plat::Rgb(0, 110, 110), plat::Rgb(255, 255, 255), plat::Rgb(0, 0, 160), plat::Rgb(128, 128, 128),
    plat::Rgb(128, 0, 128), plat::Rgb(232, 232, 232), plat::Rgb(0, 128, 0), plat::Rgb(0, 0, 0),
    // Maroon Navy Olive Purple Red Teal White Yellow
    plat::Rgb(128, 0, 0), plat::Rgb(0, 0, 128), plat::Rgb(110, 110, 0), plat::Rgb(128, 0, 128),
    plat::Rgb(160, 0, 0), plat::Rgb(0, 110, 110), plat::Rgb(0, 0, 0), plat::Rgb(110, 110, 0),
    // plain-look cores
    plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0),
    // plain-look middles
    plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100),
    // plain-look rims
    plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150),
    // realistic cores
    plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0), plat::Rgb(0, 0, 0),
    // realistic middles
    plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100), plat::Rgb(100, 100, 100),
    // realistic rims
    plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150), plat::Rgb(150, 150, 150),
    // names, figures, Milky Way, equator, ecliptic
    plat::Rgb(70, 70, 70), plat::Rgb(128, 128, 128), plat::Rgb(228, 228, 228), plat::Rgb(120, 120, 120), plat::Rgb(120, 120, 120),
    // limbs, grid, deep sky
    plat::Rgb(0, 0, 0), plat::Rgb(150, 150, 150), plat::Rgb(185, 185, 185), plat::Rgb(90, 90, 90), plat::Rgb(70, 70, 70), plat::Rgb(0, 0, 0), plat::Rgb(205, 205, 205),
    // Sun and planets: discs, belts and rings
    plat::Rgb(225, 225, 225), plat::Rgb(225, 225, 225), plat::Rgb(225, 225, 225), plat::Rgb(225, 225, 225), plat::Rgb(175, 175, 175), plat::Rgb(225, 225, 225),
    plat::Rgb(225, 225, 225), plat::Rgb(190, 190, 190), plat::Rgb(205, 205, 205), plat::Rgb(225, 225, 225), plat::Rgb(225, 225, 225), plat::Rgb(225, 225, 225)};

// Colour of a palette entry in the print look.
constexpr plat::Colour PrintPal(ePal e) { return kAtlasPrintPalette[static_cast<int>(e)]; }

// Colour of a palette entry.
constexpr plat::Colour Pal(ePal e) { return kAtlasPalette[static_cast<int>(e)]; }
// Index of a palette entry in the atlas surface's colour table.
constexpr unsigned char PalIdx(ePal e) { return static_cast<unsigned char>(e); }
