// Charts drawn with the shipped catalogue, written as pictures for a person
// to look at (ORV_TEST_OUT), with coarse checks of what they must show.
#include "astro/mjd.h"
#include "platform/constants.h"
#include "catalog/star.h"
#include "platform/qt/image.h"
#include "render/atlas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

const TStar& Catalogue()
{
    static const TStar star((std::string(ORV_SOURCE_DIR) + "/data/Star.dat").c_str());
    return star;
}

double FixedMjd()
{
    TMjd t;
    t.SetNow(2026, 12, 15, 0, 0, 0, 0.0, 0);
    return t.GetMJD();
}

// Draws a chart with the main window's default switches.
void Draw(TAtlas& a, double raH, double decD, int scale)
{
    a.star = const_cast<TStar*>(&Catalogue());
    a.SetChar(0);
    a.SetFont("Arial");
    a.SetMJD(FixedMjd());
    a.SetWidth(a.surfW);
    a.SetHeight(a.surfH);
    a.SetScale(scale);
    a.SetSens(0);
    a.SetRa(raH * kPi / 12);
    a.SetDec(decD * kPi / 180);
    a.SetMilkyway(1);
    a.SetConstellation(1);
    a.SetBayer(0);
    a.SetFlamsteed(0);
    a.SetStarName(1);
    a.SetNebula(0);
    a.SetGrid(1);
    a.SetRealistic(1);
    a.DrawAtlas();
}

void Save(TAtlas& a, const char* name)
{
    QImage img = plat::IndexedImage(a.dib.bits, a.width, a.height, a.dib.stride, a.GetColTbl(), 256);
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(img.save(QString(ORV_TEST_OUT) + "/" + name, "PNG"));
}

double Share(const TAtlas& a, std::uint8_t idx)
{
    long n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            n += a.dib.bits[static_cast<std::size_t>(y) * a.dib.stride + x] == idx;
    return static_cast<double>(n) / (static_cast<double>(a.width) * a.height);
}

TEST(AtlasPicture, DefaultViewShowsOrionsBrightStars)
{
    if (Catalogue().count == 0)
        GTEST_SKIP() << "no shipped Star.dat";
    TAtlas a(1, 800, 600);
    Draw(a, 1.4835 * 12 / kPi, 0, 1000);
    Save(a, "atlas_default_orion.png");
    // Betelgeuse (row 26, class M) and Rigel (row 35, class B) carry the
    // realistic core colour of their spectral class at their pixels.
    for (int row : {26, 35}) {
        int rec = Catalogue().index[row];
        ASSERT_GE(rec, 0) << Catalogue().nameSci[row];
        sCatStar s = Catalogue().Record(rec);
        double x, y;
        ASSERT_TRUE(a.Projection(1, s.ra, s.dec, a.ra, a.dec, &x, &y));
        int X = TAtlas::ToPixel(1000 * x + 400), Y = TAtlas::ToPixel(1000 * y + 300);
        ASSERT_TRUE(X > 0 && X < 800 && Y > 0 && Y < 600);
        std::uint8_t got = a.dib.bits[static_cast<std::size_t>(Y) * a.dib.stride + X];
        EXPECT_EQ(got, a.StarColorIdx(0, 1, s.spect)) << Catalogue().nameSci[row];
        // A bright star has a sprite wider than one pixel.
        std::uint8_t left = a.dib.bits[static_cast<std::size_t>(Y) * a.dib.stride + X - 2];
        EXPECT_NE(left, 1) << Catalogue().nameSci[row];
    }
    EXPECT_EQ(Catalogue().Record(Catalogue().index[26]).spect, 1) << "Betelgeuse is class M";
    // Mostly black sky with the Milky Way band on the left of Orion.
    EXPECT_GT(Share(a, 1), 0.4);
    EXPECT_GT(Share(a, 55), 0.05);
    EXPECT_EQ(a.dib.bits[5 * a.dib.stride + 795], 1) << "top-right corner is black sky";
}

TEST(AtlasPicture, MilkyWayAroundCygnusAndSagittarius)
{
    if (Catalogue().count == 0)
        GTEST_SKIP() << "no shipped Star.dat";
    struct View {
        const char* file;
        double raH, decD;
        int scale;
        double minShare;
    } views[] = {{"atlas_milkyway_cygnus.png", 20.4, 40, 1000, 0.3},
                 {"atlas_milkyway_sagittarius.png", 18.0, -28, 1000, 0.3},
                 {"atlas_milkyway_cygnus_zoom.png", 20.6, 42, 20000, 0.9},
                 {"atlas_wide_scale300.png", 18.0, 0, 300, 0.05}};
    for (const View& v : views) {
        TAtlas a(1, 800, 600);
        Draw(a, v.raH, v.decD, v.scale);
        Save(a, v.file);
        EXPECT_GT(Share(a, 55), v.minShare) << v.file;
    }
    // Far from the band (Ursa Major) the Milky Way is absent.
    TAtlas a(1, 800, 600);
    Draw(a, 11.0, 55, 1000);
    Save(a, "atlas_no_milkyway_uma.png");
    EXPECT_EQ(Share(a, 55), 0.0);
}

} // namespace
