#pragma once
// The periodic terms of the lunar theory (the 50 longitude, 45 latitude and
// 30 parallax terms of the classical low-precision series), one row per term.

// A term is coefficient * E^e * sin (or cos) of (d*D + m*M + mp*M' + f*F);
// E is the eccentricity factor of the Earth's orbit. Coefficients in degrees.
struct sMoonTerm {
    double coef;
    int e;
    int d, m, mp, f;
};

extern const sMoonTerm kMoonLon[50]; // sine terms of the longitude
extern const sMoonTerm kMoonLat[45]; // sine terms of the latitude factor B
extern const sMoonTerm kMoonPar[30]; // cosine terms of the horizontal parallax
