/*
 * Shows a grid of fixed-size byte-string cells, with an optional title row 0 above data rows
 * 1..maxRows_ and a highlighted selected row. Three numbers describe the view: selectedRow_,
 * dspTopRow_ (the first data row shown) and selLine_ (the screen line of the selection, equal to
 * selectedRow_ - dspTopRow_ + 1). AdjustView brings them back into step before every repaint. Rows
 * always move as a whole (cells, tag and fill position in order_), so a sort keeps tags with their
 * rows, and Srt(-1) puts the original fill order back. Mouse presses pick a row or sort by a title
 * column, drags past the edges drive a repeat timer that steps the selection, and painting goes to
 * an off-screen image that is then copied to the widget.
 */
#include "controls/selgrid.h"

#include "controls/pixeldraw.h"
#include "controls/ui_scale.h"
#include "platform/qt/vkeys.h"
#include "platform/textconv.h"
#include "platform/usertext.h"

#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Colours are kept as 0x00BBGGRR values.
QColor ToQColor(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool IsSjisLead(unsigned char c)
{
    // These are the two lead-byte ranges of Shift-JIS double-byte characters.
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

QString CellString(const char* bytes, int charset)
{
    const size_t n = std::strlen(bytes);
    bool ascii = true;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            ascii = false;
            break;
        }
    // Pure 7-bit text needs no conversion.
    if (ascii)
        return QString::fromLatin1(bytes, static_cast<qsizetype>(n));
    // Shift-JIS cells may hold user texts, which are UTF-8 where Shift-JIS
    // could not hold them.
    const std::string_view b(bytes, n);
    // For charset 128 the text goes through the user-text decoding. Any other charset goes through
    // the code page that matches it.
    const std::string u = charset == 128 ? plat::UserTextToUtf8(b)
                                         : plat::ToUtf8(b, plat::CodePageFromCharset(charset));
    return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

int ButtonNumber(Qt::MouseButton b)
{
    // Reported through lastButton_: the left and any other button give 0, right gives 1 and middle
    // gives 2.
    switch (b) {
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return 0;
    }
}

// Focus changes caused by switching windows or opening popups are not moves
// of the focus between controls of a form.
bool IsControlFocusChange(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace

TSelGrid::TSelGrid(QWidget* parent)
    : QWidget(parent), cells_(std::make_unique<Cell[]>(static_cast<size_t>(kRows) * kCols))
{
    std::fill(std::begin(tags_), std::end(tags_), 0);
    std::fill(std::begin(order_), std::end(order_), 0);
    std::fill(std::begin(colWidth_), std::end(colWidth_), 0);
    std::fill(std::begin(sortKey_), std::end(sortKey_), 0);
    std::fill(std::begin(colMode_), std::end(colMode_), 1);

    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);                 // hover selection needs moves without a button
    setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers everything; no background erase

    timer_ = new QTimer(this);
    timer_->setInterval(timeRep_);
    // Each timer tick moves the selection one row in scrollDir_.
    QObject::connect(timer_, &QTimer::timeout, this, [this] { repeat(); });

    Clear();
    // This is the number of lines that fit. Without a title, the top line also shows a data row,
    // so one more fits: a height of 200 with a row height of 20 gives 10 with a title and 11
    // without.
    pageSize_ = height() / rowHeight_ + (titleEnabled_ ? 0 : 1);
}

TSelGrid::~TSelGrid() = default;

// ---------------------------------------------------------------- filling

void TSelGrid::Clear()
{
    // Each column's sort key starts as the column itself.
    for (int c = 0; c < kCols; ++c) {
        colWidth_[c] = 0;
        sortKey_[c] = c;
        colMode_[c] = 1;
    }
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            Cell& cell = At(r, c);
            cell.text[0] = '\0';
            // The title row is centred (align 2) and data cells are left-aligned (0). Tags and
            // maxRows_ are left unchanged.
            cell.align = r == 0 ? 2 : 0;
        }
        // order_ starts as the identity, which is the order that Srt(-1) restores.
        order_[r] = r;
    }
}

void TSelGrid::SetTextA(int row, int col, const std::string& text)
{
    if (!RowOk(row) || !ColOk(col))
        return;
    // Keep at most 79 bytes, never splitting a double-byte character.
    const size_t limit = kCellBytes - 1;
    size_t n = 0;
    // The walk stops at an embedded NUL and never goes past the 79-byte limit. If 78 bytes are
    // taken and the next byte is a lead byte with a follower, the step of 2 would reach 80, so the
    // text is cut at 78.
    while (n < text.size() && text[n] != '\0') {
        const size_t step =
            (charset_ == 128 && IsSjisLead(static_cast<unsigned char>(text[n])) && n + 1 < text.size()) ? 2 : 1;
        if (n + step > limit)
            break;
        n += step;
    }
    Cell& cell = At(row, col);
    std::memcpy(cell.text, text.data(), n);
    cell.text[n] = '\0';
    Repaint();
}

std::string TSelGrid::GetTextA(int row, int col) const
{
    if (!RowOk(row) || !ColOk(col))
        return {};
    return At(row, col).text;
}

void TSelGrid::SetTag(int row, int tag)
{
    if (RowOk(row))
        tags_[row] = tag;
}

int TSelGrid::GetFillRow(int row) const
{
    // This returns the original fill position of the row now shown at `row`. Row 0 and any row out
    // of range give 0.
    return row >= 1 && row < kRows ? order_[row] : 0;
}

int TSelGrid::GetTag(int row) const
{
    return RowOk(row) ? tags_[row] : 0;
}

void TSelGrid::SetColWidth(int col, int width)
{
    if (!ColOk(col))
        return;
    colWidth_[col] = width;
    Repaint();
}

int TSelGrid::GetColWidth(int col) const
{
    return ColOk(col) ? colWidth_[col] : 0;
}

int TSelGrid::TextWidth(int row, int col) const
{
    if (!RowOk(row) || !ColOk(col) || At(row, col).text[0] == '\0')
        return 0;
    return QFontMetrics(font()).horizontalAdvance(CellString(At(row, col).text, charset_));
}

QString TSelGrid::DrawnText(int row, int col, QFont* font) const
{
    QFont f = this->font();
    QString s;
    if (RowOk(row) && ColOk(col) && At(row, col).text[0] != '\0') {
        s = CellString(At(row, col).text, charset_);
        // The text starts one pixel inside its grid line and keeps one
        // pixel clear of the next.
        const int room = colWidth_[col] - 2;
        // The font shrinks first, and only text still too wide at the minimum size is cut with an
        // ellipsis.
        f = ShrunkToFit(f, s, room, kMinCellPixels);
        const QFontMetrics fm(f);
        if (fm.horizontalAdvance(s) > room)
            s = fm.elidedText(s, Qt::ElideRight, std::max(room, 0));
    }
    if (font)
        *font = f;
    return s;
}

void TSelGrid::SetAlign(int row, int col, int align)
{
    if (!ColOk(col))
        return;
    // Row -1 sets every data row of the column and leaves the title row as it is.
    if (row == -1) {
        for (int r = 1; r < kRows; ++r)
            At(r, col).align = align;
    } else if (RowOk(row)) {
        At(row, col).align = align;
    } else {
        return;
    }
    Repaint();
}

void TSelGrid::SetSortIndex(int col, int keyCol)
{
    if (ColOk(col) && ColOk(keyCol))
        sortKey_[col] = keyCol;
}

void TSelGrid::SetColMode(int col, int mode)
{
    if (ColOk(col))
        colMode_[col] = mode;
}

void TSelGrid::SetMaxRow(int v)
{
    // The top value is kRows-1 because row 0 is the title.
    maxRows_ = std::clamp(v, 0, kRows - 1);
}

void TSelGrid::SetMaxCol(int v)
{
    maxCols_ = std::clamp(v, 0, kCols - 1);
}

void TSelGrid::SetRowHei(int v)
{
    // A row height of at least 1 keeps the divisions by rowHeight_ valid.
    rowHeight_ = std::max(v, 1);
}

void TSelGrid::MoveRow(int to, int from)
{
    // This copies columns 1..maxCols_ of the row, together with its tag and fill position.
    for (int c = 1; c <= maxCols_; ++c)
        At(to, c) = At(from, c);
    tags_[to] = tags_[from];
    order_[to] = order_[from];
}

void TSelGrid::SwapRows(int a, int b)
{
    for (int c = 1; c <= maxCols_; ++c)
        std::swap(At(a, c), At(b, c));
    std::swap(tags_[a], tags_[b]);
    std::swap(order_[a], order_[b]);
}

void TSelGrid::DeleteRow(int row)
{
    // Later rows shift up one place. The selection is pulled back when it pointed past the new
    // last row.
    if (row < 1 || row > maxRows_)
        return;
    for (int i = row; i < maxRows_; ++i)
        MoveRow(i, i + 1);
    --maxRows_;
    if (selectedRow_ > maxRows_)
        --selectedRow_;
    Repaint();
}

// ---------------------------------------------------------------- selection

void TSelGrid::SetSelRow(int v)
{
    selectedRow_ = v;
    Repaint();
}

void TSelGrid::SelUp(int n)
{
    bool moved = false;
    for (int k = 0; k < n && selectedRow_ > 1; ++k) {
        // On the top line the view scrolls rather than the bar moving. OnChange fires once per
        // call, not once per step.
        if (selLine_ == 1)
            --dspTopRow_;
        else
            --selLine_;
        --selectedRow_;
        moved = true;
    }
    if (moved)
        Change();
    Repaint();
}

void TSelGrid::SelDown(int n)
{
    bool moved = false;
    for (int k = 0; k < n && selectedRow_ < maxRows_; ++k) {
        // On the last whole line the view scrolls instead of the bar moving.
        if (selLine_ >= WholeLines())
            ++dspTopRow_;
        else
            ++selLine_;
        ++selectedRow_;
        moved = true;
    }
    if (moved)
        Change();
    Repaint();
}

void TSelGrid::SetDspTop(int row)
{
    dspTopRow_ = row;
    // The selection is clamped into the whole lines shown from the new top row.
    if (selectedRow_ < row)
        selectedRow_ = row;
    else if (selectedRow_ > row + WholeLines() - 1)
        selectedRow_ = row + WholeLines() - 1;
    selLine_ = selectedRow_ - dspTopRow_ + 1;
    Repaint();
}

void TSelGrid::SetSelRowByTag(int tag)
{
    // If no row carries the tag, row 1 is selected. With duplicate tags, the first match wins.
    int found = 1;
    for (int r = 1; r <= maxRows_; ++r)
        if (tags_[r] == tag) {
            found = r;
            break;
        }
    selectedRow_ = found;
    Repaint();
}

long TSelGrid::GetAppearance() const
{
    long a = static_cast<long>(sortCol_) * 100000000L + static_cast<long>(selLine_) * 10000L + selectedRow_;
    return sortDir_ == -1 ? -a : a;
}

void TSelGrid::SetAppearance(long code)
{
    sortCol_ = 0;
    sortDir_ = 0;
    // Magnitude without overflow, also for the most negative value.
    const unsigned long long mag =
        code < 0 ? 0ULL - static_cast<unsigned long long>(code) : static_cast<unsigned long long>(code);
    const unsigned long long c = mag / 100000000ULL;
    if (c != 0 && c < static_cast<unsigned long long>(kCols)) {
        // Srt(-1) restores fill order. Because sortCol_ was reset to 0, Srt(c, 0) then sorts
        // ascending, and calling it again with the same column flips to descending.
        Srt(-1, 0);
        Srt(static_cast<int>(c), 0);
        if (code < 0)
            Srt(static_cast<int>(c), 0);
    }
    selLine_ = static_cast<int>((mag % 100000000ULL) / 10000ULL);
    selectedRow_ = static_cast<int>(mag % 10000ULL);
    // The top row is derived so that the selection sits on the saved line.
    dspTopRow_ = selectedRow_ - selLine_ + 1;
    Repaint();
}

// ---------------------------------------------------------------- sorting

void TSelGrid::Srt(int col, int dir)
{
    // Column -1 means the original fill order.
    if (col < -1 || col >= kCols)
        return;
    if (col != -1) {
        // A new column or an explicit dir sets the direction: 0 or 1 means ascending, -1
        // descending, and any other value keeps the old direction. The same column with dir 0
        // flips the direction.
        if (col != sortCol_ || dir != 0) {
            sortCol_ = col;
            if (dir == 0 || dir == 1)
                sortDir_ = 1;
            else if (dir == -1)
                sortDir_ = -1;
        } else {
            sortDir_ = sortDir_ == -1 ? 1 : -1;
        }
    }
    // The rows are compared by the column's sort key. A key of 0 compares tags instead of text.
    const int key = col >= 0 ? sortKey_[col] : 0;
    // > 0 when row a's key is greater than row b's.
    auto compare = [&](int a, int b) -> int {
        if (key != 0) {
            return std::strcmp(At(a, key).text, At(b, key).text); // compares unsigned bytes
        }
        return tags_[a] < tags_[b] ? -1 : tags_[a] > tags_[b] ? 1 : 0;
    };
    // A selection sort over rows 1..maxRows_ that swaps whole rows. It is not stable, so rows with
    // equal keys may change their relative order.
    for (int i = 1; i < maxRows_; ++i) {
        int best = i;
        for (int j = i + 1; j <= maxRows_; ++j) {
            bool wins;
            if (col == -1)
                wins = order_[j] < order_[best];
            else if (sortDir_ == 1)
                wins = compare(best, j) > 0;
            else if (sortDir_ == -1)
                wins = compare(best, j) < 0;
            else
                wins = false;
            if (wins)
                best = j;
        }
        if (best != i)
            SwapRows(i, best);
    }
    // When sortJump_ is off, the caller has to repaint.
    if (sortJump_)
        Repaint();
}

void TSelGrid::RowSort(int col)
{
    // Restoring the fill order first makes the result independent of any earlier sort. Srt(-1)
    // leaves sortCol_ as it is, so sorting again by the same column flips its direction.
    Srt(-1, 0);
    Srt(col, 0);
}

void TSelGrid::RowSortEx(int col, int dir)
{
    Srt(-1, 0);
    Srt(col, dir);
}

// ---------------------------------------------------------------- events

void TSelGrid::Change()
{
    if (OnChange)
        OnChange(this);
}

void TSelGrid::repeat()
{
    if (scrollDir_ == 1)
        SelDown(1);
    else
        SelUp(1);
    Repaint();
}

void TSelGrid::Repaint()
{
    AdjustView();
    update();
}

void TSelGrid::AdjustView()
{
    // If nothing is selected but rows exist, the selection jumps to the first row.
    if (selectedRow_ == 0 && maxRows_ > 0) {
        selectedRow_ = 1;
        dspTopRow_ = 1;
    }
    if (selectedRow_ < dspTopRow_) {
        dspTopRow_ = selectedRow_ == 0 ? 1 : selectedRow_;
    } else {
        // The selected row is kept on a line shown whole.
        const int whole = WholeLines();
        // Example: with 10 whole lines, a top row of 1 and row 15 selected, the top becomes 6 and
        // selLine_ becomes 10.
        if (dspTopRow_ + whole - 1 < selectedRow_)
            dspTopRow_ = selectedRow_ - whole + 1;
    }
    selLine_ = selectedRow_ - dspTopRow_ + 1;
}

int TSelGrid::ColumnAt(int x) const
{
    // The column edges are the running sums of the widths. A zero-width column is never hit, and
    // an x past the last column gives -1.
    int sum = 0;
    for (int j = 0; j <= maxCols_; ++j) {
        if (sum <= x && x < sum + colWidth_[j])
            return j;
        sum += colWidth_[j];
    }
    return -1;
}

bool TSelGrid::PickRow(int y)
{
    const int before = selectedRow_;
    const int line = y / rowHeight_ + (titleEnabled_ ? 0 : 1);
    selectedRow_ = std::min(dspTopRow_ + line - 1, maxRows_);
    selLine_ = selectedRow_ - dspTopRow_ + 1;
    return selectedRow_ != before;
}

void TSelGrid::StartScroll(int dir)
{
    scrollDir_ = dir;
    // Like a classic window timer: setting the same interval or enabling an
    // enabled timer does not restart it, so moves keep the tick going.
    if (!timer_->isActive() || timer_->interval() != timeRep_)
        timer_->start(std::max(timeRep_, 1));
}

void TSelGrid::paintEvent(QPaintEvent*)
{
    AdjustView();
    // The image is reallocated only when the widget size changes.
    if (buffer_.size() != size())
        buffer_ = QImage(size(), QImage::Format_RGB32);
    if (buffer_.isNull())
        return;
    const int w = width();
    const int h = height();
    {
        QPainter p(&buffer_);
        p.setFont(font());
        const QFontMetrics fm(font());
        p.fillRect(0, 0, w, h, ToQColor(colorBody_));
        const QColor gridColor = ToQColor(colorGrid_);
        // Grid and frame lines are one design pixel wide, at the user scale.
        const int lw = ui::LinePx();

        int y = 0;
        for (int i = titleEnabled_ ? 0 : 1; i <= maxRows_; ++i) {
            const bool title = titleEnabled_ && i == 0;
            // The title line shows row 0, and screen line i shows data row i + dspTopRow_ - 1.
            const int row = title ? 0 : i + dspTopRow_ - 1;
            QColor fg, bg;
            if (title) {
                fg = ToQColor(colorSelText_);
                bg = ToQColor(colorHead_);
            } else if (i == selLine_) {
                fg = ToQColor(colorSelText_);
                bg = ToQColor(colorSelBar_);
            } else {
                fg = ToQColor(colorText_);
                bg = ToQColor(colorBody_);
            }
            int x = 0;
            for (int j = 0; j <= maxCols_; ++j) {
                const int cw = colWidth_[j];
                // Cells share their grid lines: each outline is one pixel
                // wider and higher than the column.
                p.fillRect(x, y, cw + 1, rowHeight_ + 1, bg);
                pxd::Frame(p, x, y, x + cw + lw, y + rowHeight_ + lw, lw, gridColor);
                // A column of width 0 is hidden: it holds data for the
                // owner (record numbers, types) and shows none of it.
                if (cw > 0 && RowOk(row)) {
                    const Cell& cell = At(row, j);
                    if (cell.text[0] != '\0') {
                        QFont cf;
                        const QString s = DrawnText(row, j, &cf);
                        p.setFont(cf);
                        const QFontMetrics cfm(cf);
                        const int tw = cfm.horizontalAdvance(s);
                        int tx;
                        switch (cell.align) {
                        // Align 1 is right-aligned with one pixel kept clear, 2 is centred, and
                        // anything else starts just inside the grid line.
                        case 1: tx = x + cw - tw - 1; break;
                        case 2: tx = x + cw / 2 - tw / 2; break;
                        default: tx = x + lw; break;
                        }
                        p.setPen(fg);
                        // A smaller font keeps the line's baseline.
                        p.drawText(tx, y + lw + fm.ascent(), s);
                    }
                }
                x += cw;
                // Columns and rows past the widget edge are not drawn.
                if (x > w)
                    break;
            }
            y += rowHeight_;
            if (y > h)
                break;
        }
        // The outer frame is drawn last, over the cells' edges.
        pxd::Frame(p, 0, 0, w, h, lw, ToQColor(colorFrame_));
    }
    QPainter wp(this);
    wp.drawImage(0, 0, buffer_);
}

void TSelGrid::mousePressEvent(QMouseEvent* e)
{
    // While locked, presses are swallowed without callbacks or focus.
    if (lock_) {
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
    e->accept();
    if (OnMouseDown)
        OnMouseDown(this);
    setFocus(Qt::MouseFocusReason);

    const QPoint pos = e->position().toPoint();
    const int x = pos.x();
    const int y = pos.y();
    const int col = ColumnAt(x);
    // A press in the title row sorts by that column. Pressing the same column again flips the
    // direction through RowSort's order of calls.
    if (y > 0 && y < rowHeight_ && titleEnabled_ && sortEnabled_) {
        if (col >= 0) {
            Srt(-1, 0);
            Srt(col, 0);
            Repaint();
        }
        return;
    }
    if (y > TitleHeight() && y <= height()) {
        if (PickRow(y)) {
            Change();
            Repaint();
        }
        // In a column of mode 2, a click toggles a "*" mark in the selected row's cell.
        if (col >= 0 && colMode_[col] == 2 && selectedRow_ >= 1 && selectedRow_ <= maxRows_) {
            Cell& cell = At(selectedRow_, col);
            if (cell.text[0] == '*')
                cell.text[0] = '\0';
            else
                std::strcpy(cell.text, "*");
            Repaint();
        }
    }
    // Subsequent moves track the pointer until the button is released.
    drag_ = true;
}

void TSelGrid::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    e->accept();
    // Mode 1 makes the selection follow the pointer without any button held.
    if (mode_ == 1)
        drag_ = true;
    if (!drag_)
        return;
    const int y = static_cast<int>(e->position().y());
    // Above the data area or below the widget, auto-scroll starts. Back inside, the row under the
    // pointer is picked and the timer stops.
    if (y < TitleHeight()) {
        StartScroll(-1);
    } else if (y > height()) {
        StartScroll(1);
    } else {
        if (PickRow(y)) {
            Change();
            Repaint();
        }
        timer_->stop();
    }
}

void TSelGrid::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (lock_)
        return;
    QWidget::mouseReleaseEvent(e);
    e->accept();
    const int y = static_cast<int>(e->position().y());
    // A release in the title row, whose press sorted, is not reported as a mouse-up.
    if (!(titleEnabled_ && y > 0 && y < rowHeight_)) {
        lastButton_ = ButtonNumber(e->button());
        if (OnMouseUp)
            OnMouseUp(this);
    }
    timer_->stop();
    drag_ = false;
}

void TSelGrid::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    int key = plat::VirtualKey(e);
    // The handler may change the key, for example to one not in the switch to suppress the move.
    // It runs even while the grid is locked.
    if (OnKeyDown)
        OnKeyDown(this, key, e->modifiers());
    if (lock_)
        return;
    switch (key) {
    case vk::Prior: SelUp(10); break;
    case vk::Next: SelDown(10); break;
    // maxRows_ steps are always enough to reach the last or first row.
    case vk::End: SelDown(maxRows_); break;
    case vk::Home: SelUp(maxRows_); break;
    case vk::Up: SelUp(1); break;
    case vk::Down: SelDown(1); break;
    default: break;
    }
}

void TSelGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (OnResize)
        OnResize(this);
    pageSize_ = height() / rowHeight_ + (titleEnabled_ ? 0 : 1);
}

void TSelGrid::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // Coming back from another window is no new entry into the grid.
    if (entered_ && !IsControlFocusChange(e))
        return;
    entered_ = true;
    if (OnEnter)
        OnEnter(this);
}

void TSelGrid::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    // Switching to another window or opening a popup is no exit.
    if (!entered_ || !IsControlFocusChange(e))
        return;
    entered_ = false;
    if (OnExit)
        OnExit(this);
}

QFont ShrunkToFit(QFont f, const QString& text, int room, int minPixels)
{
    int px = QFontInfo(f).pixelSize();
    // The size drops one pixel at a time and stops at minPixels even when the text is still too
    // wide.
    while (px > minPixels && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPixelSize(--px);
    return f;
}
