// "orvane3 ephem" run as a separate process, without a display: the JSON
// layout, body selection, default place, rise and set, and the refusals of
// bad arguments. Reference positions and times are PyEphem's for the same
// place (lat 52.21667, lon 0.1, 30 m; pressure 1000 hPa, 20 C) at the same
// UT instant.
#include <gtest/gtest.h>

#include "cli/run_program.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Result = ProgramRun;

// Runs "orvane3 ephem ARGS" with no display variables set.
Result RunEphem(std::vector<std::string> args)
{
    // The subcommand is put in front so that callers pass only the options, and RunProgram gets
    // the whole argument list.
    args.insert(args.begin(), "ephem");
    return RunProgram(args);
}

// A flat JSON object: keys in order, each value a string or a number; a
// null value (an event that does not happen) reads as the string "null".
struct JObject {
    // Filled in the order the keys appear in the text, so a test can compare it with a complete
    // expected list, order included.
    std::vector<std::string> keys;
    // Each key lands in exactly one of str or num, depending on the type of its value.
    std::map<std::string, std::string> str;
    std::map<std::string, double> num;
};

// Parses an array of flat objects; false on any syntax error.
bool ParseArray(const std::string& s, std::vector<JObject>& out)
{
    // Both a syntax error and a top-level value that is not an array make the parse fail.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(s), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return false;
    // QJsonObject sorts its keys: the order is read from the text itself.
    std::size_t at = 0;
    for (const QJsonValue& item : doc.array()) {
        if (!item.isObject())
            return false;
        JObject o;
        const QJsonObject obj = item.toObject();
        // The loop runs once per key Qt reports, and the text scan below must meet the same keys
        // in the same number and order.
        for (int n = 0; n < obj.size(); ++n) {
            // The scan finds the next comma or opening brace after the cursor, and the key's
            // opening quote after that. For [{"body":"Sun",...] the brace is at 1 and the key
            // spans 3..6 ("body"). The string value "Sun" then moves the cursor to 14, and the
            // comma there leads to the next key at 15.
            at = s.find('"', s.find_first_of(",{", at) + 1);
            // The key ends at the next quote, so a key is read as having no escaped quote.
            const std::size_t end = s.find('"', at + 1);
            const std::string key = s.substr(at + 1, end - at - 1);
            at = end + 1;
            // The value is taken from Qt's parse by the key read from the text, so the text scan
            // only supplies the order.
            const QJsonValue v = obj.value(QString::fromStdString(key));
            o.keys.push_back(key);
            // A string value may hold commas: the next key is looked for
            // after its closing quote.
            const std::size_t value = s.find_first_not_of(" :", at);
            // Only a string value is skipped here, because a number or null holds no comma or
            // quote that could be taken for the next key.
            if (value != std::string::npos && s[value] == '"') {
                at = value + 1;
                // A backslash skips two characters, so an escaped quote inside the string does not
                // end it.
                while (at < s.size() && s[at] != '"')
                    at += s[at] == '\\' ? 2 : 1;
                ++at;
            }
            // Booleans, arrays and nested objects are refused, so the whole parse fails on them.
            if (v.isString())
                o.str[key] = v.toString().toStdString();
            else if (v.isDouble())
                o.num[key] = v.toDouble();
            else if (v.isNull())
                o.str[key] = "null";
            else
                return false;
        }
        out.push_back(o);
    }
    // An empty array also returns true and leaves out as it was.
    return true;
}

// EXPECT rather than ASSERT lets a failed run return an empty vector. The caller's size check then
// stops that test.
std::vector<JObject> RunJson(std::vector<std::string> args)
{
    args.push_back("--json");
    const Result r = RunEphem(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<JObject> v;
    EXPECT_TRUE(ParseArray(r.out, v)) << r.out;
    return v;
}

// The name must match exactly, case included, and the first object with that body wins. Objects
// without a body string are passed over.
const JObject* Find(const std::vector<JObject>& v, const std::string& body)
{
    for (const JObject& o : v)
        if (o.str.count("body") && o.str.at("body") == body)
            return &o;
    return nullptr;
}

// "05:17" gives 5*60+17 = 317. std::stoi throws std::invalid_argument for "null", so an event time
// that may be absent must be checked before it is read.
int Minutes(const std::string& hhmm)
{
    return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
}

bool IsClock(const std::string& s)
{
    // The && order means Minutes runs only after all four digits and the colon are checked. The
    // limit of 1440 refuses "24:00".
    return s == "null"
           || (s.size() == 5 && std::isdigit(static_cast<unsigned char>(s[0]))
               && std::isdigit(static_cast<unsigned char>(s[1])) && s[2] == ':'
               && std::isdigit(static_cast<unsigned char>(s[3]))
               && std::isdigit(static_cast<unsigned char>(s[4])) && Minutes(s) < 24 * 60);
}

} // namespace

// A full run at noon UT on 2000-01-01 must list all fourteen bodies in this fixed order, each with
// exactly these keys in this order.
TEST(EphemCli, JsonHasEveryBodyWithExactlyTheKeys)
{
    const auto v = RunJson({"--utc", "2000-01-01T12:00:00"});
    const char* names[14] = {"Sun",    "Moon",    "Mercury", "Venus",  "Mars",   "Jupiter",  "Saturn",
                             "Uranus", "Neptune", "Pluto",   "Io",     "Europa", "Ganymede", "Callisto"};
    const std::vector<std::string> keys = {
        "body",     "ra_deg", "dec_deg",     "topo_ra_deg", "topo_dec_deg", "delta_au", "r_au", "mag",
        "elong_deg", "diam_arcsec", "phase", "alt_deg",     "az_deg",       "rise",     "set",
        "place",     "zone"};
    // Asserting the count makes it safe to index names[k] in the loop.
    ASSERT_EQ(v.size(), 14u);
    for (size_t k = 0; k < v.size(); ++k) {
        EXPECT_EQ(v[k].keys, keys) << k;
        EXPECT_EQ(v[k].str.at("body"), names[k]);
        // Only numeric values are checked for being finite, since null events are stored as
        // strings.
        for (const auto& [key, val] : v[k].num)
            EXPECT_TRUE(std::isfinite(val)) << names[k] << " " << key;
        EXPECT_TRUE(IsClock(v[k].str.at("rise"))) << v[k].str.at("rise");
        EXPECT_TRUE(IsClock(v[k].str.at("set"))) << v[k].str.at("set");
        // RA must lie in [0, 360), but azimuth may equal 360.
        EXPECT_GE(v[k].num.at("ra_deg"), 0);
        EXPECT_LT(v[k].num.at("ra_deg"), 360);
        EXPECT_GE(v[k].num.at("az_deg"), 0);
        EXPECT_LE(v[k].num.at("az_deg"), 360);
    }
    // Satellites carry Jupiter's distances.
    const JObject* jup = Find(v, "Jupiter");
    const JObject* io = Find(v, "Io");
    ASSERT_TRUE(jup && io);
    // Exact equality holds only if Io reports the very same doubles as Jupiter.
    EXPECT_EQ(io->num.at("delta_au"), jup->num.at("delta_au"));
    EXPECT_EQ(io->num.at("r_au"), jup->num.at("r_au"));
    EXPECT_EQ(io->num.at("mag"), 5.0);
}

TEST(EphemCli, PositionsAgreeWithTheReference)
{
    struct Case {
        const char* utc;
        const char* body;
        // tolPos bounds the four equatorial values and tolHor the refracted altitude and azimuth.
        // For the Moon the topocentric and geocentric places differ by about half a degree because
        // of parallax.
        double ra, dec, topoRa, topoDec, alt, az, tolPos, tolHor;
    } cases[] = {
        // PyEphem: geocentric apparent, topocentric apparent, refracted alt/az.
        {"2000-01-01T12:00:00", "Sun", 281.2785, -23.0324, 281.2785, -23.0348, 14.804, 179.313, 0.01, 0.03},
        {"2000-01-01T12:00:00", "Moon", 222.4522, -10.9007, 221.9676, -11.6594, 8.895, 237.758, 0.03, 0.05},
        {"2024-04-08T20:30:00", "Moon", 18.9832, 8.5383, 18.4779, 7.6972, -14.896, 304.706, 0.03, 0.05},
        {"2024-04-08T20:30:00", "Jupiter", 46.8401, 16.7165, 46.8399, 16.7162, 8.272, 286.800, 0.02, 0.05},
    };
    for (const Case& c : cases) {
        // Selecting one body must yield exactly one object.
        const auto v = RunJson({"--utc", c.utc, "--body", c.body});
        ASSERT_EQ(v.size(), 1u);
        const JObject& o = v[0];
        EXPECT_NEAR(o.num.at("ra_deg"), c.ra, c.tolPos) << c.utc << " " << c.body;
        EXPECT_NEAR(o.num.at("dec_deg"), c.dec, c.tolPos) << c.utc << " " << c.body;
        EXPECT_NEAR(o.num.at("topo_ra_deg"), c.topoRa, c.tolPos) << c.utc << " " << c.body;
        EXPECT_NEAR(o.num.at("topo_dec_deg"), c.topoDec, c.tolPos) << c.utc << " " << c.body;
        EXPECT_NEAR(o.num.at("alt_deg"), c.alt, c.tolHor) << c.utc << " " << c.body;
        EXPECT_NEAR(o.num.at("az_deg"), c.az, c.tolHor) << c.utc << " " << c.body;
    }
    // The lowercase "sun" also selects the Sun. Its delta_au is the Earth–Sun distance, and its
    // r_au is exactly 0.
    const auto sun = RunJson({"--utc", "2000-01-01T12:00:00", "--body", "sun"});
    ASSERT_EQ(sun.size(), 1u);
    EXPECT_NEAR(sun[0].num.at("delta_au"), 0.983317, 1e-4);
    EXPECT_EQ(sun[0].num.at("r_au"), 0);
    EXPECT_EQ(sun[0].num.at("mag"), -26.8);
}

TEST(EphemCli, BodyNamesAreCaseInsensitive)
{
    const auto all = RunJson({"--utc", "2010-06-15T03:20:00"});
    for (const char* name : {"jUpItEr", "IO", "callisto", "MOON", "pluto"}) {
        // Each selection by a name in mixed or other case must match the object of the same name
        // in the full listing.
        const auto one = RunJson({"--utc", "2010-06-15T03:20:00", "--body", name});
        ASSERT_EQ(one.size(), 1u) << name;
        // The lookup uses the name as the program printed it, because Find is case-sensitive.
        const JObject* same = Find(all, one[0].str.at("body"));
        ASSERT_NE(same, nullptr) << name;
        std::string lower = one[0].str.at("body");
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string want = name;
        for (char& ch : want)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Lowercasing both the printed name and the query proves that the query picked the body it
        // names, and not merely some body.
        EXPECT_EQ(lower, want);
        // Selecting a body must not change any computed value or string.
        EXPECT_EQ(one[0].num, same->num) << name;
        EXPECT_EQ(one[0].str, same->str) << name;
    }
}

TEST(EphemCli, DefaultPlaceIsTheFirstSystemPlace)
{
    const Result a = RunEphem({"--utc", "2015-03-20T09:30:00", "--json"});
    // These options repeat the default place's position, height and zones explicitly.
    const Result b = RunEphem({"--utc", "2015-03-20T09:30:00", "--json", "--lon", "0.1", "--lat",
                          "52.21667", "--height", "30", "--zone", "0", "--summer", "0"});
    // Only a's status is checked; b's output is compared below.
    EXPECT_EQ(a.status, 0);
    // The same sky; only the name differs (a typed position is "Observer").
    std::string named = b.out;
    // The 10 replaced characters are the quoted "Observer". The search restarts at the new text,
    // which cannot match again.
    for (std::size_t at = named.find("\"Observer\""); at != std::string::npos;
         at = named.find("\"Observer\"", at))
        named.replace(at, 10, "\"Old Greenwich Observatory\"");
    // Apart from the place name, the two outputs must be identical byte for byte.
    EXPECT_EQ(a.out, named);
    // Changing the latitude alone must change the output, so the place is really used.
    const Result c = RunEphem({"--utc", "2015-03-20T09:30:00", "--json", "--lat", "35"});
    EXPECT_NE(a.out, c.out);
}

TEST(EphemCli, RiseAndSetAgreeWithTheReference)
{
    struct Case {
        const char* utc;
        const char* body;
        const char* rise;
        const char* set;
    } cases[] = {
        // PyEphem's next rising and setting after 0h UT of the date.
        {"2024-04-08T12:00:00", "Sun", "05:17", "18:47"},
        {"2024-04-08T12:00:00", "Moon", "05:13", "18:43"},
        {"2024-04-08T12:00:00", "Jupiter", "06:23", "21:32"},
        {"2024-12-21T12:00:00", "Sun", "08:06", "15:50"},
        {"2024-12-21T12:00:00", "Moon", "22:55", "11:41"},
        {"2024-12-21T12:00:00", "Jupiter", "14:40", "07:01"},
        {"2025-06-21T12:00:00", "Sun", "03:38", "20:25"},
    };
    // With zone 0, times are UT clock times. Each time is the next event after 0h, so a set may
    // come before the rise, as for the Moon on 2024-12-21.
    for (const Case& c : cases) {
        const auto v = RunJson({"--utc", c.utc, "--body", c.body});
        ASSERT_EQ(v.size(), 1u);
        const std::string rise = v[0].str.at("rise"), set = v[0].str.at("set");
        // These checks must be assertions so that Minutes never sees "null" or a malformed time.
        ASSERT_TRUE(IsClock(rise) && rise != "null") << c.body << " " << rise;
        ASSERT_TRUE(IsClock(set) && set != "null") << c.body << " " << set;
        // Two minutes is allowed; none of these cases wraps past midnight.
        EXPECT_NEAR(Minutes(rise), Minutes(c.rise), 2) << c.utc << " " << c.body;
        EXPECT_NEAR(Minutes(set), Minutes(c.set), 2) << c.utc << " " << c.body;
    }
}

TEST(EphemCli, ZoneAndSummerTimeGiveLocalClockTimes)
{
    const auto ut = RunJson({"--utc", "2025-06-21T12:00:00", "--body", "sun"});
    const auto local = RunJson({"--utc", "2025-06-21T12:00:00", "--body", "sun", "--zone", "1",
                                "--summer", "1"});
    ASSERT_EQ(ut.size(), 1u);
    ASSERT_EQ(local.size(), 1u);
    // Zone 1 plus one summer hour moves each clock time by 120 minutes. Sunrise at 03:38 UT
    // becomes 05:38 and sunset at 20:25 becomes 22:25, so neither wraps past midnight.
    EXPECT_NEAR(Minutes(local[0].str.at("rise")) - Minutes(ut[0].str.at("rise")), 120, 2);
    EXPECT_NEAR(Minutes(local[0].str.at("set")) - Minutes(ut[0].str.at("set")), 120, 2);
    // The positions do not depend on the zone.
    EXPECT_EQ(local[0].num.at("alt_deg"), ut[0].num.at("alt_deg"));
}

TEST(EphemCli, MidnightSunAndPolarNight)
{
    struct Case {
        const char* utc;
        const char* lat;
    } cases[] = {
        {"2024-06-21T12:00:00", "89"},  {"2024-06-21T12:00:00", "-89"},
        {"2024-12-21T12:00:00", "80"},  {"2024-12-21T12:00:00", "-80"},
    };
    for (const Case& c : cases) {
        const auto v = RunJson({"--utc", c.utc, "--lat", c.lat, "--body", "Sun"});
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].str.at("rise"), "null") << c.utc << " " << c.lat;
        EXPECT_EQ(v[0].str.at("set"), "null") << c.utc << " " << c.lat;
    }
}

TEST(EphemCli, TextOutputNeedsNoDisplay)
{
    const Result r = RunEphem({"--utc", "2024-04-08T18:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    int lines = 0;
    for (char c : r.out)
        lines += c == '\n';
    // One header line plus two lines for each of the fourteen bodies gives 29.
    EXPECT_EQ(lines, 1 + 2 * 14);
    for (const char* part : {"[Old Greenwich Observatory]", "[Sun] Mag:-26.80", "[Moon] MoonAge:",
                             "[Jupiter]", "[ Io] Mag:5.00", "[ Callisto]", "Distance(Geo):", "Km"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}


// Each object names the place it was computed for as the information's
// JSON does: a city with its country, a typed position "Observer", else the
// first place; and the zone, or null.
TEST(EphemCli, JsonNamesThePlaceAndItsZone)
{
    // args is appended to a command line, so quotes in it group words as a shell would.
    const struct {
        std::string args;
        const char* place;
        const char* zone;
    } cases[] = {
        {"--city 'Zurich, CH'", "Zurich, Switzerland", "Europe/Zurich"},
        {"--city zurich --tz Europe/Berlin", "Zurich, Switzerland", "Europe/Berlin"},
        {"--lon 8.5 --lat 47 --tz Europe/Zurich", "Observer", "Europe/Zurich"},
        {"--lon 8.5 --lat 47", "Observer", "null"},
        {"", "Old Greenwich Observatory", "null"},
    };
    for (const auto& c : cases) {
        // This run sets LANGUAGE empty and LC_ALL to C.UTF-8, and the expected place names are
        // English. The empty case leaves a trailing space in the command.
        const ProgramRun r = RunProgram("ephem --json --body Sun --utc 2026-07-01T12:00 " + c.args,
                                        "LANGUAGE= LC_ALL=C.UTF-8");
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        std::vector<JObject> v;
        ASSERT_TRUE(ParseArray(r.out, v)) << r.out;
        ASSERT_EQ(v.size(), 1u) << c.args;
        EXPECT_EQ(v[0].str.at("place"), c.place) << c.args;
        EXPECT_EQ(v[0].str.at("zone"), c.zone) << c.args;
    }
}

// A computer without a tz database (TZDIR names an empty folder): --tz
// cannot be read and says why; a city keeps its zone's name and the fixed
// offsets serve, with one warning.
TEST(EphemCli, WithoutAZoneDatabaseZonesFallBackToFixedOffsetsWithOneWarning)
{
    // TZDIR names a freshly made folder, and the tests treat that folder as holding no zone files.
    const std::string env = "LANGUAGE= LC_ALL=C.UTF-8 TZDIR=" + ShellQuote(FreshDir("orv_no_tzdata_", "ephem"));
    const ProgramRun tz = RunProgram("ephem --json --body Sun --utc 2026-07-01T12:00 --tz Europe/Zurich", env);
    // A named zone that cannot be loaded is refused with status 2 and nothing on standard output.
    EXPECT_EQ(tz.status, 2);
    EXPECT_TRUE(tz.out.empty()) << tz.out;
    EXPECT_NE(tz.err.find("the time zone database is missing"), std::string::npos) << tz.err;

    // With --zone 0 the zone offset is given explicitly, which serves as the baseline.
    const ProgramRun city = RunProgram("ephem --json --utc 2026-07-01T12:00 --city 'Zurich, CH' --zone 0", env);
    ASSERT_EQ(city.status, 0) << city.err;
    // Without --zone the city's zone must fall back to a fixed offset.
    const ProgramRun fixed = RunProgram("ephem --json --utc 2026-07-01T12:00 --city 'Zurich, CH'", env);
    ASSERT_EQ(fixed.status, 0) << fixed.err;
    std::vector<JObject> a, b;
    ASSERT_TRUE(ParseArray(city.out, a)) << city.out;
    ASSERT_TRUE(ParseArray(fixed.out, b)) << fixed.out;
    ASSERT_EQ(a.size(), b.size());
    // The first place's fixed zone (UT) gives the clock times.
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(b[k].str.at("rise"), a[k].str.at("rise")) << k;
        // The zone's name is still reported even though its rules could not be read.
        EXPECT_EQ(b[k].str.at("zone"), "Europe/Zurich") << k;
    }
    std::size_t warnings = 0;
    // The search restarts one character past each hit, so every occurrence is counted. One warning
    // must cover all fourteen bodies.
    for (std::size_t at = fixed.err.find("Time zone database not found"); at != std::string::npos;
         at = fixed.err.find("Time zone database not found", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << fixed.err;
}
