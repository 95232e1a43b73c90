// The planetarium window's display switches, sensitivity scale and memory
// slots, driven by clicks as the user gives them.
#include "window_fixture.h"

#include "controls/framelabel.h"
#include "controls/selgrid.h"

#include <QApplication>
#include <QLabel>

#include <cmath>

namespace {

using mwtest::WindowTest;

// Short aliases for the window's colour codes, so the expectations below read as the colours they
// compare.
constexpr int kRed = TfrmVMIRA::kRed;
constexpr int kBlack = TfrmVMIRA::kBlack;
constexpr int kMaroon = TfrmVMIRA::kMaroon;
constexpr int kDarkRed = TfrmVMIRA::kDarkRed;

using SwitchTest = WindowTest;

// Switch labels are indexed from 0 but Switch() numbers rows from 1; a red label means the switch
// is 1 and black means 0. Of the eleven sensitivity buttons only index 5 is maroon, which goes
// with Sensitivity() 0, so button i stands for sensitivity i - 5.
TEST_F(SwitchTest, ColoursAfterStartShowTheInitialSwitchesAndSensitivity)
{
    Show();
    const int expected[8] = {kRed, kRed, kBlack, kBlack, kRed, kBlack, kRed, kRed};
    for (int row = 1; row <= 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(win->labCNTL[row - 1]->GetFontColor(), expected[row - 1]);
        EXPECT_EQ(win->Switch(row), expected[row - 1] == kRed ? 1 : 0);
    }
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(win->labSensBtn[i]->GetCB(), i == 5 ? kMaroon : kBlack) << i;
    EXPECT_EQ(win->Sensitivity(), 0);
    EXPECT_EQ(win->labMemSet->GetCap(), "Set");
    EXPECT_EQ(win->labMemSet->GetFontColor(), kBlack);
}

// A display switch toggles on each click: row 6 starts black (0) and turns red (1). The chart is
// drawn exactly once more, and the view history keeps its size.
TEST_F(SwitchTest, ClickingASwitchFlipsItsColourAndRedrawsTheChartOnly)
{
    Show();
    const int draws = win->AtlasDraws();
    const int entries = win->History().Size();
    Click(win->labCNTL[5]); // "Nebura e.t.c"
    EXPECT_EQ(win->Switch(6), 1);
    EXPECT_EQ(win->labCNTL[5]->GetFontColor(), kRed);
    EXPECT_EQ(win->AtlasDraws(), draws + 1);
    EXPECT_EQ(win->History().Size(), entries);
    const int pictures = win->PictureDraws();
    // Row 8 starts at 1, so this click turns it off; unlike row 6 it also redraws the picture,
    // counted separately by PictureDraws().
    Click(win->labCNTL[7]); // "Realistic" redraws the picture too
    EXPECT_EQ(win->Switch(8), 0);
    EXPECT_EQ(win->labCNTL[7]->GetFontColor(), kBlack);
    EXPECT_EQ(win->PictureDraws(), pictures + 1);
}

TEST_F(SwitchTest, SensitivityStopsAtBothEndsAndAnUnchangedValueDoesNotRedraw)
{
    Show();
    // Button 0 jumps straight to the lowest value, -5, moving the maroon mark from button 5 to
    // button 0.
    Click(win->labSensBtn[0]);
    ASSERT_EQ(win->Sensitivity(), -5);
    EXPECT_EQ(win->labSensBtn[0]->GetCB(), kMaroon);
    EXPECT_EQ(win->labSensBtn[5]->GetCB(), kBlack);
    // Counted after reaching -5: the decrement below the bottom and a second click on the already
    // selected button must leave both the value and the draw count unchanged.
    int draws = win->AtlasDraws();
    Click(win->labSensDec);
    EXPECT_EQ(win->Sensitivity(), -5);
    Click(win->labSensBtn[0]);
    EXPECT_EQ(win->AtlasDraws(), draws);

    // One step up from -5 gives -4 and redraws once, so the draw count rises only when the value
    // changes.
    Click(win->labSensInc);
    EXPECT_EQ(win->Sensitivity(), -4);
    EXPECT_EQ(win->labSensBtn[1]->GetCB(), kMaroon);
    EXPECT_EQ(win->labSensBtn[0]->GetCB(), kBlack);
    EXPECT_EQ(win->AtlasDraws(), draws + 1);

    Click(win->labSensBtn[10]);
    ASSERT_EQ(win->Sensitivity(), 5);
    // The same holds at the top: at 5 neither the increment nor the selected button redraws, and
    // button 10 stays marked.
    draws = win->AtlasDraws();
    Click(win->labSensInc);
    Click(win->labSensBtn[10]);
    EXPECT_EQ(win->Sensitivity(), 5);
    EXPECT_EQ(win->AtlasDraws(), draws);
    EXPECT_EQ(win->labSensBtn[10]->GetCB(), kMaroon);
}

// Adds helpers that put the window at a known fixed time and store the current view into a memory
// slot through the same clicks a user gives.
class MemoryTest : public WindowTest {
protected:
    // A fixed time at a whole minute, as the calendar clock holds it.
    void FixTime(double mjd)
    {
        win->RestoreTime(mjd);
        win->SetTimeFromClock(1);
    }
    void Store(int slot)
    {
        // A left click on Set arms storing, shown as MemoryMode() 0 with a red caption; the next
        // slot click then stores instead of recalling.
        Click(win->labMemSet);
        ASSERT_EQ(win->MemoryMode(), 0);
        EXPECT_EQ(win->labMemSet->GetFontColor(), kRed);
        Click(win->labMem[slot]);
    }
};

TEST_F(MemoryTest, StoredSlotRecallsCentreScaleAndTimeWithAHistoryEntry)
{
    Show();
    const double fixed = 61000.5 + 7.0 / 1440; // 12:07 UT
    FixTime(fixed);
    win->SetView(2.0, 0.5, 4000);
    win->RedrawAtlas(1);
    // The view is set and drawn before storing, so the slot captures this centre, scale and fixed
    // time.
    Store(3);
    EXPECT_EQ(win->Slot(3).used, 1);
    EXPECT_DOUBLE_EQ(win->Slot(3).ra, 2.0);
    EXPECT_DOUBLE_EQ(win->Slot(3).dec, 0.5);
    EXPECT_EQ(win->Slot(3).scale, 4000);
    // The time is compared within 1e-6 day, about 0.09 seconds.
    EXPECT_NEAR(win->Slot(3).mjd, fixed, 1e-6);
    EXPECT_EQ(win->labMem[3]->GetCB(), kMaroon);
    EXPECT_EQ(win->labMem[3]->GetFontColor(), kRed);
    // The slot last stored is framed in red; the digits of the others are
    // red too, on their dark red bodies, in maroon frames.
    EXPECT_EQ(win->labMem[3]->GetCF(), kRed);
    EXPECT_EQ(win->labMem[2]->GetCB(), kDarkRed);
    EXPECT_EQ(win->labMem[2]->GetFontColor(), kRed);
    EXPECT_EQ(win->labMem[2]->GetCF(), kMaroon);
    EXPECT_EQ(win->labMemSet->GetFontColor(), kBlack);
    // Storing disarms Set: its caption turns black again and MemoryMode() returns to 2, the state
    // in which a slot click recalls.
    EXPECT_EQ(win->MemoryMode(), 2);

    // Elsewhere, following the clock again.
    Click(win->labNow);
    // Move the view and time away so the recall below has something to restore.
    win->SetView(4.0, -0.3, 1000);
    win->RedrawAtlas(1);
    const int entries = win->History().Size();

    // Recalling restores centre, scale and the stored fixed time, turns auto drive off, and pushes
    // exactly one history entry carrying that time.
    Click(win->labMem[3]);
    EXPECT_DOUBLE_EQ(win->ViewRa(), 2.0);
    EXPECT_DOUBLE_EQ(win->ViewDec(), 0.5);
    EXPECT_EQ(win->Scale(), 4000);
    EXPECT_EQ(win->AutoDrive(), 0);
    EXPECT_NEAR(win->CurrentMjd(), fixed, 1e-6);
    EXPECT_EQ(win->History().Size(), entries + 1);
    EXPECT_NEAR(win->History().Current().mjd, fixed, 1e-6);
    EXPECT_EQ(win->labMem[3]->GetFontColor(), kRed);
    EXPECT_EQ(win->labMem[3]->GetCF(), kRed);
}

TEST_F(MemoryTest, RightClickArmsClearingAndASecondRightClickCancels)
{
    Show();
    Store(3);
    ASSERT_EQ(win->Slot(3).used, 1);

    // A right click on Set arms clearing instead: MemoryMode() 1 and the caption reads Res;
    // another right click disarms back to mode 2 and Set.
    Click(win->labMemSet, Qt::RightButton);
    EXPECT_EQ(win->MemoryMode(), 1);
    EXPECT_EQ(win->labMemSet->GetCap(), "Res");
    EXPECT_EQ(win->labMemSet->GetFontColor(), kRed);
    Click(win->labMemSet, Qt::RightButton);
    EXPECT_EQ(win->MemoryMode(), 2);
    EXPECT_EQ(win->labMemSet->GetCap(), "Set");
    EXPECT_EQ(win->labMemSet->GetFontColor(), kBlack);
    Click(win->labMem[3]); // a recall now, not a clear
    EXPECT_EQ(win->Slot(3).used, 1);

    // Armed again, a slot click clears it: used drops to 0, its body turns dark red, and Set
    // disarms as after a store.
    Click(win->labMemSet, Qt::RightButton);
    Click(win->labMem[3]);
    EXPECT_EQ(win->Slot(3).used, 0);
    EXPECT_EQ(win->labMem[3]->GetCB(), kDarkRed);
    EXPECT_EQ(win->MemoryMode(), 2);
    EXPECT_EQ(win->labMemSet->GetCap(), "Set");
    EXPECT_EQ(win->labMemSet->GetFontColor(), kBlack);

    // An empty slot recalls nothing.
    const int draws = win->AtlasDraws();
    Click(win->labMem[3]);
    EXPECT_EQ(win->AtlasDraws(), draws);
}

TEST_F(MemoryTest, LeftClickOnArmedSetCancelsStoring)
{
    Show();
    // Two left clicks: the second disarms storing, so the slot click below recalls the empty slot
    // 5 and stores nothing.
    Click(win->labMemSet);
    Click(win->labMemSet);
    EXPECT_EQ(win->MemoryMode(), 2);
    Click(win->labMem[5]);
    EXPECT_EQ(win->Slot(5).used, 0);
}

TEST_F(MemoryTest, SlotStoredWhileFollowingTheClockRecallsIntoAutoDrive)
{
    Show();
    ASSERT_EQ(win->AutoDrive(), 1);
    // Stored while following the clock, the slot keeps mjd 0.0 rather than a time.
    Store(1);
    EXPECT_EQ(win->Slot(1).mjd, 0.0);
    FixTime(61000.25);
    ASSERT_EQ(win->AutoDrive(), 0);
    // An hour later with the time fixed, recalling slot 1 turns auto drive back on and shows the
    // clock's present, within a minute, not the hour-old time.
    clock.Advance(3600);
    Click(win->labMem[1]);
    EXPECT_EQ(win->AutoDrive(), 1);
    EXPECT_EQ(win->labTimeDiff->text(), QStringLiteral("Auto Drive"));
    EXPECT_NEAR(win->CurrentMjd(), clock.Mjd(), 1.0 / 1440);
}

TEST_F(MemoryTest, DamagedSlotsRecallSafely)
{
    // Fields in order are used, ra, dec, mjd and scale. These slots are put into the system data
    // before Show, so the window starts with them.
    sMemorySlot zeroScale{1, 1.0, 0.2, 0.0, 0};
    sMemorySlot huge{1, 1.0, 3.0, 0.0, 99999999};
    sMemorySlot notANumber{1, std::nan(""), 0.0, 0.0, 1000};
    sMemorySlot farFuture{1, 1.0, 0.0, 1e300, 1000};
    sys->SetSlot(2, zeroScale);
    sys->SetSlot(7, farFuture);
    sys->SetSlot(4, huge);
    sys->SetSlot(6, notANumber);
    Show();
    // A scale of 0 is raised to 300 while the declination 0.2 is kept.
    Click(win->labMem[2]);
    EXPECT_EQ(win->Scale(), 300);
    EXPECT_DOUBLE_EQ(win->ViewDec(), 0.2);
    // A scale of 99999999 is lowered to 1200000, and a declination of 3.0, beyond the pole, ends
    // no higher than pi/2.
    Click(win->labMem[4]);
    EXPECT_EQ(win->Scale(), 1200000);
    EXPECT_LE(win->ViewDec(), 1.5707963267948966);
    const int draws = win->AtlasDraws();
    const double dec4 = win->ViewDec(), mjd4 = win->CurrentMjd();
    // Slot 6 has a NaN right ascension and slot 7 an mjd of 1e300; neither click draws the chart.
    Click(win->labMem[6]);
    Click(win->labMem[7]);
    EXPECT_EQ(win->AtlasDraws(), draws);
    // Neither the unreadable nor the far-future slot moves anything: the
    // view stays on slot 4's centre and scale, the clock where it was.
    EXPECT_EQ(win->ViewRa(), 1.0);
    EXPECT_EQ(win->ViewDec(), dec4);
    EXPECT_EQ(win->Scale(), 1200000);
    EXPECT_EQ(win->CurrentMjd(), mjd4);
}

// A slot holds radians: a right ascension of many turns (a damaged or
// foreign file) is recalled within one turn, and the chart is drawn.
TEST_F(MemoryTest, HugeRightAscensionsRecallWithinOneTurn)
{
    // Each case stores ra in its own slot with dec 0.2, mjd 0 and scale 1000, then expects the
    // recalled centre reduced into one turn; for example 7.0 - 2 pi = 0.7168146928204138, and 1.5
    // is left as it is.
    struct Case {
        int slot;
        double ra;
        double recalled; // the value modulo 2 pi, in 0 .. 2 pi
    } cases[] = {
        {0, 1e18, 6.113645647067365},
        {1, 1e300, 5.559758606652565},
        {2, -1e300, 0.7234267005270212},
        {3, -1e18, 0.1695396601122212},
        {4, 7.0, 0.7168146928204138},
        {5, 1.5, 1.5},
    };
    for (const Case& c : cases)
        sys->SetSlot(c.slot, sMemorySlot{1, c.ra, 0.2, 0.0, 1000});
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ra);
        const int draws = win->AtlasDraws();
        Click(win->labMem[c.slot]);
        EXPECT_DOUBLE_EQ(win->ViewRa(), c.recalled);
        EXPECT_DOUBLE_EQ(win->ViewDec(), 0.2);
        // At least one draw per recall, even for the reduced huge values.
        EXPECT_GT(win->AtlasDraws(), draws);
    }
}

// Storing or clearing a slot writes the system file whole at once, so a
// failure or a crash later loses no slot.
TEST_F(MemoryTest, StoringOrClearingASlotWritesTheSystemFileAtOnce)
{
    // Sends a key to whichever widget has focus, as a user's keystroke would; the ASSERT returns
    // only from this lambda when no widget has focus.
    const auto Key = [](int qtKey, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, static_cast<Qt::Key>(qtKey), m);
    };
    // The whole system file as a string, or empty when it cannot be read.
    const auto Bytes = [this] {
        const auto b = plat::ReadFileBytes(sys->FilePath());
        return b ? std::string(b->begin(), b->end()) : std::string();
    };
    // Reads a fresh TSysinfo from the directory, so the slot comes from the file on disk and not
    // from the window's copy.
    const auto OnDisk = [this](int slot) {
        TSysinfo file(dir);
        file.ReadSysinfo();
        return file.GetSlot(slot);
    };
    // The bytes from offset TSysinfo::kReserved1 to the end are taken before any store; they must
    // come out unchanged after the slot write.
    const std::string places = Bytes().substr(TSysinfo::kReserved1);
    Show();
    win->SetView(2.0, 0.3, 2250);
    Key(Qt::Key_Insert); // arms storing
    // Keypad 7 with the keypad modifier picks slot 7; the file already holds the stored slot while
    // the window is still open.
    Key(Qt::Key_7, Qt::KeypadModifier);
    ASSERT_EQ(win->Slot(7).used, 1);
    sMemorySlot stored = OnDisk(7);
    EXPECT_EQ(stored.used, 1);
    EXPECT_DOUBLE_EQ(stored.ra, 2.0);
    EXPECT_DOUBLE_EQ(stored.dec, 0.3);
    EXPECT_EQ(stored.scale, 2250);
    EXPECT_EQ(Bytes().substr(TSysinfo::kReserved1), places);

    Key(Qt::Key_Delete); // arms clearing
    Key(Qt::Key_7, Qt::KeypadModifier);
    ASSERT_EQ(win->Slot(7).used, 0);
    EXPECT_EQ(OnDisk(7).used, 0);

    // A recall writes nothing.
    Key(Qt::Key_Insert);
    // This store of slot 3 also disarms, so the second keypad 3 below is a recall; the file's
    // write time and bytes are taken between the two.
    Key(Qt::Key_3, Qt::KeypadModifier);
    const auto written = std::filesystem::last_write_time(sys->FilePath());
    const std::string bytes = Bytes();
    Key(Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(std::filesystem::last_write_time(sys->FilePath()), written);
    EXPECT_EQ(Bytes(), bytes);
    // No .tmp file is left in the directory after the writes.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(MemoryTest, SlotsSurviveClosingInTheSystemFile)
{
    Show();
    win->SetView(1.25, -0.75, 2000);
    Store(9);
    // Closing the window, then reading a new TSysinfo on the same directory, shows slot 9 kept in
    // the file.
    win->close();
    TSysinfo again(dir);
    again.ReadSysinfo();
    EXPECT_EQ(again.GetSlot(9).used, 1);
    EXPECT_DOUBLE_EQ(again.GetSlot(9).ra, 1.25);
    EXPECT_DOUBLE_EQ(again.GetSlot(9).dec, -0.75);
    EXPECT_EQ(again.GetSlot(9).scale, 2000);
}

} // namespace
