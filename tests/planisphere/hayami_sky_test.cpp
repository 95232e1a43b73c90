// The planisphere against the real sky: the catalogue's Polaris, the
// bodies against an outside reference (PyEphem, tools/
// make_planisphere_fixture.py), and pictures of the three default places.
#include "planisphere/hayami.h"
#include "platform/constants.h"

#include "astro/mjd.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"
#include "platform/qt/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <QImage>

namespace {

struct FixtureRow {
    int place;
    double mjd;
    int body;
    double alt, az; // degrees
};
const FixtureRow kFixture[] = {
#include "data/planisphere_fixture.inc"
};

struct Place {
    const char* name;
    const char* file;
    double lngDeg, latDeg;
};
// The three default places of the system file.
const Place kPlaces[3] = {
    {"Old Greenwich Observatory", "planisphere_greenwich.png", 0.1, 52.21667},
    {"Top of Mt.LasCampanas", "planisphere_lascampanas.png", -70.7, -29.0},
    {"MusashinoPark,Tokyo", "planisphere_tokyo.png", 139.5167, 35.68333},
};

std::string StarFile() { return std::string(ORV_SOURCE_DIR) + "/data/Star.dat"; }

// Every body of the sky, owned here as the main window owns them.
struct Bodies : sBodySet {
    void AttachTo(THayami& h) { List(h.body); }
};

// The disc of a place at an instant, with its rim, the stars and bodies.
void DrawSky(THayami& hay, const Place& p, double mjd, TStar& stars, Bodies& b)
{
    hay.SetLng(p.lngDeg * kDeg);
    hay.SetLat(p.latDeg * kDeg);
    hay.SetMJD(mjd);
    hay.star = &stars;
    b.AttachTo(hay);
    hay.DrawHayami(1);
}

plat::Colour PixelColour(THayami& hay, int x, int y)
{
    return static_cast<plat::Colour>(
        hay.dib.Idx2Col(hay.dib.bits[static_cast<std::size_t>(y) * hay.dib.stride + x]));
}

TEST(HayamiSky, PolarisStandsAtTheLatitudeOfTokyo)
{
    TStar stars(StarFile().c_str());
    ASSERT_GT(stars.count, 1000) << "data/Star.dat";
    int k = -1;
    for (int i = 0; i < stars.namedCount; ++i)
        if (std::strcmp(stars.nameSci[i], "Polaris") == 0)
            k = i;
    ASSERT_GE(k, 0);
    ASSERT_GE(stars.index[k], 0);
    const sCatStar polaris = stars.Record(stars.index[k]);
    EXPECT_LT(polaris.mag, 250);

    const Place& tokyo = kPlaces[2];
    for (double mjd : {61389.5, 61389.75, 61390.0, 61390.25}) {
        for (int w : {280, 800}) {
            THayami hay(1, w, w);
            hay.SetLng(tokyo.lngDeg * kDeg);
            hay.SetLat(tokyo.latDeg * kDeg);
            hay.SetMJD(mjd);
            hay.star = &stars;
            hay.DrawHayami(1);
            double z;
            int x = -1, y = -1;
            THayami::HeightG(polaris.ra, polaris.dec, hay.lst, hay.GetLat(), w, w, z, x, y);
            // Altitude from the disc: the distance from the centre is the
            // zenith distance at 180 degrees per width.
            const double r = std::hypot(x - w / 2.0, y - w / 2.0);
            const double alt = 90 - r / w * 180;
            EXPECT_NEAR(alt, tokyo.latDeg, 1.0) << mjd << " " << w;
            // Above the centre: north is up.
            EXPECT_LT(y, w / 2);
            EXPECT_NEAR(x, w / 2, w / 2 * std::sin(1.5 * kDeg) + 1);
            // And a click there names Polaris again.
            double dec = 0, ra = 0;
            ASSERT_TRUE(hay.GetPosition(x, y, dec, ra));
            const double sep = std::acos(std::fmin(
                1.0, std::sin(dec) * std::sin(polaris.dec) +
                         std::cos(dec) * std::cos(polaris.dec) * std::cos(ra - polaris.ra)));
            EXPECT_LT(sep, 1.5 * kPi / w) << mjd << " " << w;
        }
    }
}

// Each body's pixel against PyEphem's altitude and azimuth at the same
// instant and place (no refraction): within two pixels.
TEST(HayamiSky, BodiesLieWherePyEphemPutsThem)
{
    int checked = 0;
    for (int w : {280, 800}) {
        for (const FixtureRow& row : kFixture) {
            const Place& p = kPlaces[row.place];
            THayami hay(1, w, w);
            hay.SetLng(p.lngDeg * kDeg);
            hay.SetLat(p.latDeg * kDeg);
            hay.SetMJD(row.mjd);
            Bodies b;
            b.AttachTo(hay);
            hay.DrawHayami(0);
            const auto& s = hay.spot[row.body];
            ASSERT_TRUE(s.present);
            // Two pixels; Pluto's fixed elements are good to about a degree
            // only (the bound its own accuracy test allows).
            const double tol = row.body == 7 ? 1.5 * w / 180.0 : 2.0;
            EXPECT_NEAR(s.z, (90 - row.alt) * kDeg, tol * kPi / w)
                << p.name << " " << row.mjd << " body " << row.body;
            if (row.alt < 0)
                continue;
            const double zr = (90 - row.alt) * kDeg;
            const double ex = w / 2.0 - zr / kPi * w * std::sin(row.az * kDeg);
            const double ey = w / 2.0 - zr / kPi * w * std::cos(row.az * kDeg);
            // The pixel is the truncation of the exact point: up to one more.
            EXPECT_NEAR(s.x, ex - 0.5, tol + 0.5) << p.name << " " << row.mjd << " body " << row.body;
            EXPECT_NEAR(s.y, ey - 0.5, tol + 0.5) << p.name << " " << row.mjd << " body " << row.body;
            ++checked;
        }
    }
    EXPECT_GT(checked, 60);
}

// Equatorial position of galactic longitude l and latitude b (degrees).
void GalToEq(double l, double b, double& ra, double& dec)
{
    const double ngpRa = 192.85948 * kDeg, ngpDec = 27.12825 * kDeg, lNcp = 122.93192 * kDeg;
    const double lr = l * kDeg, br = b * kDeg;
    const double sd = std::sin(br) * std::sin(ngpDec) + std::cos(br) * std::cos(ngpDec) * std::cos(lNcp - lr);
    dec = std::asin(sd);
    const double y = std::cos(br) * std::sin(lNcp - lr);
    const double x = std::sin(br) * std::cos(ngpDec) - std::cos(br) * std::sin(ngpDec) * std::cos(lNcp - lr);
    ra = std::fmod(ngpRa + std::atan2(y, x) + 4 * kPi, 2 * kPi);
}

// The Milky Way layer covers the galactic equator wherever it is up and
// leaves the sky far from it (galactic latitude 60 degrees and more) dark.
TEST(HayamiSky, MilkyWayCoversTheGalacticEquatorOnly)
{
    const int w = 400;
    const plat::Colour milky = plat::Rgb(16, 53, 53);
    int onBand = 0, offBand = 0;
    for (const Place& p : kPlaces) {
        // Instants through a year at changing hours.
        for (double mjd = 61389.5; mjd < 61389.5 + 365; mjd += 365.0 / 29) {
            THayami hay(1, w, w);
            hay.SetLng(p.lngDeg * kDeg);
            hay.SetLat(p.latDeg * kDeg);
            hay.width = w;
            hay.height = w;
            hay.lst = TMjd::LSTime(mjd, p.lngDeg * kDeg);
            hay.dib.FillIdx(0);
            hay.DrawMilkyway();
            for (int l = 0; l < 360; l += 10) {
                for (int b : {0, 60, 75, 90, -60, -75, -90}) {
                    // Near l = 150 the band's faint outline runs a few
                    // degrees south of the plane, leaving the plane outside.
                    if (b == 0 && l == 150)
                        continue;
                    double ra, dec, z;
                    int x = -1, y = -1;
                    GalToEq(l, b, ra, dec);
                    THayami::HeightG(static_cast<float>(ra), static_cast<float>(dec), hay.lst,
                                     hay.GetLat(), w, w, z, x, y);
                    if (z > 85 * kDeg)
                        continue;
                    const bool filled = PixelColour(hay, x, y) == milky;
                    EXPECT_EQ(filled, b == 0) << p.name << " " << mjd << " l " << l << " b " << b;
                    (b == 0 ? onBand : offBand) += 1;
                }
            }
        }
    }
    EXPECT_GT(onBand, 100);
    EXPECT_GT(offBand, 100);
}

// The three default places at one instant, written as pictures for a
// person to look at, at the size the main window uses and a large one.
// No name is written over another or cut by the rim; every body down to
// 5 degrees below the horizon keeps its name (bodies come before the
// constellations). December 2026 puts Saturn and Neptune 5 degrees apart.
TEST(HayamiSky, NamesNeitherOverlapNorCrossTheRim)
{
    TStar stars(StarFile().c_str());
    ASSERT_GT(stars.count, 1000);
    for (int lang : {1, 0}) {
        for (const Place& p : kPlaces) {
            for (double mjd : {61389.5, 61389.8333333}) {
                for (int w : {280, 800}) {
                    SCOPED_TRACE(std::string(p.name) + " " + std::to_string(mjd) + " " +
                                 std::to_string(w) + " language " + std::to_string(lang));
                    THayami hay(lang, w, w);
                    Bodies b;
                    DrawSky(hay, p, mjd, stars, b);
                    std::vector<THayami::NameBox> all = hay.BodyNames();
                    const auto& cons = hay.ConstellationNames();
                    all.insert(all.end(), cons.begin(), cons.end());
                    EXPECT_GT(cons.size(), 15u);
                    const double c = (w - 1) / 2.0;
                    // The compass letters' cells, beside the rim's ticks.
                    const int m = w / 2;
                    const THayami::NameBox letters[] = {{5, m - 6, 10, 14, "E"},
                                                        {w - 14, m - 6, 10, 14, "W"},
                                                        {m - 3, 3, 10, 14, "N"},
                                                        {m - 3, w - 16, 10, 14, "S"}};
                    const std::size_t names = all.size();
                    all.insert(all.end(), std::begin(letters), std::end(letters));
                    for (std::size_t i = 0; i < names; ++i) {
                        const THayami::NameBox& a = all[i];
                        for (int px : {a.x, a.x + a.w - 1})
                            for (int py : {a.y, a.y + a.h - 1})
                                EXPECT_LE(std::hypot(px - c, py - c), c + 1e-9) << a.text;
                        for (std::size_t j = i + 1; j < all.size(); ++j) {
                            const THayami::NameBox& o = all[j];
                            EXPECT_FALSE(a.x < o.x + o.w && o.x < a.x + a.w && a.y < o.y + o.h &&
                                         o.y < a.y + a.h)
                                << a.text << " / " << o.text;
                        }
                    }
                    int labelled = 0;
                    for (const THayami::BodySpot& s : hay.spot)
                        labelled += s.present && s.z < THayami::kLabelZ;
                    EXPECT_EQ(static_cast<int>(hay.BodyNames().size()), labelled);
                    if (lang == 1 && w == 280 && std::strcmp(p.file, "planisphere_tokyo.png") == 0) {
                        const QImage img = plat::IndexedImage(hay.dib.bits, w, w, hay.dib.stride,
                                                              hay.dib.colTbl, hay.dib.colCount);
                        const QString file = mjd > 61389.8 ? "/planisphere_names_tokyo_05h.png"
                                                           : "/planisphere_names_tokyo_21h.png";
                        EXPECT_TRUE(img.scaled(w * 3, w * 3).save(QString(ORV_TEST_OUT) + file, "PNG"));
                    }
                }
            }
        }
    }
}

TEST(HayamiSky, PicturesOfTheThreeDefaultPlaces)
{
    TStar stars(StarFile().c_str());
    ASSERT_GT(stars.count, 1000);
    const double mjd = 61389.5; // 2026-12-15 12h UT
    for (int lang : {1, 0}) {
        for (const Place& p : kPlaces) {
            for (int w : {280, 800}) {
                THayami hay(lang, w, w);
                Bodies b;
                DrawSky(hay, p, mjd, stars, b);
                // Plenty of stars in the disc, none outside it.
                int lit = 0, outside = 0;
                for (int y = 0; y < w; ++y)
                    for (int x = 0; x < w; ++x) {
                        const bool on = PixelColour(hay, x, y) != 0;
                        if (std::hypot(x + 0.5 - w / 2.0, y + 0.5 - w / 2.0) > w / 2.0 + 0.5)
                            outside += on;
                        else
                            lit += on;
                    }
                EXPECT_GT(lit, w * w / 20) << p.name;
                EXPECT_EQ(outside, 0) << p.name;
                // Constellation names in their grey, in either language.
                int names = 0;
                for (int y = 0; y < w; ++y)
                    for (int x = 0; x < w; ++x)
                        names += PixelColour(hay, x, y) == plat::Rgb(136, 136, 136);
                EXPECT_GT(names, 300) << p.name << " language " << lang;
                // Stars in their class colours (the grey of class A and the
                // white of unknown classes are shared with names), the
                // figures in blue, and the compass letters in red beside
                // the rim's four ticks.
                const plat::Colour starColours[] = {
                    plat::Rgb(255, 100, 100), plat::Rgb(255, 128, 80), plat::Rgb(255, 255, 80),
                    plat::Rgb(255, 255, 128), plat::Rgb(80, 255, 255), plat::Rgb(128, 128, 255)};
                int starPixels = 0, figure = 0;
                for (int y = 0; y < w; ++y)
                    for (int x = 0; x < w; ++x) {
                        const plat::Colour c = PixelColour(hay, x, y);
                        for (plat::Colour sc : starColours)
                            starPixels += c == sc;
                        figure += c == plat::Rgb(0, 0, 255);
                    }
                EXPECT_GT(starPixels, w / 2) << p.name;
                EXPECT_GT(figure, w) << p.name;
                const int mx = w / 2, my = w / 2;
                const struct {
                    char letter;
                    int x0, y0, x1, y1;
                } letters[] = {{'E', 5, my - 6, 14, my + 8},
                               {'W', w - 14, my - 6, w - 6, my + 8},
                               {'N', mx - 3, 5, mx + 7, 16},
                               {'S', mx - 3, w - 16, mx + 7, w - 6}};
                for (const auto& l : letters) {
                    int red = 0;
                    for (int y = l.y0; y <= l.y1; ++y)
                        for (int x = l.x0; x <= l.x1; ++x)
                            red += PixelColour(hay, x, y) == plat::Rgb(255, 0, 0);
                    EXPECT_GE(red, 5) << p.name << " letter " << l.letter;
                }
                std::string name = p.file;
                if (w != 280)
                    name.insert(name.size() - 4, "_" + std::to_string(w));
                if (lang == 0)
                    name.insert(name.size() - 4, "_jp");
                const QImage img = plat::IndexedImage(hay.dib.bits, w, w, hay.dib.stride,
                                                      hay.GetColTbl(), hay.dib.colCount);
                EXPECT_TRUE(img.save(QString::fromStdString(std::string(ORV_TEST_OUT) + "/" + name)))
                    << name;
            }
        }
    }
}

} // namespace
