// Qt keys to the classic virtual-key codes and back, against the codes'
// published numeric values, with and without the keypad modifier.
#include "platform/qt/vkeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct KeyRow {
    Qt::Key key;
    bool pad;    // the key arrives with Qt::KeypadModifier
    int code;    // virtual-key code, as a number
    bool back;   // QtKeyFromVirtual(code) gives this key and modifier again
};

// The numbers are the codes' published values, written out so that a
// mistake made the same way in both directions still shows.
const KeyRow kRows[] = {
    {Qt::Key_Backspace, false, 8, true},   {Qt::Key_Tab, false, 9, true},
    {Qt::Key_Backtab, false, 9, false},    {Qt::Key_Return, false, 13, true},
    {Qt::Key_Enter, true, 13, false},      {Qt::Key_Shift, false, 16, true},
    {Qt::Key_Control, false, 17, true},    {Qt::Key_Alt, false, 18, true},
    {Qt::Key_Escape, false, 27, true},     {Qt::Key_Space, false, 32, true},
    {Qt::Key_PageUp, false, 33, true},     {Qt::Key_PageDown, false, 34, true},
    {Qt::Key_End, false, 35, true},        {Qt::Key_Home, false, 36, true},
    {Qt::Key_Left, false, 37, true},       {Qt::Key_Up, false, 38, true},
    {Qt::Key_Right, false, 39, true},      {Qt::Key_Down, false, 40, true},
    {Qt::Key_Insert, false, 45, true},     {Qt::Key_Delete, false, 46, true},
    {Qt::Key_0, false, 48, true},          {Qt::Key_5, false, 53, true},
    {Qt::Key_9, false, 57, true},          {Qt::Key_A, false, 65, true},
    {Qt::Key_M, false, 77, true},          {Qt::Key_Z, false, 90, true},
    {Qt::Key_0, true, 96, true},           {Qt::Key_5, true, 101, true},
    {Qt::Key_9, true, 105, true},          {Qt::Key_Asterisk, true, 106, true},
    {Qt::Key_Asterisk, false, 106, false}, {Qt::Key_Plus, true, 107, true},
    {Qt::Key_Comma, true, 108, true},      {Qt::Key_Minus, true, 109, true},
    {Qt::Key_Period, true, 110, true},     {Qt::Key_Slash, true, 111, true},
    {Qt::Key_Slash, false, 111, false},    {Qt::Key_F1, false, 112, true},
    {Qt::Key_F5, false, 116, true},        {Qt::Key_F12, false, 123, true},
    {Qt::Key_Plus, false, 187, true},      {Qt::Key_Comma, false, 188, true},
    {Qt::Key_Minus, false, 189, true},     {Qt::Key_Period, false, 190, true},
    {Qt::Key_Equal, false, 187, false},
};

Qt::KeyboardModifiers Mods(bool pad) { return pad ? Qt::KeypadModifier : Qt::NoModifier; }

TEST(VirtualKeys, QtKeysGiveTheirCodes)
{
    for (const KeyRow& r : kRows) {
        EXPECT_EQ(plat::VirtualKeyFromQt(r.key, Mods(r.pad)), r.code)
            << "Qt key 0x" << std::hex << r.key << (r.pad ? " on the pad" : "");
        // Shift and Control held with a key do not change its code.
        EXPECT_EQ(plat::VirtualKeyFromQt(r.key, Mods(r.pad) | Qt::ShiftModifier | Qt::ControlModifier),
                  r.code)
            << "Qt key 0x" << std::hex << r.key;
    }
}

TEST(VirtualKeys, CodesGiveTheirQtKeys)
{
    for (const KeyRow& r : kRows) {
        if (!r.back)
            continue;
        const plat::QtKeyStroke s = plat::QtKeyFromVirtual(r.code);
        EXPECT_EQ(s.key, r.key) << r.code;
        EXPECT_EQ(s.mods, Mods(r.pad)) << r.code;
    }
}

TEST(VirtualKeys, KeysWithoutACode)
{
    EXPECT_EQ(plat::VirtualKeyFromQt(Qt::Key_F13, Qt::NoModifier), 0);
    EXPECT_EQ(plat::VirtualKeyFromQt(Qt::Key_unknown, Qt::NoModifier), 0);
    EXPECT_EQ(plat::QtKeyFromVirtual(0).key, Qt::Key_unknown);
    EXPECT_EQ(plat::QtKeyFromVirtual(255).key, Qt::Key_unknown);
}

TEST(VirtualKeys, KeyEventsOfThePadAndTheMainKeys)
{
    const QKeyEvent pad(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, "7");
    const QKeyEvent main(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    EXPECT_EQ(plat::VirtualKey(&pad), 103);
    EXPECT_EQ(plat::VirtualKey(&main), 55);
}

} // namespace
