// The eyepiece set in the window: C in the atlas area puts the stored set's
// circles at the chart's centre (radius = half the true field at the
// chart's scale) and takes them off again; F10 opens the eyepiece dialog,
// whose set goes to Settings.json and onto the chart. Real key and mouse
// events only.
#include "window_fixture.h"

#include "dialogs/eyepiece_dialog.h"
#include "dialogs/modal_driver.h"
#include "platform/constants.h"
#include "session/eyepiece_settings.h"

#include "controls/focuscontrol.h"
#include "controls/framelabel.h"

#include <QLineEdit>

#include <cstdint>
#include <vector>

namespace {

using mwtest::WindowTest;

constexpr int kScale = 3000; // pixels per radian

struct EyepieceCase {
    double telescope, eyepiece, apparent;
    double trueDeg; // worked out by hand
};
const EyepieceCase kEyepieces[] = {
    {1000, 25, 52, 1.3},
    {1000, 10, 52, 0.52},
    {1200, 32, 68, 1.813333},
    {500, 20, 82, 3.28},
};

class EyepieceCircles : public WindowTest {
protected:
    // Stores a set of one eyepiece and a finder too wide to cross the
    // chart's middle row.
    void Store(const EyepieceCase& c)
    {
        sEyepieceSet set;
        set.telescopeFocalMm = c.telescope;
        set.eyepieces = {{c.eyepiece, c.apparent}};
        set.finderFieldDeg = 50;
        ASSERT_TRUE(WriteEyepieceSet(sys->Settings(), set));
    }
    std::vector<std::uint8_t> MiddleRow()
    {
        const TAtlas& a = win->Atlas();
        std::vector<std::uint8_t> row;
        for (int x = 0; x < a.width; ++x)
            row.push_back(a.dib.bits[static_cast<std::size_t>(a.height / 2) * a.dib.stride + x]);
        return row;
    }
    void PressC() { QTest::keyClick(win->fcsAtlas, Qt::Key_C); }
};

TEST_F(EyepieceCircles, CTogglesCirclesOfTheTrueFieldAtTheCentre)
{
    Show();
    win->SetFocusArea(5);
    for (const EyepieceCase& c : kEyepieces) {
        Store(c);
        win->SetView(1.2, 0.3, kScale);
        win->RedrawAtlas(0);
        ASSERT_FALSE(win->FovCirclesOn());
        const std::vector<std::uint8_t> before = MiddleRow();
        PressC();
        ASSERT_TRUE(win->FovCirclesOn()) << c.trueDeg;
        const std::vector<std::uint8_t> on = MiddleRow();
        int left = -1, right = -1;
        for (int x = 0; x < static_cast<int>(on.size()); ++x)
            if (on[static_cast<std::size_t>(x)] != before[static_cast<std::size_t>(x)]) {
                if (left < 0)
                    left = x;
                right = x;
            }
        const int cx = win->Atlas().width / 2;
        const double r = kScale * c.trueDeg * kDeg / 2;
        EXPECT_NEAR(cx - left, r, 1.5) << c.trueDeg;
        EXPECT_NEAR(right - cx, r, 1.5) << c.trueDeg;
        // C again takes them off: the chart is as it was.
        PressC();
        EXPECT_FALSE(win->FovCirclesOn());
        EXPECT_TRUE(win->Atlas().fovCircles.empty());
        EXPECT_EQ(MiddleRow(), before) << c.trueDeg;
    }
}

TEST_F(EyepieceCircles, CirclesCarryTheirTrueFieldLabels)
{
    Show();
    win->SetFocusArea(5);
    PressC();
    ASSERT_TRUE(win->FovCirclesOn());
    std::vector<std::string> labels;
    for (const sFovCircle& c : win->Atlas().fovCircles)
        labels.push_back(c.label);
    // Without a stored set the built-in one stands.
    EXPECT_EQ(labels, (std::vector<std::string>{"25 mm 1.3\xB0", "10 mm 0.52\xB0 (31')", "Finder 5.0\xB0"}));
}

TEST_F(EyepieceCircles, F10DialogStoresTheSetAndTheCirclesFollow)
{
    Show();
    win->SetFocusArea(5);
    PressC();
    drive::Script script({[] {
        auto* d = dynamic_cast<TfrmEyepieces*>(drive::Modal());
        ASSERT_NE(d, nullptr);
        QLineEdit* f = d->TelescopeField();
        QTest::mouseClick(f, Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, "500");
        drive::Click(d->OkButton());
    }});
    script.Start();
    QTest::keyClick(win->fcsAtlas, Qt::Key_F10);
    EXPECT_EQ(script.leftOpen, 0);
    TSettings fresh(dir);
    fresh.Read();
    EXPECT_EQ(ReadEyepieceSet(fresh).telescopeFocalMm, 500);
    ASSERT_FALSE(win->Atlas().fovCircles.empty());
    EXPECT_EQ(win->Atlas().fovCircles[0].label, "25 mm 2.6\xB0");
    EXPECT_TRUE(messages.empty());
}

} // namespace
