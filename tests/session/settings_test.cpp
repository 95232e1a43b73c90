// The side file "Settings.json": place zones kept per place while the place
// is unchanged, the last place used, features' own keys, and damaged files
// reported once, ignored and kept aside when a setting next changes; with
// the system file: zones following their places, and the city of the
// system's zone as a fourth default place.
#include "session/settings.h"
#include "session/sysinfo.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kRad = 0.017453292519943295;

class Settings : public TempFolderTest {
protected:
    Settings() : TempFolderTest("orv_settings_") {}
    std::string Path() const { return dir + "/Settings.json"; }
    std::string Slurp(const std::string& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Put(const std::string& text) const { std::ofstream(Path(), std::ios::binary) << text; }
};

TEST_F(Settings, MissingFileIsEmptyAndSilent) {
    TSettings s(dir);
    s.Read();
    EXPECT_FALSE(s.Damaged());
    EXPECT_EQ(s.TakeMessage(), "");
    EXPECT_EQ(s.LastPlace(), 0);
    EXPECT_EQ(s.PlaceZone(1, "Zurich", 8.55 * kRad, 47.36667 * kRad), "");
    EXPECT_FALSE(fs::exists(Path())); // reading never writes
}

TEST_F(Settings, PlaceZoneCountsWhileThePlaceIsUnchanged) {
    {
        TSettings s(dir);
        s.Read();
        ASSERT_TRUE(s.SetPlaceZone(4, "Zurich", 8.55 * kRad, 47.36667 * kRad, "Europe/Zurich"));
        ASSERT_TRUE(s.SetPlaceZone(5, "Z\xc3\xbcrich", 8.55 * kRad, 47.36667 * kRad, "Europe/Zurich"));
        ASSERT_TRUE(s.SetLastPlace(4));
    }
    const std::string text = Slurp(Path());
    EXPECT_NE(text.find("\"format\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"zone\": \"Europe/Zurich\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\": \"Z\xc3\xbcrich\""), std::string::npos) << text; // UTF-8

    TSettings s(dir);
    s.Read();
    EXPECT_EQ(s.LastPlace(), 4);
    EXPECT_EQ(s.PlaceZone(4, "Zurich", 8.55 * kRad, 47.36667 * kRad), "Europe/Zurich");
    EXPECT_EQ(s.PlaceZone(5, "Z\xc3\xbcrich", 8.55 * kRad, 47.36667 * kRad), "Europe/Zurich");
    // An entry whose place was changed by an older build no longer counts.
    EXPECT_EQ(s.PlaceZone(4, "Zurich HB", 8.55 * kRad, 47.36667 * kRad), "");
    EXPECT_EQ(s.PlaceZone(4, "Zurich", 8.56 * kRad, 47.36667 * kRad), "");
    EXPECT_EQ(s.PlaceZone(3, "Zurich", 8.55 * kRad, 47.36667 * kRad), "");
    // Removing the zone removes the entry.
    ASSERT_TRUE(s.SetPlaceZone(4, "Zurich", 8.55 * kRad, 47.36667 * kRad, ""));
    EXPECT_EQ(s.PlaceZone(4, "Zurich", 8.55 * kRad, 47.36667 * kRad), "");
}

TEST_F(Settings, DeletingAndReorderingRenumbersEveryEntry) {
    TSettings s(dir);
    s.Read();
    for (int k = 1; k <= 4; ++k) ASSERT_TRUE(s.SetPlaceZone(k, "P" + std::to_string(k), k * kRad, k * kRad, "Etc/UTC"));
    ASSERT_TRUE(s.SetLastPlace(3));
    // place 2 deleted: 3 -> 2, 4 -> 3
    ASSERT_TRUE(s.RenumberPlaces([](int k) { return k == 2 ? 0 : (k > 2 ? k - 1 : k); }));
    TSettings r(dir);
    r.Read();
    EXPECT_EQ(r.PlaceZone(1, "P1", 1 * kRad, 1 * kRad), "Etc/UTC");
    EXPECT_EQ(r.PlaceZone(2, "P3", 3 * kRad, 3 * kRad), "Etc/UTC");
    EXPECT_EQ(r.PlaceZone(3, "P4", 4 * kRad, 4 * kRad), "Etc/UTC");
    EXPECT_EQ(r.PlaceZone(2, "P2", 2 * kRad, 2 * kRad), "");
    EXPECT_EQ(r.LastPlace(), 2);
    // the last place deleted: none is known
    ASSERT_TRUE(r.RenumberPlaces([](int k) { return k == 2 ? 0 : k; }));
    EXPECT_EQ(r.LastPlace(), 0);
}

TEST_F(Settings, FeaturesKeysAndUnknownKeysAreKept) {
    Put("{\"format\": 1, \"futureKey\": [1, 2, 3], \"lastPlace\": 2}");
    TSettings s(dir);
    s.Read();
    EXPECT_FALSE(s.Damaged());
    EXPECT_EQ(s.LastPlace(), 2);
    ASSERT_TRUE(s.SetValue("uiScale", 1.5));
    EXPECT_FALSE(s.SetValue("format", 7)); // the reader's own keys are not features'
    TSettings r(dir);
    r.Read();
    EXPECT_DOUBLE_EQ(r.Value("uiScale").toDouble(), 1.5);
    EXPECT_EQ(r.Value("futureKey").toArray().size(), 3);
    EXPECT_EQ(r.LastPlace(), 2);
}

struct sDamage {
    const char* label;
    std::string text; // written as the file; "<dir>" makes a folder, "<fifo>" a FIFO
};

TEST_F(Settings, DamagedFilesAreReportedOnceIgnoredAndKeptAside) {
    const sDamage cases[] = {
        {"truncated", "{\"format\": 1, \"lastPlace\": 2, \"pla"},
        {"not JSON", "lastPlace=2\n"},
        {"JSON array", "[1, 2]"},
        {"no format", "{\"lastPlace\": 2}"},
        {"binary", std::string("\0\xff\x01{", 4)},
        {"huge", "{\"format\": 1, \"x\": \"" + std::string(TSettings::kMaxBytes, 'a') + "\"}"},
        {"deeply nested", std::string(5000, '[') + std::string(5000, ']')},
        {"folder", "<dir>"},
        {"fifo", "<fifo>"},
    };
    for (const auto& c : cases) {
        fs::remove_all(Path());
        fs::remove_all(dir + "/Settings.json.damaged");
        if (c.text == "<dir>") {
            fs::create_directories(Path() + "/inside");
        } else if (c.text == "<fifo>") {
            ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
        } else {
            Put(c.text);
        }
        TSettings s(dir);
        s.Read();
        EXPECT_TRUE(s.Damaged()) << c.label;
        const std::string msg = s.TakeMessage();
        EXPECT_NE(msg.find("Settings.json is damaged"), std::string::npos) << c.label << ": " << msg;
        EXPECT_EQ(s.LastPlace(), 0) << c.label;
        s.Read(); // reading again does not report again
        EXPECT_EQ(s.TakeMessage(), "") << c.label;
        // Untouched until a setting changes...
        EXPECT_FALSE(fs::exists(dir + "/Settings.json.damaged")) << c.label;
        const bool plainFile = c.text != "<dir>" && c.text != "<fifo>";
        if (plainFile) {
            EXPECT_EQ(Slurp(Path()), c.text) << c.label;
        }
        // ...then kept aside and a new file written.
        ASSERT_TRUE(s.SetLastPlace(3)) << c.label << ": " << s.TakeMessage();
        EXPECT_TRUE(fs::exists(dir + "/Settings.json.damaged")) << c.label;
        if (plainFile) {
            EXPECT_EQ(Slurp(dir + "/Settings.json.damaged"), c.text) << c.label;
        }
        TSettings r(dir);
        r.Read();
        EXPECT_FALSE(r.Damaged()) << c.label;
        EXPECT_EQ(r.LastPlace(), 3) << c.label;
    }
}

} // namespace

// ------------------------------------------------------------ with the system file

namespace {

constexpr double kMidsummer2026 = 61222.5; // 2026-07-01 12:00 UT
constexpr double kMidwinter2026 = 61041.5; // 2026-01-01 12:00 UT

class SysinfoZones : public TempFolderTest {
protected:
    SysinfoZones() : TempFolderTest("orv_sysinfo_zones_") {}
    void SetUp() override {
        TempFolderTest::SetUp();
        setenv("LANGUAGE", "", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::setlocale(LC_ALL, "");
        Zone("Etc/UTC");
    }
    void TearDown() override {
        Zone("Etc/UTC");
        TempFolderTest::TearDown();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    static sPlace Zurich() {
        sPlace p;
        p.name = "Zurich";
        p.lng = 8.55 * kRad;
        p.lat = 47.36667 * kRad;
        p.height = 408;
        p.zone = 1;
        p.summer = 1;
        p.tz = "Europe/Zurich";
        return p;
    }
};

TEST_F(SysinfoZones, ZonesOfPlacesLiveInTheSideFileAndFollowThePlaces) {
    TSysinfo sys(dir);
    ASSERT_TRUE(sys.CreateDefaultSysinfo(kMidsummer2026));
    sys.ReadSysinfo();
    ASSERT_EQ(sys.PlaceCount(), 3);
    EXPECT_FALSE(fs::exists(dir + "/Settings.json")); // no zone, no side file
    ASSERT_TRUE(sys.AddPlace(Zurich()));
    EXPECT_EQ(sys.GetPlace(4).tz, "Europe/Zurich");
    // The system file keeps the offsets older builds read.
    EXPECT_DOUBLE_EQ(sys.GetPlace(4).zone, 1);
    EXPECT_DOUBLE_EQ(sys.GetPlace(4).summer, 1);
    sys.DeletePlace(2);
    EXPECT_EQ(sys.GetPlace(3).tz, "Europe/Zurich");
    EXPECT_EQ(sys.GetPlace(2).tz, "");
    sys.SelectPlace(3);
    EXPECT_EQ(sys.selected.tz, "Europe/Zurich");

    // An older build renames the place: its entry no longer counts.
    {
        std::fstream f(dir + "/Sysinfo.dat", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(TSysinfo::kNames + 2 * TSysinfo::kNameBytes);
        f.write("Zuerich", 8);
    }
    TSysinfo again(dir);
    again.ReadSysinfo();
    EXPECT_EQ(again.GetPlace(3).name, "Zuerich");
    EXPECT_EQ(again.GetPlace(3).tz, "");

    // Replacing a place without a zone removes its entry.
    sPlace fixed = Zurich();
    fixed.tz.clear();
    again.ReplacePlace(3, Zurich());
    EXPECT_EQ(again.GetPlace(3).tz, "Europe/Zurich");
    again.ReplacePlace(3, fixed);
    EXPECT_EQ(again.GetPlace(3).tz, "");
}

TEST_F(SysinfoZones, UnknownZoneInTheSideFileIsNotUsed) {
    TSysinfo sys(dir);
    ASSERT_TRUE(sys.CreateDefaultSysinfo(kMidsummer2026));
    sys.ReadSysinfo();
    sPlace p = Zurich();
    p.tz = "../../etc/passwd";
    ASSERT_TRUE(sys.AddPlace(p));
    EXPECT_EQ(sys.GetPlace(4).tz, "");
    p.tz = "Europe/Kiev";
    sys.ReplacePlace(4, p);
    EXPECT_EQ(sys.GetPlace(4).tz, "Europe/Kyiv"); // a link stands for its zone
}

// A new system file has a fourth place, the city of the system's own zone,
// when a city has that zone.
TEST_F(SysinfoZones, FirstStartAddsTheCityOfTheSystemZone) {
    const struct {
        const char* tz;
        double when;
        int places;
        const char* name;
        const char* zone;
        double zoneHours;
        int summer;
    } cases[] = {
        {"Etc/UTC", kMidsummer2026, 3, "", "", 0, 0},
        {"Europe/Zurich", kMidsummer2026, 4, "Zurich", "Europe/Zurich", 1, 1},
        {"Europe/Zurich", kMidwinter2026, 4, "Zurich", "Europe/Zurich", 1, 0},
        {"Europe/Kiev", kMidwinter2026, 4, "Kyiv", "Europe/Kyiv", 2, 0},
        {"Australia/Sydney", kMidwinter2026, 4, "Sydney", "Australia/Sydney", 10, 1},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Zone(c.tz);
        TSysinfo sys(dir);
        ASSERT_TRUE(sys.CreateDefaultSysinfo(c.when));
        sys.ReadSysinfo();
        ASSERT_EQ(sys.PlaceCount(), c.places) << c.tz;
        EXPECT_EQ(sys.GetPlace(1).name, "Old Greenwich Observatory") << c.tz;
        if (c.places < 4) {
            EXPECT_FALSE(fs::exists(dir + "/Settings.json")) << c.tz;
            continue;
        }
        const sPlace home = sys.GetPlace(4);
        EXPECT_EQ(home.name, c.name) << c.tz;
        EXPECT_EQ(home.tz, c.zone) << c.tz;
        EXPECT_DOUBLE_EQ(home.zone, c.zoneHours) << c.tz;
        EXPECT_DOUBLE_EQ(home.summer, c.summer) << c.tz;
    }
}

} // namespace
