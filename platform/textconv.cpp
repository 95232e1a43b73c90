#include "platform/textconv.h"

#include <cerrno>
#include <iconv.h>

namespace plat {

CodePage CodePageFromCharset(int charset)
{
    return charset == 128 ? CodePage::ShiftJis : CodePage::Western1252;
}

namespace {

const char* IconvName(CodePage cp)
{
    // CP932 is the Windows flavour of Shift-JIS (with the NEC and IBM rows).
    return cp == CodePage::ShiftJis ? "CP932" : "CP1252";
}

// Converts with iconv, replacing what cannot be converted by `bad` and
// skipping `skip` input bytes at that point.
std::string Convert(std::string_view in, const char* to, const char* from, const std::string& bad)
{
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (truncated multi-byte sequence): replace one
            // input unit and go on.
            out += bad;
            size_t step = 1;
            if (std::string_view(from) == "UTF-8") {
                // skip one whole UTF-8 sequence
                unsigned char c = static_cast<unsigned char>(*src);
                step = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                if (step > srcLeft)
                    step = srcLeft;
            }
            src += step;
            srcLeft -= step;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string ToUtf8(std::string_view bytes, CodePage cp)
{
    return Convert(bytes, "UTF-8", IconvName(cp), "\xEF\xBF\xBD");
}

std::string FromUtf8(std::string_view utf8, CodePage cp)
{
    return Convert(utf8, IconvName(cp), "UTF-8", "?");
}

bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(len) > s.size())
            return false;
        for (int k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

} // namespace plat
