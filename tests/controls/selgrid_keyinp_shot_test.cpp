// A picture of the selection grid and the entry fields in the program's own
// look (red on black, maroon bars), written to the test output folder for a
// person to look at.
#include "controls/keyinp.h"
#include "controls/selgrid.h"
#include "platform/textconv.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// In the low-byte-red layout Rgb unpacks, kRed is (255,0,0), kMaroon (128,0,0) and kDarkRed
// (64,0,0).
constexpr int kRed = 0x0000FF, kMaroon = 0x000080, kDarkRed = 0x000040, kBlack = 0;

QColor Rgb(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Places a red caption label at x 290 and a 50 x 16 entry field beside it at height y, in the
// picture's shared colours.
TKeyInp* Field(QWidget* parent, int y, const char* caption, int length, int decimal, double min, double max,
               bool minus, bool topZero, const char* text)
{
    auto* lab = new QLabel(caption, parent);
    lab->setStyleSheet("color: #ff0000;");
    lab->setGeometry(290, y, 60, 16);
    auto* k = new TKeyInp(parent);
    k->setGeometry(350, y, 50, 16);
    k->SetKeta(length);
    k->SetSho(decimal);
    k->SetMin(min);
    k->SetMax(max);
    k->SetMn(minus);
    // One flag drives both SetMn and SetPs, so a signed field shows either sign.
    k->SetPs(minus);
    k->SetTZ(topZero);
    k->SetZ(true);
    k->SetAS(true);
    k->SetCB(kBlack);
    k->SetCIB(kMaroon);
    k->SetCIT(kRed);
    k->SetFontColor(kRed);
    k->SetTx(text);
    return k;
}

TEST(SelGridKeyInpPicture, WritesPng)
{
    QWidget form;
    form.resize(420, 200);
    form.setAutoFillBackground(true);
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, Qt::black);
    form.setPalette(pal);
    QFont font = form.font();
    font.setPixelSize(11); // fits the 14-pixel rows
    form.setFont(font);

    auto* g = new TSelGrid(&form);
    g->setGeometry(10, 10, 262, 170);
    // 14-pixel rows. The selection grid tests show that the value given to SetRep becomes the
    // auto-scroll timer interval.
    g->SetRowHei(14);
    g->SetRep(30);
    g->SetTilEbl(true);
    g->SetSrtEn(true);
    g->SetHCol(kDarkRed);
    g->SetGCol(kMaroon);
    g->SetFCol(kRed);
    g->SetTCol(kRed);
    g->SetSCol(kMaroon);
    g->SetVCol(kRed);
    g->SetBCol(kBlack);
    g->SetMaxCol(4);
    struct Star {
        std::string name;
        const char* mag;
        const char* ra;
        int tag;
    };
    // Thirteen rows; one name is converted from UTF-8 into Shift-JIS bytes, so the picture
    // includes a double-byte text.
    const Star stars[] = {
        {"Sirius", "-1.46", "06h45m", 1},    {"Canopus", "-0.74", "06h24m", 2}, {"Arcturus", "-0.05", "14h16m", 3},
        {"Vega", "0.03", "18h37m", 4},       {"Capella", "0.08", "05h17m", 5},  {"Rigel", "0.13", "05h15m", 6},
        {"Procyon", "0.34", "07h39m", 7},    {"Betelgeuse", "0.50", "05h55m", 8},
        {plat::Utf8ToSjis("シリウス"), "-1.46", "06h45m", 9}, {"Altair", "0.76", "19h51m", 10},
        {"Aldebaran", "0.86", "04h36m", 11}, {"Antares", "0.96", "16h29m", 12}, {"Spica", "0.97", "13h25m", 13},
    };
    g->SetMaxRow(static_cast<int>(std::size(stars)));
    g->Clear();
    // Column 0 is hidden by width 0. Columns 1 to 4 hold name, magnitude, RA and a mode-2 check
    // column, together 260 of the grid's 262 pixels.
    g->SetColWidth(0, 0);
    g->SetColWidth(1, 100);
    g->SetColWidth(2, 50);
    g->SetColWidth(3, 80);
    g->SetColWidth(4, 30);
    g->SetColMode(4, 2);
    g->SetAlign(-1, 2, 1);
    g->SetAlign(-1, 3, 2);
    g->SetTextA(0, 1, "Name");
    g->SetTextA(0, 2, "Mag");
    g->SetTextA(0, 3, "RA");
    g->SetTextA(0, 4, "*");
    for (int r = 1; r <= g->GetMaxRow(); ++r) {
        const Star& s = stars[r - 1];
        g->SetTextA(r, 1, s.name);
        g->SetTextA(r, 2, s.mag);
        g->SetTextA(r, 3, s.ra);
        g->SetTag(r, s.tag);
    }
    // Row 2 starts with its check mark set.
    g->SetTextA(2, 4, "*");

    Field(&form, 20, "Lat", 4, 0, -89, 89, true, false, "+35");
    TKeyInp* latM = Field(&form, 45, "Min", 5, 2, 0, 59.99, false, true, "41.50");
    Field(&form, 70, "Hour", 2, 0, 0, 23, false, true, "07");

    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Sort by magnitude text and move the selection with the keyboard.
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(120, 6));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Down);
    latM->setFocus(); // shows the editing colours
    ASSERT_TRUE(latM->Editing());

    const QImage img = form.grab().toImage();
    // ORV_TEST_OUT is not defined in this file; it must come from the build and names the output
    // folder.
    const QString dir = QStringLiteral(ORV_TEST_OUT);
    QDir().mkpath(dir);
    const QString path = dir + "/selgrid_keyinp.png";
    ASSERT_TRUE(img.save(path));
    // The PNG is read back from disk, so the pixel checks confirm what was actually written.
    const QImage back(path);
    ASSERT_EQ(back.size(), QSize(420, 200));
    EXPECT_EQ(back.pixelColor(10, 10), Rgb(kRed));        // grid frame
    EXPECT_EQ(back.pixelColor(10 + 255, 10 + 5), Rgb(kDarkRed)); // title bar of the check column
    EXPECT_EQ(back.pixelColor(351, 46), Rgb(kMaroon));    // field being edited
    EXPECT_EQ(g->GetSelRow(), 3);
    EXPECT_EQ(g->GetSortCol(), 2);
}

} // namespace
