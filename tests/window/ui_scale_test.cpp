// The window's user scale: Ctrl++ (also Ctrl+= and the pad's +), Ctrl+-
// and Ctrl+0, pressed as real keys in every area, step it by 25 % between
// 100 % and what the screen's available area allows; the controls, their
// fonts, the smallest window size and the charts follow it; the scale is
// remembered in the settings file and held to a new screen's ratio.
#include "window_fixture.h"

#include "controls/calclock.h"
#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "session/settings.h"

#include <QFontInfo>
#include <QJsonValue>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdlib>

namespace {

using mwtest::WindowTest;

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

class UiScaleTest : public WindowTest {
protected:
    // Shows the window on a screen whose available area is `w` x `h`.
    void ShowOn(int w, int h)
    {
        win->screenArea = [w, h] { return QRect(0, 0, w, h); };
        Show();
    }
    QWidget* Holder(int area) const
    {
        QWidget* const holders[5] = {win->clkCal, win->grdSearch, win->fcsDisp, win->memInfo,
                                     win->fcsAtlas};
        return holders[area - 1];
    }
};

struct ScaleKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int want; // the scale after the press
};

// On a screen of 2560 x 1440 the smallest window fits up to 225 %
// (600 x 2.25 = 1350; 600 x 2.5 = 1500 does not).
const ScaleKey kSteps[] = {
    {"ctrl_equal", Qt::Key_Equal, kCtrl, 125},
    {"ctrl_shift_plus", Qt::Key_Plus, kCtrl | kShift, 150},
    {"ctrl_pad_plus", Qt::Key_Plus, kCtrl | kPad, 175},
    {"ctrl_plus", Qt::Key_Plus, kCtrl, 200},
    {"ctrl_equal_to_the_screens_limit", Qt::Key_Equal, kCtrl, 225},
    {"ctrl_equal_beyond_the_screen", Qt::Key_Equal, kCtrl, 225},
    {"ctrl_minus", Qt::Key_Minus, kCtrl, 200},
    {"ctrl_pad_minus", Qt::Key_Minus, kCtrl | kPad, 175},
    {"ctrl_zero", Qt::Key_0, kCtrl, 100},
    {"ctrl_minus_below_the_range", Qt::Key_Minus, kCtrl, 100},
    {"ctrl_pad_plus_again", Qt::Key_Plus, kCtrl | kPad, 125},
    {"ctrl_pad_zero", Qt::Key_0, kCtrl | kPad, 100},
    {"plain_plus_is_no_scale_key", Qt::Key_Plus, Qt::NoModifier, 100},
    {"alt_equal_is_no_scale_key", Qt::Key_Equal, Qt::AltModifier, 100},
};

TEST_F(UiScaleTest, CtrlPlusMinusAndZeroStepTheScaleInEveryArea)
{
    ShowOn(2560, 1440);
    ASSERT_EQ(win->UiScale(), 100);
    EXPECT_EQ(win->LargestUiScale(), 225);
    for (int area = 0; area <= 5; ++area) {
        SCOPED_TRACE(area == 0 ? std::string("on the window") : "area " + std::to_string(area));
        win->SetFocusArea(area == 0 ? 5 : area);
        QWidget* target = area == 0 ? static_cast<QWidget*>(win.get()) : Holder(area);
        for (const ScaleKey& k : kSteps) {
            SCOPED_TRACE(k.name);
            QTest::keyClick(target, k.key, k.mods);
            EXPECT_EQ(win->UiScale(), k.want);
            EXPECT_EQ(win->minimumSize(), QSize(8 * k.want, 6 * k.want));
        }
    }
}

// A length of the design at a scale in percent.
int At(int design, int percent)
{
    return static_cast<int>(std::lround(design * percent / 100.0));
}

TEST_F(UiScaleTest, ControlsFontsSmallestSizeAndChartsFollowTheScale)
{
    ShowOn(1920, 1200); // room for 200 %
    const int azi100 = QFontInfo(win->labAzi->font()).pixelSize();
    const int memo100 = QFontInfo(win->memInfo->font()).pixelSize();
    const QRect zoom100 = win->labZoomIn->geometry();
    ASSERT_EQ(zoom100, QRect(458, 468, 56, 16));
    ASSERT_EQ(win->memInfo->horizontalScrollBar()->sizeHint().height(), 14);

    for (int i = 0; i < 5; ++i)
        QTest::keyClick(win->fcsAtlas, Qt::Key_Equal, kCtrl);
    ASSERT_EQ(win->UiScale(), 200) << "the fifth step is beyond the screen";
    Snap().save(QString::fromStdString(mwtest::OutPath("ui_scale_200.png")));

    EXPECT_EQ(win->minimumSize(), QSize(1600, 1200));
    EXPECT_GE(win->width(), 1600);
    EXPECT_GE(win->height(), 1200);
    // A control anchored to the left and bottom: twice its size, twice its
    // distance to those edges.
    const QRect zoom = win->labZoomIn->geometry();
    EXPECT_EQ(zoom.size(), QSize(112, 32));
    EXPECT_EQ(zoom.left(), 2 * 458);
    EXPECT_EQ(win->height() - zoom.bottom(), 2 * (600 - zoom100.bottom()) - 1);
    EXPECT_EQ(win->clkCal->size(), QSize(2 * TCalClock::kWidth, 2 * TCalClock::kHeight));
    EXPECT_EQ(win->shpHayami->size(), QSize(560, 560));
    EXPECT_EQ(win->grdSearch->GetRowHei(), 28);
    // Fonts about twice as high.
    EXPECT_LE(std::abs(QFontInfo(win->labAzi->font()).pixelSize() - 2 * azi100), 1);
    EXPECT_LE(std::abs(QFontInfo(win->memInfo->font()).pixelSize() - 2 * memo100), 1);
    EXPECT_EQ(win->memInfo->horizontalScrollBar()->sizeHint().height(), 28);
    // The charts: drawn at the scale's ratio, the chart showing the sky of
    // a frame of half its pixels, the pictures shown pixel for pixel.
    EXPECT_EQ(win->PixelRatio(), 2.0);
    EXPECT_EQ(win->Atlas().Ratio(), 2.0);
    EXPECT_EQ(win->View().width, win->shpAtlas->width() / 2);
    EXPECT_EQ(win->AtlasImage().devicePixelRatio(), 1.0);
    EXPECT_LE(std::abs(win->AtlasImage().width() - win->shpAtlas->width()), 1);
    EXPECT_EQ(win->HayamiImage().size(), QSize(560, 560));
    EXPECT_EQ(win->ObjImage().size(), QSize(At(93, 200), At(75, 200)));

    // Back to 100 %: the smallest size and, at the design size, every
    // control where the design puts it.
    QTest::keyClick(win->fcsAtlas, Qt::Key_0, kCtrl);
    ASSERT_EQ(win->UiScale(), 100);
    EXPECT_EQ(win->minimumSize(), QSize(800, 600));
    win->resize(800, 600);
    EXPECT_EQ(win->labZoomIn->geometry(), zoom100);
    EXPECT_EQ(win->clkCal->size(), QSize(TCalClock::kWidth, TCalClock::kHeight));
    EXPECT_EQ(QFontInfo(win->labAzi->font()).pixelSize(), azi100);
    EXPECT_EQ(win->PixelRatio(), 1.0);
}

TEST_F(UiScaleTest, TheScaleIsRememberedAndHeldToTheScreen)
{
    ShowOn(2560, 1600); // room for 250 %
    QTest::keyClick(win->fcsAtlas, Qt::Key_Equal, kCtrl);
    QTest::keyClick(win->fcsAtlas, Qt::Key_Equal, kCtrl);
    ASSERT_EQ(win->UiScale(), 150);
    {
        TSettings read(dir);
        read.Read();
        EXPECT_EQ(read.Value(QStringLiteral("uiScale")).toInt(), 150);
    }

    struct Case {
        const char* name;
        QJsonValue stored;
        int want;
    } cases[] = {
        {"kept", 150, 150},
        {"between_steps", 137, 125},
        {"beyond_the_screen", 300, 250},
        {"beyond_the_range", 1e300, 100},
        {"below_the_range", -50, 100},
        {"not_a_number", QStringLiteral("large"), 100},
        {"missing", QJsonValue(), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win.reset();
        {
            TSettings s(dir);
            s.Read();
            ASSERT_TRUE(s.SetValue(QStringLiteral("uiScale"), c.stored));
        }
        sys->ReadSysinfo();
        Make(plat::ShippedDataDir());
        ShowOn(2560, 1600);
        EXPECT_EQ(win->UiScale(), c.want);
        EXPECT_EQ(win->minimumSize(), QSize(8 * c.want, 6 * c.want));
        EXPECT_GE(win->width(), 8 * c.want);
    }
}

TEST_F(UiScaleTest, AScreenOfAnotherRatioRedrawsAtItsRatioTimesTheScale)
{
    ShowOn(1920, 1200);
    ASSERT_TRUE(win->SetUiScale(150));
    const int draws = win->AtlasDraws();
    win->ScreenRatioChanged(2);
    EXPECT_GT(win->AtlasDraws(), draws);
    EXPECT_EQ(win->UiScale(), 150);
    EXPECT_EQ(win->PixelRatio(), 3.0);
    EXPECT_EQ(win->Atlas().Ratio(), 3.0);
    EXPECT_EQ(win->AtlasImage().devicePixelRatio(), 2.0);
    EXPECT_LE(std::abs(win->AtlasImage().width() - 2 * win->shpAtlas->width()), 1);
    EXPECT_EQ(win->HayamiImage().width(), 2 * win->shpHayami->width());
    // At ratio 3 the charts' largest ratio (4) holds the scale to 125 %.
    win->ScreenRatioChanged(3);
    EXPECT_EQ(win->UiScale(), 125);
    EXPECT_EQ(win->PixelRatio(), 3.75);
    EXPECT_EQ(win->HayamiImage().width(), 3 * win->shpHayami->width());
}

} // namespace
