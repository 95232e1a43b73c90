#pragma once
// The controls and windows work with the classic virtual-key codes (VK_LEFT
// is 37, the numeric pad's 0 is 96, ...). This is the one place where Qt's
// key events are turned into those codes and back.
#include <Qt>

class QKeyEvent;

namespace vk {
enum : int {
    Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
    Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24,
    Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E,
    Key0 = 0x30, Key9 = 0x39, KeyA = 0x41, KeyZ = 0x5A,
    Numpad0 = 0x60, Numpad9 = 0x69, Multiply = 0x6A, Add = 0x6B, Separator = 0x6C,
    Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, F2 = 0x71, F3 = 0x72,
    F4 = 0x73, F5 = 0x74, F6 = 0x75, F7 = 0x76, F8 = 0x77, F9 = 0x78, F10 = 0x79, F12 = 0x7B,
    OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD, OemPeriod = 0xBE,
};
} // namespace vk

namespace plat {

// Virtual-key code for a Qt key and its modifiers; keys of the numeric pad
// (Qt marks them with KeypadModifier) give the pad's own codes. 0 when the
// key has no code.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers mods);
int VirtualKey(const QKeyEvent* e);

// The Qt key and modifiers that produce a virtual-key code (for tests and
// for re-sending keys); the numeric pad's codes carry KeypadModifier.
struct QtKeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};
QtKeyStroke QtKeyFromVirtual(int vkCode);

} // namespace plat
