/*
 * Writes and reads freedesktop launcher files for TSCMake. CreateLink checks the public fields,
 * builds the "[Desktop Entry]" text with the dentry helpers, writes it atomically as
 * SCDir/SCName.desktop and then makes it executable; AnalizeLink reads such a file back into the
 * same fields. The window state and hot key are held in showCmd_ and hotKey_, which
 * GetWndState/SetWndState and GetSCKey/SetSCKey convert. Both are stored with the icon number in
 * three X-Linkmaker keys, so reading a file back restores them.
 */
#include "setup/shortcut.h"

#include <cerrno>
#include <charconv>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/usertext.h"
#include "setup/desktop_entry.h"

namespace {

constexpr const char* kSuffix = ".desktop";
constexpr std::size_t kMaxFile = 1 << 20; // a launcher is a few hundred bytes

constexpr const char* kShowKey = "X-Linkmaker-ShowCommand";
constexpr const char* kHotKeyKey = "X-Linkmaker-HotKey";
constexpr const char* kIconNoKey = "X-Linkmaker-IconNumber";

// Modifier flags of the stored hot key.
constexpr int kHotShift = 1, kHotCtrl = 2, kHotAlt = 4;

// A text a launcher can hold: UTF-8 on one line, no control characters.
bool Storable(const std::string& s)
{
    // Rejects every byte below 0x20 as well as 0x7F, newline included, so no value can break the
    // one-key-per-line layout.
    if (!plat::IsValidUtf8(s))
        return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

// A whole-string integer in [lo, hi]; 0 otherwise.
long ParseNumber(const std::string& s, long lo, long hi)
{
    long v = 0;
    // from_chars must use up the whole string, so "12x", "" or a value outside [lo, hi] all give
    // 0, which is also what a missing key gives.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi)
        return 0;
    return v;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// Shortcuts need no per-thread set-up here: the file is written directly.
TSCMake::TSCMake(QObject* owner) : QObject(owner) {}

TWndState TSCMake::GetWndState() const
{
    // Only 3 and 7 are special; any other number, including the 0 a missing key gives, reads as
    // Normal.
    if (showCmd_ == 3)
        return TWndState::Maximize;
    if (showCmd_ == 7)
        return TWndState::Minimize;
    return TWndState::Normal;
}

void TSCMake::SetWndState(TWndState state)
{
    showCmd_ = state == TWndState::Maximize ? 3 : state == TWndState::Minimize ? 7 : 5;
}

TShortCut TSCMake::GetSCKey() const
{
    // The high byte holds the modifier flags and the low byte holds the key; each flag is mapped
    // onto the matching sc modifier bit.
    const int flags = hotKey_ >> 8;
    TShortCut v = hotKey_ & 0xFF;
    if (flags & kHotShift)
        v |= scShift;
    if (flags & kHotCtrl)
        v |= scCtrl;
    if (flags & kHotAlt)
        v |= scAlt;
    return v;
}

void TSCMake::SetSCKey(TShortCut key)
{
    hotKey_ = key & 0xFF;
    // A key byte of 0 means no hot key, so modifiers alone are never stored.
    if (hotKey_ == 0)
        return;
    int flags = 0;
    if (key & scShift)
        flags |= kHotShift;
    if (key & scCtrl)
        flags |= kHotCtrl;
    if (key & scAlt)
        flags |= kHotAlt;
    // Ctrl with key 0x41 gives 0x41 | 2 << 8 = 0x241 (577).
    hotKey_ = static_cast<std::uint16_t>(hotKey_ | flags << 8);
}

int TSCMake::CreateLink()
{
    if (SCName.empty() || SCDir.empty() || LinkPath.empty())
        return -1;
    // Clears stray modifier bits when no key byte is set, so the file never holds modifiers
    // without a key.
    if ((hotKey_ & 0xFF) == 0)
        hotKey_ = 0;
    for (const std::string* s : {&SCDir, &SCName, &LinkPath, &WorkDir, &IconPath, &Argument})
        if (!Storable(*s))
            return -1;
    // The name is one file name; a launcher's program path holds no '='.
    if (SCName.find('/') != std::string::npos || SCName == "." || SCName == ".."
        || LinkPath.find('=') != std::string::npos)
        return -1;

    // Every value goes through EscapeValue. Exec is built from Argument split by SplitArguments
    // and quoted again word by word, so AnalizeLink can split it with SplitExec.
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.4\n";
    text += "Name=" + dentry::EscapeValue(SCName) + "\n";
    text += "Exec=" + dentry::EscapeValue(dentry::BuildExec(LinkPath, dentry::SplitArguments(Argument))) + "\n";
    if (!WorkDir.empty())
        text += "Path=" + dentry::EscapeValue(WorkDir) + "\n";
    if (!IconPath.empty())
        text += "Icon=" + dentry::EscapeValue(IconPath) + "\n";
    text += "Terminal=false\nCategories=Astronomy;Education;Science;\n";
    text += std::string(kShowKey) + "=" + std::to_string(showCmd_) + "\n";
    text += std::string(kHotKeyKey) + "=" + std::to_string(hotKey_) + "\n";
    text += std::string(kIconNoKey) + "=" + std::to_string(IconNo) + "\n";

    const std::string path = plat::JoinPath(SCDir, SCName + kSuffix);
    // errno is cleared first, so a failure that sets none reports -1 rather than a stale code.
    errno = 0;
    if (!plat::WriteFileAtomic(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
        return errno != 0 ? errno : -1;
    // Desktops start a launcher lying on the desktop only when it is
    // executable: whoever may read it may run it.
    struct stat st{};
    // (mode & 0444) >> 2 turns each read bit into the matching execute bit: 0644 becomes 0644 |
    // 0111 = 0755, and 0600 becomes 0700.
    if (::stat(path.c_str(), &st) != 0 || ::chmod(path.c_str(), (st.st_mode & 07777) | (st.st_mode & 0444) >> 2) != 0)
        return errno != 0 ? errno : -1;
    return 0;
}

int TSCMake::AnalizeLink(const std::string& path)
{
    // Every check runs before any field is set, so a failed read returns -1 with the object left
    // unchanged.
    if (!EndsWith(path, kSuffix))
        return -1;
    const auto bytes = plat::ReadFileBytes(path, kMaxFile);
    if (!bytes)
        return -1;
    const std::string text(bytes->begin(), bytes->end());
    if (!plat::IsValidUtf8(text))
        return -1;
    const auto keys = dentry::ReadDesktopGroup(text);
    if (!keys)
        return -1;
    auto value = [&](const char* key) {
        const auto it = keys->find(key);
        return it == keys->end() ? std::string() : it->second;
    };
    const auto words = dentry::SplitExec(value("Exec"));
    if (!words || words->empty())
        return -1;

    const std::size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // SCDir keeps its trailing slash, so /a/b/x.desktop gives SCDir /a/b/ and SCName x; the name
    // comes from the file name, not from the Name key.
    SCDir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    SCName = file.substr(0, file.size() - std::string(kSuffix).size());
    LinkPath = words->front();
    // The arguments become one line in JoinArguments form, the same form that CreateLink splits
    // with SplitArguments.
    Argument = dentry::JoinArguments(std::vector<std::string>(words->begin() + 1, words->end()));
    WorkDir = value("Path");
    IconPath = value("Icon");
    IconNo = static_cast<int>(ParseNumber(value(kIconNoKey), INT32_MIN, INT32_MAX));
    showCmd_ = static_cast<int>(ParseNumber(value(kShowKey), INT32_MIN, INT32_MAX));
    // Only 0 ... 0xFFFF is accepted, to fit the 16-bit cast; anything else resets the hot key to
    // 0.
    hotKey_ = static_cast<std::uint16_t>(ParseNumber(value(kHotKeyKey), 0, 0xFFFF));
    return 0;
}
