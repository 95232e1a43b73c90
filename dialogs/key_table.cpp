/*
 * Translates between key presses and the key table: KeyModBits turns Qt's modifier flags into the
 * table's modifier bits, Takes decides whether a row answers a press, KeyGroups lists the help
 * panel's groups, and KeyCapText and KeyModCaps give the cap texts the key help draws. The group
 * list is built once and returned by reference.
 */
#include "dialogs/key_table.h"

#include "platform/qt/vkeys.h"

unsigned KeyModBits(Qt::KeyboardModifiers mods)
{
    return (mods.testFlag(Qt::ControlModifier) ? kModCtrl : 0u) |
           (mods.testFlag(Qt::AltModifier) ? kModAlt : 0u) |
           (mods.testFlag(Qt::ShiftModifier) ? kModShift : 0u);
}

// The list's order is the panel's group order; within a column, groups stack in this order, so
// Info comes below Eyepiece in column 0 and Display below Clock in column 1.
const std::vector<sKeyGroup>& KeyGroups()
{
    // Columns left to right: the one-key groups, the clock and the display
    // switches, the search list and printing, the atlas.
    static const std::vector<sKeyGroup> groups = {
        {eKeyGroup::KeyHelp, "KeyHelp", 0},    {eKeyGroup::FullScreen, "FullScreen", 0},
        {eKeyGroup::Setting, "Setting", 0},    {eKeyGroup::Navigation, "Navigation", 0},
        {eKeyGroup::Eyepiece, "Eyepiece", 0},
        {eKeyGroup::Clock, "Clock", 1},        {eKeyGroup::Search, "Search", 2},
        {eKeyGroup::Display, "Display", 1},    {eKeyGroup::Info, "Infomation", 0},
        {eKeyGroup::Atlas, "Atlas", 3},        {eKeyGroup::Print, "Print", 2},
    };
    return groups;
}

bool sKeyRow::Takes(unsigned areaBits, int pressed, unsigned modBits) const
{
    // Every asked area must be among the row's areas. Free modifiers are masked off, and the rest
    // must equal `held` exactly: with kWithCtrl, Ctrl+Shift gives 5 & ~6 = 1, which is taken; with
    // kPlain, 5 & ~4 = 1 ≠ 0, which is refused.
    return (areas & areaBits) == areaBits && key.Has(pressed) &&
           (modBits & ~mods.free) == mods.held;
}

std::string KeyCapText(int key)
{
    // The main-row digits and the numeric-pad digits give the same caps, so both rows show as "0"
    // to "9".
    if (key >= vk::Key0 && key <= vk::Key9)
        return std::string(1, static_cast<char>('0' + key - vk::Key0));
    if (key >= vk::Numpad0 && key <= vk::Numpad9)
        return std::string(1, static_cast<char>('0' + key - vk::Numpad0));
    if (key >= vk::KeyA && key <= vk::KeyZ)
        return std::string(1, static_cast<char>('A' + key - vk::KeyA));
    if (key >= vk::F1 && key <= vk::F12)
        return "F" + std::to_string(key - vk::F1 + 1);
    switch (key) {
    case vk::Up: return "@U";
    case vk::Down: return "@D";
    case vk::Left: return "@L";
    case vk::Right: return "@R";
    case vk::Prior: return "PageUp";
    case vk::Next: return "PageDown";
    case vk::Home: return "Home";
    case vk::End: return "End";
    case vk::Return: return "Enter";
    case vk::Insert: return "Insert";
    case vk::Delete: return "Delete";
    case vk::Escape: return "Esc";
    case vk::Space: return "Space";
    case vk::Back: return "BS";
    case vk::Tab: return "Tab";
    case vk::Add:
    case vk::OemPlus: return "+";
    case vk::Subtract:
    case vk::OemMinus: return "-";
    case vk::Multiply: return "*";
    case vk::Divide: return "/";
    case vk::Decimal:
    case vk::OemPeriod: return ".";
    case vk::Separator:
    case vk::OemComma: return ",";
    // Any code not listed shows as "?".
    default: return "?";
    }
}

std::vector<std::string> KeyModCaps(unsigned modBits)
{
    // The caps always come in the order Ctrl, Alt, Shift, whatever order the bits were set in.
    std::vector<std::string> caps;
    if (modBits & kModCtrl)
        caps.emplace_back("Ctrl");
    if (modBits & kModAlt)
        caps.emplace_back("Alt");
    if (modBits & kModShift)
        caps.emplace_back("Shift");
    return caps;
}
