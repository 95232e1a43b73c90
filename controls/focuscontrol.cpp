/*
 * Maps focus changes to OnEnter and OnExit, and key presses and releases, translated to virtual
 * key codes, to OnKeyDown and OnKeyUp; the tab-stop flag is kept as the focus policy.
 */
#include "controls/focuscontrol.h"

#include "platform/qt/vkeys.h"

#include <QFocusEvent>
#include <QKeyEvent>

TFocusControl::TFocusControl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

TFocusControl::~TFocusControl() = default;

bool TFocusControl::GetTabStop() const
{
    // Only StrongFocus counts as a tab stop; without one the control keeps ClickFocus, so a click
    // still focuses it.
    return focusPolicy() == Qt::StrongFocus;
}

void TFocusControl::SetTabStop(bool on)
{
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void TFocusControl::paintEvent(QPaintEvent*)
{
    // Nothing: the control is invisible at run time.
}

void TFocusControl::keyPressEvent(QKeyEvent* e)
{
    int key = plat::VirtualKey(e);
    // A key with no virtual code (0) is not reported, but the event is still accepted, so it does
    // not reach the parent.
    if (key != 0 && OnKeyDown)
        OnKeyDown(this, key, e->modifiers());
    e->accept();
}

void TFocusControl::keyReleaseEvent(QKeyEvent* e)
{
    // Auto-repeat releases are not real releases: the key is still held.
    if (!e->isAutoRepeat()) {
        int key = plat::VirtualKey(e);
        if (key != 0 && OnKeyUp)
            OnKeyUp(this, key, e->modifiers());
    }
    e->accept();
}

void TFocusControl::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (OnEnter)
        OnEnter(this);
}

void TFocusControl::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (OnExit)
        OnExit(this);
}
