/*
 * Checks how TDegrees turns an angle held in radians into hour and degree texts, how it parses
 * such texts back to radians, and its wrap and subtract helpers. Each table test sets the angle
 * with SetRad on one reused object, then compares TextTime or TextDeg for a (form, decimals) pair
 * with the expected string. The degree mark in TextDeg output depends on SetLng: language 0 is the
 * default and 1 gives the Western mark. Tim2Rad and Deg2Rad are static and throw
 * std::invalid_argument on malformed text.
 */
#include "astro/degrees.h"
#include "platform/textparts.h"
#include "platform/constants.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
const std::string W = "\xB0"; // Western degree mark
const std::string Q = "\"";   // second mark

struct TextCase {
    double deg;
    int form, decimals;
    std::string want;
};

TEST(TDegreesText, TimeForms)
{
    // Just under a full turn: form 2 rounds the seconds up to 24h00m00s, while colon forms 10 to
    // 12 show 23 and 23:59.
    const double almost = 2 * kPi - 1e-6;
    // Worked value: 80.2141 / 15 = 5.347607h = 5h 20.856m = 5h20m51.384s, so form 1 with no
    // decimals rounds the minutes to 21 and form 7 yields an empty string.
    const TextCase cases[] = {
        {80.2141, 0, 0, "05h"},          {80.2141, 0, 1, "05.3h"},
        {80.2141, 1, 0, "05h21m"},       {80.2141, 1, 1, "05h20.9m"},
        {80.2141, 2, 0, "05h20m51s"},    {80.2141, 2, 1, "05h20m51.4s"},
        {80.2141, 10, 0, "05"},          {80.2141, 11, 0, "05:20"},
        {80.2141, 12, 0, "05:20:51"},    {80.2141, 7, 0, ""},
        {0, 2, 0, "00h00m00s"},
        {almost / kDeg, 2, 0, "24h00m00s"}, // rounds up, the hour does not wrap
        {almost / kDeg, 10, 0, "23"},    {almost / kDeg, 11, 0, "23:59"},
        {almost / kDeg, 12, 0, "23:59:59"},
        {-90, 2, 0, "18h00m00s"},        // negative angles first gain a turn
        {kTwoPiShort / kDeg, 11, 0, "24:00"}, // exactly 2*pi shows as 24
        {80.2141, 2, 10, "05h20m51.3840000000s"},
        {80.2141, 2, 11, "05h20m51s"},   // out-of-range decimals: no fraction
    };
    TDegrees d;
    for (const auto& c : cases) {
        // Table angles are in degrees and are converted to radians here.
        d.SetRad(c.deg * kDeg);
        EXPECT_EQ(d.TextTime(c.form, c.decimals), c.want) << c.deg << " form " << c.form;
    }
}

TEST(TDegreesText, DegreeForms)
{
    // 35.508333 degrees is 35°30'30"; form 3 gives total arcminutes (35 * 60 + 30.5) and form 4
    // gives total arcseconds (127830). Positive values start with a space, negative ones with '-',
    // and 400 shows as 40.
    const TextCase cases[] = {
        {35.508333, 0, 0, " 36" + W},          {35.508333, 0, 1, " 35.5" + W},
        {35.508333, 1, 0, " 35" + W + "30'"},  {35.508333, 1, 1, " 35" + W + "30.5'"},
        {35.508333, 2, 0, " 35" + W + "30'30" + Q},
        {35.508333, 2, 1, " 35" + W + "30'30.0" + Q},
        {35.508333, 3, 0, " 2130'"},           {35.508333, 3, 1, " 2130.5'"},
        {35.508333, 4, 0, " 127830" + Q},      {35.508333, 4, 1, " 127830.0" + Q},
        {0, 2, 1, " 0" + W + "00'00.0" + Q},
        {-12.09166, 1, 1, "-12" + W + "05.5'"},
        {-0.25, 1, 0, "-0" + W + "15'"},
        {400, 1, 0, " 40" + W + "00'"},        {-400, 1, 0, "-40" + W + "00'"},
        {-0.00001 * 180 / kPi, 1, 0, "-0" + W + "00'"},
        {10, 9, 0, " "},                       {-10, 9, 0, "-"},
    };
    TDegrees d;
    // Selects the Western mark W that these expectations use.
    d.SetLng(1);
    for (const auto& c : cases) {
        d.SetRad(c.deg * kDeg);
        EXPECT_EQ(d.TextDeg(c.form, c.decimals), c.want) << c.deg << " form " << c.form;
    }
}

TEST(TDegreesText, JapaneseMarkByDefault)
{
    TDegrees d;
    EXPECT_EQ(d.GetLng(), 0);
    EXPECT_EQ(d.GetMark(), "\xDF");
    d.SetRad(35.5 * kDeg);
    EXPECT_EQ(d.TextDeg(0, 1), " 35.5\xDF");
    d.SetLng(1);
    EXPECT_EQ(d.GetMark(), "\xB0");
}

// INFINITY and NAN print as zero, and 1e300 still yields a five-character hh:mm text.
TEST(TDegreesText, NonFiniteAnglesDoNotHang)
{
    TDegrees d;
    d.SetRad(INFINITY);
    EXPECT_EQ(d.TextTime(11, 0), "00:00");
    d.SetRad(NAN);
    EXPECT_EQ(d.TextDeg(0, 0), " 0\xDF");
    d.SetRad(1e300);
    EXPECT_EQ(d.TextTime(11, 0).size(), 5u);
}

struct ParseCase {
    const char* text;
    double deg;
};

TEST(TDegreesParse, TimeTexts)
{
    // For example, "05h20m51s" = (5 + 20/60 + 51/3600) * 15 = 80.2125 degrees; surrounding spaces
    // are accepted.
    const ParseCase cases[] = {
        {"05h20m51s", 80.2125}, {"05h20.5m", 80.125}, {"05:20", 80},
        {" 05h20m51.4s ", 80.2141666666667}, {"23h59m59s", 359.99583333333},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TDegrees::Tim2Rad(c.text), c.deg * kDeg, 1e-12) << c.text;
}

TEST(TDegreesParse, DegreeTexts)
{
    // The sign covers the whole value: "-12.05m30s" = -(12 + 5/60 + 30/3600) and "-0.30m" = -0.5.
    const ParseCase cases[] = {
        {"-12.05m30s", -12.0916666666667}, {"+12.05.5m", 12.0916666666667},
        {"12.5", 12.5},                    {"35", 35},
        {"-0.30m", -0.5},                  {"-35.30m00\"", -35.5},
        {"139.30.5m", 139.5083333333333},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TDegrees::Deg2Rad(c.text), c.deg * kDeg, 1e-12) << c.text;
}

TEST(TDegreesParse, MalformedTextsThrow)
{
    // A bare "1" is rejected as a time, while "35" parses as degrees.
    for (const char* t : {"", "ab:cd", "xxhyym", "1"})
        EXPECT_THROW(TDegrees::Tim2Rad(t), std::invalid_argument) << t;
    for (const char* t : {"", "north", "12.ab", "12m"})
        EXPECT_THROW(TDegrees::Deg2Rad(t), std::invalid_argument) << t;
}

TEST(TDegreesUtil, SubtractAdjustRight)
{
    const double pi2 = kTwoPiShort;
    // A negative difference gains one kTwoPiShort turn.
    EXPECT_NEAR(TDegrees::Dsub(0.1, 6.2), 0.1 - 6.2 + pi2, 1e-15);
    EXPECT_NEAR(TDegrees::Dsub(6.2, 0.1), 6.1, 1e-15);
    EXPECT_NEAR(TDegrees::AdjustDeg(-0.5), pi2 - 0.5, 1e-15);
    // Exactly kTwoPiShort is kept as is and is not reduced to 0.
    EXPECT_EQ(TDegrees::AdjustDeg(pi2), pi2);
    EXPECT_NEAR(TDegrees::AdjustDeg(3 * pi2 + 1), 1, 1e-12);
    EXPECT_EQ(TDegrees::Right("123", 2), plat::RightPart("123", 2)); // the shared helper
}

} // namespace
