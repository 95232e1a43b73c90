// Imported comets and minor planets on the atlas, from small synthetic
// catalogues: the mark at the projected place, a comet's tail away from the
// Sun, nothing for a body fainter than the limit or without a magnitude,
// the name with the name switch, and an unchanged chart for an empty
// catalogue.
#include "astro/mjd.h"
#include "ephem/bodyset.h"
#include "ephem/orbit.h"
#include "platform/constants.h"
#include "render/atlas.h"
#include "render/atlas_palette.h"

#include "support/atlas_switches.h"
#include "support/orbit_catalogue.h"
#include "support/surface.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kW = 400, kH = 300;
constexpr double kMjd = 61000.25; // 2025-11-22 6h

class AtlasOrbitsTest : public TempFolderTest {
protected:
    AtlasOrbitsTest() : TempFolderTest("orv_atlas_orbits_") {}

    // An atlas with no catalogue and no body, every layer switched off,
    // seen from the Earth's centre (lng, lat 0 and no height leave only a
    // parallax far below a pixel at these distances).
    std::unique_ptr<TAtlas> Chart(const TOrbitCatalogue* cat, int scale = 1000)
    {
        auto a = std::make_unique<TAtlas>(1, kW, kH);
        a->SetChar(0);
        a->SetFont("Arial");
        a->SetWidth(kW);
        a->SetHeight(kH);
        a->SetScale(scale);
        a->SetMJD(kMjd);
        orvtest::SwitchOffLayers(*a);
        a->SetOrbits(cat);
        return a;
    }

    // Centres a chart on a body's J2000 place at the chart's instant.
    static void CentreOn(TAtlas& a, const sOrbit& o)
    {
        sBodySnapshot s;
        ASSERT_TRUE(OrbitPlace(o, kMjd, s));
        double r, d;
        TMjd::Epoch(s.ra, s.dec, kMjd, kJ2000, 0, 0, r, d);
        a.SetRa(r);
        a.SetDec(d);
    }

    struct Blob {
        int n = 0;
        double x = 0, y = 0; // centroid
    };
    static Blob Pixels(const TAtlas& a, ePal colour)
    {
        Blob b;
        for (int y = 0; y < a.dib.height; ++y)
            for (int x = 0; x < a.dib.width; ++x)
                if (orvtest::Px(a, x, y) == PalIdx(colour)) {
                    ++b.n;
                    b.x += x;
                    b.y += y;
                }
        if (b.n) {
            b.x /= b.n;
            b.y /= b.n;
        }
        return b;
    }
};

TEST_F(AtlasOrbitsTest, MinorPlanetMarkStandsAtItsPlace)
{
    const sOrbit body = orvtest::SyntheticMinorPlanet("(90001) Synthetica", 3.0, kMjd - 200);
    auto cat = orvtest::StoreOrbits(dir, {body});
    auto a = Chart(cat.get());
    CentreOn(*a, body);
    a->DrawAtlas();
    const Blob mark = Pixels(*a, ePal::Yellow);
    ASSERT_GT(mark.n, 4);
    EXPECT_NEAR(mark.x, kW / 2, 1.0);
    EXPECT_NEAR(mark.y, kH / 2, 1.0);
    // The mark is small: every pixel of it within a few pixels of the place.
    EXPECT_EQ(orvtest::CountIn(a->dib, PalIdx(ePal::Yellow), kW / 2 - 4, kH / 2 - 4, kW / 2 + 4,
                               kH / 2 + 4),
              mark.n);
    // Names are off: no label.
    EXPECT_EQ(Pixels(*a, ePal::Label).n, 0);
}

TEST_F(AtlasOrbitsTest, NameSwitchWritesTheNameBelowTheMark)
{
    const sOrbit body = orvtest::SyntheticMinorPlanet("(90001) Synthetica", 3.0, kMjd - 200);
    auto cat = orvtest::StoreOrbits(dir, {body});
    auto a = Chart(cat.get());
    CentreOn(*a, body);
    a->SetStarName(1);
    a->DrawAtlas();
    const Blob label = Pixels(*a, ePal::Label);
    ASSERT_GT(label.n, 20);
    EXPECT_GT(label.y, kH / 2 + 3);
    EXPECT_LT(label.y, kH / 2 + 25);
    EXPECT_NEAR(label.x, kW / 2, 10);
}

TEST_F(AtlasOrbitsTest, CometTailPointsAwayFromTheSun)
{
    // Several instants around perihelion put the Sun on different sides.
    for (double dt : {-40.0, -10.0, 0.0, 15.0, 45.0}) {
        SCOPED_TRACE(dt);
        const sOrbit comet = orvtest::SyntheticComet("C/2099 Z9 (Synthetic)", 5.0, kMjd + dt);
        auto cat = orvtest::StoreOrbits(dir + "/" + std::to_string(static_cast<int>(dt + 100)),
                                        {comet});
        auto a = Chart(cat.get());
        CentreOn(*a, comet);
        a->DrawAtlas();
        const Blob coma = Pixels(*a, ePal::Cyan);
        ASSERT_GT(coma.n, 10);
        // The Sun's position angle seen from the comet, from the Sun's own
        // theory; on the chart north is up and east to the left.
        sBodySet bodies;
        sBodySnapshot sun;
        ASSERT_TRUE(bodies.Compute(BODY_SUN, kMjd, sun));
        double sr, sd;
        TMjd::Epoch(sun.ra, sun.dec, kMjd, kJ2000, 0, 0, sr, sd);
        const double cr = a->ra, cd = a->dec;
        const double pa = std::atan2(std::sin(sr - cr) * std::cos(sd),
                                     std::cos(cd) * std::sin(sd) -
                                         std::sin(cd) * std::cos(sd) * std::cos(sr - cr));
        const double awayX = std::sin(pa), awayY = std::cos(pa); // opposite of the Sun
        const double tx = coma.x - kW / 2, ty = coma.y - kH / 2;
        const double len = std::hypot(tx, ty);
        ASSERT_GT(len, 2.0);
        EXPECT_GT((tx * awayX + ty * awayY) / len, std::cos(20 * kPi / 180));
    }
}

// A body is drawn only when brighter than the chart's limit and when it
// has a magnitude; one that is not drawn leaves the chart as it is without
// it.
struct sShownCase {
    const char* what;
    double overLimit; // the body's magnitude less the chart's limit
    eOrbitMag model;
    bool drawn;
};

class AtlasOrbitsShown : public AtlasOrbitsTest,
                         public ::testing::WithParamInterface<sShownCase> {};

TEST_P(AtlasOrbitsShown, OnlyBrighterThanTheLimit)
{
    const sShownCase& c = GetParam();
    auto without = Chart(nullptr);
    int T[13], L;
    without->StarThresholds(T, &L);
    // The absolute magnitude that puts the body at the wanted magnitude at
    // the chart's instant.
    sOrbit body = orvtest::SyntheticMinorPlanet("(90002) Faintina", 0.0, kMjd - 200);
    sBodySnapshot s;
    ASSERT_TRUE(OrbitPlace(body, kMjd, s));
    body.H = L / 100.0 + c.overLimit - s.mag;
    body.magModel = c.model;
    auto cat = orvtest::StoreOrbits(dir, {body});
    auto with = Chart(cat.get());
    CentreOn(*with, body);
    CentreOn(*without, body);
    with->SetStarName(1);
    without->SetStarName(1);
    with->DrawAtlas();
    without->DrawAtlas();
    const bool same = std::memcmp(with->dib.bits, without->dib.bits,
                                  static_cast<std::size_t>(with->dib.stride) * with->dib.height) == 0;
    EXPECT_EQ(same, !c.drawn);
    EXPECT_EQ(Pixels(*with, ePal::Yellow).n > 0, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasOrbitsShown,
    ::testing::Values(sShownCase{"JustBrighter", -0.2, eOrbitMag::HG, true},
                      sShownCase{"JustFainter", 0.2, eOrbitMag::HG, false},
                      // No absolute magnitude: never drawn, however bright.
                      sShownCase{"BlankH", -5.0, eOrbitMag::None, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AtlasOrbitsTest, EmptyCatalogueLeavesTheChartUnchanged)
{
    auto cat = orvtest::StoreOrbits(dir, {});
    auto with = Chart(cat.get());
    auto without = Chart(nullptr);
    with->SetStarName(1);
    without->SetStarName(1);
    with->DrawAtlas();
    without->DrawAtlas();
    EXPECT_EQ(0, std::memcmp(with->dib.bits, without->dib.bits,
                             static_cast<std::size_t>(with->dib.stride) * with->dib.height));
}

TEST_F(AtlasOrbitsTest, MarksGrowWithTheRatio)
{
    const sOrbit body = orvtest::SyntheticMinorPlanet("(90001) Synthetica", 3.0, kMjd - 200);
    auto cat = orvtest::StoreOrbits(dir, {body});
    auto one = Chart(cat.get());
    CentreOn(*one, body);
    one->DrawAtlas();
    auto two = std::make_unique<TAtlas>(1, 2 * kW, 2 * kH);
    two->SetChar(0);
    two->SetFont("Arial");
    two->SetRatio(2);
    orvtest::SwitchOffLayers(*two);
    sChartView v = one->View();
    two->SetView(v);
    two->SetMJD(kMjd);
    two->SetOrbits(cat.get());
    two->DrawAtlas();
    const Blob a = Pixels(*one, ePal::Yellow), b = Pixels(*two, ePal::Yellow);
    ASSERT_GT(a.n, 0);
    EXPECT_NEAR(b.x, kW, 1.5);
    EXPECT_NEAR(b.y, kH, 1.5);
    EXPECT_GE(b.n, 2 * a.n - 4);
}

} // namespace
