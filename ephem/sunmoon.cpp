// Low-precision theories of the Sun (with its planetary and lunar
// perturbations) and of the Moon (with its periodic series).
#include "ephem/moonseries.h"
#include "platform/constants.h"
#include "ephem/planet.h"

#include <cmath>

namespace {

// Uses floor, so the result lies in [0, 1) even for negative x; for example, Frac(-0.25) is 0.75.
double Frac(double x) { return x - std::floor(x); }

// c0 + 360 * frac(rate * T / 360): an angle growing by whole revolutions,
// with rate in degrees per century.
double Revolving(double c0, double rate, double T) { return c0 + 360 * Frac(rate / 360 * T); }

// The arguments of the lunar series, degrees.
struct MoonArgs {
    double D, M, Mp, F;
    double E; // eccentricity factor
};

// Converts the four arguments to radians once, then adds coef times E to the power k.e times the
// sine or cosine of the term's integer combination; cosine is true only for the parallax series.
template <int N>
double SumSeries(const sMoonTerm (&terms)[N], const MoonArgs& a, bool cosine)
{
    const double d = a.D * kDeg, m = a.M * kDeg, mp = a.Mp * kDeg, f = a.F * kDeg;
    double sum = 0;
    for (const sMoonTerm& k : terms) {
        const double arg = k.d * d + k.m * m + k.mp * mp + k.f * f;
        double c = k.coef;
        // A term with e equal to 0 keeps its coefficient; with e equal to 2 it is scaled by E
        // twice.
        for (int p = 0; p < k.e; ++p)
            c *= a.E;
        sum += c * (cosine ? std::cos(arg) : std::sin(arg));
    }
    return sum;
}

} // namespace

// T is t in Julian centuries. Each angle keeps only the fraction of its revolutions, so a large T
// adds no whole turns that would cost precision.
void TPlanet::sunpos(double t, double& lon, double& radius)
{
    const double T = t / 36525;
    const double T2 = T * T;
    const double L = 279.69668 + 0.0003025 * T2 + 360 * Frac(100.0021359 * T);
    const double M = 358.47583 - (0.00015 + 0.0000033 * T) * T2 + 360 * Frac(99.99736042 * T);
    const double e = 0.016751 - 0.0000418 * T - 0.000000126 * T2;
    double v, E;
    // v is added to the longitude below, and E feeds the radius formula 1 - e cos E.
    anomaly(M * kDeg, e, v, E);

    const double A = (153.23 + 360 * Frac(62.55209472 * T)) * kDeg;
    const double B = (216.57 + 360 * Frac(125.1041894 * T)) * kDeg;
    const double C = (312.69 + 360 * Frac(91.56766028 * T)) * kDeg;
    const double D = (350.74 - 0.00144 * T2 + 360 * Frac(1236.853095 * T)) * kDeg;
    const double Ep = (231.19 + 20.2 * T) * kDeg;
    const double H = (353.4 + 360 * Frac(183.1353208 * T)) * kDeg;

    // dL is in degrees and is added before the conversion to radians. dR is in AU and is added to
    // the radius directly.
    const double dL = 0.00134 * std::cos(A) + 0.00154 * std::cos(B) + 0.002 * std::cos(C)
                      + 0.00179 * std::sin(D) + 0.00178 * std::sin(Ep);
    const double dR = 0.00000543 * std::sin(A) + 0.00001575 * std::sin(B)
                      + 0.00001627 * std::sin(C) + 0.00003076 * std::cos(D)
                      + 0.00000927 * std::sin(H);

    // L - M is the longitude of perihelion in degrees. v is already in radians, so only that part
    // is scaled by kDeg.
    lon = (L - M + dL) * kDeg + v;
    range(lon, kTwoPi);
    radius = 1.0000002 * (1 - e * std::cos(E)) + dR;
}

void TPlanet::moon(double t, double& lon, double& lat, double& parallax)
{
    const double T = t / 36525;
    const double T2 = T * T;
    const double T3 = T2 * T;

    double Lp = Revolving(270.434164, 481267.8831, T) - 0.001133 * T2 + 0.0000019 * T3;
    double M = Revolving(358.475833, 35999.0498, T) - 0.00015 * T2 - 0.0000033 * T3;
    double Mp = Revolving(296.104608, 477198.8491, T) + 0.009192 * T2 + 0.0000144 * T3;
    double D = Revolving(350.737486, 445267.1142, T) - 0.001436 * T2 + 0.0000019 * T3;
    double F = Revolving(11.250889, 483202.0251, T) - 0.003211 * T2 - 0.0000003 * T3;
    // The node regresses, so its wrapped revolutions are subtracted rather than added.
    const double Om = 259.183275 - 360 * Frac(1934.142 / 360 * T) + 0.002078 * T2
                      + 0.0000022 * T3;

    const double S1 = std::sin((51.2 + 20.2 * T) * kDeg);
    const double S2 = 0.003964 * std::sin((346.56 + 132.87 * T - 0.0091731 * T2) * kDeg);
    const double SOm = std::sin(Om * kDeg);
    const double OmLat = (Om + 275.05 - 2.3 * T) * kDeg;

    // These corrections, in degrees, must be applied before the arguments feed the series.
    Lp += 0.000233 * S1 + S2 + 0.001964 * SOm;
    M -= 0.001778 * S1;
    Mp += 0.000817 * S1 + S2 + 0.002541 * SOm;
    D += 0.002011 * S1 + S2 + 0.001964 * SOm;
    F += S2 - 0.024691 * SOm - 0.004328 * std::sin(OmLat);

    // The last field is the eccentricity factor E, which each term uses once per unit of its e.
    const MoonArgs a{D, M, Mp, F, 1 - 0.002495 * T - 0.00000752 * T2};

    lon = (Lp + SumSeries(kMoonLon, a, false)) * kDeg;
    range(lon, kTwoPi);
    const double B = SumSeries(kMoonLat, a, false);
    // The latitude series is scaled by a factor that depends on the node before the conversion to
    // radians.
    lat = B * (1 - 0.0004664 * std::cos(Om * kDeg) - 0.0000754 * std::cos(OmLat)) * kDeg;
    parallax = (0.950724 + SumSeries(kMoonPar, a, true)) * kDeg;
}
