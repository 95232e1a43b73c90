// Charts with figures, names, grid and deep-sky objects drawn from the
// shipped catalogues, written as pictures for a person to look at
// (ORV_TEST_OUT), with coarse checks of the colours each must show.
#include "catalog/nebula.h"
#include "platform/constants.h"
#include "catalog/star.h"
#include "platform/qt/image.h"
#include "render/atlas.h"
#include "render/atlas_palette.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

TStar& Stars()
{
    static TStar star((std::string(ORV_SOURCE_DIR) + "/data/Star.dat").c_str());
    return star;
}

TNebula& Nebulae()
{
    static TNebula neb((std::string(ORV_SOURCE_DIR) + "/data/Unsta.dat").c_str());
    return neb;
}

// A chart with the figures, names, grid and deep-sky switches on, as the
// main window draws it with those switches set.
void Draw(TAtlas& a, double raH, double decD, int scale)
{
    a.star = &Stars();
    a.nebulaCat = &Nebulae();
    a.SetChar(0);
    a.SetFont("Arial");
    a.SetMJD(61389.0); // 2026-12-15
    a.SetWidth(a.surfW);
    a.SetHeight(a.surfH);
    a.SetScale(scale);
    a.SetRa(raH * kPi / 12);
    a.SetDec(decD * kPi / 180);
    a.SetMilkyway(1);
    a.SetConstellation(1);
    a.SetBayer(0);
    a.SetFlamsteed(0);
    a.SetStarName(0);
    a.SetNebula(1);
    a.SetGrid(1);
    a.SetRealistic(1);
    a.DrawAtlas();
}

void Save(const std::uint8_t* bits, int w, int h, int stride, const plat::Rgbq* table, const std::string& name)
{
    QImage img = plat::IndexedImage(bits, w, h, stride, table, 256);
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(img.save(QString(ORV_TEST_OUT) + "/" + QString::fromStdString(name), "PNG"));
}

void Save(TAtlas& a, const std::string& name)
{
    Save(a.dib.bits, a.width, a.height, a.dib.stride, a.GetColTbl(), name);
}

int Count(const TAtlas& a, int idx)
{
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            n += a.dib.bits[static_cast<std::size_t>(y) * a.dib.stride + x] == idx;
    return n;
}

bool HaveCatalogues() { return Stars().count > 0 && Nebulae().count > 0; }

TEST(AtlasLayersPicture, ChartsWithFiguresNamesGridAndDeepSky)
{
    if (!HaveCatalogues())
        GTEST_SKIP() << "no shipped catalogues";
    struct View {
        const char* file;
        double raH, decD;
        int scale;
        // Pixels of each layer's colour: at least this many, or none at all
        // (0: the layer lies outside the view).
        int figure, names, gridMajor, gridMinor, gridText, equator, ecliptic, nebula, bright;
    } views[] = {
        {"atlas_layers_orion.png", 5.55, 0, 1000, 1300, 330, 1700, 8500, 330, 370, 0, 12000, 430},
        {"atlas_layers_cygnus.png", 20.6, 40, 1000, 800, 840, 2300, 9000, 360, 0, 0, 8000, 900},
        {"atlas_layers_virgo.png", 12.5, 12, 3000, 0, 0, 960, 2800, 130, 0, 0, 30000, 0},
        {"atlas_layers_sagittarius.png", 18.2, -25, 1500, 1200, 300, 1400, 5900, 230, 0, 390, 6200, 140},
        {"atlas_layers_gemini_ecliptic.png", 7.0, 22, 1000, 840, 870, 2000, 8700, 330, 0, 390, 13800, 60},
        // Grid labels stand at the left and bottom edges only: the parallels
        // that close around the pole inside the chart have none.
        {"atlas_layers_north_pole.png", 2.0, 85, 1000, 750, 990, 3100, 9900, 800, 0, 0, 7400, 95},
        {"atlas_layers_wrapped_pisces.png", 0.0, 0, 1200, 800, 190, 1600, 7000, 320, 380, 380, 20000, 0},
        {"atlas_layers_orion_zoom.png", 5.58, -5.4, 20000, 0, 0, 770, 2900, 78, 0, 0, 400, 160000},
    };
    auto expectCount = [](int count, int want, const char* file, const char* layer) {
        if (want == 0)
            EXPECT_EQ(count, 0) << file << " " << layer;
        else
            EXPECT_GE(count, want) << file << " " << layer;
    };
    for (const View& v : views) {
        TAtlas a(1, 800, 600);
        Draw(a, v.raH, v.decD, v.scale);
        Save(a, v.file);
        expectCount(Count(a, PalIdx(ePal::Figure)), v.figure, v.file, "figures");
        expectCount(Count(a, PalIdx(ePal::Green)) + Count(a, PalIdx(ePal::ConstellationName)), v.names,
                    v.file, "names");
        expectCount(Count(a, PalIdx(ePal::GridMajor)), v.gridMajor, v.file, "grid");
        expectCount(Count(a, PalIdx(ePal::GridMinor)), v.gridMinor, v.file, "minor grid");
        expectCount(Count(a, PalIdx(ePal::GridText)), v.gridText, v.file, "grid labels");
        expectCount(Count(a, PalIdx(ePal::Equator)), v.equator, v.file, "equator");
        expectCount(Count(a, PalIdx(ePal::Ecliptic)), v.ecliptic, v.file, "ecliptic");
        expectCount(Count(a, PalIdx(ePal::DeepSky)), v.nebula, v.file, "deep sky");
        expectCount(Count(a, PalIdx(ePal::DeepSkyFill)), v.bright, v.file, "bright nebulae");
    }
}

TEST(AtlasLayersPicture, OutlinesOfM42ThePleiadesAndTheMagellanicClouds)
{
    if (!HaveCatalogues())
        GTEST_SKIP() << "no shipped catalogues";
    struct View {
        const char* file;
        int num;   // object at the centre
        int scale;
        int fillIdx;
    } views[] = {
        {"atlas_outline_m42.png", 1976, 12000, PalIdx(ePal::DeepSkyFill)},
        {"atlas_outline_pleiades.png", 20002, 6000, PalIdx(ePal::DeepSkyFill)},
        {"atlas_outline_lmc.png", 20000, 1500, PalIdx(ePal::MagellanicFill)},
        {"atlas_outline_horsehead.png", 10434, 12000, PalIdx(ePal::DeepSkyFill)},
    };
    TNebula& n = Nebulae();
    for (const View& v : views) {
        int rec = -1;
        for (int i = 0; i < n.count && rec < 0; ++i)
            if (n.Record(i).num == v.num)
                rec = i;
        ASSERT_GE(rec, 0) << v.num;
        sCatNebula r = n.Record(rec);
        TAtlas a(1, 600, 450);
        Draw(a, r.ra * 12 / kPi, r.dec * 180 / kPi, v.scale);
        Save(a, v.file);
        // The object at the centre lies on its outline's fill (or a star or
        // label drawn over it); the fill covers a good part of the chart.
        EXPECT_GT(Count(a, v.fillIdx), 2000) << v.file;
    }
}

TEST(AtlasLayersPicture, DeepSkyObjectPictures)
{
    if (!HaveCatalogues())
        GTEST_SKIP() << "no shipped catalogues";
    struct Pic {
        const char* file;
        int num;
        int fillMin;  // pixels of (48,0,40); 0: none (a cluster has no fill)
        int lineMin;  // pixels of (104,24,112)
    } pics[] = {
        {"nebula_pic_m42.png", 1976, 1000, 100},
        {"nebula_pic_pleiades.png", 20002, 1100, 100},
        {"nebula_pic_m31.png", 224, 500, 60},
        {"nebula_pic_m13.png", 6205, 0, 20},
    };
    TNebula& n = Nebulae();
    TAtlas a(1, 100, 100);
    a.nebulaCat = &n;
    for (const Pic& p : pics) {
        int rec = -1;
        for (int i = 0; i < n.count && rec < 0; ++i)
            if (n.Record(i).num == p.num)
                rec = i;
        ASSERT_GE(rec, 0) << p.num;
        TDIB pic;
        pic.AddPalette(&a.dib);
        pic.Create(93, 75);
        pic.FillIdx(1);
        a.DrawNebulaPic(pic.hdc, rec, 0.8f, 75, 93);
        Save(pic.bits, 93, 75, pic.stride, pic.GetColTbl(), p.file);
        int fill = 0, line = 0;
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 93; ++x) {
                int v = pic.bits[static_cast<std::size_t>(y) * pic.stride + x];
                fill += v == PalIdx(ePal::DeepSkyFill);
                line += v == PalIdx(ePal::DeepSky);
            }
        if (p.fillMin == 0)
            EXPECT_EQ(fill, 0) << p.file;
        else
            EXPECT_GE(fill, p.fillMin) << p.file;
        EXPECT_GE(line, p.lineMin) << p.file;
    }
}

} // namespace
