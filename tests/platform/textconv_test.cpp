#include "platform/textconv.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* bytes;
    plat::CodePage cp;
    const char* utf8;
};

class TextConv : public ::testing::TestWithParam<Case> {};

TEST_P(TextConv, RoundTrips)
{
    const Case& c = GetParam();
    EXPECT_EQ(plat::ToUtf8(c.bytes, c.cp), c.utf8);
    EXPECT_EQ(plat::FromUtf8(c.utf8, c.cp), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, TextConv,
    ::testing::Values(Case{"Sirius", plat::CodePage::Western1252, "Sirius"},
                      Case{"35\xB0" "30'", plat::CodePage::Western1252, "35\xC2\xB0" "30'"},
                      Case{"\x80", plat::CodePage::Western1252, "\xE2\x82\xAC"},
                      // half-width katakana semi-voiced mark, used as a degree sign
                      Case{"35\xDF", plat::CodePage::ShiftJis, "35\xEF\xBE\x9F"},
                      // "星" (star) in Shift-JIS
                      Case{"\x90\xAF", plat::CodePage::ShiftJis, "\xE6\x98\x9F"}));

TEST(TextConvBad, TruncatedShiftJisAndUnencodable)
{
    // a lead byte with no trail byte becomes the replacement character
    EXPECT_EQ(plat::ToUtf8("A\x90", plat::CodePage::ShiftJis), "A\xEF\xBF\xBD");
    // a character outside code page 1252 becomes '?'
    EXPECT_EQ(plat::FromUtf8("a\xE6\x98\x9F" "b", plat::CodePage::Western1252), "a?b");
    EXPECT_EQ(plat::CodePageFromCharset(128), plat::CodePage::ShiftJis);
    EXPECT_EQ(plat::CodePageFromCharset(0), plat::CodePage::Western1252);
}

} // namespace
