// The three element formats: packed fields, one table of line cases per
// format (good lines, each malformed field, headers, CR LF), whole texts
// and the shipped samples, which must give the same bodies in every format.
#include "ephem/orbit_formats.h"
#include "platform/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Writes text into a line from column `col` (counted from 1).
std::string Put(std::string line, std::size_t col, const std::string& text)
{
    // Columns count from 1, so column `col` is index col - 1; a line too short for the text is
    // first padded with spaces. For example, a 5-character line with Put(line, 9, "abc") is
    // resized to 11 characters, and indices 5 to 7 become blanks.
    if (line.size() < col - 1 + text.size())
        line.resize(col - 1 + text.size(), ' ');
    // Overwrites exactly text.size() characters and leaves the rest of the line as it was.
    // Put(kCeres, 9, "99.00") changes only columns 9 to 13, the absolute magnitude field.
    line.replace(col - 1, text.size(), text);
    return line;
}

// Binary mode keeps CR LF endings as the sample holds them. If the file cannot be opened,
// streaming its buffer extracts nothing and the result is an empty string, so the format
// assertions in SamplesAgreeAcrossFormats fail rather than crash.
std::string ReadSample(const char* name)
{
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/data/orbits/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Ceres and 2P/Encke as data/orbits/sample-*.txt hold them.
const std::string kCeres =
    "00001    3.40  0.12 K161D 181.38133   72.73324   80.32180   10.59166  0.0757544  "
    "0.21400734   2.7681117                                                               (1) Ceres";
// Column layout, as the cases below use it: perihelion time at 15-29 (year, month, fractional
// day), q at 31-39, e at 42-49, perihelion argument at 52-59, node at 62-69, inclination at 72-79,
// epoch at 82-89 (blank here), H at 92-95, G at 97-100, name from 103.
const std::string kEncke =
    "0002P         2017 03 10.0909  0.335903  0.848334  186.5616  334.5608   11.7783            "
    "14.1  6.0  2P/Encke";
// Comma fields counted from 0, as field() below addresses them: 0 name, 1 type, 2 inclination, 3
// node, 4 perihelion argument, 5 a, 6 daily motion, 7 e, 8 mean anomaly, 9 epoch (month/day/year),
// 10 equinox, 11 H with its prefix letter, 12 G.
const std::string kEdbCeres =
    "Ceres,e,10.59166,80.3218,72.73324,2.7681117,0.21400734,0.0757544,181.38133,1/13.000000/2016,"
    "2000,H3.4,0.12";

// The first character carries the ten-thousands: digits, then A-Z as 10-35, then a-z as 36-61. So
// "K3456" is 20 × 10000 + 3456 = 203456. After "~", four base-62 digits are added to 620000:
// "~000z" gives 620061 and "~0010" gives 620000 + 62.
TEST(OrbitFormats, PackedNumbers)
{
    const struct {
        const char* packed;
        bool ok;
        std::uint32_t number;
    } cases[] = {
        {"00001", true, 1},       {"99999", true, 99999},   {"A0000", true, 100000},
        {"K3456", true, 203456},  {"a0001", true, 360001},  {"z9999", true, 619999},
        {"~0000", true, 620000},  {"~000z", true, 620061},  {"~0010", true, 620062},
        {"~zzzz", true, 620000 + 62 * 62 * 62 * 62 - 1},   {"0001", false, 0},
        {"A000x", false, 0},      {"~00-0", false, 0},      {"?0000", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packed);
        std::uint32_t n = 0;
        // The value left in n on a refused input is not checked.
        EXPECT_EQ(UnpackNumber(c.packed, n), c.ok);
        if (c.ok) {
            EXPECT_EQ(n, c.number);
        }
    }
}

// "K07Tf8A" unpacks as K giving century 20, year 07, half-month T, cycle "f8" = 41 × 10 + 8 = 418
// and letter A, hence "2007 TA418". A cycle of 00 adds no number, as in "1995 XA". The refused
// cases are six characters, century L, half-month Z and a non-alphanumeric cycle.
TEST(OrbitFormats, PackedDesignationsAndEpochs)
{
    const struct {
        const char* packed;
        const char* readable; // nullptr: refused
    } designations[] = {
        {"K07Tf8A", "2007 TA418"}, {"J95X00A", "1995 XA"}, {"K19Q04A", "2019 QA4"},
        {"I98A01B", "1898 AB1"},   {"K07Tf8", nullptr},    {"L07Tf8A", nullptr},
        {"K07Z00A", nullptr},      {"K07T0%A", nullptr},
    };
    for (const auto& c : designations) {
        SCOPED_TRACE(c.packed);
        std::string r;
        EXPECT_EQ(UnpackProvisional(c.packed, r), c.readable != nullptr);
        if (c.readable) {
            EXPECT_EQ(r, c.readable);
        }
    }
    // Month and day codes use 1-9 and then A onward for 10 and up. "K24AH" is 2024, month A = 10,
    // day H = 17.
    const struct {
        const char* packed;
        double mjd; // < 0: refused
    } epochs[] = {
        {"K24AH", 60600},  // 2024-10-17
        {"K161D", 57400},  // 2016-01-13
        {"J9611", 50083},  // 1996-01-01
        {"K242T", 60369},  // 29 February 2024 exists...
        {"K232T", -1},     // ...in 2023 it does not
        {"K24D1", -1},     // month 13
        {"K2410", -1},     // day 0
        {"X2411", -1},
    };
    for (const auto& c : epochs) {
        double m = 0;
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(UnpackEpoch(c.packed, m), c.mjd >= 0);
        if (c.mjd >= 0) {
            // Exact equality holds because each accepted epoch falls at 0h and so is a whole MJD.
            EXPECT_EQ(m, c.mjd);
        }
    }
}

// errorPart is only searched for when expect is Bad.
struct LineCase {
    const char* what;
    std::string line;
    eOrbitLine expect;
    const char* errorPart; // part of the message for bad lines
};

// Each case gets a fresh sOrbit and message, so fields from an earlier line cannot satisfy a later
// case. The message is streamed into both expectations so a failure shows what the parser
// reported.
void RunCases(const std::vector<LineCase>& cases,
              eOrbitLine (*parse)(std::string_view, sOrbit&, std::string&))
{
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        sOrbit o;
        std::string error;
        EXPECT_EQ(parse(c.line, o, error), c.expect) << error;
        if (c.expect == eOrbitLine::Bad) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
}

TEST(OrbitFormats, MinorPlanetLineCases)
{
    sOrbit o;
    std::string error;
    ASSERT_EQ(ParseMinorPlanetLine(kCeres, o, error), eOrbitLine::Body) << error;
    EXPECT_EQ(o.name, "(1) Ceres");
    EXPECT_EQ(o.number, 1u);
    EXPECT_EQ(o.kind, eOrbitKind::MinorPlanet);
    EXPECT_EQ(o.magModel, eOrbitMag::HG);
    EXPECT_DOUBLE_EQ(o.H, 3.4);
    EXPECT_DOUBLE_EQ(o.G, 0.12);
    EXPECT_DOUBLE_EQ(o.e, 0.0757544);
    // q is derived from a and e, not read: 2.7681117 × (1 − 0.0757544) ≈ 2.55841 AU.
    EXPECT_NEAR(o.q, 2.7681117 * (1 - 0.0757544), 1e-12);
    EXPECT_NEAR(o.i, 10.59166 * kDeg, 1e-12);
    EXPECT_NEAR(o.node, 80.3218 * kDeg, 1e-12);
    EXPECT_NEAR(o.peri, 72.73324 * kDeg, 1e-12);
    EXPECT_EQ(o.epoch, 57400);
    // Mean anomaly 181.38133 at the epoch: the perihelion nearest it lies
    // -1.38133 deg / n after it (the mean motion follows from a).
    const double n = kGaussK / std::pow(2.7681117, 1.5) / kDeg;
    // n comes to about 0.2140 deg/day, which matches the line's own daily motion column. So tp ≈
    // 57400 + 178.61867 / 0.2140 ≈ 58234.7, the perihelion after the epoch.
    EXPECT_NEAR(o.tp, 57400 + (360 - 181.38133) / n, 1e-6);

    // o is reused across these parses; each check reads only fields the new line sets. A blank H
    // gives no magnitude model at all.
    ASSERT_EQ(ParseMinorPlanetLine(Put(kCeres, 9, "     "), o, error), eOrbitLine::Body);
    EXPECT_EQ(o.magModel, eOrbitMag::None);
    // A blank G falls back to the slope 0.15.
    ASSERT_EQ(ParseMinorPlanetLine(Put(kCeres, 15, "     "), o, error), eOrbitLine::Body);
    EXPECT_DOUBLE_EQ(o.G, 0.15);
    // substr(0, 103) drops the name columns, so the name comes from the unpacked provisional
    // designation and the number stays 0.
    ASSERT_EQ(ParseMinorPlanetLine(Put(kCeres.substr(0, 103), 1, "K07Tf8A"), o, error),
              eOrbitLine::Body);
    EXPECT_EQ(o.name, "2007 TA418");
    EXPECT_EQ(o.number, 0u);
    // Seven characters blank columns 6 and 7 as well; with no name columns, a numbered body is
    // named by its number in parentheses.
    ASSERT_EQ(ParseMinorPlanetLine(Put(kCeres.substr(0, 103), 1, "~0000  "), o, error),
              eOrbitLine::Body);
    EXPECT_EQ(o.name, "(620000)");
    EXPECT_EQ(o.number, 620000u);

    // Each Bad case changes one field of an otherwise good line, so the message must name that
    // field. A trailing CR is accepted.
    RunCases(
        {
            {"blank line", "   ", eOrbitLine::Skipped, ""},
            {"CR LF ending", kCeres + "\r", eOrbitLine::Body, ""},
            {"truncated", kCeres.substr(0, 80), eOrbitLine::Bad, "too short"},
            {"not packed", Put(kCeres, 1, "Ceres!!"), eOrbitLine::Bad, "designation"},
            {"absurd H", Put(kCeres, 9, "99.00"), eOrbitLine::Bad, "absolute magnitude"},
            {"H no number", Put(kCeres, 9, " 3x40"), eOrbitLine::Bad, "absolute magnitude"},
            {"bad epoch", Put(kCeres, 21, "K16D1"), eOrbitLine::Bad, "epoch"},
            {"mean anomaly 360", Put(kCeres, 27, "360.00000"), eOrbitLine::Bad, "mean anomaly"},
            {"mean anomaly NaN", Put(kCeres, 27, "      nan"), eOrbitLine::Bad, "mean anomaly"},
            {"peri negative", Put(kCeres, 38, "-72.73324"), eOrbitLine::Bad, "perihelion"},
            {"node 400", Put(kCeres, 49, "400.00000"), eOrbitLine::Bad, "node"},
            {"inclination 190", Put(kCeres, 60, "190.00000"), eOrbitLine::Bad, "inclination"},
            {"e negative", Put(kCeres, 71, "-0.075754"), eOrbitLine::Bad, "eccentricity"},
            {"e 1", Put(kCeres, 71, "1.0000000"), eOrbitLine::Bad, "eccentricity"},
            {"e inf", Put(kCeres, 71, "      inf"), eOrbitLine::Bad, "eccentricity"},
            {"motion missing", Put(kCeres, 81, "           "), eOrbitLine::Bad, "daily motion"},
            {"a zero", Put(kCeres, 93, "  0.0000000"), eOrbitLine::Bad, "semi-major axis"},
            {"control character", Put(kCeres, 170, "\x01"), eOrbitLine::Bad, "control"},
        },
        ParseMinorPlanetLine);
}

TEST(OrbitFormats, CometLineCases)
{
    sOrbit o;
    std::string error;
    ASSERT_EQ(ParseCometLine(kEncke, o, error), eOrbitLine::Body) << error;
    EXPECT_EQ(o.name, "2P/Encke");
    EXPECT_EQ(o.kind, eOrbitKind::Comet);
    EXPECT_EQ(o.magModel, eOrbitMag::Comet);
    EXPECT_DOUBLE_EQ(o.q, 0.335903);
    EXPECT_DOUBLE_EQ(o.e, 0.848334);
    // 2017-03-10 is MJD 57822; the day's fraction 0.0909 is added.
    EXPECT_NEAR(o.tp, 57822.0909, 1e-9); // 2017-03-10.0909
    EXPECT_EQ(o.epoch, o.tp);            // no epoch given
    EXPECT_DOUBLE_EQ(o.H, 14.1);
    EXPECT_DOUBLE_EQ(o.G, 6.0);

    // An epoch of 20170301 in columns 82-89 is nine days before the perihelion date, MJD 57813.
    ASSERT_EQ(ParseCometLine(Put(kEncke, 82, "20170301"), o, error), eOrbitLine::Body);
    EXPECT_EQ(o.epoch, 57813);
    // Blanking columns 92-100 and cutting at 100 removes H, G and the name. The name then falls
    // back to the number and type columns, "0002P" becoming "2P".
    ASSERT_EQ(ParseCometLine(Put(kEncke, 92, "         ").substr(0, 100), o, error),
              eOrbitLine::Body);
    EXPECT_EQ(o.magModel, eOrbitMag::None);
    EXPECT_EQ(o.name, "2P"); // no name: number and type
    // e above 1 is a comet's right.
    ASSERT_EQ(ParseCometLine(Put(kEncke, 42, "1.195600"), o, error), eOrbitLine::Body);
    EXPECT_DOUBLE_EQ(o.e, 1.1956);

    // Each Bad case corrupts a single field of kEncke. In the first, the date shifted six columns
    // right leaves columns 15-18 blank, so the time is refused rather than read from the wrong
    // place.
    RunCases(
        {
            {"blank line", "", eOrbitLine::Skipped, ""},
            {"CR LF ending", kEncke + "\r", eOrbitLine::Body, ""},
            {"truncated", kEncke.substr(0, 60), eOrbitLine::Bad, "too short"},
            {"year in 21-24 (the other layout)", Put(kEncke, 15, "      2017 03 10"),
             eOrbitLine::Bad, "perihelion time"},
            {"month 13", Put(kEncke, 20, "13"), eOrbitLine::Bad, "perihelion time"},
            {"q zero", Put(kEncke, 31, " 0.000000"), eOrbitLine::Bad, "perihelion distance"},
            {"q negative", Put(kEncke, 31, "-0.335903"), eOrbitLine::Bad, "perihelion distance"},
            {"e negative", Put(kEncke, 42, "-0.84833"), eOrbitLine::Bad, "eccentricity"},
            {"peri 360", Put(kEncke, 52, "360.0000"), eOrbitLine::Bad, "perihelion"},
            {"node NaN", Put(kEncke, 62, "     nan"), eOrbitLine::Bad, "node"},
            {"inclination 181", Put(kEncke, 72, "181.0000"), eOrbitLine::Bad, "inclination"},
            {"epoch not a date", Put(kEncke, 82, "2017x301"), eOrbitLine::Bad, "epoch"},
            {"absurd H", Put(kEncke, 92, "99.9"), eOrbitLine::Bad, "absolute magnitude"},
            {"binary", Put(kEncke, 105, std::string("\0", 1)), eOrbitLine::Bad, "control"},
        },
        ParseCometLine);
}

TEST(OrbitFormats, EdbLineCases)
{
    sOrbit o;
    std::string error;
    ASSERT_EQ(ParseEdbLine(kEdbCeres, o, error), eOrbitLine::Body) << error;
    EXPECT_EQ(o.name, "Ceres");
    EXPECT_EQ(o.kind, eOrbitKind::MinorPlanet);
    EXPECT_EQ(o.magModel, eOrbitMag::HG);
    EXPECT_EQ(o.epoch, 57400);
    const std::string encke = "2P/Encke,e,11.7783,334.5608,186.5616,2.21475479,0.2990305774,"
                              "0.848334,0,3/10.090891/2017,2000,g14.1,6";
    // Mean anomaly 0 at the epoch 3/10.090891/2017 puts the perihelion at the epoch itself, MJD
    // 57822.090891. The type is 'e' yet the kind is Comet, so the type letter alone does not
    // decide the kind.
    ASSERT_EQ(ParseEdbLine(encke, o, error), eOrbitLine::Body) << error;
    EXPECT_EQ(o.kind, eOrbitKind::Comet);
    EXPECT_NEAR(o.tp, 57822.090891, 1e-9);
    // Type 'h' lists fields as perihelion time, inclination, node, perihelion argument, e, q,
    // equinox, H, G. Only the first '|'-separated name is kept, and extra '|' dates after the
    // perihelion time are accepted.
    const std::string borisov = "2I/Borisov|C/2019 Q4,h,12/10.232396/2019|1/1/2019|1/1/2021,"
                                "44.678,307.5378,210.6978,3.079483,1.940202,2000,13.7,4.5";
    ASSERT_EQ(ParseEdbLine(borisov, o, error), eOrbitLine::Body) << error;
    EXPECT_EQ(o.name, "2I/Borisov");
    EXPECT_DOUBLE_EQ(o.e, 3.079483);
    EXPECT_DOUBLE_EQ(o.q, 1.940202);
    EXPECT_DOUBLE_EQ(o.node, 307.5378 * kDeg);
    EXPECT_DOUBLE_EQ(o.peri, 210.6978 * kDeg);
    // Type 'p' has no eccentricity field and orders them differently: inclination, perihelion
    // argument, q, node. The expectations below pin that order, with e set to exactly 1.
    const std::string parabola = "Test parabola (synthetic),p,1/12.79885/2007,77.83699,155.97496,"
                                 "0.17073644,267.41479,2000,5.0,4.0";
    ASSERT_EQ(ParseEdbLine(parabola, o, error), eOrbitLine::Body) << error;
    EXPECT_EQ(o.e, 1);
    EXPECT_DOUBLE_EQ(o.peri, 155.97496 * kDeg);
    EXPECT_DOUBLE_EQ(o.node, 267.41479 * kDeg);
    EXPECT_EQ(o.kind, eOrbitKind::Comet);

    // Rebuilds the line with comma field k (0-based) replaced and every other field and comma
    // kept. For example, field(kEdbCeres, 7, "1.5") swaps the eccentricity "0.0757544" for "1.5".
    // The last field runs to the end of the line.
    auto field = [](const std::string& line, int k, const std::string& value) {
        std::string out;
        int n = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t c = line.find(',', start);
            const std::string part = line.substr(start, c == std::string::npos ? c : c - start);
            out += (n == k ? value : part);
            if (c == std::string::npos)
                return out;
            out += ',';
            start = c + 1;
            ++n;
        }
    };
    // Fixed-star 'f' and satellite 'E' lines are skipped, not counted bad. A line with no type
    // field is bad.
    RunCases(
        {
            {"comment", "# a comment", eOrbitLine::Skipped, ""},
            {"blank", "", eOrbitLine::Skipped, ""},
            {"fixed star type", "Vega,f|V|A0,18:36:56.3,38:47:01,0.03,2000", eOrbitLine::Skipped,
             ""},
            {"earth satellite type", "ISS,E,1/1.5/2020,51.6,1,2,3,4,5,6", eOrbitLine::Skipped, ""},
            {"CR LF ending", kEdbCeres + "\r", eOrbitLine::Body, ""},
            {"no type", "just text", eOrbitLine::Bad, "not a database line"},
            {"truncated", kEdbCeres.substr(0, 40), eOrbitLine::Bad, "fields"},
            {"e out of range", field(kEdbCeres, 7, "1.5"), eOrbitLine::Bad, "eccentricity"},
            {"e negative", field(kEdbCeres, 7, "-0.1"), eOrbitLine::Bad, "eccentricity"},
            {"inclination NaN", field(kEdbCeres, 2, "nan"), eOrbitLine::Bad, "inclination"},
            {"node 361", field(kEdbCeres, 3, "361"), eOrbitLine::Bad, "node"},
            {"a negative", field(kEdbCeres, 5, "-2.7"), eOrbitLine::Bad, "semi-major axis"},
            {"epoch not a date", field(kEdbCeres, 9, "13/1/2016"), eOrbitLine::Bad, "epoch"},
            {"other equinox", field(kEdbCeres, 10, "1950"), eOrbitLine::Bad, "equinox"},
            {"absurd H", field(kEdbCeres, 11, "H77"), eOrbitLine::Bad, "absolute magnitude"},
            {"hyperbola e below 1", field(borisov, 6, "0.9"), eOrbitLine::Bad, "eccentricity"},
            {"hyperbola q zero", field(borisov, 7, "0"), eOrbitLine::Bad, "perihelion distance"},
            {"parabola bad time", field(parabola, 2, "1/12/x"), eOrbitLine::Bad,
             "perihelion time"},
            {"control character", "Ce\x02res" + kEdbCeres.substr(5), eOrbitLine::Bad, "control"},
        },
        ParseEdbLine);
}

TEST(OrbitFormats, WholeTexts)
{
    const std::string header = "MINOR PLANET ELEMENTS\nsome header text, 12 lines\n" +
                               std::string(80, '-') + "\n";
    const struct {
        const char* what;
        std::string text;
        eOrbitFormat format;
        std::size_t bodies, skipped, bad;
        const char* firstMessage;
    } cases[] = {
        {"minor planets with header and sections",
         header + kCeres + "\n\n" + kCeres.substr(0, 50) + "\n" + kCeres + "\n",
         eOrbitFormat::MinorPlanetLines, 2, 3, 1, "line 6: line too short"},
        {"minor planets, CR LF, no header", kCeres + "\r\n" + kCeres + "\r\n",
         eOrbitFormat::MinorPlanetLines, 2, 0, 0, nullptr},
        {"comets", kEncke + "\n" + Put(kEncke, 42, "-1.00000") + "\n",
         eOrbitFormat::CometLines, 1, 0, 1, "line 2: eccentricity"},
        {"database lines", "# comment\n" + kEdbCeres + "\nVega,f,1,2,3,2000\nbroken\n",
         eOrbitFormat::Edb, 1, 2, 1, "line 4: not a database line"},
        {"text of another kind", "Hello, world\nThis is a letter.\n", eOrbitFormat::Unknown, 0,
         0, 0, nullptr},
        {"nothing usable", "one\ntwo\n\nthree\n", eOrbitFormat::Unknown, 0, 0, 0, nullptr},
        {"binary", std::string("\x7f" "ELF\0\0\x01\x02", 8), eOrbitFormat::Unknown, 0, 0, 0,
         nullptr},
        {"empty", "", eOrbitFormat::Unknown, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Texts whose format is not recognised report zero bodies, skipped and bad lines, whatever
        // they contain.
        const sOrbitReadResult r = ReadOrbitText(c.text);
        EXPECT_EQ(r.format, c.format);
        EXPECT_EQ(r.bodies.size(), c.bodies);
        EXPECT_EQ(r.skipped, c.skipped);
        EXPECT_EQ(r.bad, c.bad);
        if (c.firstMessage) {
            ASSERT_FALSE(r.messages.empty());
            // rfind with position 0 is a starts-with test; messages begin with the 1-based line
            // number.
            EXPECT_EQ(r.messages[0].rfind(c.firstMessage, 0), 0u) << r.messages[0];
        }
    }
    // Messages are kept up to the limit; all bad lines are counted.
    std::string many;
    // Cut at 90 columns, each line lacks the semi-major axis field at 93-103 and is bad.
    for (int k = 0; k < 50; ++k)
        many += kCeres.substr(0, 90) + "\n";
    many += kCeres + "\n";
    // The second argument caps the kept messages at 5, while counting continues for all 50 bad
    // lines and the final good line still yields a body.
    const sOrbitReadResult r = ReadOrbitText(many, 5);
    EXPECT_EQ(r.bad, 50u);
    EXPECT_EQ(r.messages.size(), 5u);
    EXPECT_EQ(r.bodies.size(), 1u);
}

// The samples carry the same elements in the three formats: each body's
// place agrees between them (the one-line layouts round some values).
TEST(OrbitFormats, SamplesAgreeAcrossFormats)
{
    const sOrbitReadResult edb = ReadOrbitText(ReadSample("sample.edb"));
    const sOrbitReadResult minor = ReadOrbitText(ReadSample("sample-minor-planets.txt"));
    const sOrbitReadResult comets = ReadOrbitText(ReadSample("sample-comets.txt"));
    ASSERT_EQ(edb.format, eOrbitFormat::Edb);
    ASSERT_EQ(minor.format, eOrbitFormat::MinorPlanetLines);
    ASSERT_EQ(comets.format, eOrbitFormat::CometLines);
    // The 11 database bodies are the 4 minor planets plus the 7 comets.
    EXPECT_EQ(edb.bodies.size(), 11u);
    EXPECT_EQ(minor.bodies.size(), 4u);
    EXPECT_EQ(comets.bodies.size(), 7u);
    EXPECT_EQ(edb.bad + minor.bad + comets.bad, 0u);
    EXPECT_EQ(minor.skipped, 6u); // the header
    std::size_t matched = 0;
    for (const sOrbitReadResult* other : {&minor, &comets}) {
        for (const sOrbit& b : other->bodies) {
            for (const sOrbit& a : edb.bodies) {
                // Numbered minor planets carry "(number) " before the name in the one-line format;
                // either form pairs a body with its database twin.
                if (b.name != a.name && b.name != "(" + std::to_string(b.number) + ") " + a.name)
                    continue;
                SCOPED_TRACE(b.name);
                ++matched;
                EXPECT_EQ(a.kind, b.kind);
                EXPECT_EQ(a.magModel, b.magModel);
                // Instants are taken from the database body's epoch, so rounding in either format
                // is tested away from the epoch as well.
                for (double dt : {-300.0, 0.0, 200.0}) {
                    sBodySnapshot sa, sb;
                    ASSERT_TRUE(OrbitPlace(a, a.epoch + dt, sa));
                    ASSERT_TRUE(OrbitPlace(b, a.epoch + dt, sb));
                    // RA differences are scaled by cos(dec) to give a sky separation, a
                    // small-angle approximation adequate at these tolerances.
                    const double sep = std::hypot((sa.ra - sb.ra) * std::cos(sa.dec),
                                                  sa.dec - sb.dec);
                    EXPECT_LT(sep / kArcsec, 20.0) << dt;
                    EXPECT_NEAR(sa.mag, sb.mag, 0.05);
                }
            }
        }
    }
    // Eleven matches equal the database count, so a one-line body that pairs twice, or not at all,
    // changes the total.
    EXPECT_EQ(matched, 11u);
}

} // namespace
