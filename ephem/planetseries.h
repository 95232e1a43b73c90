#pragma once
// Perturbation series of the planets, one row per term.

// Inner planets: coef * cos(kSun*Msun + k0*M0 + k1*M1 + k2*M2 + k3*M3 + phase),
// with the mean anomalies of the Sun (Earth), Mercury, Venus, Mars and
// Jupiter in radians; the phase is in radians.
struct sInnerTerm {
    double coef;
    int kSun, k0, k1, k2, k3;
    double phase;
};

extern const sInnerTerm kMercuryL[4];  // heliocentric longitude, degrees
extern const sInnerTerm kMercuryR[4];  // radius vector, AU
extern const sInnerTerm kVenusL[5];
extern const sInnerTerm kVenusR[7];
extern const sInnerTerm kMarsL[9];
extern const sInnerTerm kMarsR[13];

// Outer planets: (c0 + c1*nu + c2*nu^2) * f1 * f2, where each factor is 1,
// or sin / cos of k1*a1 (+ k2*a2) with a1, a2 among the auxiliary angles.
struct sTrig {
    int fn; // 0: the factor 1; 1: sine; 2: cosine
    int k1, a1, k2, a2;
};

// Names of the auxiliary angles and the factor builders of the tables.
namespace pert {
enum : int { V, W, ZETA, PSI, Q, S, H, ETA, THETA, G, ANGLES };
constexpr sTrig One() { return {0, 0, 0, 0, 0}; }
constexpr sTrig Sin(int k, int a) { return {1, k, a, 0, 0}; }
constexpr sTrig Cos(int k, int a) { return {2, k, a, 0, 0}; }
constexpr sTrig Sin2(int k1, int a1, int k2, int a2) { return {1, k1, a1, k2, a2}; }
constexpr sTrig Cos2(int k1, int a1, int k2, int a2) { return {2, k1, a1, k2, a2}; }
} // namespace pert

struct sPertTerm {
    double c0, c1, c2;
    sTrig f1, f2;
};

// A: mean longitude (degrees); E: eccentricity (1e-7); B: perihelion
// (degrees); Da: semi-major axis (1e-6 AU); Db: heliocentric latitude
// (degrees); Dl: heliocentric longitude (degrees); Dr: radius vector (1e-6 AU).
extern const sPertTerm kJupiterA[23];
extern const sPertTerm kJupiterE[29];
extern const sPertTerm kJupiterB[18];
extern const sPertTerm kJupiterDa[11];
extern const sPertTerm kSaturnA[24];
extern const sPertTerm kSaturnE[49];
extern const sPertTerm kSaturnB[17];
extern const sPertTerm kSaturnDa[36];
extern const sPertTerm kSaturnDb[6];
extern const sPertTerm kUranusA[5];
extern const sPertTerm kUranusE[3];
extern const sPertTerm kUranusB[3];
extern const sPertTerm kUranusDa[1];
extern const sPertTerm kUranusDl[10];
extern const sPertTerm kUranusDb[8];
extern const sPertTerm kUranusDr[13];
extern const sPertTerm kNeptuneA[3];
extern const sPertTerm kNeptuneE[4];
extern const sPertTerm kNeptuneB[4];
extern const sPertTerm kNeptuneDa[3];
extern const sPertTerm kNeptuneDl[5];
extern const sPertTerm kNeptuneDb[2];
extern const sPertTerm kNeptuneDr[5];

// Sums a series for the auxiliary angles ang[pert::ANGLES] (radians).
double SumPert(const sPertTerm* terms, int n, double nu, const double (&ang)[pert::ANGLES]);
template <int N>
double SumPert(const sPertTerm (&terms)[N], double nu, const double (&ang)[pert::ANGLES])
{
    return SumPert(terms, N, nu, ang);
}

// Sums an inner-planet series for the mean anomalies.
double SumInner(const sInnerTerm* terms, int n, double Msun, const double (&M)[8]);
template <int N>
double SumInner(const sInnerTerm (&terms)[N], double Msun, const double (&M)[8])
{
    return SumInner(terms, N, Msun, M);
}
