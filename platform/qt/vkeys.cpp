/*
 * Translates between Qt key codes and the codes of the vk enum, in both directions.
 * VirtualKeyFromQt maps digits, letters and function keys by their offset from the start of each
 * run, and every other key through a switch. It uses KeypadModifier to choose the pad codes for
 * digits, plus, minus, period and comma. VirtualKey only passes a key event's key and modifiers to
 * it. QtKeyFromVirtual maps back and attaches KeypadModifier to each pad code.
 */
#include "platform/qt/vkeys.h"

#include <QKeyEvent>

namespace plat {

int VirtualKeyFromQt(int k, Qt::KeyboardModifiers mods)
{
    // Qt gives a pad key the same key code as its twin on the main keyboard, so this flag is what
    // tells them apart.
    const bool pad = mods.testFlag(Qt::KeypadModifier);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (pad ? vk::Numpad0 : vk::Key0) + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return vk::KeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return vk::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; both Tab keys give Tab.
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    // The Alt key is Menu among the virtual-key codes.
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    // Asterisk and slash give the pad codes whether or not KeypadModifier is set.
    case Qt::Key_Asterisk: return vk::Multiply;
    case Qt::Key_Plus: return pad ? vk::Add : vk::OemPlus;
    // The unshifted "=" shares its key with "+" on US layouts.
    case Qt::Key_Equal: return vk::OemPlus;
    case Qt::Key_Minus: return pad ? vk::Subtract : vk::OemMinus;
    case Qt::Key_Slash: return vk::Divide;
    case Qt::Key_Period: return pad ? vk::Decimal : vk::OemPeriod;
    case Qt::Key_Comma: return pad ? vk::Separator : vk::OemComma;
    // Any key not listed gives 0, the value meaning the key has no code.
    default: return 0;
    }
}

int VirtualKey(const QKeyEvent* e)
{
    return VirtualKeyFromQt(e->key(), e->modifiers());
}

QtKeyStroke QtKeyFromVirtual(int code)
{
    const auto none = Qt::NoModifier;
    const auto pad = Qt::KeypadModifier;
    // The digit run and the pad run do not overlap, so these range tests can run in any order.
    if (code >= vk::Key0 && code <= vk::Key9)
        return {static_cast<Qt::Key>(Qt::Key_0 + (code - vk::Key0)), none};
    if (code >= vk::Numpad0 && code <= vk::Numpad9)
        return {static_cast<Qt::Key>(Qt::Key_0 + (code - vk::Numpad0)), pad};
    if (code >= vk::KeyA && code <= vk::KeyZ)
        return {static_cast<Qt::Key>(Qt::Key_A + (code - vk::KeyA)), none};
    if (code >= vk::F1 && code <= vk::F12)
        return {static_cast<Qt::Key>(Qt::Key_F1 + (code - vk::F1)), none};
    switch (code) {
    case vk::Back: return {Qt::Key_Backspace, none};
    case vk::Tab: return {Qt::Key_Tab, none};
    case vk::Return: return {Qt::Key_Return, none};
    case vk::Shift: return {Qt::Key_Shift, none};
    case vk::Control: return {Qt::Key_Control, none};
    case vk::Menu: return {Qt::Key_Alt, none};
    case vk::Escape: return {Qt::Key_Escape, none};
    case vk::Space: return {Qt::Key_Space, none};
    case vk::Prior: return {Qt::Key_PageUp, none};
    case vk::Next: return {Qt::Key_PageDown, none};
    case vk::End: return {Qt::Key_End, none};
    case vk::Home: return {Qt::Key_Home, none};
    case vk::Left: return {Qt::Key_Left, none};
    case vk::Up: return {Qt::Key_Up, none};
    case vk::Right: return {Qt::Key_Right, none};
    case vk::Down: return {Qt::Key_Down, none};
    case vk::Insert: return {Qt::Key_Insert, none};
    case vk::Delete: return {Qt::Key_Delete, none};
    case vk::Multiply: return {Qt::Key_Asterisk, pad};
    case vk::Add: return {Qt::Key_Plus, pad};
    case vk::Subtract: return {Qt::Key_Minus, pad};
    case vk::Divide: return {Qt::Key_Slash, pad};
    case vk::Decimal: return {Qt::Key_Period, pad};
    case vk::Separator: return {Qt::Key_Comma, pad};
    case vk::OemPlus: return {Qt::Key_Plus, none};
    case vk::OemMinus: return {Qt::Key_Minus, none};
    case vk::OemPeriod: return {Qt::Key_Period, none};
    case vk::OemComma: return {Qt::Key_Comma, none};
    // A code with no Qt counterpart gives Key_unknown with no modifiers.
    default: return {Qt::Key_unknown, none};
    }
}

} // namespace plat
