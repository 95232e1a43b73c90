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

} // namespace plat
