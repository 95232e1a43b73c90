// Frame lines at the user scale: the framed label, the shape, the list
// grid, the scroll bar and the calendar clock draw their one-pixel frame
// lines round(scale) pixels wide, rounded half up and at least one: 1 at
// 100 % and 125 %, 2 at 150 %, 175 % and 200 %, 3 at 250 % and 300 %.
#include "controls/calclock.h"
#include "controls/flatscroll.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "controls/ui_scale.h"
#include "widget_probe.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kFrame = 0x0000FF;
constexpr int kBody = 0x000080;

// The run of frame-coloured pixels from the left edge along the middle row,
// and from the top edge down the middle column.
struct sRuns {
    int left = 0, top = 0;
};

sRuns RunsOf(QWidget& w, int midX)
{
    const QImage img = probe::Snap(w);
    sRuns r;
    const int y = img.height() / 2;
    while (r.left < img.width() && probe::At(img, r.left, y) == kFrame)
        ++r.left;
    while (r.top < img.height() && probe::At(img, midX, r.top) == kFrame)
        ++r.top;
    return r;
}

struct sControl {
    const char* name;
    // Makes the control on `host` at the scale in percent (the clock
    // takes its scale from its owner, the others the program's).
    std::function<QWidget*(QWidget& host, int percent)> make;
    // A column of the control, at 100 %, that crosses only the top frame.
    int midX;
};

const sControl kControls[] = {
    {"frame_label",
     [](QWidget& host, int percent) {
         auto* l = new TFrameLabel(&host);
         l->SetAutoSize(false);
         l->SetCF(kFrame);
         l->SetCB(kBody);
         l->resize(ui::Px(60, percent), ui::Px(20, percent));
         return l;
     },
     30},
    {"shape",
     [](QWidget& host, int percent) {
         auto* s = new TShape(&host);
         s->SetPenColor(kFrame);
         s->SetBrushColor(kBody);
         s->resize(ui::Px(60, percent), ui::Px(40, percent));
         return s;
     },
     30},
    {"list_grid",
     [](QWidget& host, int percent) {
         auto* g = new TSelGrid(&host);
         g->SetFCol(kFrame);
         g->SetGCol(0x004000);
         g->SetBCol(kBody);
         g->SetHCol(kBody);
         g->SetTilEbl(false);
         g->SetMaxCol(1);
         g->SetMaxRow(0);
         g->SetColWidth(0, 0);
         g->SetColWidth(1, ui::Px(100, percent));
         g->SetRowHei(ui::Px(14, percent));
         g->resize(ui::Px(120, percent), ui::Px(60, percent));
         return g;
     },
     60},
    {"scroll_bar",
     [](QWidget& host, int percent) {
         auto* s = new TFlatScroll(&host);
         s->SetFrCol(kFrame);
         s->SetBkCol(kBody);
         s->SetBrCol(kBody);
         s->SetBBCol(kBody);
         s->SetSC(ui::Px(14, percent));
         s->resize(ui::Px(14, percent), ui::Px(100, percent));
         return s;
     },
     3},
    {"calendar_clock",
     [](QWidget& host, int percent) {
         auto* c = new TCalClock(&host);
         c->SetBPCol(kBody);
         c->SetScale(percent / 100.0);
         return c;
     },
     100},
};

struct sScale {
    int percent;
    int width; // of a frame line
};

const sScale kScales[] = {{100, 1}, {125, 1}, {150, 2}, {175, 2}, {200, 2}, {250, 3}, {300, 3}};

class FrameLines : public ::testing::Test {
protected:
    void TearDown() override { ui::SetPercent(ui::kPercentMin); }
};

TEST_F(FrameLines, OneDesignPixelIsRoundScalePixelsWide)
{
    for (const sControl& c : kControls) {
        for (const sScale& s : kScales) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.percent) + " %");
            ui::SetPercent(s.percent);
            QWidget host;
            host.resize(800, 600);
            QWidget* w = c.make(host, s.percent);
            w->move(0, 0);
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            const sRuns r = RunsOf(*w, ui::Px(c.midX, s.percent));
            EXPECT_EQ(r.left, s.width);
            EXPECT_EQ(r.top, s.width);
        }
    }
}

TEST_F(FrameLines, WidthsFollowTheRoundingRule)
{
    // Half up: 1.5 gives 2, 2.5 gives 3; never below 1; no line stays none.
    EXPECT_EQ(ui::LinePx(1, 100), 1);
    EXPECT_EQ(ui::LinePx(1, 125), 1);
    EXPECT_EQ(ui::LinePx(1, 150), 2);
    EXPECT_EQ(ui::LinePx(1, 250), 3);
    EXPECT_EQ(ui::LinePx(2, 125), 3);
    EXPECT_EQ(ui::LinePx(0, 300), 0);
    EXPECT_EQ(ui::Px(14, 125), 18);
    EXPECT_EQ(ui::Px(QRect(10, 10, 13, 13)), QRect(10, 10, 13, 13));
    ui::SetPercent(150);
    // Edges rounded: rectangles that meet still meet.
    EXPECT_EQ(ui::Px(QRect(1, 1, 1, 1)).right() + 1, ui::Px(QRect(2, 1, 1, 1)).left());
}

} // namespace
