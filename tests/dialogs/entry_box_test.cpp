/*
 * Drives the entry box through a test window whose other button holds the focus before the box
 * opens, so each test can check that the focus returns to it on close. Every text the box reports
 * as edited is recorded and answered with three list rows built from it. Every take, made by Enter
 * or a click, is recorded with its row, and acceptTake decides whether the box accepts it.
 */
#include <gtest/gtest.h>

#include "dialogs/entry_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// A window with one other control that has the keyboard before the box opens.
struct sBoxWindow {
    // Declared first so it exists before other and box are built with it as parent; as their
    // parent it deletes both, which is why the raw pointers are never freed here.
    QWidget window;
    QPushButton* other = new QPushButton(QStringLiteral("other"), &window);
    TEntryBox* box = new TEntryBox(&window, QStringLiteral("Find"));
    std::vector<QString> edits;
    std::vector<std::pair<QString, int>> takes;
    // Read on each take, so a test can flip it after construction and before pressing Enter.
    bool acceptTake = true;

    sBoxWindow()
    {
        window.resize(600, 400);
        other->setFocusPolicy(Qt::StrongFocus);
        // Typing "ve" leaves the rows "ve 1", "ve 2" and "ve 3".
        box->onEdited = [this](const QString& t) {
            edits.push_back(t);
            box->SetRows(
                {t + QStringLiteral(" 1"), t + QStringLiteral(" 2"), t + QStringLiteral(" 3")});
        };
        box->onTake = [this](const QString& t, int row) {
            takes.emplace_back(t, row);
            // The message is set before returning false; the refusal test expects it to be shown
            // while the box stays open.
            if (!acceptTake)
                box->SetMessage(QStringLiteral("not taken"));
            return acceptTake;
        };
        window.show();
        QApplication::setActiveWindow(&window);
        // The focus is put on other before Open, which is given other as the widget that takes the
        // focus back on close.
        other->setFocus();
        box->Open(QRect(100, 0, 476, 499), other);
    }
};

TEST(EntryBox, TypingListsAndEnterTakesTheChosenRow)
{
    sBoxWindow w;
    ASSERT_TRUE(w.box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.box->Field());
    QTest::keyClicks(w.box->Field(), QStringLiteral("ve"));
    // One edit per character: "v", then "ve".
    ASSERT_EQ(w.edits.size(), 2u);
    EXPECT_EQ(w.edits.back(), QStringLiteral("ve"));
    EXPECT_EQ(w.box->List()->count(), 3);
    EXPECT_EQ(w.box->Row(), 0);
    // From row 0, the third Down cannot pass row 2, and the Up then leaves row 1 for Enter to
    // take.
    QTest::keyClick(w.box->Field(), Qt::Key_Down);
    QTest::keyClick(w.box->Field(), Qt::Key_Down);
    QTest::keyClick(w.box->Field(), Qt::Key_Down); // stays on the last row
    EXPECT_EQ(w.box->Row(), 2);
    QTest::keyClick(w.box->Field(), Qt::Key_Up);
    QTest::keyClick(w.box->Field(), Qt::Key_Return);
    ASSERT_EQ(w.takes.size(), 1u);
    EXPECT_EQ(w.takes[0], std::make_pair(QStringLiteral("ve"), 1));
    EXPECT_FALSE(w.box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.other);
    // The box sits inside the chart's top edge.
    EXPECT_GE(w.box->geometry().top(), 0);
    EXPECT_GE(w.box->geometry().left(), 100);
    EXPECT_LE(w.box->geometry().right(), 100 + 476);
}

TEST(EntryBox, ARefusedEntryKeepsTheBoxOpenWithItsReason)
{
    sBoxWindow w;
    w.acceptTake = false;
    QTest::keyClicks(w.box->Field(), QStringLiteral("25:00"));
    // The keypad Enter key is used here, where the first test used Return.
    QTest::keyClick(w.box->Field(), Qt::Key_Enter);
    EXPECT_TRUE(w.box->isVisible());
    EXPECT_EQ(w.box->Message(), QStringLiteral("not taken"));
    EXPECT_EQ(QApplication::focusWidget(), w.box->Field());
    QTest::keyClick(w.box->Field(), Qt::Key_Escape);
    EXPECT_FALSE(w.box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.other);
    // Escape adds no take; the one recorded is the refused Enter.
    EXPECT_EQ(w.takes.size(), 1u);
}

TEST(EntryBox, AClickOnARowTakesIt)
{
    sBoxWindow w;
    QTest::keyClicks(w.box->Field(), QStringLiteral("m"));
    QListWidget* list = w.box->List();
    const QRect r = list->visualItemRect(list->item(2));
    // The click lands in the middle of the third row, in viewport coordinates, so the take carries
    // row 2.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(w.takes.size(), 1u);
    EXPECT_EQ(w.takes[0].second, 2);
    EXPECT_FALSE(w.box->isVisible());
}

TEST(EntryBox, OpeningAgainStartsEmpty)
{
    sBoxWindow w;
    QTest::keyClicks(w.box->Field(), QStringLiteral("x"));
    QTest::keyClick(w.box->Field(), Qt::Key_Escape);
    w.box->Open(QRect(0, 0, 300, 300), w.other);
    EXPECT_TRUE(w.box->Text().isEmpty());
    EXPECT_EQ(w.box->List()->count(), 0);
    // -1 means that no row is chosen.
    EXPECT_EQ(w.box->Row(), -1);
}

} // namespace
