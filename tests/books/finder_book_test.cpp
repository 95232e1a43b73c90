// Finder-chart book pieces: the close chart's field, the charts' scales,
// scale bars, page numbers and the transit of a fixed position.
#include "astro/mjd.h"
#include "platform/constants.h"
#include "books/finder_book.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FinderBook, CloseChartIsTwiceTheFieldAndAtLeastTwoDegrees)
{
    // Fields worked out by hand: 25 mm x 52 / 1000 = 1.3, 10 mm: 0.52.
    struct Case {
        int eyepiece;
        double fov;
        double field, close;
    } cases[] = {{0, 0, 1.3, 2.6}, {1, 0, 0.52, 2.0}, {0, 3, 3, 6}, {1, 0.4, 0.4, 2.0}};
    for (const Case& c : cases) {
        sFinderSetup s;
        s.eyepiece = c.eyepiece;
        s.fovDeg = c.fov;
        EXPECT_NEAR(FinderFieldDeg(s), c.field, 1e-9);
        EXPECT_NEAR(FinderCloseDeg(s), c.close, 1e-9);
        // The charts' pixels span their fields at their scales.
        const sFinderLayout lay = FinderLayout(QRectF(0, 0, 2100, 2970), s);
        EXPECT_NEAR(lay.closeW / static_cast<double>(lay.closeScale) / kDeg, c.close, 0.01);
        EXPECT_NEAR(lay.wideW / static_cast<double>(lay.wideScale) / kDeg, 15, 0.01);
        EXPECT_TRUE(QRectF(0, 0, 2100, 2970).contains(lay.close));
        EXPECT_FALSE(lay.wide.intersects(lay.close));
        EXPECT_FALSE(lay.wide.intersects(lay.data));
    }
}

TEST(FinderBook, ScaleBarsAndPageNumbers)
{
    struct Case {
        double field, bar;
    } bars[] = {{15, 5}, {6, 2}, {2.6, 1}, {2, 0.5}, {1, 0.25}, {0.3, 0.1}, {60, 10}};
    for (const Case& c : bars)
        EXPECT_EQ(ScaleBarDeg(c.field), c.bar) << c.field;

    sFinderBook book;
    book.entries.resize(3);
    EXPECT_EQ(FinderPageCount(book), 4);
    EXPECT_EQ(FinderEntryPage(book, 0), 2);
    book.notFound.push_back("x");
    EXPECT_EQ(FinderPageCount(book), 5);
    book.entries.resize(kFinderRowsPerTitlePage + 1);
    EXPECT_EQ(FinderTitlePages(book), 2);
    EXPECT_EQ(FinderEntryPage(book, 0), 3);
    EXPECT_EQ(FinderPageCount(book), 2 + kFinderRowsPerTitlePage + 1 + 1);
}

TEST(FinderBook, TransitIsTheNearestMeridianPassage)
{
    // Upper culmination altitude 90 - |lat - dec|, worked out by hand.
    struct Case {
        double raH, decDeg, latDeg, lonDeg, altDeg;
    } cases[] = {{0.712, 41.27, 35.5, 139.5, 84.2},
                 {5.588, -5.39, 51.48, 0, 33.1},
                 {12, 30, -33.9, 18.4, 26.1},
                 {18.6, 38.8, 38.8, -77, 90}};
    const double mjd = 61328.5; // 2026-10-15 12h UT
    for (const Case& c : cases) {
        const sTransit t = FixedTransit(c.raH * kPi / 12, c.decDeg * kDeg, mjd, c.lonDeg * kDeg, c.latDeg * kDeg);
        EXPECT_LE(std::fabs(t.mjd - mjd), 0.5) << c.raH;
        // Precession moves the altitude by a few hundredths of a degree.
        EXPECT_NEAR(t.alt / kDeg, c.altDeg, 0.3) << c.raH;
        // At the transit the local sidereal time equals the right ascension
        // of date (within a few arcminutes of precession since J2000).
        double ra = 0, dec = 0;
        TMjd::Epoch(c.raH * kPi / 12, c.decDeg * kDeg, kJ2000, t.mjd, 0, 0, ra, dec);
        EXPECT_NEAR(std::remainder(TMjd::LSTime(t.mjd, c.lonDeg * kDeg) - ra, kTwoPi), 0, 1e-6) << c.raH;
    }
}

} // namespace
