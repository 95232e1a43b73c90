#pragma once
// The values a body publishes after SetMjd, copied into one record, and the
// one place that turns a body number into the right class's SetMjd. The
// commands, the atlas, the planisphere and the benchmarks read bodies
// through these.
#include "ephem/planet.h"

// Published values of one body (angles in radians).
struct sBodySnapshot {
    double ra = 0, dec = 0;          // apparent, of date
    double rAu = 0, deltaAu = 0;     // from the Sun, from the Earth
    double rKm = 0, deltaKm = 0;     // the same in km
    double elong = 0;                // signed: positive east of the Sun
    double helLon = 0, helLat = 0;   // heliocentric ecliptic (Moon: 0)
    double eclLon = 0, eclLat = 0;   // geocentric ecliptic of date
    double diam = 0;                 // apparent diameter
    double phase = 0;                // percent
    double mag = 0;                  // visual magnitude
};

// Copies the published fields of any body class.
template <class B>
sBodySnapshot TakeSnapshot(const B& b)
{
    sBodySnapshot s;
    s.ra = b.Ra;
    s.dec = b.Dec;
    s.rAu = b.RAu;
    s.deltaAu = b.DeltaAu;
    s.rKm = b.RKm;
    s.deltaKm = b.DeltaKm;
    s.elong = b.Elong;
    s.helLon = b.HelLon;
    s.helLat = b.HelLat;
    s.eclLon = b.EclLon;
    s.eclLat = b.EclLat;
    s.diam = b.Diam;
    s.phase = b.Phase;
    s.mag = b.Mag;
    return s;
}

// Sets one body to the instant (MJD, UT) and takes its snapshot. `body`
// holds each class at its body number (0 Mercury .. 7 Pluto, 8 Sun, 9 Moon),
// as sBodySet::List fills it. A Galilean satellite 11..14 is computed
// through Jupiter's entry: its own position and magnitude, Jupiter's
// distances, elongation and phase, diameter 0. False (out unchanged) for
// any other number or an empty entry.
bool ComputeBody(TPlanet* const (&body)[10], int id, double mjd, sBodySnapshot& out);
