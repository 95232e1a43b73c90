/*
 * Implements the date-and-time strip. Mouse presses and the Up/Down keys step year_ to minute_
 * through Step and the static TimeAS, then call Change and update; the repeat timer repeats that
 * step until a release or focus loss. Each paint rebuilds the whole off-screen image with DrawAll,
 * a frame painter followed by one painter per field, and copies it at the user scale. Hit tests
 * and drawing share one set of design coordinates.
 */
#include "controls/calclock.h"

#include "controls/pixeldraw.h"
#include "controls/ui_scale.h"
#include "astro/mjd.h"
#include "platform/qt/vkeys.h"

#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The calendar of the date parser and of the clock value: Julian to
// 1582-10-04, Gregorian from 1582-10-15.
int MonthDays(int y, int m)
{
    return TMjd::DaysInMonth(y, m);
}

// The days the calendar reform dropped read as its first Gregorian day.
void SkipDroppedDays(int y, int m, int& d)
{
    if (y == 1582 && m == 10 && d > 4 && d < 15)
        d = 15;
}

// Wraps v into 0..base-1 by at most one base and reports the carry.
void Wrap(int& v, int base, int& c)
{
    // Callers add a remainder smaller than base in size plus a carry of at most one, so one
    // correction is enough: s = 59 plus 59 gives 118, wrapped to 58 with carry 1.
    if (v >= base) {
        v -= base;
        c = 1;
    } else if (v < 0) {
        v += base;
        c = -1;
    } else {
        c = 0;
    }
}

// Marker positions (x0) by field 2..6.
int MarkerX(int field)
{
    // The marker's left x in design pixels for each field's column; any other field gives -1, so
    // DrawAll draws no marker.
    switch (field) {
    case 2: return 234;
    case 3: return 191;
    case 4: return 138;
    case 5: return 92;
    case 6: return 36;
    default: return -1;
    }
}

} // namespace

TCalClock::TCalClock(QWidget* parent)
    : QWidget(parent), bmp_(kWidth, kHeight, QImage::Format_RGB32)
{
    resize(kWidth, kHeight);
    // paintEvent covers every pixel, with the image or with the back colour, so Qt need not erase
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("repeat"));
    timer_->setSingleShot(false);
    connect(timer_, &QTimer::timeout, this, [this] { repeat(); });
    bmp_.fill(Qt::black);
}

TCalClock::~TCalClock() = default;

void TCalClock::TimeAS(int& year, int& month, int& day, int& hour, int& minute, int& second,
                       int delta, int field)
{
    if (field < 1 || field > 6)
        return;
    // Work on copies so that a refused step leaves the caller's fields alone.
    int y = std::clamp(year, 0, 9999);
    int mo = std::clamp(month, 1, 12);
    int h = std::clamp(hour, 0, 23);
    int mi = std::clamp(minute, 0, 59);
    int s = std::clamp(second, 0, 59);
    int d = std::clamp(day, 1, MonthDays(y, mo));
    SkipDroppedDays(y, mo, d);
    int c = 0;

    // Each block takes delta in its own unit, adds the remainder and the carry from below, and
    // passes the quotient up. From 00:00:00, field 1 with delta 3661 gives s = 1, then 61 minutes
    // give mi = 1, then 1 hour gives h = 1.
    if (field <= 1) {
        s = s + delta % 60;
        Wrap(s, 60, c);
        delta /= 60;
    }
    if (field <= 2) {
        mi = mi + delta % 60 + c;
        Wrap(mi, 60, c);
        delta /= 60;
    }
    if (field <= 3) {
        h = h + delta % 24 + c;
        Wrap(h, 24, c);
        delta /= 24;
    }
    if (field <= 4) {
        // Days are counted on the clock value's own day numbers, so the
        // steps follow its calendar across the reform.
        const double dl = static_cast<double>(delta) + c;
        c = 0;
        const double target = TMjd::JULIAN(y, mo, d, 0, 0) + dl;
        if (target < TMjd::JULIAN(0, 1, 1, 0, 0))
            return; // before year 0: refused
        if (target > TMjd::JULIAN(9999, 12, 31, 0, 0))
            return; // beyond the last year: refused
        double day = 0;
        // Year, month and day all come back from the converted day number, so a day step can
        // change month and year; delta and c are zero afterwards, so the month and year blocks add
        // nothing.
        TMjd::MJD2DATE(target + 0.5, 0, 0, y, mo, day);
        d = static_cast<int>(std::floor(day));
        delta = 0;
    }
    if (field <= 5) {
        mo = mo + delta % 12;
        if (mo >= 13) {
            mo -= 12;
            c = 1;
        } else if (mo < 1) {
            mo += 12;
            c = -1;
        } else {
            c = 0;
        }
        // A month step keeps the day inside the new month: 2001/01/31 plus one month becomes
        // 2001/02/28.
        d = std::min(d, MonthDays(y, mo));
        delta /= 12;
    }
    // Widened so a large year delta plus the carry cannot overflow int before the range check.
    const long long ny = static_cast<long long>(y) + c + delta;
    if (ny < 0 || ny > 9999)
        return; // the year stays within 0..9999: refused
    y = static_cast<int>(ny);
    // Clipped again after a year step: 2004/02/29 plus one year becomes 2005/02/28, and a day
    // dropped in October 1582 moves to the 15th.
    d = std::min(d, MonthDays(y, mo));
    SkipDroppedDays(y, mo, d);

    year = y;
    month = mo;
    day = d;
    hour = h;
    minute = mi;
    second = s;
}

int TCalClock::PosSts(int x, int y)
{
    // Columns map to field 6 (year) down to 2 (minute). x from 162 to 171, between the panels,
    // leaves field 0, and field 1 is never returned.
    int field = 0;
    if (x >= 4 && x < 70)
        field = 6;
    else if (x >= 70 && x <= 115)
        field = 5;
    else if (x > 115 && x <= 161)
        field = 4;
    else if (x >= 172 && x <= 211)
        field = 3;
    else if (x > 211 && x <= 257)
        field = 2;
    if (y > 3 && y <= 20)
        return field;
    if (y > 20 && y <= 37)
        return -field;
    return 0;
}

void TCalClock::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCalClock::Step(int signedField)
{
    if (signedField == 0)
        return;
    // The strip has no seconds, so a zero placeholder fills TimeAS's second; a refused step leaves
    // the members unchanged.
    int second = 0;
    TimeAS(year_, month_, day_, hour_, minute_, second, signedField > 0 ? 1 : -1,
           std::abs(signedField));
}

void TCalClock::StartRepeat()
{
    // The first tick waits time1st_, and repeat() then switches the interval to timeRep_.
    timer_->setInterval(time1st_);
    timer_->start();
}

void TCalClock::repeat()
{
    if (timer_->interval() == time1st_)
        timer_->setInterval(timeRep_);
    if (select_ != 0)
        Step(select_);
    Change();
    update();
}

std::string TCalClock::GetDate() const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%02d/%02d", year_, month_, day_);
    return buf;
}

std::string TCalClock::GetTime() const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour_, minute_);
    return buf;
}

bool TCalClock::GetTabStop() const
{
    // The tab stop is kept as the focus policy; turning it off leaves click focus, so a click
    // still selects a field.
    return focusPolicy() == Qt::StrongFocus;
}

void TCalClock::SetTabStop(bool on)
{
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---- painting ---------------------------------------------------------------

void TCalClock::DrawField(int left, int right, int textX, const std::string& text, bool date)
{
    QPainter p(&bmp_);
    // The box is filled anew, which erases the old digits and the divider across it; the text's
    // top sits at row 4 because the baseline is 4 plus the ascent.
    pxd::FillRect(p, left, 4, right, 37, pxd::Col(panelColor_));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pxd::PointsToPixels(22));
    p.setFont(font);
    p.setPen(pxd::Col(0x0000FF));
    const QFontMetrics fm(font);
    p.drawText(textX, 4 + fm.ascent(), QString::fromLatin1(text.c_str()));
    if (date)
        pxd::Line(p, 4, 20, 163, 20, pxd::Col(backPanelColor_));
    else
        pxd::Line(p, 174, 20, 257, 20, pxd::Col(backPanelColor_));
}

void TCalClock::DrawYear()
{
    DrawField(4, 73, 6, std::to_string(year_), true);
}

void TCalClock::DrawMonth()
{
    char buf[32];
    // Separators belong to the field text, so month 5 draws as .05 and minute 7 as :07.
    std::snprintf(buf, sizeof buf, ".%02d", month_);
    DrawField(74, 118, 74, buf, true);
}

void TCalClock::DrawDay()
{
    char buf[32];
    std::snprintf(buf, sizeof buf, ".%02d", day_);
    DrawField(119, 163, 119, buf, true);
}

void TCalClock::DrawHour()
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d", hour_);
    DrawField(174, 212, 177, buf, false);
}

void TCalClock::DrawMinute()
{
    char buf[32];
    std::snprintf(buf, sizeof buf, ":%02d", minute_);
    DrawField(213, 257, 215, buf, false);
}

void TCalClock::DrawAll()
{
    {
        // The painter lives in this block, so it has ended before the Draw* calls below open their
        // own painters on the same image.
        QPainter p(&bmp_);
        // The whole image first, so the last column and row are not left
        // undefined by the inclusive-exclusive frame below.
        p.fillRect(bmp_.rect(), pxd::Col(backColor_));
        pxd::Rectangle(p, 0, 0, 261, 41, pxd::Col(backColor_), pxd::Col(backColor_));
        // The panels' outlines are one design pixel wide at the scale; the
        // painter draws in design coordinates.
        const int lw = ui::LinePx(1, static_cast<int>(std::lround(scale_ * 100)));
        const auto panel = [&](int left, int right) {
            if (scale_ == 1) {
                pxd::RoundRect(p, left, 0, right, 41, 8, 8, pxd::Col(0x0000FF), pxd::Col(backPanelColor_));
                return;
            }
            // Pen width in design units. The path is inset by half a pen on each side, so the
            // stroke, centred on the path, stays inside left..right and 0..41.
            const double pw = lw / scale_;
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(pxd::Col(0x0000FF), pw));
            p.setBrush(pxd::Col(backPanelColor_));
            p.drawRoundedRect(QRectF(left + pw / 2, pw / 2, right - left - pw, 41 - pw), 4, 4);
            p.restore();
        };
        panel(0, 167);
        panel(170, 261);
        // The marker ignores the stepping direction. For the year, x0 = 36, so rows 1 to 3 span
        // 36..42, 37..41 and 38..40, a downward triangle that is mirrored on rows 39 to 37.
        const int x0 = MarkerX(std::abs(select_));
        if (x0 >= 0) {
            const QColor fc = pxd::Col(focusColor_);
            for (int i = 0; i < 3; ++i) {
                pxd::Line(p, x0 + i, i + 1, x0 + 6 - i, i + 1, fc);
                pxd::Line(p, x0 + i, 39 - i, x0 + 6 - i, 39 - i, fc);
            }
        }
    }
    DrawYear();
    DrawMonth();
    DrawDay();
    DrawHour();
    DrawMinute();
}

void TCalClock::SetScale(double scale)
{
    // Scales below 1 become 1; at 1.5 the widget becomes 393 x 63.
    scale_ = scale >= 1 ? scale : 1;
    resize(static_cast<int>(std::lround(kWidth * scale_)),
           static_cast<int>(std::lround(kHeight * scale_)));
    update();
}

void TCalClock::paintEvent(QPaintEvent*)
{
    // The image in device pixels; its painters draw at design coordinates.
    const double k = scale_ * devicePixelRatioF();
    const QSize want(static_cast<int>(std::lround(kWidth * k)),
                     static_cast<int>(std::lround(kHeight * k)));
    if (bmp_.size() != want) {
        bmp_ = QImage(want, QImage::Format_RGB32);
        bmp_.setDevicePixelRatio(k);
    }
    DrawAll();
    QPainter p(this);
    const QRectF shown(0, 0, kWidth * scale_, kHeight * scale_);
    if (width() > shown.width() || height() > shown.height())
        p.fillRect(rect(), pxd::Col(backColor_));
    p.drawImage(shown, bmp_);
}

// ---- input ------------------------------------------------------------------

void TCalClock::mousePressEvent(QMouseEvent* e)
{
    if (OnMouseDown)
        OnMouseDown(this);
    setFocus(Qt::MouseFocusReason);
    // Converted back to design coordinates so PosSts's fixed ranges hold at any scale: at scale 2
    // a press at (100, 10) becomes (50, 5), the year's upper half, giving +6.
    const QPoint pt = (e->position() / scale_).toPoint();
    select_ = PosSts(pt.x(), pt.y());
    if (select_ != 0) {
        Step(select_);
        StartRepeat();
        Change();
    }
    update();
    e->accept();
}

void TCalClock::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(this);
    timer_->stop();
    e->accept();
}

void TCalClock::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove)
        OnMouseMove(this);
    const QPoint pt = (e->position() / scale_).toPoint();
    if (PosSts(pt.x(), pt.y()) != 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    e->accept();
}

void TCalClock::keyPressEvent(QKeyEvent* e)
{
    int key = plat::VirtualKey(e);
    // The key is passed by reference, so the switch acts on whatever key the handler leaves; 0
    // matches no case.
    if (key != 0 && OnKeyDown)
        OnKeyDown(this, key, e->modifiers());
    switch (key) {
    // Left moves toward the year, the leftmost field: with no selection it picks the minute, and
    // the year is the limit. Right stops at the minute.
    case vk::Left:
        select_ = std::abs(select_);
        if (select_ == 0)
            select_ = 2;
        else if (select_ < 6)
            ++select_;
        break;
    case vk::Right:
        select_ = std::abs(select_);
        if (select_ > 2)
            --select_;
        break;
    case vk::Up:
        select_ = std::abs(select_);
        Step(select_);
        StartRepeat();
        Change();
        break;
    case vk::Down:
        select_ = -std::abs(select_);
        Step(select_);
        StartRepeat();
        Change();
        break;
    default:
        break;
    }
    update();
    e->accept();
}

void TCalClock::keyReleaseEvent(QKeyEvent* e)
{
    // Qt reports a release before every auto-repeated press; the key is
    // still held then, so the repeat goes on.
    if (e->isAutoRepeat()) {
        e->accept();
        return;
    }
    int key = plat::VirtualKey(e);
    if (key != 0 && OnKeyUp)
        OnKeyUp(this, key, e->modifiers());
    timer_->stop();
    e->accept();
}

void TCalClock::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (OnEnter)
        OnEnter(this);
    select_ = 2;
    update();
}

void TCalClock::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (OnExit)
        OnExit(this);
    select_ = 0;
    // Stopped here as well, so a repeat held by a key or button does not outlive the focus.
    timer_->stop();
    update();
}
