// Zones of places: which typed names are zones, and a zone's offsets at an
// instant split into the zone and summer-time parts, against offsets taken
// from Python's zoneinfo over the same tz database.
#include "platform/qt/time_zones.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <limits>

#include "support/zone_rows.h"

namespace {

double MjdOf(const char* isoUtc) {
    QDateTime t = QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return 40587.0 + t.toMSecsSinceEpoch() / 86400000.0;
}

TEST(TimeZones, OffsetsAroundTransitionsFollowTheZoneRules) {
    ASSERT_GE(std::size(kZoneRows), 20u);
    for (const sZoneRow& r : kZoneRows) {
        const auto o = plat::ZoneOffsetsAt(QString::fromLatin1(r.zone), MjdOf(r.utc));
        ASSERT_TRUE(o.has_value()) << r.zone;
        EXPECT_DOUBLE_EQ(o->total, r.totalMinutes / 60.0) << r.zone << " " << r.utc;
        EXPECT_DOUBLE_EQ(o->zone, r.zonePart) << r.zone << " " << r.utc;
        EXPECT_EQ(o->summer, r.summer) << r.zone << " " << r.utc;
        EXPECT_DOUBLE_EQ(o->zone + o->summer, o->total) << r.zone << " " << r.utc;
    }
}

TEST(TimeZones, SplitKeepsOnlyWholeSummerHoursFromZeroToThree) {
    struct sCase {
        int total, standard;
        double zone;
        int summer;
    } const cases[] = {
        {7200, 3600, 1.0, 1},       // Zurich in summer
        {3600, 3600, 1.0, 0},       // Zurich in winter
        {-14400, -18000, -5.0, 1},  // New York in summer
        {19800, 19800, 5.5, 0},     // Kolkata
        {39600, 37800, 11.0, 0},    // Lord Howe: half an hour of summer time
        {0, 3600, 0.0, 0},          // Dublin in winter: negative summer time
        {14400, 3600, 1.0, 3},      // three hours is the most the file holds
        {18000, 3600, 5.0, 0},      // four is not
        {-3600, -3600, -1.0, 0},
    };
    for (const auto& c : cases) {
        const plat::sZoneOffsets o = plat::SplitZoneOffsets(c.total, c.standard);
        EXPECT_DOUBLE_EQ(o.total, c.total / 3600.0) << c.total << " " << c.standard;
        EXPECT_DOUBLE_EQ(o.zone, c.zone) << c.total << " " << c.standard;
        EXPECT_EQ(o.summer, c.summer) << c.total << " " << c.standard;
    }
}

TEST(TimeZones, OnlyZonesAndLinksAreKnown) {
    struct sCase {
        const char* typed;
        const char* known; // "" when refused
    } const cases[] = {
        {"Europe/Zurich", "Europe/Zurich"},
        {"  Europe/Zurich\t", "Europe/Zurich"},
        {"Etc/UTC", "Etc/UTC"},             // not in Qt's list, a zone of the database
        {"Europe/Kiev", "Europe/Kyiv"},     // a link
        {"Asia/Calcutta", "Asia/Kolkata"},  // a link
        {"Australia/Lord_Howe", "Australia/Lord_Howe"},
        {"Europe", ""},
        {"localtime", ""},
        {"../x", ""},
        {"../../etc/passwd", ""},
        {"/usr/share/zoneinfo/Europe/Zurich", ""},
        {"Europe/Nowhere", ""},
        {"europe/zurich", ""},
        {"", ""},
        {"   ", ""},
        {"Europe//Zurich", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::KnownZoneId(QString::fromUtf8(c.typed)).toStdString(), c.known) << c.typed;
}

TEST(TimeZones, UnknownNamesAndStrangeInstantsGiveNoOffsetsOrStayFinite) {
    EXPECT_FALSE(plat::ZoneOffsetsAt("Europe", 61000).has_value());
    EXPECT_FALSE(plat::ZoneOffsetsAt("localtime", 61000).has_value());
    EXPECT_FALSE(plat::ZoneOffsetsAt("Europe/Zurich", std::nan("")).has_value());
    EXPECT_FALSE(plat::ZoneOffsetsAt("Europe/Zurich", std::numeric_limits<double>::infinity()).has_value());
    for (const double mjd : {-1e300, -1e7, 1e7, 1e300}) {
        const auto o = plat::ZoneOffsetsAt("Europe/Zurich", mjd);
        ASSERT_TRUE(o.has_value()) << mjd;
        EXPECT_TRUE(std::isfinite(o->total)) << mjd;
    }
    // With the database present nothing warns.
    EXPECT_EQ(plat::ZoneDatabaseWarningsForTest(), 0);
}

TEST(TimeZones, CompletionListIsSortedAndEveryEntryIsKnown) {
    const QStringList ids = plat::ZoneIdsForCompletion();
    ASSERT_GT(ids.size(), 300);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_TRUE(ids.contains("Europe/Zurich"));
    for (const QString& id : {QString("Europe/Zurich"), QString("America/New_York"), QString("Asia/Tokyo")})
        EXPECT_FALSE(plat::KnownZoneId(id).isEmpty()) << id.toStdString();
}

// Without the database no name is a zone and no offsets are given: the
// caller keeps its fixed offsets. One warning is given however often asked.
TEST(TimeZones, AMissingDatabaseKnowsNoZoneAndWarnsOnce) {
    plat::UseZoneDatabaseForTest(testing::TempDir() + "orv_no_such_folder/tzdata.zi");
    EXPECT_FALSE(plat::ZoneDatabasePresent());
    EXPECT_EQ(plat::KnownZoneId("Europe/Zurich"), QString());
    for (const double mjd : {61041.5, 61222.5})
        EXPECT_FALSE(plat::ZoneOffsetsAt("Europe/Zurich", mjd).has_value()) << mjd;
    EXPECT_FALSE(plat::ZoneOffsetsAt("America/New_York", 61041.5).has_value());
    EXPECT_EQ(plat::ZoneDatabaseWarningsForTest(), 1);
    plat::UseZoneDatabaseForTest("");
    EXPECT_TRUE(plat::ZoneDatabasePresent());
    EXPECT_EQ(plat::KnownZoneId("Europe/Zurich"), QStringLiteral("Europe/Zurich"));
    EXPECT_EQ(plat::ZoneDatabaseWarningsForTest(), 0);
}

} // namespace
