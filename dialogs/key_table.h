#pragma once
// The planetarium window's keys are one table of rows
//     {areas, key, modifiers, group, caption, handler}:
// where the key acts (focus areas, and whether also when the window itself
// has the keyboard), which key or run of keys, which modifiers it wants,
// the key help's group and caption for it, and what it does. The window
// sends every key press through the rows; the key help draws its panel
// from the same rows, so that help and behaviour cannot drift apart.
//
// The rows stand in window/mainwindow_keys.cpp, beside the operations
// their handlers call; this header holds what the window and the key help
// both read: the row, the areas, the modifier rules, the help's groups and
// the cap a key shows.
#include <Qt>

#include <functional>
#include <string>
#include <vector>

// The places a key acts in, as bits: the five focus areas (bit n for area
// n) and the window itself, which has the keyboard when no area's control
// has it; a row for the window acts there in the areas it names.
enum eKeyArea : unsigned {
    kKeyWindow = 1u << 0,
    kKeyClock = 1u << 1,   // area 1, the calendar clock
    kKeySearch = 1u << 2,  // area 2, the search list
    kKeyDisplay = 1u << 3, // area 3, the display switches
    kKeyMemo = 1u << 4,    // area 4, the information memo
    kKeyAtlas = 1u << 5,   // area 5, the atlas
    kKeyEverywhere = kKeyWindow | kKeyClock | kKeySearch | kKeyDisplay | kKeyMemo | kKeyAtlas,
};

// The bit of focus area 1 ... 5.
constexpr unsigned KeyAreaBit(int area)
{
    return 1u << area;
}

// Modifier bits; the numeric pad is no modifier here (its keys have codes
// of their own).
enum eKeyMod : unsigned { kModCtrl = 1, kModAlt = 2, kModShift = 4 };

unsigned KeyModBits(Qt::KeyboardModifiers mods);

// The modifiers a row wants: those in `held` must be held, those in `free`
// may be; any other must not be.
struct sKeyMods {
    unsigned held;
    unsigned free;
};
inline constexpr sKeyMods kAnyMods{0, kModCtrl | kModAlt | kModShift};
inline constexpr sKeyMods kNoCtrl{0, kModAlt | kModShift};
inline constexpr sKeyMods kNoAlt{0, kModCtrl | kModShift};
// Without Ctrl and Alt: Shift makes "+" on most layouts.
inline constexpr sKeyMods kPlain{0, kModShift};
inline constexpr sKeyMods kWithCtrl{kModCtrl, kModAlt | kModShift};
inline constexpr sKeyMods kWithAlt{kModAlt, kModCtrl | kModShift};

// One virtual-key code (platform/qt/vkeys.h), or a run of codes that act
// alike (the digits); the help shows a run as its first and last caps with
// a dash between.
struct sKeySpan {
    int first;
    int last;
    constexpr sKeySpan(int key) : first(key), last(key) {}
    constexpr sKeySpan(int from, int to) : first(from), last(to) {}
    constexpr bool Has(int key) const { return key >= first && key <= last; }
};

// The key help's groups, each an outlined box in one of the panel's
// columns, in the order of KeyGroups().
enum class eKeyGroup {
    KeyHelp,
    FullScreen,
    Setting,
    Navigation,
    Eyepiece,
    Clock,
    Search,
    Display,
    Info,
    Atlas,
    Print,
};

struct sKeyGroup {
    eKeyGroup id;
    const char* caption;
    int column; // 0 leftmost; a column stacks its groups in table order
};
const std::vector<sKeyGroup>& KeyGroups();

struct sKeyRow {
    unsigned areas;     // eKeyArea bits
    sKeySpan key;
    sKeyMods mods;
    eKeyGroup group;
    // The command's caption in the help; rows with one caption in a group
    // make one command, their caps in row order (a cap already shown is not
    // repeated). An empty caption makes the row the group's own key, shown
    // before the group's caption.
    const char* caption;
    // Called with the key pressed. Empty: the area's control acts on the key
    // itself (the row is there for the help and for the tests).
    std::function<void(int key)> handler;

    // Whether the row takes a key pressed in all of `areaBits`.
    bool Takes(unsigned areaBits, int key, unsigned modBits) const;
};

// The text of a key's cap: "F1", "PageUp", "Enter", "+", "0", "P"; the
// arrows "@U", "@D", "@L", "@R" (drawn as arrows).
std::string KeyCapText(int key);
// The caps of held modifiers: "Ctrl", "Alt", "Shift".
std::vector<std::string> KeyModCaps(unsigned modBits);
