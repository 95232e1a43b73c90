// TConstellation and TMilky: names, order, label positions, figure segments
// and the Milky Way outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "catalog/constellation.h"
#include "catalog/milky.h"
#include "catalog_test_util.h"
#include "platform/textconv.h"

using namespace cattest;

// The argument packs hours and minutes as hhmm. For example 29 is 0h29m = 29/4 = 7.25 degrees,
// 1008 is 10h08m = 152 degrees, and 2359 is 359.75 degrees. The first check pins the exact double
// returned; the DOUBLE_EQ checks allow a few ulps.
TEST(Constellation, Tim2Deg)
{
    TConstellation c;
    // 0h29m = 7.25 degrees. 0.12653637076958459 is 7.25 degrees to 1e-14 rad
    // (the correctly rounded value is 0.12653637076958889).
    EXPECT_NEAR(c.tim2deg(29), 0.12653637076958459, 1e-14);
    EXPECT_DOUBLE_EQ(c.tim2deg(29), Rad(7.25));
    EXPECT_DOUBLE_EQ(c.tim2deg(1008), Rad(152.0));
    EXPECT_DOUBLE_EQ(c.tim2deg(0), 0.0);
    EXPECT_DOUBLE_EQ(c.tim2deg(2359), Rad(359.75));
}

// Serpens has two entries: 74 (Caput) and 89 (Cauda). The C and A name getters give the part's
// name. The Japanese names are Shift_JIS and are converted to UTF-8 before comparing.
TEST(Constellation, NamesWithSerpensParts)
{
    TConstellation c;
    EXPECT_STREQ(c.GetNameSciC(74), "Serpens(Caput)");
    EXPECT_STREQ(c.GetNameSciC(89), "Serpens(Cauda)");
    EXPECT_STREQ(c.GetNameSciC(20), "CanisMajor");
    EXPECT_STREQ(c.GetNameSciC(80), "TriangulumAustrale");
    EXPECT_EQ(plat::SjisToUtf8(c.GetNameJpnC(89)), "へび(尾部)");
    EXPECT_EQ(plat::SjisToUtf8(c.GetNameJpnC(74)), "へび(頭部)");
    EXPECT_EQ(plat::SjisToUtf8(c.GetNameJpnA(25)), "みなみのかんむり");
    EXPECT_EQ(c.GetNameSciA(74), "Serpens(Caput)");
    EXPECT_EQ(c.GetNameSciA(1), "Andromeda");
    // Out of range: empty, never a read outside the tables.
    for (int i : {-1, 90, 1000}) {
        EXPECT_EQ(c.GetNameSciA(i), "") << i;
        EXPECT_STREQ(c.GetNameJpnC(i), "") << i;
        EXPECT_EQ(c.GetJOrder(i), 0) << i;
    }
}

TEST(Constellation, TableRows)
{
    TConstellation c;
    struct Row {
        int no;
        const char* abbr;
        const char* sci;
        int hhmm, deg, jorder;
    };
    const Row rows[] = {
        {1, "And", "Andromeda", 100, 37, 1},   {2, "Ant", "Antlia", 1008, -33, 72},
        {20, "CMa", "CanisMajor", 640, -22, 12}, {21, "CMi", "CanisMinor", 725, 7, 34},
        {29, "Crv", "Corvus", 1245, -16, 24},  {30, "CVn", "CanesVenatici", 1320, 42, 85},
        {55, "Mon", "Monoceros", 740, -3, 2},  {74, "Ser", "Serpens", 1535, 15, 64},
        {84, "UMi", "UrsaMinor", 1435, 82, 37}, {88, "Vul", "Vulpecula", 2100, 24, 36},
        {89, "Ser", "Serpens", 1815, -5, 65},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(c.abbr[r.no], r.abbr);
        EXPECT_STREQ(c.nameSci[r.no], r.sci);
        // The label's hhmm is split into hours and minutes. For example 1245 gives 12 + 45/60 =
        // 12.75 h, times 15 = 191.25 degrees, in radians.
        EXPECT_DOUBLE_EQ(c.labelRa[r.no], Rad(((r.hhmm % 100) / 60.0 + r.hhmm / 100) * 15.0));
        EXPECT_DOUBLE_EQ(c.labelDec[r.no], Rad(r.deg));
        // Rows 74 and 89 share the abbreviation and scientific name Serpens in the raw tables;
        // only the part-name getters tell them apart.
        EXPECT_EQ(c.GetJOrder(r.no), r.jorder);
    }
    EXPECT_EQ(c.GetJOrder(55), 2);
    // Entry 0 is empty at (0, 0).
    EXPECT_STREQ(c.abbr[0], "");
    EXPECT_STREQ(c.nameSci[0], "");
    EXPECT_STREQ(c.nameJpn[0], "");
    EXPECT_EQ(c.labelRa[0], 0.0);
    EXPECT_EQ(c.labelDec[0], 0.0);
    // The Japanese order is a permutation of 1..89.
    std::set<int> order(c.jorder + 1, c.jorder + 90);
    EXPECT_EQ(order.size(), 89u);
    EXPECT_EQ(*order.begin(), 1);
    EXPECT_EQ(*order.rbegin(), 89);
}

TEST(Constellation, FigureSegments)
{
    TConstellation c;
    ASSERT_EQ(c.lineCount, kConsLineCount);
    EXPECT_GT(c.lineCount, 500);
    EXPECT_LT(c.lineCount, 900);
    // Each segment holds ra1, dec1, ra2, dec2, and e = 0 and 2 pick its two end points. Right
    // ascension must lie in [0, 2pi) and declination within plus or minus pi/2.
    for (int i = 0; i < c.lineCount; ++i) {
        for (int e = 0; e < 4; e += 2) {
            ASSERT_GE(c.line[i][e], 0.0) << i;
            ASSERT_LT(c.line[i][e], 2 * kPi) << i;
            ASSERT_LE(std::fabs(c.line[i][e + 1]), kPi / 2) << i;
        }
        // A figure segment joins two stars of one figure: never longer than
        // a few tens of degrees.
        EXPECT_LT(AngleDeg(c.line[i][0], c.line[i][1], c.line[i][2], c.line[i][3]), 45.0) << i;
    }
    // Well-known figure stars are end points of some segment (published
    // J2000.0 positions).
    const SkyPoint stars[] = {
        {"Betelgeuse", 5, 55, 10.3, +1, 7, 24, 25},
        {"Polaris", 2, 31, 49.1, +1, 89, 15, 51},
        {"Acrux", 12, 26, 35.9, -1, 63, 5, 56},
        {"Almach", 2, 3, 54.0, +1, 42, 19, 47},
        {"Unukalhai (Ser Caput)", 15, 44, 16.1, +1, 6, 25, 32},
        {"Alya (Ser Cauda)", 18, 56, 13.2, +1, 4, 12, 13},
    };
    // For each named star the nearest segment end point over all segments must be within 0.05
    // degrees (3 arcminutes).
    for (const SkyPoint& s : stars) {
        double best = 180.0;
        for (int i = 0; i < c.lineCount; ++i)
            for (int e = 0; e < 4; e += 2)
                best = std::min(best, AngleDeg(c.line[i][e], c.line[i][e + 1], s.RaRad(), s.DecRad()));
        EXPECT_LT(best, 0.05) << s.name;
    }
}

namespace {

// Pairs the parallel ra and dec arrays into the vertex list that InsideSphericalPolygon takes.
std::vector<std::pair<double, double>> Outline(const double* ra, const double* dec, int n)
{
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < n; ++i)
        p.emplace_back(ra[i], dec[i]);
    return p;
}

} // namespace

// TMilky holds two separate outlines, each with 80 to 180 vertices.
TEST(MilkyWay, TwoClosedOutlines)
{
    TMilky m;
    EXPECT_GE(m.count1, 80);
    EXPECT_LE(m.count1, 180);
    EXPECT_GE(m.count2, 80);
    EXPECT_LE(m.count2, 180);
    const auto one = Outline(m.ra1, m.dec1, m.count1);
    const auto two = Outline(m.ra2, m.dec2, m.count2);
    for (const auto* o : {&one, &two}) {
        // Closed without long jumps: every step, last to first included, is short.
        for (std::size_t i = 0; i < o->size(); ++i) {
            const auto& a = (*o)[i];
            const auto& b = (*o)[(i + 1) % o->size()];
            // Steps are measured as true angles, so a step across ra 0 does not count as a long
            // jump. Each must stay under 12 degrees, including the step from the last vertex back
            // to the first.
            EXPECT_LT(AngleDeg(a.first, a.second, b.first, b.second), 12.0) << i;
            EXPECT_GE(a.first, 0.0);
            EXPECT_LT(a.first, 2 * kPi);
        }
    }
    struct Probe {
        SkyPoint where;
        bool inOne, inTwo;
    };
    // Each probe gives the expected membership in outline one and in outline two. The galactic
    // poles, Polaris and Regulus lie in neither.
    const Probe probes[] = {
        {{"galactic centre", 17, 45, 40.0, -1, 29, 0, 28}, true, false},
        {{"anticentre", 5, 45, 40.0, +1, 29, 0, 28}, false, true},
        {{"gamma Cyg", 20, 22, 13.7, +1, 40, 15, 24}, true, false},
        {{"alpha Crucis", 12, 26, 35.9, -1, 63, 5, 56}, true, false},
        {{"Schedar", 0, 40, 30.4, +1, 56, 32, 14}, false, true},
        {{"north galactic pole", 12, 51, 26.3, +1, 27, 7, 42}, false, false},
        {{"south galactic pole", 0, 51, 26.3, -1, 27, 7, 42}, false, false},
        {{"Polaris", 2, 31, 49.1, +1, 89, 15, 51}, false, false},
        {{"Regulus", 10, 8, 22.3, +1, 11, 58, 2}, false, false},
    };
    for (const Probe& p : probes) {
        // Each outline is tested on its own as a polygon smaller than a hemisphere, as
        // InsideSphericalPolygon requires.
        EXPECT_EQ(InsideSphericalPolygon(one, p.where.RaRad(), p.where.DecRad()), p.inOne)
            << p.where.name;
        EXPECT_EQ(InsideSphericalPolygon(two, p.where.RaRad(), p.where.DecRad()), p.inTwo)
            << p.where.name;
    }
}
