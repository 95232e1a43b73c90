// The five keyboard focus areas of the planetarium window (calendar clock,
// search list, display switches, information memo, atlas), their arrows,
// and the window's key table: every key of every area, which the key
// presses go through and the key help shows.
#include "window/mainwindow.h"

#include "session/chart_pointer.h"
#include "controls/calclock.h"
#include "controls/focusarrow.h"
#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/key_help.h"
#include "platform/qt/vkeys.h"
#include "render/atlas.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

namespace {
// Wraps a button's press handler so the press first moves the keyboard to
// an area.
template <class Button, class Fn>
void FocusFirst(Button* b, Fn setArea)
{
    auto old = b->OnMouseDown;
    b->OnMouseDown = [old, setArea](QWidget* s, Qt::MouseButton btn, Qt::KeyboardModifiers m,
                                    int x, int y) {
        setArea();
        if (old)
            old(s, btn, m, x, y);
    };
}
} // namespace

void TfrmVMIRA::ConnectKeys()
{
    BuildKeyTable();
    keyHelp_ = new TfrmKeyHelp(keys_, this);

    clkCal->OnEnter = [this](QWidget*) { SetFocusArea(1); };
    grdSearch->OnEnter = [this](QWidget*) { SetFocusArea(2); };
    fcsDisp->OnEnter = [this](QWidget*) { SetFocusArea(3); };
    fcsAtlas->OnEnter = [this](QWidget*) { SetFocusArea(5); };
    // The keys reach the table before any area's control sees them.
    for (QWidget* w : {static_cast<QWidget*>(clkCal), static_cast<QWidget*>(grdSearch),
                       static_cast<QWidget*>(fcsDisp), static_cast<QWidget*>(memInfo),
                       static_cast<QWidget*>(fcsAtlas)})
        w->installEventFilter(this);

    // Buttons that act on the chart give the keyboard to the atlas first;
    // tabs and categories to the search list; switches to their own area.
    auto atlasArea = [this] { SetFocusArea(5); };
    for (TFrameLabel* b : labSensBtn)
        FocusFirst(b, atlasArea);
    for (TFrameLabel* b : labMem)
        FocusFirst(b, atlasArea);
    for (TFrameLabel* b : {labSensDec, labSensInc, labMemSet, labPrev, labNext})
        FocusFirst(b, atlasArea);
    for (TFrameLabel* b : labTab)
        FocusFirst(b, [this] { SetFocusArea(2); });
    for (TFrameLabel* b : labMenu)
        FocusFirst(b, [this] { SetFocusArea(2); });
    for (TFrameLabel* b : labCNTL)
        FocusFirst(b, [this] { SetFocusArea(3); });
}

void TfrmVMIRA::SetFocusArea(int n)
{
    if (n < 1 || n > 5)
        return;
    focusArea_ = n;
    for (TFocusArrow* a : {fcaSearch, fcaDisp, fcaInfo, fcaAtlas})
        a->hide();
    TFocusArrow* const arrows[5] = {nullptr, fcaSearch, fcaDisp, fcaInfo, fcaAtlas};
    QWidget* const holders[5] = {clkCal, grdSearch, fcsDisp, memInfo, fcsAtlas};
    if (arrows[n - 1])
        arrows[n - 1]->show();
    if (!holders[n - 1]->hasFocus())
        holders[n - 1]->setFocus(Qt::OtherFocusReason);
}

// The switch arrow stands beside the current switch row (the layout puts
// it back beside the first after a resize).
void TfrmVMIRA::PlaceSwitchArrow()
{
    fcaDisp->move(fcaDisp->x(), labCNTL[switchRow_ - 1]->y());
}

void TfrmVMIRA::ShowKeyHelp()
{
    if (keyHelp_->isVisible()) {
        keyHelp_->hide();
        return;
    }
    keyHelp_->show();
    keyHelp_->raise();
    keyHelp_->activateWindow();
}

// The window's keys, one row each (or one per run of keys that act
// alike): {areas, key, modifiers, group, caption, handler}; what the rows
// are made of is told in dialogs/key_table.h. The key help draws its panel
// from these rows, the key presses of the areas and of the window go
// through them (DispatchKey), and the tests press every row's key and
// every key without a row.
//
// Adding a key is adding its row here: the areas it acts in
// (kKeyEverywhere for a key that acts wherever the keyboard is, the
// kKey... bits of the areas otherwise), its virtual-key code
// (platform/qt/vkeys.h; 'F' for a letter) or run of codes, its modifiers
// (kPlain, kNoCtrl, kWithCtrl, ...), the help's group and caption (rows
// with one caption make one command; an empty caption makes the group's
// own key, shown before the group's name), and the handler (called with
// the key's code; an empty one leaves the key to the area's control); the
// Ctrl+P row below is one. The tests in tests/window/key_table_test.cpp
// press the new row's key by themselves (and check that no other row takes
// the same press); its own behaviour wants its test, and the help's
// expected texts in tests/window/key_help_test.cpp gain its caption and
// caps. A new group also needs its line in KeyGroups()
// (dialogs/key_table.cpp).
void TfrmVMIRA::BuildKeyTable()
{
    const auto toArea = [this](int area) { return [this, area](int) { SetFocusArea(area); }; };
    const auto moveAtlas = [this](int key) { MoveAtlas(key); };
    const auto recall = [this](int first) {
        return [this, first](int key) { MemorySlot(key - first); };
    };
    const std::function<void(int)> control; // the area's control acts itself
    constexpr unsigned kAll = kKeyEverywhere;
    keys_ = {
        // Everywhere.
        {kAll, vk::F1, kNoCtrl, eKeyGroup::KeyHelp, "", [this](int) { ShowKeyHelp(); }},
        {kAll, vk::F2, kNoCtrl, eKeyGroup::FullScreen, "", [this](int) { ToggleFullScreen(); }},
        {kAll, vk::F3, kNoCtrl, eKeyGroup::Setting, "", [this](int) { OpenSetting(); }},
        {kAll, vk::F4, kNoCtrl, eKeyGroup::Navigation, "", [this](int) { OpenNavi(); }},
        {kAll, vk::F10, kNoCtrl, eKeyGroup::Eyepiece, "", [this](int) { OpenEyepieces(); }},
        // F5 ... F9 go to areas 1 ... 5; the key of the area one is in
        // does nothing there.
        {kAll & ~kKeyClock, vk::F5, kNoCtrl, eKeyGroup::Clock, "", toArea(1)},
        {kAll & ~kKeySearch, vk::F6, kNoCtrl, eKeyGroup::Search, "", toArea(2)},
        {kAll & ~kKeyDisplay, vk::F7, kNoCtrl, eKeyGroup::Display, "", toArea(3)},
        {kAll & ~kKeyMemo, vk::F8, kNoCtrl, eKeyGroup::Info, "", toArea(4)},
        {kAll & ~kKeyAtlas, vk::F9, kNoCtrl, eKeyGroup::Atlas, "", toArea(5)},
        {kAll, 'P', kWithCtrl, eKeyGroup::Print, "Print", [this](int) { PrintChart(); }},
        {kAll, 'E', kWithCtrl, eKeyGroup::Print, "Export", [this](int) { ExportChart(); }},

        // Calendar clock: the clock steps its fields itself.
        {kKeyClock, vk::Up, kAnyMods, eKeyGroup::Clock, "Change", control},
        {kKeyClock, vk::Down, kAnyMods, eKeyGroup::Clock, "Change", control},
        {kKeyClock, vk::Left, kAnyMods, eKeyGroup::Clock, "Change", control},
        {kKeyClock, vk::Right, kAnyMods, eKeyGroup::Clock, "Change", control},
        {kKeyClock, vk::Home, kAnyMods, eKeyGroup::Clock, "Now", [this](int) { GoNow(); }},
        // The time box and the find box open from every area.
        {kAll, 'T', kWithCtrl, eKeyGroup::Clock, "Type", [this](int) { OpenTimeBox(); }},

        // Search list: the list moves its selection itself.
        {kKeySearch, vk::Subtract, kPlain, eKeyGroup::Search, "Tab",
         [this](int) { SetTab(listTab_ - 1); }},
        {kKeySearch, vk::OemMinus, kPlain, eKeyGroup::Search, "Tab",
         [this](int) { SetTab(listTab_ - 1); }},
        {kKeySearch, vk::Add, kPlain, eKeyGroup::Search, "Tab",
         [this](int) { SetTab(listTab_ + 1); }},
        {kKeySearch, vk::OemPlus, kPlain, eKeyGroup::Search, "Tab",
         [this](int) { SetTab(listTab_ + 1); }},
        {kKeySearch, vk::Left, kAnyMods, eKeyGroup::Search, "Category",
         [this](int) { SetList(listTab_, Category(listTab_) - 1); }},
        {kKeySearch, vk::Right, kAnyMods, eKeyGroup::Search, "Category",
         [this](int) { SetList(listTab_, Category(listTab_) + 1); }},
        {kKeySearch, vk::Up, kAnyMods, eKeyGroup::Search, "Select", control},
        {kKeySearch, vk::Down, kAnyMods, eKeyGroup::Search, "Select", control},
        {kKeySearch, vk::Prior, kAnyMods, eKeyGroup::Search, "Select", control},
        {kKeySearch, vk::Next, kAnyMods, eKeyGroup::Search, "Select", control},
        {kKeySearch, vk::Home, kAnyMods, eKeyGroup::Search, "Select", control},
        {kKeySearch, vk::End, kAnyMods, eKeyGroup::Search, "Select", control},
        {kKeySearch, vk::Return, kAnyMods, eKeyGroup::Search, "OK",
         [this](int) { SelectSelectedRow(); }},
        {kAll, 'F', kWithCtrl, eKeyGroup::Search, "Find", [this](int) { OpenFindBox(); }},
        {kAll, vk::Divide, kPlain, eKeyGroup::Search, "Find", [this](int) { OpenFindBox(); }},

        // Display switches: the current row is the one the arrow marks.
        {kKeyDisplay, vk::Up, kAnyMods, eKeyGroup::Display, "Select",
         [this](int) { StepSwitchRow(-1); }},
        {kKeyDisplay, vk::Down, kAnyMods, eKeyGroup::Display, "Select",
         [this](int) { StepSwitchRow(1); }},
        {kKeyDisplay, vk::Return, kAnyMods, eKeyGroup::Display, "Change",
         [this](int) { ToggleSwitch(switchRow_); }},

        // Atlas.
        {kKeyAtlas, vk::Up, kAnyMods, eKeyGroup::Atlas, "Move", moveAtlas},
        {kKeyAtlas, vk::Down, kAnyMods, eKeyGroup::Atlas, "Move", moveAtlas},
        {kKeyAtlas, vk::Left, kNoAlt, eKeyGroup::Atlas, "Move", moveAtlas},
        {kKeyAtlas, vk::Right, kNoAlt, eKeyGroup::Atlas, "Move", moveAtlas},
        {kKeyAtlas, vk::Prior, kAnyMods, eKeyGroup::Atlas, "Zoom",
         [this](int) {
             ShowPointer(view_.ra, view_.dec);
             ZoomIn();
         }},
        {kKeyAtlas, vk::Next, kAnyMods, eKeyGroup::Atlas, "Zoom",
         [this](int) {
             ShowPointer(view_.ra, view_.dec);
             ZoomOut();
         }},
        {kKeyAtlas, vk::Subtract, kPlain, eKeyGroup::Atlas, "Sensitivity",
         [this](int) { SetSensitivity(-99); }},
        {kKeyAtlas, vk::OemMinus, kPlain, eKeyGroup::Atlas, "Sensitivity",
         [this](int) { SetSensitivity(-99); }},
        {kKeyAtlas, vk::Add, kPlain, eKeyGroup::Atlas, "Sensitivity",
         [this](int) { SetSensitivity(99); }},
        {kKeyAtlas, vk::OemPlus, kPlain, eKeyGroup::Atlas, "Sensitivity",
         [this](int) { SetSensitivity(99); }},
        {kKeyAtlas, vk::Insert, kAnyMods, eKeyGroup::Atlas, "Jump Set Reset",
         [this](int) { MemorySetMode(true); }},
        {kKeyAtlas, vk::Delete, kAnyMods, eKeyGroup::Atlas, "Jump Set Reset",
         [this](int) { MemorySetMode(false); }},
        {kKeyAtlas, {vk::Key0, vk::Key9}, kPlain, eKeyGroup::Atlas, "Jump", recall(vk::Key0)},
        {kKeyAtlas, {vk::Numpad0, vk::Numpad9}, kPlain, eKeyGroup::Atlas, "Jump",
         recall(vk::Numpad0)},
        {kKeyAtlas, 'C', kPlain, eKeyGroup::Atlas, "Circles", [this](int) { ToggleFovCircles(); }},
        {kKeyAtlas, vk::Left, kWithAlt, eKeyGroup::Atlas, "REW FF",
         [this](int) { HistoryPrev(); }},
        {kKeyAtlas, vk::Right, kWithAlt, eKeyGroup::Atlas, "REW FF",
         [this](int) { HistoryNext(); }},
    };
}

bool TfrmVMIRA::DispatchKey(unsigned areaBits, int key, Qt::KeyboardModifiers mods)
{
    const unsigned modBits = KeyModBits(mods);
    for (const sKeyRow& r : keys_) {
        if (!r.Takes(areaBits, key, modBits))
            continue;
        if (!r.handler)
            return false;
        r.handler(key);
        return true;
    }
    return false;
}

void TfrmVMIRA::StepSwitchRow(int step)
{
    const int row = switchRow_ + step;
    if (row < 1 || row > sChartSwitches::kCount)
        return;
    switchRow_ = row;
    PlaceSwitchArrow();
}

// The arrow moves: a quarter of the chart in either direction, the view
// centre kept within the poles.
void TfrmVMIRA::MoveAtlas(int key)
{
    bool moved = false;
    switch (key) {
    case vk::Left:
    case vk::Right: {
        TAtlas& a = *atlas_;
        double raL = 0, raR = 0, d = 0;
        a.GetPosition(1, 0, a.height, view_.ra, view_.dec, &raL, &d);
        a.GetPosition(1, a.width, a.height, view_.ra, view_.dec, &raR, &d);
        const double span = pointer::RaSpan(raL, raR);
        view_.ra = key == vk::Left ? pointer::StepRaLeft(view_.ra, span)
                                  : pointer::StepRaRight(view_.ra, span);
        moved = true;
        break;
    }
    case vk::Up:
    case vk::Down: {
        // The chart's height and scale both in the surface's pixels.
        const int ps = atlas_->PixelScale();
        const double d = key == vk::Up ? pointer::StepDecUp(view_.dec, atlas_->height, ps)
                                       : pointer::StepDecDown(view_.dec, atlas_->height, ps);
        moved = d != view_.dec;
        view_.dec = d;
        break;
    }
    default:
        break;
    }
    if (moved) {
        ShowPointer(view_.ra, view_.dec);
        RedrawAtlas(1);
    }
}

// Keys that no area took (pressed on the window itself or on a control
// without keys of its own) still reach the rows that act everywhere, as
// keys of the focus area.
void TfrmVMIRA::keyPressEvent(QKeyEvent* e)
{
    if (DispatchKey(kKeyWindow | KeyAreaBit(focusArea_), plat::VirtualKey(e), e->modifiers()))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

bool TfrmVMIRA::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == shpAtlas && e->type() == QEvent::Wheel) {
        AtlasWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
        return true;
    }
    if (watched == memInfo && e->type() == QEvent::FocusIn) {
        SetFocusArea(4);
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        const int area = watched == clkCal      ? 1
                         : watched == grdSearch ? 2
                         : watched == fcsDisp   ? 3
                         : watched == memInfo   ? 4
                         : watched == fcsAtlas  ? 5
                                                : 0;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (area && DispatchKey(KeyAreaBit(area), plat::VirtualKey(k), k->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}
