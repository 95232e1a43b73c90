#pragma once
// Common base of the solar-system bodies. One call of body_cir computes what
// the system shows about a body at an instant: apparent right ascension and
// declination of date, distances, signed elongation, heliocentric and
// geocentric ecliptic coordinates, apparent diameter, phase and magnitude.
//
// The time argument t of the theories is in days from 1900 January 0.5
// (t = mjd - 15019.5); T = t / 36525 Julian centuries. The instant is UT and
// is used as given (no delta T).
#include "platform/constants.h"

#include <string>

// Body index of body_cir and GetName.
enum {
    BODY_MERCURY = 0,
    BODY_VENUS = 1,
    BODY_MARS = 2,
    BODY_JUPITER = 3,
    BODY_SATURN = 4,
    BODY_URANUS = 5,
    BODY_NEPTUNE = 6,
    BODY_PLUTO = 7,
    BODY_SUN = 8,
    BODY_MOON = 9,
    BODY_GALILEO = 10, // the four satellites as a group (names only)
    BODY_IO = 11,
    BODY_EUROPA = 12,
    BODY_GANYMEDE = 13,
    BODY_CALLISTO = 14,
};

// One working record of the planetary element table, evaluated for a date.
struct sPElement {
    double L;     // mean longitude, degrees in [0, 360)
    double n;     // daily motion, degrees per day
    double peri;  // longitude of perihelion, degrees
    double e;     // eccentricity
    double i;     // inclination, degrees
    double node;  // longitude of the ascending node, degrees
    double a;     // semi-major axis, AU
    double diam;  // apparent diameter at 1 AU, arcseconds
    double H;     // magnitude constant
};

class TPlanet {
public:
    // One astronomical unit in km, both directions of conversion.
    static constexpr double AU_KM = kAuKm;
    static constexpr double KM_AU = kKmAu;
    // Annual aberration constant, 20.4 arcseconds.
    static constexpr double ABERRATION = 20.4 * kArcsec;

    // Computes every result field for body 0..9 at the instant mjd (UT).
    // Other body numbers leave the fields unchanged.
    void body_cir(int body, double mjd);

    // Shared routines. Angles are radians; t in days from 1900 January 0.5.
    static void nutation(double t, double& dEps, double& dPsi);
    static void obliquity(double t, double& eps0);
    static void ecl_eq(double t, double lat, double lon, double& ra, double& dec);
    static void eq_ecl(double t, double dec, double ra, double& lon, double& lat);
    static void ecleq_aux(int direction, double t, double x, double y, double& x2, double& y2);
    // The apparent place of a body from its geometric geocentric ecliptic
    // place of date (lam, bet): nutation in longitude and annual aberration
    // (sunLon: the Sun's geometric longitude of date) are applied to lam and
    // bet, and the right ascension and declination of date are returned.
    static void ApparentPlace(double t, double sunLon, double& lam, double& bet, double& raOut,
                              double& decOut);
    static void anomaly(double meanAnomaly, double e, double& trueAnomaly, double& eccAnomaly);
    static void elongation(double lon, double lat, double sunLon, double& elong);
    static void range(double& angle, double period);
    static double AtnEx(double y, double x);
    // Position angle and angular distance from point 1 to point 2.
    static void LINEstsB(double l1, double f1, double l2, double f2, double& pa, double& dist);

    // Names (form 0 Japanese in Shift-JIS, 1 upper case, 2 mixed case,
    // 3 three-letter code). Unknown bodies or forms give an empty text.
    static const char* GetName(int body, int form);
    static std::string GetNameA(int body, int form);

    // Sun and Moon theories.
    static void sunpos(double t, double& lon, double& radius);
    static void moon(double t, double& lon, double& lat, double& parallax);

    // Planet theory (planet 0..7).
    static void plans(double t, int planet, double& l, double& b, double& r, double& delta,
                      double& lambda, double& beta, double& diam1AU, double& H);
    static void pelement(double t, sPElement (&table)[8]);
    static double masun(double t);
    static void p_mercury(const double (&M)[8], double& dL, double& dr);
    static void p_venus(double T, double Msun, const double (&M)[8], double& dL, double& dr,
                        double& dLm, double& dM);
    static void p_mars(double Msun, const double (&M)[8], double& dL, double& dr, double& dLm,
                       double& dM);
    static void p_jupiter(double T, double e, double& dLm, double& de, double& dM, double& da);
    static void p_saturn(double T, double e, double& dLm, double& de, double& dM, double& da,
                         double& db);
    static void p_uranus(double T, double e, double& dL, double& dr, double& dLm, double& de,
                         double& dM, double& da, double& db);
    static void p_neptune(double T, double e, double& dL, double& dr, double& dLm, double& de,
                          double& dM, double& da, double& db);
    static void aux_jsun(double T, double& nu, double& P, double& Q, double& S, double& V,
                         double& W);

    // Results of the last body_cir (angles in radians, distances in km).
    double ra = 0;      // apparent right ascension of date, 0..2pi
    double dec = 0;     // apparent declination of date
    double rKm = 0;     // distance from the Sun (Sun: 0)
    double deltaKm = 0; // distance from the Earth's centre
    double elong = 0;   // signed elongation: positive east of the Sun (evening sky)
    double helLon = 0;  // heliocentric ecliptic longitude
    double helLat = 0;  // heliocentric ecliptic latitude
    double eclLon = 0;  // geocentric apparent ecliptic longitude of date, 0..2pi
    double eclLat = 0;  // geocentric ecliptic latitude
    double diam = 0;    // apparent diameter
    double phase = 0;   // percent
    double mag = 0;     // visual magnitude

private:
    void PlanetCir(int body, double t);
    void SunCir(double t);
    void MoonCir(double t);
};

// Copies the planet results of body_cir into the fourteen published fields
// of a body class (right ascension ... magnitude).
template <class B>
void PublishPlanet(B& b)
{
    b.Ra = b.ra;
    b.Dec = b.dec;
    b.RAu = b.rKm * TPlanet::KM_AU;
    b.DeltaAu = b.deltaKm * TPlanet::KM_AU;
    b.RKm = b.rKm;
    b.DeltaKm = b.deltaKm;
    b.Elong = b.elong;
    b.HelLon = b.helLon;
    b.HelLat = b.helLat;
    b.EclLon = b.eclLon;
    b.EclLat = b.eclLat;
    b.Diam = b.diam;
    b.Phase = b.phase;
    b.Mag = b.mag;
}
