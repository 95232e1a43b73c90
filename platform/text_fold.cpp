/*
 * Folds UTF-8 text for searching by decoding one code point at a time. A point listed in kFoldRows
 * is replaced by its folded UTF-8, and any other point is copied unchanged. AppendFolded then
 * lower-cases ASCII letters and collapses blanks as the bytes are added. Invalid bytes are skipped
 * one at a time, and a trailing blank is trimmed at the end.
 */
#include "platform/text_fold.h"

#include <algorithm>

#include "platform/text_fold_table.h"

namespace plat {

namespace {

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when invalid.
int DecodeOne(std::string_view s, size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // kMin rejects overlong forms: a two-byte sequence must decode to at least 0x80, so C0 80,
    // which decodes to 0, is refused.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

const char* FoldedForm(char32_t cp)
{
    const sFoldRow* end = kFoldRows + kFoldRowCount;
    // The binary search needs kFoldRows sorted by cp; a code point with no row gives nullptr and
    // is kept as it is.
    const sFoldRow* row = std::lower_bound(kFoldRows, end, cp,
                                           [](const sFoldRow& r, char32_t c) { return r.cp < c; });
    return row != end && row->cp == cp ? row->folded : nullptr;
}

void AppendFolded(std::string& out, std::string_view piece)
{
    for (char c : piece) {
        const bool blank =
            c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        if (blank) {
            // The empty check drops blanks at the start, and the back check collapses a run of
            // blanks into one space, even across separate pieces.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
}

} // namespace

std::string FoldForSearch(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const int len = DecodeOne(s, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        // Tab, newline and carriage return pass on to AppendFolded, where they become spaces.
        if (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') {
            // other control characters are dropped
        } else if (const char* folded = cp < 0x80 ? nullptr : FoldedForm(cp)) {
            AppendFolded(out, folded);
        } else {
            AppendFolded(out, s.substr(i, len));
        }
        i += len;
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace plat
