// The digit, plus and minus keys of the atlas and the search list: the
// numeric pad's and the main row's alike ("=" standing for "+"), acting only
// without Ctrl and Alt.
#include "window_fixture.h"

#include "controls/focuscontrol.h"
#include "controls/selgrid.h"

namespace {

using mwtest::WindowTest;

// Fixture that adds one shortcut, for sending keys to the atlas's focus control.
class KeysTest : public WindowTest {
protected:
    // Sends one press and release to fcsAtlas, so the key passes through the atlas's own key
    // handling with exactly the given modifiers, none by default.
    void AtlasKey(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(win->fcsAtlas, k, m);
    }
};

constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

struct StepCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int step; // +1 up, -1 down, 0 nothing
};

// Both plus/minus tests use this table. Plus with or without Shift, Equal and the pad's Plus step
// up, and either Minus steps down; every row that holds Ctrl or Alt expects no change, even with
// Shift or the pad added.
const StepCase kPlusMinus[] = {
    {"pad_plus", Qt::Key_Plus, kPad, 1},
    {"main_plus_with_shift", Qt::Key_Plus, kShift, 1},
    {"main_plus_without_shift", Qt::Key_Plus, Qt::NoModifier, 1},
    {"main_equal", Qt::Key_Equal, Qt::NoModifier, 1},
    {"pad_minus", Qt::Key_Minus, kPad, -1},
    {"main_minus", Qt::Key_Minus, Qt::NoModifier, -1},
    {"ctrl_plus", Qt::Key_Plus, kCtrl | kShift, 0},
    {"ctrl_equal", Qt::Key_Equal, kCtrl, 0},
    {"ctrl_minus", Qt::Key_Minus, kCtrl, 0},
    {"ctrl_pad_plus", Qt::Key_Plus, kCtrl | kPad, 0},
    {"alt_minus", Qt::Key_Minus, kAlt, 0},
    {"alt_pad_minus", Qt::Key_Minus, kAlt | kPad, 0},
};

TEST_F(KeysTest, PlusAndMinusChangeTheSensitivityWithoutCtrlOrAlt)
{
    Show();
    win->SetFocusArea(5);
    for (const StepCase& c : kPlusMinus) {
        SCOPED_TRACE(c.name);
        // Reset before each case so the steps never add up; the value read afterwards is the step
        // itself, e.g. pad_minus from 0 gives -1.
        win->SetSensitivity(0);
        AtlasKey(c.key, c.mods);
        EXPECT_EQ(win->Sensitivity(), c.step);
    }
}

TEST_F(KeysTest, PlusAndMinusChangeTheSearchTabWithoutCtrlOrAlt)
{
    Show();
    win->SetFocusArea(2);
    for (const StepCase& c : kPlusMinus) {
        SCOPED_TRACE(c.name);
        // Starting at tab 2 leaves room both ways, so the expected tab is 1, 2 or 3.
        win->SetTab(2);
        QTest::keyClick(win->grdSearch, c.key, c.mods);
        EXPECT_EQ(win->ListTab(), 2 + c.step);
    }
}

TEST_F(KeysTest, DigitsOfBothRowsStoreAndRecallSlotsWithoutCtrlOrAlt)
{
    Show();
    win->SetFocusArea(5);
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int slot; // -1: the key does nothing
    } cases[] = {
        // Ctrl with either 0 resets the window's scale and leaves slot 0.
        {"ctrl_pad_0", Qt::Key_0, kCtrl | kPad, -1}, {"ctrl_main_0", Qt::Key_0, kCtrl, -1},
        {"main_3", Qt::Key_3, Qt::NoModifier, 3},   {"pad_4", Qt::Key_4, kPad, 4},
        {"main_0", Qt::Key_0, Qt::NoModifier, 0},   {"main_9", Qt::Key_9, Qt::NoModifier, 9},
        {"ctrl_main_1", Qt::Key_1, kCtrl, -1},      {"ctrl_pad_2", Qt::Key_2, kCtrl | kPad, -1},
        {"alt_main_5", Qt::Key_5, kAlt, -1},        {"alt_pad_6", Qt::Key_6, kAlt | kPad, -1},
    };
    double ra = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that stores nothing still names a slot to check: the digit of its key, because
        // Qt's Key_0 to Key_9 codes are consecutive (ctrl_main_1 gives 1). The two Ctrl+0 rows
        // come before main_0 because slot 0 must still be unused when they are checked.
        const int slot = c.slot >= 0 ? c.slot : c.key - Qt::Key_0;
        ASSERT_EQ(win->Slot(slot).used, 0);
        AtlasKey(Qt::Key_Insert); // arms storing
        ASSERT_EQ(win->MemoryMode(), 0);
        // Each case moves the view to a new right ascension, 0.75 for the first case and 2.0 by
        // main_9, so a stored slot shows which view it took.
        ra += 0.25;
        win->SetView(ra, 0.2, 1500);
        AtlasKey(c.key, c.mods);
        if (c.slot < 0) {
            EXPECT_EQ(win->Slot(slot).used, 0);
            EXPECT_EQ(win->MemoryMode(), 0); // still armed
            AtlasKey(Qt::Key_Insert);        // disarmed again
            EXPECT_EQ(win->MemoryMode(), 2);
            continue;
        }
        EXPECT_EQ(win->Slot(slot).used, 1);
        EXPECT_DOUBLE_EQ(win->Slot(slot).ra, ra);
        EXPECT_EQ(win->MemoryMode(), 2);
        // Elsewhere, the same key brings the view back.
        win->SetView(0.1, -0.1, 1000);
        AtlasKey(c.key, c.mods);
        EXPECT_DOUBLE_EQ(win->ViewRa(), ra);
        EXPECT_EQ(win->Scale(), 1500);
    }
}

} // namespace
