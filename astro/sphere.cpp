/*
 * Spherical-triangle routines on (longitude, latitude) points in radians. PositionAngle and
 * AngularDistance measure between two points, and DLpointB, built on DestinationStart, goes from a
 * point, a direction and a distance to the destination. Devide, DevideByPA, RDobj, PolePosition
 * and InnerAngle chain these steps, and ad folds angles into one turn. TSphere keeps no state.
 */
#include "astro/sphere.h"
#include "platform/constants.h"

#include <cmath>

#include "astro/atnex.h"

namespace {
constexpr double kEps = 1e-14;
} // namespace

void DestinationStart(double f0, double theta, double rho, bool onEquator, double& A, double& G)
{
    A = std::sin(f0) * std::cos(rho) + std::cos(f0) * std::sin(rho) * std::cos(theta);
    if (onEquator) {
        // On the equator sin(f0) is zero and B would vanish, so G is taken from sin(theta)
        // sin(rho) against cos(rho).
        G = ::AtnEx(std::sin(theta) * std::sin(rho), std::cos(rho));
        return;
    }
    double B = std::sin(f0) * std::sin(theta) * std::sin(rho);
    double C = std::sin(rho) * std::cos(theta) - std::cos(f0) * A;
    if (f0 >= 0)
        C = -C;
    else
        B = -B;
    G = ::AtnEx(B, C);
}

double TSphere::AtnEx(double y, double x) const
{
    return ::AtnEx(y, x);
}

double TSphere::PositionAngle(double l1, double f1, double l2, double f2) const
{
    const double dl = l2 - l1;
    const double y = std::sin(dl) * std::cos(f2);
    // Nothing lies east or west between the points: the angle is due north (0) when f2 >= f1, else
    // due south.
    if (std::fabs(y) < kEps)
        return f2 >= f1 ? 0 : kPiShort;
    const double x = std::sin(f2) * std::cos(f1) - std::cos(dl) * std::cos(f2) * std::sin(f1);
    // Due east or west: from (0, 0) to (0.1, 0), y = sin 0.1 and x = 0, so the result is
    // kHalfPiShort.
    if (std::fabs(x) < kEps)
        return l2 > l1 ? kHalfPiShort : 4.71238898038469;
    return AtnEx(y, x);
}

double TSphere::AngularDistance(double l1, double f1, double l2, double f2, double pa) const
{
    if (l1 == l2 || std::fabs(f1) > kHalfPiShort || std::fabs(f2) > kHalfPiShort)
        return std::fabs(f2 - f1);
    const double dl = l2 - l1;
    // Opposite meridians: the path runs over the pole, pi - f1 - f2, and is folded back when it
    // passes a half turn.
    if (dl == kPiShort) {
        const double s = kPiShort - f1 - f2;
        return s > kPiShort ? kTwoPiShort - s : s;
    }
    const double Y = std::sin(dl) * std::cos(f2);
    double cosd = std::cos(dl) * std::cos(f1) * std::cos(f2) + std::sin(f1) * std::sin(f2);
    const double X = cosd * std::sin(pa);
    if (std::fabs(X) < kEps) {
        cosd = cosd > 1 ? 1 : (cosd < -1 ? -1 : cosd);
        return std::acos(cosd);
    }
    // As sin d sin pa equals sin dl cos f2, Y / X is tan d, so AtnEx yields d up to a half turn,
    // which is taken off below.
    double d = AtnEx(Y, X);
    if (d > kPiShort)
        d -= kPiShort;
    return d;
}

void TSphere::DLpointB(double l0, double f0, double theta, double rho, double& l, double& f) const
{
    double A, G;
    DestinationStart(f0, theta, rho, std::fabs(f0) < kEps, A, G);
    l = l0 + G;
    if (l >= kTwoPiShort)
        l -= kTwoPiShort;
    // K is the cosine of the destination latitude.
    const double num = std::sin(rho) * std::sin(theta);
    const double den = std::sin(G);
    if (den == 0) {
        // a longitude difference of exactly 0 or pi: along the meridian when
        // nothing moves east or west, otherwise on the equator
        f = num == 0 ? f0 + rho * std::cos(theta) : std::atan(A / HUGE_VAL);
        return;
    }
    const double K = num / den;
    if (std::fabs(K) < kEps)
        f = f0 + rho * std::cos(theta);
    else
        f = std::atan(A / K);
}

void TSphere::PolePosition(double lA1, double fA1, double lA2, double fA2, double lB1, double fB1,
                           double lB2, double fB2, double t1, double t2, double t, double& lAB,
                           double& fAB, double& lBA, double& fBA) const
{
    const double k = kSiderealPerDay;
    // Takes the sky's turning between t1 and t2 out of B's second longitude, so both pairs compare
    // as at t1.
    const double lB2t = lB2 - (t2 - t1) * k;
    const double PA = PositionAngle(lA1, fA1, lA2, fA2);
    const double PB = PositionAngle(lB1, fB1, lB2t, fB2);
    DLpointB(lB1, fB1, PB - PA, kHalfPiShort - fA1, lAB, fAB);
    lAB += (t - t1) * k;
    DLpointB(lA1, fA1, PA - PB, kHalfPiShort - fB1, lBA, fBA);
}

void TSphere::RDobj(double l, double f, double lp, double lq, double fq, double& l2,
                    double& f2) const
{
    DLpointB(lq, fq, lp - l, kHalfPiShort - f, l2, f2);
}

void TSphere::Devide(double l1, double f1, double l2, double f2, double n, double m, double& l,
                     double& f) const
{
    const double pa = PositionAngle(l1, f1, l2, f2);
    const double d = AngularDistance(l1, f1, l2, f2, pa);
    DLpointB(l1, f1, pa, d * n / m, l, f);
}

bool TSphere::DevideByPA(double l1, double f1, double l2, double f2, double step, int k, double& l,
                         double& f) const
{
    const double pa = PositionAngle(l1, f1, l2, f2);
    const double d = AngularDistance(l1, f1, l2, f2, pa);
    const double along = k * step;
    // False while the k steps fall short of point 2; once they reach it, point 2 itself is
    // returned with true.
    if (d > along) {
        DLpointB(l1, f1, pa, along, l, f);
        return false;
    }
    l = l2;
    f = f2;
    return true;
}

double TSphere::InnerAngle(double l1, double f1, double l2, double f2, double l3, double f3) const
{
    // The difference of the two position angles seen from vertex 2, brought into one turn.
    double a = PositionAngle(l2, f2, l1, f1) - PositionAngle(l2, f2, l3, f3);
    ad(a);
    return a;
}

void TSphere::ad(double& angle) const
{
    if (!std::isfinite(angle))
        return;
    // Huge values are reduced by fmod first, so the loops below run only a few times; -1 then
    // becomes about 5.28.
    if (std::fabs(angle) > 1e6)
        angle = std::fmod(angle, kTwoPiShort);
    while (angle < 0)
        angle += kTwoPiShort;
    while (angle > kTwoPiShort)
        angle -= kTwoPiShort;
}
