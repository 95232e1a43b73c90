#pragma once
// TSelGrid: the program's list control. A fixed table of short byte-string
// texts (row 0 is the title row) with one selected row, click-to-sort on the
// title, drag selection with auto-scroll, keyboard navigation and an
// optional check-mark column. All storage is allocated once at
// construction; filling, sorting and deleting never allocate.
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

class QTimer;

// The font `f` a pixel size smaller, step by step, until `text` takes at
// most `room` pixels or the size reaches `minPixels`.
QFont ShrunkToFit(QFont f, const QString& text, int room, int minPixels);

class TSelGrid : public QWidget {
public:
    static constexpr int kCols = 11;      // columns 0..10
    static constexpr int kRows = 1001;    // row 0 title, data rows 1..1000
    static constexpr int kCellBytes = 80; // including the terminating zero

    using NotifyEvent = std::function<void(QWidget* sender)>;
    using KeyEvent = std::function<void(QWidget* sender, int& key, Qt::KeyboardModifiers shift)>;

    explicit TSelGrid(QWidget* parent = nullptr);
    ~TSelGrid() override;

    // Events, each optional.
    NotifyEvent OnMouseDown, OnMouseUp, OnResize, OnChange, OnExit, OnEnter;
    KeyEvent OnKeyDown;

    // Filling and reading. Rows outside 0..1000 and columns outside 0..10
    // are refused (nothing is written; reads give an empty text or 0).
    void Clear();
    void SetTextA(int row, int col, const std::string& text);
    std::string GetTextA(int row, int col) const;
    void SetTag(int row, int tag);
    int GetTag(int row) const;
    // The row's place when the list was filled (the row number it had after
    // Clear); sorting carries it with the row. 0 outside 1..1000.
    int GetFillRow(int row) const;
    void SetColWidth(int col, int width);
    int GetColWidth(int col) const; // 0 outside 0..10
    // Pixels the text of a cell takes when drawn in the grid's font.
    int TextWidth(int row, int col) const;
    // A cell's text as drawn: in the grid's font when it fits between its
    // grid lines, else a pixel size smaller, step by step down to
    // kMinCellPixels, and cut with "\u2026" at the end when it is still too
    // wide there. `font` receives the font it is drawn in.
    static constexpr int kMinCellPixels = 7;
    QString DrawnText(int row, int col, QFont* font = nullptr) const;
    void SetAlign(int row, int col, int align);
    void SetSortIndex(int col, int keyCol);
    void SetColMode(int col, int mode);
    void DeleteRow(int row);

    // Selection and scrolling.
    void SelUp(int n);
    void SelDown(int n);
    void SetDspTop(int row);
    void SetSelRowByTag(int tag);
    long GetAppearance() const;
    void SetAppearance(long code);

    // Sorting.
    void Srt(int col, int dir);
    void RowSort(int col);
    void RowSortEx(int col, int dir);

    // The auto-scroll timer's tick.
    void repeat();

    // Properties.
    int Get1st() const { return time1st_; }
    void Set1st(int v) { time1st_ = v; }
    int GetRep() const { return timeRep_; }
    void SetRep(int v) { timeRep_ = v; }
    int GetMaxRow() const { return maxRows_; }
    void SetMaxRow(int v); // held within 0..1000
    int GetMaxCol() const { return maxCols_; }
    void SetMaxCol(int v); // held within 0..10
    int GetRowHei() const { return rowHeight_; }
    void SetRowHei(int v); // at least 1
    bool GetTilEbl() const { return titleEnabled_; }
    void SetTilEbl(bool v) { titleEnabled_ = v; }
    int GetSelRow() const { return selectedRow_; }
    void SetSelRow(int v);
    int GetMode() const { return mode_; }
    void SetMode(int v) { mode_ = v; }
    int GetDspTop() const { return dspTopRow_; }
    int GetPs() const { return pageSize_; }
    bool GetLock() const { return lock_; }
    void SetLock(bool v) { lock_ = v; }
    bool GetSJump() const { return sortJump_; }
    void SetSJump(bool v) { sortJump_ = v; }
    bool GetSrtEn() const { return sortEnabled_; }
    void SetSrtEn(bool v) { sortEnabled_ = v; }
    int GetBCol() const { return colorBody_; }
    void SetBCol(int c) { colorBody_ = c; }
    int GetHCol() const { return colorHead_; }
    void SetHCol(int c) { colorHead_ = c; }
    int GetGCol() const { return colorGrid_; }
    void SetGCol(int c) { colorGrid_ = c; }
    int GetFCol() const { return colorFrame_; }
    void SetFCol(int c) { colorFrame_ = c; }
    int GetTCol() const { return colorText_; }
    void SetTCol(int c) { colorText_ = c; }
    int GetSCol() const { return colorSelBar_; }
    void SetSCol(int c) { colorSelBar_ = c; }
    int GetVCol() const { return colorSelText_; }
    void SetVCol(int c) { colorSelText_ = c; }

    // Extras of this platform: the sort state, the selected screen line, the
    // last released mouse button (0 left, 1 right, 2 middle) and the
    // character set the cell bytes are decoded with (128 Shift-JIS, else
    // Western 1252).
    int GetSortCol() const { return sortCol_; }
    int GetSortDir() const { return sortDir_; }
    int GetSelLine() const { return selLine_; }
    int GetLastButton() const { return lastButton_; }
    int GetCharset() const { return charset_; }
    void SetCharset(int cs) { charset_ = cs; }
    QTimer* AutoScrollTimer() const { return timer_; }

protected:
    virtual void Change();

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    struct Cell {
        char text[kCellBytes];
        int align;
    };

    static bool RowOk(int row) { return row >= 0 && row < kRows; }
    static bool ColOk(int col) { return col >= 0 && col < kCols; }
    Cell& At(int row, int col) { return cells_[static_cast<size_t>(row) * kCols + col]; }
    const Cell& At(int row, int col) const { return cells_[static_cast<size_t>(row) * kCols + col]; }

    void Repaint();          // brings the view state up to date and schedules a paint
    void AdjustView();       // the view corrections that precede every paint
    void SwapRows(int a, int b);
    void MoveRow(int to, int from);
    int ColumnAt(int x) const;
    int TitleHeight() const { return titleEnabled_ ? rowHeight_ : 0; }
    // The data lines shown whole: PageSize counts a last, partly shown
    // line. A control lower than one line still counts one.
    int WholeLines() const { return std::max(pageSize_ - 1, 1); }
    bool PickRow(int y);     // true when SelectedRow changed
    void StartScroll(int dir);

    std::unique_ptr<Cell[]> cells_;
    int tags_[kRows];
    int order_[kRows];
    int colWidth_[kCols];
    int sortKey_[kCols];
    int colMode_[kCols];

    int time1st_ = 200;
    int timeRep_ = 30;
    int maxCols_ = 0;
    int maxRows_ = 0;
    int rowHeight_ = 22;
    bool titleEnabled_ = false;
    int pageSize_ = 0;
    int mode_ = 0;
    int sortCol_ = 0;
    int sortDir_ = 0;
    bool lock_ = false;
    bool sortJump_ = false;
    bool sortEnabled_ = false;
    int colorBody_ = 0, colorHead_ = 0, colorGrid_ = 0, colorFrame_ = 0;
    int colorText_ = 0, colorSelBar_ = 0, colorSelText_ = 0;
    int dspTopRow_ = 1;
    int selectedRow_ = 1;
    int selLine_ = 1;
    bool drag_ = false;
    bool entered_ = false;
    int scrollDir_ = 1;
    int lastButton_ = 0;
    int charset_ = 128;

    QImage buffer_;
    QTimer* timer_ = nullptr;
};
