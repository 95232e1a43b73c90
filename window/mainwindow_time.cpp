// Time control of the planetarium window: following the computer clock
// ("Auto Drive", refreshed every 20 seconds) or a fixed moment set on the
// calendar clock, with the difference to the present beside it.
#include "window/mainwindow.h"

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

void TfrmVMIRA::SetModelsMjd(double m)
{
    mjd_.SetMJD(m);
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
    mjd_.SetNow(t.year, t.month, t.day, t.hour, t.minute, t.second, 0, 0);
    PutClock(mjd_);
    ShowClockLook(true);
    clkCal->update();
    labTimeDiff->setText(QStringLiteral("Auto Drive"));
    return mjd_.GetMJD();
}

void TfrmVMIRA::SetTimeFromClock(int push)
{
    mjd_.SetNow(clkCal->GetYear(), clkCal->GetMonth(), clkCal->GetDay(), clkCal->GetHour(),
                clkCal->GetMinute(), 0, zone_, summer_);
    SetModelsMjd(mjd_.GetMJD());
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
    const double set = TMjd::JULIAN(
        clkCal->GetYear(), clkCal->GetMonth(),
        clkCal->GetDay() + clkCal->GetHour() / 24.0 + clkCal->GetMinute() / 1440.0, zone_,
        summer_);
    labTimeDiff->setText(QString::fromStdString(TimeDiffText(set - now)));
}

void TfrmVMIRA::RestoreTime(double m)
{
    if (m != 0) {
        mjd_.SetMJD(m);
        PutClock(mjd_);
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

void TfrmVMIRA::clkCalKeyDown(int key)
{
    if (key == vk::Home)
        GoNow();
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
    if (!ParseTypedTime(text.toStdString(), mjd_.GetMJD(), sLocalTimeRule::Fixed(zone_, summer_),
                        t, err)) {
        timeBox->SetMessage(QString::fromStdString(err));
        return false;
    }
    if (t.now) {
        GoNow();
        return true;
    }
    timRedraw->stop();
    autoDrive_ = 0;
    mjd_.SetMJD(t.mjd);
    PutClock(mjd_);
    ShowClockLook(false);
    clkCal->update();
    SetTimeFromClock(1);
    ShowTimeDiff();
    return true;
}
