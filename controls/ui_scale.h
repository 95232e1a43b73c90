#pragma once
// The user's scale of the program's window parts (the window's Ctrl++ and
// Ctrl+-): one value for the whole program, set by the planetarium window
// and read by the dialogs, the boxes and the controls' frame lines.
//
// Sizes are written in design pixels (the look at 100 %) and turned into
// layout pixels here: a size times the scale, rounded half up. At 100 %
// every size is exactly its design size.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

constexpr int kPercentMin = 100;

// The scale in percent (100 unless the window set another).
int Percent();
// Sets the scale; values below 100 give 100.
void SetPercent(int percent);
// The scale as a factor (1.0 at 100 %).
double Scale();

// A design length at a scale, rounded half up.
int Px(int design, int percent);
// A design length at the current scale.
int Px(int design);
QPoint Px(const QPoint& design);
QSize Px(const QSize& design);
// A design rectangle at the current scale, its edges rounded, so that
// rectangles that meet at design size still meet.
QRect Px(const QRect& design);
QRect Px(const QRect& design, int percent);

// The width of a line drawn `design` pixels wide: its design width at the
// scale, rounded half up and at least 1 (2 at 150 % and 200 %, 1 at 125 %);
// 0 stays 0 (no line).
int LinePx(int design, int percent);
int LinePx(int design = 1);

} // namespace ui
