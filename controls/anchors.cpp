/*
 * Lays out child widgets by their anchors. Add records each widget's design rectangle, and Place
 * turns a rectangle plus anchors into bounds for a new client size. Apply moves widgets from their
 * present geometry by the change since current_. SetScale rebuilds every geometry from scaled
 * design rectangles and resets current_, so later Apply calls measure from that size.
 */
#include "controls/anchors.h"

#include "controls/ui_scale.h"

#include <QWidget>

#include <cmath>

void TAnchorLayout::Add(QWidget* w, const QRect& designBounds, int anchors)
{
    items_.push_back({w, designBounds, anchors});
    w->setGeometry(designBounds);
}

QRect TAnchorLayout::Place(const QRect& d, int anchors, QSize designSize, QSize size)
{
    const int dw = size.width() - designSize.width();
    const int dh = size.height() - designSize.height();
    int x = d.x(), y = d.y(), w = d.width(), h = d.height();
    const bool l = anchors & akLeft, r = anchors & akRight;
    const bool t = anchors & akTop, b = anchors & akBottom;
    // Example: design width 400 and client width 500 give dw = 100, so x 10 becomes 110 when
    // anchored right only and 60 when anchored to neither side.
    if (l && r)
        w += dw;
    else if (r)
        x += dw;
    else if (!l)
        x += dw / 2;
    if (t && b)
        h += dh;
    else if (b)
        y += dh;
    else if (!t)
        y += dh / 2;
    return QRect(x, y, w < 0 ? 0 : w, h < 0 ? 0 : h);
}

void TAnchorLayout::Apply(QSize size)
{
    if (size == current_)
        return;
    for (const Item& it : items_)
        it.widget->setGeometry(Place(it.widget->geometry(), it.anchors, current_, size));
    current_ = size;
}

QRect TAnchorLayout::DesignBounds(const QWidget* w) const
{
    for (const Item& it : items_)
        if (it.widget == w)
            return it.design;
    return QRect();
}

QRect TAnchorLayout::Scaled(const QRect& d, double scale)
{
    // The scale reaches ui::Px as a rounded percent, so 1.25 is passed as 125.
    return ui::Px(d, static_cast<int>(std::lround(scale * 100)));
}

void TAnchorLayout::SetScale(double scale, QSize size)
{
    scale_ = scale;
    const QSize design = Scaled(QRect(QPoint(0, 0), design_), scale).size();
    for (const Item& it : items_)
        it.widget->setGeometry(Place(Scaled(it.design, scale), it.anchors, design, size));
    current_ = size;
}
