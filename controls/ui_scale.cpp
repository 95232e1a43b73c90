/*
 * Keeps the program's single scale percent in a file-local value and turns design pixels into
 * layout pixels with it. The overloads that take a percent convert at a scale other than the
 * current one.
 */
#include "controls/ui_scale.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
int gPercent = kPercentMin;
} // namespace

int Percent()
{
    return gPercent;
}

void SetPercent(int percent)
{
    gPercent = std::max(kPercentMin, percent);
}

double Scale()
{
    return gPercent / 100.0;
}

int Px(int design, int percent)
{
    // std::lround takes halves away from zero: 5 at 150 % is 7.5, giving 8.
    return percent == kPercentMin ? design
                                  : static_cast<int>(std::lround(design * percent / 100.0));
}

int Px(int design)
{
    return Px(design, gPercent);
}

QPoint Px(const QPoint& design)
{
    return QPoint(Px(design.x()), Px(design.y()));
}

QSize Px(const QSize& design)
{
    return QSize(Px(design.width()), Px(design.height()));
}

QRect Px(const QRect& design, int percent)
{
    const int l = Px(design.x(), percent), t = Px(design.y(), percent);
    // Both edges are rounded and the width is their difference: x 3, width 3 at 150 % gives left 5
    // and right 9, so a neighbour starting at design 6 also starts at 9.
    return QRect(l, t, Px(design.x() + design.width(), percent) - l,
                 Px(design.y() + design.height(), percent) - t);
}

QRect Px(const QRect& design)
{
    return Px(design, gPercent);
}

int LinePx(int design, int percent)
{
    if (design <= 0)
        return design;
    return std::max(1, Px(design, percent));
}

int LinePx(int design)
{
    return LinePx(design, gPercent);
}

} // namespace ui
