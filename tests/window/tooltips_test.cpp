// The window's tooltips: every control tells what it does and its key, the
// charts and pictures what the mouse does; shown in the night look by the
// tooltip event the platform sends after the hover delay, never over the
// pointer readouts. Also the full-screen button's symbol.
#include "window_fixture.h"

#include "controls/calclock.h"
#include "controls/flatscroll.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolTip>

#include <functional>

namespace {

using mwtest::WindowTest;

// Helpers shared by the tests below: Hover produces a tip without waiting for the real delay,
// TipLabel finds the window that shows it, and Global gives screen rectangles so that controls
// under different parents and the top-level tip can be compared directly.
class ToolTipTest : public WindowTest {
protected:
    // Rests the pointer on a control and sends the tooltip event that
    // follows the hover delay; the text shown, empty when none is.
    QString Hover(QWidget* w, QPoint at)
    {
        // The pointer is moved first so the window sees it resting at `at`, as it would be before
        // the platform's delay ends.
        QTest::mouseMove(w, at);
        // The synthetic event carries both the local and the global point, so the tip is placed
        // exactly as for a real hover.
        QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &e);
        // QToolTip's state is global, so a tip still showing from an earlier hover would be
        // returned here; the readouts test hides the tip before each hover for this reason.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // QToolTip gives no handle to its window, so it is found by Qt's internal class name among the
    // visible top-level widgets; null when no tip shows.
    static QWidget* TipLabel()
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->inherits("QTipLabel") && t->isVisible())
                return t;
        return nullptr;
    }
    QRect Global(const QWidget* w) const
    {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
};

// One row of the table: a name for the trace, an accessor that picks the control from the window,
// and the exact tip expected.
struct TipCase {
    const char* name;
    // A function rather than a stored pointer, because the controls exist only on the window each
    // test creates.
    std::function<QWidget*(TfrmVMIRA&)> control;
    const char* text;
};

// One entry of each control array stands in the table (slot 7, sensitivity step 3, tab 1). The
// memo is hovered on its viewport because a scroll area's mouse and help events go to its
// viewport.
const TipCase kTips[] = {
    {"atlas", [](TfrmVMIRA& w) { return w.shpAtlas; },
     "left: centre here \u00b7 right: pick an object \u00b7 wheel: zoom"},
    {"planisphere", [](TfrmVMIRA& w) { return w.shpHayami; }, "left: centre the chart here"},
    {"moon", [](TfrmVMIRA& w) { return w.imgMoon; }, "left: centre the chart on the Moon"},
    {"object_picture", [](TfrmVMIRA& w) { return w.shpObjInfo; },
     "left: centre the chart on this object"},
    {"zoom_in", [](TfrmVMIRA& w) { return w.labZoomIn; }, "Zoom in (PageUp)"},
    {"zoom_out", [](TfrmVMIRA& w) { return w.labZoomOut; }, "Zoom out (PageDown)"},
    {"full_screen", [](TfrmVMIRA& w) { return w.shpFullScreen; }, "Full screen (F2)"},
    {"setting", [](TfrmVMIRA& w) { return w.labSet; }, "Setting: the observing places (F3)"},
    {"goto", [](TfrmVMIRA& w) { return w.labNavi; }, "GoTo: the way to the chosen object (F4)"},
    {"memory_set", [](TfrmVMIRA& w) { return w.labMemSet; },
     "Left: store the view in a slot; right: clear a slot (Insert, Delete)"},
    {"memory_7", [](TfrmVMIRA& w) { return w.labMem[7]; }, "Memory slot 7: back to its view (7)"},
    {"history_back", [](TfrmVMIRA& w) { return w.labPrev; }, "The view before (Alt+\u2190)"},
    {"history_forward", [](TfrmVMIRA& w) { return w.labNext; }, "The view after (Alt+\u2192)"},
    {"fewer_stars", [](TfrmVMIRA& w) { return w.labSensDec; }, "Fewer stars (-)"},
    {"more_stars", [](TfrmVMIRA& w) { return w.labSensInc; }, "More stars (+)"},
    {"sensitivity_step", [](TfrmVMIRA& w) { return w.labSensBtn[3]; },
     "Sensitivity: how faint the stars shown (-, +)"},
    {"now", [](TfrmVMIRA& w) { return w.labNow; },
     "Back to the present, following the clock (Home)"},
    {"clock", [](TfrmVMIRA& w) { return w.clkCal; },
     "Date and time: click the upper half of a field to step it up, the lower half to step it "
     "down (\u2191, \u2193, \u2190, \u2192; Ctrl+T to type)"},
    {"tab", [](TfrmVMIRA& w) { return w.labTab[1]; }, "Object lists (-, +)"},
    {"category", [](TfrmVMIRA& w) { return w.labMenu[0]; }, "The tab's lists (\u2190, \u2192)"},
    {"list", [](TfrmVMIRA& w) { return w.grdSearch; },
     "Choose an object (Enter; Ctrl+F, / to find by name)"},
    {"list_scroll", [](TfrmVMIRA& w) { return w.flsSch; }, "Scroll the list"},
    {"switch", [](TfrmVMIRA& w) { return w.labCNTL[0]; }, "Show or hide on the chart (Enter)"},
    {"memo", [](TfrmVMIRA& w) { return w.memInfo->viewport(); },
     "What is known of the chosen objects (F8)"},
};

TEST_F(ToolTipTest, HoveringAControlShowsWhatItDoesAndItsKey)
{
    Show();
    for (const TipCase& c : kTips) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.control(*win);
        // Compared as std::string so that gtest prints both texts when they differ.
        EXPECT_EQ(Hover(w, w->rect().center()).toStdString(), c.text);
    }
}

TEST_F(ToolTipTest, TheReadoutsHaveNoTipAndNoTipCoversThem)
{
    Show();
    for (QLabel* l : {win->labRa, win->labDc, win->labAzi, win->labAlt}) {
        SCOPED_TRACE(l->text().toStdString());
        // Clears any tip left by the previous hover, so an empty result really means this readout
        // shows none.
        QToolTip::hideText();
        EXPECT_EQ(Hover(l, l->rect().center()).toStdString(), "");
    }
    // Each pair of readouts forms one block: right ascension with declination, azimuth with
    // altitude.
    const QRect readouts[2] = {Global(win->labRa) | Global(win->labDc),
                               Global(win->labAzi) | Global(win->labAlt)};
    // Just above and left of each readout, where a tip placed below the
    // pointer would lie over it.
    struct Case {
        const char* name;
        QWidget* chart;
        QLabel* readout;
    } cases[] = {{"atlas", win->shpAtlas, win->labRa}, {"planisphere", win->shpHayami, win->labAzi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A point 8 px left of and 10 px above the readout's top-left corner, in the chart's
        // coordinates. For example, a readout at global (100, 500) gives the global point (92,
        // 490).
        const QPoint at = c.chart->mapFromGlobal(Global(c.readout).topLeft() + QPoint(-8, -10));
        // If the point fell off the chart, the hover would test nothing.
        ASSERT_TRUE(c.chart->rect().contains(at));
        EXPECT_FALSE(Hover(c.chart, at).isEmpty());
        QWidget* tip = TipLabel();
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->geometry().intersects(readouts[0])) << "over the chart's readout";
        EXPECT_FALSE(tip->geometry().intersects(readouts[1])) << "over the planisphere's readout";
    }
}

TEST_F(ToolTipTest, TipsAreRedOnBlack)
{
    Show();
    ASSERT_FALSE(Hover(win->labZoomIn, win->labZoomIn->rect().center()).isEmpty());
    QWidget* tip = TipLabel();
    ASSERT_NE(tip, nullptr);
    // Converting to RGB32 fixes alpha at opaque, so pixels compare equal to qRgb values.
    const QImage shot = tip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int black = 0, red = 0, other = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb c = shot.pixel(x, y);
            if (c == qRgb(0, 0, 0))
                ++black;
            else if (qGreen(c) == 0 && qBlue(c) == 0)
                ++red; // the text's red and its shades, the maroon frame
            else
                ++other;
        }
    EXPECT_GT(black, shot.width() * shot.height() / 2) << "black ground";
    EXPECT_GT(red, 10) << "red text";
    EXPECT_EQ(other, 0) << "nothing in other colours";
}

TEST_F(ToolTipTest, TheFullScreenButtonShowsCornerBrackets)
{
    Show();
    const QImage shot = win->shpFullScreen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // At 17 × 17 the corners at 2 and 14 lie symmetrically (16 − 2 = 14).
    ASSERT_EQ(shot.size(), QSize(17, 17));
    const QRgb red = qRgb(255, 0, 0), maroon = qRgb(128, 0, 0);
    // Each corner's bracket, two pixels in from the red outline: its
    // corner pixel and its two arms.
    for (const QPoint& corner : {QPoint(2, 2), QPoint(14, 2), QPoint(2, 14), QPoint(14, 14)}) {
        // The trace shows x·100 + y, e.g. 1402 for the corner (14, 2).
        SCOPED_TRACE(corner.x() * 100 + corner.y());
        // dx and dy point inward. For the corner (14, 2), dx = −1 and dy = 1, so the arms are
        // checked at (10, 2) and (14, 6), and (13, 3) must stay maroon.
        const int dx = corner.x() < 8 ? 1 : -1, dy = corner.y() < 8 ? 1 : -1;
        EXPECT_EQ(shot.pixel(corner), red);
        EXPECT_EQ(shot.pixel(corner + QPoint(4 * dx, 0)), red);
        EXPECT_EQ(shot.pixel(corner + QPoint(0, 4 * dy)), red);
        EXPECT_EQ(shot.pixel(corner + QPoint(dx, dy)), maroon);
    }
    EXPECT_EQ(shot.pixel(8, 8), maroon) << "the middle stays clear";
}

} // namespace
