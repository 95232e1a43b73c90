/*
 * Computes Jupiter through the shared planet routine, then adds the tilt of its rotation axis on
 * the sky and the places of its four large satellites. Each satellite's angle on its orbit comes
 * from its fixed motion and phase, becomes a point on Jupiter's tilted equator, and is projected
 * as seen from the Earth into a position angle and a distance in Jupiter radii. DLpointB then
 * carries it onto the sky from Jupiter's place.
 */
#include "ephem/jupiter.h"
#include "platform/constants.h"
#include "astro/sphere.h"

#include <cmath>

namespace {

// arctan(num / den), the limit +-pi/2 when den is exactly 0.
double AtanQ(double num, double den)
{
    if (den == 0)
        return num >= 0 ? kPi / 2 : -kPi / 2;
    return std::atan(num / den);
}

// Position angle of a pole at (ap, dp) seen at (a, d), in (-pi/2, pi/2].
double PoleAngle(double ap, double dp, double a, double d)
{
    return AtanQ(std::sin(ap - a) * std::cos(dp),
                 std::cos(d) * std::sin(dp) - std::cos(ap - a) * std::sin(d) * std::cos(dp));
}

} // namespace

void TJupiter::SetMjd(double mjd)
{
    body_cir(BODY_JUPITER, mjd);
    PublishPlanet(*this);

    // Julian centuries from J2000.0, which is MJD 51544.5; MJD 88069.5 gives T = 1.
    const double T = (mjd - 51544.5) / 36525;
    const double a = Ra, d = Dec;

    // Rotation axis.
    const double ap = (-(1.91 - 0.1 * T) - 90) * kDeg;
    const double dp = (90 - (25.5 + 0.01 * T)) * kDeg;
    AxisAngle = PoleAngle(ap, dp, a, d);

    // Satellites.
    const double iota = (25.5 + 0.01 * T) * kDeg;
    const double theta = (1.91 - 0.1 * T) * kDeg;
    for (int k = 0; k < 4; ++k) {
        double A = kSatMotion[k] * T + kSatPhase[k];
        range(A, 360);
        A *= kDeg;
        const double X = std::cos(A);
        const double Y = std::sin(A) * std::cos(iota);
        const double Z = std::sin(A) * std::sin(iota);
        // AtanQ covers only (-pi/2, pi/2]; adding pi for X < 0 picks the other half-plane, so A =
        // 180 degrees gives X = -1, Y = 0 and Gs = pi.
        double Gs = AtanQ(Y, X);
        if (X < 0)
            Gs += kPi;
        const double Hs = std::atan(Z / std::sqrt(X * X + Y * Y));
        const double B = Gs - theta;

        const double O = -std::sin(B - a) * std::cos(Hs);
        const double J = -(std::cos(d) * std::sin(Hs) - std::sin(d) * std::cos(Hs) * std::cos(B - a));
        double P = AtanQ(O, J);
        if (J < 0)
            P += kPi;
        const double Wd = std::sqrt(J * J + O * O);
        const double U = std::cos(B - a) * std::cos(d) * std::cos(Hs) + std::sin(d) * std::sin(Hs);
        double chi = AtanQ(Wd, U);
        if (U < 0)
            chi += kPi;
        // chi is the angle between the satellite's direction and Jupiter's place, so rho shrinks
        // toward 0 when the satellite lies near the line of sight.
        const double rho = kSatRadius[k] * std::sin(chi);
        SatX[k] = rho * std::sin(P);
        SatY[k] = rho * std::cos(P);
        // P + pi turns the direction of Jupiter seen from the satellite into the satellite's
        // direction from Jupiter; multiplying by Diam / 2, Jupiter's angular radius, turns Jupiter
        // radii into radians.
        DLpointB(a, d, P + kPi, rho * Diam / 2, SatRa[k], SatDec[k]);
    }
    // The magnitudes are fixed and written again at every call.
    SatMag[0] = 5.0;
    SatMag[1] = 5.3;
    SatMag[2] = 4.6;
    SatMag[3] = 5.6;
    AxisRatio = 0.935;
}

const char* TJupiter::GetGaliName(int form, int satellite)
{
    static const char* const kGali[4][6] = {
        {"\x83\x43\x83\x49", "IO", "Io", "", "\x87\x54", "I"},
        {"\x83\x47\x83\x45\x83\x8D\x83\x70", "EUROPA", "Europa", "", "\x87\x55", "II"},
        {"\x83\x4B\x83\x6A\x83\x81\x83\x66", "GANYMEDE", "Ganymede", "", "\x87\x56", "III"},
        {"\x83\x4A\x83\x8A\x83\x58\x83\x67", "CALLISTO", "Callisto", "", "\x87\x57", "IV"},
    };
    // Out-of-range numbers give an empty text rather than reading outside the table.
    if (satellite < BODY_IO || satellite > BODY_CALLISTO || form < 0 || form > 5)
        return "";
    return kGali[satellite - BODY_IO][form];
}

void TJupiter::DLpointB(double l0, double f0, double th, double rho, double& l, double& f)
{
    double A, G;
    DestinationStart(f0, th, rho, f0 == 0, A, G);
    l = l0 + G;
    if (l >= kTwoPi)
        l -= kTwoPi;
    const double sG = std::sin(G);
    const double K = sG == 0 ? 0 : std::sin(rho) * std::sin(th) / sG;
    // K is zero when there is no longitude change or when rho or th has a zero sine; the latitude
    // then comes straight from f0 + rho cos th, and dividing by K is avoided.
    if (K == 0)
        f = f0 + rho * std::cos(th);
    else
        f = std::atan(A / K);
}
