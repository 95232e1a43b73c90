// "orvane3 circles" run as a separate process: the placeholders without a
// reference star, the one-star mode and its drift with target and clock,
// a reference star read at the moment asked for giving back its own
// readings, unusable stars reported as null, and the full list of ten.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <string>

namespace {

const std::string kUtc = " --utc 2026-12-15T21:00";
const std::string kTokyo = " --lon 139.77 --lat 35.68 --zone 9";
const std::string kVegaRef = " --ref 'Vega@2026-12-15T20:00:00=18:36:56,+38.78'";

QJsonObject Json(const std::string& args)
{
    const ProgramRun r = RunProgram("circles --json" + args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

// Hours brought into -12..12 of a difference.
double HourDiff(double a, double b)
{
    return std::remainder(a - b, 24.0);
}

TEST(CirclesCli, NoReferenceStarGivesThePlaceholders)
{
    const ProgramRun r = RunProgram("circles --target Deneb" + kUtc + kTokyo);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "--h--m +--.--\u00b0\n");
    const QJsonObject j = Json(" --target Deneb" + kUtc + kTokyo);
    EXPECT_EQ(j["mode"].toString(), QStringLiteral("none"));
    EXPECT_TRUE(j["ra_circle_h"].isNull());
    EXPECT_TRUE(j["dec_circle_deg"].isNull());
}

TEST(CirclesCli, OneStarFollowsTargetAndClock)
{
    const ProgramRun r =
        RunProgram("circles --target-ra-h 20.69 --target-dec-deg 45.28" + kUtc + kTokyo + kVegaRef);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\u00b0 [SynchronizePolarAxis]\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('+'), 7u) << r.out; // "HHhMMm +DD.DD°"

    const QJsonObject base = Json(" --target-ra-h 20.69 --target-dec-deg 45.28" + kUtc + kTokyo + kVegaRef);
    EXPECT_EQ(base["mode"].toString(), QStringLiteral("sync"));
    // The target is taken at its apparent place, as the star was: Deneb,
    // low in the north-west at this hour, is lifted by refraction.
    EXPECT_NEAR(base["dec_circle_deg"].toDouble(), 45.28, 0.5);
    EXPECT_NE(base["dec_circle_deg"].toDouble(), 45.28);
    const QJsonObject plusHour = Json(" --target-ra-h 21.69 --target-dec-deg -5" + kUtc + kTokyo + kVegaRef);
    EXPECT_NEAR(HourDiff(plusHour["ra_circle_h"].toDouble(), base["ra_circle_h"].toDouble()), 1, 0.05);
    EXPECT_NEAR(plusHour["dec_circle_deg"].toDouble(), -5, 0.5);
    // One sidereal hour is 3590.17 s of clock time (Deneb sinks meanwhile:
    // its refraction changes the reading a little).
    const QJsonObject later = Json(" --target-ra-h 20.69 --target-dec-deg 45.28 --utc 2026-12-15T21:59:50" +
                                   kTokyo + kVegaRef);
    EXPECT_NEAR(HourDiff(later["ra_circle_h"].toDouble(), base["ra_circle_h"].toDouble()), -1, 0.03);
    // A reading at 23h wraps past 24 h.
    const QJsonObject wrapped = Json(" --target-ra-h 23.99 --target-dec-deg 0" + kUtc + kTokyo +
                                     " --ref 'Vega@2026-12-15T21:00=23:30,+38.78'");
    EXPECT_GE(wrapped["ra_circle_h"].toDouble(), 0);
    EXPECT_LT(wrapped["ra_circle_h"].toDouble(), 24);
}

// Pointed at the first of two reference stars at the moment its circles
// were read, the mount reads what was read then, however the second star's
// readings lie: names resolve to the same place for the target and for the
// star.
TEST(CirclesCli, ReferenceStarAtItsOwnMomentGivesItsReadings)
{
    const QJsonObject j = Json(" --target Vega --utc 2026-12-15T20:00:00" + kTokyo + kVegaRef +
                               " --ref 'Altair@2026-12-15T20:20=19:52:10,+8.95'");
    EXPECT_EQ(j["mode"].toString(), QStringLiteral("two-pole"));
    EXPECT_NEAR(HourDiff(j["ra_circle_h"].toDouble(), 18 + 36 / 60.0 + 56 / 3600.0), 0, 1e-6);
    EXPECT_NEAR(j["dec_circle_deg"].toDouble(), 38.78, 1e-5);

    const ProgramRun r = RunProgram("circles --target Vega --utc 2026-12-15T20:00:00" + kTokyo +
                                    kVegaRef + " --ref 'Altair@2026-12-15T20:20=19:52:10,+8.95'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "18h37m +38.78\u00b0\n"); // nearest minute
}

// With one reference star too: pointed at the star at the moment its
// circles were read, the mount reads what was read then (the star and the
// target both at their apparent places).
TEST(CirclesCli, OneReferenceStarAtItsOwnMomentGivesItsReadings)
{
    const QJsonObject j = Json(" --target Vega --utc 2026-12-15T20:00:00" + kTokyo + kVegaRef);
    EXPECT_EQ(j["mode"].toString(), QStringLiteral("sync"));
    EXPECT_NEAR(HourDiff(j["ra_circle_h"].toDouble(), 18 + 36 / 60.0 + 56 / 3600.0), 0, 1e-6);
    EXPECT_NEAR(j["dec_circle_deg"].toDouble(), 38.78, 0.3); // the apparent declination, Vega low
}

TEST(CirclesCli, StarsAtOnePlaceGiveNull)
{
    const std::string args = " --target Deneb" + kUtc + kTokyo + kVegaRef +
                             " --ref 'Altair@2026-12-15T20:10=18:36:56,+38.78'";
    const QJsonObject j = Json(args);
    EXPECT_EQ(j["mode"].toString(), QStringLiteral("two-pole"));
    EXPECT_TRUE(j["ra_circle_h"].isNull());
    EXPECT_TRUE(j["dec_circle_deg"].isNull());
    const ProgramRun r = RunProgram("circles" + args);
    EXPECT_EQ(r.out, "--h--m +--.--\u00b0\n");
    EXPECT_EQ(r.out.find("nan"), std::string::npos);
}

TEST(CirclesCli, TenReferenceStarsAreAccepted)
{
    const char* names[] = {"Vega", "Deneb", "Altair", "Capella", "Aldebaran",
                           "Rigel", "Betelgeuse", "Sirius", "Procyon", "Pollux"};
    std::string refs;
    for (int i = 0; i < 10; ++i)
        refs += std::string(" --ref '") + names[i] + "@2026-12-15T20:0" + std::to_string(i) +
                "=" + std::to_string(10 + i) + ":00," + std::to_string(5 * i - 20) + ".5'";
    const QJsonObject j = Json(" --target M31" + kUtc + kTokyo + refs);
    EXPECT_EQ(j["mode"].toString(), QStringLiteral("two-pole"));
    EXPECT_TRUE(j["ra_circle_h"].isDouble());
}

// The object names the place it was computed for, as the other commands'
// JSON does.
TEST(CirclesCli, JsonNamesThePlaceAndItsZone)
{
    const struct {
        std::string args;
        const char* place;
        const char* zone; // nullptr: null
    } cases[] = {
        {" --city 'Zurich, CH'", "Zurich, Switzerland", "Europe/Zurich"},
        {kTokyo, "Observer", nullptr},
        {"", "Old Greenwich Observatory", nullptr},
    };
    for (const auto& c : cases) {
        const ProgramRun r = RunProgram("circles --json --target Deneb" + kUtc + c.args,
                                        "LANGUAGE= LC_ALL=C.UTF-8");
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
        EXPECT_EQ(j["place"].toString().toStdString(), c.place) << c.args;
        if (c.zone)
            EXPECT_EQ(j["zone"].toString().toStdString(), c.zone) << c.args;
        else
            EXPECT_TRUE(j["zone"].isNull()) << c.args;
        EXPECT_EQ(j["mode"].toString(), QStringLiteral("none")) << c.args;
    }
}

} // namespace
