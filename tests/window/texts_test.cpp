// The texts and pictures the window shows that come from plain functions:
// the time difference, the Moon's age and phase, the view history.
#include "render/moon_phase.h"
#include "session/time_text.h"
#include "session/view_history.h"
#include "platform/constants.h"
#include "render/dib.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One minute and one second as fractions of a day, the unit the difference is given in.
constexpr double kMin = 1.0 / 1440, kSec = 1.0 / 86400;

// Under a day only hours and minutes show, from 100 days on only whole days, and between them
// days, hours and minutes. Seconds are dropped, not rounded, so 14 min 30 s gives 14m and 59 s
// gives 00m. A zero difference counts as After, and -30 s as Before 00m.
TEST(TimeDiffText, Table)
{
    struct Case {
        double days;
        const char* text;
    } cases[] = {
        {0.5, "After 12h00m"},
        {-(2 + 6.0 / 24), "Before 2Day06h00m"},
        {14 * kMin + 30 * kSec, "After 14m"},
        {150.5, "After 150Day"},
        {365, "After 365Day"},
        {-30 * kSec, "Before 00m"},
        {0, "After 00m"},
        {1, "After 1Day00h00m"},
        {99 + 23.0 / 24 + 59 * kMin, "After 99Day23h59m"},
        {100, "After 100Day"},
        {-(3.0 / 24 + 5 * kMin), "Before 03h05m"},
        // a whole number of hours computed from two instants
        {(60000.5 + 12.0 / 24) - 60000.5, "After 12h00m"},
        {59 * kSec, "After 00m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeDiffText(c.days), c.text) << c.days;
}

// An infinite or huge difference such as -1e300 keeps its sign word but shows --- for the amount.
TEST(TimeDiffText, NonFiniteDifferenceGivesPlaceholder)
{
    EXPECT_EQ(TimeDiffText(INFINITY), "After ---");
    EXPECT_EQ(TimeDiffText(-1e300), "Before ---");
}

// The cut: 15.37 gives 15.3 and 29.99 gives 29.9, and a zero tenth is dropped, so 7.04 gives 7.
TEST(MoonAgeText, OneDecimalAtMostCutNotRounded)
{
    struct Case {
        double age;
        const char* text;
    } cases[] = {{7.04, "7"}, {15.37, "15.3"}, {0, "0"}, {29.99, "29.9"}, {0.15, "0.1"},
                 {10.0, "10"}};
    for (const Case& c : cases)
        EXPECT_EQ(MoonAgeText(c.age), c.text) << c.age;
}

TEST(MoonAge, NearZeroAtNewMoonAndHalfAMonthAtFullMoon)
{
    // New moon 2024-01-11 11:57 UT, full moon 2024-01-25 17:54 UT.
    const double newMoon = 60320.0 + (11 + 57 / 60.0) / 24;
    const double fullMoon = 60334.0 + (17 + 54 / 60.0) / 24;
    // Half a day after new moon the age is about 0.5 days; at full moon it is close to the 14.25
    // days between the two instants.
    const double atNew = MoonAge(newMoon + 0.5);
    EXPECT_NEAR(atNew, 0.5, 0.2);
    EXPECT_NEAR(MoonAge(fullMoon), fullMoon - newMoon, 0.5);
    EXPECT_NEAR(MoonAge(newMoon + 7), 7, 0.5);
}

// Reads pixels from the TDIB that DrawMoonPhase fills. Pixel maps the palette index at column x,
// row y through Idx2Col, and CountLit counts pixels of the lit colour.
class MoonPhaseTest : public ::testing::Test {
protected:
    int Pixel(int x, int y) const { return img.Idx2Col(img.bits[y * img.stride + x]); }
    int CountLit() const
    {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                n += Pixel(x, y) == plat::Rgb(102, 102, 0);
        return n;
    }
    TDIB img;
};

TEST_F(MoonPhaseTest, FullMoonIsAFilledDiscFromEitherSide)
{
    // Elongations of pi and -pi both give a full disc: lit at the centre (22, 22) and near both
    // edges.
    for (double e : {kPi, -kPi}) {
        DrawMoonPhase(img, e);
        ASSERT_EQ(img.width, kMoonPictureSize);
        EXPECT_EQ(Pixel(22, 22), static_cast<int>(plat::Rgb(102, 102, 0)));
        EXPECT_EQ(Pixel(5, 22), static_cast<int>(plat::Rgb(102, 102, 0)));
        EXPECT_EQ(Pixel(40, 22), static_cast<int>(plat::Rgb(102, 102, 0)));
        EXPECT_GT(CountLit(), 1300); // about pi * 22^2 = 1520
        EXPECT_EQ(Pixel(0, 0), 0);   // corners stay black
    }
}

// At elongation 0 no pixel is lit and the centre stays black; only the outline in Rgb(128, 0, 0)
// shows, reaching the picture's edge at (0, 22) and (22, 0).
TEST_F(MoonPhaseTest, NewMoonIsAnEmptyCircle)
{
    DrawMoonPhase(img, 0);
    EXPECT_EQ(CountLit(), 0);
    EXPECT_EQ(Pixel(22, 22), 0);
    EXPECT_EQ(Pixel(0, 22), static_cast<int>(plat::Rgb(128, 0, 0)));
    EXPECT_EQ(Pixel(22, 0), static_cast<int>(plat::Rgb(128, 0, 0)));
}

// A positive elongation lights the right half (x = 35) and leaves the left dark; a negative one
// does the opposite.
TEST_F(MoonPhaseTest, WaxingLightsTheRightWaningTheLeft)
{
    DrawMoonPhase(img, kPi / 2);
    EXPECT_EQ(Pixel(35, 22), static_cast<int>(plat::Rgb(102, 102, 0)));
    EXPECT_EQ(Pixel(10, 22), 0);
    DrawMoonPhase(img, -kPi / 2);
    EXPECT_EQ(Pixel(10, 22), static_cast<int>(plat::Rgb(102, 102, 0)));
    EXPECT_EQ(Pixel(35, 22), 0);
}

// Builds a view entry with dec, mjd and scale defaulting, so a test varies only the fields it
// names.
sViewEntry View(double ra, double dec = 0, double mjd = 0, int scale = 1000)
{
    return {ra, dec, mjd, scale};
}

// Push returns false and adds nothing when the entry equals the current one in all four fields; a
// change in any one field records a new entry. Index() counts from 1, so four entries end at
// Index() 4.
TEST(ViewHistory, RepeatedViewIsNotRecordedButAnyDifferenceIs)
{
    TViewHistory h;
    EXPECT_TRUE(h.Push(View(1)));
    EXPECT_FALSE(h.Push(View(1)));
    EXPECT_EQ(h.Size(), 1);
    EXPECT_TRUE(h.Push(View(1, 0.1)));
    EXPECT_TRUE(h.Push(View(1, 0.1, 60000)));
    EXPECT_TRUE(h.Push(View(1, 0.1, 60000, 1500)));
    EXPECT_EQ(h.Index(), 4);
    EXPECT_EQ(h.Size(), 4);
}

// The history holds at most 100 entries: the 101st push drops view 1, so At(1) is view 2 and the
// current position stays at the newest.
TEST(ViewHistory, TheHundredAndFirstViewDropsTheOldest)
{
    TViewHistory h;
    for (int i = 1; i <= 101; ++i)
        ASSERT_TRUE(h.Push(View(i)));
    EXPECT_EQ(h.Index(), 100);
    EXPECT_EQ(h.Size(), 100);
    EXPECT_EQ(h.At(1).ra, 2);
    EXPECT_EQ(h.At(100).ra, 101);
    EXPECT_FALSE(h.CanNext());
}

// Prev hands back the entry being left, so the first Prev gives view 5, and after two Prev the
// current view is 3; a push then drops views 4 and 5 before adding view 9.
TEST(ViewHistory, NewViewAfterSteppingBackDropsTheEntriesAfterIt)
{
    TViewHistory h;
    for (int i = 1; i <= 5; ++i)
        h.Push(View(i));
    sViewEntry left;
    ASSERT_TRUE(h.Prev(left));
    EXPECT_EQ(left.ra, 5);
    ASSERT_TRUE(h.Prev(left));
    EXPECT_EQ(h.Current().ra, 3);
    EXPECT_TRUE(h.CanNext());
    h.Push(View(9));
    EXPECT_EQ(h.Index(), 4);
    EXPECT_EQ(h.Size(), 4);
    EXPECT_FALSE(h.CanNext());
    EXPECT_FALSE(h.Next(left));
}

// Prev and Next fail on an empty history and at either end; with two entries, Next after Prev
// hands back the entry left, view 1.
TEST(ViewHistory, StepsStopAtBothEnds)
{
    TViewHistory h;
    sViewEntry left;
    EXPECT_FALSE(h.Prev(left));
    EXPECT_FALSE(h.Next(left));
    h.Push(View(1));
    EXPECT_FALSE(h.Prev(left));
    EXPECT_FALSE(h.CanPrev());
    h.Push(View(2));
    EXPECT_TRUE(h.Prev(left));
    EXPECT_FALSE(h.Prev(left));
    EXPECT_TRUE(h.Next(left));
    EXPECT_EQ(left.ra, 1);
    EXPECT_FALSE(h.Next(left));
}

} // namespace
