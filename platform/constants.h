#pragma once
// Angles and units shared by the whole program. Angles are radians.
//
// The exact values come first. Some routines were tuned with pi cut to
// fifteen digits; their results (text boundaries, chart windows, grid steps)
// depend on the last bit, so the shortened family is named for what it is
// and kept beside the exact one. Use the exact values in new code.

// Exact.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kDeg = kPi / 180;              // one degree
inline constexpr double kArcsec = kPi / 648000;        // one second of arc

// The catalogues' epoch J2000.0 as the MJD given to the precession (which
// counts whole years, so the start of the year 2000 stands for it).
inline constexpr double kJ2000 = 51544;

// Shortened to 3.14159265358979: the sphere routines, the angle texts and the
// chart's sky window use these digits.
inline constexpr double kPiShort = 3.14159265358979;
inline constexpr double kTwoPiShort = 2 * kPiShort;       // 6.28318530717958
inline constexpr double kHalfPiShort = kPiShort / 2;      // 1.570796326794895
inline constexpr double kDegShort = kPiShort / 180;       // 0.017453292519943278
inline constexpr double kDegPerRadShort = 180 / kPiShort; // 57.29577951308238
inline constexpr double kArcminShort = kPiShort / 10800;  // 0.0002908882086657213
// The sky's turn about the pole per day of Universal Time, radians.
inline constexpr double kSiderealPerDay = 1.00273791 * 24 * 15 * kPiShort / 180;

// One astronomical unit in km, and its inverse as the ephemerides use it.
inline constexpr double kAuKm = 1.495979e8;
inline constexpr double kKmAu = 1 / kAuKm;
