#pragma once
// Helpers for the catalogue tests: the shared record builders, and a
// point-in-polygon test on the sphere (crossings of a great-circle arc to a
// point outside the polygon).
#include "platform/constants.h"
#include "support/catalog_records.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace cattest {
inline double Rad(double deg) { return deg * kPi / 180.0; }
inline double Deg(double rad) { return rad * 180.0 / kPi; }

using orvtest::AppendNebula;
using orvtest::AppendStar;
using orvtest::NebRec;
using orvtest::Put16;
using orvtest::PutF;
using orvtest::StarRec;
using orvtest::TempFile;

struct V3 {
    double x, y, z;
};
inline V3 Vec(double ra, double dec)
{
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}
inline V3 Cross(const V3& a, const V3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double AngleDeg(double ra1, double dec1, double ra2, double dec2)
{
    const double c = Dot(Vec(ra1, dec1), Vec(ra2, dec2));
    return Deg(std::acos(c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c));
}

inline bool OnArc(const V3& a, const V3& b, const V3& x, const V3& n)
{
    return Dot(Cross(a, x), n) >= 0.0 && Dot(Cross(x, b), n) >= 0.0;
}
inline bool ArcsCross(const V3& a, const V3& b, const V3& c, const V3& d)
{
    const V3 n1 = Cross(a, b), n2 = Cross(c, d);
    V3 t = Cross(n1, n2);
    const double len = std::sqrt(Dot(t, t));
    if (len < 1e-15)
        return false;
    t = {t.x / len, t.y / len, t.z / len};
    const V3 u{-t.x, -t.y, -t.z};
    return (OnArc(a, b, t, n1) && OnArc(c, d, t, n2)) || (OnArc(a, b, u, n1) && OnArc(c, d, u, n2));
}

// Polygon vertices (ra, dec) in radians; edges run straight in ra/dec (as
// the boundaries are drawn), so they are cut into steps of at most 0.5
// degrees. The polygon must be smaller than a hemisphere.
inline bool InsideSphericalPolygon(const std::vector<std::pair<double, double>>& poly, double ra,
                                   double dec)
{
    std::vector<V3> v;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % n];
        double dra = std::remainder(b.first - a.first, 2.0 * kPi);
        const double span = std::max(std::fabs(dra), std::fabs(b.second - a.second));
        const int steps = static_cast<int>(span / Rad(0.5)) + 1;
        for (int k = 0; k < steps; ++k)
            v.push_back(Vec(a.first + dra * k / steps, a.second + (b.second - a.second) * k / steps));
    }
    V3 s{0, 0, 0};
    for (const V3& p : v)
        s = {s.x + p.x, s.y + p.y, s.z + p.z};
    const double len = std::sqrt(Dot(s, s));
    const V3 outside{-s.x / len, -s.y / len, -s.z / len};
    const V3 p = Vec(ra, dec);
    int crossings = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (ArcsCross(p, outside, v[i], v[(i + 1) % v.size()]))
            ++crossings;
    return crossings % 2 == 1;
}

// Published J2000.0 positions used as independent reference points.
struct SkyPoint {
    const char* name;
    double raH, raM, raS;
    double decSign, decD, decM, decS;
    double RaRad() const { return Rad((raH + raM / 60.0 + raS / 3600.0) * 15.0); }
    double DecRad() const { return decSign * Rad(decD + decM / 60.0 + decS / 3600.0); }
};

inline std::string DataPath(const char* name)
{
    return std::string(ORV_SOURCE_DIR) + "/data/" + name;
}

} // namespace cattest
