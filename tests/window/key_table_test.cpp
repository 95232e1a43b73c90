// The window's key table: every row's key changes something where the row
// says it acts, every key without a row changes nothing, and no two rows
// take the same press. Keys are real key events on the areas' controls and
// on the window itself; "something" is a snapshot of the window's state.
#include "window_fixture.h"

#include "dialogs/entry_box.h"

#include "controls/calclock.h"
#include "controls/focuscontrol.h"
#include "controls/selgrid.h"
#include "dialogs/key_help.h"
#include "dialogs/key_table.h"
#include "platform/qt/vkeys.h"

#include <QPlainTextEdit>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Snapshot = std::vector<std::pair<std::string, std::string>>;

class KeyTable : public mwtest::WindowTest {
protected:
    // A fresh window, shown and active, with the dialogs it opens answered.
    // Keys that act everywhere act from any state; the areas named get a
    // state from which each of their keys can act: a fixed time with the
    // clock's day field chosen, the second tab's second list with its
    // second row chosen, the fourth switch row current, ten memory slots
    // holding ten other views and history entries on both sides of the view.
    void Fresh(unsigned areas)
    {
        win.reset();
        Make(plat::ShippedDataDir());
        win->openSetting = [this] { ++settings; };
        win->printDialogHook = [this](QPrinter&) {
            ++prints;
            return false;
        };
        win->exportPathHook = [this] {
            ++exports;
            return std::string();
        };
        win->eyepieceDialogHook = [this] {
            ++eyepieceDialogs;
            return false;
        };
        Show();
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        if (areas & kKeyWindow)
            return;
        if (areas & kKeyAtlas) {
            for (int n = 0; n < 10; ++n) {
                win->SetView(1.0 + 0.1 * n, 0.05 * n, 1000 + 100 * n);
                win->MemorySetMode(true);
                win->MemorySlot(n);
                ASSERT_EQ(win->Slot(n).used, 1);
            }
            for (double ra : {0.5, 0.7}) {
                win->SetView(ra, 0.1, 2000);
                win->RedrawAtlas(1);
            }
            win->HistoryPrev();
            ASSERT_TRUE(win->History().CanPrev() && win->History().CanNext());
        }
        if (areas & kKeySearch) {
            win->SetTab(2);
            win->SetList(2, 2);
            win->grdSearch->SetSelRow(2);
            ASSERT_GT(win->grdSearch->GetMaxRow(), 3);
        }
        if (areas & kKeyDisplay) {
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(win->fcsDisp, Qt::Key_Down);
            ASSERT_EQ(win->SwitchRow(), 4);
        }
        // The clock last: it keeps the keyboard and its chosen field.
        if (areas & kKeyClock) {
            win->SetFocusArea(1);
            QTest::keyClick(win->clkCal, Qt::Key_Up);
            win->timRedrawTimer();
            ASSERT_EQ(win->AutoDrive(), 0);
            QTest::keyClick(win->clkCal, Qt::Key_Left);
            QTest::keyClick(win->clkCal, Qt::Key_Left);
            ASSERT_EQ(win->clkCal->GetSelect(), 4);
        }
    }

    Snapshot State() const
    {
        Snapshot s;
        const auto add = [&s](const std::string& name, auto value) {
            std::ostringstream o;
            o.precision(17);
            o << value;
            s.emplace_back(name, o.str());
        };
        const TfrmVMIRA& w = *win;
        add("focus area", w.FocusArea());
        add("switch row", w.SwitchRow());
        add("view ra", w.View().ra);
        add("view dec", w.View().dec);
        add("scale", w.View().scale);
        add("sensitivity", w.View().sens);
        add("switches", w.View().sw.Digits());
        add("memory mode", w.MemoryMode());
        for (int n = 0; n < 10; ++n) {
            const sMemorySlot& m = w.Slot(n);
            add("slot " + std::to_string(n), std::to_string(m.used) + " " + std::to_string(m.ra));
        }
        add("history", std::to_string(w.History().Index()) + "/" +
                           std::to_string(w.History().Size()));
        add("tab", w.ListTab());
        for (int t = 1; t <= 4; ++t)
            add("category " + std::to_string(t), w.Category(t));
        add("list row", w.grdSearch->GetSelRow());
        add("list top", w.grdSearch->GetDspTop());
        const TCalClock& c = *w.clkCal;
        add("clock", c.GetDate() + " " + c.GetTime());
        add("clock field", c.GetSelect());
        add("auto drive", w.AutoDrive());
        add("mjd", w.CurrentMjd());
        add("key help", w.KeyHelp()->isVisible());
        add("time box", w.timeBox->isVisible());
        add("find box", w.findBox->isVisible());
        add("full screen", w.IsFullScreen());
        add("messages", messages.size());
        add("settings", settings);
        add("prints", prints);
        add("exports", exports);
        add("eyepiece dialogs", eyepieceDialogs);
        add("circles", w.FovCirclesOn());
        add("shown", std::to_string(w.ShownType()) + " " + std::to_string(w.ShownIndex()) + " " +
                         w.ShownName());
        add("target", w.NaviName());
        return s;
    }

    // The names of what differs between two snapshots.
    static std::string Changes(const Snapshot& a, const Snapshot& b)
    {
        std::string out;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i])
                out += a[i].first + ": " + a[i].second + " -> " + b[i].second + "; ";
        return out;
    }

    // The control that holds the keyboard in area 1 ... 5.
    QWidget* Holder(int area) const
    {
        QWidget* const holders[5] = {win->clkCal, win->grdSearch, win->fcsDisp, win->memInfo,
                                     win->fcsAtlas};
        return holders[area - 1];
    }

    // Presses a virtual key with modifiers on a widget; false when the key
    // has no Qt key.
    static bool Press(QWidget* w, int code, Qt::KeyboardModifiers mods)
    {
        const plat::QtKeyStroke k = plat::QtKeyFromVirtual(code);
        if (k.key == Qt::Key_unknown)
            return false;
        QTest::keyClick(w, k.key, k.mods | mods);
        return true;
    }

    // Modifiers that satisfy a row.
    static Qt::KeyboardModifiers ModsFor(const sKeyRow& r)
    {
        Qt::KeyboardModifiers m;
        if (r.mods.held & kModCtrl)
            m |= Qt::ControlModifier;
        if (r.mods.held & kModAlt)
            m |= Qt::AltModifier;
        if (r.mods.held & kModShift)
            m |= Qt::ShiftModifier;
        return m;
    }

    static std::string Describe(const sKeyRow& r, int code, int area, bool onWindow)
    {
        std::string group;
        for (const sKeyGroup& g : KeyGroups())
            if (g.id == r.group)
                group = g.caption;
        std::string d = group + " \"" + r.caption + "\" ";
        for (const std::string& m : KeyModCaps(r.mods.held))
            d += m + "+";
        d += KeyCapText(code) + " (" + std::to_string(code) + ") in area " + std::to_string(area);
        return onWindow ? d + " on the window" : d;
    }

    int settings = 0;
    int prints = 0;
    int exports = 0;
    int eyepieceDialogs = 0;
};

// Every row's key, pressed in every area the row names (on the area's
// control, and on the window itself when the row acts there too), changes
// the window's state; every key of a run does.
TEST_F(KeyTable, EveryRowsKeyChangesSomethingWhereTheRowActs)
{
    const size_t rows = win->Keys().size();
    ASSERT_GT(rows, 0u);
    for (size_t i = 0; i < rows; ++i) {
        Fresh(win->Keys()[i].areas);
        if (HasFatalFailure())
            return;
        const sKeyRow& r = win->Keys()[i];
        for (int area = 1; area <= 5; ++area) {
            if (!(r.areas & KeyAreaBit(area)))
                continue;
            for (bool onWindow : {false, true}) {
                if (onWindow && !(r.areas & kKeyWindow))
                    continue;
                for (int code = r.key.first; code <= r.key.last; ++code) {
                    SCOPED_TRACE(Describe(r, code, area, onWindow));
                    // A box a press opened closes again: each press starts
                    // with the boxes shut.
                    win->timeBox->Close();
                    win->findBox->Close();
                    win->SetFocusArea(area);
                    const Snapshot before = State();
                    ASSERT_TRUE(Press(onWindow ? win.get() : Holder(area), code, ModsFor(r)));
                    EXPECT_NE(Changes(before, State()), "") << "nothing changed";
                }
            }
        }
    }
}

// Every other key (every key the platform gives a code, with and without
// Shift, Ctrl and Alt), pressed in every area and on the window in every
// area, changes nothing: every key the window handles has its row. Tab
// moves the keyboard to the next control, as the platform does.
TEST_F(KeyTable, EveryKeyWithoutARowChangesNothing)
{
    Fresh(kKeyEverywhere & ~kKeyWindow);
    if (HasFatalFailure())
        return;
    const Qt::KeyboardModifiers kMods[] = {
        Qt::NoModifier,
        Qt::ShiftModifier,
        Qt::ControlModifier,
        Qt::AltModifier,
        Qt::ControlModifier | Qt::ShiftModifier,
        Qt::AltModifier | Qt::ShiftModifier,
        Qt::ControlModifier | Qt::AltModifier,
    };
    int pressed = 0;
    for (int area = 1; area <= 5; ++area) {
        for (bool onWindow : {false, true}) {
            win->SetFocusArea(area);
            const unsigned bits = KeyAreaBit(area) | (onWindow ? kKeyWindow : 0u);
            for (int code = 1; code < 256; ++code) {
                const plat::QtKeyStroke k = plat::QtKeyFromVirtual(code);
                if (k.key == Qt::Key_unknown || code == vk::Tab)
                    continue;
                for (Qt::KeyboardModifiers m : kMods) {
                    const int seen = plat::VirtualKeyFromQt(k.key, k.mods | m);
                    ASSERT_EQ(seen, code);
                    bool taken = false;
                    for (const sKeyRow& r : win->Keys())
                        taken = taken || r.Takes(bits, seen, KeyModBits(m));
                    if (taken)
                        continue;
                    const Snapshot before = State();
                    QTest::keyClick(onWindow ? win.get() : Holder(area), k.key, k.mods | m);
                    ++pressed;
                    EXPECT_EQ(Changes(before, State()), "")
                        << "code " << code << " modifiers " << KeyModBits(m) << " in area "
                        << area << (onWindow ? " on the window" : "");
                }
            }
        }
    }
    EXPECT_GT(pressed, 1000);
}

// A press (area, key, modifiers) is taken by one row at most, so the order
// of the rows decides nothing.
TEST_F(KeyTable, NoTwoRowsTakeTheSamePress)
{
    for (int area = 1; area <= 5; ++area)
        for (unsigned bits : {KeyAreaBit(area), KeyAreaBit(area) | kKeyWindow})
            for (int code = 1; code < 256; ++code)
                for (unsigned mods = 0; mods < 8; ++mods) {
                    int taking = 0;
                    for (const sKeyRow& r : win->Keys())
                        taking += r.Takes(bits, code, mods);
                    EXPECT_LE(taking, 1) << "area " << area << " code " << code << " modifiers "
                                         << mods;
                }
}

} // namespace
