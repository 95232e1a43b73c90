// The window's history of views: recording in RedrawAtlas, stepping with
// "<" and ">" and the colours of both.
#include "window_fixture.h"

#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/shape.h"

#include <QLabel>

namespace {

using mwtest::WindowTest;

// Fixture whose View helper makes history entries; the "<" and ">" label colours show whether a
// step back or forward is possible, red when it is and black when it is not.
class HistoryTest : public WindowTest {
protected:
    void View(double ra, double dec, int scale = 1000)
    {
        win->SetView(ra, dec, scale);
        // RedrawAtlas(1) is the call these tests rely on to record a view; SetView alone only
        // moves the chart.
        win->RedrawAtlas(1);
    }
    int PrevColour() const { return win->labPrev->GetFontColor(); }
    int NextColour() const { return win->labNext->GetFontColor(); }
    static constexpr int kRed = TfrmVMIRA::kRed, kBlack = TfrmVMIRA::kBlack;
};

TEST_F(HistoryTest, ARepeatedViewRecordsNothingADeclinationChangeIsRecorded)
{
    Show();
    win->RestoreTime(61024.5); // a fixed time
    // The start view is entry 1, so this view makes entry 2 and the identical view after it adds
    // nothing, leaving Size at 2.
    View(1.0, 0.2);
    View(1.0, 0.2);
    EXPECT_EQ(win->History().Size(), 2);
    EXPECT_EQ(PrevColour(), kRed);
    View(1.0, 0.25);
    EXPECT_EQ(win->History().Size(), 3);
    // The new entry keeps the time fixed by RestoreTime, so its mjd is exactly 61024.5.
    EXPECT_EQ(win->History().Current().mjd, 61024.5);
    EXPECT_EQ(NextColour(), kBlack);
}

TEST_F(HistoryTest, TheHundredAndFirstViewDropsTheOldest)
{
    Show();
    // The start entry plus 100 views would make 101 entries; the cap of 100 drops the start entry,
    // so 1-based index 1 holds ra 0.01 and index 100 holds ra 1.0.
    for (int i = 1; i <= 100; ++i)
        View(0.01 * i, 0);
    EXPECT_EQ(win->History().Index(), 100);
    EXPECT_EQ(win->History().Size(), 100);
    // Entry 1 (the start view) is gone; entry 1 is now the first added.
    EXPECT_DOUBLE_EQ(win->History().At(1).ra, 0.01);
    EXPECT_DOUBLE_EQ(win->History().At(100).ra, 1.0);
    EXPECT_EQ(PrevColour(), kRed);
    EXPECT_EQ(NextColour(), kBlack);
}

TEST_F(HistoryTest, GoingBackThenMakingANewViewDropsTheEntriesAfterIt)
{
    Show();
    // Entries are start, ra 1 and ra 2; two steps back reach index 1, the start view.
    View(1, 0);
    View(2, 0);
    Click(win->labPrev);
    Click(win->labPrev);
    EXPECT_EQ(win->History().Index(), 1);
    EXPECT_DOUBLE_EQ(win->ViewRa(), TfrmVMIRA::kStartRa);
    EXPECT_EQ(PrevColour(), kBlack);
    EXPECT_EQ(NextColour(), kRed);
    Click(win->labPrev); // nothing before the first entry
    EXPECT_EQ(win->History().Index(), 1);
    Click(win->labNext);
    EXPECT_DOUBLE_EQ(win->ViewRa(), 1);
    EXPECT_EQ(PrevColour(), kRed);
    // Made from index 2, this view drops the ra 2 entry after it, so Size stays 3 with ra 3 at
    // index 3.
    View(3, 0.5);
    EXPECT_EQ(win->History().Size(), 3);
    EXPECT_EQ(win->History().Index(), 3);
    EXPECT_EQ(NextColour(), kBlack);
    Click(win->labNext); // nothing after the last entry
    EXPECT_DOUBLE_EQ(win->ViewRa(), 3);
}

TEST_F(HistoryTest, StepsBetweenEqualTimesRedrawOnlyTheChart)
{
    Show();
    View(1, 0.1, 1500);
    // Both entries share one time, so stepping back redraws only the atlas: one more atlas draw
    // and no new Hayami draw.
    const int hayami = win->HayamiDraws(), atlas = win->AtlasDraws();
    Click(win->labPrev);
    EXPECT_EQ(win->HayamiDraws(), hayami);
    EXPECT_EQ(win->AtlasDraws(), atlas + 1);
    EXPECT_EQ(win->Scale(), 1000);
    EXPECT_EQ(win->History().Size(), 2); // stepping records nothing
    Click(win->labNext);
    EXPECT_EQ(win->Scale(), 1500);
    EXPECT_DOUBLE_EQ(win->ViewDec(), 0.1);
    EXPECT_EQ(win->HayamiDraws(), hayami);
}

// The green mark over the planisphere goes back with the view when the
// step keeps the time, by the "<" button and by Alt+Left alike.
TEST_F(HistoryTest, StepsBetweenEqualTimesMoveThePlanisphereMark)
{
    struct Case {
        const char* name;
        bool key;
    } cases[] = {{"button", false}, {"alt_left", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new window so its history begins with the start entry alone.
        win.reset();
        Make(plat::ShippedDataDir());
        Show();
        win->SetFocusArea(5);
        const QPoint start = win->shpPointer->pos();
        ASSERT_TRUE(win->shpPointer->isVisible());
        // Up and Right each record one entry after the start, giving 3; the next Up makes entry 4,
        // and one step back returns the mark to where it stood at entry 3.
        QTest::keyClick(win->fcsAtlas, Qt::Key_Up);
        QTest::keyClick(win->fcsAtlas, Qt::Key_Right);
        ASSERT_EQ(win->History().Size(), 3);
        const QPoint moved = win->shpPointer->pos();
        ASSERT_NE(moved, start);
        QTest::keyClick(win->fcsAtlas, Qt::Key_Up);
        const QPoint last = win->shpPointer->pos();
        ASSERT_NE(last, moved);
        if (c.key)
            QTest::keyClick(win->fcsAtlas, Qt::Key_Left, Qt::AltModifier);
        else
            Click(win->labPrev);
        EXPECT_EQ(win->History().Index(), 3);
        EXPECT_EQ(win->shpPointer->pos(), moved);
        if (c.key) {
            QTest::keyClick(win->fcsAtlas, Qt::Key_Left, Qt::AltModifier);
            QTest::keyClick(win->fcsAtlas, Qt::Key_Left, Qt::AltModifier);
        } else {
            Click(win->labPrev);
            Click(win->labPrev);
        }
        EXPECT_EQ(win->History().Index(), 1);
        EXPECT_EQ(win->shpPointer->pos(), start);
    }
}

TEST_F(HistoryTest, StepsBetweenDifferentTimesRestoreTheTime)
{
    Show();
    // The two times are 5.75 days apart, so each step between entries 2 and 3 restores a different
    // time.
    const double t1 = 61024.5, t2 = 61030.25; // whole minutes
    win->RestoreTime(t1);
    win->SetTimeFromClock(1);
    win->SetView(2, 0.3, 1000);
    win->RestoreTime(t2);
    win->SetTimeFromClock(1);
    ASSERT_EQ(win->History().Size(), 3);
    EXPECT_NEAR(win->History().At(2).mjd, t1, 1e-8);
    const int hayami = win->HayamiDraws();
    // From entry 3 back to entry 2 the time changes, so the time is restored to t1, auto drive
    // stops and the Hayami chart is redrawn once; entry 2 still holds the start view, because the
    // SetView came later.
    Click(win->labPrev);
    EXPECT_NEAR(win->CurrentMjd(), t1, 1e-8);
    EXPECT_EQ(win->AutoDrive(), 0);
    EXPECT_EQ(win->HayamiDraws(), hayami + 1);
    EXPECT_DOUBLE_EQ(win->ViewRa(), TfrmVMIRA::kStartRa);
    EXPECT_EQ(win->labTimeDiff->text().left(6), "Before");
    // Back to the start entry, taken while following the clock.
    Click(win->labPrev);
    EXPECT_EQ(win->AutoDrive(), 1);
    EXPECT_EQ(win->labTimeDiff->text(), "Auto Drive");
    EXPECT_NEAR(win->CurrentMjd(), clock.Mjd(), 1e-8);
    EXPECT_EQ(win->History().Size(), 3);
}

} // namespace
