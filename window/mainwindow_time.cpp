// Time control of the planetarium window: following the computer clock
// ("Auto Drive", refreshed every 20 seconds) or a fixed moment set on the
// calendar clock, with the difference to the present beside it.
#include "window/mainwindow.h"

#include "session/place_time.h"
#include "session/time_text.h"
#include "session/typed_time.h"
#include "dialogs/entry_box.h"
#include "controls/calclock.h"
#include "controls/shape.h"
#include "planisphere/hayami.h"
#include "platform/qt/vkeys.h"
#include "render/atlas.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <array>

// A place with a zone: the clock takes the offsets in force at the instant.
void TfrmVMIRA::FollowZoneAt(double m)
{
    if (sys_.selected.tz.empty())
        return;
    const plat::sZoneOffsets o = PlaceOffsetsAt(sys_.selected, m);
    sky_.place.zone = o.zone;
    sky_.place.summer = o.summer;
    sky_.clock.SetLocal(o.zone, o.summer);
}

void TfrmVMIRA::SetModelsMjd(double m)
{
    FollowZoneAt(m);
    sky_.clock.SetMJD(m);
    hayami_->SetMJD(m);
    atlas_->SetMJD(m);
}

// Following the clock: maroon panels on black; fixed time: black panels on
// dark red.
void TfrmVMIRA::ShowClockLook(bool following)
{
    clkCal->SetPCol(following ? kMaroon : kBlack);
    clkCal->SetBPCol(following ? kBlack : kDarkRed);
}

void TfrmVMIRA::PutClock(const TMjd& m)
{
    clkCal->SetYear(m.GetLyy());
    clkCal->SetMonth(m.GetLmm());
    clkCal->SetDay(m.GetLdd());
    clkCal->SetHour(m.GetLhh());
    clkCal->SetMinute(m.GetLms());
    putClock_ = {m.GetLyy(), m.GetLmm(), m.GetLdd(), m.GetLhh(), m.GetLms()};
}

double TfrmVMIRA::GetNowMJD()
{
    const plat::UtcTime t = nowUtc();
    sky_.clock.SetNow(t.year, t.month, t.day, t.hour, t.minute, t.second, 0, 0);
    FollowZoneAt(sky_.clock.GetMJD());
    PutClock(sky_.clock);
    ShowClockLook(true);
    clkCal->update();
    labTimeDiff->setText(QStringLiteral("Auto Drive"));
    return sky_.clock.GetMJD();
}

void TfrmVMIRA::SetTimeFromClock(int push)
{
    if (sys_.selected.tz.empty())
        sky_.clock.SetNow(clkCal->GetYear(), clkCal->GetMonth(), clkCal->GetDay(),
                          clkCal->GetHour(), clkCal->GetMinute(), 0, sky_.place.zone,
                          static_cast<int>(sky_.place.summer));
    else
        sky_.clock.SetMJD(PlaceLocalToMjd(sys_.selected, clkCal->GetYear(), clkCal->GetMonth(),
                                    clkCal->GetDay() + clkCal->GetHour() / 24.0
                                        + clkCal->GetMinute() / 1440.0));
    SetModelsMjd(sky_.clock.GetMJD());
    RedrawHayami();
    RedrawAtlas(push);
    DrawMoon();
    RedrawObjPicture();
}

void TfrmVMIRA::GoNow()
{
    autoDrive_ = 1;
    GetNowMJD();
    SetTimeFromClock(0);
}

void TfrmVMIRA::ShowTimeDiff()
{
    const plat::UtcTime t = nowUtc();
    const double now = TMjd::JULIAN(
        t.year, t.month, t.day + t.hour / 24.0 + (t.minute + t.second / 60.0) / 1440.0, 0, 0);
    const double day = clkCal->GetDay() + clkCal->GetHour() / 24.0 + clkCal->GetMinute() / 1440.0;
    const double set = sys_.selected.tz.empty()
                           ? TMjd::JULIAN(clkCal->GetYear(), clkCal->GetMonth(), day, sky_.place.zone,
                                          static_cast<int>(sky_.place.summer))
                           : PlaceLocalToMjd(sys_.selected, clkCal->GetYear(), clkCal->GetMonth(), day);
    labTimeDiff->setText(QString::fromStdString(TimeDiffText(set - now)));
}

void TfrmVMIRA::RestoreTime(double m)
{
    if (m != 0) {
        FollowZoneAt(m);
        sky_.clock.SetMJD(m);
        PutClock(sky_.clock);
        ShowClockLook(false);
        clkCal->update();
        ShowTimeDiff();
        autoDrive_ = 0;
    } else {
        GetNowMJD();
        autoDrive_ = 1;
    }
}

// True when the calendar clock still shows what the window last put on it.
bool TfrmVMIRA::ClockShowsCurrentTime() const
{
    const std::array<int, 5> now{clkCal->GetYear(), clkCal->GetMonth(), clkCal->GetDay(),
                                 clkCal->GetHour(), clkCal->GetMinute()};
    return now == putClock_;
}

// A field of the calendar clock changed: the time is fixed from now on; the
// chart follows 300 ms after the last release. While following the clock a
// press that left every field as it was (a click beside the fields, a step
// held at its limit) changes nothing: the window keeps following.
void TfrmVMIRA::clkCalChange()
{
    if (autoDrive_ && ClockShowsCurrentTime())
        return;
    timRedraw->stop();
    autoDrive_ = 0;
    ShowClockLook(false);
}

void TfrmVMIRA::clkCalMouseUp()
{
    if (autoDrive_)
        return;
    timRedraw->start();
    ShowTimeDiff();
}

void TfrmVMIRA::clkCalKeyUp(int key)
{
    if (autoDrive_)
        return;
    if (key == vk::Up || key == vk::Down) {
        timRedraw->start();
        ShowTimeDiff();
    }
}

void TfrmVMIRA::timRedrawTimer()
{
    SetTimeFromClock(0);
    timRedraw->stop();
}

// Every hundredth tick (20 s): the present moment, seconds included, when
// following the clock, without a history entry; otherwise only the
// difference to the present, which has moved on.
void TfrmVMIRA::timAutoTimer()
{
    if (++autoTick_ < kAutoTicks)
        return;
    autoTick_ = 0;
    if (autoDrive_) {
        SetModelsMjd(GetNowMJD());
        RedrawHayami();
        RedrawAtlas(0);
        DrawMoon();
        RedrawObjPicture();
    } else {
        ShowTimeDiff();
    }
}

void TfrmVMIRA::OpenTimeBox()
{
    timeBox->Open(shpAtlas->geometry(), QApplication::focusWidget());
}

// A typed time is fixed as one set on the calendar clock is, with an entry
// in the history; "now" acts as the NOW button. A bad entry keeps the box
// open with the reason under it.
bool TfrmVMIRA::TakeTypedTime(const QString& text)
{
    sTypedTime t;
    std::string err;
    // A place with a zone reads a typed time with the offsets in force at
    // it (summer time by date; a time the clocks skip is refused); a place
    // without one, with its fixed ones.
    const sLocalTimeRule rule = sys_.selected.tz.empty()
                                    ? sLocalTimeRule::Fixed(sky_.place.zone,
                                                            static_cast<int>(sky_.place.summer))
                                    : PlaceTimeRule(sys_.selected);
    if (!ParseTypedTime(text.toStdString(), sky_.clock.GetMJD(), rule, t, err)) {
        timeBox->SetMessage(QString::fromStdString(err));
        return false;
    }
    if (t.now) {
        GoNow();
        return true;
    }
    timRedraw->stop();
    autoDrive_ = 0;
    FollowZoneAt(t.mjd);
    sky_.clock.SetMJD(t.mjd);
    PutClock(sky_.clock);
    ShowClockLook(false);
    clkCal->update();
    SetTimeFromClock(1);
    ShowTimeDiff();
    return true;
}
