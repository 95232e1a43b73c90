// A picture of the calendar clock, the flat scroll bar, frame labels and
// focus arrows in the program's colours (red on black, maroon faces), saved
// for a person to look at: ORV_TEST_OUT/flat_controls.png (and a copy
// three times larger, flat_controls_x3.png).
#include "controls/calclock.h"
#include "controls/flatscroll.h"
#include "controls/focusarrow.h"
#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "widget_probe.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kMaroon = 0x000080;
constexpr int kDark = 0x000040;

TFrameLabel* Button(QWidget* parent, const char* cap, int x, int y)
{
    auto* l = new TFrameLabel(parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    l->setFont(f);
    l->SetFontColor(kRed);
    l->SetCF(kRed);
    l->SetCB(kDark);
    l->SetML(5);
    l->SetMR(5);
    l->SetMT(1);
    l->SetMB(1);
    l->SetCap(cap);
    l->move(x, y);
    return l;
}

TFrameLabel* GlyphButton(QWidget* parent, const char* cap, int x, int y)
{
    TFrameLabel* l = Button(parent, cap, x, y);
    l->SetAutoSize(false);
    l->resize(21, 13);
    l->SetAlignment(TFrameLabel::taCenter);
    l->SetAV(0);
    l->SetML(0);
    l->SetMR(0);
    l->SetMT(0);
    l->SetMB(0);
    return l;
}

TEST(FlatControlsGallery, SavesAPicture)
{
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, Qt::black);
    page.setPalette(pal);
    page.resize(420, 220);

    auto* clk = new TCalClock(&page);
    clk->move(10, 10);
    clk->SetYear(2001);
    clk->SetMonth(5);
    clk->SetDay(12);
    clk->SetHour(21);
    clk->SetMinute(30);
    ASSERT_TRUE(probe::ShowActive(page));
    clk->setFocus(); // selects the minute: its markers show
    QTest::keyClick(clk, Qt::Key_Left);
    QTest::keyClick(clk, Qt::Key_Left); // the day

    auto* bar = new TFlatScroll(&page);
    bar->setGeometry(390, 10, 16, 163);
    bar->SetFrCol(kRed);
    bar->SetBkCol(0x000000);
    bar->SetArCol(kRed);
    bar->SetABCol(kMaroon);
    bar->SetBrCol(kRed);
    bar->SetBBCol(kMaroon);
    bar->SetMax(100);
    bar->SetPS(10);
    bar->SetValue(40);
    bar->show();

    int x = 10;
    for (const char* cap : {"OK", "Cancel", "Add", "ZOOM IN"}) {
        TFrameLabel* b = Button(&page, cap, x, 70);
        b->show();
        x += b->width() + 8;
    }
    TFrameLabel* locked = Button(&page, "Delete", x, 70);
    locked->SetCFLk(0x000050);
    locked->SetCBLk(0x000000);
    locked->SetCTLk(0x000050);
    locked->SetLK(true);
    locked->show();

    x = 10;
    for (const char* cap : {"@L", "@R", "@U", "@D"}) {
        GlyphButton(&page, cap, x, 100)->show();
        x += 27;
    }

    x = 10;
    for (int dir = 1; dir <= 8; ++dir) {
        auto* a = new TFocusArrow(&page);
        a->setGeometry(x, 130, 12, 12);
        a->SetFCol(kRed);
        a->SetFBCol(kMaroon);
        a->SetDir(dir);
        a->show();
        x += 20;
    }
    auto* fc = new TFocusControl(&page); // invisible: nothing to see
    fc->setGeometry(200, 130, 40, 40);
    fc->show();

    const QImage img = probe::Snap(page);
    const QString path = QDir(QStringLiteral(ORV_TEST_OUT)).filePath("flat_controls.png");
    ASSERT_TRUE(img.save(path)) << path.toStdString();
    // The same, three times larger with square pixels, for the details.
    const QString big = QDir(QStringLiteral(ORV_TEST_OUT)).filePath("flat_controls_x3.png");
    ASSERT_TRUE(img.scaled(img.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(big));
    QImage back(path);
    ASSERT_EQ(back.size(), QSize(420, 220));
    // A few landmarks: the clock's frame, the scroll bar's frame, a button's
    // frame, the day marker, an arrow, and the black page.
    EXPECT_EQ(probe::At(img, 10 + 80, 10), kRed);
    EXPECT_EQ(probe::At(img, 390, 100), kRed);
    EXPECT_EQ(probe::At(img, 10, 70), kRed);
    EXPECT_EQ(probe::At(img, 10 + 138, 11), kRed);
    EXPECT_EQ(probe::At(img, 200, 200), 0x000000);
}

} // namespace
