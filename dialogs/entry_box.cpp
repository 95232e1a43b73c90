/*
 * Builds the TEntryBox's caption, field, match list and message line once in the constructor; Open
 * then clears and rescales them for each use. Fit stacks the parts top to bottom and sizes the
 * frame to what is shown, and it runs after each change of content (Open, SetRows, SetMessage).
 * Keys reach the box through an event filter on the field, so the field keeps the keyboard while
 * Up and Down move the list's current row, and Take hands the text and that row to onTake.
 */
#include "dialogs/entry_box.h"

#include "controls/pixeldraw.h"
#include "dialogs/look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace {

constexpr int kPad = 4;
constexpr int kFieldH = 22;
constexpr int kRowH = 18;
constexpr int kMaxWidth = 420;

using ui::Px;

} // namespace

TEntryBox::TEntryBox(QWidget* parent, const QString& caption) : QFrame(parent)
{
    look::PaintRedOnBlack(*this);
    setFrameShape(QFrame::Box);
    QPalette pal = palette();
    // The plain Box frame line is drawn in the window-text colour, so this turns it red.
    pal.setColor(QPalette::WindowText, pxd::Col(look::kRed));
    setPalette(pal);
    caption_ = look::RedText(this, caption, look::Arial(9), Px(kPad), Px(kPad + 3));
    edit_ = new QLineEdit(this);
    look::StyleLineEdit(*edit_, look::Arial(10));
    QPalette ep = edit_->palette();
    ep.setColor(QPalette::Base, pxd::Col(look::kMaroon));
    edit_->setPalette(ep);
    edit_->setMaxLength(256);
    // The filter sees Escape, Enter, Up and Down before the line edit does.
    edit_->installEventFilter(this);
    // textEdited fires only on the user's typing, so SetText does not call onEdited.
    QObject::connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (onEdited)
            onEdited(t);
    });
    list_ = new QListWidget(this);
    list_->setFont(look::Arial(9));
    list_->setFrameShape(QFrame::NoFrame);
    // With no focus the list never takes the keyboard from the field, even when it is clicked.
    list_->setFocusPolicy(Qt::NoFocus);
    // No scroll bars are needed because Fit makes the list tall enough for every row it holds.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette lp = list_->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Text, pxd::Col(look::kRed));
    lp.setColor(QPalette::Highlight, pxd::Col(look::kDarkRed));
    lp.setColor(QPalette::HighlightedText, pxd::Col(look::kRed));
    list_->setPalette(lp);
    QObject::connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Making the clicked row current lets Row() report it to onTake.
        list_->setCurrentItem(item);
        Take();
    });
    // The message's vertical place is set by Fit.
    message_ = look::RedText(this, QString(), look::Arial(9), Px(kPad), 0);
    hide();
}

// The box is made once and opened many times: each opening takes the user
// scale of the moment.
void TEntryBox::ApplyScale()
{
    setLineWidth(ui::LinePx());
    caption_->setFont(look::Arial(9));
    caption_->move(Px(kPad), Px(kPad + 3));
    caption_->adjustSize();
    edit_->setFont(look::Arial(10));
    list_->setFont(look::Arial(9));
    message_->setFont(look::Arial(9));
}

void TEntryBox::Open(const QRect& frame, QWidget* back)
{
    back_ = back;
    frame_ = frame;
    // Clearing the list and message before Fit shrinks the box back to the caption and field.
    edit_->clear();
    list_->clear();
    message_->clear();
    ApplyScale();
    Fit();
    show();
    raise();
    edit_->setFocus(Qt::ShortcutFocusReason);
}

void TEntryBox::Close()
{
    // A second Close does not move the keyboard again.
    if (!isVisible())
        return;
    hide();
    // back_ is a QPointer, so it reads null when that widget has been deleted and the focus
    // hand-back is skipped.
    if (back_)
        back_->setFocus(Qt::OtherFocusReason);
}

QString TEntryBox::Text() const
{
    return edit_->text();
}

void TEntryBox::SetText(const QString& text)
{
    edit_->setText(text);
}

void TEntryBox::SetRows(const std::vector<QString>& rows)
{
    list_->clear();
    // Rows beyond kMaxRows are dropped.
    const int n = std::min<int>(static_cast<int>(rows.size()), kMaxRows);
    for (int i = 0; i < n; ++i)
        list_->addItem(rows[static_cast<std::size_t>(i)]);
    if (n > 0)
        list_->setCurrentRow(0);
    Fit();
}

int TEntryBox::Row() const
{
    return list_->count() > 0 ? list_->currentRow() : -1;
}

void TEntryBox::SetMessage(const QString& text)
{
    message_->setText(text);
    message_->adjustSize();
    Fit();
}

QString TEntryBox::Message() const
{
    return message_->text();
}

// The box spans the top of the chart (at most kMaxWidth wide) and grows
// downwards with its list or message.
void TEntryBox::Fit()
{
    const int pad = Px(kPad);
    // A frame 800 wide gives 420 at 100 %, one 200 wide gives 192, and one 100 wide is held up to
    // the 120 floor.
    const int w = std::max(Px(120), std::min(Px(kMaxWidth), frame_.width() - 2 * pad));
    const int captionW = caption_->width() + 2 * pad;
    // The field starts after the caption's width plus one pad on each side of it.
    edit_->setGeometry(captionW, pad, w - captionW - pad, Px(kFieldH));
    int y = pad + Px(kFieldH) + pad;
    list_->setVisible(list_->count() > 0);
    if (list_->count() > 0) {
        // Five rows at 100 % give 5 × 18 + 2 = 92 pixels.
        const int h = list_->count() * Px(kRowH) + Px(2);
        list_->setGeometry(pad, y, w - 2 * pad, h);
        y += h + pad;
    }
    message_->setVisible(!message_->text().isEmpty());
    if (!message_->text().isEmpty()) {
        message_->move(pad, y);
        message_->resize(w - 2 * pad, message_->sizeHint().height());
        y += message_->height() + pad;
    }
    // The box is centred across the frame, and its height is the sum of the parts shown.
    setGeometry(frame_.left() + (frame_.width() - w) / 2, frame_.top() + pad, w, y);
}

void TEntryBox::Take()
{
    // The box stays open when there is no onTake or when it returns false.
    if (onTake && onTake(edit_->text(), Row()))
        Close();
}

bool TEntryBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        case Qt::Key_Escape:
            Close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Take();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (list_->count() > 0) {
                const int step = k->key() == Qt::Key_Up ? -1 : 1;
                // The clamp keeps Up on the first row and Down on the last.
                list_->setCurrentRow(std::clamp(list_->currentRow() + step, 0, list_->count() - 1));
            }
            // The arrows are consumed even when the list is empty.
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
