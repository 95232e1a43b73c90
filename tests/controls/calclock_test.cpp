// The calendar clock: stepping with carries, hit areas, field selection by
// keys and focus, auto-repeat of held buttons and keys, texts and looks.
#include "controls/calclock.h"
#include "platform/qt/vkeys.h"
#include "widget_probe.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A calendar instant without seconds, in the clock's field order from year down to minute, so a
// whole date and time can be compared and printed in one expectation.
struct Stamp {
    int y, mo, d, h, mi;
};

// Field-by-field equality; EXPECT_EQ needs it to compare stamps.
bool operator==(const Stamp& a, const Stamp& b)
{
    return a.y == b.y && a.mo == b.mo && a.d == b.d && a.h == b.h && a.mi == b.mi;
}

// Gives gtest a readable form such as 2000-2-29 0:0 when an expectation fails; numbers are not
// zero-padded.
std::ostream& operator<<(std::ostream& os, const Stamp& s)
{
    return os << s.y << "-" << s.mo << "-" << s.d << " " << s.h << ":" << s.mi;
}

// Writes the instant through the clock's own setters, year first and minute last.
void Set(TCalClock& c, const Stamp& s)
{
    c.SetYear(s.y);
    c.SetMonth(s.mo);
    c.SetDay(s.d);
    c.SetHour(s.h);
    c.SetMinute(s.mi);
}

// Reads the five fields back through the getters, so a test can check the clock's whole state
// against one expected Stamp.
Stamp Get(const TCalClock& c)
{
    return {c.GetYear(), c.GetMonth(), c.GetDay(), c.GetHour(), c.GetMinute()};
}

// ---- TimeAS -----------------------------------------------------------------

struct StepCase {
    const char* name;
    Stamp from;
    int delta;
    // Field code handed to TimeAS: 1 second, 2 minute, 3 hour, 4 day, 5 month, 6 year; the rows
    // show that 0 and 7 change nothing. The same numbers come back from GetSelect and PosSts.
    int field;
    Stamp to;
};

// Rows pin the carry and borrow rules at every field boundary, the leap and reform rules, and the
// range ends: years run 0 to 9999, and a step that would leave that range leaves the stamp as it
// was. As a worked row, 1582-10-01 plus 31 days goes 3 days to the 4th, 1 to the 15th, 16 to the
// 31st, 1 to 1 November and 10 more to the 11th. In "bad values are held first", month 14, day 35,
// 25:70 are held to 12, 31, 23:59, so one minute more gives 2002-01-01 00:00.
const StepCase kSteps[] = {
    {"minute up over the year end", {2000, 12, 31, 23, 59}, 1, 2, {2001, 1, 1, 0, 0}},
    {"minute down over the year start", {2001, 1, 1, 0, 0}, -1, 2, {2000, 12, 31, 23, 59}},
    {"minute without carry", {2000, 6, 15, 12, 30}, 1, 2, {2000, 6, 15, 12, 31}},
    {"hour up over midnight", {2000, 6, 30, 23, 10}, 1, 3, {2000, 7, 1, 0, 10}},
    {"hour down over midnight", {2000, 7, 1, 0, 10}, -1, 3, {2000, 6, 30, 23, 10}},
    {"day down into leap February", {2000, 3, 1, 0, 0}, -1, 4, {2000, 2, 29, 0, 0}},
    {"day down into 1900 February", {1900, 3, 1, 0, 0}, -1, 4, {1900, 2, 28, 0, 0}},
    {"day up in leap February", {2004, 2, 28, 5, 0}, 1, 4, {2004, 2, 29, 5, 0}},
    {"day up past 1900-02-28", {1900, 2, 28, 5, 0}, 1, 4, {1900, 3, 1, 5, 0}},
    {"day up past 2100-02-28", {2100, 2, 28, 5, 0}, 1, 4, {2100, 3, 1, 5, 0}},
    {"day up over the year end", {1999, 12, 31, 8, 8}, 1, 4, {2000, 1, 1, 8, 8}},
    {"day down borrows December", {2000, 1, 1, 8, 8}, -1, 4, {1999, 12, 31, 8, 8}},
    {"day up at a 30-day month end", {2001, 4, 30, 0, 0}, 1, 4, {2001, 5, 1, 0, 0}},
    {"month up cuts to leap February", {2000, 1, 31, 0, 0}, 1, 5, {2000, 2, 29, 0, 0}},
    {"month up cuts to common February", {2001, 1, 31, 0, 0}, 1, 5, {2001, 2, 28, 0, 0}},
    {"month down into previous year", {2000, 1, 15, 0, 0}, -1, 5, {1999, 12, 15, 0, 0}},
    {"month up into next year", {1999, 12, 15, 0, 0}, 1, 5, {2000, 1, 15, 0, 0}},
    {"month down cuts to 30 days", {2001, 5, 31, 0, 0}, -1, 5, {2001, 4, 30, 0, 0}},
    {"year up from 29 February", {2000, 2, 29, 0, 0}, 1, 6, {2001, 2, 28, 0, 0}},
    {"year down from 29 February", {2000, 2, 29, 0, 0}, -1, 6, {1999, 2, 28, 0, 0}},
    {"year up to a leap year", {2003, 2, 28, 0, 0}, 1, 6, {2004, 2, 28, 0, 0}},
    {"year up at 9999 stays", {9999, 6, 1, 0, 0}, 1, 6, {9999, 6, 1, 0, 0}},
    {"year down at 0 stays", {0, 6, 1, 0, 0}, -1, 6, {0, 6, 1, 0, 0}},
    {"minute up at the last minute stays", {9999, 12, 31, 23, 59}, 1, 2, {9999, 12, 31, 23, 59}},
    {"month up at the last month stays", {9999, 12, 5, 1, 2}, 1, 5, {9999, 12, 5, 1, 2}},
    {"minute down at the first minute stays", {0, 1, 1, 0, 0}, -1, 2, {0, 1, 1, 0, 0}},
    {"year 0 is a leap year", {0, 2, 28, 0, 0}, 1, 4, {0, 2, 29, 0, 0}},
    // The clock's calendar is the date parser's: Julian to 1582-10-04,
    // Gregorian from 1582-10-15.
    {"1500 is a Julian leap year", {1500, 2, 28, 0, 0}, 1, 4, {1500, 2, 29, 0, 0}},
    {"1582 is common", {1582, 2, 28, 0, 0}, 1, 4, {1582, 3, 1, 0, 0}},
    {"day up over the calendar reform", {1582, 10, 4, 6, 0}, 1, 4, {1582, 10, 15, 6, 0}},
    {"day down over the calendar reform", {1582, 10, 15, 6, 0}, -1, 4, {1582, 10, 4, 6, 0}},
    {"hour up over the calendar reform", {1582, 10, 4, 23, 0}, 1, 3, {1582, 10, 15, 0, 0}},
    {"a month of days over the reform", {1582, 10, 1, 0, 0}, 31, 4, {1582, 11, 11, 0, 0}},
    {"month up into the dropped days", {1582, 9, 10, 0, 0}, 1, 5, {1582, 10, 15, 0, 0}},
    {"year up into the dropped days", {1581, 10, 10, 0, 0}, 1, 6, {1582, 10, 15, 0, 0}},
    {"a dropped day is held first", {1582, 10, 10, 0, 0}, 1, 2, {1582, 10, 15, 0, 1}},
    {"year down to a Julian 29 February", {1504, 2, 29, 0, 0}, -4, 6, {1500, 2, 29, 0, 0}},
    // 1500 minutes are 25 hours.
    {"large minute delta", {2000, 1, 1, 0, 0}, 1500, 2, {2000, 1, 2, 1, 0}},
    {"a year of days", {2000, 1, 1, 0, 0}, 366, 4, {2001, 1, 1, 0, 0}},
    {"field 0 does nothing", {2000, 5, 5, 5, 5}, 1, 0, {2000, 5, 5, 5, 5}},
    {"field 7 does nothing", {2000, 5, 5, 5, 5}, 1, 7, {2000, 5, 5, 5, 5}},
    // Out-of-range stored values are brought into range before stepping.
    {"bad values are held first", {2001, 14, 35, 25, 70}, 1, 2, {2002, 1, 1, 0, 0}},
    {"day beyond the month is cut", {2001, 2, 30, 0, 0}, 1, 3, {2001, 2, 28, 1, 0}},
};

// Each row of kSteps runs as its own test instance under the name Table.
class CalClockStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CalClockStep, CarriesUpward)
{
    const StepCase& c = GetParam();
    Stamp s = c.from;
    // Seconds start at zero so that minute-level rows cannot pick up a carry from the second
    // field.
    int second = 0;
    // TimeAS is static and changes the six fields in place through their references.
    TCalClock::TimeAS(s.y, s.mo, s.d, s.h, s.mi, second, c.delta, c.field);
    EXPECT_EQ(s, c.to) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, CalClockStep, ::testing::ValuesIn(kSteps));

TEST(CalClockStepSecond, SecondCarriesIntoMinute)
{
    // One second before the year's end, so stepping field 1 by one second carries through every
    // field; the second step borrows straight back.
    int y = 2000, mo = 12, d = 31, h = 23, mi = 59, s = 59;
    TCalClock::TimeAS(y, mo, d, h, mi, s, 1, 1);
    EXPECT_EQ((Stamp{y, mo, d, h, mi}), (Stamp{2001, 1, 1, 0, 0}));
    EXPECT_EQ(s, 0);
    TCalClock::TimeAS(y, mo, d, h, mi, s, -1, 1);
    EXPECT_EQ((Stamp{y, mo, d, h, mi}), (Stamp{2000, 12, 31, 23, 59}));
    EXPECT_EQ(s, 59);
}

TEST(CalClockStepSecond, ExtremeDeltasAreRefused)
{
    // Every field is tried with both int extremes and their halves; the expectations demand only a
    // valid date, not whether the step was taken or refused.
    for (int field = 1; field <= 6; ++field) {
        for (int delta : {INT_MAX, INT_MIN, INT_MAX / 2, -(INT_MAX / 2)}) {
            Stamp s{2000, 6, 15, 12, 30};
            int second = 0;
            TCalClock::TimeAS(s.y, s.mo, s.d, s.h, s.mi, second, delta, field);
            // Taken (INT_MAX seconds are only 68 years) or refused, the
            // date stays valid.
            EXPECT_GE(s.y, 0);
            EXPECT_LE(s.y, 9999);
            EXPECT_GE(s.mo, 1);
            EXPECT_LE(s.mo, 12);
            EXPECT_GE(s.d, 1);
            EXPECT_LE(s.d, 31);
        }
    }
    // INT_MAX minutes are about 4085 years: beyond 9999 from 6000.
    Stamp s{6000, 1, 1, 0, 0};
    int second = 0;
    TCalClock::TimeAS(s.y, s.mo, s.d, s.h, s.mi, second, INT_MAX, 2);
    // The step that would pass year 9999 leaves the stamp unchanged rather than stopping at the
    // last minute.
    EXPECT_EQ(s, (Stamp{6000, 1, 1, 0, 0}));
}

// ---- hit areas ----------------------------------------------------------------

TEST(CalClockPosSts, Areas)
{
    struct Case {
        int x, y, expect;
    };
    // The points sit on the edges of each area: x 4..69 year, 70..115 month, 116..161 day,
    // 172..211 hour, 212..257 minute, with 162..171 a gap. Rows 4..20 give the positive code (step
    // up) and rows 21..37 the negative one (step down); anything outside gives 0. For example
    // (230,30) is the minute's lower half, so -2.
    const Case cases[] = {
        {3, 10, 0},   {4, 10, 6},   {69, 10, 6},  {70, 10, 5},  {115, 10, 5},
        {116, 10, 4}, {161, 10, 4}, {162, 10, 0}, {171, 10, 0}, {172, 10, 3},
        {211, 10, 3}, {212, 10, 2}, {257, 10, 2}, {258, 10, 0},
        {100, 3, 0},  {100, 4, 5},  {100, 20, 5}, {100, 21, -5}, {100, 37, -5},
        {100, 38, 0}, {230, 30, -2}, {20, 30, -6}, {-5, 10, 0},  {168, 30, 0},
    };
    // PosSts is static, so the areas are checked without building a widget.
    for (const Case& c : cases)
        EXPECT_EQ(TCalClock::PosSts(c.x, c.y), c.expect) << c.x << "," << c.y;
}

// ---- texts --------------------------------------------------------------------

TEST(CalClockText, DateAndTimeStrings)
{
    struct Case {
        Stamp s;
        const char* date;
        const char* time;
    };
    // The year is written without padding ("800"), while month, day, hour and minute always take
    // two digits.
    const Case cases[] = {
        {{2001, 5, 12, 21, 30}, "2001/05/12", "21:30"},
        {{800, 1, 1, 0, 5}, "800/01/01", "00:05"},
        {{2000, 12, 31, 9, 0}, "2000/12/31", "09:00"},
    };
    for (const Case& c : cases) {
        TCalClock clk;
        Set(clk, c.s);
        EXPECT_EQ(clk.GetDate(), c.date);
        EXPECT_EQ(clk.GetTime(), c.time);
    }
}

TEST(CalClockText, InitialState)
{
    TCalClock clk;
    // What callers rely on: the starting instant, no field selected, the
    // repeat timings of a held button and no repeat running.
    EXPECT_EQ(Get(clk), (Stamp{2000, 1, 1, 0, 0}));
    EXPECT_EQ(clk.GetSelect(), 0);
    // Set1st and SetRep are in milliseconds: the repeat timer's interval is later read back as
    // exactly these values.
    EXPECT_EQ(clk.Get1st(), 200);
    EXPECT_EQ(clk.GetRep(), 50);
    EXPECT_FALSE(clk.RepeatTimer()->isActive());
}

// ---- mouse --------------------------------------------------------------------

struct ClickCase {
    const char* name;
    QPoint at;
    Stamp from;
    Stamp to;
    int select;
    int changes;
};

// The step happens on the press, not the release. The expected select is the signed code of the
// area under the pointer, and a press outside every area leaves the date alone and fires no
// OnChange.
const ClickCase kClicks[] = {
    {"day upper half adds a day", {140, 10}, {2000, 2, 28, 0, 0}, {2000, 2, 29, 0, 0}, 4, 1},
    {"day lower half subtracts a day", {140, 30}, {2000, 3, 1, 0, 0}, {2000, 2, 29, 0, 0}, -4, 1},
    {"year upper half", {30, 5}, {2000, 2, 29, 0, 0}, {2001, 2, 28, 0, 0}, 6, 1},
    {"month lower half", {90, 36}, {2000, 1, 15, 0, 0}, {1999, 12, 15, 0, 0}, -5, 1},
    {"hour upper half", {190, 15}, {2000, 1, 1, 23, 0}, {2000, 1, 2, 0, 0}, 3, 1},
    {"minute lower half", {240, 25}, {2000, 1, 1, 0, 0}, {1999, 12, 31, 23, 59}, -2, 1},
    {"gap between the panels", {166, 10}, {2000, 1, 1, 0, 0}, {2000, 1, 1, 0, 0}, 0, 0},
    {"above the fields", {140, 2}, {2000, 1, 1, 0, 0}, {2000, 1, 1, 0, 0}, 0, 0},
};

class CalClockClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(CalClockClick, StepsTheFieldUnderThePointer)
{
    const ClickCase& c = GetParam();
    TCalClock clk;
    clk.Set1st(60000); // no repeat between press and release, however slow the machine
    ASSERT_TRUE(probe::ShowActive(clk));
    Set(clk, c.from);
    int changes = 0, downs = 0, ups = 0;
    // OnChange reports the clock itself as sender; the count shows that one press gives exactly
    // one step.
    clk.OnChange = [&](QWidget* s) {
        EXPECT_EQ(s, &clk);
        ++changes;
    };
    clk.OnMouseDown = [&](QWidget*) { ++downs; };
    clk.OnMouseUp = [&](QWidget*) { ++ups; };
    // Nothing is checked between press and release other than the press's own effects, so each
    // expectation up to the release belongs to the press.
    QTest::mousePress(&clk, Qt::LeftButton, {}, c.at);
    EXPECT_EQ(Get(clk), c.to) << c.name;
    // Even the rows whose code is 0 expect 0 here, although the clock already had focus: the press
    // replaces the selection focus gave with the hit code.
    EXPECT_EQ(clk.GetSelect(), c.select) << c.name;
    EXPECT_EQ(changes, c.changes) << c.name;
    // The repeat timer runs only while a field is held, never after a press in the gap.
    EXPECT_EQ(clk.RepeatTimer()->isActive(), c.select != 0) << c.name;
    EXPECT_TRUE(clk.hasFocus());
    QTest::mouseRelease(&clk, Qt::LeftButton, {}, c.at);
    // Release stops the repeat, and the last expectation shows it takes back no step.
    EXPECT_FALSE(clk.RepeatTimer()->isActive());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(Get(clk), c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, CalClockClick, ::testing::ValuesIn(kClicks));

TEST(CalClockMouse, HandCursorOverHitAreasOnly)
{
    TCalClock clk;
    ASSERT_TRUE(probe::ShowActive(clk));
    int moves = 0;
    clk.OnMouseMove = [&](QWidget*) { ++moves; };
    // Each of the three moves fires OnMouseMove; the cursor follows PosSts, a hand over any hit
    // area whatever its sign and an arrow over the gap.
    QTest::mouseMove(&clk, QPoint(140, 10));
    EXPECT_EQ(clk.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&clk, QPoint(166, 10));
    EXPECT_EQ(clk.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&clk, QPoint(230, 30));
    EXPECT_EQ(clk.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(moves, 3);
}

// ---- repeat -------------------------------------------------------------------

// Waits for exactly one tick of the repeat timer (the clock's own handler
// runs before the spy sees the signal).
bool OneTick(QTimer* t)
{
    // The spy is made before the wait starts, so a timeout that fires during the wait is caught;
    // the 5000 ms limit turns a stopped timer into a failure instead of a hang.
    QSignalSpy spy(t, &QTimer::timeout);
    return spy.wait(5000);
}

TEST(CalClockRepeat, HeldButtonRepeatsFirstAfterTime1stThenEveryTimeRep)
{
    TCalClock clk;
    ASSERT_TRUE(probe::ShowActive(clk));
    Set(clk, {2000, 1, 1, 0, 0});
    int changes = 0;
    clk.OnChange = [&](QWidget*) { ++changes; };
    QTimer* t = clk.RepeatTimer();
    QTest::mousePress(&clk, Qt::LeftButton, {}, QPoint(140, 10));
    EXPECT_EQ(clk.GetDay(), 2);
    EXPECT_TRUE(t->isActive());
    // The first wait uses the default Get1st of 200 ms, and the press itself has already stepped
    // the day to 2.
    EXPECT_EQ(t->interval(), 200);
    for (int tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(OneTick(t));
        // After the first tick the interval switches to GetRep, 50 ms, and each tick adds one day
        // and one OnChange.
        EXPECT_EQ(t->interval(), 50) << "tick " << tick;
        EXPECT_EQ(clk.GetDay(), 2 + tick) << "tick " << tick;
        EXPECT_EQ(changes, 1 + tick);
    }
    QTest::mouseRelease(&clk, Qt::LeftButton, {}, QPoint(140, 10));
    EXPECT_FALSE(t->isActive());
    const int day = clk.GetDay();
    // 120 ms is more than two repeat intervals, long enough for a stray tick to show if the
    // release had not stopped the timer.
    QTest::qWait(120);
    EXPECT_EQ(clk.GetDay(), day);
}

TEST(CalClockRepeat, OwnSettingsAndKeyHold)
{
    TCalClock clk;
    ASSERT_TRUE(probe::ShowActive(clk));
    clk.Set1st(120);
    clk.SetRep(30);
    Set(clk, {2000, 1, 1, 0, 0});
    QTimer* t = clk.RepeatTimer();
    // Focus selected the minute, so a held Down key turns the selection negative and steps at
    // once, just as a press on the minute's lower half does.
    QTest::keyPress(&clk, Qt::Key_Down);
    EXPECT_EQ(clk.GetSelect(), -2);
    EXPECT_EQ(Get(clk), (Stamp{1999, 12, 31, 23, 59}));
    EXPECT_EQ(t->interval(), 120);
    ASSERT_TRUE(OneTick(t));
    // A key hold uses the same timer and timings as a held button, here the test's own 120 and 30
    // ms.
    EXPECT_EQ(t->interval(), 30);
    EXPECT_EQ(clk.GetMinute(), 58);
    ASSERT_TRUE(OneTick(t));
    EXPECT_EQ(clk.GetMinute(), 57);
    // Releasing the key stops the repeat, as releasing the button does.
    QTest::keyRelease(&clk, Qt::Key_Down);
    EXPECT_FALSE(t->isActive());
}

// ---- keys and focus -------------------------------------------------------------

TEST(CalClockKeys, LeftAndRightWalkTheFields)
{
    TCalClock clk;
    ASSERT_TRUE(probe::ShowActive(clk));
    ASSERT_TRUE(clk.hasFocus());
    EXPECT_EQ(clk.GetSelect(), 2); // entering selects the minute
    struct Press {
        Qt::Key key;
        int select;
    };
    // Left moves toward the year and stops at 6; Right moves toward the minute and stops at 2.
    // Down makes the selection negative, and the next Left or Right moves on from the field with
    // the sign dropped, so -5 then Right gives 4.
    const Press seq[] = {
        {Qt::Key_Left, 3},  {Qt::Key_Left, 4},  {Qt::Key_Left, 5},   {Qt::Key_Left, 6},
        {Qt::Key_Left, 6},  {Qt::Key_Right, 5}, {Qt::Key_Down, -5},  {Qt::Key_Right, 4},
        {Qt::Key_Right, 3}, {Qt::Key_Right, 2}, {Qt::Key_Right, 2},  {Qt::Key_Down, -2},
        {Qt::Key_Left, 3},
    };
    for (const Press& p : seq) {
        QTest::keyClick(&clk, p.key);
        EXPECT_EQ(clk.GetSelect(), p.select);
    }
}

TEST(CalClockKeys, UpAndDownStepTheSelectedField)
{
    TCalClock clk;
    ASSERT_TRUE(probe::ShowActive(clk));
    Set(clk, {2000, 1, 31, 0, 0});
    int changes = 0;
    std::vector<int> keys;
    clk.OnChange = [&](QWidget*) { ++changes; };
    clk.OnKeyDown = [&](QWidget*, int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
    QTest::keyClick(&clk, Qt::Key_Left);
    QTest::keyClick(&clk, Qt::Key_Left);
    QTest::keyClick(&clk, Qt::Key_Left); // month
    // Up on the month cuts 31 January to 29 February in a leap year; Down then keeps day 29 and
    // does not bring back the 31.
    QTest::keyClick(&clk, Qt::Key_Up);
    EXPECT_EQ(Get(clk), (Stamp{2000, 2, 29, 0, 0}));
    QTest::keyClick(&clk, Qt::Key_Down);
    EXPECT_EQ(Get(clk), (Stamp{2000, 1, 29, 0, 0}));
    EXPECT_EQ(changes, 2);
    // OnKeyDown sees every key as a vk code, including the Lefts that only move the selection;
    // that is why the key list has five entries but changes counts 2.
    EXPECT_EQ(keys, (std::vector<int>{vk::Left, vk::Left, vk::Left, vk::Up, vk::Down}));
    EXPECT_FALSE(clk.RepeatTimer()->isActive());
}

TEST(CalClockKeys, OwnerCanSwallowAKey)
{
    TCalClock clk;
    ASSERT_TRUE(probe::ShowActive(clk));
    // The key arrives by reference; setting it to 0 drops it before the clock acts on it.
    clk.OnKeyDown = [](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == vk::Up)
            key = 0;
    };
    QTest::keyClick(&clk, Qt::Key_Up);
    EXPECT_EQ(Get(clk), (Stamp{2000, 1, 1, 0, 0}));
    // Only Up was swallowed, so Down still steps the minute that focus selected.
    QTest::keyClick(&clk, Qt::Key_Down);
    EXPECT_EQ(Get(clk), (Stamp{1999, 12, 31, 23, 59}));
}

TEST(CalClockKeys, TabLeavesAndClearsTheSelection)
{
    // These outlive the host, whose closing reports the focus change.
    int selectAtExit = -99;
    int enters = 0;
    QWidget host;
    // Both clocks are children of host and are destroyed with it.
    auto* clk = new TCalClock(&host);
    auto* other = new TCalClock(&host);
    // Moved 50 pixels down, below the first clock's 42 rows, so the two do not overlap.
    other->move(0, 50);
    ASSERT_TRUE(probe::ShowActive(host));
    clk->setFocus();
    ASSERT_TRUE(clk->hasFocus());
    QTest::keyClick(clk, Qt::Key_Left);
    EXPECT_EQ(clk->GetSelect(), 3);
    clk->OnExit = [&](QWidget*) { selectAtExit = clk->GetSelect(); };
    // Receiving focus selects the second clock's minute, and OnEnter passes that clock as sender.
    other->OnEnter = [&](QWidget* w) { ++enters; EXPECT_EQ(w, other); };
    QTest::keyClick(clk, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(selectAtExit, 3); // OnExit comes before the selection is cleared
    EXPECT_EQ(clk->GetSelect(), 0);
    EXPECT_EQ(other->GetSelect(), 2);
}

// ---- looks --------------------------------------------------------------------

TEST(CalClockPaint, PanelsMarkersAndDividers)
{
    TCalClock clk;
    // Background, back panel, field face and marker colour; the outline is left at its default,
    // which the expectations below show as 0x0000FF.
    clk.SetBCol(0x404040);
    clk.SetBPCol(0x00FF00);
    clk.SetPCol(0x000080);
    clk.SetFCCol(0xFF0000);
    ASSERT_TRUE(probe::ShowActive(clk));
    // Select the day: minute, hour, day.
    QTest::keyClick(&clk, Qt::Key_Left);
    QTest::keyClick(&clk, Qt::Key_Left);
    ASSERT_EQ(clk.GetSelect(), 4);
    const QImage img = probe::Snap(clk);
    // The clock draws a fixed strip of 262 by 42 pixels.
    ASSERT_EQ(img.size(), QSize(262, 42));
    using probe::At;
    // Between the panels and the last column: background.
    EXPECT_EQ(At(img, 168, 20), 0x404040);
    EXPECT_EQ(At(img, 261, 20), 0x404040);
    // Red outlines of the rounded panels, straight parts.
    EXPECT_EQ(At(img, 80, 0), 0x0000FF);
    EXPECT_EQ(At(img, 80, 40), 0x0000FF);
    EXPECT_EQ(At(img, 166, 20), 0x0000FF);
    EXPECT_EQ(At(img, 170, 20), 0x0000FF);
    EXPECT_EQ(At(img, 260, 20), 0x0000FF);
    // Panel inside the frame but outside the fields: back panel colour.
    EXPECT_EQ(At(img, 2, 20), 0x00FF00);
    EXPECT_EQ(At(img, 165, 10), 0x00FF00);
    // Field faces (left of the texts) and the dividing lines.
    EXPECT_EQ(At(img, 5, 6), 0x000080);
    EXPECT_EQ(At(img, 175, 6), 0x000080);
    EXPECT_EQ(At(img, 4, 20), 0x00FF00);
    EXPECT_EQ(At(img, 162, 20), 0x00FF00);
    EXPECT_EQ(At(img, 174, 20), 0x00FF00);
    EXPECT_EQ(At(img, 256, 20), 0x00FF00);
    // Day marker, x0 = 138: rows 1..3 and 39..37 narrowing to the middle.
    struct Row {
        int y, from, to; // inclusive
    };
    // Each marker is six pixels wide, starting at its field's x0: 6, 4 and then 2 pixels on rows 1
    // to 3, mirrored on rows 39 to 37. The day's marker starts at 138.
    const Row rows[] = {{1, 138, 143}, {2, 139, 142}, {3, 140, 141},
                        {39, 138, 143}, {38, 139, 142}, {37, 140, 141}};
    for (const Row& r : rows) {
        for (int x = 134; x <= 148; ++x) {
            const bool on = x >= r.from && x <= r.to;
            EXPECT_EQ(At(img, x, r.y) == 0xFF0000, on) << x << "," << r.y;
        }
    }
    // No marker over the other fields.
    EXPECT_NE(At(img, 236, 1), 0xFF0000);
    EXPECT_NE(At(img, 38, 1), 0xFF0000);
}

TEST(CalClockPaint, NoMarkerWithoutSelection)
{
    TCalClock clk;
    clk.SetFCCol(0xFF0000);
    // Never shown and never focused, so the selection stays 0; the top row of each field's marker
    // span, at the five x0 values, is checked.
    const QImage img = probe::Snap(clk);
    for (int x0 : {234, 191, 138, 92, 36})
        for (int i = 0; i < 6; ++i)
            EXPECT_NE(probe::At(img, x0 + i, 1), 0xFF0000);
}

TEST(CalClockPaint, LargerWidgetKeepsTheStripAtTheCorner)
{
    TCalClock clk;
    clk.SetBCol(0x404040);
    // The larger widget does not stretch the strip: columns past 262 and rows past 42 show only
    // the background.
    clk.resize(300, 60);
    const QImage img = probe::Snap(clk);
    EXPECT_EQ(probe::At(img, 80, 0), 0x0000FF);
    EXPECT_EQ(probe::At(img, 290, 50), 0x404040);
    EXPECT_EQ(probe::At(img, 80, 45), 0x404040);
}

} // namespace
