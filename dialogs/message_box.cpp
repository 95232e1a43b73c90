/*
 * A frameless modal message box whose text and type are set before each showing and whose layout
 * is rebuilt on every show. Show stores both, runs the box through look::ExecFor and returns the
 * result left by the pressed button. FormShow, called from showEvent, rescales the label and the
 * four buttons, shows only the buttons the type needs, sizes the box around the text and centres
 * it on the primary screen. Only ButtonDown can close the box: it sets closing_ before done(), and
 * closeEvent and reject refuse while closing_ is false, which each showing resets.
 */
#include "dialogs/message_box.h"

#include "controls/framelabel.h"
#include "controls/pixeldraw.h"
#include "dialogs/look.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// Sizes are in design pixels, scaled with Px; Cancel is wider than the other buttons.
constexpr int kButtonW = 37, kWideButtonW = 49, kButtonH = 17;
constexpr int kTextPx = 15, kButtonPx = 13;

using ui::Px;

} // namespace

TfrmVmMes::TfrmVmMes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Orvane III"));
    look::PaintRedOnBlack(*this);

    labMes = new QLabel(this);
    labMes->setTextFormat(Qt::PlainText);
    QPalette pal = labMes->palette();
    pal.setColor(QPalette::WindowText, pxd::Col(look::kRed));
    labMes->setPalette(pal);

    // Each button passes its own result code to ButtonDown and stays hidden until FormShow places
    // it.
    auto button = [&](TFrameLabel*& b, const char* caption, int result) {
        b = new TFrameLabel(this);
        b->SetCap(caption);
        b->OnMouseDown = [this, result](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            ButtonDown(result);
        };
        b->hide();
    };
    button(flbYes, "Yes", mrYes);
    button(flbNo, "No", mrNo);
    button(flbOk, "OK", mrOk);
    button(flbCancel, "Cancel", mrCancel);
    ApplyScale();
}

// The box is made once and shown many times: each showing takes the user
// scale of the moment.
void TfrmVmMes::ApplyScale()
{
    labMes->setFont(look::MessageFont(kTextPx));
    labMes->move(Px(4), Px(4));
    const QFont bf = look::ArialPx(kButtonPx);
    for (TFrameLabel* b : {flbYes, flbNo, flbOk, flbCancel})
        look::StyleButton(*b, b->GetCap().c_str(), bf, Px(b == flbCancel ? kWideButtonW : kButtonW),
                          Px(kButtonH));
}

TfrmVmMes::~TfrmVmMes() = default;

void TfrmVmMes::SetMessage(int type, const QString& text)
{
    type_ = type;
    text_ = text;
}

int TfrmVmMes::Show(const QString& text, int type)
{
    SetMessage(type, text);
    look::ExecFor(*this);
    // Returns the stored result, not exec()'s value.
    return GetResult();
}

void TfrmVmMes::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TfrmVmMes::FormShow()
{
    closing_ = false;
    ApplyScale();
    for (TFrameLabel* b : {flbYes, flbNo, flbOk, flbCancel})
        b->hide();
    // Line breaks arrive as CR LF; the label breaks lines at LF.
    QString shown = text_;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    labMes->setText(shown);
    labMes->adjustSize();
    const int L = labMes->width();

    // A box without buttons could never close: any other type shows OK.
    const int type = (type_ >= kYesNo && type_ <= kOkCancel) ? type_ : kOk;
    int W = 0;
    switch (type) {
    case kYesNo:
        W = std::max(L + Px(20), flbNo->width() + flbYes->width() + Px(50));
        flbYes->move(W / 2 - flbYes->width() - Px(10), 0);
        flbNo->move(W / 2 + Px(10), 0);
        break;
    case kOk:
        // Width is the larger of text plus margins and buttons plus gaps. Where Px(n) is n, a
        // 100-pixel text with a 37-pixel OK gives W = max(120, 67) = 120, and OK sits at 60 - 18 =
        // 42.
        W = std::max(L + Px(20), flbOk->width() + Px(30));
        flbOk->move(W / 2 - flbOk->width() / 2, 0);
        break;
    // Covers kOkCancel and any other type in the accepted range.
    default:
        W = std::max(L + Px(20), flbOk->width() + flbCancel->width() + Px(50));
        flbOk->move(W / 2 - flbOk->width() - Px(10), 0);
        flbCancel->move(W / 2 + Px(10), 0);
        break;
    }
    // The 40 pixels below the text hold the button row; place() changes only each button's y.
    const int H = labMes->height() + Px(40);
    setFixedSize(W, H);
    auto place = [H](TFrameLabel* b) {
        b->move(b->x(), H - Px(6) - b->height());
        b->show();
    };
    switch (type) {
    case kYesNo: place(flbYes); place(flbNo); break;
    case kOk: place(flbOk); break;
    default: place(flbOk); place(flbCancel); break;
    }
    // If there is no primary screen, the box keeps its position.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - W) / 2, g.y() + (g.height() - H) / 2);
    }
}

void TfrmVmMes::ButtonDown(int result)
{
    result_ = result;
    // Set before done() so that the close and reject that follow are let through.
    closing_ = true;
    done(result);
}

void TfrmVmMes::closeEvent(QCloseEvent* e)
{
    if (closing_)
        e->accept();
    else
        e->ignore();
}

void TfrmVmMes::reject()
{
    // Escape and the window system's close request do not close the box.
    if (closing_)
        QDialog::reject();
}

void TfrmVmMes::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // shpFrame: red outline over the whole box; shpFrame2: maroon, 2 pixels in.
    const int lw = ui::LinePx(), in = Px(2);
    pxd::Frame(p, 0, 0, width(), height(), lw, pxd::Col(look::kRed));
    pxd::Frame(p, in, in, width() - in, height() - in, lw, pxd::Col(look::kMaroon));
}
