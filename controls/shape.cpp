/*
 * Paints the TShape outline, optional body and corner brackets, and the TImageBox picture, and
 * passes mouse presses, releases and moves to the owner's callbacks in widget coordinates. Colours
 * are held as 0x00BBGGRR integers and unpacked by ColourOf. The pen width goes through ui::LinePx
 * on every paint, so a new user scale shows at the next repaint.
 */
#include "controls/shape.h"

#include "controls/ui_scale.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

QColor ColourOf(int bgr)
{
    // The low byte is red, the next green, the third blue, and the top byte is ignored; e.g.
    // 0x000080 gives QColor(128, 0, 0).
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the background first, so where the shape has no body the parent's painting
    // shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    // Tracking makes move events, and with them OnMouseMove, arrive with no button held.
    setMouseTracking(true);
}

TShape::~TShape() = default;

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The pen's width is in design pixels: at the user scale it is wider.
    const int penWidth = ui::LinePx(penWidth_);
    QPen pen(ColourOf(penColor_));
    pen.setWidth(penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    // A design width of 0 or below leaves a scaled width of 0 or below, and then no outline is
    // drawn.
    p.setPen(penWidth > 0 ? pen : QPen(Qt::NoPen));
    p.setBrush(brushColor_ >= 0 ? QBrush(ColourOf(brushColor_)) : QBrush(Qt::NoBrush));
    // The outline lies inside the control, as a frame of its bounds.
    const int half = penWidth / 2;
    // An odd width pulls the right and bottom edges in one pixel more than an even one: width 2
    // gives half 1 and adjusted(1, 1, -1, -1), width 3 gives adjusted(1, 1, -2, -2).
    const QRect r = rect().adjusted(half, half, -half - 1 + (penWidth % 2 == 0 ? 1 : 0),
                                    -half - 1 + (penWidth % 2 == 0 ? 1 : 0));
    switch (shape_) {
    case stCircle: p.drawEllipse(r); break;
    case stRoundRect: p.drawRoundedRect(r, ui::Px(4), ui::Px(4)); break;
    default: p.drawRect(r); break;
    }
    if (cornerColor_ >= 0) {
        // Each bracket a third of the side long, a sixth in from the edges,
        // lines a twelfth of the side wide (at least one pixel).
        const int side = std::min(width(), height());
        // For a 60×40 control: side 40, inset 6, arm length 13, arm width 3.
        const int in = side / 6, len = std::max(2, side / 3), w = std::max(1, side / 12);
        const QColor c = ColourOf(cornerColor_);
        const int l = in, t = in, rgt = width() - in, btm = height() - in;
        // Each entry is a corner point and the directions its two arms run in; a -1 makes the arm
        // reach left or up, so its start moves back by its length or width.
        for (const auto& [x, y, dx, dy] : {std::array<int, 4>{l, t, 1, 1}, {rgt, t, -1, 1},
                                            {l, btm, 1, -1}, {rgt, btm, -1, -1}}) {
            const int x0 = dx > 0 ? x : x - len, y0 = dy > 0 ? y : y - w;
            p.fillRect(QRect(x0, y0, len, w), c);
            const int x1 = dx > 0 ? x : x - w, y1 = dy > 0 ? y : y - len;
            p.fillRect(QRect(x1, y1, w, len), c);
        }
    }
}

void TShape::mousePressEvent(QMouseEvent* e)
{
    if (OnMouseDown)
        OnMouseDown(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                    e->position().toPoint().y());
}

void TShape::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                  e->position().toPoint().y());
}

void TShape::mouseMoveEvent(QMouseEvent* e)
{
    // Moves pass every button held, while press and release pass only the button that changed.
    if (OnMouseMove)
        OnMouseMove(this, e->buttons(), e->modifiers(), e->position().toPoint().x(),
                    e->position().toPoint().y());
}

TImageBox::TImageBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TImageBox::~TImageBox() = default;

void TImageBox::SetImage(const QImage& img)
{
    image_ = img;
    update();
}

void TImageBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The black fill is needed because WA_OpaquePaintEvent tells Qt this widget paints every
    // pixel; the image is drawn unscaled at the top left, so anything beyond it stays black.
    p.fillRect(rect(), Qt::black);
    if (!image_.isNull())
        p.drawImage(0, 0, image_);
}

void TImageBox::mousePressEvent(QMouseEvent* e)
{
    if (OnMouseDown)
        OnMouseDown(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                    e->position().toPoint().y());
}
