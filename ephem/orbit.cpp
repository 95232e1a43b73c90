// Two-body motion in universal variables: one Kepler equation for every
// eccentricity, solved by Newton's method inside a bracket, so orbits with e
// near 1 (long-period comets, near-parabolic and slightly hyperbolic ones)
// converge as surely as ordinary ellipses. For e = 1 the starting value is
// the closed solution of Barker's equation. Ordinary ellipses (e below 0.9,
// most minor planets) take the cheaper classical equation in the eccentric
// anomaly.
#include "ephem/orbit.h"

#include "astro/mjd.h"
#include "ephem/planet.h"
#include "platform/constants.h"

#include <cmath>

namespace {

// Stumpff functions c2(z) and c3(z); c0 = 1 - z c2, c1 = 1 - z c3.
void Stumpff(double z, double& c2, double& c3)
{
    if (std::fabs(z) < 1) {
        // Series: c2 = sum (-z)^k / (2k+2)!, c3 = sum (-z)^k / (2k+3)!.
        double t2 = 0.5, t3 = 1.0 / 6;
        c2 = t2;
        c3 = t3;
        for (int k = 1; k < 12; ++k) {
            t2 *= -z / ((2 * k + 1) * (2 * k + 2));
            t3 *= -z / ((2 * k + 2) * (2 * k + 3));
            c2 += t2;
            c3 += t3;
        }
        return;
    }
    if (z > 0) {
        const double w = std::sqrt(z);
        c2 = (1 - std::cos(w)) / z;
        c3 = (w - std::sin(w)) / (z * w);
    } else {
        const double w = std::sqrt(-z);
        c2 = (std::cosh(w) - 1) / -z;
        c3 = (std::sinh(w) - w) / (-z * w);
    }
}

// The universal variable s for a time dt >= 0 after perihelion: the root of
// q s c1(alpha s^2) + mu s^3 c3(alpha s^2) = dt, whose slope is the distance
// r >= q, so the root lies in [0, dt / q] and the function rises over it.
// Gives the distance from the Sun as well; false when not finite.
// `guess`, when above 0, is a starting value near the root (the light-time
// passes of one body differ by minutes).
bool SolveUniversal(double q, double alpha, double e, double dt, double guess, double& s,
                    double& c2, double& c3)
{
    if (dt == 0) {
        s = 0;
        Stumpff(0, c2, c3);
        return true;
    }
    double lo = 0, hi = dt / q;
    // Start from the parabola through the same perihelion (Barker's
    // equation q s + mu s^3 / 6 = dt, solved in closed form).
    const double p = 6 * q / kGaussMu;
    const double Q = 6 * dt / kGaussMu;
    const double k = 2 * std::sqrt(p / 3);
    s = k * std::sinh(std::asinh(1.5 * Q / p * std::sqrt(3 / p)) / 3);
    if (alpha > 0 && e < 0.9) {
        // An ordinary ellipse starts better from the eccentric anomaly's
        // first approximation E = M + e sin M (s = E / sqrt(alpha)).
        const double sa = std::sqrt(alpha);
        const double M = sa * alpha / std::sqrt(kGaussMu) * dt;
        s = (M + e * std::sin(M)) / sa;
    }
    if (guess > 0)
        s = guess;
    if (!(s > lo && s < hi))
        s = 0.5 * (lo + hi);
    for (int iter = 0; iter < 200; ++iter) {
        const double z = alpha * s * s;
        Stumpff(z, c2, c3);
        const double c1 = 1 - z * c3;
        const double c0 = 1 - z * c2;
        const double f = q * s * c1 + kGaussMu * s * s * s * c3 - dt;
        const double r = q * c0 + kGaussMu * s * s * c2;
        if (!std::isfinite(f) || !std::isfinite(r)) {
            hi = s; // only overflow past the root makes these infinite
            s = 0.5 * (lo + hi);
            continue;
        }
        if (f > 0)
            hi = s;
        else
            lo = s;
        double next = s - f / r;
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        const double step = std::fabs(next - s);
        s = next;
        if (step <= 1e-13 * s || hi - lo <= 1e-15 * hi)
            break;
    }
    Stumpff(alpha * s * s, c2, c3);
    return std::isfinite(s) && std::isfinite(c2) && std::isfinite(c3);
}

bool ElementsUsable(const sOrbit& o)
{
    return std::isfinite(o.q) && std::isfinite(o.e) && std::isfinite(o.i) &&
           std::isfinite(o.node) && std::isfinite(o.peri) && std::isfinite(o.tp) && o.q > 0 &&
           o.e >= 0;
}

// Rows of the rotation from the J2000 ecliptic to the mean ecliptic and
// equinox of the date t (days from 1900 January 0.5), through the
// equator: J2000 obliquity, precession in right ascension and declination,
// the mean obliquity of date.
void PrecessionMatrix(double t, double (&m)[3][3])
{
    double eps2000, epsDate;
    TPlanet::obliquity(kJ2000 + 0.5 - 15019.5, eps2000);
    TPlanet::obliquity(t, epsDate);
    const double T0 = 1.0; // J2000 in centuries from 1900
    const double span = (t + 15019.5 - (kJ2000 + 0.5)) / 36525;
    const double ce0 = std::cos(eps2000), se0 = std::sin(eps2000);
    const double ce = std::cos(epsDate), se = std::sin(epsDate);
    for (int col = 0; col < 3; ++col) {
        const double v[3] = {col == 0 ? 1.0 : 0.0, col == 1 ? 1.0 : 0.0, col == 2 ? 1.0 : 0.0};
        // Ecliptic to equator of J2000.
        const double x = v[0], y = ce0 * v[1] - se0 * v[2], z = se0 * v[1] + ce0 * v[2];
        const double ra = std::atan2(y, x);
        const double dec = std::atan2(z, std::hypot(x, y));
        double ra2, dec2;
        TMjd::PrecessCenturies(ra, dec, T0, span, 0, 0, ra2, dec2);
        const double X = std::cos(dec2) * std::cos(ra2);
        const double Y = std::cos(dec2) * std::sin(ra2);
        const double Z = std::sin(dec2);
        // Equator of date to ecliptic of date.
        m[0][col] = X;
        m[1][col] = ce * Y + se * Z;
        m[2][col] = -se * Y + ce * Z;
    }
}

} // namespace

void OrbitFromMeanAnomaly(double a, double e, double m, double epoch, sOrbit& o)
{
    const double n = kGaussK / (a * std::sqrt(a));
    m = std::remainder(m, kTwoPi);
    o.q = a * (1 - e);
    o.e = e;
    o.tp = epoch - m / n;
    o.epoch = epoch;
}

namespace {

// What the motion of one body needs at any instant.
struct sPrepared {
    double alpha = 0;  // mu / a: above 0 for ellipses, 0 for the parabola
    double period = 0; // of an ellipse, days (0 otherwise)
    double v0 = 0;     // speed at perihelion
    double P[3] = {}, Q[3] = {}; // toward perihelion, and 90 degrees on in the motion
};

bool Prepare(const sOrbit& o, sPrepared& p)
{
    if (!ElementsUsable(o))
        return false;
    p.alpha = kGaussMu * (1 - o.e) / o.q;
    p.period = 0;
    if (p.alpha > 0) {
        // Mean motion n = sqrt(mu / a^3) with a = mu / alpha.
        const double period = kTwoPi * kGaussMu / std::sqrt(p.alpha * p.alpha * p.alpha);
        if (std::isfinite(period) && period > 0)
            p.period = period;
    }
    p.v0 = std::sqrt(kGaussMu * (1 + o.e) / o.q);
    const double cw = std::cos(o.peri), sw = std::sin(o.peri);
    const double cn = std::cos(o.node), sn = std::sin(o.node);
    const double ci = std::cos(o.i), si = std::sin(o.i);
    const double P[3] = {cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
    const double Q[3] = {-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
    for (int k = 0; k < 3; ++k) {
        p.P[k] = P[k];
        p.Q[k] = Q[k];
    }
    return true;
}

// The point (X, Y) of the orbit's plane (AU, X towards perihelion) in the
// J2000 ecliptic frame; xyz is left as it was when it is not finite.
bool InSpace(const sPrepared& p, double X, double Y, double (&xyz)[3])
{
    double out[3];
    for (int k = 0; k < 3; ++k) {
        out[k] = X * p.P[k] + Y * p.Q[k];
        if (!std::isfinite(out[k]))
            return false;
    }
    for (int k = 0; k < 3; ++k)
        xyz[k] = out[k];
    return true;
}

bool Heliocentric(const sOrbit& o, const sPrepared& p, double mjd, double (&xyz)[3],
                  double* lastS = nullptr)
{
    if (!std::isfinite(mjd))
        return false;
    if (o.e < 0.9 && p.period > 0) {
        // An ordinary ellipse: Kepler's equation in the eccentric anomaly,
        // from Danby's E = M + 0.85 e sign(sin M), settles in a few Newton
        // steps.
        const double a = o.q / (1 - o.e);
        const double M = std::remainder(kTwoPi / p.period * (mjd - o.tp), kTwoPi);
        double E = M + (std::sin(M) < 0 ? -0.85 : 0.85) * o.e;
        for (int iter = 0; iter < 30; ++iter) {
            const double step = (E - o.e * std::sin(E) - M) / (1 - o.e * std::cos(E));
            E -= step;
            if (std::fabs(step) < 1e-13)
                break;
        }
        const double X = a * (std::cos(E) - o.e);
        const double Y = a * std::sqrt(1 - o.e * o.e) * std::sin(E);
        return InSpace(p, X, Y, xyz);
    }
    double dt = mjd - o.tp;
    // Whole revolutions of an ellipse are taken off first.
    if (p.period > 0)
        dt -= p.period * std::nearbyint(dt / p.period);
    double s, c2, c3;
    const double guess = lastS ? std::fabs(*lastS) : 0;
    if (!SolveUniversal(o.q, p.alpha, o.e, std::fabs(dt), guess, s, c2, c3))
        return false;
    if (lastS)
        *lastS = s;
    if (dt < 0)
        s = -s;
    const double z = p.alpha * s * s;
    const double c1 = 1 - z * c3;
    const double X = o.q - kGaussMu * s * s * c2;
    const double Y = p.v0 * o.q * s * c1;
    return InSpace(p, X, Y, xyz);
}

} // namespace

bool OrbitHeliocentric(const sOrbit& o, double mjd, double (&xyz)[3])
{
    sPrepared p;
    return Prepare(o, p) && Heliocentric(o, p, mjd, xyz);
}

double OrbitMagnitude(const sOrbit& o, double r, double delta, double sunEarth)
{
    switch (o.magModel) {
    case eOrbitMag::HG: {
        double c = (r * r + delta * delta - sunEarth * sunEarth) / (2 * r * delta);
        c = std::fmax(-1.0, std::fmin(1.0, c));
        const double tanHalf = std::tan(std::acos(c) / 2);
        const double phi1 = std::exp(-3.33 * std::pow(tanHalf, 0.63));
        const double phi2 = std::exp(-1.87 * std::pow(tanHalf, 1.22));
        const double light = std::fmax((1 - o.G) * phi1 + o.G * phi2, 1e-10);
        return o.H + 5 * std::log10(r * delta) - 2.5 * std::log10(light);
    }
    case eOrbitMag::Comet:
        return o.H + 5 * std::log10(delta) + 2.5 * o.G * std::log10(r);
    case eOrbitMag::None: break;
    }
    return 99;
}

void MakeOrbitInstant(double mjd, sOrbitInstant& at)
{
    const double t = mjd - 15019.5;
    at.mjd = mjd;
    TPlanet::sunpos(t, at.sunLon, at.sunR);
    at.earth[0] = -at.sunR * std::cos(at.sunLon);
    at.earth[1] = -at.sunR * std::sin(at.sunLon);
    at.earth[2] = 0;
    PrecessionMatrix(t, at.precession);
}

bool OrbitPlace(const sOrbit& o, double mjd, sBodySnapshot& out)
{
    sOrbitInstant at;
    MakeOrbitInstant(mjd, at);
    return OrbitPlace(o, at, out);
}

bool OrbitPlace(const sOrbit& o, const sOrbitInstant& at, sBodySnapshot& out)
{
    const double mjd = at.mjd;
    const double t = mjd - 15019.5;
    const double sunLon = at.sunLon, R = at.sunR;
    const double(&earth)[3] = at.earth;
    const double(&m)[3][3] = at.precession;

    sPrepared p;
    if (!Prepare(o, p))
        return false;
    double helio[3], geo[3] = {0, 0, 0}, delta = 0, tau = 0, lastS = 0;
    // Light time: the body where it was when the light left it; three
    // passes settle the distance far below a kilometre.
    for (int pass = 0; pass < 3; ++pass) {
        if (!Heliocentric(o, p, mjd - tau, helio, &lastS))
            return false;
        for (int k = 0; k < 3; ++k)
            geo[k] = m[k][0] * helio[0] + m[k][1] * helio[1] + m[k][2] * helio[2] - earth[k];
        const double d = std::sqrt(geo[0] * geo[0] + geo[1] * geo[1] + geo[2] * geo[2]);
        const double settled = std::fabs(d - delta);
        delta = d;
        tau = delta * kLightDaysPerAu;
        if (settled < 1e-10)
            break;
    }
    if (!(delta > 0) || !std::isfinite(delta))
        return false;
    const double r = std::sqrt(helio[0] * helio[0] + helio[1] * helio[1] + helio[2] * helio[2]);
    double lam = std::atan2(geo[1], geo[0]);
    double bet = std::atan2(geo[2], std::hypot(geo[0], geo[1]));
    TPlanet::range(lam, kTwoPi);
    double ra, dec;
    TPlanet::ApparentPlace(t, sunLon, lam, bet, ra, dec);

    out = sBodySnapshot{};
    out.ra = ra;
    out.dec = dec;
    out.rAu = r;
    out.deltaAu = delta;
    out.rKm = r * kAuKm;
    out.deltaKm = delta * kAuKm;
    TPlanet::elongation(lam, bet, sunLon, out.elong);
    out.helLon = std::atan2(helio[1], helio[0]);
    TPlanet::range(out.helLon, kTwoPi);
    out.helLat = std::atan2(helio[2], std::hypot(helio[0], helio[1]));
    out.eclLon = lam;
    out.eclLat = bet;
    out.mag = OrbitMagnitude(o, r, delta, R);
    return true;
}

double OrbitBrightestMagnitude(const sOrbit& o)
{
    // The Earth's aphelion distance, AU, rounded up.
    constexpr double kEarthFarthest = 1.0168;
    if (o.magModel == eOrbitMag::None || !ElementsUsable(o) || !std::isfinite(o.H) ||
        !std::isfinite(o.G))
        return HUGE_VAL;
    // The body is never nearer the Earth than this; an orbit that reaches
    // the Earth's distance from the Sun has no lower bound.
    const double nearest = o.q - kEarthFarthest;
    if (!(nearest > 0))
        return -HUGE_VAL;
    // 5 log delta + 2.5 G log r of a comet grows with r from q on while
    // G >= -2 (delta >= r - 1.0168); a stronger negative G has no bound.
    if (o.magModel == eOrbitMag::Comet && o.G < -2)
        return -HUGE_VAL;
    return OrbitMagnitudeBound(o, o.q, nearest);
}

double OrbitMagnitudeBound(const sOrbit& o, double r, double delta)
{
    switch (o.magModel) {
    case eOrbitMag::HG: {
        // The phase law gives at most |1 - G| + |G| (1 for the usual
        // 0 <= G <= 1).
        const double light = std::fmax(1.0, std::fabs(1 - o.G) + std::fabs(o.G));
        return o.H + 5 * std::log10(r * delta) - 2.5 * std::log10(light);
    }
    case eOrbitMag::Comet: return OrbitMagnitude(o, r, delta, 0);
    case eOrbitMag::None: break;
    }
    return HUGE_VAL;
}

bool OrbitDistances(const sOrbit& o, const sOrbitInstant& at, double& r, double& delta)
{
    sPrepared p;
    double helio[3];
    if (!Prepare(o, p))
        return false;
    if (!Heliocentric(o, p, at.mjd, helio))
        return false;
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
        const double g = at.precession[k][0] * helio[0] + at.precession[k][1] * helio[1] +
                         at.precession[k][2] * helio[2] - at.earth[k];
        d2 += g * g;
    }
    r = std::sqrt(helio[0] * helio[0] + helio[1] * helio[1] + helio[2] * helio[2]);
    delta = std::sqrt(d2);
    return delta > 0 && std::isfinite(delta);
}
