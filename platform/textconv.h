#pragma once
// Conversion between the system's byte strings and UTF-8. The model keeps
// texts as bytes in Western code page 1252 or Shift-JIS; only the GUI and
// file-name boundary converts.
#include <string>
#include <string_view>

namespace plat {

enum class CodePage { Western1252, ShiftJis };

// Font character-set numbers as the charts use them: 0 Western, 128 Shift-JIS.
CodePage CodePageFromCharset(int charset);

// Bytes that cannot be decoded become U+FFFD; characters that cannot be
// encoded become '?'. Never throws.
std::string ToUtf8(std::string_view bytes, CodePage cp);
std::string FromUtf8(std::string_view utf8, CodePage cp);

inline std::string Cp1252ToUtf8(std::string_view s) { return ToUtf8(s, CodePage::Western1252); }
inline std::string SjisToUtf8(std::string_view s) { return ToUtf8(s, CodePage::ShiftJis); }
inline std::string Utf8ToCp1252(std::string_view s) { return FromUtf8(s, CodePage::Western1252); }
inline std::string Utf8ToSjis(std::string_view s) { return FromUtf8(s, CodePage::ShiftJis); }

} // namespace plat
