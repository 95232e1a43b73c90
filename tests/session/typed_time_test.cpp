/*
 * Tests ParseTypedTime, which turns a typed entry into a UT instant as an MJD, given the instant
 * on show (parsed by Ut) and a local-time rule. Accepted entries include full dates in local time
 * or UT and bare times read against the shown day. They also include steps in calendar units and
 * "now", which sets the now flag instead of giving an instant. Refused entries must leave a phrase
 * naming the problem in err. A wrapped rule shows that its own refusal reaches the caller
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "session/typed_time.h"

namespace {

// A parse failure is reported as a test failure, but the MJD conversion still runs on whatever d
// holds.
double Ut(const char* s)
{
    opt::sDateTime d;
    EXPECT_TRUE(opt::ParseDate(s, d)) << s;
    return opt::DateToMjd(d);
}

// One accepted entry: the instant on show in UT, the place's offset from UT in hours, the text
// typed and the UT instant it must give.
struct sGood {
    const char* shown; // UT
    double zone;
    const char* typed;
    const char* expectUt;
};

TEST(TypedTime, GoodEntriesGiveTheirInstant)
{
    // A worked step: at UT-5, 2026-01-01 03:00 UT is 2025-12-31 22:00 local, so "+1mo" gives
    // 2026-01-31 22:00 local, which is 2026-02-01 03:00 UT.
    const sGood cases[] = {
        // Tokyo (UT+9): 2026-12-15 20:00 UT is 2026-12-16 05:00 local.
        {"2026-12-15T20:00", 9, "2026-12-24 21:30", "2026-12-24T12:30"},
        {"2026-12-15T20:00", 9, "2026-12-24T21:30:15", "2026-12-24T12:30:15"},
        {"2026-12-15T20:00", 9, "21:30", "2026-12-16T12:30"},    // the local day shown
        {"2026-12-15T20:00", 9, "21:30 UT", "2026-12-15T21:30"}, // the UT day shown
        {"2026-12-15T20:00", 9, "2026-12-24 21:30Z", "2026-12-24T21:30"},
        {"2026-12-15T20:00", 9, "  2026-12-24 21:30 ut ", "2026-12-24T21:30"},
        {"2026-12-15T20:00", 9, "+2h", "2026-12-15T22:00"},
        {"2026-12-15T20:00", 9, "-90min", "2026-12-15T18:30"},
        {"2026-12-15T20:00", 9, "-3d", "2026-12-12T20:00"},
        {"2026-12-15T20:00", 9, "+1w", "2026-12-22T20:00"},
        {"2026-12-15T20:00", 9, "+1mo", "2027-01-15T20:00"},
        {"2026-12-15T20:00", 9, "+1y", "2027-12-15T20:00"},
        {"2026-12-15T20:00:30", 9, "+1d", "2026-12-16T20:00:30"}, // seconds kept
        // 29 February plus or minus a year is 28 February; four years keep it.
        {"2028-02-29T12:00", 0, "+1y", "2029-02-28T12:00"},
        {"2028-02-29T12:00", 0, "-4y", "2024-02-29T12:00"},
        {"2026-03-31T12:00", 0, "-1mo", "2026-02-28T12:00"},
        {"2026-12-31T23:00", 0, "+1d", "2027-01-01T23:00"},
        // A western place: local calendar steps near midnight.
        {"2026-01-01T03:00", -5, "+1mo", "2026-02-01T03:00"}, // 2025-12-31 22:00 local
        {"2026-01-01T03:00", -5, "12:00", "2025-12-31T17:00"},
    };
    for (const auto& c : cases) {
        sTypedTime t;
        std::string err;
        // The ASSERT stops at the first refused entry and prints the parser's reason with it.
        ASSERT_TRUE(ParseTypedTime(c.typed, Ut(c.shown), sLocalTimeRule::Fixed(c.zone, 0), t, err))
            << c.typed << ": " << err;
        EXPECT_FALSE(t.now) << c.typed;
        // 1e-8 of a day is about 0.86 ms, so the instants must agree well within a second.
        EXPECT_NEAR(t.mjd, Ut(c.expectUt), 1e-8) << c.typed << " from " << c.shown;
    }
}

TEST(TypedTime, NowFollowsTheClock)
{
    // Letter case and surrounding blanks do not matter for "now".
    for (const char* typed : {"now", " NOW ", "Now"}) {
        sTypedTime t;
        std::string err;
        ASSERT_TRUE(
            ParseTypedTime(typed, Ut("2026-12-15T20:00"), sLocalTimeRule::Fixed(9, 0), t, err));
        EXPECT_TRUE(t.now) << typed;
    }
}

TEST(TypedTime, BadEntriesSayWhy)
{
    struct sBad {
        std::string typed;
        const char* reasonPart;
    };
    // Each reason only has to appear somewhere in err. A count as large as 9999999 days fails as
    // needing a number, and entries of 65 bytes or more are refused as too long.
    const sBad cases[] = {
        {"", "type a date and time"},
        {"   ", "type a date and time"},
        {"tomorrow", "not a date or time"},
        {"25:00", "not a date or time"},
        {"2026-02-30 10:00", "not a date or time"},
        {"2026-12-24", "not a date or time"},       // a date needs its time
        {"1582-10-10 12:00", "not a date or time"}, // dropped by the calendar reform
        {"+2x", "unit is min, h, d, w, mo or y"},
        {"+h", "needs a number"},
        {"+", "needs a number"},
        {"+9999999d", "needs a number"},
        {"-3000y", "leaves the years"},
        {std::string(65, '1'), "too long"},
        {std::string(100000, '+'), "too long"},
        {std::string("21:3\xff", 5), "not a date or time"},
        {std::string("\0now", 4), "not a date or time"},
    };
    for (const auto& c : cases) {
        sTypedTime t;
        std::string err;
        EXPECT_FALSE(
            ParseTypedTime(c.typed, Ut("2026-12-15T20:00"), sLocalTimeRule::Fixed(9, 0), t, err))
            << c.typed;
        // substr(0, 20) keeps the 100000-byte entry from flooding the failure message.
        EXPECT_NE(err.find(c.reasonPart), std::string::npos)
            << c.typed.substr(0, 20) << ": " << err;
    }
}

// A local time the place's rule refuses (a clock change's gap) is refused
// with the rule's reason, whether typed or reached by a step.
TEST(TypedTime, TheRulesReasonReachesTheUser)
{
    sLocalTimeRule rule = sLocalTimeRule::Fixed(1, 0);
    // The wrapper keeps the fixed rule's conversion for every other local time, so only hour 02 on
    // that one day is refused.
    const auto fixedToUt = rule.toUt;
    rule.toUt = [fixedToUt](const opt::sDateTime& d, double& mjd, std::string& err) {
        if (d.year == 2026 && d.month == 3 && d.day == 29 && d.hour == 2) {
            err = "02:00 to 03:00 is skipped on 2026-03-29";
            return false;
        }
        return fixedToUt(d, mjd, err);
    };
    // At UT+1, 2026-03-28 01:30 UT is 02:30 local, so "+1d" lands on 2026-03-29 02:30 local, the
    // refused hour.
    for (const char* typed : {"2026-03-29 02:30", "+1d"}) {
        sTypedTime t;
        std::string err;
        EXPECT_FALSE(ParseTypedTime(typed, Ut("2026-03-28T01:30"), rule, t, err)) << typed;
        EXPECT_EQ(err, "02:00 to 03:00 is skipped on 2026-03-29") << typed;
    }
}

} // namespace
