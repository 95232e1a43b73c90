// "orvane3 info" run as a separate process: the memo lines of an object by
// name or identity, the JSON form, names the resolver knows and refuses,
// and rise and set times against PyEphem for stars, deep-sky objects and
// bodies at three places and dates.
#include <gtest/gtest.h>

#include "cli/run_program.h"
#include "support/zone_rows.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kTokyo = " --lon 139.5167 --lat 35.68333 --height 372 --zone 9";

QJsonObject Json(const std::string& args)
{
    const ProgramRun r = RunProgram("info --json " + args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

TEST(InfoCli, TwoMemoLinesOfAnObjectByName)
{
    const ProgramRun r = RunProgram("info --object M31 --utc 2026-12-15T22:00" + kTokyo);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = OutputLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0].rfind("[Gx] NGC224(M31)  Andromeda galaxy Mag:3.4 Size:177.8'x69.7'  "
                             "Andromeda Rise:",
                             0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("  2026/12/16 07:00(UT+9.0) Date:00h44m", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" J2000:00h42m44s+41\u00b016.1'"), std::string::npos) << lines[1];
}

// Every way of naming resolves to the same identity.
TEST(InfoCli, NamesAreResolvedInTheirOrder)
{
    struct Case {
        const char* name;
        int type;
        const char* designation;
    } cases[] = {
        {"M31", 4, "NGC224(M31)"},     {"m 31", 4, "NGC224(M31)"},
        {"NGC224", 4, "NGC224(M31)"},  {"ngc 224", 4, "NGC224(M31)"},
        {"IC434", 4, "IC434"},          {"IC 434", 4, "IC434"},
        {"Sun", 3, "Sun"},              {"MOON", 3, "Moon"},
        {"Jupiter", 3, "Jupiter"},      {"io", 5, "Io"},
        {"Sirius", 2, "CMa-Alpha(9)"}, {"Capalla", 2, "Aur-Alpha(13)"},
        {"Capella", 2, "Aur-Alpha(13)"}, {"great orion NEBULA", 4, "NGC1976(M42)"},
    };
    for (const Case& c : cases) {
        const QJsonObject o =
            Json("--utc 2026-12-15T22:00 --object " + ShellQuote(c.name));
        EXPECT_EQ(o.value("type").toInt(), c.type) << c.name;
        EXPECT_EQ(o.value("designation").toString().toStdString(), c.designation) << c.name;
    }
}

// Names of the names file, taken whole only: a prefix is no name.
TEST(InfoCli, WholeNamesOfTheNamesFile)
{
    struct Case {
        const char* name;
        int type;
        const char* designation;  // "" for a refused name
    } cases[] = {
        {"Acamar", 2, "Eri-Theta1"},
        {"acamar", 2, "Eri-Theta1"},
        {"alpha Lyr", 2, "Lyr-Alpha(3)"},
        {"alf Lyr", 2, "Lyr-Alpha(3)"},
        {"alpha Lyrae", 2, "Lyr-Alpha(3)"},
        {"HIP 91262", 2, "Lyr-Alpha(3)"},
        {"HD 172167", 2, "Lyr-Alpha(3)"},
        {"Zubenelgenubi", 2, "Lib-Alpha2(9)"},  // of two stars, the brighter
        {"Whirlpool Galaxy", 4, "NGC5194(M51)"},
        {"Whirlpool", 0, ""},
        {"Veg", 0, ""},
        {"M3", 4, "NGC5272(M3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r =
            RunProgram("info --json --utc 2026-12-15T22:00 --object " + ShellQuote(c.name));
        if (c.type == 0) {
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find("unknown --object"), std::string::npos) << r.err;
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
        EXPECT_EQ(o.value("type").toInt(), c.type);
        EXPECT_EQ(o.value("designation").toString().toStdString(), c.designation);
    }
}

// A damaged names file: the catalogues' own names still work, a name only
// the file could hold fails the work (status 1) and says why.
TEST(InfoCli, ADamagedNamesFileIsSaid)
{
    const std::string wd = FolderWithNamesFile("orv_info_", "names", "");
    const std::string at = " --utc 2026-12-15T22:00 --workdir " + ShellQuote(wd);
    const ProgramRun m31 = RunProgram("info --object M31" + at);
    EXPECT_EQ(m31.status, 0) << m31.err;
    const ProgramRun acamar = RunProgram("info --object Acamar" + at);
    EXPECT_EQ(acamar.status, 1);
    EXPECT_NE(acamar.err.find("unknown --object 'Acamar' (Names.txt is damaged"), std::string::npos)
        << acamar.err;
}

TEST(InfoCli, JsonHasTheKeysAndNullsForWhatIsMissing)
{
    // M31 never sets at 52 degrees north: no rise, no set.
    const QJsonObject m31 = Json("--utc 2026-12-15T22:00 --object M31");
    for (const char* key : {"type", "index", "name", "designation", "ra_deg", "dec_deg",
                            "ra_j2000_deg", "dec_j2000_deg", "alt_deg", "az_deg", "rise", "set",
                            "mag", "size_arcmin"})
        EXPECT_TRUE(m31.contains(key)) << key;
    EXPECT_TRUE(m31.value("rise").isNull());
    EXPECT_TRUE(m31.value("set").isNull());
    EXPECT_NEAR(m31.value("ra_j2000_deg").toDouble(), 10.6848, 1e-3);
    EXPECT_NEAR(m31.value("size_arcmin").toDouble(), 177.8, 0.1);
    // A star has no size; the Moon's place of date is topocentric.
    EXPECT_TRUE(Json("--utc 2026-12-15T22:00 --object Sirius").value("size_arcmin").isNull());
    const QJsonObject moon = Json("--utc 2026-12-15T22:00 --object Moon");
    const ProgramRun geo = RunProgram("ephem --json --body Moon --utc 2026-12-15T22:00");
    const double geoDec =
        QJsonDocument::fromJson(QByteArray::fromStdString(geo.out)).array().at(0)["dec_deg"].toDouble();
    EXPECT_GT(std::abs(moon.value("dec_deg").toDouble() - geoDec), 0.1) << "parallax applied";
}

TEST(InfoCli, IdentityPairsPlaceAndClickPoint)
{
    const ProgramRun place = RunProgram("info --type 0 --utc 2026-12-15T22:00" + kTokyo);
    ASSERT_EQ(place.status, 0) << place.err;
    EXPECT_EQ(place.out,
              "[Observer] Longitude(E):139\u00b031'00\" Latitude(N):35\u00b041'00\" SeaLevel:372 "
              "TimeZone:+9 SummerTime:0\n");
    const ProgramRun click =
        RunProgram("info --type 1 --ra-h 5.5 --dec-deg -5 --utc 2026-12-15T22:00");
    ASSERT_EQ(click.status, 0) << click.err;
    const auto lines = OutputLines(click.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[ClickPoint] Rise:", 0), 0u);
    EXPECT_NE(lines[1].find(" J2000:05h30m00s-5\u00b000.0'"), std::string::npos) << lines[1];
    const ProgramRun io = RunProgram("info --type 5 --index 11 --utc 2026-12-15T22:00");
    ASSERT_EQ(io.status, 0) << io.err;
    EXPECT_EQ(io.out.rfind("[ Io] Mag:", 0), 0u) << io.out;
}

TEST(InfoCli, RefusedArguments)
{
    const char* cases[] = {
        "--utc 2026-12-15T22:00",
        "--utc 2026-12-15T22:00 --object M31 --type 4",
        "--utc 2026-12-15T22:00 --object Vulcan",
        "--utc 2026-12-15T22:00 --object M31 --index 3",
        "--utc 2026-12-15T22:00 --type 1",
        "--utc 2026-12-15T22:00 --type 1 --ra-h 5",
        "--utc 2026-12-15T22:00 --type 3 --index 4 --ra-h 5 --dec-deg 1",
        "--utc 2026-12-15T22:00 --type 3",
        "--utc 2026-12-15T22:00 --type 3 --index 10",
        "--utc 2026-12-15T22:00 --type 5 --index 10",
        "--utc 2026-12-15T22:00 --type 6 --index 1",
        "--utc 2026-12-15T22:00 --type 8 --index 1",
        "--utc 2026-12-15T22:00 --type 2 --index 99999999",
        "--utc 2026-12-15T22:00 --type 4 --index -1",
        "--object M31",
    };
    for (const char* c : cases) {
        const ProgramRun r = RunProgram(std::string("info ") + c);
        EXPECT_EQ(r.status, 2) << c;
        EXPECT_TRUE(r.out.empty()) << c;
        EXPECT_EQ(r.err.rfind("orvane3 info: ", 0), 0u) << c << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c << ": " << r.err;
    }
}

struct sRiseSetRef {
    const char* object;
    double lon, lat;
    int zone;
    const char* utc;
    const char* rise;
    const char* set;
};

const sRiseSetRef kRef[] = {
#include "data/info_fixture.inc"
};

int Minutes(const std::string& hhmm)
{
    return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
}

// Within two minutes of PyEphem, across midnight too.
void ExpectClose(const QJsonValue& got, const std::string& want, const std::string& what)
{
    if (want == "---") {
        EXPECT_TRUE(got.isNull()) << what;
        return;
    }
    ASSERT_TRUE(got.isString()) << what;
    int d = std::abs(Minutes(got.toString().toStdString()) - Minutes(want));
    d = std::min(d, 24 * 60 - d);
    EXPECT_LE(d, 2) << what << ": " << got.toString().toStdString() << " against " << want;
}

TEST(InfoCli, RiseAndSetAgreeWithTheReference)
{
    for (const sRiseSetRef& c : kRef) {
        const std::string args = "--object " + std::string(c.object) + " --utc " + c.utc
                                 + " --lon " + std::to_string(c.lon) + " --lat "
                                 + std::to_string(c.lat) + " --zone " + std::to_string(c.zone);
        const QJsonObject o = Json(args);
        ExpectClose(o.value("rise"), c.rise, args + " rise");
        ExpectClose(o.value("set"), c.set, args + " set");
    }
}

// A place with a zone: the header shows the local time with the zone's
// offsets at the instant (summer part when it is whole hours), and sunrise
// is given in the local time in force at its own instant, around the 2026
// changes of summer time, in the southern summer, at +5:30 and in the
// British Standard Time years, within two minutes of zoneinfo and PyEphem.
TEST(InfoCli, PlaceZoneFollowsSummerTimeByDate)
{
    for (const sZoneRow& c : kZoneRows) {
        const std::string place = " --lon " + std::to_string(c.lon) + " --lat " + std::to_string(c.lat)
                                  + " --tz " + c.zone + " --utc " + c.utc;
        const QJsonObject o = Json("--object Sun" + place);
        ExpectClose(o.value("rise"), c.sunrise, std::string(c.zone) + " " + c.utc + " sunrise");

        QDateTime local = QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate);
        local.setTimeSpec(Qt::UTC);
        local = local.addSecs(c.totalMinutes * 60);
        char header[64];
        std::snprintf(header, sizeof header, "  %s%s %s(UT%+.1f)",
                      local.toString("yyyy/MM/dd").toLatin1().constData(),
                      c.summer ? (" +" + std::to_string(c.summer)).c_str() : "",
                      local.toString("HH:mm").toLatin1().constData(), c.zonePart);
        const ProgramRun r = RunProgram("info --object Sun" + place);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = OutputLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[1].rfind(header, 0), 0u) << c.zone << " " << c.utc << ": " << lines[1]
                                                 << " against " << header;
    }
}

// A city by its whole name gives its position and zone; the place line
// names it and its zone.
TEST(InfoCli, CityGivesPositionZoneAndName)
{
    const std::string english = "LANGUAGE= LC_ALL=C.UTF-8";
    setenv("LANGUAGE", "", 1); // for the runs through Json()
    setenv("LC_ALL", "C.UTF-8", 1);
    const ProgramRun r = RunProgram("info --type 0 --utc 2026-07-01T12:00 --city 'Zurich, CH'", english);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("[Zurich, Switzerland] Longitude(E):8"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("TimeZone:+1 SummerTime:1 Zone:Europe/Zurich"), std::string::npos) << r.out;
    const ProgramRun w = RunProgram("info --type 0 --utc 2026-01-01T12:00 --city zurich", english);
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_NE(w.out.find("TimeZone:+1 SummerTime:0 Zone:Europe/Zurich"), std::string::npos) << w.out;
    // A name the Western code page cannot hold comes out as typed, in the
    // text and in JSON.
    const ProgramRun s = RunProgram("info --type 0 --utc 2026-01-01T12:00 --city 'Sao Paulo, BR'", english);
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.out.rfind("[S\xc3\xa3o Paulo, Brazil] Longitude(E):", 0), 0u) << s.out;
    const QJsonObject j = Json("--object Sun --utc 2026-01-01T12:00 --city 'Sao Paulo, BR'");
    EXPECT_EQ(j.value("place").toString().toStdString(), "S\xc3\xa3o Paulo, Brazil");
    EXPECT_EQ(j.value("zone").toString().toStdString(), "America/Sao_Paulo");
    const QJsonObject fixed = Json("--object Sun --utc 2026-01-01T12:00");
    EXPECT_EQ(fixed.value("place").toString().toStdString(), "Old Greenwich Observatory");
    EXPECT_TRUE(fixed.value("zone").isNull());
}

// Dates after the calendar reform are shown as given (Gregorian from
// 1582-10-15) and rise and set are those of that day: a star rises about
// 3.93 minutes earlier each day, so 1582-10-25 is 11 days after 10-04.
TEST(InfoCli, DatesAfterTheCalendarReformAreShownAsGiven)
{
    const struct {
        const char* utc;
        const char* header;
    } cases[] = {
        {"1582-10-04T20:00", "  1582/10/04 20:00(UT+0.0)"},
        {"1582-10-15T00:00", "  1582/10/15 00:00(UT+0.0)"},
        {"1582-10-20T20:00", "  1582/10/20 20:00(UT+0.0)"},
        {"1582-12-31T23:59", "  1582/12/31 23:59(UT+0.0)"},
        {"1583-01-05T12:00", "  1583/01/05 12:00(UT+0.0)"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = RunProgram(std::string("info --object M31 --utc ") + c.utc);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = OutputLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[1].rfind(c.header, 0), 0u) << c.utc << ": " << lines[1];
    }
    const std::string place = " --lon 139.5167 --lat 35.68333 --zone 9";
    const QJsonObject before = Json("--object M31 --utc 1582-10-04T03:00" + place);
    const QJsonObject after = Json("--object M31 --utc 1582-10-25T03:00" + place);
    ASSERT_TRUE(before.value("rise").isString());
    ASSERT_TRUE(after.value("rise").isString());
    const int earlier = Minutes(before.value("rise").toString().toStdString())
                        - Minutes(after.value("rise").toString().toStdString());
    EXPECT_NEAR(earlier, 11 * 3.93, 3) << "rise on 10-04 " << before.value("rise").toString().toStdString()
                                       << ", on 10-25 " << after.value("rise").toString().toStdString();
}

} // namespace
