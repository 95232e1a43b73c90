// The find box and the time box opened by their keys from the areas: typing
// lists matches, Enter chooses as a list row does, Escape gives the keyboard
// back.
#include "window_fixture.h"

#include "controls/calclock.h"
#include "controls/focuscontrol.h"
#include "dialogs/entry_box.h"

#include <QApplication>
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

} // namespace
