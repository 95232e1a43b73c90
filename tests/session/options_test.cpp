// The one command-line grammar: numbers, dates, option forms and the
// program's own arguments, in process (the command tests run the program).
#include "session/options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each case checks both the result and the value; rejected texts include leading or trailing
// spaces, a bare dot start, hex, words like inf or nan, and a doubled sign, while "1e-400" is
// accepted as 0 but "1e999" is rejected.
TEST(Options, Numbers)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"0", true, 0},         {"-3", true, -3},        {"+2.5", true, 2.5},
        {"5.", true, 5},        {"1e3", true, 1000},     {"-1.5E-2", true, -0.015},
        {"1e-320", true, 1e-320}, {"1e-400", true, 0},   {"", false, 0},
        {"-", false, 0},        {".5", false, 0},        {"0x10", false, 0},
        {" 1", false, 0},       {"1 ", false, 0},        {"1e", false, 0},
        {"1e+", false, 0},      {"inf", false, 0},       {"nan", false, 0},
        {"1e999", false, 0},    {"1,5", false, 0},       {"--1", false, 0},
        {"1.2.3", false, 0},
    };
    for (const Case& c : cases) {
        double v = -7;
        EXPECT_EQ(opt::ParseNumber(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -7) << c.text;
    }
}

TEST(Options, Dates)
{
    // The fields default to 0, so rejected cases give only the text and false.
    struct Case {
        const char* text;
        bool ok;
        // Dates up to 1582-10-04 follow the Julian rule (1500-02-29 exists) and dates from
        // 1582-10-15 the Gregorian one (1700-02-29 does not); the days 5 to 14 between them are
        // rejected.
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    } cases[] = {
        {"2026-12-15T22:00", true, 2026, 12, 15, 22, 0, 0},
        {"2026-12-15 22:00:07", true, 2026, 12, 15, 22, 0, 7},
        {"2026-12-15T22:00:07Z", true, 2026, 12, 15, 22, 0, 7},
        {"2026-12-15T22:00Z", true, 2026, 12, 15, 22, 0, 0},
        {"0000-02-29T00:00", true, 0, 2, 29, 0, 0, 0},
        {"1500-02-29T00:00", true, 1500, 2, 29, 0, 0, 0}, // Julian rule
        {"1600-02-29T00:00", true, 1600, 2, 29, 0, 0, 0},
        {"1582-10-04T23:59", true, 1582, 10, 4, 23, 59, 0},
        {"1582-10-15T00:00", true, 1582, 10, 15, 0, 0, 0},
        {"9999-12-31T23:59:59", true, 9999, 12, 31, 23, 59, 59},
        {"1700-02-29T00:00", false},
        {"2023-02-29T00:00", false},
        {"1582-10-05T00:00", false},
        {"1582-10-14T00:00", false},
        {"2024-04-31T00:00", false},
        {"2024-00-10T00:00", false},
        {"2024-01-00T00:00", false},
        {"2024-01-01T24:00", false},
        {"2024-01-01T00:60", false},
        {"2024-01-01T00:00:60", false},
        {"2024-01-01", false},
        {"2024-01-01T00", false},
        {"2024-01-01X00:00", false},
        {"2024-01-01T00:00:0", false},
        {"2024-01-01T00:00ZZ", false},
        {"+024-01-01T00:00", false},
        {"2024-1-01T00:00", false},
        {"2024-01- 1T00:00", false},
        {"12024-01-01T00:00", false},
        {"", false},
    };
    for (const Case& c : cases) {
        opt::sDateTime d;
        // ASSERT stops at a mismatch, before fields of a date that was never filled are read.
        ASSERT_EQ(opt::ParseDate(c.text, d), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(d.year, c.y) << c.text;
        EXPECT_EQ(d.month, c.mo) << c.text;
        EXPECT_EQ(d.day, c.d) << c.text;
        EXPECT_EQ(d.hour, c.h) << c.text;
        EXPECT_EQ(d.minute, c.mi) << c.text;
        EXPECT_EQ(d.second, c.s) << c.text;
    }
}

// MJD 51544.5 is 2000 January 1, 12h UT; the calendar reform skips ten days.
TEST(Options, DatesToMjd)
{
    opt::sDateTime d;
    ASSERT_TRUE(opt::ParseDate("2000-01-01T12:00", d));
    EXPECT_DOUBLE_EQ(opt::DateToMjd(d), 51544.5);
    ASSERT_TRUE(opt::ParseDate("1858-11-17T00:00", d));
    // The zero of MJD: 1858-11-17 00:00 gives exactly 0.0.
    EXPECT_DOUBLE_EQ(opt::DateToMjd(d), 0.0);
    opt::sDateTime before, after;
    ASSERT_TRUE(opt::ParseDate("1582-10-04T00:00", before));
    ASSERT_TRUE(opt::ParseDate("1582-10-15T00:00", after));
    // Eleven calendar days apart, yet one day in MJD, since the ten skipped days have no MJD of
    // their own.
    EXPECT_DOUBLE_EQ(opt::DateToMjd(after) - opt::DateToMjd(before), 1.0);
}

TEST(Options, OptionForms)
{
    // A Value option takes the next word or "=value", a Flag takes none, and a Repeatable may
    // appear again, its values kept in order for Values.
    const std::vector<opt::OptionDef> defs = {
        {"lon", opt::Kind::Value}, {"json", opt::Kind::Flag}, {"ref", opt::Kind::Repeatable}};
    struct Case {
        std::vector<std::string> args;
        // How many plain words are allowed; with 0, "word" is rejected, and "--" is rejected even
        // when one is allowed.
        std::size_t positional;
        const char* error; // part of the message, nullptr when accepted
    } cases[] = {
        {{"--lon", "-3", "--json"}, 0, nullptr},
        {{"--lon=-3"}, 0, nullptr},
        {{"--ref", "a", "--ref=b"}, 0, nullptr},
        {{"--workdir", "/tmp/w"}, 0, nullptr},
        {{"word"}, 1, nullptr},
        {{"word"}, 0, "'word'"},
        {{"--"}, 1, "'--'"},
        {{"-x"}, 0, "'-x'"},
        {{"--lon"}, 0, "missing value for --lon"},
        {{"--lon="}, 0, "empty value for --lon"},
        {{"--lon", ""}, 0, "empty value for --lon"},
        {{"--lon", "1", "--lon", "2"}, 0, "--lon given more than once"},
        {{"--json", "--json"}, 0, "--json given more than once"},
        {{"--json=yes"}, 0, "--json takes no value"},
        {{"--latitude", "3"}, 0, "unknown option --latitude"},
    };
    for (const Case& c : cases) {
        opt::Args a;
        std::string err;
        const bool ok = a.Parse(c.args, defs, c.positional, err);
        EXPECT_EQ(ok, c.error == nullptr) << c.args[0] << ": " << err;
        if (c.error) {
            // Matching only part of the message lets its wording around the quoted part change.
            EXPECT_NE(err.find(c.error), std::string::npos) << err;
        }
    }
    opt::Args a;
    std::string err;
    ASSERT_TRUE(a.Parse({"--ref", "a", "--lon=-3.5", "--ref", "b"}, defs, 0, err));
    EXPECT_EQ(a.Values("ref"), (std::vector<std::string>{"a", "b"}));
    double lon = 0;
    // Number parses the stored text and checks it lies in [min, max]; -3.5 is inside [-180, 180].
    ASSERT_TRUE(a.Number("lon", -180, 180, lon, err));
    EXPECT_EQ(lon, -3.5);
    double absent = 42;
    EXPECT_TRUE(a.Number("lat", -90, 90, absent, err));
    EXPECT_EQ(absent, 42) << "an absent option keeps the default";
    // -3.5 is outside [0, 10], so Number fails and the message names the option.
    EXPECT_FALSE(a.Number("lon", 0, 10, lon, err));
    EXPECT_NE(err.find("--lon"), std::string::npos);
}

TEST(Options, PlaceDefaultsAndLimits)
{
    opt::Args a;
    std::string err;
    opt::sPlaceArgs p;
    // The first five entries of kPlaceOptions accept --lon, --lat, --height, --zone and --summer,
    // as every case below parses.
    ASSERT_TRUE(a.Parse({}, {opt::kPlaceOptions, opt::kPlaceOptions + 5}, 0, err));
    ASSERT_TRUE(opt::ReadPlace(a, p, err));
    EXPECT_EQ(p.name, "Old Greenwich Observatory");
    EXPECT_NEAR(p.lon, 0.1, 1e-12);
    EXPECT_NEAR(p.lat, 52.21667, 1e-12);
    EXPECT_EQ(p.height, 30);
    EXPECT_FALSE(p.given);
    // The default place keeps its name while only the clock's zone and
    // summer time are given.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // An empty expected name: once a coordinate or height is given the default name is
        // dropped.
        const char* name = "";
    } cases[] = {
        {{"--lon", "-180", "--lat", "90", "--height", "-1000", "--zone", "-12", "--summer", "0"}, true},
        {{"--lon", "180", "--lat", "-90", "--height", "8848", "--zone", "14", "--summer", "3"}, true},
        {{"--zone", "5.75"}, true, "Old Greenwich Observatory"},
        {{"--zone", "1", "--summer", "1"}, true, "Old Greenwich Observatory"},
        {{"--height", "10", "--zone", "1"}, true},
        {{"--lat", "10"}, true},
        {{"--lon", "180.5"}, false},
        {{"--lat", "90.01"}, false},
        {{"--height", "8848.1"}, false},
        {{"--zone", "-12.01"}, false},
        {{"--summer", "4"}, false},
        {{"--summer", "1.5"}, false},
    };
    for (const Case& c : cases) {
        opt::Args b;
        opt::sPlaceArgs q;
        ASSERT_TRUE(b.Parse(c.args, {opt::kPlaceOptions, opt::kPlaceOptions + 5}, 0, err));
        EXPECT_EQ(opt::ReadPlace(b, q, err), c.ok) << c.args[0] << " " << c.args[1];
        if (c.ok) {
            EXPECT_TRUE(q.given);
            EXPECT_EQ(q.name, c.name);
        }
    }
}

// Environment variables set for one scope and restored afterwards.
class EnvGuard {
public:
    // A null value unsets the variable for the scope; the old value, if any, is kept for the
    // destructor.
    EnvGuard(const char* name, const char* value) : name_(name)
    {
        // Copied into a string before setenv, which may change the storage getenv's pointer refers
        // to.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was absent before is unset again rather than left empty.
    ~EnvGuard()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Not copyable, so only one destructor restores the variable.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Holds the caller's pointer, not a copy; the uses pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Options, ProgramArguments)
{
    // Prepends a program name as argv[0], as main receives it; words is a copy, so the caller's
    // list is unchanged.
    auto parse = [](std::vector<const char*> words, opt::sProgramArgs& p, std::string& err) {
        words.insert(words.begin(), "orvane3");
        return opt::ParseProgramArgs(static_cast<int>(words.size()), words.data(), p, err);
    };
    opt::sProgramArgs p;
    std::string err;
    ASSERT_TRUE(parse({}, p, err));
    EXPECT_TRUE(p.command.empty());
    EXPECT_EQ(p.place, 0);
    ASSERT_TRUE(parse({"--workdir", "/tmp/x", "--place", "3"}, p, err));
    EXPECT_EQ(p.workdir, "/tmp/x");
    EXPECT_EQ(p.place, 3);
    // The first plain word is the command; everything after it, options included, goes to
    // commandArgs unparsed.
    ASSERT_TRUE(parse({"--workdir=/tmp/y", "render", "atlas", "--utc", "x"}, p, err));
    EXPECT_EQ(p.workdir, "/tmp/y");
    EXPECT_EQ(p.command, "render");
    EXPECT_EQ(p.commandArgs, (std::vector<std::string>{"atlas", "--utc", "x"}));
    ASSERT_TRUE(parse({"--version"}, p, err));
    EXPECT_TRUE(p.version);
    // Rejected: --place outside 1..100 or not a number, options missing their value, an unknown
    // option, "--", and --place or --version together with a command.
    for (const std::vector<const char*>& bad :
         {std::vector<const char*>{"--place", "0"}, {"--place", "101"}, {"--place", "x"},
          {"--place"}, {"--workdir"}, {"--workdir="}, {"--colour", "red"},
          {"--place", "2", "ephem"}, {"--version", "ephem"}, {"--", "ephem"}})
        EXPECT_FALSE(parse(bad, p, err)) << bad[0];

    // The working folder of a command: its own, the program's, the per-user one.
    opt::Args own, none;
    // Args::Parse accepts --workdir without a definition, so an empty defs list still parses it.
    ASSERT_TRUE(own.Parse({"--workdir", "/tmp/own"}, {}, 0, err));
    ASSERT_TRUE(none.Parse({}, {}, 0, err));
    std::string dir;
    opt::sProgramArgs prog;
    // The lookup order is the command's own --workdir, then the program's, then XDG_DATA_HOME,
    // then HOME.
    ASSERT_TRUE(opt::CommandWorkDir(prog, own, dir, err));
    EXPECT_EQ(dir, "/tmp/own");
    prog.workdir = "/tmp/prog";
    ASSERT_TRUE(opt::CommandWorkDir(prog, none, dir, err));
    EXPECT_EQ(dir, "/tmp/prog");
    // Both a program and a command folder given is an error rather than one overriding the other.
    EXPECT_FALSE(opt::CommandWorkDir(prog, own, dir, err)) << "given twice";
    // Cleared so the per-user fallbacks below are reached.
    prog.workdir.clear();
    {
        EnvGuard xdg("XDG_DATA_HOME", "/tmp/xdg");
        ASSERT_TRUE(opt::CommandWorkDir(prog, none, dir, err));
        // The program's name is appended to XDG_DATA_HOME.
        EXPECT_EQ(dir, "/tmp/xdg/orvane3");
    }
    {
        // With XDG_DATA_HOME unset, the folder comes from HOME plus .local/share and the program's
        // name.
        EnvGuard xdg("XDG_DATA_HOME", nullptr);
        EnvGuard home("HOME", "/home/obs");
        ASSERT_TRUE(opt::CommandWorkDir(prog, none, dir, err));
        EXPECT_EQ(dir, "/home/obs/.local/share/orvane3");
    }
}

} // namespace
