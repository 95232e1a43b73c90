// What the search panel and the object picker show whole: category captions
// inside their buttons, every list text inside its column, the selected
// last row above the list's lower edge, and picker columns that fill the
// picker. Pictures of the list ends and of the picker are kept for a person
// to look at.
#include "window_fixture.h"

#include "app/search_lists.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/object_picker.h"

#include <QFontMetrics>
#include <QPainter>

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
// inside the grid line to one pixel before the next), and the columns add
// up to the list's designed width.
TEST_F(SearchLayout, EveryListTextFitsItsColumn)
{
    Show();
    const QFontMetrics fm(Grid().font());
    struct Probe {
        int tab, cat;
        const char* text; // a text the list must hold, whole
    };
    const Probe probes[] = {{2, 3, "NGC1499"}, {3, 7, "Small Magellanic Cloud"}, {4, 1, "Camelopardalis"}};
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
                    EXPECT_LE(fm.horizontalAdvance(s) + 2, w) << s.toStdString();
                }
            if (Grid().GetMaxRow() > 0)
                EXPECT_GT(measured, Grid().GetMaxRow());
            for (const Probe& p : probes) {
                if (p.tab != tab || p.cat != cat)
                    continue;
                bool found = false;
                for (int r = 1; r <= Grid().GetMaxRow() && !found; ++r)
                    for (int c = 1; c <= Grid().GetMaxCol(); ++c)
                        found = found || Grid().GetTextA(r, c).find(p.text) != std::string::npos;
                EXPECT_TRUE(found) << p.text;
            }
        }
    }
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
        if (c.end)
            EXPECT_EQ(g.GetSelRow(), g.GetMaxRow());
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

// The picker's two columns fill it: one grid line between name and
// magnitude and no outlined empty cell after them.
TEST_F(SearchLayout, PickerColumnsFillThePicker)
{
    Show();
    win->SetView(5.92, 0.13, 600); // Orion's shoulder, wide: several objects at one click
    win->RedrawAtlas(0);
    const QPoint at = win->shpAtlas->rect().center();
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, at);
    TfrmSelObj* picker = win->Picker();
    ASSERT_TRUE(picker->isVisible());
    TSelGrid& g = *picker->grdSelObj;
    EXPECT_EQ(g.width(), 151);
    const QImage img = g.grab().toImage();
    ASSERT_TRUE(img.save(QString::fromStdString(mwtest::OutPath("object_picker.png"))));
    const int rh = g.GetRowHei();
    ASSERT_GE(g.GetMaxRow(), 2);
    for (int line = 1; line <= g.GetMaxRow(); ++line) {
        if (line == g.GetSelLine())
            continue; // the selection bar has the grid lines' colour
        // The pixel line under a cell's upper grid line holds no text.
        const int y = (line - 1) * rh + 1;
        int gridLines = 0;
        for (int x = 1; x < g.width() - 1; ++x) {
            const int c = Bgr(img, x, y);
            const int left = Bgr(img, x - 1, y), right = Bgr(img, x + 1, y);
            gridLines += c == TfrmVMIRA::kMaroon && left != c && right != c;
        }
        EXPECT_EQ(gridLines, 1) << "line " << line;
    }
    picker->close();
}

} // namespace
