#include "astro/setting_circles.h"

#include "platform/constants.h"
#include "astro/degrees.h"
#include "astro/location.h"
#include "astro/sphere.h"

#include <algorithm>
#include <cmath>

namespace circles {

namespace {

// Two directions closer than this are the same place: no position angle
// between them can be taken.
constexpr double kSamePlace = 1e-6;

double Separation(double l1, double f1, double l2, double f2)
{
    const double x1 = std::cos(f1) * std::cos(l1), y1 = std::cos(f1) * std::sin(l1),
                 z1 = std::sin(f1);
    const double x2 = std::cos(f2) * std::cos(l2), y2 = std::cos(f2) * std::sin(l2),
                 z2 = std::sin(f2);
    const double cx = y1 * z2 - z1 * y2, cy = z1 * x2 - x1 * z2, cz = x1 * y2 - y1 * x2;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), x1 * x2 + y1 * y2 + z1 * z2);
}

// A point on the sphere, longitude first.
struct sPoint {
    double l = 0, f = 0;
};

// The result of one pair of stars: the mount's pole in the sky at the
// present moment and the celestial pole in circle coordinates.
struct sPair {
    sPoint mountPole, celestialPole;
};

bool PairUsable(const sRefStar& j, const sRefStar& k)
{
    const double skyK = k.ra - (k.mjd - j.mjd) * kSiderealPerDay;
    return Separation(j.circRa, j.circDc, k.circRa, k.circDc) > kSamePlace
           && Separation(j.ra, j.dc, skyK, k.dc) > kSamePlace;
}

double WrapTurn(double a)
{
    a = std::fmod(a, kTwoPiShort);
    return a < 0 ? a + kTwoPiShort : a;
}

sReading Finish(Mode mode, double ra, double dc)
{
    sReading r;
    r.mode = mode;
    if (!std::isfinite(ra) || !std::isfinite(dc))
        return r;
    r.valid = true;
    r.ra = WrapTurn(ra);
    if (r.ra >= kTwoPiShort)
        r.ra = 0;
    r.dc = dc;
    return r;
}

} // namespace

bool SamePlace(double ra1, double dc1, double ra2, double dc2)
{
    return Separation(ra1, dc1, ra2, dc2) <= kSamePlace;
}

void ApparentPosition(const TLocation& loc, double mjd, double ra, double dc, double& ra2,
                      double& dc2)
{
    double az = 0, alt = 0;
    loc.AziAlt(mjd, ra, dc, az, alt);
    loc.AziAlt2RaDc(mjd, az, loc.Refract(alt), ra2, dc2);
}

sReading CalcCircles(const std::vector<sRefStar>& stars, const TLocation& loc, double tgtRa,
                     double tgtDc, double curMjd)
{
    const std::size_t n = std::min<std::size_t>(stars.size(), kMaxStars);
    if (n == 0)
        return {};
    if (n == 1) {
        // The circle's zero from the one star, the elapsed sidereal time
        // taken off; the declination circle reads true declination. The
        // star was read where the telescope pointed, refraction included:
        // the target is taken the same way.
        const sRefStar& s = stars[0];
        double ra = 0, dc = 0;
        ApparentPosition(loc, curMjd, tgtRa, tgtDc, ra, dc);
        return Finish(Mode::Sync, ra - s.ra + s.circRa - (curMjd - s.mjd) * kSiderealPerDay, dc);
    }

    const TSphere sphere;
    std::vector<sPair> pairs;
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = j + 1; k < n; ++k) {
            const sRefStar& a = stars[j];
            const sRefStar& b = stars[k];
            if (!PairUsable(a, b))
                return Finish(Mode::TwoPole, NAN, NAN);
            sPair p;
            sphere.PolePosition(a.circRa, a.circDc, b.circRa, b.circDc, a.ra, a.dc, b.ra, b.dc,
                                a.mjd, b.mjd, curMjd, p.mountPole.l, p.mountPole.f,
                                p.celestialPole.l, p.celestialPole.f);
            pairs.push_back(p);
        }
    }
    // Each further pair moves the running value half way towards its own.
    sPair run = pairs.front();
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const sPair& p = pairs[i];
        sphere.Devide(run.mountPole.l, run.mountPole.f, p.mountPole.l, p.mountPole.f, 1, 2,
                      run.mountPole.l, run.mountPole.f);
        sphere.Devide(run.celestialPole.l, run.celestialPole.f, p.celestialPole.l,
                      p.celestialPole.f, 1, 2, run.celestialPole.l, run.celestialPole.f);
    }
    double ra = 0, dc = 0;
    ApparentPosition(loc, curMjd, tgtRa, tgtDc, ra, dc);
    double cra = 0, cdc = 0;
    sphere.RDobj(ra, dc, run.mountPole.l, run.celestialPole.l, run.celestialPole.f, cra, cdc);
    return Finish(Mode::TwoPole, cra, cdc);
}

std::string RaText(const sReading& r)
{
    if (!r.valid)
        return "--h--m";
    TDegrees deg;
    deg.SetLng(1);
    deg.SetRad(r.ra);
    return deg.TextTime(1, 0);
}

std::string DcText(const sReading& r)
{
    TDegrees deg;
    deg.SetLng(1);
    if (!r.valid)
        return "+--.--" + deg.GetMark();
    deg.SetRad(r.dc);
    std::string s = deg.TextDeg(0, 2);
    // The text starts with a blank where a non-negative value has no sign.
    if (r.dc >= 0 && !s.empty() && s[0] == ' ')
        s[0] = '+';
    else if (r.dc >= 0)
        s.insert(0, "+");
    return s;
}

std::string ModeText(int starCount)
{
    return starCount == 1 ? "[SynchronizePolarAxis]" : "";
}

const char* ModeName(Mode m)
{
    switch (m) {
    case Mode::Sync: return "sync";
    case Mode::TwoPole: return "two-pole";
    default: return "none";
    }
}

} // namespace circles
