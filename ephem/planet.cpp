// Ephemeris core: body_cir, nutation, obliquity, ecliptic/equatorial
// conversion, Kepler's equation, elongation and the body names.
#include "ephem/planet.h"
#include "platform/constants.h"

#include "astro/atnex.h"

#include <cmath>

namespace {

// Fractional part, in [0, 1) also for negative x: -0.25 gives 0.75.
double Frac(double x) { return x - std::floor(x); }

// Process-wide caches keyed by the time argument: every body of one redraw
// is evaluated for the same instant, so these are computed once per redraw.
struct NutationCache {
    bool filled = false;
    double t = 0, dEps = 0, dPsi = 0;
};
struct ObliquityCache {
    bool filled = false;
    double t = 0, eps0 = 0;
};
struct TrueObliquityCache {
    bool filled = false;
    double t = 0, sinEps = 0, cosEps = 0;
};
// These are single-entry caches: only the last t is kept, so alternating between two instants
// recomputes on each call.
NutationCache nutCache;
ObliquityCache oblCache;
TrueObliquityCache trueOblCache;

} // namespace

void TPlanet::nutation(double t, double& dEps, double& dPsi)
{
    // A cache hit needs exactly the same t; results are in radians.
    if (nutCache.filled && nutCache.t == t) {
        dEps = nutCache.dEps;
        dPsi = nutCache.dPsi;
        return;
    }
    // t counts days from MJD 15019.5, as body_cir passes it, and T is Julian centuries of 36525
    // days.
    const double T = t / 36525;
    const double T2 = T * T;
    // Degrees are turned into radians. 360 * Frac keeps only the fractional turns of the fast
    // terms, so the angles stay small however large T is.
    const double L = (279.697 + 0.000303 * T2 + 360 * Frac(100.0021358 * T)) * kDeg;
    const double Lm = (270.434 - 0.001133 * T2 + 360 * Frac(1336.855231 * T)) * kDeg;
    const double M = (358.476 - 0.00015 * T2 + 360 * Frac(99.99736056 * T)) * kDeg;
    const double Mm = (296.105 + 0.009192 * T2 + 360 * Frac(1325.55235904 * T)) * kDeg;
    const double Om = (259.183 + 0.002078 * T2 - 360 * Frac(5.372616667 * T)) * kDeg;

    // Both series are in arcseconds and are turned into radians only when stored.
    const double psi = -(17.2327 + 0.01737 * T) * std::sin(Om)
                       - (1.2729 + 0.00013 * T) * std::sin(2 * L)
                       + 0.2088 * std::sin(2 * Om)
                       - 0.2037 * std::sin(2 * Lm)
                       + (0.1261 - 0.00031 * T) * std::sin(M)
                       + 0.0675 * std::sin(Mm)
                       - (0.0497 - 0.00012 * T) * std::sin(2 * L + M)
                       - 0.0342 * std::sin(2 * Lm - Om)
                       - 0.0261 * std::sin(2 * Lm + Mm)
                       + 0.0214 * std::sin(2 * L - M)
                       - 0.0149 * std::sin(2 * L - 2 * Lm + Mm)
                       + 0.0124 * std::sin(2 * L - Om)
                       + 0.0114 * std::sin(2 * Lm - Mm);
    const double eps = (9.21 + 0.00091 * T) * std::cos(Om)
                       + (0.5522 - 0.00029 * T) * std::cos(2 * L)
                       - 0.0904 * std::cos(2 * Om)
                       + 0.0884 * std::cos(2 * Lm)
                       + 0.0216 * std::cos(2 * L + M)
                       + 0.0183 * std::cos(2 * Lm - Om)
                       + 0.0113 * std::cos(2 * Lm + Mm)
                       - 0.0093 * std::cos(2 * L - M)
                       - 0.0066 * std::cos(2 * L - Om);

    nutCache.t = t;
    nutCache.dPsi = psi * kArcsec;
    nutCache.dEps = eps * kArcsec;
    nutCache.filled = true;
    dEps = nutCache.dEps;
    dPsi = nutCache.dPsi;
}

void TPlanet::obliquity(double t, double& eps0)
{
    // Mean obliquity without nutation. At T = 1 (t = 36525) the secular term is about 46.849
    // arcseconds, giving about 23.43928 degrees.
    if (!(oblCache.filled && oblCache.t == t)) {
        const double T = t / 36525;
        const double sec = 46.845 * T + 0.0059 * T * T - 0.00181 * T * T * T;
        oblCache.t = t;
        oblCache.eps0 = 23.45229444 * kDeg - sec * kArcsec;
        oblCache.filled = true;
    }
    eps0 = oblCache.eps0;
}

void TPlanet::ecleq_aux(int direction, double t, double x, double y, double& x2, double& y2)
{
    // The true obliquity, mean plus nutation, is worked out once per t and shared by both
    // directions of conversion.
    if (!(trueOblCache.filled && trueOblCache.t == t)) {
        double eps0, dEps, dPsi;
        obliquity(t, eps0);
        nutation(t, dEps, dPsi);
        const double eps = eps0 + dEps;
        trueOblCache.t = t;
        trueOblCache.sinEps = std::sin(eps);
        trueOblCache.cosEps = std::cos(eps);
        trueOblCache.filled = true;
    }
    const double se = trueOblCache.sinEps;
    const double ce = trueOblCache.cosEps;
    // cos y is kept off zero, with its sign, so the division below stays finite at the poles.
    double cy = std::cos(y);
    if (std::fabs(cy) < 1e-20)
        cy = cy < 0 ? -1e-20 : 1e-20;
    const double sy = std::sin(y);
    const double sx = std::sin(x);
    const double cx = std::cos(x);

    // direction -1 turns ecliptic into equatorial and +1 does the reverse; only the sign of the
    // sin(eps) terms differs.
    double s = sy * ce - cy * se * sx * direction;
    // Rounding can push s just past ±1, where asin would give NaN.
    if (s > 1)
        s = 1;
    if (s < -1)
        s = -1;
    y2 = std::asin(s);

    const double num = sy / cy * se * direction + sx * ce;
    double a;
    // atan covers only -90 to 90 degrees. A zero cx gives ±90 degrees by the numerator's sign, a
    // negative cx adds 180 degrees to reach the other half, and range then brings the angle into
    // [0, 2π).
    if (cx == 0)
        a = num >= 0 ? kPi / 2 : -kPi / 2;
    else
        a = std::atan(num / cx);
    if (cx < 0)
        a += kPi;
    range(a, kTwoPi);
    x2 = a;
}

void TPlanet::ecl_eq(double t, double lat, double lon, double& ra, double& dec)
{
    // The argument order differs from the call: longitude becomes x and latitude y.
    ecleq_aux(-1, t, lon, lat, ra, dec);
}

void TPlanet::eq_ecl(double t, double dec, double ra, double& lon, double& lat)
{
    ecleq_aux(+1, t, ra, dec, lon, lat);
}

void TPlanet::anomaly(double M, double e, double& v, double& E)
{
    // M is reduced to [0, 2π) first, so 7 radians becomes about 0.717.
    M -= kTwoPi * std::floor(M / kTwoPi);
    E = M;
    // Newton's iteration converges in a handful of steps for the
    // eccentricities of the system (at most Pluto's 0.255); the cap only
    // stops a non-finite input from looping for ever.
    for (int k = 0; k < 100; ++k) {
        // Newton step on E - e sin E - M, stopping once the residual is under 1e-6 radians.
        const double d = E - e * std::sin(E) - M;
        if (std::fabs(d) < 1e-6)
            break;
        E -= d / (1 - e * std::cos(E));
    }
    // Half-angle form of the true anomaly, which needs e below 1; 2 atan keeps v within (-π, π).
    v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
}

void TPlanet::elongation(double lon, double lat, double sunLon, double& elong)
{
    // Cosine of the angle from the Sun, which is taken to lie on the ecliptic; it is clamped for
    // acos.
    double c = std::cos(lon - sunLon) * std::cos(lat);
    if (c > 1)
        c = 1;
    if (c < -1)
        c = -1;
    const double E = std::acos(c);
    // The result is west (negative) when lon is within half a turn behind sunLon, with both in [0,
    // 2π). sunLon 1 with lon 0.5 gives west, and so does sunLon 0.2 with lon 6.0.
    const bool west = lon > sunLon + kPi || (sunLon - kPi < lon && lon < sunLon);
    elong = west ? -E : E;
}

void TPlanet::range(double& angle, double period)
{
    // Non-finite angles and non-positive periods are left unchanged, which also keeps the loops
    // below from running for ever.
    if (!std::isfinite(angle) || !(period > 0))
        return;
    // Whole periods are removed in one step for angles far out of range;
    // the loops then settle the boundary cases exactly as the plain rule.
    if (angle < -period || angle >= 2 * period)
        angle -= period * std::floor(angle / period);
    while (angle < 0)
        angle += period;
    while (angle >= period)
        angle -= period;
}

double TPlanet::AtnEx(double y, double x) { return ::AtnEx(y, x); }

void TPlanet::LINEstsB(double l1, double f1, double l2, double f2, double& pa, double& dist)
{
    // Position angle at point 1 toward point 2, and the great-circle distance.
    const double dl = l2 - l1;
    const double y = std::sin(dl) * std::cos(f2);
    const double x = std::sin(f2) * std::cos(f1) - std::cos(dl) * std::cos(f2) * std::sin(f1);
    // Both parts near zero means the points coincide, and pa is set to 0. y alone near zero means
    // due north or due south, chosen by which latitude is larger.
    if (std::fabs(y) < 1e-14 && std::fabs(x) < 1e-14)
        pa = 0;
    else if (std::fabs(y) < 1e-14)
        pa = f2 >= f1 ? 0 : kPi;
    else
        pa = AtnEx(y, x);
    if (pa >= kTwoPi)
        pa -= kTwoPi;
    // Spherical law of cosines, clamped so rounding cannot hand acos a value past ±1.
    double c = std::sin(f1) * std::sin(f2) + std::cos(f1) * std::cos(f2) * std::cos(dl);
    if (c > 1)
        c = 1;
    if (c < -1)
        c = -1;
    dist = std::acos(c);
}

namespace {

struct NameRow {
    const char* form[4];
};

// Form 0 is Shift-JIS.
const NameRow kNames[15] = {
    {{"\x90\x85\x90\xAF", "MERCURY", "Mercury", "MER"}},
    {{"\x8B\xE0\x90\xAF", "VENUS", "Venus", "VEN"}},
    {{"\x89\xCE\x90\xAF", "MARS", "Mars", "MAR"}},
    {{"\x96\xD8\x90\xAF", "JUPITER", "Jupiter", "JUP"}},
    {{"\x93\x79\x90\xAF", "SATURN", "Saturn", "SAT"}},
    {{"\x93\x56\x89\xA4\x90\xAF", "URANUS", "Uranus", "URA"}},
    {{"\x8A\x43\x89\xA4\x90\xAF", "NEPTUNE", "Neptune", "NEP"}},
    {{"\x96\xBB\x89\xA4\x90\xAF", "PLUTO", "Pluto", "PLU"}},
    {{"\x91\xBE\x97\x7A", "SUN", "Sun", "SUN"}},
    {{"\x8C\x8E", "MOON", "Moon", "MON"}},
    {{"\x83\x4B\x83\x8A\x83\x8C\x83\x49\x89\x71\x90\xAF", "GALILEO", "Galileo", ""}},
    {{"\x83\x43\x83\x49", "IO", "Io", ""}},
    {{"\x83\x47\x83\x45\x83\x8D\x83\x70", "EUROPA", "Europa", ""}},
    {{"\x83\x4B\x83\x6A\x83\x81\x83\x66", "GANYMEDE", "Ganymede", ""}},
    {{"\x83\x4A\x83\x8A\x83\x58\x83\x67", "CALLISTO", "Callisto", ""}},
};

} // namespace

const char* TPlanet::GetName(int body, int form)
{
    // Out-of-range arguments give an empty string, and form 3 of rows 10 to 14 is empty too.
    if (body < 0 || body > 14 || form < 0 || form > 3)
        return "";
    return kNames[body].form[form];
}

// A copy of the same text as a std::string.
std::string TPlanet::GetNameA(int body, int form) { return GetName(body, form); }

void TPlanet::body_cir(int body, double mjd)
{
    // Every body's arguments count days from MJD 15019.5. Other body numbers leave the results as
    // they were.
    const double t = mjd - 15019.5;
    if (body >= 0 && body <= 7)
        PlanetCir(body, t);
    else if (body == BODY_SUN)
        SunCir(t);
    else if (body == BODY_MOON)
        MoonCir(t);
}

void TPlanet::PlanetCir(int body, double t)
{
    double l, b, r, delta, lam, bet, diam1, H;
    plans(t, body, l, b, r, delta, lam, bet, diam1, H);

    double sunLon, sunR;
    sunpos(t, sunLon, sunR);
    ApparentPlace(t, sunLon, lam, bet, ra, dec);
    deltaKm = delta * AU_KM;
    rKm = r * AU_KM;
    elongation(lam, bet, sunLon, elong);
    // diam1 divided by the distance in AU, then turned from arcseconds into radians.
    diam = diam1 / delta * kArcsec;
    // k is 1 when the geocentric and heliocentric longitudes agree and 0 when they are opposite;
    // phase is k in percent.
    const double k = (1 + std::cos(lam - l)) / 2;
    phase = 100 * k;
    // At an exact inferior conjunction k reaches 0 and the disc is unlit:
    // the magnitude is taken at a phase of 1e-6, a faint but finite value.
    const double kMag = k < 1e-6 ? 1e-6 : k;
    // A lit fraction of 0.25 adds 5 log10(2), about 1.51 magnitudes, to the fully lit value.
    mag = H + 5 * std::log10(r * delta / std::sqrt(kMag));
    helLon = l;
    helLat = b;
    eclLon = lam;
    eclLat = bet;
}

void TPlanet::ApparentPlace(double t, double sunLon, double& lam, double& bet, double& raOut,
                            double& decOut)
{
    double dEps, dPsi;
    nutation(t, dEps, dPsi);
    // Nutation in longitude comes first, then annual aberration; the latitude term uses the
    // longitude already corrected by the line before it.
    lam += dPsi;

    // Annual aberration.
    const double cb = std::cos(bet);
    lam -= ABERRATION * std::cos(sunLon - lam) / cb;
    bet -= ABERRATION * std::sin(sunLon - lam) * std::sin(bet);
    range(lam, kTwoPi);

    ecl_eq(t, bet, lam, raOut, decOut);
}

void TPlanet::SunCir(double t)
{
    double lam, R;
    sunpos(t, lam, R);
    double dEps, dPsi;
    nutation(t, dEps, dPsi);
    // Apparent longitude is the geometric one plus nutation minus a constant aberration.
    lam += dPsi - ABERRATION;
    range(lam, kTwoPi);
    deltaKm = R * AU_KM;
    rKm = 0;
    elong = 0;
    // The diameter falls as 1/R, while the magnitude is fixed.
    diam = 2 * 0.00465242 / R;
    mag = -26.8;
    // The Sun's disc is always fully lit.
    phase = 100;
    // The opposite point of the sky, kept in [0, 2π).
    helLon = lam - kPi;
    range(helLon, kTwoPi);
    helLat = 0;
    ecl_eq(t, 0, lam, ra, dec);
    eclLon = lam;
    eclLat = 0;
}

void TPlanet::MoonCir(double t)
{
    double lam, bet, p;
    moon(t, lam, bet, p);
    double dEps, dPsi;
    nutation(t, dEps, dPsi);
    lam += dPsi;
    range(lam, kTwoPi);
    // Distance and disc both follow from p alone.
    deltaKm = 6378.14 / std::sin(p);
    diam = 31.22512 * std::sin(p) * kDeg;
    ecl_eq(t, bet, lam, ra, dec);

    double sunLon, R;
    sunpos(t, sunLon, R);
    range(sunLon, kTwoPi);
    double E;
    elongation(lam, bet, sunLon, E);
    elong = E;
    const double d = deltaKm * KM_AU;
    // Law of cosines in AU, using the Moon's distance d, the Sun's R and the elongation, then
    // turned back into km.
    rKm = std::sqrt(d * d + R * R - 2 * d * R * std::cos(E)) * AU_KM;
    // 1.000001 keeps the divisor from reaching zero at E = 0, which gives about 3.75; E = π/2
    // gives about -11.25 and E = π about -12.
    mag = -12 + 2.5 * std::log10(2 / (1.000001 - std::cos(E)));
    phase = std::fabs(E) / kPi * 100;
    helLon = 0;
    helLat = 0;
    eclLon = lam;
    eclLat = bet;
}
