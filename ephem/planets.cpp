// The planets Mercury to Neptune and Pluto: mean elements of date, the
// perturbation series, Kepler's equation and the reduction from heliocentric
// to geocentric coordinates with one pass for the light time.
#include "ephem/planet.h"
#include "platform/constants.h"
#include "ephem/planetseries.h"

#include <cmath>

namespace {

// One row of the element table: mean longitude L0 + 360 frac(L1 T) + L2 T^2
// + L3 T^3 (L1 in revolutions per century); perihelion, eccentricity,
// inclination and node as c0 + c1 T + c2 T^2 + c3 T^3 (angles in degrees);
// semi-major axis (AU), diameter at 1 AU (arcseconds), magnitude constant.
struct sElementRow {
    // Only L[1] is a rate in revolutions per century: pelement keeps just the fractional turns of
    // L[1]·T, times 360, so the large rate never adds thousands of degrees before the reduction.
    double L[4];
    double peri[4];
    double e[4];
    double i[4];
    double node[4];
    // These three do not vary with T and are copied unchanged into each working record.
    double a, diam, H;
};

// clang-format off
const sElementRow kElements[8] = {
    // Mercury
    {{178.179078, 415.2057519, 0.0003011, 0},
     {75.899697, 1.5554889, 0.0002947, 0},
     {0.20561421, 2.046e-05, 3e-08, 0},
     {7.002881, 0.0018608, -1.83e-05, 0},
     {47.145944, 1.1852083, 0.0001739, 0},
     0.3870986, 6.74, -0.42},
    // Venus
    {{342.767053, 162.5533664, 0.0003097, 0},
     {130.163833, 1.4080361, -0.0009764, 0},
     {0.00682069, -4.774e-05, 9.1e-08, 0},
     {3.393631, 0.0010058, -1e-06, 0},
     {75.779647, 0.89985, 0.00041, 0},
     0.7233316, 16.92, -4.4},
    // Mars
    {{293.737334, 53.17137642, 0.0003107, 0},
     {334.218203, 1.8407584, 0.0001299, -1.19e-06},
     {0.0933129, 9.2064e-05, 7.7e-08, 0},
     {1.850333, -0.000675, 1.26e-05, 0},
     {48.786442, 0.7709917, -1.4e-06, -5.33e-06},
     1.5236883, 9.36, -1.52},
    // Jupiter
    {{238.049257, 8.434172183, 0.0003347, -1.65e-06},
     {12.720972, 1.6099617, 0.00105627, -3.43e-06},
     {0.04833475, 0.00016418, -4.676e-07, -1.7e-09},
     {1.308736, -0.0056961, 3.9e-06, 0},
     {99.443414, 1.01053, 0.00035222, -8.51e-06},
     5.202561, 196.74, -9.4},
    // Saturn
    {{266.564377, 3.398638567, 0.0003245, -5.8e-06},
     {91.098214, 1.9584158, 0.00082636, 4.61e-06},
     {0.05589232, -0.0003455, -7.28e-07, 7.4e-10},
     {2.492519, -0.0039189, -1.549e-05, 4e-08},
     {112.790414, 0.8731951, -0.00015218, -5.31e-06},
     9.554747, 165.6, -8.88},
    // Uranus
    {{244.19747, 1.194065406, 0.000316, -6e-07},
     {171.548692, 1.4844328, 0.0002372, -6.1e-07},
     {0.0463444, -2.658e-05, 7.7e-08, 0},
     {0.772464, 0.0006253, 3.95e-05, 0},
     {73.477111, 0.4986678, 0.0013117, 0},
     19.21814, 65.8, -7.19},
    // Neptune
    {{84.457994, 0.6107942056, 0.0003205, -6e-07},
     {46.727364, 1.4245744, 0.00039082, -6.05e-07},
     {0.00899704, 6.33e-06, -2e-09, 0},
     {1.779242, -0.0095436, -9.1e-06, 0},
     {130.681389, 1.098935, 0.00024987, -4.718e-06},
     30.10957, 62.2, -6.87},
    // Pluto (fixed elements)
    {{95.3113544, 0.3980332167, 0, 0},
     {224.017, 0, 0, 0},
     {0.25515, 0, 0, 0},
     {17.1329, 0, 0, 0},
     {110.191, 0, 0, 0},
     39.8151, 8.2, -1.0},
};
// clang-format on

double Poly(const double (&c)[4], double T) { return c[0] + T * (c[1] + T * (c[2] + T * c[3])); }

// Reduces an angle in radians by whole turns.
double Turns(double x) { return x - kTwoPi * std::floor(x / kTwoPi); }

// The working records refilled by every call of plans.
sPElement workTable[8];

// Corrections of the mean longitude, eccentricity, mean anomaly and
// semi-major axis that every outer planet's series give: the A series moves
// the mean longitude, A - B/e the mean anomaly.
template <int NA, int NB, int NE, int ND>
void ElementCorrections(const sPertTerm (&tA)[NA], const sPertTerm (&tB)[NB],
                        const sPertTerm (&tE)[NE], const sPertTerm (&tDa)[ND], double nu,
                        const double (&ang)[pert::ANGLES], double e, double& dLm, double& de,
                        double& dM, double& da)
{
    // Both series are in degrees. B enters only through dM, divided by the eccentricity passed in
    // (without de), so e must be nonzero and a small e enlarges B's effect.
    const double A = SumPert(tA, nu, ang);
    const double B = SumPert(tB, nu, ang);
    dLm = A * kDeg;
    // The Δe series is in units of 1e-7 and the Δa series in 1e-6 AU; these scalings turn them
    // into a plain eccentricity and AU.
    de = SumPert(tE, nu, ang) * 1e-7;
    dM = (A - B / e) * kDeg;
    da = SumPert(tDa, nu, ang) * 1e-6;
}

} // namespace

// Fills all eight records for one date, because the inner planets' series need every planet's mean
// anomaly. Example, t = 36525 (T = 1), Mercury: rev = 415.2057519, fraction 0.2057519 gives
// 74.070684°, plus 178.179078 and 0.0003011 gives L = 252.250063°.
void TPlanet::pelement(double t, sPElement (&table)[8])
{
    const double T = t / 36525;
    for (int p = 0; p < 8; ++p) {
        const sElementRow& row = kElements[p];
        const double rev = row.L[1] * T;
        // trunc keeps the fraction negative before 1900 (T < 0); range then brings L back into [0,
        // 360).
        double L = row.L[0] + 360 * (rev - std::trunc(rev)) + row.L[2] * T * T
                   + row.L[3] * T * T * T;
        range(L, 360);
        sPElement& w = table[p];
        w.L = L;
        // 0.009856263 is 360/36525, turning revolutions per century into degrees per day. plans
        // uses n to move each mean anomaly back by the light time.
        w.n = row.L[1] * 0.009856263 + (row.L[2] + row.L[3]) / 36525;
        w.peri = Poly(row.peri, T);
        w.e = Poly(row.e, T);
        w.i = Poly(row.i, T);
        w.node = Poly(row.node, T);
        w.a = row.a;
        w.diam = row.diam;
        w.H = row.H;
    }
}

// floor keeps the fractional turn in [0, 1) for negative T as well. The result, in radians, is not
// reduced, which is harmless because it only enters sines and cosines.
double TPlanet::masun(double t)
{
    const double T = t / 36525;
    const double rev = 99.99736042 * T;
    return (358.47583 - (0.00015 + 0.0000033 * T) * T * T + 360 * (rev - std::floor(rev))) * kDeg;
}

// For T = 0, nu = 0.1. V and W are reduced again after combining the already-reduced P, Q and S.
void TPlanet::aux_jsun(double T, double& nu, double& P, double& Q, double& S, double& V,
                       double& W)
{
    nu = T / 5 + 0.1;
    P = Turns(4.14473 + 52.9691 * T);
    Q = Turns(4.641118 + 21.32991 * T);
    S = Turns(4.250177 + 7.478172 * T);
    V = Turns(5 * Q - 2 * P);
    W = Turns(2 * P - 6 * Q + 3 * S);
}

void TPlanet::p_mercury(const double (&M)[8], double& dL, double& dr)
{
    // Mercury's terms have no Msun factor, so 0 is passed for it. dL is in degrees and dr in AU;
    // plans converts and adds them.
    dL = SumInner(kMercuryL, 0, M);
    dr = SumInner(kMercuryR, 0, M);
}

void TPlanet::p_venus(double T, double Msun, const double (&M)[8], double& dL, double& dr,
                      double& dLm, double& dM)
{
    // dLm equals dM, so they cancel in plans' argument of latitude (dLm - dM). This correction
    // therefore moves only the mean anomaly.
    dLm = dM = 0.00077 * std::sin(4.1406 + 2.6227 * T) * kDeg;
    dL = SumInner(kVenusL, Msun, M);
    dr = SumInner(kVenusR, Msun, M);
}

void TPlanet::p_mars(double Msun, const double (&M)[8], double& dL, double& dr, double& dLm,
                     double& dM)
{
    // Indices follow the element table: M[3] is Jupiter's mean anomaly and M[2] is Mars's.
    const double A = 3 * M[3] - 8 * M[2] + 4 * Msun;
    dLm = dM = -(0.01133 * std::sin(A) + 0.00933 * std::cos(A)) * kDeg;
    dL = SumInner(kMarsL, Msun, M);
    dr = SumInner(kMarsR, Msun, M);
}

void TPlanet::p_jupiter(double T, double e, double& dLm, double& de, double& dM, double& da)
{
    double nu, P, Q, S, V, W;
    aux_jsun(T, nu, P, Q, S, V, W);
    // Zero-filled, so slots this planet does not set read as 0.
    double ang[pert::ANGLES] = {};
    ang[pert::V] = V;
    ang[pert::W] = W;
    ang[pert::Q] = Q;
    ang[pert::ZETA] = Turns(Q - P);
    ElementCorrections(kJupiterA, kJupiterB, kJupiterE, kJupiterDa, nu, ang, e, dLm, de, dM, da);
}

void TPlanet::p_saturn(double T, double e, double& dLm, double& de, double& dM, double& da,
                       double& db)
{
    double nu, P, Q, S, V, W;
    aux_jsun(T, nu, P, Q, S, V, W);
    double ang[pert::ANGLES] = {};
    ang[pert::V] = V;
    ang[pert::W] = W;
    ang[pert::Q] = Q;
    ang[pert::ZETA] = Turns(Q - P);
    ang[pert::PSI] = Turns(S - Q);
    ElementCorrections(kSaturnA, kSaturnB, kSaturnE, kSaturnDa, nu, ang, e, dLm, de, dM, da);
    // db is in radians and is added after the arcsine in plans.
    db = SumPert(kSaturnDb, nu, ang) * kDeg;
}

void TPlanet::p_uranus(double T, double e, double& dL, double& dr, double& dLm, double& de,
                       double& dM, double& da, double& db)
{
    double nu, P, Q, S, V, W;
    aux_jsun(T, nu, P, Q, S, V, W);
    // H = 2G - S. ζ and η are built from S here but from G for Neptune.
    const double Gv = Turns(1.46205 + 3.81337 * T);
    double ang[pert::ANGLES] = {};
    ang[pert::W] = W;
    ang[pert::S] = S;
    ang[pert::G] = Gv;
    ang[pert::H] = Turns(2 * Gv - S);
    ang[pert::ZETA] = Turns(S - P);
    ang[pert::ETA] = Turns(S - Q);
    ang[pert::THETA] = Turns(Gv - S);
    ElementCorrections(kUranusA, kUranusB, kUranusE, kUranusDa, nu, ang, e, dLm, de, dM, da);
    // dL stays in degrees; plans converts it when adding it to the longitude. dr is in AU.
    dL = SumPert(kUranusDl, nu, ang);
    db = SumPert(kUranusDb, nu, ang) * kDeg;
    dr = SumPert(kUranusDr, nu, ang) * 1e-6;
}

void TPlanet::p_neptune(double T, double e, double& dL, double& dr, double& dLm, double& de,
                        double& dM, double& da, double& db)
{
    double nu, P, Q, S, V, W;
    aux_jsun(T, nu, P, Q, S, V, W);
    const double Gv = Turns(1.46205 + 3.81337 * T);
    double ang[pert::ANGLES] = {};
    ang[pert::S] = S;
    ang[pert::G] = Gv;
    ang[pert::H] = Turns(2 * Gv - S);
    ang[pert::ZETA] = Turns(Gv - P);
    ang[pert::ETA] = Turns(Gv - Q);
    ang[pert::THETA] = Turns(Gv - S);
    ElementCorrections(kNeptuneA, kNeptuneB, kNeptuneE, kNeptuneDa, nu, ang, e, dLm, de, dM, da);
    dL = SumPert(kNeptuneDl, nu, ang);
    db = SumPert(kNeptuneDb, nu, ang) * kDeg;
    dr = SumPert(kNeptuneDr, nu, ang) * 1e-6;
}

void TPlanet::plans(double t, int p, double& l, double& b, double& r, double& delta,
                    double& lambda, double& beta, double& diam1AU, double& H)
{
    // A body number outside 0..7 is computed as Mercury.
    if (p < 0 || p > 7)
        p = 0;
    pelement(t, workTable);
    const sPElement& el = workTable[p];
    double sunLon, R;
    sunpos(t, sunLon, R);
    // LE is the Earth's heliocentric longitude, opposite the Sun's geocentric one.
    const double LE = sunLon + kPi;
    const double Msun = masun(t);
    const double T = t / 36525;

    double tau = 0;
    double l1 = 0, b1 = 0, r1 = 0, d1 = 0;
    double lp = 0, bp = 0, rp = 0;
    // The first pass is geometric. The second pass moves every mean anomaly back by tau·n.
    // Example: dd = 4.2 AU gives tau = 0.02426 days; Jupiter's n of about 0.0831°/day shifts its
    // anomaly by 0.0020°.
    for (int pass = 0; pass < 2; ++pass) {
        double M[8];
        for (int j = 0; j < 8; ++j)
            M[j] = (workTable[j].L - workTable[j].peri - tau * workTable[j].n) * kDeg;

        double dL = 0, dr = 0, dLm = 0, de = 0, dM = 0, da = 0, db = 0;
        switch (p) {
        case BODY_MERCURY: p_mercury(M, dL, dr); break;
        case BODY_VENUS: p_venus(T, Msun, M, dL, dr, dLm, dM); break;
        case BODY_MARS: p_mars(Msun, M, dL, dr, dLm, dM); break;
        case BODY_JUPITER: p_jupiter(T, el.e, dLm, de, dM, da); break;
        case BODY_SATURN: p_saturn(T, el.e, dLm, de, dM, da, db); break;
        case BODY_URANUS: p_uranus(T, el.e, dL, dr, dLm, de, dM, da, db); break;
        case BODY_NEPTUNE: p_neptune(T, el.e, dL, dr, dLm, de, dM, da, db); break;
        default: break;
        }

        const double e = el.e + de;
        double v, E;
        anomaly(M[p] + dM, e, v, E);
        // Conic radius a(1 - e²)/(1 + e cos v), with the perturbed a and e, plus dr.
        double rr = (el.a + da) * (1 - e * e) / (1 + e * std::cos(v)) + dr;
        // Argument of latitude in radians: true anomaly plus perihelion plus (dLm - dM), minus the
        // node.
        const double u = (v / kDeg + el.peri + (dLm - dM) / kDeg) * kDeg - el.node * kDeg;
        const double si = std::sin(el.i * kDeg), ci = std::cos(el.i * kDeg);
        const double bb = std::asin(std::sin(u) * si) + db;
        const double cu = std::cos(u);
        double ll;
        // When cos u is 0 the quotient is undefined, so ±90° is taken from the sign of the
        // numerator.
        if (cu == 0)
            ll = std::sin(u) * ci >= 0 ? kPi / 2 : -kPi / 2;
        else
            ll = std::atan(std::sin(u) * ci / cu);
        ll += el.node * kDeg + dL * kDeg;
        // atan returns values in (-90°, 90°); the extra half turn restores the quadrant. Example
        // with i = 0 and u = 120°: atan(-1.732) = -60°, plus 180° gives 120°.
        if (cu < 0)
            ll += kPi;
        // Kept in [0, 2pi): the arctangent and the node can leave it below 0.
        range(ll, kTwoPi);
        // rpr is the radius projected onto the ecliptic. dd is the Earth–planet distance by the
        // law of cosines, using the Sun's distance R.
        const double rpr = rr * std::cos(bb);
        const double dd = std::sqrt(R * R + rr * rr - 2 * R * rr * std::cos(bb) * std::cos(ll - LE));
        if (pass == 0) {
            l1 = ll;
            b1 = bb;
            r1 = rr;
            d1 = dd;
            // Only the first pass sets tau, so the loop runs exactly twice without repeating the
            // light-time step.
            tau = 0.005775518 * dd;
        }
        // Overwritten on each pass, so after the loop these hold the light-time-corrected place.
        lp = ll;
        bp = bb;
        rp = rpr;
    }

    const double s = std::sin(lp - LE);
    const double c = std::cos(lp - LE);
    double lam;
    // For Mercury and Venus rp < R, so R - rp·c > 0. For the outer bodies rp > R, so rp - R·c > 0.
    // With a positive denominator the plain arctangent needs no quadrant fix.
    if (p < 2)
        lam = std::atan(-rp * s / (R - rp * c)) + LE + kPi;
    else
        lam = std::atan(R * s / (rp - R * c)) + lp;
    range(lam, kTwoPi);
    const double den = std::cos(bp) * R * s;
    double bet;
    if (std::fabs(den) > 1e-14) {
        bet = std::atan(rp * std::sin(bp) * std::sin(lam - lp) / den);
    } else {
        // In conjunction with or opposite to the Sun the quotient above is
        // 0/0; the latitude is then the height over the ecliptic seen
        // across the projected distance.
        const double rho = std::fabs(rp - R * c);
        bet = std::atan2(rp * std::tan(bp), rho);
    }

    // The heliocentric values and delta come from the geometric first pass. Only lambda and beta
    // use the light-time pass.
    l = l1;
    b = b1;
    r = r1;
    delta = d1;
    lambda = lam;
    beta = bet;
    // The diameter at 1 AU and the magnitude constant are passed back from the table.
    diam1AU = el.diam;
    H = el.H;
}
