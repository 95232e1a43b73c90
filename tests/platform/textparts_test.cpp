// The last bytes of a text, as the angle texts and the entry field cut them.
#include "platform/textparts.h"

#include <gtest/gtest.h>

namespace {

TEST(TextParts, RightPart)
{
    struct Case {
        const char* text;
        int n;
        const char* want;
    } cases[] = {
        {"12345", 2, "45"}, {"123", 3, "123"}, {"12", 5, "12"}, {"7", 2, "7"},
        {"12", 0, ""},      {"12", -3, ""},    {"", 4, ""},     {"1\xDF", 1, "\xDF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::RightPart(c.text, c.n), c.want) << c.text << " " << c.n;
}

} // namespace
