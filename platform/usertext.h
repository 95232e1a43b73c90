#pragma once
// Texts the user types and the program stores in fixed byte fields (place
// names, option files). The fields are Shift-JIS, which holds Japanese and
// ASCII but few European letters; a text Shift-JIS cannot hold is stored as
// UTF-8 instead. When reading, bytes that are valid UTF-8 and contain at
// least one non-ASCII byte are UTF-8; anything else is Shift-JIS, so texts
// written by older files still read as they did.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// True when the bytes are valid UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// True when the bytes are valid UTF-8 and at least one of them is not ASCII.
bool IsUtf8WithNonAscii(std::string_view bytes);

// Stored bytes to UTF-8 by the rule above.
std::string UserTextToUtf8(std::string_view bytes);

// UTF-8 text to stored bytes of at most maxBytes, cut only between whole
// characters: Shift-JIS when every character can be written in it and the
// result cannot be mistaken for UTF-8 when read back, else UTF-8. NUL
// characters are dropped (the fields end at the first NUL).
std::string UserTextFromUtf8(std::string_view utf8, std::size_t maxBytes);

// Text a user gave (a file name, a label), made safe to echo in a one-line
// message on a terminal: valid UTF-8 characters are kept; control
// characters are written as \n, \r, \t or \xNN (C1 controls as \xC2\xNN);
// bytes that are not UTF-8 as \xNN. A text longer than maxBytes is cut
// between characters and ends with "...".
std::string MessageText(std::string_view bytes, std::size_t maxBytes = 200);

} // namespace plat
