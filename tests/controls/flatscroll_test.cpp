// The flat scroll bar: thumb geometry, areas, clicks with their steps and
// limits, thumb dragging, paging that stops at the pointer, repeat timing
// by ticks, and looks.
#include "controls/flatscroll.h"
#include "widget_probe.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>

namespace {

// A shown 16 x 163 bar with ScHeight 14 (trough length 137), Max 100,
// PageSize 10 (a 13-pixel thumb).
struct Bar {
    QWidget host;
    TFlatScroll* bar;
    int changes = 0;
    explicit Bar(int value = 0)
    {
        host.resize(40, 200);
        bar = new TFlatScroll(&host);
        bar->setGeometry(10, 10, 16, 163);
        bar->SetMax(100);
        bar->SetPS(10);
        bar->SetValue(value);
        bar->OnChange = [this](QWidget* s) {
            EXPECT_EQ(s, bar);
            ++changes;
        };
    }
    bool Show() { return probe::ShowActive(host); }
};

bool OneTick(QTimer* t)
{
    QSignalSpy spy(t, &QTimer::timeout);
    return spy.wait(5000);
}

// ---- thumb geometry ------------------------------------------------------------

struct GeoCase {
    const char* name;
    int height, sc, min, max, page, value;
    int top, len;
};

// T = height - 2 sc + 2; top = sc + T (value - min) / (max - min);
// len = T page / (max - min + 1), between 6 and T; a thumb reaching past
// height - sc + 1 is pulled back.
const GeoCase kGeo[] = {
    {"value at min", 163, 14, 0, 100, 10, 0, 14, 13},
    {"value halfway", 163, 14, 0, 100, 10, 50, 82, 13},
    {"value at max is held at the bottom", 163, 14, 0, 100, 10, 100, 137, 13},
    // A full thumb (top 14, length T) reaches row 150, the lower box, and is
    // pulled back one row: 163 - 137 - 14 + 1 = 13.
    {"page covers the range", 163, 14, 0, 100, 101, 40, 13, 137},
    {"page larger than the range", 163, 14, 0, 100, 5000, 40, 13, 137},
    {"tiny page gives the 6-pixel minimum", 163, 14, 0, 100, 1, 0, 14, 6},
    {"minimum thumb at the bottom", 163, 14, 0, 100, 1, 100, 144, 6},
    {"range starting above zero", 163, 14, 10, 110, 10, 60, 82, 13},
    {"other arrow height", 100, 10, 0, 50, 25, 25, 51, 40},
    {"empty range shows a full thumb", 163, 14, 5, 5, 0, 5, 13, 137},
    {"reversed range shows a full thumb", 163, 14, 10, 0, 0, 5, 13, 137},
};

class FlatScrollGeometry : public ::testing::TestWithParam<GeoCase> {};

TEST_P(FlatScrollGeometry, Thumb)
{
    const GeoCase& c = GetParam();
    TFlatScroll bar;
    bar.resize(16, c.height);
    bar.SetSC(c.sc);
    bar.SetMin(c.min);
    bar.SetMax(c.max);
    bar.SetPS(c.page);
    bar.SetValue(c.value);
    EXPECT_EQ(bar.GetBarTop(), c.top) << c.name;
    EXPECT_EQ(bar.GetBarLen(), c.len) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, FlatScrollGeometry, ::testing::ValuesIn(kGeo));

TEST(FlatScrollGeometryResize, FollowsTheHeight)
{
    TFlatScroll bar;
    bar.resize(16, 163);
    bar.SetMax(100);
    bar.SetPS(10);
    bar.SetValue(100);
    ASSERT_TRUE(probe::ShowActive(bar));
    EXPECT_EQ(bar.GetBarTop(), 137);
    bar.resize(16, 263); // T = 237, len = 23, top held at 263 - 23 - 14 + 1
    EXPECT_EQ(bar.GetBarLen(), 23);
    EXPECT_EQ(bar.GetBarTop(), 227);
}

// A bar told only its size behaves by its initial values: range 0..32000,
// value 0, page 1000, arrow boxes 14 high, steps 1 and 10, a held arrow
// repeating after 200 ms every 50 ms, white frame and arrows, black trough.
TEST(FlatScrollGeometryResize, InitialValues)
{
    QWidget host;
    host.resize(40, 200);
    auto* bar = new TFlatScroll(&host);
    bar->setGeometry(10, 10, 16, 163);
    ASSERT_TRUE(probe::ShowActive(host));
    // T = 163 - 28 + 2 = 137; 137 x 1000 / 32001 = 4, held at 6 pixels;
    // value 0 puts the thumb right under the upper box.
    EXPECT_EQ(bar->GetBarTop(), 14);
    EXPECT_EQ(bar->GetBarLen(), 6);
    const QImage img = probe::Snap(*bar);
    struct Px {
        int x, y, colour;
    } px[] = {{0, 0, 0xFFFFFF},  {15, 80, 0xFFFFFF}, {5, 13, 0xFFFFFF}, {5, 150, 0xFFFFFF},
              {3, 60, 0x000000}, {8, 2, 0xFFFFFF},   {8, 6, 0xFFFFFF},  {8, 156, 0xFFFFFF},
              {1, 16, 0xFFFFFF}, {7, 14, 0xFFFFFF},  {7, 19, 0xFFFFFF}, {7, 16, 0x000000}};
    for (const Px& p : px)
        EXPECT_EQ(probe::At(img, p.x, p.y), p.colour) << p.x << "," << p.y;

    QTimer* t = bar->RepeatTimer();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 5)); // upper arrow at Min
    EXPECT_EQ(bar->GetValue(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 5));
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 158)); // lower arrow
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_EQ(t->interval(), 200);
    ASSERT_TRUE(OneTick(t));
    EXPECT_EQ(bar->GetValue(), 2);
    EXPECT_EQ(t->interval(), 50);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 158));
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 100)); // trough below the thumb
    EXPECT_EQ(bar->GetValue(), 12);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 100));
    bar->SetValue(31999);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 158));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 158));
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 158));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 158));
    EXPECT_EQ(bar->GetValue(), 32000);
}

// ---- areas --------------------------------------------------------------------

TEST(FlatScrollAreas, PosSts)
{
    Bar b(50); // thumb rows 82..94; lower arrow below 150
    struct Case {
        int y, area;
    };
    const Case cases[] = {{0, -1},  {1, -1},  {14, -1}, {15, -2}, {81, -2}, {82, 0},  {94, 0},
                          {95, 2},  {150, 2}, {151, 1}, {162, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(b.bar->PosSts(c.y), c.area) << "y " << c.y;
}

// ---- clicks -------------------------------------------------------------------

struct ClickCase {
    const char* name;
    int value, y, small, large;
    int expect;
    bool repeats;
};

const ClickCase kClicks[] = {
    {"upper arrow", 50, 5, 1, 10, 49, true},
    {"outer top row is the upper arrow", 50, 0, 1, 10, 49, true},
    {"trough above", 50, 40, 1, 10, 40, true},
    {"thumb", 50, 88, 1, 10, 50, false},
    {"trough below", 50, 120, 1, 10, 60, true},
    {"lower arrow", 50, 158, 1, 10, 51, true},
    {"own small change", 50, 158, 3, 25, 53, true},
    {"own large change", 50, 40, 3, 25, 25, true},
    {"upper arrow at Min", 0, 5, 1, 10, 0, true},
    {"lower arrow at Max", 100, 158, 1, 10, 100, true},
    {"paging past Min stops at Min", 4, 16, 1, 10, 0, true},
    {"paging past Max stops at Max", 95, 150, 1, 10, 100, true},
};

class FlatScrollClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(FlatScrollClick, StepsAndLimits)
{
    const ClickCase& c = GetParam();
    Bar b(c.value);
    b.bar->SetSCng(c.small);
    b.bar->SetLCng(c.large);
    b.bar->Set1st(60000); // no repeat between press and release, however slow the machine
    ASSERT_TRUE(b.Show());
    int downs = 0, ups = 0;
    b.bar->OnMouseDown = [&](QWidget*) { ++downs; };
    b.bar->OnMouseUp = [&](QWidget*) { ++ups; };
    QTest::mousePress(b.bar, Qt::LeftButton, {}, QPoint(8, c.y));
    EXPECT_EQ(b.bar->GetValue(), c.expect) << c.name;
    EXPECT_EQ(b.changes, 1) << c.name; // raised even when nothing moved
    EXPECT_EQ(b.bar->RepeatTimer()->isActive(), c.repeats) << c.name;
    EXPECT_TRUE(b.bar->GetPressed());
    QTest::mouseRelease(b.bar, Qt::LeftButton, {}, QPoint(8, c.y));
    EXPECT_FALSE(b.bar->RepeatTimer()->isActive());
    EXPECT_FALSE(b.bar->GetPressed());
    EXPECT_EQ(b.bar->GetStep(), 0);
    EXPECT_EQ(b.bar->GetArea(), 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

// The last two click cases need the pointer in the trough next to the
// thumb: value 4 has its thumb at rows 19..31 (trough above: 15..18), value
// 95 has it pulled back to 137..149 (trough below: row 150).
TEST(FlatScrollClickSetup, CaseThumbsLieWhereTheCasesSay)
{
    Bar low(4);
    EXPECT_EQ(low.bar->GetBarTop(), 19);
    EXPECT_EQ(low.bar->PosSts(16), -2);
    Bar high(95);
    EXPECT_EQ(high.bar->GetBarTop(), 137);
    EXPECT_EQ(high.bar->PosSts(150), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, FlatScrollClick, ::testing::ValuesIn(kClicks));

// ---- dragging and moving --------------------------------------------------------

TEST(FlatScrollDrag, ThumbFollowsThePointer)
{
    // Thumb run d = 163 - 28 - 13 + 2 = 124 pixels for the range.
    struct Case {
        const char* name;
        int min, max, value;
        int moveTo;
        int expect;
    };
    const Case cases[] = {
        // press at 88 on the thumb at 82: offset 68 + (y - 88)
        {"down by 31", 0, 100, 50, 119, 79},   // 99/124 of 100 = 79.8
        {"far down is held at Max", 0, 100, 50, 400, 100},
        {"far up is held at Min", 0, 100, 50, -200, 0},
        {"range starting at 10", 10, 110, 60, 82, 60}, // 62/124 = 1/2 of 100, from 10
    };
    for (const Case& c : cases) {
        Bar b;
        b.bar->SetMin(c.min);
        b.bar->SetMax(c.max);
        b.bar->SetValue(c.value);
        ASSERT_EQ(b.bar->GetBarTop(), 82) << c.name;
        ASSERT_TRUE(b.Show());
        QTest::mousePress(b.bar, Qt::LeftButton, {}, QPoint(8, 88));
        EXPECT_FALSE(b.bar->RepeatTimer()->isActive());
        QTest::mouseMove(b.bar, QPoint(8, c.moveTo));
        EXPECT_EQ(b.bar->GetValue(), c.expect) << c.name;
        QTest::mouseRelease(b.bar, Qt::LeftButton, {}, QPoint(8, c.moveTo));
        EXPECT_EQ(b.bar->GetValue(), c.expect) << c.name;
    }
}

TEST(FlatScrollDrag, MovingWithoutButtonRaisesChangeEachTime)
{
    Bar b(30);
    ASSERT_TRUE(b.Show());
    QTest::mouseMove(b.bar, QPoint(8, 60));
    QTest::mouseMove(b.bar, QPoint(8, 61));
    QTest::mouseMove(b.bar, QPoint(8, 120));
    EXPECT_EQ(b.changes, 3);
    EXPECT_EQ(b.bar->GetValue(), 30);
}

TEST(FlatScrollDrag, NoThumbRunMeansNoChange)
{
    Bar b;
    b.bar->SetPS(1000); // full thumb: d = 0
    ASSERT_TRUE(b.Show());
    QTest::mouseMove(b.bar, QPoint(8, 60));
    EXPECT_EQ(b.changes, 0);
}

// ---- repeat -------------------------------------------------------------------

TEST(FlatScrollRepeat, PagingStopsAtThePointerAndTurnsBack)
{
    Bar b(0); // thumb 14..26
    ASSERT_TRUE(b.Show());
    QTimer* t = b.bar->RepeatTimer();
    QTest::mousePress(b.bar, Qt::LeftButton, {}, QPoint(8, 60));
    EXPECT_EQ(b.bar->GetValue(), 10);
    EXPECT_EQ(t->interval(), 200);
    // Thumb tops for 10, 20, 30, 40: 27, 41, 55, 68.
    const int expect[] = {20, 30, 40, 40, 40};
    for (int v : expect) {
        ASSERT_TRUE(OneTick(t));
        EXPECT_EQ(t->interval(), 50);
        EXPECT_EQ(b.bar->GetValue(), v);
    }
    EXPECT_EQ(b.bar->GetStep(), 0);
    EXPECT_EQ(b.changes, 6); // the press and every tick
    // Pointer moved above the thumb while held: paging turns back up and
    // stops again when the thumb is above the pointer.
    QTest::mouseMove(b.bar, QPoint(8, 30));
    const int back[] = {30, 20, 10, 10};
    for (int v : back) {
        ASSERT_TRUE(OneTick(t));
        EXPECT_EQ(b.bar->GetValue(), v);
    }
    EXPECT_EQ(b.bar->GetArea(), -2);
    QTest::mouseRelease(b.bar, Qt::LeftButton, {}, QPoint(8, 30));
    EXPECT_FALSE(t->isActive());
}

TEST(FlatScrollRepeat, HeldArrowStepsUntilMin)
{
    Bar b(3);
    b.bar->Set1st(80);
    b.bar->SetRep(20);
    ASSERT_TRUE(b.Show());
    QTimer* t = b.bar->RepeatTimer();
    QTest::mousePress(b.bar, Qt::LeftButton, {}, QPoint(8, 5));
    EXPECT_EQ(b.bar->GetValue(), 2);
    EXPECT_EQ(t->interval(), 80);
    const int expect[] = {1, 0, 0};
    for (int v : expect) {
        ASSERT_TRUE(OneTick(t));
        EXPECT_EQ(t->interval(), 20);
        EXPECT_EQ(b.bar->GetValue(), v);
    }
    QTest::mouseRelease(b.bar, Qt::LeftButton, {}, QPoint(8, 5));
}

// ---- stored values out of any sensible range ------------------------------------

TEST(FlatScrollExtremes, StoredValuesNeverBreakTheBar)
{
    struct Case {
        const char* name;
        int sc, min, max, page, value;
    };
    const Case cases[] = {
        {"huge arrow boxes", INT_MAX, 0, 100, 10, 50},
        {"negative arrow boxes", INT_MIN, 0, 100, 10, 50},
        {"no arrow boxes", 0, 0, 100, 10, 50},
        {"whole int range", 14, INT_MIN, INT_MAX, 1, 0},
        {"value far above Max", 14, 0, 100, 10, INT_MAX},
        {"value far below Min", 14, 0, 100, 10, INT_MIN},
        {"huge page", 14, 0, 100, INT_MAX, 50},
        {"negative page", 14, 0, 100, -50, 50},
        {"page 0 on an empty range", 14, 7, 7, 0, 7},
    };
    for (const Case& c : cases) {
        Bar b;
        b.bar->SetSC(c.sc);
        b.bar->SetMin(c.min);
        b.bar->SetMax(c.max);
        b.bar->SetPS(c.page);
        b.bar->SetValue(c.value);
        ASSERT_TRUE(b.Show()) << c.name;
        (void)probe::Snap(*b.bar);
        for (int y : {0, 5, 40, 80, 120, 158, 162}) {
            QTest::mousePress(b.bar, Qt::LeftButton, {}, QPoint(8, y));
            QTest::mouseMove(b.bar, QPoint(8, y + 30));
            QTest::mouseRelease(b.bar, Qt::LeftButton, {}, QPoint(8, y + 30));
            EXPECT_GE(b.bar->GetValue(), c.min) << c.name << " y " << y;
            EXPECT_LE(b.bar->GetValue(), c.max) << c.name << " y " << y;
        }
        (void)probe::Snap(*b.bar);
    }
}

// ---- looks --------------------------------------------------------------------

TEST(FlatScrollPaint, FrameArrowsAndThumb)
{
    Bar b(50);
    b.bar->SetFrCol(0x00FFFF);
    b.bar->SetBkCol(0x101010);
    b.bar->SetArCol(0xFF0000);
    b.bar->SetABCol(0x00FF00);
    b.bar->SetBrCol(0xFFFFFF);
    b.bar->SetBBCol(0x808080);
    const QImage img = probe::Snap(*b.bar);
    ASSERT_EQ(img.size(), QSize(16, 163));
    struct Px {
        int x, y, colour;
    };
    const Px px[] = {
        // outer frame and the arrow boxes' inner edges
        {0, 0, 0x00FFFF}, {15, 0, 0x00FFFF}, {0, 162, 0x00FFFF}, {15, 162, 0x00FFFF},
        {0, 80, 0x00FFFF}, {15, 80, 0x00FFFF}, {5, 13, 0x00FFFF}, {5, 150, 0x00FFFF},
        // trough
        {3, 60, 0x101010}, {3, 120, 0x101010}, {7, 95, 0x101010}, {7, 81, 0x101010},
        // arrows: a = 3; upper (8,2) (3,10) (13,10), lower (8,160) (13,152) (3,152)
        {8, 2, 0xFF0000}, {3, 10, 0xFF0000}, {13, 10, 0xFF0000}, {8, 6, 0x00FF00},
        {8, 160, 0xFF0000}, {3, 152, 0xFF0000}, {13, 152, 0xFF0000}, {8, 156, 0x00FF00},
        {2, 6, 0x101010}, {8, 12, 0x101010},
        // thumb (1,82)-(15,95)
        {1, 88, 0xFFFFFF}, {14, 88, 0xFFFFFF}, {7, 82, 0xFFFFFF}, {7, 94, 0xFFFFFF},
        {7, 88, 0x808080}, {15, 88, 0x00FFFF},
    };
    for (const Px& p : px)
        EXPECT_EQ(probe::At(img, p.x, p.y), p.colour) << p.x << "," << p.y;
}

} // namespace
