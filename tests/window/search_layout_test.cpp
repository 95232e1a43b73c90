// What the search panel and the object picker show whole: category captions
// inside their buttons, every list text inside its column, the selected
// last row above the list's lower edge, and picker columns that fill the
// picker. Pictures of the list ends and of the picker are kept for a person
// to look at.
#include "window_fixture.h"

#include "session/search_lists.h"
#include "catalog/star.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/object_picker.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <string>

namespace {

using mwtest::Bgr;
using mwtest::WindowTest;

class SearchLayout : public WindowTest {
protected:
    TSelGrid& Grid() { return *win->grdSearch; }
    void Choose(int tab, int cat)
    {
        Click(win->labTab[tab - 1]);
        Click(win->labMenu[cat - 1]);
        ASSERT_EQ(win->Category(tab), cat);
    }
    // The cell text as drawn when it is plain ASCII, else empty.
    static QString Ascii(const std::string& s)
    {
        for (unsigned char ch : s)
            if (ch >= 0x80)
                return {};
        return QString::fromLatin1(s.c_str());
    }
};

// A caption wider than its button lost its first and last letters
// ("onstellation"): no ink may touch the two pixel columns inside the frame.
TEST_F(SearchLayout, CategoryCaptionsStayInsideTheirButtons)
{
    Show();
    for (int tab = 1; tab <= 4; ++tab) {
        Click(win->labTab[tab - 1]);
        for (int cat = 1; cat <= 9; ++cat) {
            TFrameLabel* l = win->labMenu[cat - 1];
            if (l->GetCap().empty())
                continue;
            SCOPED_TRACE(l->GetCap());
            const QImage img = l->grab().toImage();
            const int face = Bgr(img, l->width() / 2, 1);
            for (int y = 1; y < l->height() - 1; ++y)
                for (int x : {1, 2, l->width() - 3, l->width() - 2})
                    EXPECT_EQ(Bgr(img, x, y), face) << x << "," << y;
        }
    }
}

// Every shown text of every list fits its column (text from one pixel
// inside the grid line to one pixel before the next) at the size it is
// drawn in: the grid's own size when it fits there, a smaller one down to
// the floor when it does not, and cut with an ellipsis only at the floor.
// The columns add up to the list's designed width, and the long names of
// the lists are shown whole. The rows of the Magellanic Clouds are kept as
// a picture.
TEST_F(SearchLayout, EveryListTextFitsItsColumn)
{
    Show();
    const QFont base = Grid().font();
    const int basePx = QFontInfo(base).pixelSize();
    struct Probe {
        int tab, cat;
        const char* text; // a text the list must hold, whole and not cut
    };
    const Probe probes[] = {{2, 3, "NGC1499"},
                            {3, 7, "Small Magellanic Cloud"},
                            {3, 7, "Large Magellanic Cloud"},
                            {2, 2, "M76 Little Dumbbell nebula"},
                            {4, 1, "Camelopardalis"}};
    int smaller = 0;
    for (int tab = 1; tab <= 4; ++tab) {
        for (int cat = 1; cat <= 9; ++cat) {
            if (*SearchCategoryCaption(tab, cat) == '\0')
                continue;
            SCOPED_TRACE(std::to_string(tab) + "," + std::to_string(cat));
            Choose(tab, cat);
            int sum = 0;
            for (int c = 1; c <= Grid().GetMaxCol(); ++c)
                sum += Grid().GetColWidth(c);
            EXPECT_EQ(sum, 181);
            int measured = 0;
            for (int r = 0; r <= Grid().GetMaxRow(); ++r)
                for (int c = 1; c <= Grid().GetMaxCol(); ++c) {
                    const int w = Grid().GetColWidth(c);
                    const QString s = Ascii(Grid().GetTextA(r, c));
                    if (w == 0 || s.isEmpty())
                        continue;
                    ++measured;
                    QFont f;
                    const QString drawn = Grid().DrawnText(r, c, &f);
                    const int px = QFontInfo(f).pixelSize();
                    EXPECT_LE(QFontMetrics(f).horizontalAdvance(drawn) + 2, w) << drawn.toStdString();
                    if (QFontMetrics(base).horizontalAdvance(s) + 2 <= w) {
                        EXPECT_EQ(drawn, s);
                        EXPECT_EQ(px, basePx) << s.toStdString();
                    } else {
                        ++smaller;
                        EXPECT_LT(px, basePx) << s.toStdString();
                        EXPECT_GE(px, TSelGrid::kMinCellPixels) << s.toStdString();
                        if (drawn != s) {
                            EXPECT_EQ(px, TSelGrid::kMinCellPixels) << s.toStdString();
                            EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
                            EXPECT_TRUE(s.startsWith(drawn.chopped(1))) << drawn.toStdString();
                        }
                    }
                }
            if (Grid().GetMaxRow() > 0) {
                EXPECT_GT(measured, Grid().GetMaxRow());
            }
            for (const Probe& p : probes) {
                if (p.tab != tab || p.cat != cat)
                    continue;
                const QString want = QString::fromLatin1(p.text);
                int row = 0, col = 0;
                for (int r = 1; r <= Grid().GetMaxRow() && row == 0; ++r)
                    for (int c = 1; c <= Grid().GetMaxCol(); ++c)
                        if (Grid().GetTextA(r, c) == p.text) {
                            row = r;
                            col = c;
                        }
                ASSERT_GT(row, 0) << p.text;
                EXPECT_EQ(Grid().DrawnText(row, col), want);
            }
        }
    }
    // Texts too wide for their columns at the grid's size were met.
    EXPECT_GT(smaller, 0);

    // The rows of both clouds, drawn one picture above the other, with no
    // ink in the pixel column before the name column's right grid line:
    // body, selection bar and grid lines are all it may show there.
    Choose(3, 7);
    TSelGrid& g = Grid();
    QImage sheet(g.width(), 2 * 4 * g.GetRowHei(), QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter paint(&sheet);
    int shot = 0;
    for (const char* name : {"Large Magellanic Cloud", "Small Magellanic Cloud"}) {
        SCOPED_TRACE(name);
        int row = 0, col = 0;
        for (int r = 1; r <= g.GetMaxRow() && row == 0; ++r)
            for (int c = 1; c <= g.GetMaxCol(); ++c)
                if (g.GetTextA(r, c) == name) {
                    row = r;
                    col = c;
                }
        ASSERT_GT(row, 0);
        g.SetDspTop(std::max(row - 1, 1));
        const QImage img = g.grab().toImage();
        paint.drawImage(0, 4 * g.GetRowHei() * shot++, img.copy(0, 0, g.width(), 4 * g.GetRowHei()));
        int edge = -1;
        for (int c = 0; c <= col; ++c)
            edge += g.GetColWidth(c);
        int ink = 0;
        for (int y = g.GetRowHei() + 1; y < g.height() - 1; ++y) {
            const int c = Bgr(img, edge, y);
            ink += c != TfrmVMIRA::kBlack && c != TfrmVMIRA::kMaroon && c != TfrmVMIRA::kDarkRed;
        }
        EXPECT_EQ(ink, 0);
    }
    paint.end();
    ASSERT_TRUE(sheet.save(QString::fromStdString(mwtest::OutPath("search_long_names.png"))));
}

// End and Down to the last row leave the selected row whole above the
// list's lower edge; the last rows of the lists are kept as one picture.
TEST_F(SearchLayout, SelectedLastRowIsShownWhole)
{
    Show();
    struct {
        int tab, cat;
        bool end; // End, else Down from the last row shown whole
    } cases[] = {{2, 1, true}, {2, 3, true}, {3, 7, true}, {4, 1, false}};
    QImage sheet(4 * 200, 180, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter p(&sheet);
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + "," + std::to_string(c.cat));
        Choose(c.tab, c.cat);
        TSelGrid& g = Grid();
        g.setFocus();
        if (c.end) {
            QTest::keyClick(&g, Qt::Key_End);
        } else {
            QTest::keyClick(&g, Qt::Key_Home);
            const int whole = g.height() / g.GetRowHei() - 1; // data lines under the title
            for (int k = 0; k < whole; ++k)
                QTest::keyClick(&g, Qt::Key_Down);
            ASSERT_EQ(g.GetSelRow(), whole + 1);
        }
        if (c.end) {
            EXPECT_EQ(g.GetSelRow(), g.GetMaxRow());
        }
        const int rh = g.GetRowHei();
        const int top = g.GetSelLine() * rh; // the selected cell's upper grid line
        EXPECT_LE(top + rh, g.height()) << "line " << g.GetSelLine();
        const QImage img = g.grab().toImage();
        // The bar's lowest line but one, right of every text.
        EXPECT_EQ(Bgr(img, g.width() - 2, top + rh - 2), TfrmVMIRA::kMaroon);
        p.drawImage(200 * i++, 0, Snap().copy(0, 390, 206, 180));
    }
    p.end();
    ASSERT_TRUE(sheet.save(QString::fromStdString(mwtest::OutPath("search_last_rows.png"))));
}

// The picker's two columns fill it: their widths add up to its width, so
// the magnitude column's right grid line is the picker's frame, and each
// line shows one grid line between name and magnitude and no outlined empty
// cell after them. The click lists a star with its magnitude as well as
// the click point.
TEST_F(SearchLayout, PickerColumnsFillThePicker)
{
    Show();
    const sCatStar s = win->Atlas().star->Record(StarRecord("Betelgeuse"));
    win->SetView(s.ra + 0.02, s.dec - 0.01, 4000);
    win->RedrawAtlas(0);
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, ChartPixel(s.ra, s.dec));
    TfrmSelObj* picker = win->Picker();
    ASSERT_TRUE(picker->isVisible());
    TSelGrid& g = *picker->grdSelObj;
    ASSERT_GE(g.GetMaxRow(), 2);
    EXPECT_EQ(g.GetTextA(1, 1), "Ori(58)");
    EXPECT_FALSE(g.GetTextA(1, 2).empty()); // its magnitude
    EXPECT_EQ(g.GetTextA(g.GetMaxRow(), 1), "ClickPoint");
    EXPECT_EQ(g.width(), 151);
    int sum = 0;
    for (int c = 0; c <= g.GetMaxCol(); ++c)
        sum += g.GetColWidth(c);
    EXPECT_EQ(sum, g.width() - 1);
    const QImage img = g.grab().toImage();
    ASSERT_TRUE(img.save(QString::fromStdString(mwtest::OutPath("object_picker.png"))));
    const int rh = g.GetRowHei();
    const int lines = std::min(g.GetMaxRow(), g.height() / rh);
    ASSERT_GE(lines, 2);
    for (int line = 1; line <= lines; ++line) {
        if (line == g.GetSelLine())
            continue; // the selection bar has the grid lines' colour
        SCOPED_TRACE("line " + std::to_string(line));
        // The pixel line under a cell's upper grid line holds no text.
        const int y = (line - 1) * rh + 1;
        int gridLines = 0;
        for (int x = 1; x < g.width() - 1; ++x) {
            const int c = Bgr(img, x, y);
            const int left = Bgr(img, x - 1, y), right = Bgr(img, x + 1, y);
            gridLines += c == TfrmVMIRA::kMaroon && left != c && right != c;
        }
        EXPECT_EQ(gridLines, 1);
        // Right of the magnitude texts, up to the frame, lies the ground.
        const int ground = Bgr(img, g.GetColWidth(1) / 2, y);
        for (int x = g.width() - 4; x < g.width() - 1; ++x)
            EXPECT_EQ(Bgr(img, x, y), ground) << x;
    }
    picker->close();
}

} // namespace
