// The whole-sky atlas book's plans: every sky point on a page, symmetric
// neighbours, overlapping fields, and an index whose page numbers point to
// charts that show the object (with the shipped catalogues).
#include "books/atlas_book.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// True when page appears anywhere in v; used to check that a neighbour lists a page back.
bool Lists(const std::vector<int>& v, int page)
{
    return std::find(v.begin(), v.end(), page) != v.end();
}

// Joins the north, south, east and west lists in that order, keeping duplicates. The tests below
// only ask whether the result is empty or holds a page, so repeats and order do not matter.
std::vector<int> AllNeighbours(const sAtlasChart& c)
{
    std::vector<int> all = c.north;
    all.insert(all.end(), c.south.begin(), c.south.end());
    all.insert(all.end(), c.east.begin(), c.east.end());
    all.insert(all.end(), c.west.begin(), c.west.end());
    return all;
}

// Each count in kAtlasPlans gives exactly that many charts, numbered 1..n in order, and the first
// and last are caps. Any count not in that set (0, 23, 47, 100 are tried) gives an empty plan
// rather than a nearby one.
TEST(AtlasBook, PlansHaveTheirChartCountsAndOnlyThose)
{
    for (int n : kAtlasPlans) {
        const std::vector<sAtlasChart> plan = AtlasPlan(n);
        ASSERT_EQ(static_cast<int>(plan.size()), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(plan[static_cast<std::size_t>(i)].page, i + 1);
        EXPECT_TRUE(plan.front().cap);
        EXPECT_TRUE(plan.back().cap);
    }
    for (int n : {0, 23, 47, 100})
        EXPECT_TRUE(AtlasPlan(n).empty()) << n;
}

// Every neighbour of every page is a real page (1..n), is not the page itself, and lists the page
// back in some direction. Which direction that is does not matter.
TEST(AtlasBook, NeighboursAreSymmetric)
{
    for (int n : kAtlasPlans) {
        const std::vector<sAtlasChart> plan = AtlasPlan(n);
        for (const sAtlasChart& c : plan) {
            const std::vector<int> mine = AllNeighbours(c);
            EXPECT_FALSE(mine.empty()) << n << " page " << c.page;
            for (int other : mine) {
                ASSERT_GE(other, 1);
                ASSERT_LE(other, n);
                EXPECT_NE(other, c.page);
                // other - 1 turns the 1-based page into an index. It is in range only because the
                // two ASSERTs above stop the test first.
                EXPECT_TRUE(Lists(AllNeighbours(plan[static_cast<std::size_t>(other - 1)]), c.page))
                    << n << ": page " << c.page << " lists " << other << " but not back";
            }
            // East and west are the same band's cells either side.
            if (!c.cap) {
                // A non-cap chart has exactly one east neighbour, and that neighbour's west list
                // holds this page, so each band closes into a ring.
                ASSERT_EQ(c.east.size(), 1u);
                EXPECT_TRUE(Lists(plan[static_cast<std::size_t>(c.east[0] - 1)].west, c.page));
            }
        }
    }
}

// The grid runs every 3 degrees and includes both poles (d = -90 and 90). Each point must get a
// page of at least 1 whose chart itself shows the point.
TEST(AtlasBook, EverySkyPointIsOnItsPageAndNeighboursOverlap)
{
    for (int n : kAtlasPlans) {
        const std::vector<sAtlasChart> plan = AtlasPlan(n);
        for (int d = -90; d <= 90; d += 3)
            for (int r = 0; r < 360; r += 3) {
                const double ra = r * kDeg, dec = d * kDeg;
                const int page = AtlasPageOf(plan, ra, dec);
                ASSERT_GE(page, 1);
                EXPECT_TRUE(AtlasChartShows(plan[static_cast<std::size_t>(page - 1)], ra, dec))
                    << n << ": " << r << " " << d << " page " << page;
            }
        // A point 5 % of a cell's span past its east edge is on both charts.
        for (const sAtlasChart& c : plan) {
            if (c.cap)
                continue;
            // Example: a cell spanning ra 0.5..1.0 rad gets ra = 1.025, a quarter of a
            // degree-scale step past its edge. Both this chart and its east neighbour must show
            // it, so neighbouring fields overlap.
            const double ra = c.raHi + 0.05 * (c.raHi - c.raLo), dec = (c.decLo + c.decHi) / 2;
            EXPECT_TRUE(AtlasChartShows(c, ra, dec)) << n << " page " << c.page;
            EXPECT_TRUE(AtlasChartShows(plan[static_cast<std::size_t>(c.east[0] - 1)], ra, dec));
            // And 5 % past its north edge.
            const double decN = c.decHi + 0.05 * (c.decHi - c.decLo), raN = (c.raLo + c.raHi) / 2;
            // The point past the north edge is checked only against the chart's own field.
            EXPECT_TRUE(AtlasChartShows(c, raN, decN)) << n << " page " << c.page;
        }
    }
}

TEST(AtlasBook, IndexPagesShowTheirObjects)
{
    // The catalogues are read from the source tree's data directory. The counts below hold for the
    // files shipped there.
    const std::string data = std::string(ORV_SOURCE_DIR) + "/data/";
    const TStar star((data + "Star.dat").c_str());
    const TNebula nebula((data + "Unsta.dat").c_str());
    const TConstellation cons;
    ASSERT_GT(star.count, 0);
    ASSERT_GT(nebula.count, 0);
    const std::vector<sAtlasChart> plan = AtlasPlan(kAtlasDefaultCharts);
    const sAtlasIndex idx = AtlasIndex(plan, star, nebula, cons);
    EXPECT_EQ(idx.messier.size(), 110u);
    EXPECT_EQ(idx.constellations.size(), 89u);
    EXPECT_GE(idx.stars.size(), 30u);
    // M31 (00h42.7m +41 16'): the band 40..70 N, first cell.
    EXPECT_EQ(idx.messier[30].name, "M31");
    EXPECT_EQ(idx.messier[30].page, 2);
    // Each nebula whose Messier name matches a row must lie on that row's page. Rows are matched
    // by name, not by position.
    for (int i = 0; i < nebula.count; ++i) {
        const std::string m = nebula.GetMessier(i);
        for (const sAtlasIndexRow& row : idx.messier)
            if (row.name == m) {
                const sCatNebula r = nebula.Record(i);
                EXPECT_TRUE(AtlasChartShows(plan[static_cast<std::size_t>(row.page - 1)], r.ra, r.dec)) << m;
            }
    }
    for (int i = 0; i < star.namedCount; ++i)
        for (const sAtlasIndexRow& row : idx.stars)
            if (row.name == star.nameSci[i]) {
                EXPECT_TRUE(AtlasChartShows(plan[static_cast<std::size_t>(row.page - 1)], star.ra[i], star.dec[i]))
                    << row.name;
            }
    // The loop starts at 1 because entry 0 of the constellation tables is the empty placeholder.
    for (int i = 1; i < TConstellation::kEntries; ++i)
        for (const sAtlasIndexRow& row : idx.constellations)
            if (row.name == cons.GetNameSciA(i)) {
                EXPECT_TRUE(AtlasChartShows(plan[static_cast<std::size_t>(row.page - 1)], cons.labelRa[i],
                                            cons.labelDec[i]))
                    << row.name;
            }
    // With the default plan the whole index fits on two pages.
    EXPECT_EQ(AtlasIndexPages(idx), 2);
}

} // namespace
