/*
 * Paints a framed, filled label whose caption is either text or an arrow glyph, placed by margins
 * and alignment, and reports mouse events unless locked. With AutoSize on, AdjustBounds sizes the
 * widget to the caption's extent plus the four margins; it runs on caption, margin, AutoSize and
 * font changes and again at the start of each paint. The lock flag switches text, body and frame
 * to their locked colours and silences the mouse handlers.
 */
#include "controls/framelabel.h"

#include "controls/pixeldraw.h"
#include "controls/ui_scale.h"
#include "platform/textconv.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Margins as used in pixel sums: held far inside int so that no sum of a
// few of them overflows, whatever the owner stores.
int Mg(int v)
{
    // Clamping to plus or minus 1 << 26 keeps the sum of a text extent and two margins within int.
    constexpr int kLimit = 1 << 26;
    return std::clamp(v, -kLimit, kLimit);
}

} // namespace

TFrameLabel::TFrameLabel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    AdjustBounds();
}

TFrameLabel::~TFrameLabel() = default;

QString TFrameLabel::CaptionText() const
{
    // The stored bytes are code page 1252; they are converted to UTF-8 before becoming a QString.
    return QString::fromStdString(plat::Cp1252ToUtf8(caption_));
}

QSize TFrameLabel::TextExtent() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(CaptionText()), fm.height());
}

void TFrameLabel::AdjustBounds()
{
    if (!autoSize_)
        return;
    const QSize t = TextExtent();
    // Example: a 40 x 16 caption with margins of 2 on every side gives 44 x 20.
    const QSize want(t.width() + Mg(mgnLeft_) + Mg(mgnRight_),
                     t.height() + Mg(mgnTop_) + Mg(mgnBottom_));
    // Resizing only on a real change avoids a resize, and its events, on each paint.
    if (size() != want)
        resize(want);
}

void TFrameLabel::SetCap(const std::string& cap)
{
    caption_ = cap;
    AdjustBounds();
    update();
}

// Margins only take effect on the next painting; with AutoSize the size
// follows right away so that owners can lay the label out.
void TFrameLabel::SetML(int v)
{
    mgnLeft_ = v;
    AdjustBounds();
}

void TFrameLabel::SetMR(int v)
{
    mgnRight_ = v;
    AdjustBounds();
}

void TFrameLabel::SetMT(int v)
{
    mgnTop_ = v;
    AdjustBounds();
}

void TFrameLabel::SetMB(int v)
{
    mgnBottom_ = v;
    AdjustBounds();
}

void TFrameLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    AdjustBounds();
    update();
}

void TFrameLabel::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        AdjustBounds();
        update();
    }
}

void TFrameLabel::paintEvent(QPaintEvent*)
{
    // Brings the size up to date before it is read, so a font or caption change since the last
    // layout is reflected.
    AdjustBounds();
    const int w = width();
    const int h = height();
    const int mgnLeft = Mg(mgnLeft_), mgnRight = Mg(mgnRight_);
    const int mgnTop = Mg(mgnTop_), mgnBottom = Mg(mgnBottom_);
    int innerW = w - mgnLeft - mgnRight;
    int innerH = h - mgnTop - mgnBottom;
    const QSize text = TextExtent();
    // With AutoSize the inner area is exactly the text extent.
    if (autoSize_) {
        innerW = text.width();
        innerH = text.height();
    }
    const QColor textColor = pxd::Col(lock_ ? colorTextLk_ : fontColor_);
    const QBrush body(pxd::Col(lock_ ? colorBodyLk_ : colorBody_), bodyStyle_);

    QPainter p(this);
    // The body stops one pixel short of each edge, inside the frame.
    pxd::FillRect(p, 1, 1, w - 1, h - 1, body);

    // Any caption not starting with '@', the empty one included, takes the text path.
    if (caption_.empty() || caption_[0] != '@') {
        int x = 0;
        switch (alignment_) {
        case taLeftJustify: x = mgnLeft + 1; break;
        case taRightJustify: x = w - text.width() - mgnRight - 1; break;
        // Example for centring: width 60, margins of 2 and a 40-pixel caption give innerW 56 and x
        // = 28 + 2 - 20 = 10.
        case taCenter: x = innerW / 2 + mgnLeft - text.width() / 2; break;
        }
        int y = 0;
        // A vertical alignment other than -1, 0 or 1 leaves y at 0.
        if (alignmentV_ == -1)
            y = mgnTop + 1;
        else if (alignmentV_ == 0)
            y = innerH / 2 + mgnTop - text.height() / 2;
        else if (alignmentV_ == 1)
            y = h - text.height() - mgnBottom - 1;
        if (!caption_.empty()) {
            const QFontMetrics fm(font());
            p.setFont(font());
            p.setPen(textColor);
            // drawText takes a baseline, so adding the ascent turns the top y into it.
            p.drawText(x, y + fm.ascent(), CaptionText());
        }
    } else {
        // The glyph is 11 x 11 design pixels, drawn at the user scale.
        const int g11 = ui::Px(11), g5 = ui::Px(5);
        int x0 = 0;
        switch (alignment_) {
        case taLeftJustify: x0 = mgnLeft + 1; break;
        case taRightJustify: x0 = w - mgnRight - g11; break;
        case taCenter: x0 = w / 2 + mgnLeft - g5; break;
        }
        int y0 = 0;
        if (alignmentV_ == -1)
            y0 = mgnTop + 1;
        else if (alignmentV_ == 0)
            y0 = h / 2 + mgnTop - g5;
        else if (alignmentV_ == 1)
            y0 = h - mgnBottom - g11;
        p.save();
        // At any scale other than the minimum, the painter is moved to the glyph's origin and
        // scaled, so the pixel calls below stay in 11-unit design coordinates from 0.
        if (ui::Percent() != ui::kPercentMin) {
            p.translate(x0, y0);
            p.scale(ui::Scale(), ui::Scale());
            x0 = y0 = 0;
        }
        // A bare "@" gives kind '\0' and, like any letter other than L, R, U or D, draws no glyph,
        // though body and frame are still painted.
        const char kind = caption_.size() > 1 ? caption_[1] : '\0';
        const QColor& c = textColor;
        switch (kind) {
        case 'L':
            // Each arrow is an 11-pixel shaft along the middle row or column with a two-step head
            // of four pixels near one end.
            pxd::Line(p, x0, y0 + 5, x0 + 10, y0 + 5, c);
            pxd::Pixel(p, x0 + 1, y0 + 4, c);
            pxd::Pixel(p, x0 + 1, y0 + 6, c);
            pxd::Pixel(p, x0 + 2, y0 + 3, c);
            pxd::Pixel(p, x0 + 2, y0 + 7, c);
            break;
        case 'R':
            pxd::Line(p, x0, y0 + 5, x0 + 10, y0 + 5, c);
            pxd::Pixel(p, x0 + 8, y0 + 4, c);
            pxd::Pixel(p, x0 + 8, y0 + 6, c);
            pxd::Pixel(p, x0 + 7, y0 + 3, c);
            pxd::Pixel(p, x0 + 7, y0 + 7, c);
            break;
        case 'U':
            pxd::Line(p, x0 + 5, y0, x0 + 5, y0 + 10, c);
            pxd::Pixel(p, x0 + 4, y0 + 1, c);
            pxd::Pixel(p, x0 + 6, y0 + 1, c);
            pxd::Pixel(p, x0 + 3, y0 + 2, c);
            pxd::Pixel(p, x0 + 7, y0 + 2, c);
            break;
        case 'D':
            pxd::Line(p, x0 + 5, y0, x0 + 5, y0 + 10, c);
            pxd::Pixel(p, x0 + 4, y0 + 8, c);
            pxd::Pixel(p, x0 + 6, y0 + 8, c);
            pxd::Pixel(p, x0 + 3, y0 + 7, c);
            pxd::Pixel(p, x0 + 7, y0 + 7, c);
            break;
        default:
            break;
        }
        // Restoring drops the translation and scale before the frame, which is drawn in widget
        // pixels.
        p.restore();
    }

    // The frame: one design pixel wide, at the user scale.
    pxd::Frame(p, 0, 0, w, h, ui::LinePx(), pxd::Col(lock_ ? colorFrameLk_ : colorFrame_));
}

void TFrameLabel::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    // A locked label still accepts the event, so it does not pass to the parent either.
    if (!lock_ && OnMouseDown)
        OnMouseDown(this, e->button(), e->modifiers(), pt.x(), pt.y());
    e->accept();
}

void TFrameLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (!lock_ && OnMouseUp)
        OnMouseUp(this, e->button(), e->modifiers(), pt.x(), pt.y());
    e->accept();
}

void TFrameLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    // Moves report the buttons held, not the one that changed.
    if (!lock_ && OnMouseMove)
        OnMouseMove(this, e->buttons(), e->modifiers(), pt.x(), pt.y());
    e->accept();
}
