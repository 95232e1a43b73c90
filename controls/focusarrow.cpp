/*
 * Paints a filled triangle whose corners Triangle computes from the direction and the control's
 * size; nothing is drawn for a hidden control or for a direction outside 1..8.
 */
#include "controls/focusarrow.h"

#include "controls/pixeldraw.h"

#include <QPainter>

TFocusArrow::TFocusArrow(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

TFocusArrow::~TFocusArrow() = default;

std::vector<QPoint> TFocusArrow::Triangle(int direction, int w, int h)
{
    // a and b are the last column and row. For a 12 x 12 control, direction 1 gives (0, 8), (5,
    // 0), (11, 8): a base two thirds of the way down and the tip at the top centre.
    const int a = w - 1;
    const int b = h - 1;
    switch (direction) {
    case 1: return {{0, b - b / 3}, {a / 2, 0}, {a, b - b / 3}};
    case 2: return {{a / 5, 0}, {a, 0}, {a, b - b / 5}};
    case 3: return {{a / 3, 0}, {a, b / 2}, {a / 3, b}};
    case 4: return {{a, b / 5}, {a, b}, {a / 5, b}};
    case 5: return {{a, b / 3}, {a / 2, b}, {0, b / 3}};
    case 6: return {{a - a / 5, b}, {0, b}, {0, b / 5}};
    case 7: return {{a - a / 3, b}, {0, b / 2}, {a - a / 3, 0}};
    case 8: return {{0, b - b / 5}, {0, 0}, {a - a / 5, 0}};
    default: return {};
    }
}

void TFocusArrow::paintEvent(QPaintEvent*)
{
    // The control's own Visible flag; a hidden arrow draws nothing even
    // when its owner is rendered off screen.
    if (isHidden())
        return;
    const std::vector<QPoint> pts = Triangle(direction_, width(), height());
    if (pts.empty())
        return;
    QPainter p(this);
    pxd::Polygon(p, pts, pxd::Col(arrowColor_), QBrush(pxd::Col(arrowColorB_)));
}
