#pragma once
// TFlatScroll: a vertical scroll bar drawn flat in the program's colours. A
// framed trough with an arrow box at each end and a rectangular thumb; the
// arrows move Value by SmallChange, the trough by LargeChange (paging stops
// when the thumb reaches the pointer), the thumb can be dragged, and a held
// button repeats after Time1st ms, then every TimeRep ms.
#include <QWidget>

#include <functional>

class QTimer;

class TFlatScroll : public QWidget {
public:
    using NotifyEvent = std::function<void(QWidget* sender)>;

    explicit TFlatScroll(QWidget* parent = nullptr);
    ~TFlatScroll() override;

    NotifyEvent OnChange, OnMouseDown, OnMouseUp;

    // Recomputes the thumb from Value, Min, Max, PageSize and the height,
    // and repaints.
    void refresh();
    // Value += delta, held within Min..Max; then Change.
    void upDown(int delta);
    // Area under a vertical position: -1 upper arrow, -2 trough above the
    // thumb, 0 thumb, 1 lower arrow, 2 trough below the thumb.
    int PosSts(int y) const;
    // The repeat timer's tick.
    void repeat();

    int GetFrCol() const { return colorFrame_; }
    void SetFrCol(int c) { colorFrame_ = c; }
    int GetBkCol() const { return colorBack_; }
    void SetBkCol(int c) { colorBack_ = c; }
    int GetArCol() const { return colorArrow_; }
    void SetArCol(int c) { colorArrow_ = c; }
    int GetABCol() const { return colorArrowB_; }
    void SetABCol(int c) { colorArrowB_ = c; }
    int GetBrCol() const { return colorBar_; }
    void SetBrCol(int c) { colorBar_ = c; }
    int GetBBCol() const { return colorBarB_; }
    void SetBBCol(int c) { colorBarB_ = c; }

    int GetLCng() const { return largeChange_; }
    void SetLCng(int v) { largeChange_ = v; }
    int GetSCng() const { return smallChange_; }
    void SetSCng(int v) { smallChange_ = v; }

    int GetPS() const { return pageSize_; }
    void SetPS(int v) { pageSize_ = v; refresh(); }
    int GetMin() const { return min_; }
    void SetMin(int v) { min_ = v; refresh(); }
    int GetMax() const { return max_; }
    void SetMax(int v) { max_ = v; refresh(); }
    int GetValue() const { return value_; }
    void SetValue(int v) { value_ = v; refresh(); }
    int GetSC() const { return scHeight_; }
    void SetSC(int v) { scHeight_ = v; refresh(); }

    int Get1st() const { return time1st_; }
    void Set1st(int v) { time1st_ = v; }
    int GetRep() const { return timeRep_; }
    void SetRep(int v) { timeRep_ = v; }

    // Derived thumb geometry and the press state, for owners and tests.
    int GetBarTop() const { return barTop_; }
    int GetBarLen() const { return barLen_; }
    int GetStep() const { return step_; }
    int GetArea() const { return area_; }
    bool GetPressed() const { return pressed_; }

    QTimer* RepeatTimer() const { return timer_; }

protected:
    virtual void Change();

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QSize sizeHint() const override { return QSize(16, 163); }

private:
    int Sc() const; // ScHeight held to a range where pixel sums cannot overflow

    int colorFrame_ = 0xFFFFFF;
    int colorBack_ = 0x000000;
    int colorArrow_ = 0xFFFFFF;
    int colorArrowB_ = 0xFFFFFF;
    int colorBar_ = 0xFFFFFF;
    int colorBarB_ = 0x000000;
    int largeChange_ = 10;
    int min_ = 0;
    int max_ = 32000;
    int smallChange_ = 1;
    int value_ = 0;
    int scHeight_ = 14;
    int barLen_ = 0;
    int barTop_ = 0;
    int pageSize_ = 1000;
    int time1st_ = 200;
    int timeRep_ = 50;
    int step_ = 0;
    bool pressed_ = false;
    int pressY_ = 0;
    int pressBarTop_ = 0;
    int area_ = 0;
    QTimer* timer_ = nullptr;
    int pointerY_ = 0;

    // The pointer y at the previous repeat tick, shared by all bars.
    static int prevTickY_;
};
