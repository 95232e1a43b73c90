// The planisphere: projection and its inverse, palette, helpers and the
// drawing steps on synthetic data.
#include "planisphere/hayami.h"
#include "platform/constants.h"

#include "astro/mjd.h"
#include "catalog/star.h"
#include "ephem/bodies.h"

#include "astro/atnex.h"
#include "support/atnex_cases.h"
#include "support/fill_helper_cases.h"
#include "support/test_catalogues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using plat::Rgb;

// Right ascension and declination of the point at altitude alt and azimuth
// az (north through east) for sidereal time lst and latitude lat.
void RaDecOf(double az, double alt, double lst, double lat, double& ra, double& dec)
{
    const double sinDec = std::sin(lat) * std::sin(alt) + std::cos(lat) * std::cos(alt) * std::cos(az);
    dec = std::asin(sinDec);
    const double y = -std::cos(alt) * std::sin(az);                                       // cos dec sin H
    const double x = std::cos(lat) * std::sin(alt) - std::sin(lat) * std::cos(alt) * std::cos(az); // cos dec cos H
    const double H = std::atan2(y, x);
    ra = std::fmod(lst - H + 4 * kPi, 2 * kPi);
}

// Where a point of the sky at (az, alt) belongs on a w x h disc: zenith in
// the centre, the horizon on the rim, north up, east left, distance from the
// centre proportional to the zenith distance.
void ExpectedPixel(double az, double alt, int w, int h, double& x, double& y)
{
    const double z = kPi / 2 - alt;
    x = w / 2.0 - z / kPi * w * std::sin(az);
    y = h / 2.0 - z / kPi * h * std::cos(az);
}

double Separation(double ra1, double dec1, double ra2, double dec2)
{
    const double c = std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
    return std::acos(std::fmin(1.0, std::fmax(-1.0, c)));
}

// Colour (0x00BBGGRR) of a pixel of the planisphere's surface.
plat::Colour PixelColour(THayami& hay, int x, int y)
{
    const std::uint8_t idx = hay.dib.bits[static_cast<std::size_t>(y) * hay.dib.stride + x];
    return static_cast<plat::Colour>(hay.dib.Idx2Col(idx));
}

// Prepares the surface for drawing one step alone: black, with the drawing
// size and sidereal time that DrawHayami would set.
void Blank(THayami& hay, double lst)
{
    hay.width = hay.dib.width;
    hay.height = hay.dib.height;
    hay.lst = lst;
    hay.dib.FillIdx(hay.dib.Col2Idx(Rgb(0, 0, 0)));
}

int CountColour(THayami& hay, plat::Colour c)
{
    int n = 0;
    for (int y = 0; y < hay.height; ++y)
        for (int x = 0; x < hay.width; ++x)
            n += PixelColour(hay, x, y) == c;
    return n;
}

// A star record as the planisphere reads it (no names, constellation 1).
struct StarRec {
    float ra, dec;
    std::int16_t mag;
    std::uint8_t spect;
};

std::shared_ptr<TStar> MakeStars(const std::vector<StarRec>& rows)
{
    std::vector<orvtest::StarRec> recs;
    for (const StarRec& r : rows)
        recs.push_back({0, 0, r.ra, r.dec, static_cast<std::uint16_t>(r.mag), 1, r.spect});
    return orvtest::MakeStars(recs);
}

TEST(HayamiSetup, ConstructorPaletteFontAndPlace)
{
    const plat::Colour expected[] = {
        Rgb(0, 0, 0),       Rgb(255, 0, 0),     Rgb(0, 0, 255),    Rgb(255, 255, 0),
        Rgb(255, 255, 255), Rgb(255, 100, 100), Rgb(255, 128, 80), Rgb(255, 255, 80),
        Rgb(255, 255, 128), Rgb(200, 200, 200), Rgb(80, 255, 255), Rgb(128, 128, 255),
        // the second white is already held
        Rgb(136, 136, 136), Rgb(16, 53, 53), Rgb(112, 16, 16), Rgb(112, 112, 16),
    };
    THayami en(1, 280, 200);
    ASSERT_EQ(en.dib.colCount, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(en.dib.Idx2Col(i), expected[i]) << i;
    EXPECT_EQ(en.dib.width, 280);
    EXPECT_EQ(en.dib.height, 200);
    EXPECT_EQ(en.GetFont(), "Arial");
    EXPECT_EQ(en.GetChar(), 0);
    EXPECT_EQ(en.GetColTbl(), en.dib.GetColTbl());
    EXPECT_EQ(en.GetHdcDIB(), en.dib.hdc);

    THayami jp(0, 10, 10);
    EXPECT_EQ(jp.GetFont(), "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
    EXPECT_EQ(jp.GetChar(), 128);
    jp.SetChar(0);
    jp.SetFont("Courier New");
    jp.SetLng(-1.25);
    jp.SetLat(0.5);
    EXPECT_EQ(jp.GetChar(), 0);
    EXPECT_EQ(jp.GetFont(), "Courier New");
    EXPECT_DOUBLE_EQ(jp.GetLng(), -1.25);
    EXPECT_DOUBLE_EQ(jp.GetLat(), 0.5);
}

TEST(HayamiSetup, StarColoursBySpectralCode)
{
    THayami hay(1, 50, 50);
    const struct {
        int code;
        plat::Colour colour;
    } cases[] = {{1, Rgb(255, 100, 100)}, {2, Rgb(255, 128, 80)},  {3, Rgb(255, 255, 80)},
                 {4, Rgb(255, 255, 128)}, {5, Rgb(200, 200, 200)}, {6, Rgb(80, 255, 255)},
                 {7, Rgb(128, 128, 255)}, {8, Rgb(255, 255, 255)}, {0, Rgb(255, 255, 255)},
                 {255, Rgb(255, 255, 255)}};
    for (const auto& c : cases) {
        unsigned char idx = 99;
        unsigned long col = 0;
        hay.STARsts(static_cast<unsigned char>(c.code), idx, col);
        EXPECT_EQ(col, c.colour) << c.code;
        EXPECT_EQ(hay.dib.Idx2Col(idx), c.colour) << c.code;
    }
}

TEST(HayamiSetup, RingMinMaxAndSign)
{
    // The ring, larger-or-smaller, angle and intersection helpers are the
    // chart fill's (tested with their cases in milkyway_test.cpp).
    orvtest::ExpectFillHelpersOf<THayami>();
    EXPECT_EQ(THayami::Sgn(-0.001), -1);
    EXPECT_EQ(THayami::Sgn(0.0), 0);
    EXPECT_EQ(THayami::Sgn(-0.0), 0);
    EXPECT_EQ(THayami::Sgn(1e-300), 1);
    for (const auto& c : orvtest::kAtnExCases)
        EXPECT_EQ(THayami::AtnEx(c.y, c.x), AtnEx(c.y, c.x)) << c.y << "," << c.x;
}

// The projection puts every point where the geometry of the disc says,
// for places north, south and near the pole and for sizes even and odd.
TEST(HayamiProjection, PointsLieWhereTheDiscGeometrySays)
{
    const struct {
        double latDeg, lst;
        int w, h;
    } views[] = {{35.68333, 1.3, 280, 280}, {-29.0, 4.0, 281, 281}, {52.21667, 0.0, 800, 800},
                 {89.0, 5.5, 280, 280},     {0.0, 2.2, 300, 200}};
    for (const auto& v : views) {
        const double lat = v.latDeg * kDeg;
        for (int altDeg = 0; altDeg <= 90; altDeg += 10) {
            for (int azDeg = 0; azDeg < 360; azDeg += 15) {
                double ra, dec;
                RaDecOf(azDeg * kDeg, altDeg * kDeg, v.lst, lat, ra, dec);
                double z = -1;
                int x = -999, y = -999;
                THayami::HeightG(static_cast<float>(ra), static_cast<float>(dec), v.lst, lat, v.w,
                                 v.h, z, x, y);
                double ex, ey;
                ExpectedPixel(azDeg * kDeg, altDeg * kDeg, v.w, v.h, ex, ey);
                EXPECT_NEAR(z, (90 - altDeg) * kDeg, 1e-5) << v.latDeg << " " << altDeg << " " << azDeg;
                EXPECT_NEAR(x, ex, 1.01) << v.latDeg << " alt " << altDeg << " az " << azDeg;
                EXPECT_NEAR(y, ey, 1.01) << v.latDeg << " alt " << altDeg << " az " << azDeg;
            }
        }
    }
}

TEST(HayamiProjection, ZenithRimAndSouthPoint)
{
    const double lat = 35.68333 * kDeg, lst = 2.0;
    for (int w : {280, 281, 800}) {
        double z = -1;
        int x = -1, y = -1;
        // Declination = latitude on the meridian: the zenith, the centre pixel.
        THayami::HeightG(static_cast<float>(lst), static_cast<float>(lat), lst, lat, w, w, z, x, y);
        EXPECT_NEAR(z, 0, 1e-3);
        EXPECT_EQ(x, w / 2);
        EXPECT_EQ(y, w / 2);
        // Due south on the horizon: the bottom middle.
        THayami::HeightG(static_cast<float>(lst), static_cast<float>(lat - kPi / 2), lst, lat, w, w,
                         z, x, y);
        EXPECT_NEAR(z, kPi / 2, 1e-6);
        EXPECT_EQ(x, w / 2);
        EXPECT_NEAR(y, w, 1) << w;
        // Due north on the horizon: the top middle (the hour angle is pi
        // only to single precision, hence a pixel either way).
        THayami::HeightG(static_cast<float>(lst + kPi), static_cast<float>(kPi / 2 - lat), lst, lat,
                         w, w, z, x, y);
        EXPECT_NEAR(x, w / 2, 1);
        EXPECT_NEAR(y, 0, 1);
        // Horizon points all around lie on the rim.
        for (int az = 0; az < 360; az += 7) {
            double ra, dec;
            RaDecOf(az * kDeg, 0, lst, lat, ra, dec);
            THayami::HeightG(static_cast<float>(ra), static_cast<float>(dec), lst, lat, w, w, z, x, y);
            EXPECT_NEAR(std::hypot(x - w / 2.0, y - w / 2.0), w / 2.0, 1.5) << az;
        }
    }
    // The exact zenith (c rounds to 1) and the nadir (c = -1).
    double z = -1;
    int x = -7, y = -7;
    THayami::HeightG(0.0f, 0.0f, 0.0, 0.0, 280, 200, z, x, y);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 100);
    x = -7;
    y = -7;
    THayami::HeightG(0.0f, 0.0f, kPi, 0.0, 280, 200, z, x, y);
    EXPECT_EQ(z, kPi);
    EXPECT_EQ(x, -7); // left as they were
    EXPECT_EQ(y, -7);
}

TEST(HayamiProjection, GetPositionCentreOutsideAndRoundTrip)
{
    const struct {
        double latDeg, lngDeg, mjd;
        int w;
    } views[] = {{35.68333, 139.5167, 61389.5, 280}, {-29.0, -70.7, 60389.75, 281},
                 {52.21667, 0.1, 63051.125, 800}, {80.0, 20.0, 61000.3, 280}};
    for (const auto& v : views) {
        THayami hay(1, v.w, v.w);
        hay.SetLat(v.latDeg * kDeg);
        hay.SetLng(v.lngDeg * kDeg);
        hay.SetMJD(v.mjd);
        hay.DrawHayami(0);
        const double lat = hay.GetLat(), lst = hay.lst;
        double dec = -9, ra = -9;
        ASSERT_TRUE(hay.GetPosition(v.w / 2, v.w / 2, dec, ra));
        EXPECT_EQ(dec, lat);
        EXPECT_EQ(ra, lst);
        // Outside the circle: corners, and one pixel beyond the rim.
        for (auto p : {std::pair{0, 0}, std::pair{v.w - 1, v.w - 1}, std::pair{v.w / 2, -1},
                       std::pair{v.w / 2 + v.w / 2 + 1, v.w / 2}}) {
            dec = ra = -9;
            EXPECT_FALSE(hay.GetPosition(p.first, p.second, dec, ra)) << p.first << "," << p.second;
            EXPECT_EQ(dec, -9);
        }
        // The top of the rim is on the disc: the northern horizon (for an
        // odd width the rim pixel lies half a pixel inside).
        ASSERT_TRUE(hay.GetPosition(v.w / 2, 0, dec, ra));
        double z;
        int x, y;
        THayami::HeightG(static_cast<float>(ra), static_cast<float>(dec), lst, lat, v.w, v.w, z, x, y);
        EXPECT_NEAR(z, static_cast<double>(v.w / 2) / v.w * kPi, 1e-6);
        // Round trip over the sky: truncation moves a point by at most one
        // pixel in each axis, one pixel being 180/w degrees of zenith distance.
        const double pixel = kPi / v.w;
        for (int altDeg = 1; altDeg <= 89; altDeg += 8) {
            for (int azDeg = 3; azDeg < 360; azDeg += 17) {
                double ra0, dec0;
                RaDecOf(azDeg * kDeg, altDeg * kDeg, lst, lat, ra0, dec0);
                THayami::HeightG(static_cast<float>(ra0), static_cast<float>(dec0), lst, lat, v.w, v.w,
                                 z, x, y);
                double ra1 = -9, dec1 = -9;
                ASSERT_TRUE(hay.GetPosition(x, y, dec1, ra1)) << altDeg << " " << azDeg;
                EXPECT_GE(ra1, 0);
                EXPECT_LT(ra1, 2 * kPi);
                EXPECT_LE(Separation(ra0, dec0, ra1, dec1), std::sqrt(2.0) * pixel)
                    << v.latDeg << " alt " << altDeg << " az " << azDeg;
            }
        }
    }
}

TEST(HayamiProjection, GetPositionBeforeAnySurfaceIsRefused)
{
    THayami hay(1, 0, 0);
    double dec = -9, ra = -9;
    EXPECT_FALSE(hay.GetPosition(0, 0, dec, ra));
    hay.DrawHayami(1); // nothing to draw into; must not touch memory
    EXPECT_FALSE(hay.GetPosition(0, 0, dec, ra));
}

// Stars by magnitude code: the four sizes and the limit, each star placed
// at a known altitude and azimuth, far apart from the others.
TEST(HayamiStars, SizesColoursAndLimits)
{
    const double lat = 35.0 * kDeg, lst = 1.0;
    const int w = 400;
    struct Case {
        int mag;
        int spect;
        double az, alt; // degrees
        int shape;      // 0 none, 1 dot, 2 block, 3 plus, 4 circle
    } cases[] = {
        {490, 5, 0, 60, 0},  {9999, 5, 45, 60, 0}, {489, 1, 90, 60, 1}, {350, 2, 135, 60, 1},
        {349, 3, 180, 60, 2}, {250, 4, 225, 60, 2}, {249, 6, 270, 60, 3}, {150, 7, 315, 60, 3},
        {149, 8, 0, 20, 4},  {-146, 5, 90, 20, 4}, {100, 5, 180, 20, 4}, {100, 5, 270, -2, 0},
    };
    std::vector<StarRec> recs;
    for (const Case& c : cases) {
        double ra, dec;
        RaDecOf(c.az * kDeg, c.alt * kDeg, lst, lat, ra, dec);
        recs.push_back({static_cast<float>(ra), static_cast<float>(dec), static_cast<std::int16_t>(c.mag),
                        static_cast<std::uint8_t>(c.spect)});
    }
    auto stars = MakeStars(recs);
    ASSERT_EQ(stars->count, static_cast<int>(recs.size()));
    THayami hay(1, w, w);
    hay.SetLat(lat);
    hay.star = stars.get();
    Blank(hay, lst);
    hay.DrawStar();
    const plat::Colour black = Rgb(0, 0, 0);
    int lit = 0;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const Case& c = cases[i];
        double z;
        int x = -100, y = -100;
        THayami::HeightG(recs[i].ra, recs[i].dec, lst, lat, w, w, z, x, y);
        unsigned char idx;
        unsigned long col;
        hay.STARsts(static_cast<unsigned char>(c.spect), idx, col);
        auto at = [&](int dx, int dy) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= w || py >= w)
                return black;
            return PixelColour(hay, px, py);
        };
        int around = 0; // star-coloured pixels in the 9 x 9 box
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                around += at(dx, dy) == col;
        lit += around;
        const std::string what = "mag " + std::to_string(c.mag);
        switch (c.shape) {
        case 0:
            EXPECT_EQ(around, 0) << what;
            break;
        case 1:
            EXPECT_EQ(around, 1) << what;
            EXPECT_EQ(at(0, 0), col) << what;
            break;
        case 2:
            EXPECT_EQ(around, 4) << what;
            for (auto d : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
                EXPECT_EQ(at(d.first, d.second), col) << what;
            break;
        case 3:
            EXPECT_EQ(around, 5) << what;
            for (auto d : {std::pair{0, 0}, std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1},
                           std::pair{0, 1}})
                EXPECT_EQ(at(d.first, d.second), col) << what;
            break;
        case 4:
            // A filled disc about the star, reaching two pixels out each way
            // and no further than three.
            EXPECT_GT(around, 9) << what;
            for (auto d : {std::pair{0, 0}, std::pair{-2, 0}, std::pair{2, 0}, std::pair{0, -2},
                           std::pair{0, 2}, std::pair{1, 1}, std::pair{-1, -1}})
                EXPECT_EQ(at(d.first, d.second), col) << what;
            for (auto d : {std::pair{-3, 0}, std::pair{4, 0}, std::pair{0, -3}, std::pair{0, 4}})
                EXPECT_NE(at(d.first, d.second), col) << what;
            break;
        }
    }
    // Nothing else was drawn.
    int all = 0;
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            all += PixelColour(hay, x, y) != black;
    EXPECT_EQ(all, lit);
}

TEST(HayamiStars, StarsNearTheTopOrBottomRowAreSkipped)
{
    // A star exactly on the meridian at the northern horizon falls on row 0,
    // which the layer leaves out; one on the last row likewise.
    const double lat = 30.0 * kDeg, lst = 0.5;
    std::vector<StarRec> recs = {
        {static_cast<float>(lst + kPi), static_cast<float>(kPi / 2 - lat + 1e-4), 100, 5},
    };
    auto stars = MakeStars(recs);
    THayami hay(1, 200, 200);
    hay.SetLat(lat);
    hay.star = stars.get();
    Blank(hay, lst);
    double z;
    int x, y;
    THayami::HeightG(recs[0].ra, recs[0].dec, lst, lat, 200, 200, z, x, y);
    ASSERT_LT(z, kPi / 2);
    ASSERT_EQ(y, 0);
    hay.DrawStar();
    EXPECT_EQ(CountColour(hay, Rgb(200, 200, 200)), 0);
}

// Rim, poles, compass and the clip on a chart with nothing else in it.
TEST(HayamiLayers, RimOnlyWithBitZeroAndCornersAlwaysBlack)
{
    const int w = 300;
    const plat::Colour red = Rgb(255, 0, 0), black = Rgb(0, 0, 0);
    for (int flags : {0, 1, 2, 3}) {
        THayami hay(1, w, w);
        hay.SetLat(40 * kDeg);
        hay.SetMJD(61389.5);
        hay.DrawHayami(flags);
        // Red pixels on the rim ring away from the compass ticks and letters.
        int rimRed = 0;
        int outsideLit = 0;
        for (int y = 0; y < w; ++y) {
            for (int x = 0; x < w; ++x) {
                const double r = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - w / 2.0);
                const bool nearMark = std::abs(x - w / 2) < 20 || std::abs(y - w / 2) < 20;
                const plat::Colour c = PixelColour(hay, x, y);
                if (r > w / 2.0 - 3 && !nearMark)
                    rimRed += c == red;
                if (r > w / 2.0 + 0.5)
                    outsideLit += c != black;
            }
        }
        if (flags & 1)
            EXPECT_GT(rimRed, static_cast<int>(0.6 * (2 * kPi * (w / 2.0) - 160))) << flags;
        else
            EXPECT_EQ(rimRed, 0) << flags;
        EXPECT_EQ(outsideLit, 0) << flags;
    }
}

// The rim is kept for the disc's size: redraws at other times, with and
// without the rim, and at another ratio give the discs a fresh planisphere
// draws.
TEST(HayamiLayers, RedrawsEqualFreshDiscs)
{
    struct Step {
        double mjd;
        int flags;
        double ratio;
    };
    const Step steps[] = {{61389.5, 1, 1},  {61389.5, 1, 1}, {61389.5, 1, 1}, {61389.6, 1, 1},
                          {61389.6, 0, 1},  {61389.6, 1, 1}, {61389.6, 1, 2}, {61389.6, 1, 2},
                          {61389.6, 1, 2},  {61389.7, 1, 2}};
    const int w = 200;
    THayami kept(1, w, w);
    kept.SetLat(35.5 * kDeg);
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << st.mjd << " flags " << st.flags << " ratio " << st.ratio);
        THayami fresh(1, w, w);
        fresh.SetLat(35.5 * kDeg);
        fresh.SetRatio(st.ratio);
        fresh.SetMJD(st.mjd);
        fresh.DrawHayami(st.flags);
        kept.SetRatio(st.ratio);
        kept.SetMJD(st.mjd);
        kept.DrawHayami(st.flags);
        const std::size_t n = static_cast<std::size_t>(kept.dib.stride) * kept.dib.height;
        EXPECT_EQ(0, std::memcmp(kept.dib.bits, fresh.dib.bits, n));
    }
}

TEST(HayamiLayers, MilkyWayReachesBeyondTheRimUntilTheClip)
{
    const int w = 280;
    THayami hay(1, w, w);
    hay.SetLat(35.68333 * kDeg);
    hay.SetLng(139.5167 * kDeg);
    hay.SetMJD(61389.5);
    const double lst = TMjd::LSTime(61389.5, 139.5167 * kDeg);
    Blank(hay, lst);
    hay.DrawMilkyway();
    const plat::Colour milky = Rgb(16, 53, 53);
    int inside = 0, outside = 0;
    for (int y = 0; y < w; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool in = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - w / 2.0) < w / 2.0 - 1;
            const bool out = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - w / 2.0) > w / 2.0 + 1;
            if (PixelColour(hay, x, y) == milky) {
                inside += in;
                outside += out;
            }
        }
    }
    // The band is a great circle: part of it is always up, and the fill goes
    // on to 30 degrees below the horizon.
    EXPECT_GT(inside, 500);
    EXPECT_GT(outside, 50);
    hay.DrawHayamiClip();
    int after = 0;
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(x + 0.5 - w / 2.0, y + 0.5 - w / 2.0) > w / 2.0 + 1)
                after += PixelColour(hay, x, y) != Rgb(0, 0, 0);
    EXPECT_EQ(after, 0);
}

TEST(HayamiLayers, MilkyWayOutlinePointsOutsideAreBrokenBeyond120Degrees)
{
    // A synthetic outline: a small square about the zenith is filled; the same
    // square about the nadir (more than 120 degrees away) draws nothing.
    const int w = 200;
    const double lat = 0.0, lst = 1.0;
    THayami hay(1, w, w);
    hay.SetLat(lat);
    const plat::Colour milky = Rgb(16, 53, 53);
    struct Case {
        double ra0;
        bool drawn;
    } cases[] = {{lst, true}, {lst + kPi, false}};
    for (const Case& c : cases) {
        const double d = 10 * kDeg;
        const double ras[4] = {c.ra0 - d, c.ra0 + d, c.ra0 + d, c.ra0 - d};
        const double decs[4] = {-d, -d, d, d};
        hay.milky.count1 = 4;
        hay.milky.count2 = 4;
        for (int k = 0; k < 4; ++k) {
            hay.milky.ra1[k] = hay.milky.ra2[k] = ras[k];
            hay.milky.dec1[k] = hay.milky.dec2[k] = decs[k];
        }
        Blank(hay, lst);
        hay.DrawMilkyway();
        const int n = CountColour(hay, milky);
        if (c.drawn) {
            // About 20 x 20 degrees = 22 x 22 pixels at 0.9 degrees a pixel.
            EXPECT_GT(n, 400);
            EXPECT_LT(n, 600);
            EXPECT_EQ(PixelColour(hay, w / 2, w / 2), milky);
        } else {
            EXPECT_EQ(n, 0);
        }
    }
}

TEST(HayamiLayers, EquatorRunsThroughTheEquinoxButTheEclipticBreaks)
{
    // The autumnal equinox (ra = pi) high in the south for a place at 10 N.
    const int w = 800;
    const double lat = 10 * kDeg, lst = kPi;
    THayami hay(1, w, w);
    hay.SetLat(lat);
    auto mid = [&](double ra1, double dec1, double ra2, double dec2, int& x, int& y) {
        double z;
        int x1, y1, x2, y2;
        THayami::HeightG(static_cast<float>(ra1), static_cast<float>(dec1), lst, lat, w, w, z, x1, y1);
        THayami::HeightG(static_cast<float>(ra2), static_cast<float>(dec2), lst, lat, w, w, z, x2, y2);
        x = (x1 + x2) / 2;
        y = (y1 + y2) / 2;
    };
    const double mjd = 51544;
    const double tanEps = std::tan(23.439291 * kDeg);
    auto eclDec = [&](double ra) { return std::atan(tanEps * std::sin(ra)); };
    // Consecutive traced points around ra = pi are 0.01 + 0.02 k: 3.13, 3.15.
    const double a = 0.01 + 0.02 * 156, b = a + 0.02, before = a - 0.02;
    ASSERT_LT(a, kPi);
    ASSERT_GT(b, kPi);
    int x, y;

    Blank(hay, lst);
    hay.DrawEcliptic(mjd);
    const plat::Colour ecl = Rgb(112, 112, 16);
    // Pixels of a colour in the 3 x 3 box about (x, y).
    auto near = [&](int x0, int y0, plat::Colour c) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                n += PixelColour(hay, x0 + dx, y0 + dy) == c;
        return n;
    };
    mid(a, eclDec(a), b, eclDec(b), x, y);
    EXPECT_EQ(near(x, y, ecl), 0) << "the ecliptic is broken at the equinox";
    mid(before, eclDec(before), a, eclDec(a), x, y);
    EXPECT_GT(near(x, y, ecl), 0);
    EXPECT_GT(CountColour(hay, ecl), 600);

    Blank(hay, lst);
    hay.DrawEquator();
    const plat::Colour equ = Rgb(112, 16, 16);
    mid(a, 0, b, 0, x, y);
    EXPECT_GT(near(x, y, equ), 0);
    // The equator meets the horizon due east and due west; the last traced
    // point lies within one step (about 6 pixels here) of the rim.
    int east = 0, west = 0;
    for (int yy = w / 2 - 3; yy <= w / 2 + 3; ++yy)
        for (int k = 0; k < 8; ++k) {
            east += PixelColour(hay, k, yy) == equ;
            west += PixelColour(hay, w - 1 - k, yy) == equ;
        }
    EXPECT_GT(east, 0);
    EXPECT_GT(west, 0);
    // Nothing of it lies beyond the horizon.
    int beyond = 0;
    for (int yy = 0; yy < w; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (std::hypot(xx + 0.5 - w / 2.0, yy + 0.5 - w / 2.0) > w / 2.0 + 2)
                beyond += PixelColour(hay, xx, yy) == equ;
    EXPECT_EQ(beyond, 0);
}

TEST(HayamiLayers, PolesAreMarkedOnlyAboveTheHorizon)
{
    const int w = 300;
    const plat::Colour red = Rgb(255, 0, 0);
    const struct {
        double latDeg;
        bool north, south;
    } cases[] = {{40, true, false}, {-30, false, true}};
    for (const auto& c : cases) {
        THayami hay(1, w, w);
        hay.SetLat(c.latDeg * kDeg);
        Blank(hay, 0.7);
        hay.DrawPole();
        // The pole stands on the meridian at altitude |lat|, the visible one
        // above the centre in the north and below it in the south.
        const int arm = w / 50;
        for (int k = 0; k < 2; ++k) {
            const bool shown = k == 0 ? c.north : c.south;
            double z;
            int x = 0, y = 0;
            THayami::HeightG(0.0f, static_cast<float>(k == 0 ? kPi / 2 : -kPi / 2), 0.7,
                             c.latDeg * kDeg, w, w, z, x, y);
            if (shown) {
                EXPECT_NEAR(x, w / 2, 1);
                EXPECT_NEAR(y, w / 2 + (k == 0 ? -1 : 1) * (90 - std::fabs(c.latDeg)) / 180 * w, 1);
            }
            // Both arms of the X, from end to end (the far ends excluded).
            for (auto d : {std::pair{0, 0}, std::pair{-arm, -arm}, std::pair{arm - 1, arm - 1},
                           std::pair{-arm, arm}, std::pair{arm - 1, -arm + 1}}) {
                const int px = x + d.first, py = y + d.second;
                const bool red0 = px >= 0 && py >= 0 && px < w && py < w && PixelColour(hay, px, py) == red;
                EXPECT_EQ(red0, shown) << c.latDeg << " pole " << k;
            }
        }
        EXPECT_GE(CountColour(hay, red), 4 * arm - 2);
        EXPECT_LE(CountColour(hay, red), 4 * arm + 2);
    }
}

// A body below the horizon does not show; one above it does, with its name.
TEST(HayamiBodies, SunAboveAndBelowTheHorizon)
{
    const int w = 280;
    const plat::Colour sunColour = Rgb(255, 100, 100), nameColour = Rgb(200, 200, 200);
    const struct {
        double mjd;
        bool up;
    } cases[] = {{61389.125, true}, {61389.625, false}}; // Tokyo: 12h and 24h local
    for (const auto& c : cases) {
        THayami hay(1, w, w);
        hay.SetLat(35.68333 * kDeg);
        hay.SetLng(139.5167 * kDeg);
        hay.SetMJD(c.mjd);
        TSun sun;
        hay.body[BODY_SUN] = &sun;
        hay.DrawHayami(1);
        const auto& s = hay.spot[8];
        ASSERT_TRUE(s.present);
        EXPECT_EQ(s.z < kPi / 2, c.up);
        EXPECT_EQ(CountColour(hay, sunColour) > 50, c.up) << c.mjd;
        if (c.up) {
            EXPECT_EQ(PixelColour(hay, s.x, s.y), sunColour);
            // The name "SUN" starts five pixels to the right.
            int name = 0;
            for (int y = s.y; y < s.y + 12; ++y)
                for (int x = s.x + 5; x < s.x + 40 && x < w; ++x)
                    name += PixelColour(hay, x, y) == nameColour;
            EXPECT_GT(name, 5);
        } else {
            EXPECT_EQ(CountColour(hay, sunColour), 0);
            EXPECT_EQ(CountColour(hay, nameColour), 0);
        }
    }
}

TEST(HayamiBodies, EveryBodyIsComputedForThePlanispheresInstant)
{
    THayami hay(1, 200, 200);
    TMercury me;
    TVenus ve;
    TMars ma;
    TUranus ur;
    TNeptune ne;
    TPluto pl;
    TSun su;
    TMoon mo;
    hay.body[BODY_MERCURY] = &me;
    hay.body[BODY_VENUS] = &ve;
    hay.body[BODY_MARS] = &ma;
    hay.body[BODY_URANUS] = &ur;
    hay.body[BODY_NEPTUNE] = &ne;
    hay.body[BODY_PLUTO] = &pl;
    hay.body[BODY_SUN] = &su;
    hay.body[BODY_MOON] = &mo;
    hay.SetMJD(60000.25);
    hay.DrawHayami(0);
    TMoon ref;
    ref.SetMjd(60000.25);
    EXPECT_EQ(mo.Ra, ref.Ra);
    EXPECT_EQ(mo.Dec, ref.Dec);
    // Jupiter and Saturn are absent and skipped; the others are placed.
    EXPECT_FALSE(hay.spot[3].present);
    EXPECT_FALSE(hay.spot[4].present);
    for (int k : {0, 1, 2, 5, 6, 7, 8, 9})
        EXPECT_TRUE(hay.spot[k].present) << k;
    EXPECT_STREQ(hay.spot[9].name, "MOON");
}

TEST(HayamiBodies, NamesDownToFiveDegreesBelowTheHorizon)
{
    // Follow the Sun down after sunset in Tokyo: its name is written while it
    // is less than 95 degrees from the zenith, not after.
    const int w = 280;
    const plat::Colour nameColour = Rgb(200, 200, 200);
    bool sawNear = false, sawFar = false;
    for (double mjd = 61389.30; mjd < 61389.45; mjd += 1.0 / 288) {
        THayami hay(1, w, w);
        hay.SetLat(35.68333 * kDeg);
        hay.SetLng(139.5167 * kDeg);
        hay.SetMJD(mjd);
        TSun sun;
        hay.body[BODY_SUN] = &sun;
        Blank(hay, TMjd::LSTime(mjd, hay.GetLng()));
        hay.DrawPlanet();
        const double z = hay.spot[8].z;
        if (z <= kPi / 2)
            continue;
        Blank(hay, hay.lst);
        hay.DrawPlanetNam();
        const int name = CountColour(hay, nameColour);
        if (z < THayami::kLabelZ) {
            EXPECT_GT(name, 0) << z / kDeg; // part of it may fall off the surface
            sawNear = true;
        } else {
            EXPECT_EQ(name, 0) << z / kDeg;
            sawFar = true;
        }
    }
    EXPECT_TRUE(sawNear);
    EXPECT_TRUE(sawFar);
}

TEST(HayamiLayers, DrawRgnFramesARegion)
{
    THayami hay(1, 40, 30);
    Blank(hay, 0);
    const plat::Region rgn = plat::Region::FromRect(5, 6, 25, 20);
    for (int thick : {1, 2}) {
        hay.dib.FillIdx(0);
        hay.DrawRgn(rgn, Rgb(255, 255, 0), thick);
        const plat::Colour yellow = Rgb(255, 255, 0);
        // Every edge pixel of the region, `thick` deep, and nothing else.
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool in = x >= 5 && x < 25 && y >= 6 && y < 20;
                const bool edge = in && (x < 5 + thick || x >= 25 - thick || y < 6 + thick || y >= 20 - thick);
                EXPECT_EQ(PixelColour(hay, x, y) == yellow, edge) << thick << " " << x << "," << y;
            }
        }
    }
}

} // namespace
