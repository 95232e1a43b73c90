// Text over the window's chart: the grid labels keep to the chart's edges,
// so an object chosen from the list is not hidden in the middle, and the
// pointer readout stands on a ground of its own.
#include "window_fixture.h"

#include "controls/selgrid.h"
#include "controls/shape.h"
#include "render/atlas.h"
#include "render/atlas_palette.h"

#include <QLabel>

namespace {

using mwtest::WindowTest;

class ChartTextTest : public WindowTest {
protected:
    // Clicks the data line of the list whose first cell reads `text`.
    void ChooseRow(const std::string& text)
    {
        TSelGrid& g = *win->grdSearch;
        int line = 0;
        for (int r = 1; r <= g.GetMaxRow() && !line; ++r)
            if (g.GetTextA(r, 1) == text)
                line = r - g.GetDspTop() + 1;
        ASSERT_GT(line, 0) << text;
        const int h = g.GetRowHei();
        Click(win->grdSearch, Qt::LeftButton, QPoint(30, h * line + h / 2));
    }
    int AtlasCount(int idx, int x0, int y0, int x1, int y1) const
    {
        const TAtlas& a = win->Atlas();
        int n = 0;
        for (int y = std::max(0, y0); y <= std::min(a.height - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(a.width - 1, x1); ++x)
                n += a.dib.bits[static_cast<std::size_t>(y) * a.dib.stride + x] == idx;
        return n;
    }
};

TEST_F(ChartTextTest, TheMoonChosenFromTheListIsNotCoveredByGridLabels)
{
    Show();
    ASSERT_EQ(win->Switch(7), 1) << "the grid is on";
    ChooseRow("Moon");
    ASSERT_EQ(win->ShownName(), "Moon");
    const TAtlas& a = win->Atlas();
    const int W = a.width, H = a.height;
    // No grid label in the middle of the chart, where the Moon stands.
    EXPECT_EQ(AtlasCount(PalIdx(ePal::GridText), W / 2 - 80, 0, W / 2 + 80, H - 25), 0);
    // The Moon's lit part is drawn at the centre and not painted over.
    const int box = 17 * 17;
    EXPECT_GT(box - AtlasCount(PalIdx(ePal::Black), W / 2 - 8, H / 2 - 8, W / 2 + 8, H / 2 + 8), 10);
    // The labels are there, at the edges.
    EXPECT_GT(AtlasCount(PalIdx(ePal::GridText), 0, 0, 60, H - 1), 20);
    EXPECT_GT(AtlasCount(PalIdx(ePal::GridText), 0, H - 20, W - 1, H - 1), 20);
    win->grab().save(QString::fromStdString(mwtest::OutPath("window_moon_chosen.png")));
}

TEST_F(ChartTextTest, ThePointerReadoutStandsOnItsOwnGround)
{
    Show();
    ASSERT_EQ(win->Switch(7), 1) << "the grid is on";
    // A view whose grid runs under the readout.
    win->SetView(6 * 0.2617993877991492, 0.35, 1000);
    win->RedrawAtlas(0);
    const QImage shot = Snap();
    const QRect chart = win->shpAtlas->geometry();
    const int gridColours[] = {PalIdx(ePal::GridMajor), PalIdx(ePal::GridMinor)};
    int under = 0, shown = 0;
    const plat::Rgbq* table = win->Atlas().dib.colTbl;
    auto colour = [&](int idx) {
        return table[idx].red | (table[idx].green << 8) | (table[idx].blue << 16);
    };
    for (QLabel* l : {win->labRa, win->labDc}) {
        const QRect r = l->geometry();
        ASSERT_TRUE(chart.contains(r));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const int idx = win->Atlas().dib.bits[static_cast<std::size_t>(y - chart.y()) *
                                                          win->Atlas().dib.stride +
                                                      (x - chart.x())];
                const bool grid = idx == gridColours[0] || idx == gridColours[1];
                under += grid;
                // The window shows the readout's ground (black) or its text
                // (red) there, never the grid's colours.
                const int c = mwtest::Bgr(shot, x, y);
                shown += grid && c == colour(idx);
            }
    }
    ASSERT_GT(under, 0) << "the grid runs under the readout";
    EXPECT_EQ(shown, 0);
    // No grid label is hidden under the readout: the labels keep out of its
    // corner, at the design size and after the window grows.
    for (const QSize size : {QSize(800, 600), QSize(1000, 700)}) {
        win->resize(size);
        QTest::qWait(0);
        win->RedrawAtlas(0);
        const QRect c = win->shpAtlas->geometry();
        const QRect r = (win->labRa->geometry() | win->labDc->geometry()).translated(-c.topLeft());
        ASSERT_EQ(win->Atlas().width, c.width()) << size.width();
        EXPECT_EQ(AtlasCount(PalIdx(ePal::GridText), r.left(), r.top(), r.right(), r.bottom()), 0)
            << size.width();
        // Right ascension labels still stand along the rest of the bottom.
        EXPECT_GT(AtlasCount(PalIdx(ePal::GridText), 0, r.top(), r.left() - 1, r.bottom()), 20)
            << size.width();
    }
}

} // namespace
