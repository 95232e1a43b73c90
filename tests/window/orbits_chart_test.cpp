// The window's atlas shows the imported comets and minor planets the sky
// holds: a bright synthetic minor planet is marked at its place.
#include "window_fixture.h"

#include "astro/mjd.h"
#include "ephem/orbit.h"
#include "platform/constants.h"
#include "render/atlas_palette.h"

#include "support/orbit_catalogue.h"
#include "support/surface.h"

namespace {

using mwtest::WindowTest;

TEST_F(WindowTest, AtlasMarksAnImportedBody)
{
    sky->orbits = orvtest::StoreOrbits(dir, {orvtest::SyntheticMinorPlanet("(90001) Synthetica",
                                                                            -1.0, 61000)});
    Show();
    const double mjd = win->CurrentMjd();
    sBodySnapshot s;
    ASSERT_TRUE(OrbitPlace(sky->orbits->Get(0), mjd, s));
    double ra, dec;
    TMjd::Epoch(s.ra, s.dec, mjd, kJ2000, 0, 0, ra, dec);
    win->SetView(ra, dec, 1000);
    win->RedrawAtlas(0);
    const TAtlas& a = win->Atlas();
    EXPECT_EQ(a.Orbits(), sky->orbits.get());
    const int cx = a.width / 2, cy = a.height / 2, r = static_cast<int>(4 * a.Ratio());
    EXPECT_GT(orvtest::CountIn(a.dib, PalIdx(ePal::Yellow), cx - r, cy - r, cx + r, cy + r), 4);
}

} // namespace
