#pragma once
// TSCMake: writes a shortcut that starts a program, and reads one back. A
// shortcut is a freedesktop desktop entry, "SCDir/SCName.desktop"; what such
// an entry has no key for (the show command, the hot key, the icon number)
// is kept in X-Linkmaker-* keys, so every field reads back as it was written.
#include <QObject>
#include <cstdint>
#include <string>

// A short-cut value: virtual-key code in the low byte plus the shift-state
// bits below.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

enum class TWndState { Normal, Maximize, Minimize };

class TSCMake : public QObject {
public:
    explicit TSCMake(QObject* owner = nullptr);

    // Texts are UTF-8.
    std::string SCDir;    // folder of the shortcut file
    std::string SCName;   // file name without ".desktop"
    std::string LinkPath; // the program started
    std::string WorkDir;  // its working folder
    std::string IconPath; // icon file or icon name
    int IconNo = 0;
    std::string Argument; // its arguments, as one line (see SplitArguments)

    // Show command stored in the shortcut: 3 for Maximize, 7 for Minimize, 5
    // for anything else; read back as Maximize for 3, Minimize for 7, Normal
    // otherwise.
    TWndState GetWndState() const;
    void SetWndState(TWndState state);
    // Hot key: virtual key in the low byte, modifier flags (shift 1, control
    // 2, alt 4) in the high byte, added only when the key is not 0.
    TShortCut GetSCKey() const;
    void SetSCKey(TShortCut key);

    int ShowCmd() const { return showCmd_; }
    std::uint16_t HotKey() const { return hotKey_; }

    // Writes SCDir/SCName.desktop through a temporary file renamed at the
    // end, executable as desktops require. 0 on success; -1 when SCName,
    // SCDir or LinkPath is empty or a field cannot be stored (not UTF-8, a
    // control character, a '/' in the name, an '=' in the program path),
    // without touching the file system; else the system's error number.
    int CreateLink();
    // Reads a shortcut file into the fields: 0 on success; -1, with the
    // fields unchanged, when the path does not end in ".desktop" or the file
    // cannot be read or is no launcher.
    int AnalizeLink(const std::string& path);

private:
    int showCmd_ = 0;
    std::uint16_t hotKey_ = 0;
};
