/*
 * Holds one observing place and its air, and derives horizon coordinates, refraction, parallax and
 * rise and set times from them. Setters keep each quantity's other units in step. Methods given an
 * MJD take local sidereal time from TMjd::LSTime with lng. Horizon writes two file-level latitude
 * caches, so even the const methods change shared state.
 */
#include "astro/location.h"
#include "platform/constants.h"

#include <cmath>

#include "astro/atnex.h"
#include "astro/mjd.h"

namespace {
constexpr double kEarthKm = 6378.16;

// Sine and cosine of the last latitude used, shared by every observer.
struct LatCache {
    // -1000 is no latitude in radians, so the first Use always computes the sine and cosine.
    double key = -1000;
    double s = 0;
    double c = 1;
    void Use(double lat)
    {
        if (lat != key) {
            key = lat;
            s = std::sin(lat);
            c = std::cos(lat);
        }
    }
};
LatCache g_aziAltCache;
LatCache g_aziAlt2Cache;

void Horizon(LatCache& cache, double lat, double lst, double ra, double dec, double& az,
             double& alt)
{
    const double H = lst - ra;
    cache.Use(lat);
    const double sinh = std::sin(dec) * cache.s + std::cos(dec) * cache.c * std::cos(H);
    // Rounding can push the sine just past ±1; clamping keeps asin defined.
    alt = std::asin(sinh > 1 ? 1 : (sinh < -1 ? -1 : sinh));
    double X = cache.c * std::cos(alt);
    // At the zenith or a pole X is 0; holding it at ±1e-20 keeps c finite, and the branches below
    // clamp it.
    if (X > -1e-20 && X < 1e-20)
        X = X >= 0 ? 1e-20 : -1e-20;
    // Azimuth is counted from north by east: acos gives 0..pi, and an object west of the meridian
    // (sin H > 0) is mirrored. Example: lat 35 degrees, dec 0 on the meridian: alt is 55 degrees
    // and c = -1, so az = pi, due south.
    const double c = (std::sin(dec) - cache.s * sinh) / X;
    if (c >= 1)
        az = 0;
    else if (c <= -1)
        az = kPi;
    else
        az = std::acos(c);
    if (std::sin(H) > 0)
        az = 2 * kPi - az;
}

} // namespace

TLocation::TLocation() = default;

double TLocation::AtnEx(double y, double x)
{
    return ::AtnEx(y, x);
}

void TLocation::SetMeter(double m)
{
    meter = m;
    // Metres go to Earth radii and feet come from the radii; SetFeet's factors run the same chain
    // backwards, so the three agree.
    heightRadii = m * 1.5675298112819509e-07;
    feet = heightRadii * 20930000;
}

void TLocation::SetFeet(double f)
{
    feet = f;
    heightRadii = f * 4.777830864787387e-08;
    meter = heightRadii * 6379464;
}

void TLocation::SetTempC(double t)
{
    tempC = t;
    tempF = t * 1.8 + 32;
}

void TLocation::SetTempF(double t)
{
    tempF = t;
    tempC = (t - 32) * 0.5555555555555556;
}

void TLocation::SetHPA(double p)
{
    hpa = p;
    ihg = p * 0.029533372711163616;
    mhg = p * 0.7500637554192106;
}

void TLocation::SetIHG(double i)
{
    ihg = i;
    hpa = i * 33.86;
    mhg = hpa * 0.7500637554192106;
}

void TLocation::SetMHG(double m)
{
    mhg = m;
    hpa = m * 1.33322;
    ihg = hpa * 0.029533372711163616;
}

void TLocation::AziAlt(double mjd, double ra, double dec, double& az, double& alt) const
{
    Horizon(g_aziAltCache, lat, TMjd::LSTime(mjd, lng), ra, dec, az, alt);
}

void TLocation::AziAlt2(double lst, double ra, double dec, double& az, double& alt) const
{
    Horizon(g_aziAlt2Cache, lat, lst, ra, dec, az, alt);
}

void TLocation::AziAlt2RaDc(double mjd, double az, double alt, double& ra, double& dec) const
{
    const double lst = TMjd::LSTime(mjd, lng);
    const double z = kPi / 2 - alt;
    // The azimuth is turned to count from south; AtnEx gives the hour angle in (0, 2*pi], and ra =
    // lst - H is wrapped by range.
    const double A = az - kPi;
    const double H = AtnEx(std::sin(A) * std::sin(z),
                           std::cos(A) * std::sin(z) * std::sin(lat) + std::cos(z) * std::cos(lat));
    ra = range(0, 2 * kPi, lst - H);
    const double s = std::sin(lat) * std::cos(z) - std::cos(lat) * std::sin(z) * std::cos(A);
    // atan(s / sqrt(1 - s^2)) is asin(s); within 1e-10 of ±1 the pole is taken directly, so the
    // root is never zero.
    if (s > 0.9999999999)
        dec = kPi / 2;
    else if (s < -0.9999999999)
        dec = -kPi / 2;
    else
        dec = std::atan(s / std::sqrt(1 - s * s));
}

double TLocation::Refract(double h) const
{
    double R;
    // Above 15 degrees a tangent law is used, from -5 to 15 degrees a polynomial in degrees, and
    // below -5 degrees none; pressure and temperature scale both laws.
    if (h >= 0.2617993877991494) {
        R = 7.888888e-05 * hpa / ((tempC + 273) * std::tan(h));
    } else if (h > -0.08726646259971647) {
        const double a = h * 180 / kPi;
        R = hpa * (0.1594 + 0.0196 * a + 0.00002 * a * a) /
            ((tempC + 273) * (1 + 0.505 * a + 0.0845 * a * a));
        R = R * kPi / 180;
    } else {
        R = 0;
    }
    return h + R;
}

double TLocation::RefractInv(double apparent) const
{
    // Steps down from the apparent altitude while the refracted value still reaches it, then
    // shrinks the 0.1 degree step tenfold, eight times. Below -5 degrees Refract adds nothing, so
    // such input returns unchanged.
    double r = apparent;
    double step = 0.0017453292519943296;
    int n = 0;
    while (n < 8) {
        if (Refract(r - step) >= apparent) {
            r -= step;
        } else {
            step *= 0.1;
            ++n;
        }
    }
    return r;
}

double TLocation::GetChisinFai(double latitude, double heightMetres)
{
    return std::atan(std::tan(latitude) * (0.9933055 + 1.1e-9 * heightMetres));
}

double TLocation::GetChisinDist(double latitude)
{
    return (0.99832707 + 0.00167644 * std::cos(2 * latitude) - 3.52e-6 * std::cos(4 * latitude)) *
           kEarthKm;
}

void TLocation::Parallax(double mjd, double ra, double dec, double distKm, double& ra2,
                         double& dec2, double& dist2Km) const
{
    const double lst = TMjd::LSTime(mjd, lng);
    // Body and observer become vectors in Earth radii, the observer turned by sidereal time; their
    // difference is the topocentric place, its length scaled back to km.
    const double rho = GetChisinDist(lat) / kEarthKm;
    const double phi = GetChisinFai(lat, meter);
    const double r = distKm / kEarthKm;
    const double X = r * std::cos(dec) * std::cos(ra) - rho * std::cos(phi) * std::cos(lst);
    const double Y = r * std::cos(dec) * std::sin(ra) - rho * std::cos(phi) * std::sin(lst);
    const double Z = r * std::sin(dec) - rho * std::sin(phi);
    dist2Km = std::sqrt(X * X + Y * Y + Z * Z) * kEarthKm;
    ra2 = AtnEx(Y, X);
    // Y / sin(ra2) is the distance from the axis; taking it directly keeps
    // the declination right where Y is 0.
    dec2 = std::atan2(Z, std::sqrt(X * X + Y * Y));
}

double TLocation::range(double lo, double hi, double x)
{
    const double w = hi - lo;
    if (!(w > 0) || !std::isfinite(x))
        return lo;
    // The result lands in [lo, hi); a rounding onto hi becomes lo. Example: range(0, 2*pi, -0.5) =
    // 2*pi - 0.5.
    double r = x - w * std::floor((x - lo) / w);
    if (r >= hi || r < lo)
        r = lo;
    return r;
}

bool TLocation::RiseSet(int which, double mjd0, double zone, int summer, double ra, double dec,
                        double diameter, double distAu, int& dayShift, double& time,
                        double& az) const
{
    constexpr double twoPi = 2 * kPi;
    double p = 0, s = 0;
    // A distAu of zero or below leaves no parallax and no semi-diameter in dh.
    if (distAu > 0) {
        p = std::atan(4.26e-5 / distAu);
        s = diameter / 2;
    }
    const double dh = 0.0102 + s - p;
    const double C = -std::tan(dec) * std::tan(lat);
    // C is the cosine of the hour angle at altitude 0; beyond ±1 no hour angle reaches the
    // horizon, and no event is reported.
    if (std::fabs(C) > 1)
        return false;
    double H0, dH;
    if (std::fabs(C) < 1e-14) {
        H0 = kPi / 2;
        dH = dh;
    } else {
        // Moved into [0, pi], this is acos C, and dH turns the altitude offset dh into hour angle.
        // Example: at lat 0 and dec 0, C = 0, so H0 = pi/2 and dH = dh.
        H0 = std::atan(std::sqrt(1 - C * C) / C);
        if (H0 < 0)
            H0 += kPi;
        dH = dh / (std::sin(H0) * std::cos(dec) * std::cos(lat));
    }
    // dayShift is read as well as written: its incoming value moves the reference day back, so
    // callers must set it first.
    const double theta0 = TMjd::LSTime(mjd0 - dayShift, lng);
    double t = which == 0 ? ra - H0 - dH - theta0 : ra + H0 + dH - theta0;
    // The event is the first one after the reference instant: the sidereal
    // interval is brought into one turn before it becomes solar time. (One
    // turn up is not always enough: a rise with a large hour angle before a
    // large sidereal time starts below -2*pi; and an interval above a turn
    // converted first would come out four minutes early.)
    while (t < 0)
        t += twoPi;
    while (t >= twoPi)
        t -= twoPi;
    t *= 0.997269476174235;
    if (t > twoPi)
        t -= twoPi;
    time = t;
    const double Z = (zone + summer) * 15 * kPi / 180;
    // Z is zone plus summer as an angle; dayShift becomes +1 when time + Z passes midnight, -1
    // when it falls before 0, else 0.
    if (Z > 0)
        dayShift = t > twoPi - Z ? 1 : 0;
    else
        dayShift = t < -Z ? -1 : 0;
    if (which != 0) {
        const double den = std::sin(dec) / std::cos(lat);
        // a lies in [0, pi/2] for dec ≥ 0 and is reflected into [pi/2, pi] for dec < 0; dec 0
        // gives den 0 and so pi/2.
        double a = den == 0 ? kPi / 2 : std::fabs(std::atan(-std::cos(dec) * std::sin(H0) / den));
        if (dec < 0)
            a = kPi - a;
        az = a;
    }
    return true;
}
