#pragma once
// Jupiter with the orientation of its disc and its four large satellites.
// The satellites move uniformly on circular orbits in Jupiter's equatorial
// plane from fixed phases at J2000.0.
#include "ephem/bodies.h"

class TJupiter : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_JUPITER, form); }
    // satellite 11 Io ... 14 Callisto; forms 0 (Shift-JIS), 1, 2, 4 (the
    // full-width Roman numeral) and 5 (I ... IV). Others give an empty text.
    static const char* GetGaliName(int form, int satellite);
    // Destination point (l, f) at distance rho in direction theta from
    // (l0, f0). Only an exactly zero starting latitude and an exactly zero
    // cosine of the destination latitude are treated as special cases, and
    // the longitude wraps at the exact 2 pi. TSphere::DLpointB is the same
    // construction with a 1e-14 tolerance at the equator and the shortened
    // 2 pi; they are kept apart so that each keeps the results it was
    // checked against.
    static void DLpointB(double l0, double f0, double theta, double rho, double& l, double& f);

    // Satellite constants: orbit radius in Jupiter radii, motion in degrees
    // per Julian century, phase in degrees at J2000.0.
    static constexpr double kSatRadius[4] = {5.905, 9.397, 14.99, 26.37};
    static constexpr double kSatMotion[4] = {7432435.4, 3702713.1, 1837851.9, 787884.7};
    static constexpr double kSatPhase[4] = {19.8, 214.4, 221.8, 80.9};

    ORV_PLANET_FIELDS
    double AxisRatio = 0.935; // polar to equatorial diameter of the disc
    // Projected offsets of the satellites in Jupiter radii: rho * sin P and
    // rho * cos P, where P is the position angle of Jupiter's centre seen
    // from the satellite; so SatX grows toward the west and SatY toward
    // the south.
    double SatX[4] = {};
    double SatY[4] = {};
    double SatRa[4] = {};
    double SatDec[4] = {};
    double SatMag[4] = {5.0, 5.3, 4.6, 5.6};
    double AxisAngle = 0;     // position angle of the rotation axis, (-pi/2, pi/2)
};
