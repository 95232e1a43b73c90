/*
 * Converts texts between the UTF-8 the program works in and the bytes of fixed fields, which hold
 * Shift-JIS when the text fits it and UTF-8 otherwise. Utf8SequenceLength is the strict check
 * under every function here. Reading guesses the encoding with IsUtf8WithNonAscii. Writing tries
 * Shift-JIS first and drops one character at a time until the bytes fit. MessageText escapes bytes
 * for output on a terminal.
 */
#include "platform/usertext.h"

#include "platform/textconv.h"

#include <cstdio>

namespace plat {

namespace {

// Length of the UTF-8 sequence starting at s[i], 0 when it is not valid.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    // Narrowing the range of the second byte is how overlong forms, surrogates and points above
    // U+10FFFF are refused.
    unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
    // C0 and C1 could only begin overlong two-byte forms, so a two-byte lead byte starts at C2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0; // no overlong forms
        else if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (i + n > s.size())
        return 0;
    if (b(i + 1) < lo || b(i + 1) > hi)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return n;
}

// The UTF-8 text without its last character.
void DropLastCharacter(std::string& utf8)
{
    while (!utf8.empty()) {
        const unsigned char c = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        // Continuation bytes lie from 80 to BF, so popping stops after the first ASCII or lead
        // byte, which removes exactly one whole character.
        if (c < 0x80 || c >= 0xC0)
            break;
    }
}

// Shift-JIS bytes of the text; true when every character could be written
// in it, so that reading the bytes back gives the same text.
bool ToShiftJisExactly(const std::string& utf8, std::string* out)
{
    *out = FromUtf8(utf8, CodePage::ShiftJis);
    // FromUtf8 writes '?' for a character it cannot encode, so such a text no longer matches after
    // decoding back.
    return ToUtf8(*out, CodePage::ShiftJis) == utf8;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

bool IsUtf8WithNonAscii(std::string_view bytes)
{
    bool nonAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0)
            return false;
        nonAscii = nonAscii || n > 1;
        i += n;
    }
    return nonAscii;
}

std::string UserTextToUtf8(std::string_view bytes)
{
    if (IsUtf8WithNonAscii(bytes))
        return std::string(bytes);
    // Any bytes that are not UTF-8 with a non-ASCII byte, pure ASCII included, are decoded as
    // Shift-JIS.
    return ToUtf8(bytes, CodePage::ShiftJis);
}

std::string UserTextFromUtf8(std::string_view utf8, std::size_t maxBytes)
{
    // Only whole, valid characters are kept; NULs would end the field early.
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = Utf8SequenceLength(utf8, i);
        if (n == 0) {
            ++i;
            continue;
        }
        if (utf8[i] != '\0')
            text.append(utf8.substr(i, n));
        i += n;
    }
    for (;;) {
        std::string sjis;
        const std::string* stored = &text;
        // Shift-JIS bytes that happen to form valid non-ASCII UTF-8 would be read back as UTF-8,
        // so the UTF-8 form is stored instead.
        if (ToShiftJisExactly(text, &sjis) && !IsUtf8WithNonAscii(sjis))
            stored = &sjis;
        if (stored->size() <= maxBytes)
            return *stored;
        // The loop ends at the latest when the text is empty, because empty bytes fit any
        // maxBytes.
        DropLastCharacter(text);
    }
}

std::string MessageText(std::string_view bytes, std::size_t maxBytes)
{
    auto hex = [](unsigned char c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        return std::string(buf);
    };
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = Utf8SequenceLength(bytes, i);
        std::string piece;
        if (c == '\n')
            piece = "\\n";
        else if (c == '\r')
            piece = "\\r";
        else if (c == '\t')
            piece = "\\t";
        else if (n == 0 || c < 0x20 || c == 0x7F)
            piece = hex(c);
        else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0)
            piece = hex(c) + hex(static_cast<unsigned char>(bytes[i + 1])); // C1 control
        else
            piece = std::string(bytes.substr(i, n));
        // "..." is added beyond the limit, so the result can reach maxBytes + 3 bytes.
        if (out.size() + piece.size() > maxBytes)
            return out + "...";
        out += piece;
        // An invalid byte moves on by one, so the next byte is tried as a fresh start.
        i += n == 0 ? 1 : n;
    }
    return out;
}

} // namespace plat
