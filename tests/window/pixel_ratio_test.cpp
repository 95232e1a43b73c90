// The window on a screen of another pixel ratio: the charts and pictures are
// drawn at the ratio and shown 1:1, and the pointer acts on the same sky.
#include "window_fixture.h"

#include "controls/shape.h"
#include "render/atlas.h"

#include <cmath>

namespace {

using mwtest::WindowTest;

class PixelRatioTest : public WindowTest {
protected:
    // The image holds the frame at the ratio (whole pixels) and says so.
    static void ExpectAt(const QImage& img, const QWidget* frame, double ratio, const char* what)
    {
        const int w = static_cast<int>(std::lround(frame->width() * ratio));
        const int h = static_cast<int>(std::lround(frame->height() * ratio));
        EXPECT_EQ(img.width(), w) << what << " at " << ratio;
        EXPECT_EQ(img.height(), h) << what << " at " << ratio;
        EXPECT_EQ(img.devicePixelRatio(), ratio) << what << " at " << ratio;
    }
};

TEST_F(PixelRatioTest, ScreenChangeRedrawsEveryPictureAtTheNewRatio)
{
    Show();
    ExpectAt(win->AtlasImage(), win->shpAtlas, 1, "atlas");
    for (double r : {2.0, 1.5, 1.0}) {
        win->ScreenRatioChanged(r);
        EXPECT_EQ(win->PixelRatio(), r);
        EXPECT_EQ(win->Atlas().Ratio(), r);
        ExpectAt(win->AtlasImage(), win->shpAtlas, r, "atlas");
        ExpectAt(win->HayamiImage(), win->shpHayami, r, "planisphere");
        ExpectAt(win->ObjImage(), win->shpObjInfo, r, "object picture");
        const int moon = static_cast<int>(std::lround(45 * r));
        EXPECT_EQ(win->imgMoon->Image().width(), moon) << r;
        EXPECT_EQ(win->imgMoon->Image().devicePixelRatio(), r) << r;
        // The view keeps its design size.
        EXPECT_EQ(win->Atlas().View().width, win->shpAtlas->width()) << r;
    }
}

TEST_F(PixelRatioTest, ClickOnTheChartCentresTheSameSkyAtEveryRatio)
{
    Show();
    const QPoint at(win->shpAtlas->width() / 4, win->shpAtlas->height() / 3);
    // Where the click lands at ratio 1, read before any click.
    double ra1 = 0, dec1 = 0;
    win->Atlas().GetPosition(1, at.x(), at.y(), win->ViewRa(), win->ViewDec(), &ra1, &dec1);
    const double ra0 = win->ViewRa(), dec0 = win->ViewDec();
    const double pixel = 1.0 / win->Atlas().scale; // one design pixel of sky
    for (double r : {2.0, 1.5}) {
        win->ScreenRatioChanged(r);
        // Back to the start view.
        win->SetView(ra0, dec0, win->Atlas().scale);
        win->RedrawAtlas(0);
        Click(win->shpAtlas, Qt::LeftButton, at);
        double dra = std::remainder(win->ViewRa() - ra1, 2 * M_PI) * std::cos(dec1);
        EXPECT_LT(std::fabs(dra), 1.5 * pixel) << r;
        EXPECT_LT(std::fabs(win->ViewDec() - dec1), 1.5 * pixel) << r;
    }
}

} // namespace
