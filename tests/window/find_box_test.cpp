// The find box and the time box opened by their keys from the areas: typing
// lists matches, Enter chooses as a list row does, Escape gives the keyboard
// back.
#include "window_fixture.h"

#include "controls/calclock.h"
#include "controls/focuscontrol.h"
#include "dialogs/entry_box.h"
#include "platform/qt/font_cover.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

namespace {

using mwtest::WindowTest;

constexpr double kDegree = 3.14159265358979323846 / 180;

TEST_F(WindowTest, FindBoxCentresTheChartOnANameOnlyTheNamesFileHolds)
{
    Show();
    win->fcsAtlas->setFocus();
    QTest::keyClick(win->fcsAtlas, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(win->findBox->isVisible());
    QLineEdit* field = win->findBox->Field();
    EXPECT_EQ(QApplication::focusWidget(), field);
    const int entries = win->History().Size();

    QTest::keyClicks(field, QStringLiteral("acamar"));
    ASSERT_GE(win->findBox->List()->count(), 1);
    EXPECT_TRUE(win->findBox->List()->item(0)->text().startsWith(QStringLiteral("Acamar")))
        << win->findBox->List()->item(0)->text().toStdString();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(win->findBox->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), win->fcsAtlas);
    // Acamar, theta1 Eridani: 2h 58m 15.7s, -40 18' 17" (J2000).
    EXPECT_NEAR(win->ViewRa(), (2 + 58 / 60.0 + 15.7 / 3600) * 15 * kDegree, 0.01);
    EXPECT_NEAR(win->ViewDec(), -(40 + 18 / 60.0 + 17 / 3600.0) * kDegree, 0.01);
    EXPECT_EQ(win->ShownType(), 2);
    EXPECT_EQ(win->History().Size(), entries + 1);
}

TEST_F(WindowTest, FindBoxOpensWithSlashListsPrefixesAndEscapeChoosesNothing)
{
    Show();
    win->SetFocusArea(2);
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(before, Qt::Key_Slash);
    ASSERT_TRUE(win->findBox->isVisible());
    QLineEdit* field = win->findBox->Field();
    QTest::keyClicks(field, QStringLiteral("M3"));
    ASSERT_GE(win->findBox->List()->count(), 2);
    EXPECT_TRUE(win->findBox->List()->item(0)->text().startsWith(QStringLiteral("M3")));
    const double ra = win->ViewRa();
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(win->findBox->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(win->ViewRa(), ra);

    // A query that finds nothing says so and keeps the box open on Enter.
    QTest::keyClick(before, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("zzqx"));
    EXPECT_EQ(win->findBox->List()->count(), 0);
    EXPECT_EQ(win->findBox->Message(), QStringLiteral("nothing found"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(win->findBox->isVisible());
}

TEST_F(WindowTest, CtrlTOpensTheTimeBoxFromEveryArea)
{
    Show();
    for (int area = 1; area <= 5; ++area) {
        win->SetFocusArea(area);
        QWidget* holder = QApplication::focusWidget();
        ASSERT_NE(holder, nullptr) << area;
        QTest::keyClick(holder, Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(win->timeBox->isVisible()) << area;
        QTest::keyClick(win->timeBox->Field(), Qt::Key_Escape);
        EXPECT_FALSE(win->timeBox->isVisible()) << area;
        EXPECT_EQ(QApplication::focusWidget(), holder) << area;
    }
}

// A name found in a script the fonts cannot draw (Hangul, with the fonts
// the program ships with) is shown by its English name; a translation the
// fonts draw is shown as written, with the English name beside it.
// Key presses that carry the characters of `text` (as an input method
// delivers a script without keys of its own).
void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TEST_F(WindowTest, FindBoxShowsTheEnglishNameForAScriptNoFontDraws)
{
    for (const char* family : {"Liberation Sans", "Droid Sans Fallback"})
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
            GTEST_SKIP() << "the font " << family << " is not installed";
    plat::UseFontFamiliesForTest({QStringLiteral("Liberation Sans"), QStringLiteral("Droid Sans Fallback")});
    Show();
    win->fcsAtlas->setFocus();
    QTest::keyClick(win->fcsAtlas, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(win->findBox->isVisible());
    QLineEdit* field = win->findBox->Field();

    // 알페라츠, Alpheratz in Korean.
    TypeText(field, QString::fromUtf8("\xec\x95\x8c\xed\x8e\x98\xeb\x9d\xbc\xec\xb8\xa0"));
    ASSERT_GE(win->findBox->List()->count(), 1);
    QString row = win->findBox->List()->item(0)->text();
    EXPECT_TRUE(row.startsWith(QStringLiteral("Alpheratz  "))) << row.toStdString();
    for (const QChar c : row)
        EXPECT_FALSE(c.script() == QChar::Script_Hangul) << row.toStdString();

    // アルフェラッツ, in Japanese.
    field->clear();
    TypeText(field, QString::fromUtf8("\xe3\x82\xa2\xe3\x83\xab\xe3\x83\x95\xe3\x82\xa7\xe3\x83\xa9\xe3\x83\x83\xe3\x83\x84"));
    ASSERT_GE(win->findBox->List()->count(), 1);
    row = win->findBox->List()->item(0)->text();
    EXPECT_TRUE(row.startsWith(QString::fromUtf8("\xe3\x82\xa2\xe3\x83\xab\xe3\x83\x95\xe3\x82\xa7\xe3\x83\xa9\xe3\x83\x83\xe3\x83\x84 (Alpheratz)")))
        << row.toStdString();

    // Chosen, the Korean match turns the chart to Alpheratz as the English
    // name does.
    field->clear();
    TypeText(field, QString::fromUtf8("\xec\x95\x8c\xed\x8e\x98\xeb\x9d\xbc\xec\xb8\xa0"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(win->findBox->isVisible());
    // Alpheratz, alpha Andromedae: 0h 08m 23.3s, +29 05' 26" (J2000).
    EXPECT_NEAR(win->ViewRa(), (8 / 60.0 + 23.3 / 3600) * 15 * kDegree, 0.01);
    EXPECT_NEAR(win->ViewDec(), (29 + 5 / 60.0 + 26 / 3600.0) * kDegree, 0.01);
    plat::UseFontFamiliesForTest({});
}

} // namespace
