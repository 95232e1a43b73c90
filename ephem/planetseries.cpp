// Perturbation series of the planets. The inner planets' terms carry their
// arguments as multipliers of the mean anomalies; the outer planets' terms
// are those of the classical theory with the auxiliary angles nu, P, Q, S,
// G and the angles derived from them (V, W, zeta, psi, H, eta, theta). The
// comment after each row repeats the factor in its printed form.
#include "ephem/planetseries.h"

#include <cmath>

using namespace pert;

// clang-format off
//                   coef      Msun M0  M1  M2  M3   phase
const sInnerTerm kMercuryL[4] = {
    { 0.00204,      0, -2,  5,  0,  0,  0.21328  },  // cos(5M1 - 2M0 + 0.21328)
    { 0.00103,      0, -1,  2,  0,  0, -2.8046   },  // cos(2M1 - M0 - 2.8046)
    { 0.00091,      0, -1,  0,  0,  2, -0.64582  },  // cos(2M3 - M0 - 0.64582)
    { 0.00078,      0, -3,  5,  0,  0,  0.17692  },  // cos(5M1 - 3M0 + 0.17692)
};
const sInnerTerm kMercuryR[4] = {
    { 0.000007525,  0, -1,  0,  0,  2,  0.925251 },  // cos(2M3 - M0 + 0.925251)
    { 0.000006802,  0, -3,  5,  0,  0, -4.53642  },  // cos(5M1 - 3M0 - 4.53642)
    { 0.000005457,  0, -2,  2,  0,  0, -1.24246  },  // cos(2M1 - 2M0 - 1.24246)
    { 0.000003569,  0, -1,  5,  0,  0, -1.35699  },  // cos(5M1 - M0 - 1.35699)
};
const sInnerTerm kVenusL[5] = {
    { 0.00313,      2,  0, -2,  0,  0, -2.587    },  // cos(2Msun - 2M1 - 2.587)
    { 0.00198,      3,  0, -3,  0,  0,  0.044768 },  // cos(3Msun - 3M1 + 0.044768)
    { 0.00136,      1,  0, -1,  0,  0, -2.0788   },  // cos(Msun - M1 - 2.0788)
    { 0.00096,      3,  0, -2,  0,  0, -2.3721   },  // cos(3Msun - 2M1 - 2.3721)
    { 0.00082,      0,  0, -1,  0,  1, -3.6318   },  // cos(M3 - M1 - 3.6318)
};
const sInnerTerm kVenusR[7] = {
    { 0.000022501,  2,  0, -2,  0,  0, -1.01592  },  // cos(2Msun - 2M1 - 1.01592)
    { 0.000019045,  3,  0, -3,  0,  0,  1.61577  },  // cos(3Msun - 3M1 + 1.61577)
    { 0.000006887,  0,  0, -1,  0,  1, -2.06106  },  // cos(M3 - M1 - 2.06106)
    { 0.000005172,  1,  0, -1,  0,  0, -0.508065 },  // cos(Msun - M1 - 0.508065)
    { 0.00000362,   5,  0, -4,  0,  0, -1.81877  },  // cos(5Msun - 4M1 - 1.81877)
    { 0.000003283,  4,  0, -4,  0,  0,  1.10851  },  // cos(4Msun - 4M1 + 1.10851)
    { 0.000003074,  0,  0, -2,  0,  2, -0.962846 },  // cos(2M3 - 2M1 - 0.962846)
};
const sInnerTerm kMarsL[9] = {
    { 0.00705,      0,  0,  0, -1,  1, -0.85448  },  // cos(M3 - M2 - 0.85448)
    { 0.00607,      0,  0,  0, -1,  2, -3.2873   },  // cos(2M3 - M2 - 3.2873)
    { 0.00445,      0,  0,  0, -2,  2, -3.3492   },  // cos(2M3 - 2M2 - 3.3492)
    { 0.00388,      1,  0,  0, -2,  0,  0.35771  },  // cos(Msun - 2M2 + 0.35771)
    { 0.00238,      1,  0,  0, -1,  0,  0.61256  },  // cos(Msun - M2 + 0.61256)
    { 0.00204,      2,  0,  0, -3,  0,  2.7688   },  // cos(2Msun - 3M2 + 2.7688)
    { 0.00177,      0,  0, -1,  3,  0, -1.0053   },  // cos(3M2 - M1 - 1.0053)
    { 0.00136,      2,  0,  0, -4,  0,  2.6894   },  // cos(2Msun - 4M2 + 2.6894)
    { 0.00104,      0,  0,  0,  0,  1,  0.30749  },  // cos(M3 + 0.30749)
};
const sInnerTerm kMarsR[13] = {
    { 0.000053227,  0,  0,  0, -1,  1,  0.717864 },  // cos(M3 - M2 + 0.717864)
    { 0.000050989,  0,  0,  0, -2,  2, -1.77997  },  // cos(2M3 - 2M2 - 1.77997)
    { 0.000038278,  0,  0,  0, -1,  2, -1.71617  },  // cos(2M3 - M2 - 1.71617)
    { 0.000015996,  1,  0,  0, -1,  0, -0.969618 },  // cos(Msun - M2 - 0.969618)
    { 0.000014764,  2,  0,  0, -3,  0,  1.19768  },  // cos(2Msun - 3M2 + 1.19768)
    { 0.000008966,  0,  0,  0, -2,  1,  0.761225 },  // cos(M3 - 2M2 + 0.761225)
    { 0.000007914,  0,  0,  0, -2,  3, -2.43887  },  // cos(3M3 - 2M2 - 2.43887)
    { 0.000007004,  0,  0,  0, -3,  2, -1.79573  },  // cos(2M3 - 3M2 - 1.79573)
    { 0.00000662,   1,  0,  0, -2,  0,  1.97575  },  // cos(Msun - 2M2 + 1.97575)
    { 0.00000493,   0,  0,  0, -3,  3, -1.33069  },  // cos(3M3 - 3M2 - 1.33069)
    { 0.000004693,  3,  0,  0, -5,  0,  3.32665  },  // cos(3Msun - 5M2 + 3.32665)
    { 0.000004571,  2,  0,  0, -4,  0,  4.27086  },  // cos(2Msun - 4M2 + 4.27086)
    { 0.000004409,  0,  0,  0, -1,  3, -2.02158  },  // cos(3M3 - M2 - 2.02158)
};

//                        c0         c1 (nu)  c2 (nu^2)  factor(s)                   #  printed form
// Jupiter A (mean longitude, degrees)
const sPertTerm kJupiterA[23] = {
    {  +0.331364, -0.010281, -0.004692, Sin(1, V), One() }, //  1  sin V
    {  +0.003228, -0.064436, +0.002075, Cos(1, V), One() }, //  2  cos V
    {  -0.003083, -0.000275, +0.000489, Sin(2, V), One() }, //  3  sin 2V
    {  +0.002472,         0,         0, Sin(1, W), One() }, //  4  sin W
    {  +0.013619,         0,         0, Sin(1, ZETA), One() }, //  5  sin ζ
    {  +0.018472,         0,         0, Sin(2, ZETA), One() }, //  6  sin 2ζ
    {  +0.006717,         0,         0, Sin(3, ZETA), One() }, //  7  sin 3ζ
    {  +0.002775,         0,         0, Sin(4, ZETA), One() }, //  8  sin 4ζ
    {  +0.007275, -0.001253,         0, Sin(1, ZETA), Sin(1, Q) }, //  9  sin ζ · sin Q
    {  +0.006417,         0,         0, Sin(2, ZETA), Sin(1, Q) }, // 10  sin 2ζ · sin Q
    {  +0.002439,         0,         0, Sin(3, ZETA), Sin(1, Q) }, // 11  sin 3ζ · sin Q
    {  -0.033839, -0.001125,         0, Cos(1, ZETA), Sin(1, Q) }, // 12  cos ζ · sin Q
    {  -0.003767,         0,         0, Cos(2, ZETA), Sin(1, Q) }, // 13  cos 2ζ · sin Q
    {  -0.035681, -0.001208,         0, Sin(1, ZETA), Cos(1, Q) }, // 14  sin ζ · cos Q
    {  -0.004261,         0,         0, Sin(2, ZETA), Cos(1, Q) }, // 15  sin 2ζ · cos Q
    {  +0.002178,         0,         0, Cos(1, Q), One() }, // 16  cos Q
    {  -0.006333, +0.001161,         0, Cos(1, ZETA), Cos(1, Q) }, // 17  cos ζ · cos Q
    {  -0.006675,         0,         0, Cos(2, ZETA), Cos(1, Q) }, // 18  cos 2ζ · cos Q
    {  -0.002664,         0,         0, Cos(3, ZETA), Cos(1, Q) }, // 19  cos 3ζ · cos Q
    {  -0.002572,         0,         0, Sin(1, ZETA), Sin(2, Q) }, // 20  sin ζ · sin 2Q
    {  -0.003567,         0,         0, Sin(2, ZETA), Sin(2, Q) }, // 21  sin 2ζ · sin 2Q
    {  +0.002094,         0,         0, Cos(1, ZETA), Cos(2, Q) }, // 22  cos ζ · cos 2Q
    {  +0.003342,         0,         0, Cos(2, ZETA), Cos(2, Q) }, // 23  cos 2ζ · cos 2Q
};

// Jupiter Δe (eccentricity, units of 1e-7)
const sPertTerm kJupiterE[29] = {
    {      +3606,      +130,       -43, Sin(1, V), One() }, //  1  sin V
    {      +1289,      -580,         0, Cos(1, V), One() }, //  2  cos V
    {      -6764,         0,         0, Sin(1, ZETA), Sin(1, Q) }, //  3  sin ζ · sin Q
    {      -1110,         0,         0, Sin(2, ZETA), Sin(1, Q) }, //  4  sin 2ζ · sin Q
    {       -224,         0,         0, Sin(3, ZETA), Sin(1, Q) }, //  5  sin 3ζ · sin Q
    {       -204,         0,         0, Sin(1, Q), One() }, //  6  sin Q
    {      +1284,      +116,         0, Cos(1, ZETA), Sin(1, Q) }, //  7  cos ζ · sin Q
    {       +188,         0,         0, Cos(2, ZETA), Sin(1, Q) }, //  8  cos 2ζ · sin Q
    {      +1460,      +130,         0, Sin(1, ZETA), Cos(1, Q) }, //  9  sin ζ · cos Q
    {       +224,         0,         0, Sin(2, ZETA), Cos(1, Q) }, // 10  sin 2ζ · cos Q
    {       -817,         0,         0, Cos(1, Q), One() }, // 11  cos Q
    {      +6074,         0,         0, Cos(1, ZETA), Cos(1, Q) }, // 12  cos ζ · cos Q
    {       +992,         0,         0, Cos(2, ZETA), Cos(1, Q) }, // 13  cos 2ζ · cos Q
    {       +508,         0,         0, Cos(3, ZETA), Cos(1, Q) }, // 14  cos 3ζ · cos Q
    {       +230,         0,         0, Cos(4, ZETA), Cos(1, Q) }, // 15  cos 4ζ · cos Q
    {       +108,         0,         0, Cos(5, ZETA), Cos(1, Q) }, // 16  cos 5ζ · cos Q
    {       -956,       -73,         0, Sin(1, ZETA), Sin(2, Q) }, // 17  sin ζ · sin 2Q
    {       +448,         0,         0, Sin(2, ZETA), Sin(2, Q) }, // 18  sin 2ζ · sin 2Q
    {       +137,         0,         0, Sin(3, ZETA), Sin(2, Q) }, // 19  sin 3ζ · sin 2Q
    {       -997,      +108,         0, Cos(1, ZETA), Sin(2, Q) }, // 20  cos ζ · sin 2Q
    {       +480,         0,         0, Cos(2, ZETA), Sin(2, Q) }, // 21  cos 2ζ · sin 2Q
    {       +148,         0,         0, Cos(3, ZETA), Sin(2, Q) }, // 22  cos 3ζ · sin 2Q
    {       -956,       +99,         0, Sin(1, ZETA), Cos(2, Q) }, // 23  sin ζ · cos 2Q
    {       +490,         0,         0, Sin(2, ZETA), Cos(2, Q) }, // 24  sin 2ζ · cos 2Q
    {       +158,         0,         0, Sin(3, ZETA), Cos(2, Q) }, // 25  sin 3ζ · cos 2Q
    {       +179,         0,         0, Cos(2, Q), One() }, // 26  cos 2Q
    {      +1024,       +75,         0, Cos(1, ZETA), Cos(2, Q) }, // 27  cos ζ · cos 2Q
    {       -437,         0,         0, Cos(2, ZETA), Cos(2, Q) }, // 28  cos 2ζ · cos 2Q
    {       -132,         0,         0, Cos(3, ZETA), Cos(2, Q) }, // 29  cos 3ζ · cos 2Q
};

// Jupiter B (perihelion, degrees)
const sPertTerm kJupiterB[18] = {
    {  +0.007192, -0.003147,         0, Sin(1, V), One() }, //  1  sin V
    {  -0.020428, -0.000675, +0.000197, Cos(1, V), One() }, //  2  cos V
    {  +0.007269, +0.000672,         0, Sin(1, ZETA), Sin(1, Q) }, //  3  sin ζ · sin Q
    {  -0.004344,         0,         0, Sin(1, Q), One() }, //  4  sin Q
    {  +0.034036,         0,         0, Cos(1, ZETA), Sin(1, Q) }, //  5  cos ζ · sin Q
    {  +0.005614,         0,         0, Cos(2, ZETA), Sin(1, Q) }, //  6  cos 2ζ · sin Q
    {  +0.002964,         0,         0, Cos(3, ZETA), Sin(1, Q) }, //  7  cos 3ζ · sin Q
    {  +0.037761,         0,         0, Sin(1, ZETA), Cos(1, Q) }, //  8  sin ζ · cos Q
    {  +0.006158,         0,         0, Sin(2, ZETA), Cos(1, Q) }, //  9  sin 2ζ · cos Q
    {  -0.006603,         0,         0, Cos(1, ZETA), Cos(1, Q) }, // 10  cos ζ · cos Q
    {  -0.005356,         0,         0, Sin(1, ZETA), Sin(2, Q) }, // 11  sin ζ · sin 2Q
    {  +0.002722,         0,         0, Sin(2, ZETA), Sin(2, Q) }, // 12  sin 2ζ · sin 2Q
    {  +0.004483,         0,         0, Cos(1, ZETA), Sin(2, Q) }, // 13  cos ζ · sin 2Q
    {  -0.002642,         0,         0, Cos(2, ZETA), Sin(2, Q) }, // 14  cos 2ζ · sin 2Q
    {  +0.004403,         0,         0, Sin(1, ZETA), Cos(2, Q) }, // 15  sin ζ · cos 2Q
    {  -0.002536,         0,         0, Sin(2, ZETA), Cos(2, Q) }, // 16  sin 2ζ · cos 2Q
    {  +0.005547,         0,         0, Cos(1, ZETA), Cos(2, Q) }, // 17  cos ζ · cos 2Q
    {  -0.002689,         0,         0, Cos(2, ZETA), Cos(2, Q) }, // 18  cos 2ζ · cos 2Q
};

// Jupiter Δa (semi-major axis, units of 1e-6 AU)
const sPertTerm kJupiterDa[11] = {
    {       -263,         0,         0, Cos(1, V), One() }, //  1  cos V
    {       +205,         0,         0, Cos(1, ZETA), One() }, //  2  cos ζ
    {       +693,         0,         0, Cos(2, ZETA), One() }, //  3  cos 2ζ
    {       +312,         0,         0, Cos(3, ZETA), One() }, //  4  cos 3ζ
    {       +147,         0,         0, Cos(4, ZETA), One() }, //  5  cos 4ζ
    {       +299,         0,         0, Sin(1, ZETA), Sin(1, Q) }, //  6  sin ζ · sin Q
    {       +181,         0,         0, Cos(2, ZETA), Sin(1, Q) }, //  7  cos 2ζ · sin Q
    {       +204,         0,         0, Sin(2, ZETA), Cos(1, Q) }, //  8  sin 2ζ · cos Q
    {       +111,         0,         0, Sin(3, ZETA), Cos(1, Q) }, //  9  sin 3ζ · cos Q
    {       -337,         0,         0, Cos(1, ZETA), Cos(1, Q) }, // 10  cos ζ · cos Q
    {       -111,         0,         0, Cos(2, ZETA), Cos(1, Q) }, // 11  cos 2ζ · cos Q
};

// Saturn A (mean longitude, degrees)
const sPertTerm kSaturnA[24] = {
    {  -0.814181, +0.018150, +0.016714, Sin(1, V), One() }, //  1  sin V
    {  -0.010497, +0.160906, -0.004100, Cos(1, V), One() }, //  2  cos V
    {  +0.007581,         0,         0, Sin(2, V), One() }, //  3  sin 2V
    {  -0.007986,         0,         0, Sin(1, W), One() }, //  4  sin W
    {  -0.148811,         0,         0, Sin(1, ZETA), One() }, //  5  sin ζ
    {  -0.040786,         0,         0, Sin(2, ZETA), One() }, //  6  sin 2ζ
    {  -0.015208,         0,         0, Sin(3, ZETA), One() }, //  7  sin 3ζ
    {  -0.006339,         0,         0, Sin(4, ZETA), One() }, //  8  sin 4ζ
    {  -0.006244,         0,         0, Sin(1, Q), One() }, //  9  sin Q
    {  +0.008931, +0.002728,         0, Sin(1, ZETA), Sin(1, Q) }, // 10  sin ζ · sin Q
    {  -0.016500,         0,         0, Sin(2, ZETA), Sin(1, Q) }, // 11  sin 2ζ · sin Q
    {  -0.005775,         0,         0, Sin(3, ZETA), Sin(1, Q) }, // 12  sin 3ζ · sin Q
    {  +0.081344, +0.003206,         0, Cos(1, ZETA), Sin(1, Q) }, // 13  cos ζ · sin Q
    {  +0.015019,         0,         0, Cos(2, ZETA), Sin(1, Q) }, // 14  cos 2ζ · sin Q
    {  +0.085581, +0.002494,         0, Sin(1, ZETA), Cos(1, Q) }, // 15  sin ζ · cos Q
    {  +0.025328, -0.003117,         0, Cos(1, ZETA), Cos(1, Q) }, // 16  cos ζ · cos Q
    {  +0.014394,         0,         0, Cos(2, ZETA), Cos(1, Q) }, // 17  cos 2ζ · cos Q
    {  +0.006319,         0,         0, Cos(3, ZETA), Cos(1, Q) }, // 18  cos 3ζ · cos Q
    {  +0.006369,         0,         0, Sin(1, ZETA), Sin(2, Q) }, // 19  sin ζ · sin 2Q
    {  +0.009156,         0,         0, Sin(2, ZETA), Sin(2, Q) }, // 20  sin 2ζ · sin 2Q
    {  +0.007525,         0,         0, Sin(3, PSI), Sin(2, Q) }, // 21  sin 3ψ · sin 2Q
    {  -0.005236,         0,         0, Cos(1, ZETA), Cos(2, Q) }, // 22  cos ζ · cos 2Q
    {  -0.007736,         0,         0, Cos(2, ZETA), Cos(2, Q) }, // 23  cos 2ζ · cos 2Q
    {  -0.007528,         0,         0, Cos(3, PSI), Cos(2, Q) }, // 24  cos 3ψ · cos 2Q
};

// Saturn Δe (eccentricity, units of 1e-7)
const sPertTerm kSaturnE[49] = {
    {      -7927,     +2548,       +91, Sin(1, V), One() }, //  1  sin V
    {     +13381,     +1226,      -253, Cos(1, V), One() }, //  2  cos V
    {       +248,      -121,         0, Sin(2, V), One() }, //  3  sin 2V
    {       -305,       -91,         0, Cos(2, V), One() }, //  4  cos 2V
    {       +412,         0,         0, Sin(2, ZETA), One() }, //  5  sin 2ζ
    {     +12415,         0,         0, Sin(1, Q), One() }, //  6  sin Q
    {       +390,      -617,         0, Sin(1, ZETA), Sin(1, Q) }, //  7  sin ζ · sin Q
    {       +165,      -204,         0, Sin(2, ZETA), Sin(1, Q) }, //  8  sin 2ζ · sin Q
    {     +26599,         0,         0, Cos(1, ZETA), Sin(1, Q) }, //  9  cos ζ · sin Q
    {      -4687,         0,         0, Cos(2, ZETA), Sin(1, Q) }, // 10  cos 2ζ · sin Q
    {      -1870,         0,         0, Cos(3, ZETA), Sin(1, Q) }, // 11  cos 3ζ · sin Q
    {       -821,         0,         0, Cos(4, ZETA), Sin(1, Q) }, // 12  cos 4ζ · sin Q
    {       -377,         0,         0, Cos(5, ZETA), Sin(1, Q) }, // 13  cos 5ζ · sin Q
    {       +497,         0,         0, Cos(2, PSI), Sin(1, Q) }, // 14  cos 2ψ · sin Q
    {       +163,      -611,         0, Cos(1, Q), One() }, // 15  cos Q
    {     -12696,         0,         0, Sin(1, ZETA), Cos(1, Q) }, // 16  sin ζ · cos Q
    {      -4200,         0,         0, Sin(2, ZETA), Cos(1, Q) }, // 17  sin 2ζ · cos Q
    {      -1503,         0,         0, Sin(3, ZETA), Cos(1, Q) }, // 18  sin 3ζ · cos Q
    {       -619,         0,         0, Sin(4, ZETA), Cos(1, Q) }, // 19  sin 4ζ · cos Q
    {       -268,         0,         0, Sin(5, ZETA), Cos(1, Q) }, // 20  sin 5ζ · cos Q
    {       -282,     -1306,         0, Cos(1, ZETA), Cos(1, Q) }, // 21  cos ζ · cos Q
    {        -86,      +230,         0, Cos(2, ZETA), Cos(1, Q) }, // 22  cos 2ζ · cos Q
    {       +461,         0,         0, Sin(2, PSI), Cos(1, Q) }, // 23  sin 2ψ · cos Q
    {       -350,         0,         0, Sin(2, Q), One() }, // 24  sin 2Q
    {      +2211,      -286,         0, Sin(1, ZETA), Sin(2, Q) }, // 25  sin ζ · sin 2Q
    {      -2208,         0,         0, Sin(2, ZETA), Sin(2, Q) }, // 26  sin 2ζ · sin 2Q
    {       -568,         0,         0, Sin(3, ZETA), Sin(2, Q) }, // 27  sin 3ζ · sin 2Q
    {       -346,         0,         0, Sin(4, ZETA), Sin(2, Q) }, // 28  sin 4ζ · sin 2Q
    {      -2780,      -222,         0, Cos(1, ZETA), Sin(2, Q) }, // 29  cos ζ · sin 2Q
    {      +2022,      +263,         0, Cos(2, ZETA), Sin(2, Q) }, // 30  cos 2ζ · sin 2Q
    {       +248,         0,         0, Cos(3, ZETA), Sin(2, Q) }, // 31  cos 3ζ · sin 2Q
    {       +242,         0,         0, Sin(3, PSI), Sin(2, Q) }, // 32  sin 3ψ · sin 2Q
    {       +467,         0,         0, Cos(3, PSI), Sin(2, Q) }, // 33  cos 3ψ · sin 2Q
    {       -490,         0,         0, Cos(2, Q), One() }, // 34  cos 2Q
    {      -2842,      -279,         0, Sin(1, ZETA), Cos(2, Q) }, // 35  sin ζ · cos 2Q
    {       +128,      +226,         0, Sin(2, ZETA), Cos(2, Q) }, // 36  sin 2ζ · cos 2Q
    {       +224,         0,         0, Sin(3, ZETA), Cos(2, Q) }, // 37  sin 3ζ · cos 2Q
    {      -1594,      +282,         0, Cos(1, ZETA), Cos(2, Q) }, // 38  cos ζ · cos 2Q
    {      +2162,      -207,         0, Cos(2, ZETA), Cos(2, Q) }, // 39  cos 2ζ · cos 2Q
    {       +561,         0,         0, Cos(3, ZETA), Cos(2, Q) }, // 40  cos 3ζ · cos 2Q
    {       +343,         0,         0, Cos(4, ZETA), Cos(2, Q) }, // 41  cos 4ζ · cos 2Q
    {       +469,         0,         0, Sin(3, PSI), Cos(2, Q) }, // 42  sin 3ψ · cos 2Q
    {       -242,         0,         0, Cos(3, PSI), Cos(2, Q) }, // 43  cos 3ψ · cos 2Q
    {       -205,         0,         0, Sin(1, ZETA), Sin(3, Q) }, // 44  sin ζ · sin 3Q
    {       +262,         0,         0, Sin(3, ZETA), Sin(3, Q) }, // 45  sin 3ζ · sin 3Q
    {       +208,         0,         0, Cos(1, ZETA), Cos(3, Q) }, // 46  cos ζ · cos 3Q
    {       -271,         0,         0, Cos(3, ZETA), Cos(3, Q) }, // 47  cos 3ζ · cos 3Q
    {       -382,         0,         0, Cos(3, ZETA), Sin(4, Q) }, // 48  cos 3ζ · sin 4Q
    {       -376,         0,         0, Sin(3, ZETA), Cos(4, Q) }, // 49  sin 3ζ · cos 4Q
};

// Saturn B (perihelion, degrees)
const sPertTerm kSaturnB[17] = {
    {  +0.077108, +0.007186, -0.001533, Sin(1, V), One() }, //  1  sin V
    {  +0.045803, -0.014766, -0.000536, Cos(1, V), One() }, //  2  cos V
    {  -0.007075,         0,         0, Sin(1, ZETA), One() }, //  3  sin ζ
    {  -0.075825,         0,         0, Sin(1, ZETA), Sin(1, Q) }, //  4  sin ζ · sin Q
    {  -0.024839,         0,         0, Sin(2, ZETA), Sin(1, Q) }, //  5  sin 2ζ · sin Q
    {  -0.008631,         0,         0, Sin(3, ZETA), Sin(1, Q) }, //  6  sin 3ζ · sin Q
    {  -0.072586,         0,         0, Cos(1, Q), One() }, //  7  cos Q
    {  -0.150383,         0,         0, Cos(1, ZETA), Cos(1, Q) }, //  8  cos ζ · cos Q
    {  +0.026897,         0,         0, Cos(2, ZETA), Cos(1, Q) }, //  9  cos 2ζ · cos Q
    {  +0.010053,         0,         0, Cos(3, ZETA), Cos(1, Q) }, // 10  cos 3ζ · cos Q
    {  -0.013597, -0.001719,         0, Sin(1, ZETA), Sin(2, Q) }, // 11  sin ζ · sin 2Q
    {  -0.007742, +0.001517,         0, Cos(1, ZETA), Sin(2, Q) }, // 12  cos ζ · sin 2Q
    {  +0.013586, -0.001375,         0, Cos(2, ZETA), Sin(2, Q) }, // 13  cos 2ζ · sin 2Q
    {  -0.013667, +0.001239,         0, Sin(1, ZETA), Cos(2, Q) }, // 14  sin ζ · cos 2Q
    {  +0.011981,         0,         0, Sin(2, ZETA), Cos(2, Q) }, // 15  sin 2ζ · cos 2Q
    {  +0.014861, +0.001136,         0, Cos(1, ZETA), Cos(2, Q) }, // 16  cos ζ · cos 2Q
    {  -0.013064, -0.001628,         0, Cos(2, ZETA), Cos(2, Q) }, // 17  cos 2ζ · cos 2Q
};

// Saturn Δa (semi-major axis, units of 1e-6 AU)
const sPertTerm kSaturnDa[36] = {
    {       +572,         0,         0, Sin(1, V), One() }, //  1  sin V
    {      +2933,         0,         0, Cos(1, V), One() }, //  2  cos V
    {     +33629,         0,         0, Cos(1, ZETA), One() }, //  3  cos ζ
    {      -3081,         0,         0, Cos(2, ZETA), One() }, //  4  cos 2ζ
    {      -1423,         0,         0, Cos(3, ZETA), One() }, //  5  cos 3ζ
    {       -671,         0,         0, Cos(4, ZETA), One() }, //  6  cos 4ζ
    {       -320,         0,         0, Cos(5, ZETA), One() }, //  7  cos 5ζ
    {      +1098,         0,         0, Sin(1, Q), One() }, //  8  sin Q
    {      -2812,         0,         0, Sin(1, ZETA), Sin(1, Q) }, //  9  sin ζ · sin Q
    {       +688,         0,         0, Sin(2, ZETA), Sin(1, Q) }, // 10  sin 2ζ · sin Q
    {       -393,         0,         0, Sin(3, ZETA), Sin(1, Q) }, // 11  sin 3ζ · sin Q
    {       -228,         0,         0, Sin(4, ZETA), Sin(1, Q) }, // 12  sin 4ζ · sin Q
    {      +2138,         0,         0, Cos(1, ZETA), Sin(1, Q) }, // 13  cos ζ · sin Q
    {       -999,         0,         0, Cos(2, ZETA), Sin(1, Q) }, // 14  cos 2ζ · sin Q
    {       -642,         0,         0, Cos(3, ZETA), Sin(1, Q) }, // 15  cos 3ζ · sin Q
    {       -325,         0,         0, Cos(4, ZETA), Sin(1, Q) }, // 16  cos 4ζ · sin Q
    {       -890,         0,         0, Cos(1, Q), One() }, // 17  cos Q
    {      +2206,         0,         0, Sin(1, ZETA), Cos(1, Q) }, // 18  sin ζ · cos Q
    {      -1590,         0,         0, Sin(2, ZETA), Cos(1, Q) }, // 19  sin 2ζ · cos Q
    {       -647,         0,         0, Sin(3, ZETA), Cos(1, Q) }, // 20  sin 3ζ · cos Q
    {       -344,         0,         0, Sin(4, ZETA), Cos(1, Q) }, // 21  sin 4ζ · cos Q
    {      +2885,         0,         0, Cos(1, ZETA), Cos(1, Q) }, // 22  cos ζ · cos Q
    {      +2172,      +102,         0, Cos(2, ZETA), Cos(1, Q) }, // 23  cos 2ζ · cos Q
    {       +296,         0,         0, Cos(3, ZETA), Cos(1, Q) }, // 24  cos 3ζ · cos Q
    {       -267,         0,         0, Sin(2, ZETA), Sin(2, Q) }, // 25  sin 2ζ · sin 2Q
    {       -778,         0,         0, Cos(1, ZETA), Sin(2, Q) }, // 26  cos ζ · sin 2Q
    {       +495,         0,         0, Cos(2, ZETA), Sin(2, Q) }, // 27  cos 2ζ · sin 2Q
    {       +250,         0,         0, Cos(3, ZETA), Sin(2, Q) }, // 28  cos 3ζ · sin 2Q
    {       -856,         0,         0, Sin(1, ZETA), Cos(2, Q) }, // 29  sin ζ · cos 2Q
    {       +441,         0,         0, Sin(2, ZETA), Cos(2, Q) }, // 30  sin 2ζ · cos 2Q
    {       +296,         0,         0, Cos(2, ZETA), Cos(2, Q) }, // 31  cos 2ζ · cos 2Q
    {       +211,         0,         0, Cos(3, ZETA), Cos(2, Q) }, // 32  cos 3ζ · cos 2Q
    {       -427,         0,         0, Sin(1, ZETA), Sin(3, Q) }, // 33  sin ζ · sin 3Q
    {       +398,         0,         0, Sin(3, ZETA), Sin(3, Q) }, // 34  sin 3ζ · sin 3Q
    {       +344,         0,         0, Cos(1, ZETA), Cos(3, Q) }, // 35  cos ζ · cos 3Q
    {       -427,         0,         0, Cos(3, ZETA), Cos(3, Q) }, // 36  cos 3ζ · cos 3Q
};

// Saturn Δb (heliocentric latitude, degrees)
const sPertTerm kSaturnDb[6] = {
    {  +0.000747,         0,         0, Cos(1, ZETA), Sin(1, Q) }, //  1  cos ζ · sin Q
    {  +0.001069,         0,         0, Cos(1, ZETA), Cos(1, Q) }, //  2  cos ζ · cos Q
    {  +0.002108,         0,         0, Sin(2, ZETA), Sin(2, Q) }, //  3  sin 2ζ · sin 2Q
    {  +0.001261,         0,         0, Cos(2, ZETA), Sin(2, Q) }, //  4  cos 2ζ · sin 2Q
    {  +0.001236,         0,         0, Sin(2, ZETA), Cos(2, Q) }, //  5  sin 2ζ · cos 2Q
    {  -0.002075,         0,         0, Cos(2, ZETA), Cos(2, Q) }, //  6  cos 2ζ · cos 2Q
};

// Uranus A (mean longitude, degrees)
const sPertTerm kUranusA[5] = {
    {  +0.864319, -0.001583,         0, Sin(1, H), One() }, //  1  sin H
    {  +0.082222, -0.006833,         0, Cos(1, H), One() }, //  2  cos H
    {  +0.036017,         0,         0, Sin(2, H), One() }, //  3  sin 2H
    {  -0.003019,         0,         0, Cos(2, H), One() }, //  4  cos 2H
    {  +0.008122,         0,         0, Sin(1, W), One() }, //  5  sin W
};

// Uranus Δe (eccentricity, units of 1e-7)
const sPertTerm kUranusE[3] = {
    {      -3349,      +163,         0, Sin(1, H), One() }, //  1  sin H
    {     +20981,         0,         0, Cos(1, H), One() }, //  2  cos H
    {      +1311,         0,         0, Cos(2, H), One() }, //  3  cos 2H
};

// Uranus B (perihelion, degrees)
const sPertTerm kUranusB[3] = {
    {  +0.120303,         0,         0, Sin(1, H), One() }, //  1  sin H
    {  +0.019472, -0.000947,         0, Cos(1, H), One() }, //  2  cos H
    {  +0.006197,         0,         0, Sin(2, H), One() }, //  3  sin 2H
};

// Uranus Δa (semi-major axis, units of 1e-6 AU)
const sPertTerm kUranusDa[1] = {
    {      -3825,         0,         0, Cos(1, H), One() }, //  1  cos H
};

// Uranus Δl (heliocentric longitude, degrees)
const sPertTerm kUranusDl[10] = {
    {  +0.010122, -0.000988,         0, Sin2(1, S, 1, ETA), One() }, //  1  sin(S + η)
    {  -0.038581, +0.002031, -0.001910, Cos2(1, S, 1, ETA), One() }, //  2  cos(S + η)
    {  +0.034964, -0.001038, +0.000868, Cos2(2, S, 1, ETA), One() }, //  3  cos(2S + η)
    {  +0.005594,         0,         0, Sin2(1, S, 3, THETA), One() }, //  4  sin(S + 3θ)
    {  -0.014808,         0,         0, Sin(1, ZETA), One() }, //  5  sin ζ
    {  -0.005794,         0,         0, Sin(1, ETA), One() }, //  6  sin η
    {  +0.002347,         0,         0, Cos(1, ETA), One() }, //  7  cos η
    {  +0.009872,         0,         0, Sin(1, THETA), One() }, //  8  sin θ
    {  +0.008803,         0,         0, Sin(2, THETA), One() }, //  9  sin 2θ
    {  -0.004308,         0,         0, Sin(3, THETA), One() }, // 10  sin 3θ
};

// Uranus Δb (heliocentric latitude, degrees)
const sPertTerm kUranusDb[8] = {
    {  +0.000458,         0,         0, Sin(1, ETA), Sin(1, S) }, //  1  sin η · sin S
    {  -0.000642,         0,         0, Cos(1, ETA), Sin(1, S) }, //  2  cos η · sin S
    {  -0.000517,         0,         0, Cos(4, THETA), Sin(1, S) }, //  3  cos 4θ · sin S
    {  -0.000347,         0,         0, Sin(1, ETA), Cos(1, S) }, //  4  sin η · cos S
    {  -0.000853,         0,         0, Cos(1, ETA), Cos(1, S) }, //  5  cos η · cos S
    {  -0.000517,         0,         0, Sin(4, ETA), Cos(1, S) }, //  6  sin 4η · cos S
    {  +0.000403,         0,         0, Cos(2, THETA), Sin(2, S) }, //  7  cos 2θ · sin 2S
    {  +0.000403,         0,         0, Sin(2, THETA), Cos(2, S) }, //  8  sin 2θ · cos 2S
};

// Uranus Δr (radius vector, units of 1e-6 AU)
const sPertTerm kUranusDr[13] = {
    {     -25948,         0,         0, One(), One() }, //  1  1
    {      +4985,         0,         0, Cos(1, ZETA), One() }, //  2  cos ζ
    {      -1230,         0,         0, Cos(1, S), One() }, //  3  cos S
    {      +3354,         0,         0, Cos(1, ETA), One() }, //  4  cos η
    {      +5795,         0,         0, Cos(1, S), Sin(1, ETA) }, //  5  cos S · sin η
    {      -1165,         0,         0, Sin(1, S), Sin(1, ETA) }, //  6  sin S · sin η
    {      +1388,         0,         0, Cos(2, S), Sin(1, ETA) }, //  7  cos 2S · sin η
    {      +1351,         0,         0, Cos(1, S), Cos(1, ETA) }, //  8  cos S · cos η
    {      +5702,         0,         0, Sin(1, S), Cos(1, ETA) }, //  9  sin S · cos η
    {      +1388,         0,         0, Sin(2, S), Cos(1, ETA) }, // 10  sin 2S · cos η
    {       +904,         0,         0, Cos(2, THETA), One() }, // 11  cos 2θ
    {       +894,         0,         0, Cos(1, THETA), One() }, // 12  cos θ
    {       -894,         0,         0, Cos(3, THETA), One() }, // 13  cos 3θ
};

// Neptune A (mean longitude, degrees)
const sPertTerm kNeptuneA[3] = {
    {  -0.589833, +0.001089,         0, Sin(1, H), One() }, //  1  sin H
    {  -0.056094, +0.004658,         0, Cos(1, H), One() }, //  2  cos H
    {  -0.024286,         0,         0, Sin(2, H), One() }, //  3  sin 2H
};

// Neptune Δe (eccentricity, units of 1e-7)
const sPertTerm kNeptuneE[4] = {
    {      +4389,         0,         0, Sin(1, H), One() }, //  1  sin H
    {      +4262,         0,         0, Cos(1, H), One() }, //  2  cos H
    {      +1129,         0,         0, Sin(2, H), One() }, //  3  sin 2H
    {      +1089,         0,         0, Cos(2, H), One() }, //  4  cos 2H
};

// Neptune B (perihelion, degrees)
const sPertTerm kNeptuneB[4] = {
    {  +0.024039,         0,         0, Sin(1, H), One() }, //  1  sin H
    {  -0.025303,         0,         0, Cos(1, H), One() }, //  2  cos H
    {  +0.006206,         0,         0, Sin(2, H), One() }, //  3  sin 2H
    {  -0.005992,         0,         0, Cos(2, H), One() }, //  4  cos 2H
};

// Neptune Δa (semi-major axis, units of 1e-6 AU)
const sPertTerm kNeptuneDa[3] = {
    {       -817,         0,         0, Sin(1, H), One() }, //  1  sin H
    {      +8189,         0,         0, Cos(1, H), One() }, //  2  cos H
    {       +781,         0,         0, Cos(2, H), One() }, //  3  cos 2H
};

// Neptune Δl (heliocentric longitude, degrees)
const sPertTerm kNeptuneDl[5] = {
    {  -0.009556,         0,         0, Sin(1, ZETA), One() }, //  1  sin ζ
    {  -0.005178,         0,         0, Sin(1, ETA), One() }, //  2  sin η
    {  +0.002572,         0,         0, Sin(2, THETA), One() }, //  3  sin 2θ
    {  -0.002972,         0,         0, Cos(2, THETA), Sin(1, G) }, //  4  cos 2θ · sin G
    {  -0.002833,         0,         0, Sin(2, THETA), Cos(1, G) }, //  5  sin 2θ · cos G
};

// Neptune Δb (heliocentric latitude, degrees)
const sPertTerm kNeptuneDb[2] = {
    {  +0.000336,         0,         0, Cos(2, THETA), Sin(1, G) }, //  1  cos 2θ · sin G
    {  +0.000364,         0,         0, Sin(2, THETA), Cos(1, G) }, //  2  sin 2θ · cos G
};

// Neptune Δr (radius vector, units of 1e-6 AU)
const sPertTerm kNeptuneDr[5] = {
    {     -40596,         0,         0, One(), One() }, //  1  1
    {      +4992,         0,         0, Cos(1, ZETA), One() }, //  2  cos ζ
    {      +2744,         0,         0, Cos(1, ETA), One() }, //  3  cos η
    {      +2044,         0,         0, Cos(1, THETA), One() }, //  4  cos θ
    {      +1051,         0,         0, Cos(2, THETA), One() }, //  5  cos 2θ
};
// clang-format on

namespace {

double Trig(const sTrig& f, const double (&ang)[pert::ANGLES])
{
    if (f.fn == 0)
        return 1;
    const double x = f.k1 * ang[f.a1] + f.k2 * ang[f.a2];
    return f.fn == 1 ? std::sin(x) : std::cos(x);
}

} // namespace

double SumPert(const sPertTerm* terms, int n, double nu, const double (&ang)[pert::ANGLES])
{
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        const sPertTerm& p = terms[k];
        const double c = p.c0 + (p.c1 + p.c2 * nu) * nu;
        sum += c * Trig(p.f1, ang) * Trig(p.f2, ang);
    }
    return sum;
}

double SumInner(const sInnerTerm* terms, int n, double Msun, const double (&M)[8])
{
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        const sInnerTerm& p = terms[k];
        const double x = p.kSun * Msun + p.k0 * M[0] + p.k1 * M[1] + p.k2 * M[2] + p.k3 * M[3]
                         + p.phase;
        sum += p.coef * std::cos(x);
    }
    return sum;
}
