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

constexpr int kButtonW = 37, kWideButtonW = 49, kButtonH = 17;
constexpr int kTextPx = 15, kButtonPx = 13;

} // namespace

TfrmVmMes::TfrmVmMes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Orvane III"));
    look::PaintRedOnBlack(*this);

    labMes = new QLabel(this);
    labMes->setFont(look::MessageFont(kTextPx));
    labMes->setTextFormat(Qt::PlainText);
    labMes->move(4, 4);
    QPalette pal = labMes->palette();
    pal.setColor(QPalette::WindowText, pxd::Col(look::kRed));
    labMes->setPalette(pal);

    const QFont bf = look::ArialPx(kButtonPx);
    auto button = [&](TFrameLabel*& b, const char* caption, int w, int result) {
        b = new TFrameLabel(this);
        look::StyleButton(*b, caption, bf, w, kButtonH);
        b->OnMouseDown = [this, result](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            ButtonDown(result);
        };
        b->hide();
    };
    button(flbYes, "Yes", kButtonW, mrYes);
    button(flbNo, "No", kButtonW, mrNo);
    button(flbOk, "OK", kButtonW, mrOk);
    button(flbCancel, "Cancel", kWideButtonW, mrCancel);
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
        W = std::max(L + 20, flbNo->width() + flbYes->width() + 50);
        flbYes->move(W / 2 - flbYes->width() - 10, 0);
        flbNo->move(W / 2 + 10, 0);
        break;
    case kOk:
        W = std::max(L + 20, flbOk->width() + 30);
        flbOk->move(W / 2 - flbOk->width() / 2, 0);
        break;
    default:
        W = std::max(L + 20, flbOk->width() + flbCancel->width() + 50);
        flbOk->move(W / 2 - flbOk->width() - 10, 0);
        flbCancel->move(W / 2 + 10, 0);
        break;
    }
    const int H = labMes->height() + 40;
    setFixedSize(W, H);
    auto place = [H](TFrameLabel* b) {
        b->move(b->x(), H - 6 - b->height());
        b->show();
    };
    switch (type) {
    case kYesNo: place(flbYes); place(flbNo); break;
    case kOk: place(flbOk); break;
    default: place(flbOk); place(flbCancel); break;
    }
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - W) / 2, g.y() + (g.height() - H) / 2);
    }
}

void TfrmVmMes::ButtonDown(int result)
{
    result_ = result;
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
    pxd::Rectangle(p, 0, 0, width(), height(), pxd::Col(look::kRed), Qt::NoBrush);
    pxd::Rectangle(p, 2, 2, width() - 2, height() - 2, pxd::Col(look::kMaroon), Qt::NoBrush);
}
