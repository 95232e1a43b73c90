// The pointer and the keys of the planetarium window: readouts, clicks on
// the charts, the object picker, zoom, the focus areas and their keys, the
// key help and the navigation dialog, driven by real mouse and key events.
#include "window_fixture.h"

#include "app/chart_pointer.h"
#include "app/object_names.h"
#include "app/search_lists.h"
#include "astro/constants.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "controls/calclock.h"
#include "controls/focusarrow.h"
#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/key_help.h"
#include "dialogs/navigation.h"
#include "dialogs/object_picker.h"
#include "ephem/bodyset.h"
#include "planisphere/hayami.h"
#include "platform/textconv.h"
#include "render/atlas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {

using mwtest::WindowTest;
// Radians per degree, so 89 * kDeg below puts the view centre one degree short of the north pole.
constexpr double kDeg = kPi / 180;

// Fixture helpers that drive the window through real Qt mouse and key events rather than by
// calling its handlers.
class PointerTest : public WindowTest {
protected:
    void Move(QWidget* w, QPoint at) { QTest::mouseMove(w, at); }
    void Key(int qtKey, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Keys go to whichever widget holds focus, so every key below exercises the focus area
        // selected at that moment; the assertion stops the helper early when nothing has focus.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, static_cast<Qt::Key>(qtKey), m);
    }
    QString Text(QLabel* l) { return l->text(); }
    // Clicks line `row` (1 = first) of the open picker.
    void PickRow(int row, Qt::MouseButton b = Qt::LeftButton)
    {
        // The click lands 20 px into the first column, halfway down the wanted row; with rows 14
        // px high, row 1 is hit at y = 7 and row 2 at y = 21.
        TSelGrid* g = win->Picker()->grdSelObj;
        const int h = g->GetRowHei();
        QTest::mouseClick(g, b, Qt::NoModifier, QPoint(20, h * (row - 1) + h / 2));
    }
};

TEST_F(PointerTest, PlanisphereReadoutsOnlyInsideTheDisc)
{
    Show();
    // Readouts taken before the move, so unchanged text proves a move outside the disc is ignored.
    const QString ra0 = Text(win->labRa), azi0 = Text(win->labAzi);
    // A corner of the square frame lies outside the disc.
    Move(win->shpHayami, QPoint(3, 3));
    EXPECT_EQ(Text(win->labRa), ra0);
    EXPECT_EQ(Text(win->labAzi), azi0);
    // Outside the disc no cursor is set on the widget, so Qt leaves the WA_SetCursor attribute
    // clear.
    EXPECT_FALSE(win->shpHayami->testAttribute(Qt::WA_SetCursor));

    // Thirty pixels below the centre still lies well inside the disc.
    const QPoint c(win->shpHayami->width() / 2, win->shpHayami->height() / 2 + 30);
    Move(win->shpHayami, c);
    EXPECT_TRUE(win->shpHayami->testAttribute(Qt::WA_SetCursor));
    double ra = 0, dec = 0;
    // The planisphere returns declination before right ascension, unlike the atlas, which fills ra
    // then dec.
    ASSERT_TRUE(win->Hayami().GetPosition(c.x(), c.y(), dec, ra));
    // Readout texts are built in Windows-1252 and shown as UTF-8, so the expected value passes
    // through the same conversion.
    EXPECT_EQ(Text(win->labRa).toStdString(), plat::Cp1252ToUtf8(pointer::RaText(ra)));
    EXPECT_EQ(Text(win->labDc).toStdString(), plat::Cp1252ToUtf8(pointer::DecText(dec)));
    EXPECT_TRUE(Text(win->labAzi).startsWith("AZI:"));
    // Both horizon readouts keep a fixed width of 10 characters.
    EXPECT_EQ(Text(win->labAzi).size(), 10);
    EXPECT_EQ(Text(win->labAlt).size(), 10);
}

TEST_F(PointerTest, AtlasReadoutsFollowThePointerAndPlaceTheMark)
{
    Show();
    const int w = win->shpAtlas->width(), h = win->shpAtlas->height();
    Move(win->shpAtlas, QPoint(w / 2, h / 2));
    const QString centre = Text(win->labRa);
    double ra = 0, dec = 0;
    win->Atlas().GetPosition(1, w / 2, h / 2, win->ViewRa(), win->ViewDec(), &ra, &dec);
    EXPECT_EQ(centre.toStdString(), plat::Cp1252ToUtf8(pointer::RaText(ra)));
    Move(win->shpAtlas, QPoint(w / 4, h / 2));
    // A quarter of the width to the left must land on another right ascension.
    EXPECT_NE(Text(win->labRa), centre);
    EXPECT_TRUE(Text(win->labAlt).startsWith("ALT:"));
}

TEST_F(PointerTest, LeftClicksRecentreTheAtlasAndThePlanisphere)
{
    Show();
    // History size before the click; a recentring click adds exactly one entry.
    const int entries = win->History().Size();
    const QPoint at(100, 120);
    double ra = 0, dec = 0;
    win->Atlas().GetPosition(1, at.x(), at.y(), win->ViewRa(), win->ViewDec(), &ra, &dec);
    Click(win->shpAtlas, Qt::LeftButton, at);
    EXPECT_DOUBLE_EQ(win->ViewRa(), ra);
    EXPECT_DOUBLE_EQ(win->ViewDec(), dec);
    EXPECT_EQ(win->History().Size(), entries + 1);
    // Area 5 is the atlas, the area F9 selects further down.
    EXPECT_EQ(win->FocusArea(), 5);

    const QPoint p(140, 100);
    ASSERT_TRUE(win->Hayami().GetPosition(p.x(), p.y(), dec, ra));
    Click(win->shpHayami, Qt::LeftButton, p);
    EXPECT_DOUBLE_EQ(win->ViewRa(), ra);
    EXPECT_DOUBLE_EQ(win->ViewDec(), dec);
    EXPECT_TRUE(win->shpPointer->isVisible());
    const QPoint mark = win->shpPointer->geometry().center();
    // The mark is placed in window coordinates, the chart's offset plus the clicked pixel, to
    // within 2 px.
    EXPECT_LE(std::abs(mark.x() - (win->shpHayami->x() + p.x())), 2);
    EXPECT_LE(std::abs(mark.y() - (win->shpHayami->y() + p.y())), 2);
}

TEST_F(PointerTest, ZoomButtonsKeysAndWheelStepTheScale)
{
    Show();
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Click(win->labZoomIn);
        seen.push_back(win->Scale());
    }
    // Each step multiplies the scale by 1.5 and drops the fraction: 1000, 1500, 2250, 3375, 5062.5
    // gives 5062, then 7593.
    EXPECT_EQ(seen, (std::vector<int>{1500, 2250, 3375, 5062, 7593}));
    // Restart from a known scale so the zoom-out sequence is predictable.
    win->SetView(win->ViewRa(), win->ViewDec(), 1000);
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        Click(win->labZoomOut);
        seen.push_back(win->Scale());
    }
    // Dividing by 1.5: 1000 to 666, 666 to 444, 444 to 296, which is raised to the floor of 300,
    // and 300 stays there.
    EXPECT_EQ(seen, (std::vector<int>{666, 444, 300, 300}));
    EXPECT_EQ(win->FocusArea(), 5);

    win->SetView(win->ViewRa(), win->ViewDec(), 1000);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(win->Scale(), 1500);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(win->Scale(), 1000);

    // Half notches add up to one step; turning back starts a new sum.
    auto wheel = [this](int delta) {
        const QPoint at(50, 50);
        // The angle delta is vertical only; 120 units make one standard wheel notch, so 60 is half
        // a notch.
        QWheelEvent e(at, win->shpAtlas->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(win->shpAtlas, &e);
    };
    wheel(60);
    EXPECT_EQ(win->Scale(), 1000);
    wheel(60);
    EXPECT_EQ(win->Scale(), 1500);
    // The 90 is dropped when the direction turns, so the first -60 only starts a new sum and the
    // second completes a full notch back to 1000.
    wheel(90);
    wheel(-60);
    EXPECT_EQ(win->Scale(), 1500);
    wheel(-60);
    EXPECT_EQ(win->Scale(), 1000);
    // Two notches at once make two steps: 1000 to 1500 to 2250.
    wheel(240);
    EXPECT_EQ(win->Scale(), 2250);
}

TEST_F(PointerTest, ArrowKeysMoveAQuarterChartAndClampAtThePole)
{
    Show();
    // The resize timer is called directly so the new layout applies without waiting for it, giving
    // an atlas 500 px high.
    win->resize(TfrmVMIRA::kDesignW, TfrmVMIRA::kDesignH + 1);
    win->timResizeTimer();
    ASSERT_EQ(win->Atlas().height, 500);
    win->SetView(1.0, 89 * kDeg, 1000);
    win->RedrawAtlas(0);
    // A quarter of a 500 px chart at 1000 px per radian is 0.125 rad, which from 89 degrees
    // overshoots the pole and is clamped to pi/2.
    Key(Qt::Key_Up);
    EXPECT_EQ(win->ViewDec(), 1.5707963267948966);
    const int draws = win->AtlasDraws();
    Key(Qt::Key_Up);
    EXPECT_EQ(win->ViewDec(), 1.5707963267948966);
    // At the pole a further Up changes nothing, so the atlas is not redrawn.
    EXPECT_EQ(win->AtlasDraws(), draws);
    Key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(win->ViewDec(), kHalfPi - 0.125);

    win->SetView(1.0, 0, 1000);
    win->RedrawAtlas(0);
    TAtlas& a = win->Atlas();
    double raL = 0, raR = 0, d = 0;
    // Right ascensions at the bottom-left and bottom-right corners; their span is about width /
    // scale radians.
    a.GetPosition(1, 0, a.height, 1.0, 0, &raL, &d);
    a.GetPosition(1, a.width, a.height, 1.0, 0, &raR, &d);
    const double span = pointer::RaSpan(raL, raR);
    EXPECT_NEAR(span, a.width / 1000.0, 0.02);
    Key(Qt::Key_Left);
    // Left raises right ascension by a quarter of the span, and Right takes it back.
    EXPECT_DOUBLE_EQ(win->ViewRa(), 1.0 + span / 4);
    Key(Qt::Key_Right);
    EXPECT_NEAR(win->ViewRa(), 1.0, 1e-12);
}

TEST_F(PointerTest, AltLeftAndRightStepThroughTheHistory)
{
    Show();
    const double ra0 = win->ViewRa();
    Click(win->shpAtlas, Qt::LeftButton, QPoint(60, 60));
    const double ra1 = win->ViewRa();
    ASSERT_NE(ra0, ra1);
    // Alt+Left goes back one history entry and Alt+Right forward again.
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(win->ViewRa(), ra0);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(win->ViewRa(), ra1);
}

TEST_F(PointerTest, RightClickOnEmptySkyPicksTheClickPoint)
{
    Show();
    // A tiny field far from any catalogued object.
    win->SetView(3.0, -0.3, 1200000);
    win->RedrawAtlas(0);
    const QPoint at(200, 150);
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, at);
    TfrmSelObj* picker = win->Picker();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->grdSelObj->GetMaxRow(), 1);
    EXPECT_EQ(picker->grdSelObj->GetTextA(1, 1), "ClickPoint");
    EXPECT_EQ(picker->width(), 151);
    // One row gives a picker 151 px wide and 14 px high.
    EXPECT_EQ(picker->height(), 14);
    // (The test platform's window frames are 2 pixels wide.)
    auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 4; };
    const QPoint click = win->shpAtlas->mapToGlobal(at);
    // The picker opens 5 px right of and 22 px below the click, frames included.
    EXPECT_PRED2(near, picker->pos(), click + QPoint(5, 22));
    // Near the chart's right edge it opens to the left of the click (below
    // it still: the window reaches lower than the chart).
    picker->close();
    const QPoint corner(win->shpAtlas->width() - 20, win->shpAtlas->height() - 3);
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, corner);
    ASSERT_TRUE(picker->isVisible());
    // Shifted left by the picker's whole width of 151 px so it stays on the chart.
    EXPECT_PRED2(near, picker->pos(), win->shpAtlas->mapToGlobal(corner) + QPoint(5 - 151, 22));
    picker->close();
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_TRUE(picker->isVisible());

    double ra = 0, dec = 0;
    win->Atlas().GetPosition(1, at.x(), at.y(), win->ViewRa(), win->ViewDec(), &ra, &dec);
    PickRow(1);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(win->NaviName(), "ClickPoint");
    EXPECT_TRUE(win->memInfo->toPlainText().contains("[ClickPoint]"));
    // Shown once: another activation adds nothing.
    const QString memo = win->memInfo->toPlainText();
    // Once shown, the click point's information is not added again when the window is reactivated.
    win->FormActivate();
    EXPECT_EQ(win->memInfo->toPlainText(), memo);
}

TEST_F(PointerTest, RightClickOnABrightStarListsItFirstAndPicksIt)
{
    Show();
    const int rec = StarRecord("Betelgeuse");
    const sCatStar s = win->Atlas().star->Record(rec);
    // The star is placed a little off the view centre at a scale of 4000.
    win->SetView(s.ra + 0.02, s.dec - 0.01, 4000);
    win->RedrawAtlas(0);
    const QPoint at = ChartPixel(s.ra, s.dec);
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, at);
    TSelGrid* g = win->Picker()->grdSelObj;
    ASSERT_GE(g->GetMaxRow(), 2);
    // Brightest first: the star's tag is far below the click point's 2000.
    EXPECT_EQ(g->GetTextA(1, 3), "2");
    // Column 3 holds the object type (2 for a catalogue star, as ShownType confirms) and column 4
    // the record index.
    EXPECT_EQ(g->GetTextA(1, 4), std::to_string(rec));
    EXPECT_EQ(g->GetTextA(1, 1), "Ori(58)");
    // Rows stay sorted by ascending tag, so the click point with the largest tag ends the list.
    for (int r = 2; r <= g->GetMaxRow(); ++r)
        EXPECT_LE(g->GetTag(r - 1), g->GetTag(r)) << r;
    EXPECT_EQ(g->GetTextA(g->GetMaxRow(), 1), "ClickPoint");
    PickRow(1);
    EXPECT_EQ(win->ShownType(), 2);
    EXPECT_EQ(win->ShownIndex(), rec);
}

TEST_F(PointerTest, PickerDismissedByARightReleaseOrAClickElsewhereChangesNothing)
{
    Show();
    const QString memo = win->memInfo->toPlainText();
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, QPoint(80, 80));
    ASSERT_TRUE(win->Picker()->isVisible());
    // A right-button release on a row closes the picker with result 0 and leaves the information
    // text alone.
    PickRow(1, Qt::RightButton);
    EXPECT_FALSE(win->Picker()->isVisible());
    EXPECT_EQ(win->Picker()->result, 0);
    EXPECT_EQ(win->memInfo->toPlainText(), memo);

    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, QPoint(80, 80));
    ASSERT_TRUE(win->Picker()->isVisible());
    win->Picker()->close(); // as a click elsewhere closes a popup
    EXPECT_EQ(win->Picker()->result, 0);
    // Reactivation after a dismissal must not bring any pending information text with it.
    win->FormActivate();
    EXPECT_EQ(win->memInfo->toPlainText(), memo);
}

TEST_F(PointerTest, NavigationNeedsAutoDriveAndAnObject)
{
    Show();
    // A time one day from now turns AutoDrive off, and F4 then only posts a message of type 2.
    win->RestoreTime(win->CurrentMjd() - 1);
    ASSERT_EQ(win->AutoDrive(), 0);
    Key(Qt::Key_F4);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back(), "Only AutoDrive Mode([NOW]Button)");
    EXPECT_EQ(types.back(), 2);

    // A new place clears the target.
    win->openSetting = [] {};
    Key(Qt::Key_F3);
    ASSERT_EQ(win->AutoDrive(), 1);
    Key(Qt::Key_F4);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages.back(), "Select a Object");
    EXPECT_EQ(win->Navigation(), nullptr);

    // With a star shown, F4 opens the dialog on it with no reference star.
    win->ShowObjInfo(2, StarRecord("Betelgeuse"));
    QString ra, dec, name;
    // Scheduled before F4, the timer runs inside the navigation dialog's event loop, reads its
    // labels and closes it, so Key returns afterwards.
    QTimer::singleShot(0, [&] {
        TfrmVadeli* n = win->Navigation();
        ASSERT_NE(n, nullptr);
        ra = n->labRaV->text();
        dec = n->labDcV->text();
        name = n->labObjName->text();
        QTest::mouseClick(n->flbClose, Qt::LeftButton);
    });
    Key(Qt::Key_F4);
    EXPECT_EQ(messages.size(), 2u);
    // With no reference star the position readouts hold placeholder dashes.
    EXPECT_EQ(ra, "--h--m");
    EXPECT_EQ(dec, QString::fromUtf8("+--.--\u00B0"));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(win->Navigation()->isVisible());
}

TEST_F(PointerTest, FunctionKeysMoveBetweenTheAreasAndTheirArrows)
{
    Show();
    EXPECT_EQ(win->FocusArea(), 5);
    EXPECT_TRUE(win->fcaAtlas->isVisible());
    EXPECT_TRUE(win->fcsAtlas->hasFocus());
    struct Step {
        Qt::Key key;
        int area;
        QWidget* holder;
        TFocusArrow* arrow;
    } steps[] = {
        {Qt::Key_F5, 1, win->clkCal, nullptr},
        {Qt::Key_F6, 2, win->grdSearch, win->fcaSearch},
        {Qt::Key_F7, 3, win->fcsDisp, win->fcaDisp},
        {Qt::Key_F8, 4, win->memInfo, win->fcaInfo},
        {Qt::Key_F9, 5, win->fcsAtlas, win->fcaAtlas},
        {Qt::Key_F6, 2, win->grdSearch, win->fcaSearch},
        {Qt::Key_F6, 2, win->grdSearch, win->fcaSearch}, // its own key: nothing
        {Qt::Key_F5, 1, win->clkCal, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.area);
        Key(s.key);
        EXPECT_EQ(win->FocusArea(), s.area);
        EXPECT_TRUE(s.holder->hasFocus());
        // Exactly one arrow, the current area's, is visible after each key.
        for (TFocusArrow* a : {win->fcaSearch, win->fcaDisp, win->fcaInfo, win->fcaAtlas})
            EXPECT_EQ(a->isVisible(), a == s.arrow);
    }
    // Clicks give their areas too.
    Click(win->labTab[1]);
    EXPECT_EQ(win->FocusArea(), 2);
    Click(win->labZoomIn);
    EXPECT_EQ(win->FocusArea(), 5);
    Click(win->memInfo->viewport());
    EXPECT_EQ(win->FocusArea(), 4);
    // Switch labels count from 0 and rows from 1, so label 2 selects row 3 of area 3.
    Click(win->labCNTL[2]);
    EXPECT_EQ(win->FocusArea(), 3);
    EXPECT_EQ(win->SwitchRow(), 3);
    Click(win->labMem[0]);
    EXPECT_EQ(win->FocusArea(), 5);
}

TEST_F(PointerTest, SwitchKeysMoveTheRowAndToggle)
{
    Show();
    Key(Qt::Key_F7);
    const int y1 = win->fcaDisp->y();
    Key(Qt::Key_Up); // already the first row
    EXPECT_EQ(win->SwitchRow(), 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(win->SwitchRow(), 2);
    // Switch rows sit 16 px apart, and the arrow follows the row.
    EXPECT_EQ(win->fcaDisp->y(), y1 + 16);
    const int before = win->Switch(2);
    Key(Qt::Key_Return);
    // Return flips the current switch between 0 and 1.
    EXPECT_EQ(win->Switch(2), 1 - before);
    for (int i = 0; i < 8; ++i)
        Key(Qt::Key_Down);
    // Eight Downs from row 2 stop at the last row, 8, six steps on.
    EXPECT_EQ(win->SwitchRow(), 8);
    EXPECT_EQ(win->fcaDisp->y(), y1 + 7 * 16);
}

TEST_F(PointerTest, AtlasKeysReachTheMemorySlotsAndSensitivity)
{
    Show();
    // Keypad plus and minus step the sensitivity by one: +1, then twice -1, ends at -1.
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(win->Sensitivity(), 1);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(win->Sensitivity(), -1);

    // Insert arms storing (mode 0); storing a slot then leaves the mode at 2, in which a keypad
    // digit recalls the slot.
    Key(Qt::Key_Insert); // arms storing
    EXPECT_EQ(win->MemoryMode(), 0);
    win->SetView(2.0, 0.3, 2250);
    Key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(win->Slot(7).used, 1);
    EXPECT_DOUBLE_EQ(win->Slot(7).ra, 2.0);
    EXPECT_EQ(win->MemoryMode(), 2);
    // The main keyboard's 7 is not the pad's.
    win->SetView(1.0, 0.0, 1000);
    // Without the keypad modifier the 7 does not recall the slot, so the view stays put.
    Key(Qt::Key_7);
    EXPECT_DOUBLE_EQ(win->ViewRa(), 1.0);
    Key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(win->ViewRa(), 2.0);
    // A recall restores the stored scale as well as the position.
    EXPECT_EQ(win->Scale(), 2250);
    // Delete arms clearing (mode 1), so the next keypad digit empties its slot.
    Key(Qt::Key_Delete); // arms clearing
    EXPECT_EQ(win->MemoryMode(), 1);
    Key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(win->Slot(7).used, 0);
}

TEST_F(PointerTest, F1ShowsAndHidesTheKeyHelpFromAnyArea)
{
    Show();
    Key(Qt::Key_F6);
    // F1 works from the search area too and shows the key help at the window's origin.
    Key(Qt::Key_F1);
    ASSERT_TRUE(win->KeyHelp()->isVisible());
    EXPECT_EQ(win->KeyHelp()->pos(), QPoint(0, 0));
    QTest::keyClick(win->KeyHelp(), Qt::Key_F1);
    EXPECT_FALSE(win->KeyHelp()->isVisible());
    // The main window is reactivated so that focus, and with it Key, returns there from the help
    // window.
    win->activateWindow();
    win->SetFocusArea(4);
    Key(Qt::Key_F1);
    ASSERT_TRUE(win->KeyHelp()->isVisible());
    QTest::keyClick(win->KeyHelp(), Qt::Key_Escape);
    EXPECT_FALSE(win->KeyHelp()->isVisible());
}

TEST_F(PointerTest, PictureAndMoonClicksCentreTheChart)
{
    Show();
    const int m42 = MessierRecord(*win->Atlas().nebulaCat, 42);
    ASSERT_GE(m42, 0);
    // Type 4 with M42's record shows that nebula in the information panel.
    win->ShowObjInfo(4, m42);
    win->SetView(0.1, 0.1, 1000);
    // Clicking the panel centres the chart on the shown object's catalogue position.
    Click(win->shpObjInfo);
    const sCatNebula r = win->Atlas().nebulaCat->Record(m42);
    EXPECT_DOUBLE_EQ(win->ViewRa(), r.ra);
    EXPECT_DOUBLE_EQ(win->ViewDec(), r.dec);
    EXPECT_EQ(win->ShownType(), 4);

    // The Moon image shows the Moon as body type 3 and centres on it.
    Click(win->imgMoon);
    EXPECT_EQ(win->ShownType(), 3);
    EXPECT_EQ(win->ShownIndex(), BODY_MOON);
    sBodySet bodies;
    TMjd clock;
    // The expected centre is computed from the window's clock and selected location, the same
    // inputs the window uses.
    clock.SetMJD(win->CurrentMjd());
    TLocation loc;
    loc.lng = sys->selected.lng;
    loc.lat = sys->selected.lat;
    loc.SetMeter(sys->selected.height);
    double ra = 0, dec = 0;
    ASSERT_TRUE(BodyViewCentre(bodies, clock, loc, BODY_MOON, ra, dec));
    EXPECT_NEAR(win->ViewRa(), ra, 1e-9);
    EXPECT_NEAR(win->ViewDec(), dec, 1e-9);

    // A click point shown: the centre stays.
    win->ShowObjInfo(1, 0);
    const double ra1 = win->ViewRa();
    Click(win->shpObjInfo);
    EXPECT_EQ(win->ViewRa(), ra1);
}

} // namespace
