#pragma once
// Stateless spherical-triangle operations on (longitude, latitude) points.

// The first half of the destination-point construction (DLpointB): from a
// start at latitude f0, direction theta and distance rho, A is the sine of
// the destination latitude and G the longitude difference. `onEquator`
// takes the start as lying on the equator (each caller decides how near
// counts).
void DestinationStart(double f0, double theta, double rho, bool onEquator, double& A, double& G);

class TSphere {
public:
    double PositionAngle(double l1, double f1, double l2, double f2) const;
    double AngularDistance(double l1, double f1, double l2, double f2, double pa) const;
    // Destination point (l, f) at distance rho in direction (position
    // angle) theta from (l0, f0). A starting latitude within 1e-14 of zero
    // counts as the equator, and the longitude wraps at the shortened 2 pi.
    // TJupiter::DLpointB is the same construction with exact zero tests and
    // the exact 2 pi; the two are kept apart so that the satellites and the
    // sphere routines each keep the results they were checked against.
    void DLpointB(double l0, double f0, double theta, double rho, double& l, double& f) const;
    void PolePosition(double lA1, double fA1, double lA2, double fA2, double lB1, double fB1,
                      double lB2, double fB2, double t1, double t2, double t, double& lAB,
                      double& fAB, double& lBA, double& fBA) const;
    void RDobj(double l, double f, double lp, double lq, double fq, double& l2, double& f2) const;
    // The point n/m of the way along the great circle from point 1 to point
    // 2; DevideByPA the k-th point in steps of `step` radians. ("Devide" is
    // spelt so on purpose; other code calls it by this name.)
    void Devide(double l1, double f1, double l2, double f2, double n, double m, double& l,
                double& f) const;
    bool DevideByPA(double l1, double f1, double l2, double f2, double step, int k, double& l,
                    double& f) const;
    double InnerAngle(double l1, double f1, double l2, double f2, double l3, double f3) const;
    void ad(double& angle) const;
    double AtnEx(double y, double x) const;
};
