// The focus arrow: the eight triangles and how they are filled.
#include "controls/focusarrow.h"
#include "widget_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(FocusArrowGeometry, EightDirectionsIn12x12)
{
    // a = b = 11; a/5 = 2, a/3 = 3, a/2 = 5.
    struct Case {
        int dir;
        std::vector<QPoint> pts;
    };
    const Case cases[] = {
        {1, {{0, 8}, {5, 0}, {11, 8}}},  {2, {{2, 0}, {11, 0}, {11, 9}}},
        {3, {{3, 0}, {11, 5}, {3, 11}}}, {4, {{11, 2}, {11, 11}, {2, 11}}},
        {5, {{11, 3}, {5, 11}, {0, 3}}}, {6, {{9, 11}, {0, 11}, {0, 2}}},
        {7, {{8, 11}, {0, 5}, {8, 0}}},  {8, {{0, 9}, {0, 0}, {9, 0}}},
        {0, {}},                         {9, {}},
        {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFocusArrow::Triangle(c.dir, 12, 12), c.pts) << "direction " << c.dir;
}

TEST(FocusArrowGeometry, NonSquare)
{
    // 20 x 14: a = 19, b = 13; b/3 = 4, a/2 = 9.
    EXPECT_EQ(TFocusArrow::Triangle(1, 20, 14), (std::vector<QPoint>{{0, 9}, {9, 0}, {19, 9}}));
    EXPECT_EQ(TFocusArrow::Triangle(5, 20, 14), (std::vector<QPoint>{{19, 4}, {9, 13}, {0, 4}}));
}

// An arrow at (10, 10) on a grey host.
struct Scene {
    QWidget host;
    TFocusArrow* arrow;
    // An arrow told nothing but its place.
    struct Untold {};
    Scene(Untold, int w, int h)
    {
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        host.setPalette(pal);
        host.resize(40, 40);
        arrow = new TFocusArrow(&host);
        arrow->setGeometry(10, 10, w, h);
    }
    explicit Scene(int dir, int w = 12, int h = 12) : Scene(Untold{}, w, h)
    {
        arrow->SetFCol(0x0000FF);
        arrow->SetFBCol(0x00FFFF);
        arrow->SetDir(dir);
    }
    int At(int x, int y) { return probe::At(probe::Snap(host), 10 + x, 10 + y); }
};

TEST(FocusArrowPaint, Direction3FillsTheRightPointingTriangle)
{
    Scene s(3);
    const QImage img = probe::Snap(s.host);
    auto at = [&](int x, int y) { return probe::At(img, 10 + x, 10 + y); };
    // Corners and the vertical back edge at x = 3 in the outline colour.
    EXPECT_EQ(at(3, 0), 0x0000FF);
    EXPECT_EQ(at(11, 5), 0x0000FF);
    EXPECT_EQ(at(3, 11), 0x0000FF);
    for (int y = 0; y <= 11; ++y)
        EXPECT_EQ(at(3, y), 0x0000FF) << y;
    // Inside: the fill colour.
    EXPECT_EQ(at(6, 5), 0x00FFFF);
    EXPECT_EQ(at(8, 5), 0x00FFFF);
    // Outside: the host shows through.
    for (QPoint p : {QPoint(2, 5), QPoint(0, 0), QPoint(11, 0), QPoint(11, 11), QPoint(6, 0)})
        EXPECT_EQ(at(p.x(), p.y()), 0x404040) << p.x() << "," << p.y();
    // Pixels (as lattice points) lying clearly inside the triangle are painted,
    // those clearly outside are not. Edges: x = 3, and the two slanted sides
    // through (11, 5).
    for (int y = 0; y <= 11; ++y) {
        for (int x = 0; x <= 11; ++x) {
            const double cx = x, cy = y;
            // Horizontal distance to the slanted sides (positive inside).
            const double upper = (cy - 0.0) * 8.0 / 5.0 + 3.0 - cx;  // side (3,0)-(11,5)
            const double lower = (11.0 - cy) * 8.0 / 6.0 + 3.0 - cx; // side (3,11)-(11,5)
            const double slack = std::min(upper, lower);
            if (cx > 3.0 && slack > 1.0) {
                EXPECT_NE(at(x, y), 0x404040) << x << "," << y;
            }
            if (cx < 3.0 || slack < -1.0) {
                EXPECT_EQ(at(x, y), 0x404040) << x << "," << y;
            }
        }
    }
}

TEST(FocusArrowPaint, OtherDirectionsAndNothing)
{
    struct Case {
        int dir;
        QPoint corner; // a corner of the triangle
        QPoint inside;
        QPoint outside;
    };
    const Case cases[] = {
        {1, {5, 0}, {5, 5}, {0, 0}},   {2, {11, 0}, {9, 2}, {0, 11}},
        {4, {11, 11}, {9, 9}, {0, 0}}, {5, {5, 11}, {5, 5}, {0, 11}},
        {6, {0, 11}, {2, 9}, {11, 0}}, {7, {0, 5}, {5, 5}, {11, 5}},
        {8, {0, 0}, {2, 2}, {11, 11}},
    };
    for (const Case& c : cases) {
        Scene s(c.dir);
        EXPECT_EQ(s.At(c.corner.x(), c.corner.y()), 0x0000FF) << c.dir;
        EXPECT_EQ(s.At(c.inside.x(), c.inside.y()), 0x00FFFF) << c.dir;
        EXPECT_EQ(s.At(c.outside.x(), c.outside.y()), 0x404040) << c.dir;
    }
    for (int dir : {0, 9}) {
        Scene s(dir);
        const QImage img = probe::Snap(s.host);
        for (int y = 10; y < 22; ++y)
            for (int x = 10; x < 22; ++x)
                ASSERT_EQ(probe::At(img, x, y), 0x404040) << dir;
    }
    Scene hidden(3);
    hidden.arrow->hide();
    EXPECT_EQ(hidden.At(6, 5), 0x404040);
}

TEST(FocusArrowPaint, Initial)
{
    // A new arrow, told nothing, paints an upward triangle (direction 1:
    // corners (0, 8), (5, 0), (11, 8) in 12 x 12) outlined in white and
    // filled with black.
    Scene s(Scene::Untold{}, 12, 12);
    const QImage img = probe::Snap(s.host);
    auto at = [&](int x, int y) { return probe::At(img, 10 + x, 10 + y); };
    for (QPoint p : {QPoint(5, 0), QPoint(0, 8), QPoint(11, 8), QPoint(3, 8), QPoint(8, 8)})
        EXPECT_EQ(at(p.x(), p.y()), 0xFFFFFF) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(5, 4), QPoint(5, 6), QPoint(3, 7), QPoint(7, 7)})
        EXPECT_EQ(at(p.x(), p.y()), 0x000000) << p.x() << "," << p.y();
    // Outside: above the slanted sides and below the base.
    for (QPoint p : {QPoint(0, 0), QPoint(11, 0), QPoint(1, 4), QPoint(10, 4), QPoint(5, 10),
                     QPoint(0, 11), QPoint(11, 11)})
        EXPECT_EQ(at(p.x(), p.y()), 0x404040) << p.x() << "," << p.y();
}

} // namespace
