#include "astro/location.h"
#include "platform/constants.h"
#include "astro/mjd.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

#include "data/astro_reference.inc"

TEST(TLocationUnits, SettersKeepSiblingsConsistent)
{
    TLocation l;
    EXPECT_EQ(l.GetMeter(), 50);
    EXPECT_EQ(l.GetTempC(), 20);
    EXPECT_EQ(l.GetHPA(), 1000);
    EXPECT_NEAR(l.lat, 35.5 * kDeg, 1e-15);
    EXPECT_NEAR(l.lng, 139.5 * kDeg, 1e-15);
    l.SetFeet(1000);
    EXPECT_NEAR(l.GetMeter(), 304.8, 0.01);
    l.SetMeter(6379464);
    EXPECT_NEAR(l.heightRadii, 1, 1e-12);
    EXPECT_NEAR(l.GetFeet(), 20930000, 1e-4);
    l.SetTempC(100);
    EXPECT_NEAR(l.GetTempF(), 212, 1e-12);
    l.SetTempF(32);
    EXPECT_NEAR(l.GetTempC(), 0, 1e-12);
    l.SetHPA(1013.25);
    EXPECT_NEAR(l.GetIHG(), 29.9247, 0.0001);
    EXPECT_NEAR(l.GetMHG(), 760, 0.01);
    l.SetIHG(29.92);
    EXPECT_NEAR(l.GetHPA(), 1013.09, 0.01);
    l.SetMHG(760);
    EXPECT_NEAR(l.GetHPA(), 1013.25, 0.01);
}

TEST(TLocationHorizon, MeridianCases)
{
    TLocation l; // latitude 35.5
    double az, alt;
    const double lst = 1.0;
    l.AziAlt2(lst, lst, l.lat, az, alt); // H = 0, dec = lat: zenith
    EXPECT_NEAR(alt, kPi / 2, 1e-7);
    l.AziAlt2(lst, lst, 0.1, az, alt); // on the meridian, south of the zenith
    EXPECT_NEAR(az, kPi, 1e-12);
    EXPECT_NEAR(alt, kPi / 2 - l.lat + 0.1, 1e-12);
    l.AziAlt2(lst, lst + 0.01, 0.1, az, alt); // east of the meridian
    EXPECT_GT(az, 0);
    EXPECT_LT(az, kPi);
    l.AziAlt2(lst, lst - 0.01, 0.1, az, alt); // west
    EXPECT_GT(az, kPi);
    l.AziAlt2(lst, lst, 1.2, az, alt); // north of the zenith on the meridian
    EXPECT_NEAR(az, 0, 1e-7);
}

TEST(TLocationHorizon, AgreesWithOutsideReference)
{
    // PyEphem's unrefracted position includes nutation and aberration; ours
    // precesses the catalogue place only: agreement to about an arcminute.
    for (const auto& r : kRefHorizon) {
        TLocation l;
        l.lat = r.latD * kDeg;
        l.lng = r.lonD * kDeg;
        const auto& s = kRefStars[r.star];
        double ra, dec, az, alt;
        TMjd::Epoch(s.raH * 15 * kDeg, s.decD * kDeg, 51544, r.mjd, 0, 0, ra, dec);
        l.AziAlt(r.mjd, ra, dec, az, alt);
        SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(r.latD));
        EXPECT_NEAR(alt / kDeg, r.altD, 1.5 / 60);
        if (std::fabs(r.altD) < 85) {
            EXPECT_NEAR(std::remainder(az / kDeg - r.azD, 360), 0, 1.5 / 60 / std::cos(r.altD * kDeg));
        }
        // and back again
        double ra2, dec2;
        l.AziAlt2RaDc(r.mjd, az, alt, ra2, dec2);
        EXPECT_NEAR(std::remainder(ra2 - ra, 2 * kPi), 0, 1e-9);
        EXPECT_NEAR(dec2, dec, 1e-9);
    }
}

TEST(TLocationSiderealTime, AgreesWithOutsideReference1900To2100)
{
    // The linear formula drifts by about a second per century from 1968; a
    // wrong constant or day count would show as minutes.
    for (const auto& r : kRefSidereal) {
        const double ours = TMjd::LSTime(r.mjd, 0) / (2 * kPi) * 86400;
        EXPECT_NEAR(std::remainder(ours - r.gmstSec, 86400), 0, 2.0) << "MJD " << r.mjd;
    }
}

TEST(TLocationRefraction, Formulae)
{
    TLocation l;
    // Refraction is about 34' at the horizon and about 1' at 45 degrees
    // (published values for standard air); the model's formulae give 32.6'
    // and 0.97'.
    EXPECT_NEAR(l.Refract(0) / kDeg * 60, 34.0, 2.0);
    EXPECT_NEAR((l.Refract(45 * kDeg) - 45 * kDeg) / kDeg * 60, 1.0, 0.1);
    EXPECT_EQ(l.Refract(-0.1), -0.1);
    EXPECT_EQ(l.Refract(-5 * kDeg), -5 * kDeg);
    // the two formulae meet at 15 degrees within a few arcseconds
    const double below = l.Refract(15 * kDeg - 1e-9) - 15 * kDeg;
    const double above = l.Refract(15 * kDeg) - 15 * kDeg;
    EXPECT_NEAR(below, above, 5.0 / 3600 * kDeg);
    for (double x = -4.9 * kDeg; x < 1.5; x += 0.0137)
        EXPECT_NEAR(l.RefractInv(l.Refract(x)), x, 1e-9) << x;
    EXPECT_EQ(l.RefractInv(-0.2), -0.2);
}

TEST(TLocationParallax, TopocentricMoon)
{
    TLocation l;
    l.lat = 0;
    l.lng = 0;
    l.SetMeter(0);
    const double mjd = 40000;
    const double lst = TMjd::LSTime(mjd, 0);
    double ra, dec, d;
    // the Moon at the zenith of an equatorial observer: only the distance shrinks
    l.Parallax(mjd, lst, 0, 384400, ra, dec, d);
    EXPECT_NEAR(std::remainder(ra - lst, 2 * kPi), 0, 1e-12);
    EXPECT_NEAR(dec, 0, 1e-12);
    EXPECT_NEAR(d, 384400 - 6378.16 * (0.99832707 + 0.00167644 - 3.52e-6), 1e-6);
    // on the horizon (hour angle 90 deg west) the Moon is shifted down by
    // about the horizontal parallax, 57'
    l.Parallax(mjd, lst + kPi / 2, 0, 384400, ra, dec, d);
    EXPECT_NEAR(std::remainder(ra - (lst + kPi / 2), 2 * kPi) / kDeg, 0.951, 0.002);
    // a body exactly at right ascension 0 with the observer's sidereal time 0
    // keeps a finite declination
    TLocation m;
    m.lat = 0.5;
    const double mjd0 = 40000 - 0.671262 / 1.002737909 + (1 - m.lng / (2 * kPi)) / 1.002737909;
    l.Parallax(mjd0, 0, 0.3, 384400, ra, dec, d);
    EXPECT_TRUE(std::isfinite(dec));
    EXPECT_NEAR(dec, 0.3, 0.02);
}

TEST(TLocationGeoid, LatitudeAndRadius)
{
    EXPECT_NEAR(TLocation::GetChisinFai(0, 0), 0, 1e-15);
    EXPECT_NEAR(TLocation::GetChisinFai(45 * kDeg, 0) / kDeg, 44.8076, 1e-3);
    EXPECT_NEAR(TLocation::GetChisinDist(0), 6378.16 * (0.99832707 + 0.00167644 - 3.52e-6), 1e-9);
    EXPECT_NEAR(TLocation::GetChisinDist(kPi / 2), 6356.77, 0.01);
}

TEST(TLocationRange, ReducesIntoHalfOpenInterval)
{
    EXPECT_NEAR(TLocation::range(0, 2 * kPi, -0.1), 2 * kPi - 0.1, 1e-15);
    EXPECT_EQ(TLocation::range(0, 2 * kPi, 2 * kPi), 0);
    EXPECT_NEAR(TLocation::range(-kPi, kPi, 4), 4 - 2 * kPi, 1e-15);
    EXPECT_EQ(TLocation::range(0, 1, NAN), 0);
}

TEST(TLocationRiseSet, NeverCrossingAndOutputsUntouched)
{
    TLocation l; // latitude 35.5
    for (double dec : {80.0, -60.0}) {
        int shift = 7;
        double t = 123, az = 456;
        EXPECT_FALSE(l.RiseSet(0, 51544, 9, 0, 1.0, dec * kDeg, 0, 0, shift, t, az)) << dec;
        EXPECT_FALSE(l.RiseSet(1, 51544, 9, 0, 1.0, dec * kDeg, 0, 0, shift, t, az)) << dec;
        EXPECT_EQ(shift, 7);
        EXPECT_EQ(t, 123);
        EXPECT_EQ(az, 456);
    }
}

TEST(TLocationRiseSet, DayShiftForEastZone)
{
    // zone +9: a set at about 16h UT is already the next local day
    TLocation l;
    l.lat = 35.68333 * kDeg;
    l.lng = 139.5167 * kDeg;
    const double mjd0 = 51544;
    const double theta0 = TMjd::LSTime(mjd0, l.lng);
    // choose ra so that the set falls near 16h UT
    const double dec = 0;
    const double H0 = kPi / 2;
    const double ra = theta0 + 16.0 / 24 * 2 * kPi / 0.997269476174235 - H0 - 0.0102;
    int shift = 0;
    double t = 0, az = 0;
    ASSERT_TRUE(l.RiseSet(1, mjd0, 9, 0, ra, dec, 0, 0, shift, t, az));
    EXPECT_NEAR(t / (2 * kPi) * 24, 16.0, 0.01);
    EXPECT_EQ(shift, 1);
    EXPECT_NEAR(az, kPi / 2, 1e-9); // sets due west... measured from north
    // with the shift the time is measured from the previous UT midnight
    double t2 = 0;
    ASSERT_TRUE(l.RiseSet(1, mjd0, 9, 0, ra, dec, 0, 0, shift, t2, az));
    // the previous UT day's set, 3m56s later on the clock than today's
    EXPECT_NEAR(t2 / (2 * kPi) * 24, 16.0 + 0.0656, 0.01);
    // west zones: an event before -zone gives shift -1
    int s2 = 0;
    ASSERT_TRUE(l.RiseSet(1, mjd0, -5, 0, ra - 14.0 / 24 * 2 * kPi, dec, 0, 0, s2, t, az));
    EXPECT_LT(t, 5.0 / 24 * 2 * kPi);
    EXPECT_EQ(s2, -1);
}

TEST(TLocationRiseSet, FixedStarsAgreeWithOutsideReference)
{
    // The horizon depression is 35' here and PyEphem is told the same; the
    // remaining differences (nutation, aberration) are seconds of time.
    int compared = 0;
    for (const auto& r : kRefRiseSet) {
        TLocation l;
        l.lat = r.latD * kDeg;
        l.lng = r.lonD * kDeg;
        const auto& s = kRefStars[r.star];
        double ra, dec;
        TMjd::Epoch(s.raH * 15 * kDeg, s.decD * kDeg, 51544, r.mjd0, 0, 0, ra, dec);
        SCOPED_TRACE(std::string(s.name) + " lat " + std::to_string(r.latD) + " mjd " +
                     std::to_string(r.mjd0));
        // Within a degree of grazing the horizon the program's test (made on
        // the geometric horizon) and the depressed horizon may disagree.
        const double maxAlt = 90 - std::fabs(r.latD - dec / kDeg);
        const double minAlt = -90 + std::fabs(r.latD + dec / kDeg);
        if (std::fabs(maxAlt) < 1 || std::fabs(minAlt) < 1)
            continue;
        int shift = 0;
        double rise = -1, set = -1, az = -1;
        const bool okRise = l.RiseSet(0, r.mjd0, 0, 0, ra, dec, 0, 0, shift, rise, az);
        shift = 0;
        const bool okSet = l.RiseSet(1, r.mjd0, 0, 0, ra, dec, 0, 0, shift, set, az);
        EXPECT_EQ(okRise, r.ok != 0);
        EXPECT_EQ(okSet, r.ok != 0);
        if (!r.ok || !okRise)
            continue;
        const double riseH = rise / (2 * kPi) * 24, setH = set / (2 * kPi) * 24;
        EXPECT_NEAR(std::remainder(riseH - r.riseH, 24), 0, 2.0 / 60);
        EXPECT_NEAR(std::remainder(setH - r.setH, 24), 0, 2.0 / 60);
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

} // namespace
