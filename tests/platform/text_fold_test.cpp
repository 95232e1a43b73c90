/*
 * Checks that FoldForSearch turns text into a search key: lower case, accents and width folded, ß
 * spelled out, every kind of blank run made one space and trimmed, direction marks dropped,
 * superscript digits made plain, and bytes that are not UTF-8 or are controls dropped, while Greek
 * and Japanese keep their letters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text_fold.h"

namespace {

struct sFoldCase {
    const char* text;
    const char* folded;
};

TEST(TextFold, FoldsCaseAccentsWidthAndBlanks) {
    const sFoldCase cases[] = {
        {"Zürich", "zurich"},
        {"ZURICH", "zurich"},
        {"\xEF\xBC\xBA\xEF\xBD\x95rich", "zurich"},            // full-width letters
        {"Nébuleuse d'Orion", "nebuleuse d'orion"},
        {"Straße", "strasse"},
        {"ΑΛΦΑ", "αλφα"},                                        // Greek keeps its letters
        {"HIP\xE2\x80\x89" "91262", "hip 91262"},                // thin space
        {"  M   31  ", "m 31"},
        {"\xE2\x80\x8FVega\xE2\x80\x8E", "vega"},                // direction marks
        {"θ¹ Ori", "θ1 ori"},                                    // superscript digit
        {"ＮＧＣ　７０００", "ngc 7000"},                        // ideographic space
        {"オリオン座", "オリオン座"},                            // Japanese as typed
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::FoldForSearch(c.text), c.folded) << c.text;
}

TEST(TextFold, DropsBytesThatAreNotUtf8) {
    // The length is given so the string holds all six bytes; \xFF is never UTF-8 and the closing
    // \xC3 has no trail byte.
    EXPECT_EQ(plat::FoldForSearch(std::string("Ve\xFFga\xC3", 6)), "vega");
    EXPECT_EQ(plat::FoldForSearch(std::string("\xC0\xAF" "a\xED\xA0\x80" "b", 7)), "ab"); // overlong, surrogate
    // The explicit length keeps the NUL inside the string, so the fold sees and drops it.
    EXPECT_EQ(plat::FoldForSearch(std::string("a\0b\x01", 4)), "ab");
}

} // namespace
