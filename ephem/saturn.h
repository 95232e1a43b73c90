#pragma once
// Saturn with the orientation and opening of its rings.
#include "ephem/bodies.h"

class TSaturn : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_SATURN, form); }
    // Radius of a ring edge in Saturn equatorial radii, x from 0 to 1 across
    // the ring (rings 1 to 4; other rings 0).
    static double GetRingR(int ring, double x);
    // Ring parameter angle (radians) where that ring edge meets the limb of
    // the disc, or 0 when the ring ellipse never crosses the limb.
    double GetRingDeg(int ring, double x) const;

    static constexpr double kPolarRatio = 0.8923;

    double ApparentRatio = kPolarRatio; // apparent axis ratio of the disc
    ORV_PLANET_FIELDS
    double AxisAngle = 0; // position angle of the rotation axis, (-pi/2, pi/2)
    // Ring opening: the sine of the latitude, over Saturn's equator, of the
    // line of sight from the Earth. It is minus the Earth's saturnicentric
    // latitude, so it is negative while the north face of the rings is seen
    // (as in 2017) and positive while the south face is seen (as in 2003);
    // the ring drawing relies on this sign.
    double SinB = 0;
    double AxisRatio = kPolarRatio;
};
