// Key help panel: closing by Escape and F1 and its place at the screen's
// corner. What it shows of the window's key table is tested with the
// window (tests/window/key_help_test.cpp).
#include "dialogs/key_help.h"

#include "platform/qt/vkeys.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small table: one group's key and one command.
const std::vector<sKeyRow>& Rows()
{
    static const std::vector<sKeyRow> rows = {
        {kKeyEverywhere, vk::F1, kNoCtrl, eKeyGroup::KeyHelp, "", {}},
        {kKeyAtlas, vk::Up, kAnyMods, eKeyGroup::Atlas, "Move", {}},
    };
    return rows;
}

// The help's texts for a table: the group's key before its caption, one
// command per caption with its rows' caps in row order, a run as its first
// and last caps with a dash, a held modifier once before the caps that
// need it, a cap already shown not again; groups in the order of
// KeyGroups() whatever the order of the rows, a group without rows left
// out.
TEST(KeyHelp, DrawsTheRowsAsGroupsOfCommands)
{
    const std::vector<sKeyRow> rows = {
        {kKeyAtlas, vk::Add, kPlain, eKeyGroup::Atlas, "Step", {}},
        {kKeyAtlas, vk::OemPlus, kPlain, eKeyGroup::Atlas, "Step", {}},
        {kKeyAtlas, {vk::Key0, vk::Key9}, kPlain, eKeyGroup::Atlas, "Jump", {}},
        {kKeyAtlas, vk::Subtract, kPlain, eKeyGroup::Atlas, "Step", {}},
        {kKeyAtlas, {vk::Numpad0, vk::Numpad9}, kPlain, eKeyGroup::Atlas, "Jump", {}},
        {kKeyAtlas, vk::Left, kWithAlt, eKeyGroup::Atlas, "Back", {}},
        {kKeyAtlas, vk::Right, kWithAlt, eKeyGroup::Atlas, "Back", {}},
        {kKeyAtlas, vk::Home, kAnyMods, eKeyGroup::Atlas, "Back", {}},
        {kKeyEverywhere, 'Q', kWithCtrl, eKeyGroup::Print, "Quit", {}},
        {kKeyEverywhere & ~kKeyAtlas, vk::F9, kNoCtrl, eKeyGroup::Atlas, "", {}},
        {kKeyEverywhere, vk::F1, kNoCtrl, eKeyGroup::KeyHelp, "", {}},
    };
    TfrmKeyHelp help(rows);
    std::vector<std::string> want = {"F1", "KeyHelp"};
    for (const char* t : {"F9", "Atlas", "Step", "+", "-", "Jump", "0", "-", "9", "Back", "Alt",
                          "@L", "@R", "Home"})
        want.emplace_back(t);
    for (const char* t : {"Print", "Quit", "Ctrl", "Q"})
        want.emplace_back(t);
    EXPECT_EQ(help.Captions(), want);
    EXPECT_EQ(help.Groups().size(), 3u);
    EXPECT_EQ(help.Parts().size(), want.size());
}

bool ShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

TEST(KeyHelp, ShowsAtTheScreensTopLeftCorner)
{
    QWidget owner;
    owner.setGeometry(200, 150, 400, 300);
    owner.show();
    TfrmKeyHelp help(Rows(), &owner);
    help.move(300, 200);
    help.show();
    EXPECT_EQ(help.pos(), help.screen()->geometry().topLeft());
    EXPECT_EQ(help.pos(), QPoint(0, 0));
    // Moved away while hidden, it comes back to the corner.
    help.hide();
    help.move(120, 80);
    help.show();
    EXPECT_EQ(help.pos(), QPoint(0, 0));
}

class KeyHelpKeys : public ::testing::TestWithParam<std::pair<Qt::Key, bool>> {};

TEST_P(KeyHelpKeys, EscapeAndF1CloseItOtherKeysDoNot)
{
    const auto [key, closes] = GetParam();
    TfrmKeyHelp help(Rows());
    ASSERT_TRUE(ShowActive(help));
    QTest::keyClick(&help, key);
    EXPECT_EQ(help.isVisible(), !closes) << QKeySequence(key).toString().toStdString();
    // Shown again, the same key acts the same.
    ASSERT_TRUE(ShowActive(help));
    QTest::keyClick(&help, key);
    EXPECT_EQ(help.isVisible(), !closes);
}

TEST(KeyHelp, ClosingByKeyHandsTheKeyboardBackToItsOwner)
{
    QWidget owner;
    owner.setGeometry(200, 150, 400, 300);
    ASSERT_TRUE(ShowActive(owner));
    TfrmKeyHelp help(Rows(), &owner);
    ASSERT_TRUE(ShowActive(help));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &help; }));
    QTest::keyClick(&help, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyHelpKeys,
                         ::testing::Values(std::pair{Qt::Key_Escape, true}, std::pair{Qt::Key_F1, true},
                                           std::pair{Qt::Key_F2, false},
                                           std::pair{Qt::Key_Return, false},
                                           std::pair{Qt::Key_A, false}));

} // namespace
