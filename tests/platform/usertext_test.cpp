#include "platform/usertext.h"

#include "platform/textconv.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* utf8;
    bool shiftJis; // stored in Shift-JIS (else UTF-8)
};

class UserTextRoundTrip : public ::testing::TestWithParam<NameCase> {};

TEST_P(UserTextRoundTrip, ComesBackUnchangedInTheChosenEncoding)
{
    const NameCase& c = GetParam();
    const std::string stored = plat::UserTextFromUtf8(c.utf8, 79);
    EXPECT_EQ(plat::UserTextToUtf8(stored), c.utf8);
    if (c.shiftJis)
        EXPECT_EQ(stored, plat::Utf8ToSjis(c.utf8));
    else
        EXPECT_EQ(stored, c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, UserTextRoundTrip,
    ::testing::Values(NameCase{"Old Greenwich Observatory", true}, NameCase{"東京", true},
                      NameCase{"Zürich", false}, NameCase{"Łódź", false}, NameCase{"Αθήνα", false},
                      // Greek without accents is in Shift-JIS
                      NameCase{"ΑΘΗΝΑ", true},
                      NameCase{"Ålesund", false}, NameCase{"武蔵野公園,東京", true},
                      // half-width katakana whose Shift-JIS bytes (C3 BD) would read as UTF-8 "½"
                      NameCase{"ﾃｽ", false}, NameCase{"", true}));

struct CutCase {
    std::string utf8;
    std::size_t max;
    std::string want; // UTF-8 text read back
};

class UserTextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(UserTextCut, CutsOnlyBetweenWholeCharacters)
{
    const CutCase& c = GetParam();
    const std::string stored = plat::UserTextFromUtf8(c.utf8, c.max);
    EXPECT_LE(stored.size(), c.max);
    EXPECT_EQ(plat::UserTextToUtf8(stored), c.want);
}

std::string Times(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, UserTextCut,
    ::testing::Values(
        CutCase{Times("a", 80), 79, Times("a", 79)},
        // 40 kanji are 80 bytes in Shift-JIS: the 40th is left out whole
        CutCase{Times("東", 40), 79, Times("東", 39)},
        // 40 "ü" are 80 bytes in UTF-8
        CutCase{Times("ü", 40), 79, Times("ü", 39)},
        // a 4-byte character does not fit in the last 3 bytes
        CutCase{Times("a", 76) + "😀", 79, Times("a", 76)},
        // the only character Shift-JIS cannot hold is cut off: the rest fits in Shift-JIS
        CutCase{Times("東", 30) + Times("a", 19) + "é", 79, Times("東", 30) + Times("a", 19)},
        CutCase{"x", 0, ""}));

TEST(UserTextRead, OlderShiftJisBytesAndBrokenBytes)
{
    // "星" written by an older file in Shift-JIS
    EXPECT_EQ(plat::UserTextToUtf8("\x90\xAF"), "星");
    // ASCII reads the same either way
    EXPECT_EQ(plat::UserTextToUtf8("Tokyo"), "Tokyo");
    // invalid UTF-8 (a lone continuation byte, an overlong form, a surrogate) is Shift-JIS
    EXPECT_FALSE(plat::IsUtf8WithNonAscii("\x80"));
    EXPECT_FALSE(plat::IsUtf8WithNonAscii("\xC0\xAF"));
    EXPECT_FALSE(plat::IsUtf8WithNonAscii("\xED\xA0\x80"));
    EXPECT_FALSE(plat::IsUtf8WithNonAscii("\xF4\x90\x80\x80"));
    EXPECT_FALSE(plat::IsUtf8WithNonAscii("\xE6\x98"));
    EXPECT_FALSE(plat::IsUtf8WithNonAscii("plain"));
    EXPECT_TRUE(plat::IsUtf8WithNonAscii("Z\xC3\xBCrich"));
    // NUL characters and broken input bytes are dropped, not stored
    EXPECT_EQ(plat::UserTextFromUtf8(std::string("a\0b", 3), 79), "ab");
    EXPECT_EQ(plat::UserTextFromUtf8("a\xFF" "b", 79), "ab");
}

// User text in a message: one line, no terminal controls, not too long.
TEST(UserTextMessage, ControlsQuotedBrokenBytesShownLongTextCut)
{
    const struct {
        std::string in;
        std::size_t max;
        std::string want;
    } cases[] = {
        {"plain M 31", 200, "plain M 31"},
        {"two\nlines\r\tend", 200, "two\\nlines\\r\\tend"},
        {"\x1B[2Jred\x7F", 200, "\\x1b[2Jred\\x7f"},
        {std::string("nul\0byte", 8), 200, "nul\\x00byte"},
        {"N\xC3\xA9" "buleuse \xE5\x8C\x97", 200, "N\xC3\xA9" "buleuse \xE5\x8C\x97"},
        {"bad \xFF\xE9" "b", 200, "bad \\xff\\xe9b"},
        {"c1 \xC2\x9B" "31m", 200, "c1 \\xc2\\x9b31m"},
        {std::string(1000, 'a'), 200, std::string(200, 'a') + "..."},
        {"ab\xE5\x8C\x97", 4, "ab..."},
        {"ab\n", 3, "ab..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::MessageText(c.in, c.max), c.want) << c.in;
    EXPECT_EQ(plat::MessageText(std::string(1000, 'b')).size(), 203u) << "about 200 bytes";
}

} // namespace
