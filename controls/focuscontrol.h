#pragma once
// TFocusControl: an invisible control that can hold the keyboard focus and
// reports focus changes and keys. The main window places one for each pane
// that has no focusable control of its own. Arrow and character keys come
// to OnKeyDown (they do not move the focus); Tab still moves it.
#include <QWidget>

#include <functional>

class TFocusControl : public QWidget {
public:
    using NotifyEvent = std::function<void(QWidget* sender)>;
    using KeyEvent = std::function<void(QWidget* sender, int& key, Qt::KeyboardModifiers shift)>;

    explicit TFocusControl(QWidget* parent = nullptr);
    ~TFocusControl() override;

    NotifyEvent OnExit, OnEnter;
    KeyEvent OnKeyDown, OnKeyUp;

    bool GetTabStop() const;
    void SetTabStop(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
