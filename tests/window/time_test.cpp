// Time control of the window: following the clock, "NOW", the calendar
// clock's fixed time with its difference text, the auto-drive tick, and the
// Moon and planisphere following the time.
#include "window_fixture.h"

#include "controls/calclock.h"
#include "controls/framelabel.h"
#include "controls/focuscontrol.h"
#include "controls/shape.h"
#include "dialogs/entry_box.h"
#include "platform/constants.h"
#include "render/dib.h"

#include <QApplication>
#include <QLineEdit>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

using mwtest::WindowTest;

class TimeTest : public WindowTest {
protected:
    QString Diff() const { return win->labTimeDiff->text(); }
    // Upper or lower half of a calendar clock field (minute, hour, day).
    void ClickField(int x, bool up) { Click(win->clkCal, Qt::LeftButton, QPoint(x, up ? 12 : 30)); }
    static constexpr int kMinuteX = 235, kHourX = 190, kDayX = 140;
    // For the tests that run the auto-drive ticks themselves: the real timer
    // would add ticks whenever a loaded machine lets 200 ms pass.
    void ShowForTicks()
    {
        Show();
        win->timAutoDraw->stop();
    }
};

TEST_F(TimeTest, TimersHaveTheirIntervals)
{
    Show();
    EXPECT_EQ(win->timAutoDraw->interval(), 200);
    EXPECT_FALSE(win->timAutoDraw->isSingleShot());
    EXPECT_EQ(win->timRedraw->interval(), 300);
    EXPECT_TRUE(win->timRedraw->isSingleShot());
    EXPECT_EQ(win->timResize->interval(), 200);
    EXPECT_TRUE(win->timResize->isSingleShot());
}

TEST_F(TimeTest, AutoDriveAdvancesChartAndClockEveryHundredthTick)
{
    clock.Set(2026, 12, 15, 20, 0, 50);
    ShowForTicks();
    const int atlas = win->AtlasDraws(), hayami = win->HayamiDraws(), pics = win->PictureDraws();
    clock.Advance(20);
    Ticks(99);
    EXPECT_EQ(win->AtlasDraws(), atlas);
    EXPECT_EQ(win->clkCal->GetMinute(), 0);
    Ticks(1);
    EXPECT_EQ(win->AtlasDraws(), atlas + 1);
    EXPECT_EQ(win->HayamiDraws(), hayami + 1);
    EXPECT_EQ(win->PictureDraws(), pics + 1);
    EXPECT_EQ(win->clkCal->GetMinute(), 1);
    // The tick takes the present to the second.
    EXPECT_NEAR(win->CurrentMjd(), clock.Mjd(), 1e-8);
    EXPECT_EQ(win->History().Size(), 1);
    clock.Advance(20);
    Ticks(100);
    EXPECT_EQ(win->AtlasDraws(), atlas + 2);
    EXPECT_EQ(win->History().Size(), 1);
    EXPECT_EQ(Diff(), "Auto Drive");
}

TEST_F(TimeTest, NowRedrawsEvenInTheSameMinuteAtTheMinutesStart)
{
    clock.Set(2026, 12, 15, 20, 0, 0);
    Show();
    const double minuteStart = clock.Mjd();
    clock.Advance(30);
    const int atlas = win->AtlasDraws();
    Click(win->labNow);
    EXPECT_EQ(win->AtlasDraws(), atlas + 1);
    EXPECT_NEAR(win->CurrentMjd(), minuteStart, 1e-8);
    Click(win->labNow);
    EXPECT_EQ(win->AtlasDraws(), atlas + 2);
    EXPECT_EQ(win->History().Size(), 1);
}

TEST_F(TimeTest, ChangingTheCalendarClockFixesTheTimeAndRedrawsAfterRelease)
{
    ShowForTicks();
    const int atlas = win->AtlasDraws();
    ClickField(kMinuteX, true);
    EXPECT_EQ(win->clkCal->GetMinute(), 1);
    EXPECT_EQ(win->AutoDrive(), 0);
    EXPECT_EQ(win->clkCal->GetPCol(), TfrmVMIRA::kBlack);
    EXPECT_EQ(win->clkCal->GetBPCol(), TfrmVMIRA::kDarkRed);
    EXPECT_EQ(Diff(), "After 01m");
    EXPECT_TRUE(win->timRedraw->isActive());
    EXPECT_EQ(win->AtlasDraws(), atlas); // the chart waits for the quiet
    win->timRedrawTimer();
    EXPECT_FALSE(win->timRedraw->isActive());
    EXPECT_EQ(win->AtlasDraws(), atlas + 1);
    EXPECT_NEAR(win->CurrentMjd(), clock.Mjd() + 1.0 / 1440, 1e-8);
    EXPECT_EQ(win->History().Size(), 1);
    // A fixed time does not follow the tick.
    Ticks(100);
    EXPECT_EQ(win->AtlasDraws(), atlas + 1);
    // Home on the calendar clock: back to the present.
    win->clkCal->setFocus();
    QTest::keyClick(win->clkCal, Qt::Key_Home);
    EXPECT_EQ(win->AutoDrive(), 1);
    EXPECT_EQ(Diff(), "Auto Drive");
    EXPECT_EQ(win->clkCal->GetPCol(), TfrmVMIRA::kMaroon);
    EXPECT_NEAR(win->CurrentMjd(), clock.Mjd(), 1e-8);
}

// A press on the clock that changes no field (here between the date and
// the time) leaves the window following the clock, seconds and all.
TEST_F(TimeTest, AClickThatChangesNothingKeepsFollowingTheClock)
{
    clock.Set(2026, 12, 15, 20, 0, 30);
    ShowForTicks();
    const double shown = win->CurrentMjd();
    ASSERT_NEAR(shown, clock.Mjd(), 1e-8);
    const int atlas = win->AtlasDraws();
    Click(win->clkCal, Qt::LeftButton, QPoint(165, 12));
    EXPECT_EQ(win->AutoDrive(), 1);
    EXPECT_EQ(Diff(), "Auto Drive");
    EXPECT_EQ(win->clkCal->GetPCol(), TfrmVMIRA::kMaroon);
    EXPECT_FALSE(win->timRedraw->isActive());
    EXPECT_EQ(win->AtlasDraws(), atlas);
    EXPECT_DOUBLE_EQ(win->CurrentMjd(), shown);
    // A real change still fixes the time.
    ClickField(kMinuteX, true);
    EXPECT_EQ(win->AutoDrive(), 0);
    EXPECT_EQ(Diff(), "After 00m");
}

TEST_F(TimeTest, ThePresentMinuteShowsBeforeOnceSecondsPass)
{
    ShowForTicks();
    ClickField(kMinuteX, true);
    ClickField(kMinuteX, false);
    EXPECT_EQ(win->clkCal->GetMinute(), 0);
    EXPECT_EQ(Diff(), "After 00m");
    clock.Advance(30);
    Ticks(100);
    EXPECT_EQ(Diff(), "Before 00m");
}

TEST_F(TimeTest, AFixedTimeBeforeThePresentKeepsCounting)
{
    clock.Set(2026, 12, 15, 20, 0, 50);
    ShowForTicks();
    ClickField(kHourX, false);
    EXPECT_EQ(win->clkCal->GetHour(), 19);
    EXPECT_EQ(Diff(), "Before 01h00m");
    clock.Advance(20);
    Ticks(100);
    EXPECT_EQ(Diff(), "Before 01h01m");
    ClickField(kDayX, true);
    EXPECT_EQ(Diff(), "After 22h58m");
}

TEST_F(TimeTest, UpAndDownKeysOnTheCalendarClockRedrawAfterRelease)
{
    Show();
    win->clkCal->setFocus();
    QTest::keyClick(win->clkCal, Qt::Key_Up);
    EXPECT_EQ(win->clkCal->GetMinute(), 1);
    EXPECT_EQ(win->AutoDrive(), 0);
    EXPECT_TRUE(win->timRedraw->isActive());
    EXPECT_EQ(Diff(), "After 01m");
    QTest::keyClick(win->clkCal, Qt::Key_Down);
    QTest::keyClick(win->clkCal, Qt::Key_Down);
    EXPECT_EQ(Diff(), "Before 01m");
}

TEST_F(TimeTest, RestoringTimeZeroFollowsTheClock)
{
    Show();
    win->RestoreTime(61000.5);
    EXPECT_EQ(win->AutoDrive(), 0);
    EXPECT_NEAR(win->CurrentMjd(), 61000.5, 1e-9);
    win->RestoreTime(0);
    EXPECT_EQ(win->AutoDrive(), 1);
    EXPECT_EQ(Diff(), "Auto Drive");
    EXPECT_NEAR(win->CurrentMjd(), clock.Mjd(), 1e-8);
}

TEST_F(TimeTest, TheMoonPictureFollowsThePhase)
{
    auto litAtCentre = [this] {
        const QImage img = win->imgMoon->Image();
        return mwtest::Bgr(img.convertToFormat(QImage::Format_RGB32), 22, 22);
    };
    clock.Set(2024, 1, 25, 17, 54, 0); // full moon
    Show();
    EXPECT_EQ(litAtCentre(), 0x006666);
    const double fullAge = win->labMoonAge->text().toDouble();
    EXPECT_GT(fullAge, 13.5);
    EXPECT_LT(fullAge, 15.5);
    win->RestoreTime(60320.0 + 12.0 / 24); // just after the new moon of 2024-01-11
    win->SetTimeFromClock(0);
    EXPECT_EQ(litAtCentre(), 0);
    EXPECT_LT(win->labMoonAge->text().toDouble(), 1.0);
    ASSERT_TRUE(
        win->grab().save(QString::fromStdString(mwtest::OutPath("mainwindow_newmoon.png"))));
}

} // namespace

namespace {

// The time box: a typed time is fixed as the calendar clock fixes one, with
// a history entry; "now" follows the clock again; a bad entry keeps the box
// open with its reason; Escape gives the keyboard back.
TEST_F(TimeTest, TheTimeBoxTakesTypedTimesAndSaysWhyNot)
{
    ShowForTicks();
    const sPlace home = TSysinfo::DefaultPlace(1);
    win->fcsAtlas->setFocus();
    win->OpenTimeBox();
    ASSERT_TRUE(win->timeBox->isVisible());
    QWidget* field = win->timeBox->Field();
    EXPECT_EQ(QApplication::focusWidget(), field);
    const int entries = win->History().Size();

    QTest::keyClicks(field, QStringLiteral("2026-12-24 21:30"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(win->timeBox->isVisible());
    EXPECT_EQ(win->AutoDrive(), 0);
    EXPECT_NEAR(win->CurrentMjd(),
                TMjd::JULIAN(2026, 12, 24 + 21.5 / 24, home.zone, static_cast<int>(home.summer)),
                1e-6);
    EXPECT_EQ(win->clkCal->GetDay(), 24);
    EXPECT_EQ(win->clkCal->GetHour(), 21);
    EXPECT_EQ(win->clkCal->GetMinute(), 30);
    EXPECT_EQ(win->History().Size(), entries + 1);
    EXPECT_FALSE(Diff().isEmpty());
    EXPECT_NE(Diff(), QStringLiteral("Auto Drive"));
    EXPECT_EQ(QApplication::focusWidget(), win->fcsAtlas);

    // A step counts from the time shown.
    win->OpenTimeBox();
    QTest::keyClicks(field, QStringLiteral("-3d"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(win->clkCal->GetDay(), 21);
    EXPECT_EQ(win->clkCal->GetHour(), 21);

    // A bad entry: the box stays, says why, and the time stays.
    const double before = win->CurrentMjd();
    win->OpenTimeBox();
    QTest::keyClicks(field, QStringLiteral("25:99"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(win->timeBox->isVisible());
    EXPECT_TRUE(win->timeBox->Message().contains(QStringLiteral("not a date or time")));
    EXPECT_EQ(win->CurrentMjd(), before);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(win->timeBox->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), win->fcsAtlas);

    // "now" acts as the NOW button.
    win->OpenTimeBox();
    QTest::keyClicks(field, QStringLiteral("now"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(win->AutoDrive(), 1);
    EXPECT_NEAR(win->CurrentMjd(), clock.Mjd(), 1.0 / 86400);
    EXPECT_EQ(Diff(), QStringLiteral("Auto Drive"));
}

// Zurich with its zone; its fixed fields hold winter time.
sPlace Zurich()
{
    sPlace zurich;
    zurich.name = "Zurich";
    zurich.lng = 8.55 * kDeg;
    zurich.lat = 47.36667 * kDeg;
    zurich.zone = 1;
    zurich.tz = "Europe/Zurich";
    return zurich;
}

// A place with a zone: the calendar clock shows the local time with the
// zone's summer time by date, also when auto drive crosses the change, and
// the place line names the zone.
TEST_F(TimeTest, APlaceWithAZoneFollowsSummerTimeByDate)
{
    ASSERT_TRUE(sys->AddPlace(Zurich()));
    sys->SelectPlace(4);
    ASSERT_EQ(sys->selected.tz, "Europe/Zurich");
    clock.Set(2026, 3, 29, 0, 30, 0); // 01:30 winter time, the change at 01:00 UT
    ShowForTicks();
    win->ApplyPlace();
    win->GoNow();
    EXPECT_EQ(win->clkCal->GetHour(), 1);
    EXPECT_EQ(win->clkCal->GetMinute(), 30);
    clock.Advance(3600); // 01:30 UT: 03:30 summer time
    Ticks(100);
    EXPECT_EQ(win->clkCal->GetHour(), 3);
    EXPECT_EQ(win->clkCal->GetMinute(), 30);

    win->RestoreTime(61222.5); // 2026-07-01 12:00 UT
    EXPECT_EQ(win->clkCal->GetHour(), 14);
    win->ShowObjInfo({eObjKind::Place, 0});
    const std::string summer = win->memInfo->toPlainText().toStdString();
    EXPECT_NE(summer.find("TimeZone:+1 SummerTime:1 Zone:Europe/Zurich"), std::string::npos) << summer;
    win->RestoreTime(61041.5); // 2026-01-01 12:00 UT
    EXPECT_EQ(win->clkCal->GetHour(), 13);
    win->ShowObjInfo({eObjKind::Place, 0});
    const std::string winter = win->memInfo->toPlainText().toStdString();
    EXPECT_NE(winter.find("TimeZone:+1 SummerTime:0 Zone:Europe/Zurich"), std::string::npos) << winter;

    // A local time typed on the clock is read with the offsets in force
    // then: 2026-07-01 14:00 local is 12:00 UT.
    win->clkCal->SetYear(2026);
    win->clkCal->SetMonth(7);
    win->clkCal->SetDay(1);
    win->clkCal->SetHour(14);
    win->clkCal->SetMinute(0);
    win->SetTimeFromClock(0);
    EXPECT_NEAR(win->CurrentMjd(), 61222.5, 1e-6);

    // So is one typed in the time box while the clock shows winter time:
    // 2026-07-01 22:00 in Zurich is 20:00 UT; a step of a day keeps 22:00.
    win->RestoreTime(61041.5);
    win->OpenTimeBox();
    QTest::keyClicks(win->timeBox->Field(), QStringLiteral("2026-07-01 22:00"));
    QTest::keyClick(win->timeBox->Field(), Qt::Key_Return);
    EXPECT_NEAR(win->CurrentMjd(), 61222.0 + 20.0 / 24, 1e-6);
    EXPECT_EQ(win->clkCal->GetHour(), 22);
    win->OpenTimeBox();
    QTest::keyClicks(win->timeBox->Field(), QStringLiteral("+1d"));
    QTest::keyClick(win->timeBox->Field(), Qt::Key_Return);
    EXPECT_NEAR(win->CurrentMjd(), 61223.0 + 20.0 / 24, 1e-6);
    EXPECT_EQ(win->clkCal->GetHour(), 22);
}

// At a place with a zone the time box refuses a local time the clocks skip
// in spring, with the reason under the box, and keeps the box open; a time
// repeated in autumn is its first, summer instant.
TEST_F(TimeTest, TheTimeBoxRefusesTheSkippedHourAndTakesTheFirstOfARepeatedOne)
{
    ASSERT_TRUE(sys->AddPlace(Zurich()));
    sys->SelectPlace(4);
    ShowForTicks();
    win->ApplyPlace();
    win->RestoreTime(61041.5); // 2026-01-01 12:00 UT
    const double before = win->CurrentMjd();

    win->OpenTimeBox();
    QTest::keyClicks(win->timeBox->Field(), QStringLiteral("2026-03-29 02:30"));
    QTest::keyClick(win->timeBox->Field(), Qt::Key_Return);
    EXPECT_TRUE(win->timeBox->isVisible());
    EXPECT_EQ(win->timeBox->Message(),
              QStringLiteral("that time does not exist in Europe/Zurich: on 2026-03-29 the clocks "
                             "go from 02:00 to 03:00"));
    EXPECT_EQ(win->CurrentMjd(), before);
    QTest::keyClick(win->timeBox->Field(), Qt::Key_Escape);

    // 2026-10-25 02:30 comes twice; the first is 00:30 UT (summer time).
    win->OpenTimeBox();
    QTest::keyClicks(win->timeBox->Field(), QStringLiteral("2026-10-25 02:30"));
    QTest::keyClick(win->timeBox->Field(), Qt::Key_Return);
    EXPECT_FALSE(win->timeBox->isVisible());
    EXPECT_NEAR(win->CurrentMjd(), 61338.0 + 0.5 / 24, 1e-6);
    EXPECT_EQ(win->clkCal->GetHour(), 2);
    EXPECT_EQ(win->clkCal->GetMinute(), 30);
}

} // namespace
