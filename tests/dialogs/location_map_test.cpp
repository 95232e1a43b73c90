#include "dialogs/location_map.h"

#include "platform/constants.h"

#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    double deg;
    const char* d;
    const char* m;
};

class AngleFieldTexts : public ::testing::TestWithParam<FieldCase> {};

TEST_P(AngleFieldTexts, DegreesWithSignAndTwoDecimalMinutes)
{
    const FieldCase& c = GetParam();
    const auto [d, m] = locmap::AngleFields(c.deg * kDegShort);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(m, c.m);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, AngleFieldTexts,
    ::testing::Values(FieldCase{139.75, "+139", "45.00"}, FieldCase{-0.5, "-0", "30.00"},
                      FieldCase{0, "+0", "00.00"}, FieldCase{180, "+180", "00.00"},
                      FieldCase{-179.5, "-179", "30.00"},
                      // 59.999 minutes round up into the next degree
                      FieldCase{10 + 59.999 / 60, "+11", "00.00"}, FieldCase{-89, "-89", "00.00"}));

struct UnitCase {
    double lngDeg, latDeg;
    int x, y;
};

class MapUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(MapUnits, MercatorColumnsAndRowsAndBack)
{
    const UnitCase& c = GetParam();
    EXPECT_EQ(locmap::XOfLongitude(c.lngDeg * kDegShort), c.x);
    EXPECT_EQ(locmap::YOfLatitude(c.latDeg * kDegShort), c.y);
    // back within the width of one map unit
    EXPECT_NEAR(locmap::LongitudeOfX(c.x) / kDegShort, c.lngDeg, 360.0 / 1953);
    EXPECT_NEAR(locmap::LatitudeOfY(c.y) / kDegShort, c.latDeg, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Places, MapUnits,
                         ::testing::Values(UnitCase{0, 0, 87, 815}, UnitCase{90, 0, 575, 815},
                                           UnitCase{139.75, 35.5, 845, 608},
                                           UnitCase{-70.7, -29, -296, 979}));

TEST(MapView, CentreIsHeldWithinTheMapAndWrapsOnce)
{
    locmap::TMapView v;
    v.CenterOn(-70.7 * kDegShort, -89.9 * kDegShort); // west of x 0, far south
    EXPECT_EQ(v.centerX, -296 + 1953);
    EXPECT_EQ(v.centerY, locmap::kMaxY);
    v.CenterOn(0, 89.9 * kDegShort);
    EXPECT_EQ(v.centerY, 0);
    // a NaN angle (a damaged system file) still leaves a centre on the map
    v.CenterOn(std::nan(""), std::nan(""));
    EXPECT_GE(v.centerX, 0);
    EXPECT_LE(v.centerX, locmap::kMaxX);
    EXPECT_GE(v.centerY, 0);
    EXPECT_LE(v.centerY, locmap::kMaxY);
}

TEST(MapView, DrawingWrapsAtTheDateLine)
{
    // centred just west of the date line, the map shows Asia's east coast
    // on the left and America's west coast on the right (the wrapped copy)
    locmap::TMapView v;
    v.scale = 0.2;
    v.CenterOn(179 * kDegShort, 40 * kDegShort);
    QImage img(385, 221, QImage::Format_RGB32);
    v.Draw(img);
    auto redIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 1; y < 220; ++y)
            for (int x = x0; x < x1; ++x)
                n += img.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    };
    EXPECT_GT(redIn(1, 150), 20);
    EXPECT_GT(redIn(240, 384), 20);
}

} // namespace
