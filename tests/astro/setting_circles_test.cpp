// Setting-circle arithmetic: the placeholders, the one-star offset and its
// sidereal drift, the texts, readings that give no usable result, and a
// simulated equatorial mount whose polar axis is off the celestial pole.
#include "astro/setting_circles.h"

#include "platform/constants.h"
#include "astro/location.h"
#include "astro/mjd.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using circles::CalcCircles;
using circles::Mode;
using circles::sReading;
using circles::sRefStar;

constexpr double kHour = kPi / 12;
constexpr double kSiderealHour = 1.0 / 24 / 1.00273791; // days
const std::string kDegMark = "\xB0";

TLocation Place(double latDeg, double lngDeg)
{
    TLocation loc;
    loc.lat = latDeg * kDeg;
    loc.lng = lngDeg * kDeg;
    return loc;
}

// Difference of two right ascensions brought into -pi..pi.
double RaDiff(double a, double b)
{
    return std::remainder(a - b, kTwoPi);
}

double Separation(double l1, double f1, double l2, double f2)
{
    const double c = std::sin(f1) * std::sin(f2) + std::cos(f1) * std::cos(f2) * std::cos(l2 - l1);
    const double s = std::hypot(std::cos(f2) * std::sin(l2 - l1),
                                std::cos(f1) * std::sin(f2)
                                    - std::sin(f1) * std::cos(f2) * std::cos(l2 - l1));
    return std::atan2(s, c);
}

TEST(SettingCircles, NoStarShowsThePlaceholders)
{
    const sReading r = CalcCircles({}, Place(35, 139), 1.0, 0.5, 61000);
    EXPECT_EQ(r.mode, Mode::None);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(circles::RaText(r), "--h--m");
    EXPECT_EQ(circles::DcText(r), "+--.--" + kDegMark);
    EXPECT_STREQ(circles::ModeName(r.mode), "none");
    EXPECT_EQ(circles::ModeText(0), "");
}

// Where the telescope points for a body at (ra, dc): lifted by refraction,
// worked out here from the observer's conversions.
void Apparent(const TLocation& loc, double mjd, double ra, double dc, double& ra2, double& dc2)
{
    double az = 0, alt = 0;
    loc.AziAlt(mjd, ra, dc, az, alt);
    loc.AziAlt2RaDc(mjd, az, loc.Refract(alt), ra2, dc2);
}

// One star: the circle's zero only. The star was read where the telescope
// pointed (its apparent place); the target is taken at its apparent place
// too. Target right ascension and elapsed sidereal time move the reading
// hour for hour, modulo 24 h; the declination reading is the target's
// apparent declination.
TEST(SettingCircles, OneStarOffsetFollowsTargetAndSiderealTime)
{
    const TLocation loc = Place(35, 139);
    const sRefStar star{1.2, 0.4, 3.0, 0.41, 61000};
    const double tgtRa = 2.0, tgtDc = -0.3;
    double appRa = 0, appDc = 0;
    Apparent(loc, star.mjd, tgtRa, tgtDc, appRa, appDc);
    const sReading base = CalcCircles({star}, loc, tgtRa, tgtDc, star.mjd);
    ASSERT_TRUE(base.valid);
    EXPECT_EQ(base.mode, Mode::Sync);
    EXPECT_NEAR(base.ra, appRa - star.ra + star.circRa, 1e-12);
    EXPECT_DOUBLE_EQ(base.dc, appDc);
    EXPECT_EQ(circles::ModeText(1), "[SynchronizePolarAxis]");
    EXPECT_STREQ(circles::ModeName(base.mode), "sync");

    struct Case {
        double addRaH, elapsedSiderealH;
    } cases[] = {{1, 0}, {0, 1}, {0, 2}, {3, 1}, {0, 30}, {23, 0}};
    for (const Case& c : cases) {
        const double mjd = star.mjd + c.elapsedSiderealH * kSiderealHour;
        const sReading r = CalcCircles({star}, loc, tgtRa + c.addRaH * kHour, tgtDc, mjd);
        Apparent(loc, mjd, tgtRa + c.addRaH * kHour, tgtDc, appRa, appDc);
        ASSERT_TRUE(r.valid);
        EXPECT_GE(r.ra, 0);
        EXPECT_LT(r.ra, kTwoPi);
        EXPECT_NEAR(RaDiff(r.ra, appRa - star.ra + star.circRa - c.elapsedSiderealH * kHour), 0, 1e-9)
            << c.addRaH << " h of RA, " << c.elapsedSiderealH << " sidereal h";
        EXPECT_DOUBLE_EQ(r.dc, appDc);
    }
}

// One star: pointing at the reference star again at the moment it was
// read gives back the circle readings taken on it, at any altitude. (Were
// the target taken without refraction, the reading would be off by the
// refraction: 2.6' at 20 degrees, more than 5' below 10.)
TEST(SettingCircles, OneStarReadsTheReferenceStarAsTaken)
{
    const TLocation loc = Place(35, 139);
    const double mjd = 61000.3;
    for (const double altDeg : {5.0, 10.0, 20.0, 60.0}) {
        double ra = 0, dc = 0, appRa = 0, appDc = 0;
        loc.AziAlt2RaDc(mjd, 250 * kDeg, altDeg * kDeg, ra, dc);
        loc.AziAlt2RaDc(mjd, 250 * kDeg, loc.Refract(altDeg * kDeg), appRa, appDc);
        // circles read 0.7 rad ahead in right ascension, true in declination
        const sRefStar star{appRa, appDc, appRa + 0.7, appDc, mjd};
        const sReading r = CalcCircles({star}, loc, ra, dc, mjd);
        ASSERT_TRUE(r.valid);
        EXPECT_NEAR(RaDiff(r.ra, star.circRa), 0, 1e-9) << altDeg;
        EXPECT_NEAR(r.dc, star.circDc, 1e-9) << altDeg;
    }
}

TEST(SettingCircles, ReadingTexts)
{
    struct Case {
        double raH, dcDeg;
        const char* ra;
        std::string dc;
    } cases[] = {
        {12.99, 38.78, "12h59m", "+38.78" + kDegMark},
        {0.5, 0.0, "00h30m", "+0.00" + kDegMark},
        {18.6, -5.2, "18h36m", "-5.20" + kDegMark},
        {6.0, 89.5, "06h00m", "+89.50" + kDegMark},
    };
    for (const Case& c : cases) {
        sReading r;
        r.mode = Mode::Sync;
        r.valid = true;
        r.ra = c.raH * kHour;
        r.dc = c.dcDeg * kDeg;
        EXPECT_EQ(circles::RaText(r), c.ra) << c.raH;
        EXPECT_EQ(circles::DcText(r), c.dc) << c.dcDeg;
    }
}

// Stars at one place give no position angle between them; a result that is
// not a number is never shown: the placeholders stand instead.
TEST(SettingCircles, UnusableStarsGiveThePlaceholders)
{
    const TLocation loc = Place(35, 139);
    const sRefStar a{1.0, 0.5, 2.0, 0.52, 61000};
    sRefStar sameSky = a;
    sameSky.circRa = 2.5;
    sameSky.circDc = 0.3;
    sRefStar sameCircles{1.5, 0.2, a.circRa, a.circDc, 61000};
    const sRefStar b{2.0, -0.1, 3.0, -0.08, 61000.01};
    sRefStar nanStar = b;
    nanStar.circRa = NAN;
    struct Case {
        const char* what;
        std::vector<sRefStar> stars;
        Mode mode;
    } cases[] = {
        {"same place in the sky", {a, sameSky}, Mode::TwoPole},
        {"same circle readings", {a, sameCircles}, Mode::TwoPole},
        {"same place among three", {a, b, sameSky}, Mode::TwoPole},
        {"a reading that is not a number", {a, nanStar}, Mode::TwoPole},
        {"one star that is not a number", {nanStar}, Mode::Sync},
    };
    for (const Case& c : cases) {
        const sReading r = CalcCircles(c.stars, loc, 0.7, 0.3, 61000.02);
        EXPECT_FALSE(r.valid) << c.what;
        EXPECT_EQ(r.mode, c.mode) << c.what;
        EXPECT_EQ(circles::RaText(r), "--h--m") << c.what;
        EXPECT_EQ(circles::DcText(r), "+--.--" + kDegMark) << c.what;
    }
    // The same star read at two times is a usable pair.
    sRefStar later = a;
    later.mjd += 0.05;
    later.circRa += 0.05 * kSiderealPerDay;
    EXPECT_TRUE(CalcCircles({a, later}, loc, 0.7, 0.3, 61000.1).valid);
}

// ------------------------------------------------------------ simulated mount

// A vector in Cartesian coordinates.
using Vec = std::array<double, 3>;

Vec FromAngles(double l, double f)
{
    return {std::cos(f) * std::cos(l), std::cos(f) * std::sin(l), std::sin(f)};
}

Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec Unit(const Vec& a)
{
    const double n = std::sqrt(Dot(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}

// An equatorial mount standing on the ground. Positions fixed to the ground
// are (minus hour angle, declination): longitude ra - LST. The polar axis
// points `tiltDeg` from the celestial pole, towards minus hour angle
// `towardsDeg`. The right-ascension circle reads zero - H, H the hour angle
// about the mount's own axis, so a fixed star's reading falls one hour per
// sidereal hour; the declination circle reads 90 degrees less the distance
// from the mount's pole.
class TMount {
public:
    TMount(const TLocation& loc, double tiltDeg, double towardsDeg, double zero)
        : loc_(loc), zero_(zero)
    {
        pole_ = FromAngles(towardsDeg * kDeg, (90 - tiltDeg) * kDeg);
        const Vec ref = std::fabs(pole_[2]) > 0.9 ? Vec{1, 0, 0} : Vec{0, 0, 1};
        x_ = Unit(Cross(Cross(pole_, ref), pole_));
        y_ = Cross(pole_, x_);
    }

    // The readings when the telescope points at the apparent direction
    // (ra, dc) of date at mjd.
    void Read(double mjd, double ra, double dc, double& circRa, double& circDc) const
    {
        const Vec g = FromAngles(ra - Lst(mjd), dc);
        const double mountLng = std::atan2(Dot(g, y_), Dot(g, x_));
        circRa = std::remainder(zero_ + mountLng, kTwoPi);
        if (circRa < 0)
            circRa += kTwoPi;
        circDc = std::asin(Dot(g, pole_));
    }

    // Where the telescope points in the sky at mjd when the circles read
    // (circRa, circDc).
    void Point(double mjd, double circRa, double circDc, double& ra, double& dc) const
    {
        const Vec m = FromAngles(circRa - zero_, circDc);
        Vec g;
        for (int i = 0; i < 3; ++i)
            g[i] = m[0] * x_[i] + m[1] * y_[i] + m[2] * pole_[i];
        ra = std::atan2(g[1], g[0]) + Lst(mjd);
        dc = std::asin(g[2]);
    }

private:
    double Lst(double mjd) const { return TMjd::LSTime(mjd, loc_.lng); }

    const TLocation& loc_;
    double zero_;
    Vec pole_, x_, y_;
};

// A fixed sequence of numbers in 0..1.
class TSequence {
public:
    double Next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_ = 20261215;
};

// The position of date (unrefracted) of the direction at true altitude
// altDeg and azimuth azDeg at mjd.
void SkyAt(const TLocation& loc, double mjd, double azDeg, double altDeg, double& ra, double& dc)
{
    loc.AziAlt2RaDc(mjd, azDeg * kDeg, altDeg * kDeg, ra, dc);
}

struct sMountCase {
    const char* what;
    double latDeg, tiltDeg, towardsDeg;
    int stars;        // 1, 2 or 3
    double limitArcmin;
};

class SimulatedMount : public ::testing::TestWithParam<sMountCase> {};

// Reference stars read at different times, then 20 targets above 20 degrees
// altitude: the telescope set to the expected readings points at the target
// (for one star the target's unrefracted position is used, so refraction
// remains).
TEST_P(SimulatedMount, ExpectedReadingsPointAtTheTarget)
{
    const sMountCase& c = GetParam();
    const TLocation loc = Place(c.latDeg, 139.7);
    const TMount mount(loc, c.tiltDeg, c.towardsDeg, 1.234);
    const double t0 = 61389.5; // 2026-12-15 12h UT

    // Reference stars spread over the sky, read 0, 40 and 90 minutes apart.
    const double refAz[] = {60, 200, 310}, refAlt[] = {45, 35, 60}, refDt[] = {0, 0.028, 0.0625};
    std::vector<sRefStar> stars;
    for (int i = 0; i < c.stars; ++i) {
        sRefStar s;
        s.mjd = t0 + refDt[i];
        double ra = 0, dc = 0;
        SkyAt(loc, s.mjd, refAz[i], refAlt[i], ra, dc);
        circles::ApparentPosition(loc, s.mjd, ra, dc, s.ra, s.dc);
        mount.Read(s.mjd, s.ra, s.dc, s.circRa, s.circDc);
        stars.push_back(s);
    }

    TSequence seq;
    const double now = t0 + 0.125;
    double worst = 0;
    for (int i = 0; i < 20; ++i) {
        double ra = 0, dc = 0;
        SkyAt(loc, now, 360 * seq.Next(), 20 + 65 * seq.Next(), ra, dc);
        const sReading r = CalcCircles(stars, loc, ra, dc, now);
        ASSERT_TRUE(r.valid) << c.what;
        double pointRa = 0, pointDc = 0, appRa = 0, appDc = 0;
        mount.Point(now, r.ra, r.dc, pointRa, pointDc);
        circles::ApparentPosition(loc, now, ra, dc, appRa, appDc);
        const double miss = Separation(pointRa, pointDc, appRa, appDc) / kDeg * 60;
        EXPECT_LT(miss, c.limitArcmin) << c.what << ", target " << i << " at ra " << ra
                                       << " dec " << dc;
        worst = std::max(worst, miss);
    }
    std::printf("[ mount    ] %s: worst miss %.3f'\n", c.what, worst);
}

INSTANTIATE_TEST_SUITE_P(
    Mounts, SimulatedMount,
    ::testing::Values(sMountCase{"two stars, tilted towards 0", 35.7, 2, 0, 2, 1},
                      sMountCase{"two stars, tilted towards 130", 35.7, 2, 130, 2, 1},
                      sMountCase{"three stars, tilted towards 250", 35.7, 2, 250, 3, 1},
                      sMountCase{"three stars, southern place", -33.9, 2, 75, 3, 1},
                      sMountCase{"one star, aligned mount", 35.7, 0, 0, 1, 3}),
    [](const ::testing::TestParamInfo<sMountCase>& info) {
        std::string s;
        for (const char* p = info.param.what; *p; ++p)
            s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return s;
    });

} // namespace
