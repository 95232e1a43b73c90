// The five keyboard focus areas of the planetarium window (calendar clock,
// search list, display switches, information memo, atlas), their arrows,
// and the keys of each: F1 ... F9 everywhere, the display switches' own
// keys and the atlas's moves, zoom, memory slots and sensitivity.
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

// The digit, plus and minus keys of the atlas and the search list act
// without Ctrl and Alt only (Shift makes "+" on most layouts); on the main
// row and on the numeric pad alike.
bool TfrmVMIRA::PlainKey(Qt::KeyboardModifiers mods)
{
    return !(mods & (Qt::ControlModifier | Qt::AltModifier));
}

void TfrmVMIRA::ConnectKeys()
{
    keyHelp_ = new TfrmKeyHelp(this);

    clkCal->OnEnter = [this](QWidget*) { SetFocusArea(1); };
    grdSearch->OnEnter = [this](QWidget*) { SetFocusArea(2); };
    fcsDisp->OnEnter = [this](QWidget*) { SetFocusArea(3); };
    fcsAtlas->OnEnter = [this](QWidget*) { SetFocusArea(5); };
    fcsDisp->OnKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers) {
        DispKeyDown(key);
    };
    fcsAtlas->OnKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers m) {
        AtlasKeyDown(key, m);
    };
    // The function keys reach the table before any area's own handling.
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

bool TfrmVMIRA::FunctionKey(int area, int key, Qt::KeyboardModifiers mods)
{
    // Printing and exporting, from every area.
    if (mods & Qt::ControlModifier) {
        if (key == 'P')
            PrintChart();
        else if (key == 'E')
            ExportChart();
        return key == 'P' || key == 'E';
    }
    switch (key) {
    case vk::F1:
        ShowKeyHelp();
        return true;
    case vk::F2:
        ToggleFullScreen();
        return true;
    case vk::F3:
        OpenSetting();
        return true;
    case vk::F4:
        OpenNavi();
        return true;
    default:
        break;
    }
    // F5 ... F9 go to areas 1 ... 5; the key of the area one is in does
    // nothing.
    if (key >= vk::F5 && key <= vk::F9) {
        const int target = key - vk::F5 + 1;
        if (target != area)
            SetFocusArea(target);
        return true;
    }
    return false;
}

void TfrmVMIRA::DispKeyDown(int key)
{
    switch (key) {
    case vk::Return:
        ToggleSwitch(switchRow_);
        break;
    case vk::Up:
        if (switchRow_ >= 2) {
            --switchRow_;
            PlaceSwitchArrow();
        }
        break;
    case vk::Down:
        if (switchRow_ < sChartSwitches::kCount) {
            ++switchRow_;
            PlaceSwitchArrow();
        }
        break;
    default:
        break;
    }
}

void TfrmVMIRA::AtlasKeyDown(int key, Qt::KeyboardModifiers mods)
{
    const bool alt = mods & Qt::AltModifier;
    bool moved = false;
    switch (key) {
    case vk::Prior:
        ShowPointer(view_.ra, view_.dec);
        ZoomIn();
        return;
    case vk::Next:
        ShowPointer(view_.ra, view_.dec);
        ZoomOut();
        return;
    case vk::Left:
    case vk::Right: {
        if (alt) {
            key == vk::Left ? HistoryPrev() : HistoryNext();
            return;
        }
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
        const double d = key == vk::Up ? pointer::StepDecUp(view_.dec, atlas_->height, view_.scale)
                                       : pointer::StepDecDown(view_.dec, atlas_->height, view_.scale);
        moved = d != view_.dec;
        view_.dec = d;
        break;
    }
    case vk::Insert:
        MemorySetMode(true);
        return;
    case vk::Delete:
        MemorySetMode(false);
        return;
    case vk::Add:
    case vk::OemPlus:
        if (PlainKey(mods))
            SetSensitivity(99);
        return;
    case vk::Subtract:
    case vk::OemMinus:
        if (PlainKey(mods))
            SetSensitivity(-99);
        return;
    default:
        if (PlainKey(mods) && key >= vk::Numpad0 && key <= vk::Numpad9)
            MemorySlot(key - vk::Numpad0);
        else if (PlainKey(mods) && key >= vk::Key0 && key <= vk::Key9)
            MemorySlot(key - vk::Key0);
        return;
    }
    if (moved) {
        ShowPointer(view_.ra, view_.dec);
        RedrawAtlas(1);
    }
}

// Keys that no area took (pressed on the window itself or on a control
// without keys of its own) still reach the function keys.
void TfrmVMIRA::keyPressEvent(QKeyEvent* e)
{
    if (FunctionKey(focusArea_, plat::VirtualKey(e), e->modifiers()))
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
        if (area && FunctionKey(area, plat::VirtualKey(k), k->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}
