/*
 * Draws a vertical scroll bar and turns mouse input into Value changes. refresh derives the
 * thumb's top and length from Value, Min, Max, PageSize, the widget height and the arrow box
 * height, and each setter of those values calls it, as does a resize; PosSts classifies a y
 * position against that thumb. A press records the area and a step and starts the repeat timer,
 * whose ticks apply the step through upDown until the thumb reaches the pointer. Moves either drag
 * the thumb or only track the pointer, and release stops everything. Each Value change goes
 * through Change, which calls OnChange.
 */
#include "controls/flatscroll.h"

#include "controls/pixeldraw.h"
#include "controls/ui_scale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

// Written at the end of each repeat tick; the next tick compares it with the pointer to see which
// way the pointer has moved.
int TFlatScroll::prevTickY_ = 0;

namespace {

// A real value truncated toward zero and kept inside int.
int TruncToInt(double v)
{
    // A NaN compares unequal to itself and gives 0; clamping before the cast keeps the conversion
    // defined for infinities and huge values.
    if (!(v == v))
        return 0;
    v = std::clamp(v, double(INT_MIN), double(INT_MAX));
    return static_cast<int>(std::trunc(v));
}

// Pixel quantities are kept far inside int so that sums of a few of them
// cannot overflow, whatever values the owner stores.
constexpr int kPixelLimit = 1 << 26;

int TruncToPixel(double v)
{
    return std::clamp(TruncToInt(v), -kPixelLimit, kPixelLimit);
}

int ClampValue(long long v, int lo, int hi)
{
    // With Min above Max the lower bound wins, as the value is first held
    // at or below Max and then at or above Min.
    if (v > hi)
        v = hi;
    if (v < lo)
        v = lo;
    // Both bounds are ints, so the narrowing cast cannot lose the value.
    return static_cast<int>(v);
}

} // namespace

TFlatScroll::TFlatScroll(QWidget* parent) : QWidget(parent)
{
    // The paint fills the whole widget, so no background erase is needed; mouse tracking delivers
    // moves with no button held, which keeps pointerY_ current for the repeat ticks.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("repeat"));
    connect(timer_, &QTimer::timeout, this, [this] { repeat(); });
    resize(sizeHint());
    // Computes the thumb for the default size before the first paint.
    refresh();
}

TFlatScroll::~TFlatScroll() = default;

int TFlatScroll::Sc() const
{
    return std::clamp(scHeight_, -kPixelLimit, kPixelLimit);
}

void TFlatScroll::Change()
{
    if (OnChange)
        OnChange(this);
}

void TFlatScroll::refresh()
{
    const int h = height();
    const int s = Sc();
    // t is the trough length between the arrow boxes. Example with the defaults (height 163,
    // ScHeight 14, range 0..32000, PageSize 1000): t = 137, the thumb length 137*1000/32001
    // truncates to 4 and is raised to 6, and Value 0 puts its top at 14.
    const int t = h - 2 * s + 2;
    const long long span = static_cast<long long>(max_) - min_;
    // Only a real range gives a proportional thumb; an empty or reversed
    // range (Min >= Max) shows the thumb over the whole trough.
    if (span > 0 && pageSize_ < span + 1) {
        barTop_ = TruncToPixel(s + double(t) * (double(value_) - min_) / double(span));
        barLen_ = TruncToPixel(double(t) * pageSize_ / double(span + 1));
    } else {
        barTop_ = s;
        barLen_ = t;
    }
    // The minimum of 6 comes first, so a trough shorter than 6 still caps the thumb at t.
    barLen_ = std::max(barLen_, 6);
    barLen_ = std::min(barLen_, t);
    // Keeps the thumb's bottom row above the lower arrow box, which starts at h - s + 1. With the
    // defaults and Value 32000 the top would be 151; it is pulled back to 163 - 6 - 14 + 1 = 144,
    // so the thumb ends at row 149.
    if (static_cast<long long>(barTop_) + barLen_ - 1 >= h - s + 1)
        barTop_ = h - barLen_ - s + 1;
    update();
}

void TFlatScroll::upDown(int delta)
{
    // The sum is taken in long long so that a Value near INT_MAX plus a step cannot overflow
    // before clamping.
    value_ = ClampValue(static_cast<long long>(value_) + delta, min_, max_);
    Change();
}

int TFlatScroll::PosSts(int y) const
{
    const int h = height();
    const int s = Sc();
    // Everything above the trough, the outer top row included, is the
    // upper arrow.
    if (y <= s)
        return -1;
    if (y < barTop_)
        return -2;
    if (y >= barTop_ && static_cast<long long>(y) <= static_cast<long long>(barTop_) + barLen_ - 1)
        return 0;
    // Row h - s + 1, the top of the lower arrow box, still counts as trough below the thumb; the
    // thumb test comes first, so an overlapping thumb wins.
    if (y > h - s + 1)
        return 1;
    return 2;
}

void TFlatScroll::repeat()
{
    // The first tick, after Time1st, switches the timer to the repeat rate.
    if (timer_->interval() == time1st_)
        timer_->setInterval(timeRep_);
    const int y = pointerY_;
    const int t = barTop_;
    switch (area_) {
    case -1:
    case -2:
        // Paging up continues while the pointer is at or above the thumb top. Once the thumb has
        // passed it, step_ becomes 0; on a later tick, if the pointer has moved down since the
        // previous one, the direction flips to the area below with a positive step.
        if (y <= t) {
            step_ = area_ == -1 ? -smallChange_ : -largeChange_;
        } else if (step_ == 0 && prevTickY_ < y) {
            step_ = area_ == -1 ? smallChange_ : largeChange_;
            area_ = -area_;
        } else {
            step_ = 0;
        }
        break;
    case 1:
    case 2:
        // Mirror of the upper case: paging down continues while the pointer is at or below the
        // thumb top, and reverses upward only after a stop and a pointer move up.
        if (y >= t) {
            step_ = area_ == 1 ? smallChange_ : largeChange_;
        } else if (step_ == 0 && prevTickY_ > y) {
            step_ = area_ == 1 ? -smallChange_ : -largeChange_;
            area_ = -area_;
        } else {
            step_ = 0;
        }
        break;
    default:
        break;
    }
    // A zero step still calls Change through upDown.
    upDown(step_);
    prevTickY_ = y;
    refresh();
}

void TFlatScroll::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const int s = Sc();
    QPainter p(this);
    const QColor frame = pxd::Col(colorFrame_);
    const QBrush back(pxd::Col(colorBack_));
    // Outlines one design pixel wide, at the user scale.
    const int lw = ui::LinePx();
    // Draws a rectangle and, at line widths above one pixel, thickens its outline to the scaled
    // width.
    const auto box = [&](int left, int top, int right, int bottom, const QColor& pen, const QBrush& brush) {
        pxd::Rectangle(p, left, top, right, bottom, pen, brush);
        if (lw > 1)
            pxd::Frame(p, left, top, right, bottom, lw, pen);
    };
    // The whole bar first, then the upper and lower arrow boxes over it.
    box(0, 0, w, h, frame, back);
    box(0, 0, w, s, frame, back);
    box(0, h - s + 1, w, h, frame, back);

    // a insets the arrow base from the sides. With width 16 and ScHeight 14: a = 3, and the upper
    // arrow has its tip at (8, 2) and its base from (3, 10) to (13, 10); the lower one is the same
    // shape mirrored at the bottom.
    const int a = w / 5;
    const QColor arrow = pxd::Col(colorArrow_);
    const QBrush arrowB(pxd::Col(colorArrowB_));
    pxd::Polygon(p,
                 {QPoint(w / 2, h - s / 5 - 1), QPoint(w - a, h - (s / 6) * 5 - 1),
                  QPoint(a, h - (s / 6) * 5 - 1)},
                 arrow, arrowB);
    pxd::Polygon(p, {QPoint(w / 2, s / 5), QPoint(a, (s / 6) * 5), QPoint(w - a, (s / 6) * 5)},
                 arrow, arrowB);

    // The thumb is inset one pixel from each side.
    box(1, barTop_, w - 1, barTop_ + barLen_, pxd::Col(colorBar_), QBrush(pxd::Col(colorBarB_)));
}

void TFlatScroll::mousePressEvent(QMouseEvent* e)
{
    const int y = e->position().toPoint().y();
    // OnMouseDown runs before the hit test and the Value step.
    if (OnMouseDown)
        OnMouseDown(this);
    area_ = PosSts(y);
    switch (area_) {
    case -1: step_ = -smallChange_; break;
    case -2: step_ = -largeChange_; break;
    case 1: step_ = smallChange_; break;
    case 2: step_ = largeChange_; break;
    default: step_ = 0; break;
    }
    // Only arrows and trough repeat; a press on the thumb starts a drag instead.
    if (area_ != 0) {
        timer_->setInterval(time1st_);
        timer_->start();
    }
    pressed_ = true;
    pressY_ = pointerY_ = y;
    // The press position and the thumb top at that moment are the reference for the drag in
    // mouseMoveEvent.
    pressBarTop_ = barTop_;
    // The first step is applied at once, before any tick.
    upDown(step_);
    refresh();
    e->accept();
}

void TFlatScroll::mouseMoveEvent(QMouseEvent* e)
{
    const int y = e->position().toPoint().y();
    const int s = Sc();
    // d is the thumb's free run, the trough length minus the thumb length; zero would divide by
    // zero, so such a move is dropped, pointer tracking included.
    const int d = height() - 2 * s - barLen_ + 2;
    if (d == 0)
        return;
    if (pressed_ && area_ == 0) {
        // The thumb's offset in its free run gives the value; the range
        // starts at Min.
        const double frac = (double(y) - pressY_ + pressBarTop_ - s) / double(d);
        // Example with height 163, ScHeight 14 and thumb length 6: d = 131; pressed at 50 on a
        // thumb at 14 and moved to 115, frac = 65/131, about 0.496, and Value = trunc(0.496 *
        // 32000) = 15877 for the range 0..32000.
        const long long v =
            static_cast<long long>(min_) + TruncToInt(frac * (double(max_) - double(min_)));
        value_ = ClampValue(v, min_, max_);
    }
    // Change and refresh run on every move, pressed or not.
    pointerY_ = y;
    Change();
    refresh();
    e->accept();
}

void TFlatScroll::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(this);
    timer_->stop();
    // With pressed_ false, later moves no longer drag.
    pressed_ = false;
    step_ = 0;
    area_ = 0;
    e->accept();
}

void TFlatScroll::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The thumb depends on the height, so it is recomputed after every resize.
    refresh();
}
