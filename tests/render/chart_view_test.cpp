// The chart view's switches: row order, their digit form and what the
// atlas takes from a whole view.
#include "render/atlas.h"
#include "render/chart_view.h"

#include <gtest/gtest.h>

#include <string>

// Rows 1 ... 8 are the window's switch rows, top to bottom.
TEST(ChartView, RowsNameTheSwitchesInWindowOrder)
{
    sChartSwitches s;
    for (int row = 1; row <= sChartSwitches::kCount; ++row)
        s.Row(row) = 10 + row;
    EXPECT_EQ(s.milkyway, 11);
    EXPECT_EQ(s.constellation, 12);
    EXPECT_EQ(s.bayer, 13);
    EXPECT_EQ(s.flamsteed, 14);
    EXPECT_EQ(s.starName, 15);
    EXPECT_EQ(s.nebula, 16);
    EXPECT_EQ(s.grid, 17);
    EXPECT_EQ(s.realistic, 18);
}

// The start view shows the Milky Way, the figures, star names, the grid and
// the realistic look; "render atlas --switches" writes that as 11001011.
TEST(ChartView, StartSwitchesAsDigits)
{
    EXPECT_EQ(sChartSwitches{}.Digits(), "11001011");
}

TEST(ChartView, DigitsReadBack)
{
    const char* cases[] = {"00000000", "11111111", "10000000", "00000001", "01010101", "11001011"};
    for (const char* c : cases) {
        sChartSwitches s;
        ASSERT_TRUE(s.FromDigits(c)) << c;
        EXPECT_EQ(s.Digits(), c);
    }
}

TEST(ChartView, MalformedDigitsChangeNothing)
{
    const char* cases[] = {"", "1100101", "110010111", "1100101x", "2100101", "11001 11", "-1001011"};
    for (const char* c : cases) {
        sChartSwitches s;
        s.FromDigits("00110100");
        EXPECT_FALSE(s.FromDigits(c)) << '"' << c << '"';
        EXPECT_EQ(s.Digits(), "00110100") << '"' << c << '"';
    }
}

// The atlas holds what it was given and hands it back unchanged.
TEST(ChartView, AtlasKeepsTheWholeView)
{
    TAtlas a(1, 64, 48);
    sChartView v;
    v.ra = 2.5;
    v.dec = -0.75;
    v.scale = 4321;
    v.sens = -3;
    v.width = 60;
    v.height = 40;
    ASSERT_TRUE(v.sw.FromDigits("01101001"));
    a.SetView(v);
    EXPECT_DOUBLE_EQ(a.ra, 2.5);
    EXPECT_DOUBLE_EQ(a.dec, -0.75);
    EXPECT_EQ(a.scale, 4321);
    EXPECT_EQ(a.sens, -3);
    EXPECT_EQ(a.width, 60);
    EXPECT_EQ(a.height, 40);
    EXPECT_EQ(a.sw.Digits(), "01101001");
    EXPECT_EQ(a.View(), v);
}
