#pragma once
// TCalClock: the date-and-time setter of the main window. Two rounded
// panels show year.month.day and hour:minute in large red digits; the user
// picks a field with the mouse or the Left/Right keys and steps it with a
// click (upper half up, lower half down) or the Up/Down keys. A step carries
// into the higher fields with real month lengths and Gregorian leap years,
// and holding the button or key repeats it (first after Time1st ms, then
// every TimeRep ms).
//
// The strip is drawn in a fixed 262 x 42 off-screen image and copied 1:1
// to the top-left corner; if the widget is made larger, the rest is filled
// with BackColor and the hit areas stay where the strip shows them.
// At a scale (the window's user scale) the strip is that much larger: the
// image is made at the scaled size in device pixels and drawn at the
// design coordinates, so digits and lines stay sharp.
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

class QTimer;

class TCalClock : public QWidget {
public:
    static constexpr int kWidth = 262;
    static constexpr int kHeight = 42;

    using NotifyEvent = std::function<void(QWidget* sender)>;
    using KeyEvent = std::function<void(QWidget* sender, int& key, Qt::KeyboardModifiers shift)>;

    explicit TCalClock(QWidget* parent = nullptr);
    ~TCalClock() override;

    NotifyEvent OnMouseDown, OnMouseUp, OnMouseMove, OnExit, OnEnter, OnChange;
    KeyEvent OnKeyDown, OnKeyUp;

    // Adds delta units to a field (1 second, 2 minute, 3 hour, 4 day,
    // 5 month, 6 year) with carries upward. Out-of-range inputs are first
    // brought into range (month 1..12, day within the month, year 0..9999,
    // hour 0..23, minute and second 0..59); a step that would take the year
    // outside 0..9999 is refused and leaves every field as it was. Any other
    // field number does nothing.
    static void TimeAS(int& year, int& month, int& day, int& hour, int& minute, int& second,
                       int delta, int field);

    // Field under a point: +field in the upper half, -field in the lower
    // half, 0 elsewhere.
    static int PosSts(int x, int y);

    // Draw one field (and the dividing line) into the off-screen image.
    void DrawYear();
    void DrawMonth();
    void DrawDay();
    void DrawHour();
    void DrawMinute();

    // The repeat timer's tick.
    void repeat();

    int GetYear() const { return year_; }
    void SetYear(int v) { year_ = v; }
    int GetMonth() const { return month_; }
    void SetMonth(int v) { month_ = v; }
    int GetDay() const { return day_; }
    void SetDay(int v) { day_ = v; }
    int GetHour() const { return hour_; }
    void SetHour(int v) { hour_ = v; }
    int GetMinute() const { return minute_; }
    void SetMinute(int v) { minute_ = v; }

    int GetBCol() const { return backColor_; }
    void SetBCol(int c) { backColor_ = c; update(); }
    int GetPCol() const { return panelColor_; }
    void SetPCol(int c) { panelColor_ = c; update(); }
    int GetBPCol() const { return backPanelColor_; }
    void SetBPCol(int c) { backPanelColor_ = c; update(); }
    int GetFCCol() const { return focusColor_; }
    void SetFCCol(int c) { focusColor_ = c; update(); }

    int Get1st() const { return time1st_; }
    void Set1st(int v) { time1st_ = v; }
    int GetRep() const { return timeRep_; }
    void SetRep(int v) { timeRep_ = v; }

    // "2001/05/12" and "21:30".
    std::string GetDate() const;
    std::string GetTime() const;

    // The selected field, signed by the stepping direction (0 none,
    // 2 minute ... 6 year).
    int GetSelect() const { return select_; }

    bool GetTabStop() const;
    void SetTabStop(bool on);

    QTimer* RepeatTimer() const { return timer_; }
    const QImage& Bitmap() const { return bmp_; }
    // 1 draws the strip at its design size.
    void SetScale(double scale);
    double Scale() const { return scale_; }

protected:
    virtual void Change();

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

private:
    void Step(int signedField);
    void StartRepeat();
    void DrawAll();
    void DrawField(int left, int right, int textX, const std::string& text, bool date);

    QImage bmp_;
    double scale_ = 1;
    int year_ = 2000, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0;
    int backColor_ = 0x000000;
    int panelColor_ = 0x000080;
    int backPanelColor_ = 0x000000;
    int focusColor_ = 0x0000FF;
    QTimer* timer_ = nullptr;
    int select_ = 0;
    int time1st_ = 200;
    int timeRep_ = 50;
};
