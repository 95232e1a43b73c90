#include "ephem/saturn.h"
#include "platform/constants.h"

#include <cmath>

void TSaturn::SetMjd(double mjd)
{
    body_cir(BODY_SATURN, mjd);
    PublishPlanet(*this);

    const double T = (mjd - 51544.5) / 36525;
    const double ap = (40.58 - 0.04 * T) * kDeg;
    const double dp = 1.458048057116063; // 83.54 degrees
    const double a = Ra, d = Dec;
    SinB = std::sin(dp) * std::sin(d) + std::cos(dp) * std::cos(d) * std::cos(ap - a);
    const double num = std::sin(ap - a) * std::cos(dp);
    const double den = std::cos(d) * std::sin(dp) - std::cos(ap - a) * std::sin(d) * std::cos(dp);
    AxisAngle = den == 0 ? (num >= 0 ? kPi / 2 : -kPi / 2) : std::atan(num / den);
    AxisRatio = kPolarRatio;
    const double q = kPolarRatio;
    const double cb2 = 1 - SinB * SinB;
    ApparentRatio = q / std::sqrt(cb2 + q * q * SinB * SinB);
}

double TSaturn::GetRingR(int ring, double x)
{
    switch (ring) {
    case 1: return 2.26 - 0.21 * x;
    case 2: return 1.9 - 0.37 * x;
    case 3: return 1.53 - 0.28 * x;
    case 4: return 1.98;
    default: return 0;
    }
}

double TSaturn::GetRingDeg(int ring, double x) const
{
    const double r = GetRingR(ring, x);
    const double dd = ApparentRatio;
    const double s = SinB;
    if (r <= 0)
        return 0; // no such ring
    if ((dd - 0.001) * (dd - 0.001) < (r * s) * (r * s))
        return 0;
    // A point of the ring ellipse at parameter b lies on the limb of the
    // disc where f(b) = 0.
    auto f = [&](double b) {
        const double u = r * s * std::cos(b) / dd;
        const double v = r * std::sin(b);
        return u * u + v * v - 1;
    };
    const double step = 10 * kDeg;
    double b = 0;
    double prev = f(0);
    bool found = false;
    for (int k = 1; k * step <= kPi / 2 + 1e-12; ++k) {
        b = k * step;
        const double cur = f(b);
        if ((prev < 0) != (cur < 0)) {
            found = true;
            break;
        }
        prev = cur;
    }
    if (!found)
        b = std::floor(kPi / 2 / step + 1e-12) * step + step;

    // Secant refinement from b and b - 1 degree. The two points need not
    // bracket the root; the count only guards against a run that never
    // settles (an edge just grazing the limb).
    double b1 = b, f1 = f(b1);
    double b0 = b - kDeg, f0 = f(b0);
    double bx = b1;
    for (int it = 0; it < 100; ++it) {
        if (f1 == f0)
            break;
        bx = b1 - f1 * (b1 - b0) / (f1 - f0);
        const double fx = f(bx);
        if (std::fabs(fx) < 0.0001)
            return bx;
        if (fx * f1 > 0) {
            b1 = bx;
            f1 = fx;
        } else {
            b0 = bx;
            f0 = fx;
        }
    }
    return bx;
}
