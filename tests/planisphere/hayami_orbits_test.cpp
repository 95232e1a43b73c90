// Imported comets and minor planets on the planisphere, from small
// synthetic catalogues: a body overhead is marked in the disc's centre with
// its name beside it; a body just fainter than the stars' limit, one without a
// magnitude and an empty catalogue leave the disc as it is.
#include "planisphere/hayami.h"

#include "astro/mjd.h"
#include "ephem/orbit.h"
#include "platform/constants.h"

#include "support/orbit_catalogue.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kSize = 400;
constexpr double kMjd = 61000.25;

class HayamiOrbitsTest : public TempFolderTest {
protected:
    HayamiOrbitsTest() : TempFolderTest("orv_hayami_orbits_") {}

    // A disc with no catalogue and no body, for a place that has `o`
    // overhead at the instant.
    static std::unique_ptr<THayami> Disc(const TOrbitCatalogue* cat, const sOrbit& o)
    {
        sBodySnapshot s;
        EXPECT_TRUE(OrbitPlace(o, kMjd, s));
        auto h = std::make_unique<THayami>(1, kSize, kSize);
        h->SetMJD(kMjd);
        h->SetLat(s.dec);
        h->SetLng(std::remainder(s.ra - TMjd::LSTime(kMjd, 0), kTwoPi));
        h->SetOrbits(cat);
        return h;
    }

    struct Blob {
        int n = 0;
        double x = 0, y = 0;
    };
    static Blob Pixels(const THayami& h, plat::Colour c)
    {
        Blob b;
        const std::uint8_t idx = h.dib.Col2Idx(c);
        for (int y = 0; y < h.dib.height; ++y)
            for (int x = 0; x < h.dib.width; ++x)
                if (h.dib.bits[static_cast<std::size_t>(y) * h.dib.stride + x] == idx) {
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
    static bool Same(const THayami& a, const THayami& b)
    {
        return std::memcmp(a.dib.bits, b.dib.bits,
                           static_cast<std::size_t>(a.dib.stride) * a.dib.height) == 0;
    }
};

TEST_F(HayamiOrbitsTest, BodyOverheadIsMarkedInTheCentreWithItsName)
{
    const sOrbit body = orvtest::SyntheticMinorPlanet("(90001) Synthetica", -2.0, kMjd - 200);
    auto cat = orvtest::StoreOrbits(dir, {body});
    auto with = Disc(cat.get(), body);
    auto without = Disc(nullptr, body);
    with->DrawHayami(0);
    without->DrawHayami(0);
    // The minor planets' yellow (a colour no other mark of this empty disc
    // uses) around the centre.
    const Blob mark = Pixels(*with, plat::Rgb(255, 255, 0));
    ASSERT_GT(mark.n, 4);
    EXPECT_EQ(Pixels(*without, plat::Rgb(255, 255, 0)).n, 0);
    EXPECT_NEAR(mark.x, kSize / 2.0, 1.5);
    EXPECT_NEAR(mark.y, kSize / 2.0, 1.5);
    // Its name in the bodies' colour, right of the mark.
    const plat::Colour nameColour = plat::Rgb(200, 200, 200);
    const Blob name = Pixels(*with, nameColour);
    ASSERT_GT(name.n - Pixels(*without, nameColour).n, 20);
    EXPECT_GT(name.x, kSize / 2.0 + 10);
}

struct sHiddenCase {
    const char* what;
    double overLimit; // the body's magnitude less the stars' limit
    eOrbitMag model;
    bool store; // false: an empty catalogue
};

class HayamiOrbitsHidden : public HayamiOrbitsTest,
                           public ::testing::WithParamInterface<sHiddenCase> {};

TEST_P(HayamiOrbitsHidden, DiscUnchanged)
{
    const sHiddenCase& c = GetParam();
    sOrbit body = orvtest::SyntheticMinorPlanet("(90002) Faintina", 0.0, kMjd - 200);
    sBodySnapshot s;
    ASSERT_TRUE(OrbitPlace(body, kMjd, s));
    body.H = THayami::kFaintest / 100.0 + c.overLimit - s.mag;
    body.magModel = c.model;
    auto cat = orvtest::StoreOrbits(dir, c.store ? std::vector<sOrbit>{body} : std::vector<sOrbit>{});
    auto with = Disc(cat.get(), body);
    auto without = Disc(nullptr, body);
    with->DrawHayami(0);
    without->DrawHayami(0);
    EXPECT_TRUE(Same(*with, *without));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HayamiOrbitsHidden,
    ::testing::Values(
        sHiddenCase{"JustFainterThanTheLimit", 0.2, eOrbitMag::HG, true},
        sHiddenCase{"BlankH", -5.0, eOrbitMag::None, true},
        sHiddenCase{"EmptyCatalogue", -5.0, eOrbitMag::HG, false}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
