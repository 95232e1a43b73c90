#pragma once
// Comets and minor planets on two-body orbits around the Sun. Elements are
// kept in the perihelion form, which holds ellipses, parabolas and
// hyperbolas alike; angles are radians referred to the ecliptic and equinox
// of J2000, times are MJD on the theories' time scale (the instant is used
// as dynamical time, as for the planets).
#include "ephem/bodysnapshot.h"

#include <cstdint>
#include <string>

enum class eOrbitKind : std::uint8_t {
    MinorPlanet = 0,
    Comet = 1,
};

// How the magnitude follows from the distances.
enum class eOrbitMag : std::uint8_t {
    None = 0,  // no absolute magnitude given: never drawn, listed as "--"
    HG = 1,    // minor planet: absolute magnitude H and slope G (IAU H, G)
    Comet = 2, // comet: m = H + 5 log delta + 2.5 G log r
};

struct sOrbit {
    std::string name;         // readable designation and name: "(1) Ceres", "2P/Encke"
    std::uint32_t number = 0; // minor planet number, 0 when unnumbered
    eOrbitKind kind = eOrbitKind::MinorPlanet;
    eOrbitMag magModel = eOrbitMag::None;
    double q = 0;     // perihelion distance, AU
    double e = 0;     // eccentricity
    double i = 0;     // inclination
    double node = 0;  // longitude of the ascending node
    double peri = 0;  // argument of perihelion
    double tp = 0;    // time of perihelion (MJD)
    double epoch = 0; // epoch of the elements (MJD); the perihelion time when none is given
    double H = 0;     // absolute magnitude
    double G = 0;     // slope (minor planets) or the comet's brightening parameter
};

// The Gaussian gravitational constant (radians per day) and the Sun's
// gravitational parameter in AU^3 / day^2.
inline constexpr double kGaussK = 0.01720209895;
inline constexpr double kGaussMu = kGaussK * kGaussK;
// Light time over one astronomical unit, days.
inline constexpr double kLightDaysPerAu = 0.0057755183;

// Perihelion form of elliptic elements given by the semi-major axis a (AU),
// the eccentricity (below 1) and the mean anomaly m (radians) at the epoch:
// the perihelion nearest the epoch. The mean motion follows from a.
void OrbitFromMeanAnomaly(double a, double e, double m, double epoch, sOrbit& o);

// Heliocentric position (AU) in the J2000 ecliptic frame at the instant mjd.
// False, xyz unchanged, when the elements or the instant give no finite
// position (e < 0, q <= 0, values not finite, a hyperbola too far out).
bool OrbitHeliocentric(const sOrbit& o, double mjd, double (&xyz)[3]);

// The body as seen from the Earth's centre at the instant mjd, as the
// planets are computed: light time, precession to the equinox of date,
// nutation and aberration. helLon/helLat are the heliocentric J2000
// ecliptic place at the light-time corrected instant; diam and phase are 0
// (phase: the lit fraction is not shown for these bodies). The magnitude
// of a body without H is 99. False when no position can be given.
bool OrbitPlace(const sOrbit& o, double mjd, sBodySnapshot& out);

// What every body shares at one instant (the Earth's place, the precession
// from J2000 to the date), made once for many bodies.
struct sOrbitInstant {
    double mjd = 0;
    double sunLon = 0, sunR = 0; // the Sun's geometric longitude of date, distance (AU)
    double earth[3] = {0, 0, 0}; // the Earth, heliocentric ecliptic of date (AU)
    double precession[3][3] = {}; // J2000 ecliptic to the ecliptic of date
};
void MakeOrbitInstant(double mjd, sOrbitInstant& at);
bool OrbitPlace(const sOrbit& o, const sOrbitInstant& at, sBodySnapshot& out);

// Magnitude from the distances (AU) to the Sun (r), the Earth (delta) and
// between Sun and Earth (sunEarth).
double OrbitMagnitude(const sOrbit& o, double r, double delta, double sunEarth);

// The brightest magnitude the body can ever reach, from its elements alone:
// the magnitude at the smallest distances its orbit allows (from the Sun
// q, from the Earth q less the Earth's greatest distance from the Sun) at
// the most favourable phase. Minus infinity when the orbit can come to the
// Earth's distance from the Sun (no bound), plus infinity for a body with
// no magnitude or unusable elements (never shown).
double OrbitBrightestMagnitude(const sOrbit& o);

// A magnitude the body is never brighter than at distances r from the Sun
// and delta from the Earth (AU), whatever the phase: cheaper than
// OrbitMagnitude (no phase law). Plus infinity for a body with no
// magnitude.
double OrbitMagnitudeBound(const sOrbit& o, double r, double delta);

// The distances (AU) from the Sun (r) and the Earth (delta) at the instant,
// without light time: one solution of Kepler's equation, a cheap first look
// before OrbitPlace. False when no position can be given.
bool OrbitDistances(const sOrbit& o, const sOrbitInstant& at, double& r, double& delta);
