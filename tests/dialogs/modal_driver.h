#pragma once
// Driving modal windows from a test: the steps run one after another from
// the event loop, each scheduling the next before it acts, so a step that
// opens a nested modal window (its exec() does not return until the window
// closes) still hands over to the next step. Real mouse and key events only.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace drive {

using Step = std::function<void()>;

// The modal window on top, or null.
inline QWidget* Modal()
{
    return QApplication::activeModalWidget();
}

// Runs the steps in order from the event loop, starting once the current
// call returns to it. After the last step, any modal window still open is
// closed (so a broken window fails its test instead of hanging it) and
// `leftOpen` counts those windows.
class Script {
public:
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {}

    void Start()
    {
        QTimer::singleShot(0, &context_, [this] { Next(); });
    }

    // True once every step has run and the open windows were closed.
    bool Done() const { return done_; }

    int leftOpen = 0;

private:
    void Next()
    {
        if (index_ >= steps_.size()) {
            // Close whatever is still open, innermost first.
            while (auto* d = qobject_cast<QDialog*>(Modal())) {
                ++leftOpen;
                d->done(-1);
            }
            done_ = true;
            return;
        }
        // Keys go to the focus of the active window: make the top window active.
        if (QWidget* top = Modal(); top && !top->isActiveWindow()) {
            top->activateWindow();
            (void)QTest::qWaitForWindowActive(top);
        }
        const std::size_t i = index_++;
        QTimer::singleShot(0, &context_, [this] { Next(); });
        steps_[i]();
    }

    std::vector<Step> steps_;
    std::size_t index_ = 0;
    bool done_ = false;
    QObject context_; // pending steps die with the script
};

inline void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton, QPoint at = QPoint(3, 3))
{
    QTest::mouseClick(w, b, {}, at);
}

inline void Press(QWidget* w, Qt::MouseButton b = Qt::LeftButton, QPoint at = QPoint(3, 3))
{
    QTest::mousePress(w, b, {}, at);
    QTest::mouseRelease(w, b, {}, at);
}

} // namespace drive
