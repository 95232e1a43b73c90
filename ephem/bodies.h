#pragma once
// The body objects of the Sun, the Moon and the planets other than Jupiter
// and Saturn (see jupiter.h, saturn.h). SetMjd computes the body for an
// instant (MJD, UT) and publishes the results; angles are radians.
#include "ephem/planet.h"

// The fourteen published values of a planet, in order.
#define ORV_PLANET_FIELDS                                                                     \
    double Ra = 0;      /* apparent right ascension of date */                                \
    double Dec = 0;     /* apparent declination of date */                                    \
    double RAu = 0;     /* heliocentric distance, AU */                                       \
    double DeltaAu = 0; /* geocentric distance, AU */                                         \
    double RKm = 0;     /* heliocentric distance, km */                                       \
    double DeltaKm = 0; /* geocentric distance, km */                                         \
    double Elong = 0;   /* signed elongation, positive east of the Sun */                     \
    double HelLon = 0;  /* heliocentric ecliptic longitude */                                 \
    double HelLat = 0;  /* heliocentric ecliptic latitude */                                  \
    double EclLon = 0;  /* geocentric ecliptic longitude of date */                           \
    double EclLat = 0;  /* geocentric ecliptic latitude */                                    \
    double Diam = 0;    /* apparent diameter */                                               \
    double Phase = 0;   /* percent */                                                         \
    double Mag = 0;     /* visual magnitude */

// Mercury.
class TMercury : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_MERCURY, form); }

    ORV_PLANET_FIELDS
};

// Venus.
class TVenus : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_VENUS, form); }

    ORV_PLANET_FIELDS
};

// Mars.
class TMars : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_MARS, form); }

    ORV_PLANET_FIELDS
};

// Uranus.
class TUranus : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_URANUS, form); }

    ORV_PLANET_FIELDS
};

// Neptune.
class TNeptune : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_NEPTUNE, form); }

    ORV_PLANET_FIELDS
};

// Pluto, from fixed elements; its diameter is published as a fixed 0.1".
class TPluto : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_PLUTO, form); }

    ORV_PLANET_FIELDS
};

// The Sun. Its heliocentric distances and latitudes are 0 and its
// heliocentric longitude is the Earth's.
class TSun : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_SUN, form); }

    ORV_PLANET_FIELDS
};

// The Moon. Distances "from the Sun" are the Sun-Moon distance; the phase is
// the elongation as a fraction of 180 degrees (0 new, 100 full); the
// heliocentric longitude and latitude are 0.
class TMoon : public TPlanet {
public:
    void SetMjd(double mjd);
    const char* GetName(int form) const { return TPlanet::GetName(BODY_MOON, form); }

    ORV_PLANET_FIELDS
};
