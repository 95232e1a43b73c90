#pragma once
// TFocusArrow: a small filled triangle pointing in one of eight directions
// (1 up, then clockwise to 8 upper left); the main window shows one next to
// the pane that has the keyboard focus. Painting only.
#include <QPoint>
#include <QWidget>

#include <vector>

class TFocusArrow : public QWidget {
public:
    explicit TFocusArrow(QWidget* parent = nullptr);
    ~TFocusArrow() override;

    int GetFCol() const { return arrowColor_; }
    void SetFCol(int c) { arrowColor_ = c; }
    int GetFBCol() const { return arrowColorB_; }
    void SetFBCol(int c) { arrowColorB_ = c; }
    int GetDir() const { return direction_; }
    void SetDir(int d) { direction_ = d; }

    // The triangle's corners for a direction in a w x h control; empty for
    // a direction outside 1..8.
    static std::vector<QPoint> Triangle(int direction, int w, int h);

protected:
    void paintEvent(QPaintEvent* e) override;
    QSize sizeHint() const override { return QSize(12, 12); }

private:
    int arrowColor_ = 0xFFFFFF;
    int arrowColorB_ = 0x000000;
    int direction_ = 1;
};
