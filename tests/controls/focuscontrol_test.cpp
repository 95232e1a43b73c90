// The focus control: keys reach its owner (arrow keys included), Tab still
// moves the focus, focus changes are reported, nothing is painted.
#include "controls/focuscontrol.h"
#include "platform/qt/vkeys.h"
#include "widget_probe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two focus controls side by side whose focus handlers append "enter" or "exit" plus the control's
// name to the log, so tests can check the order of focus events.
struct Scene {
    // The log outlives the host: closing the host reports the focus loss.
    std::vector<std::string> log;
    QWidget host;
    TFocusControl* a;
    TFocusControl* b;
    Scene()
    {
        host.resize(100, 60);
        a = new TFocusControl(&host);
        a->setGeometry(0, 0, 40, 40);
        b = new TFocusControl(&host);
        b->setGeometry(50, 0, 40, 40);
        // Each control gets its own copy of its name inside the handlers it is given.
        for (auto [w, n] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
            const std::string name = n;
            w->OnEnter = [this, name](QWidget*) { log.push_back("enter " + name); };
            w->OnExit = [this, name](QWidget*) { log.push_back("exit " + name); };
        }
    }
};

// Each key, arrows and Return included, must reach OnKeyDown and OnKeyUp exactly once with its vk
// code, and must leave the focus on the control.
TEST(FocusControlKeys, KeysReachOnKeyDownAndFocusStays)
{
    Scene s;
    ASSERT_TRUE(probe::ShowActive(s.host));
    s.a->setFocus();
    ASSERT_TRUE(s.a->hasFocus());
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int vkCode;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, vk::Left},
        {Qt::Key_Right, Qt::NoModifier, vk::Right},
        {Qt::Key_Up, Qt::NoModifier, vk::Up},
        {Qt::Key_Down, Qt::NoModifier, vk::Down},
        {Qt::Key_Home, Qt::NoModifier, vk::Home},
        {Qt::Key_PageDown, Qt::NoModifier, vk::Next},
        {Qt::Key_A, Qt::NoModifier, 0x41},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},
        {Qt::Key_Plus, Qt::KeypadModifier, vk::Add},
        {Qt::Key_Return, Qt::NoModifier, vk::Return},
        {Qt::Key_Escape, Qt::NoModifier, vk::Escape},
    };
    for (const Case& c : cases) {
        // The vectors are fresh for each key. The handlers hold them by reference, so they are
        // cleared at the end of each pass, before the vectors go out of scope.
        std::vector<int> downs, ups;
        s.a->OnKeyDown = [&](QWidget* w, int& key, Qt::KeyboardModifiers) {
            EXPECT_EQ(w, s.a);
            downs.push_back(key);
        };
        s.a->OnKeyUp = [&](QWidget*, int& key, Qt::KeyboardModifiers) { ups.push_back(key); };
        QTest::keyClick(s.a, c.key, c.mods);
        EXPECT_EQ(downs, std::vector<int>{c.vkCode}) << c.vkCode;
        EXPECT_EQ(ups, std::vector<int>{c.vkCode}) << c.vkCode;
        EXPECT_TRUE(s.a->hasFocus()) << c.vkCode;
        s.a->OnKeyDown = nullptr;
        s.a->OnKeyUp = nullptr;
    }
}

TEST(FocusControlKeys, ShiftStateIsPassed)
{
    Scene s;
    ASSERT_TRUE(probe::ShowActive(s.host));
    s.a->setFocus();
    // Starts with no flags, so the checks fail if the handler never runs.
    Qt::KeyboardModifiers seen;
    s.a->OnKeyDown = [&](QWidget*, int&, Qt::KeyboardModifiers m) { seen = m; };
    QTest::keyClick(s.a, Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(seen.testFlag(Qt::ShiftModifier));
    EXPECT_TRUE(seen.testFlag(Qt::ControlModifier));
}

// A release flagged as auto-repeat must not count as a key-up. The plain release that follows must
// count as one.
TEST(FocusControlKeys, AutoRepeatReleaseIsNotAKeyUp)
{
    Scene s;
    ASSERT_TRUE(probe::ShowActive(s.host));
    s.a->setFocus();
    int ups = 0;
    s.a->OnKeyUp = [&](QWidget*, int&, Qt::KeyboardModifiers) { ++ups; };
    // The last argument marks the event as auto-repeated.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(s.a, &repeatRelease);
    EXPECT_EQ(ups, 0);
    QTest::keyRelease(s.a, Qt::Key_Down);
    EXPECT_EQ(ups, 1);
}

// Tab is taken by focus navigation instead of being passed to OnKeyDown. The log is cleared first,
// so it holds only what the Tab caused: the exit from a before the entry into b.
TEST(FocusControlFocus, TabMovesTheFocusAndReportsIt)
{
    Scene s;
    ASSERT_TRUE(probe::ShowActive(s.host));
    s.a->setFocus();
    ASSERT_TRUE(s.a->hasFocus());
    s.log.clear();
    int tabsSeen = 0;
    s.a->OnKeyDown = [&](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == vk::Tab)
            ++tabsSeen;
    };
    QTest::keyClick(s.a, Qt::Key_Tab);
    EXPECT_TRUE(s.b->hasFocus());
    EXPECT_EQ(tabsSeen, 0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"exit a", "enter b"}));
    // Shift+Backtab moves the focus back, and the last event logged is the entry into a.
    QTest::keyClick(s.b, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(s.a->hasFocus());
    EXPECT_EQ(s.log.back(), "enter a");
}

// With its tab stop turned off before the window is shown, b is skipped by Tab.
TEST(FocusControlFocus, ClickFocusWithoutTabStop)
{
    Scene s;
    s.b->SetTabStop(false);
    EXPECT_FALSE(s.b->GetTabStop());
    ASSERT_TRUE(probe::ShowActive(s.host));
    s.a->setFocus();
    QTest::keyClick(s.a, Qt::Key_Tab);
    EXPECT_FALSE(s.b->hasFocus());
}

// The host is only rendered, never shown. Every third pixel over the area both controls cover must
// keep the host's background colour.
TEST(FocusControlPaint, PaintsNothing)
{
    Scene s;
    s.host.setAutoFillBackground(true);
    QPalette pal = s.host.palette();
    pal.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    s.host.setPalette(pal);
    const QImage img = probe::Snap(s.host);
    for (int y = 0; y < 40; y += 3)
        for (int x = 0; x < 90; x += 3)
            ASSERT_EQ(img.pixel(x, y), qRgb(0x12, 0x34, 0x56)) << x << "," << y;
}

} // namespace
