// The window's atlas shows the imported comets and minor planets the sky
// holds: a bright synthetic minor planet is marked at its place.
#include "window_fixture.h"

#include "astro/mjd.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/object_picker.h"
#include "ephem/orbit.h"
#include "platform/constants.h"
#include "render/atlas_palette.h"

#include "support/orbit_catalogue.h"
#include "support/surface.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

struct OrbitWindowTest : mwtest::WindowTest {
    // The window over a sky holding one bright synthetic minor planet;
    // (ra, dec) is its place of date as the chart centres it.
    bool ShowWithABrightBody(double& ra, double& dec)
    {
        sky->orbits = orvtest::StoreOrbits(
            dir, {orvtest::SyntheticMinorPlanet("(90001) Synthetica", -1.0, 61000)});
        Show();
        // The bodies join the charts just after the first painting.
        if (!QTest::qWaitFor([&] { return win->OrbitsOnCharts(); }))
            return false;
        const double mjd = win->CurrentMjd();
        sBodySnapshot s;
        if (!OrbitPlace(sky->orbits->Get(0), mjd, s))
            return false;
        TMjd::Epoch(s.ra, s.dec, mjd, kJ2000, 0, 0, ra, dec);
        return true;
    }
};

TEST_F(OrbitWindowTest, AtlasMarksAnImportedBody)
{
    double ra, dec;
    ASSERT_TRUE(ShowWithABrightBody(ra, dec));
    win->SetView(ra, dec, 1000);
    win->RedrawAtlas(0);
    const TAtlas& a = win->Atlas();
    EXPECT_EQ(a.Orbits(), sky->orbits.get());
    const int cx = a.width / 2, cy = a.height / 2, r = static_cast<int>(4 * a.Ratio());
    EXPECT_GT(orvtest::CountIn(a.dib, PalIdx(ePal::Yellow), cx - r, cy - r, cx + r, cy + r), 4);
}

// A right click on the mark lists the body in the picker, brightest first,
// and choosing it shows the body as the lists do.
TEST_F(OrbitWindowTest, RightClickOnAnImportedBodyPicksIt)
{
    double ra, dec;
    ASSERT_TRUE(ShowWithABrightBody(ra, dec));
    // Off the centre, so the click is not at the chart's middle by chance.
    win->SetView(ra + 0.01, dec - 0.005, 2000);
    win->RedrawAtlas(0);
    const int half = win->Atlas().width / 2;
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, ChartPixel(ra, dec));
    TSelGrid* g = win->Picker()->grdSelObj;
    ASSERT_GE(g->GetMaxRow(), 2);
    EXPECT_EQ(win->Picker()->RowObject(1), (sObjectId{eObjKind::MinorPlanet, 0}));
    EXPECT_EQ(g->GetTextA(1, 1), "(90001) Synthetica");
    const int h = g->GetRowHei();
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, QPoint(20, h / 2));
    EXPECT_EQ(win->ShownType(), 7);
    EXPECT_EQ(win->ShownIndex(), 0);
    EXPECT_TRUE(win->memInfo->toPlainText().contains("(90001) Synthetica"));
    // A click well away from it does not list it.
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier,
                      ChartPixel(ra, dec) + QPoint(half / 2, 0));
    for (int r = 1; r <= g->GetMaxRow(); ++r)
        EXPECT_NE(win->Picker()->RowObject(r), (sObjectId{eObjKind::MinorPlanet, 0})) << r;
}

} // namespace
