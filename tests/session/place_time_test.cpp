// Local times at a place with a zone: summer time by date, the hour the
// clocks skip in spring refused with the reason, a repeated autumn time
// read as its first (summer) instant.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <string>

#include "platform/constants.h"
#include "session/place_time.h"
#include "support/temp_folder.h"

namespace {

double Ut(const char* s)
{
    opt::sDateTime d;
    EXPECT_TRUE(opt::ParseDate(s, d)) << s;
    return opt::DateToMjd(d);
}

sPlace PlaceIn(const char* tz)
{
    sPlace p;
    p.name = tz;
    p.tz = tz;
    // Fixed fields no rule gives, so a reading that used them would show.
    p.zone = 7;
    p.summer = 0;
    return p;
}

struct sRow {
    const char* tz;
    const char* typed;    // local time
    const char* expectUt; // nullptr: refused
    const char* reason;   // part of the reason when refused
};

// Expected instants from the zones' published rules of 2026.
const sRow kRows[] = {
    // Zurich: CET +1, CEST +2 from 29 March 02:00 (+1) to 25 October 03:00 (+2).
    {"Europe/Zurich", "2026-01-15 12:00", "2026-01-15T11:00", nullptr},
    {"Europe/Zurich", "2026-07-01 22:00", "2026-07-01T20:00", nullptr},
    {"Europe/Zurich", "2026-03-29 01:59", "2026-03-29T00:59", nullptr},
    {"Europe/Zurich", "2026-03-29 02:30", nullptr, "on 2026-03-29 the clocks go from 02:00 to 03:00"},
    {"Europe/Zurich", "2026-03-29 02:00", nullptr, "does not exist in Europe/Zurich"},
    {"Europe/Zurich", "2026-03-29 03:00", "2026-03-29T01:00", nullptr},
    {"Europe/Zurich", "2026-10-25 02:30", "2026-10-25T00:30", nullptr}, // first, summer
    {"Europe/Zurich", "2026-10-25 03:00", "2026-10-25T02:00", nullptr},
    // New York: EST -5, EDT -4 from 8 March 02:00 (-5) to 1 November 02:00 (-4).
    {"America/New_York", "2026-01-15 12:00", "2026-01-15T17:00", nullptr},
    {"America/New_York", "2026-07-01 22:00", "2026-07-02T02:00", nullptr},
    {"America/New_York", "2026-03-08 02:30", nullptr, "on 2026-03-08 the clocks go from 02:00 to 03:00"},
    {"America/New_York", "2026-03-08 03:30", "2026-03-08T07:30", nullptr},
    {"America/New_York", "2026-11-01 01:30", "2026-11-01T05:30", nullptr}, // first, summer
    {"America/New_York", "2026-11-01 02:30", "2026-11-01T07:30", nullptr},
    // Sydney (southern summer): AEDT +11 until 5 April 03:00, AEST +10, AEDT
    // again from 4 October 02:00.
    {"Australia/Sydney", "2026-01-15 12:00", "2026-01-15T01:00", nullptr},
    {"Australia/Sydney", "2026-07-01 12:00", "2026-07-01T02:00", nullptr},
    {"Australia/Sydney", "2026-04-05 02:30", "2026-04-04T15:30", nullptr}, // first, summer
    {"Australia/Sydney", "2026-04-05 03:30", "2026-04-04T17:30", nullptr},
    {"Australia/Sydney", "2026-10-04 02:30", nullptr, "on 2026-10-04 the clocks go from 02:00 to 03:00"},
    {"Australia/Sydney", "2026-10-04 03:00", "2026-10-03T16:00", nullptr},
};

TEST(PlaceTime, TypedLocalTimesFollowTheZoneAroundItsChanges)
{
    for (const sRow& r : kRows) {
        const sPlace p = PlaceIn(r.tz);
        sTypedTime t;
        std::string err;
        const bool ok = ParseTypedTime(r.typed, Ut("2026-06-01T00:00"), PlaceTimeRule(p), t, err);
        if (r.expectUt) {
            ASSERT_TRUE(ok) << r.tz << " " << r.typed << ": " << err;
            EXPECT_NEAR(t.mjd, Ut(r.expectUt), 1e-8) << r.tz << " " << r.typed;
        } else {
            EXPECT_FALSE(ok) << r.tz << " " << r.typed;
            EXPECT_NE(err.find(r.reason), std::string::npos) << r.tz << " " << r.typed << ": " << err;
        }
    }
}

// The calendar clock must always have an instant: a skipped time is marked
// and read with the offsets before the change; other times agree with the
// typed reading.
TEST(PlaceTime, LocalInstantMarksTheSkippedHour)
{
    const sPlace zurich = PlaceIn("Europe/Zurich");
    const sPlaceLocal gap = PlaceLocalInstant(zurich, 2026, 3, 29 + 2.5 / 24);
    EXPECT_TRUE(gap.skipped);
    EXPECT_NEAR(gap.mjd, Ut("2026-03-29T01:30"), 1e-8);
    EXPECT_EQ(gap.reason, "that time does not exist in Europe/Zurich: on 2026-03-29 the clocks "
                          "go from 02:00 to 03:00");
    const sPlaceLocal repeated = PlaceLocalInstant(zurich, 2026, 10, 25 + 2.5 / 24);
    EXPECT_FALSE(repeated.skipped);
    EXPECT_TRUE(repeated.reason.empty());
    EXPECT_NEAR(repeated.mjd, Ut("2026-10-25T00:30"), 1e-8);
}

// A place without a zone keeps its fixed offsets; no time is skipped.
TEST(PlaceTime, APlaceWithoutAZoneKeepsItsFixedOffsets)
{
    sPlace p;
    p.zone = 1;
    p.summer = 1;
    sTypedTime t;
    std::string err;
    ASSERT_TRUE(ParseTypedTime("2026-03-29 02:30", Ut("2026-06-01T00:00"), PlaceTimeRule(p), t, err))
        << err;
    EXPECT_NEAR(t.mjd, Ut("2026-03-29T00:30"), 1e-8);
    EXPECT_FALSE(PlaceLocalInstant(p, 2026, 3, 29 + 2.5 / 24).skipped);
}

// A computer without a tz database: a place with a zone keeps the zone's
// name and reads its time with the fixed zone and summer-time fields it
// stores, and one warning says so however often the offsets are asked.
class NoZoneDatabase : public TempFolderTest {
protected:
    NoZoneDatabase() : TempFolderTest("orv_no_tzdata_") {}
    void SetUp() override
    {
        TempFolderTest::SetUp();
        plat::UseZoneDatabaseForTest(dir + "/missing/tzdata.zi");
        warnings = 0;
        previous = qInstallMessageHandler(&NoZoneDatabase::Count);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        plat::UseZoneDatabaseForTest("");
        TempFolderTest::TearDown();
    }
    static void Count(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && text.contains(QStringLiteral("Time zone database not found")))
            ++warnings;
    }
    static inline int warnings = 0;
    QtMessageHandler previous = nullptr;
};

TEST_F(NoZoneDatabase, APlaceWithAZoneUsesItsStoredFixedOffsetsAndOneWarningIsGiven)
{
    EXPECT_FALSE(plat::ZoneDatabasePresent());
    TSysinfo sys(dir);
    ASSERT_TRUE(sys.CreateDefaultSysinfo(61222.5));
    sys.ReadSysinfo();
    sPlace zurich;
    zurich.name = "Zurich";
    zurich.lng = 8.55 * kDeg;
    zurich.lat = 47.36667 * kDeg;
    zurich.zone = 1;
    zurich.summer = 1; // stored in summer
    zurich.tz = "Europe/Zurich";
    ASSERT_TRUE(sys.AddPlace(zurich));
    TSysinfo again(dir);
    again.ReadSysinfo();
    const sPlace p = again.GetPlace(4);
    EXPECT_EQ(p.tz, "Europe/Zurich"); // the name is kept for a computer that has the rules

    // Winter and summer alike: the stored zone +1 and summer time 1.
    for (const double mjd : {61041.5, 61222.5}) {
        const plat::sZoneOffsets o = PlaceOffsetsAt(p, mjd);
        EXPECT_DOUBLE_EQ(o.zone, 1) << mjd;
        EXPECT_EQ(o.summer, 1) << mjd;
        EXPECT_DOUBLE_EQ(o.total, 2) << mjd;
    }
    // No hour is skipped with fixed offsets: 02:30 local is 00:30 UT.
    const sPlaceLocal l = PlaceLocalInstant(p, 2026, 3, 29 + 2.5 / 24);
    EXPECT_FALSE(l.skipped);
    EXPECT_NEAR(l.mjd, Ut("2026-03-29T00:30"), 1e-8);
    sTypedTime t;
    std::string err;
    ASSERT_TRUE(ParseTypedTime("2026-01-15 12:00", 61222.5, PlaceTimeRule(p), t, err)) << err;
    EXPECT_NEAR(t.mjd, Ut("2026-01-15T10:00"), 1e-8);

    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(plat::ZoneDatabaseWarningsForTest(), 1);
}

} // namespace
