// The information text built directly (no window): formats of every type and
// the edge cases of designations, magnitudes, sizes, zones and rise/set.
#include "session/object_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/constants.h"
#include "catalog/catalog_test_util.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"

using namespace cattest;

namespace {

// A context at an instant (UT) for a place, with the given catalogues.
struct Fixture {
    // The fixture owns the body set and constellation table because ctx.bodies and ctx.cons are
    // set to their addresses. The fixture must therefore outlive every BuildObjInfo call made on
    // its ctx.
    sBodySet bodies;
    TConstellation cons;
    sInfoContext ctx;

    // The hour and minute are folded into a fractional day of the UT date. For example, 22:00 on
    // the 15th becomes day 15 + 22/24 ≈ 15.9167.
    Fixture(const sPlace& place, int y, int mo, int d, int h, int mi)
    {
        ctx.place = place;
        // The clock's local zone and summer flag are what DateHeader formats later; place.summer
        // is passed to SetLocal as an int.
        ctx.clock.SetLocal(place.zone, static_cast<int>(place.summer));
        // The time of day travels only in the day fraction, so 12:30 on day 12 is passed as 12 +
        // 12.5/24.
        ctx.clock.SetMJD(TMjd::JULIAN(y, mo, d + (h + mi / 60.0) / 24, 0, 0));
        ctx.loc.lat = place.lat;
        ctx.loc.lng = place.lng;
        // Height is given in metres through SetMeter rather than by assigning a field of loc.
        ctx.loc.SetMeter(place.height);
        ctx.bodies = &bodies;
        ctx.cons = &cons;
    }
};

// Record type 0 with index 0 gives only the place line. clearMemo asks for a fresh memo, no rise
// or set is shown and no target is named.
TEST(ObjectInfo, PlaceLineStartsTheMemo)
{
    Fixture f(TSysinfo::DefaultPlace(3), 2001, 5, 12, 12, 30);
    const sObjInfo info = BuildObjInfo(f.ctx, 0, 0);
    EXPECT_TRUE(info.clearMemo);
    EXPECT_FALSE(info.setsShown);
    ASSERT_EQ(info.lines.size(), 1u);
    // rfind starting at position 0 can only match at the start, so this checks that the line
    // begins with the prefix.
    EXPECT_EQ(info.lines[0].rfind("[MusashinoPark,Tokyo] Longitude(E):", 0), 0u) << info.lines[0];
    // Height, zone and summer flag close the line; these values are the ones DefaultPlace(3)
    // carries.
    const std::string tail = "SeaLevel:372 TimeZone:+9 SummerTime:0";
    EXPECT_EQ(info.lines[0].substr(info.lines[0].size() - tail.size()), tail);
    EXPECT_EQ(info.targetName, "");
}

// The clock holds UT and DateHeader shifts it by the zone. 21:30 UT at UT-4 prints 17:30, and
// 11:30 UT at +9 with summer time on prints 21:30 (11:30 + 9 + 1), marked "+1", while the zone
// still reads +9.0.
TEST(ObjectInfo, DateHeaderOfZonesAndSummerTime)
{
    TMjd clock;
    clock.SetLocal(-4, 0);
    clock.SetMJD(TMjd::JULIAN(2001, 5, 12 + 21.5 / 24, 0, 0));
    EXPECT_EQ(infotext::DateHeader(clock, -4, 0), "2001/05/12 17:30(UT-4.0)");
    clock.SetLocal(9, 1);
    clock.SetMJD(TMjd::JULIAN(2001, 5, 12 + 11.5 / 24, 0, 0));
    EXPECT_EQ(infotext::DateHeader(clock, 9, 1), "2001/05/12 +1 21:30(UT+9.0)");
    // Fractional zones print one decimal, so 5.75 shows as 5.8. substr(16) skips the 16 characters
    // of "yyyy/mm/dd hh:mm".
    clock.SetLocal(5.75, 0);
    EXPECT_EQ(infotext::DateHeader(clock, 5.75, 0).substr(16), "(UT+5.8)");
}

// Years outside 0..9999 get a sign and four digits, as in the page legend;
// dates follow the calendar the date parser reads.
TEST(ObjectInfo, DateHeaderOfFarYearsAndTheCalendarReform)
{
    // Seconds are dropped, not rounded. 23:59:59 on 9999/12/31 at zone 0 prints 23:59, and at +14
    // it rolls to 10000/01/01 13:59 with a plus sign. Midnight of year 0 at -12 falls back to
    // -0001/12/31 12:00.
    const struct {
        double mjd, zone;
        const char* header;
    } cases[] = {
        {TMjd::JULIAN(0, 1, 1, 0, 0), -12, "-0001/12/31 12:00(UT-12.0)"},
        {TMjd::JULIAN(9999, 12, 31 + (23 * 60 + 59 + 59.0 / 60) / 1440, 0, 0), 14,
         "+10000/01/01 13:59(UT+14.0)"},
        {TMjd::JULIAN(9999, 12, 31 + (23 * 60 + 59 + 59.0 / 60) / 1440, 0, 0), 0,
         "9999/12/31 23:59(UT+0.0)"},
        {TMjd::JULIAN(1582, 10, 20 + 20.0 / 24, 0, 0), 0, "1582/10/20 20:00(UT+0.0)"},
        {TMjd::JULIAN(1582, 12, 31 + 12.0 / 24, 0, 0), 0, "1582/12/31 12:00(UT+0.0)"},
        {TMjd::JULIAN(1582, 10, 4 + 12.0 / 24, 0, 0), 0, "1582/10/04 12:00(UT+0.0)"},
    };
    for (const auto& c : cases) {
        TMjd clock;
        clock.SetLocal(c.zone, 0);
        clock.SetMJD(c.mjd);
        EXPECT_EQ(infotext::DateHeader(clock, c.zone, 0), c.header);
    }
}

TEST(ObjectInfo, StarDesignationsAndRiseSet)
{
    // The catalogue image is built in memory, then written to a temporary file that TStar opens by
    // path.
    std::vector<std::uint8_t> b;
    // 0: Orion, Bayer alpha (100), Flamsteed 58, a named star; 1: constellation only;
    // 2: nothing at all; 3: circumpolar at 52 N; 4: never rises there
    AppendStar(b, {58, 100, 1.5497f, 0.1293f, 50, 60, 2});
    // Magnitudes are stored in hundredths: 612 prints Mag:6.12 and 730 prints Mag:7.30 below.
    AppendStar(b, {0, 0, 1.0f, 0.2f, 612, 60, 5});
    AppendStar(b, {0, 0, 2.0f, 0.3f, 730, 0, 8});
    // At 52 N a star stays up when its declination exceeds 90 - 52 = 38 degrees, so +85 never sets
    // and -85 never rises.
    AppendStar(b, {0, 0, 2.0f, static_cast<float>(Rad(85)), 400, 84, 5});
    AppendStar(b, {0, 0, 2.0f, static_cast<float>(Rad(-85)), 400, 57, 5});
    TempFile file(b);
    TStar star(file.Path());
    Fixture f(TSysinfo::DefaultPlace(1), 2026, 12, 15, 22, 0);
    f.ctx.star = &star;

    // Type 2 reads the star catalogue. The designation joins constellation code, Bayer letter and
    // Flamsteed number in parentheses; pictureName keeps only that, while targetName adds the
    // proper name and constellation.
    const sObjInfo alpha = BuildObjInfo(f.ctx, 2, 0);
    ASSERT_EQ(alpha.lines.size(), 2u);
    EXPECT_EQ(alpha.lines[0].rfind("[Star] Ori-Alpha(58) Betelgeuse Orion Mag:0.50 Spectrum:K Rise:", 0), 0u)
        << alpha.lines[0];
    EXPECT_EQ(alpha.pictureName, "Ori-Alpha(58)");
    EXPECT_EQ(alpha.targetName, "Ori-Alpha(58) Betelgeuse Orion");

    // With neither Bayer letter nor Flamsteed number, only the constellation code remains, and it
    // also serves as the picture name.
    const sObjInfo codeOnly = BuildObjInfo(f.ctx, 2, 1);
    EXPECT_EQ(codeOnly.lines[0].rfind("[Star] Ori Orion Mag:6.12 Spectrum:A", 0), 0u)
        << codeOnly.lines[0];
    EXPECT_EQ(codeOnly.pictureName, "Ori");

    // With no designation at all, the picture name falls back to the generic "Star" and the target
    // name is just the magnitude.
    const sObjInfo bare = BuildObjInfo(f.ctx, 2, 2);
    EXPECT_EQ(bare.pictureName, "Star");
    EXPECT_EQ(bare.targetName, "Mag:7.30");

    // Always-up and never-up stars both print dashes for rise and set and leave rise empty.
    for (int k : {3, 4}) {
        const sObjInfo never = BuildObjInfo(f.ctx, 2, k);
        EXPECT_NE(never.lines[0].find(" Rise:--- Set:---"), std::string::npos) << never.lines[0];
        EXPECT_FALSE(never.rise.has_value());
    }
    // a record number outside the catalogue gives nothing
    EXPECT_TRUE(BuildObjInfo(f.ctx, 2, 5).lines.empty());
    // A negative record number is refused the same way as one past the end.
    EXPECT_TRUE(BuildObjInfo(f.ctx, 2, -1).lines.empty());
}

TEST(ObjectInfo, DeepSkyMagnitudeSizeAndType)
{
    std::vector<std::uint8_t> b;
    // 0: no magnitude, no size, an unknown type; 1: a cluster with nebula,
    // 2 x 1 arcminutes; 2: a planetary nebula of 30 x 20 arcseconds
    AppendNebula(b, {7000, 5.0f, 0.5f, 0, 0, 0, 0, 20, 9});
    AppendNebula(b, {2070, 1.47f, -1.2f, 540, static_cast<float>(Rad(2.0 / 60)),
                     static_cast<float>(Rad(1.0 / 60)), 0, 29, 6});
    AppendNebula(b, {6720, 4.95f, 0.58f, 880, static_cast<float>(Rad(30.0 / 3600)),
                     static_cast<float>(Rad(20.0 / 3600)), 0, 50, 5});
    TempFile file(b);
    TNebula neb(file.Path());
    Fixture f(TSysinfo::DefaultPlace(1), 2026, 12, 15, 22, 0);
    f.ctx.nebula = &neb;

    // Type 4 reads the deep-sky catalogue. An unknown type prints [--] and a missing magnitude
    // prints --.-. A zero size drops the Size field entirely, and mag stays empty rather than
    // holding zero.
    const sObjInfo unknown = BuildObjInfo(f.ctx, 4, 0);
    ASSERT_EQ(unknown.lines.size(), 2u);
    EXPECT_EQ(unknown.lines[0].rfind("[--] NGC7000", 0), 0u) << unknown.lines[0];
    EXPECT_NE(unknown.lines[0].find(" Mag:--.-  "), std::string::npos) << unknown.lines[0];
    EXPECT_EQ(unknown.lines[0].find(" Size:"), std::string::npos) << unknown.lines[0];
    EXPECT_FALSE(unknown.mag.has_value());

    // Deep-sky magnitudes print one decimal (540 gives 5.4). Sizes are stored in radians, and the
    // unit follows the size: 2 x 1 arcminutes print with primes, 30 x 20 arcseconds with double
    // quotes.
    const sObjInfo cn = BuildObjInfo(f.ctx, 4, 1);
    EXPECT_EQ(cn.lines[0].rfind("[CN+Nb] NGC2070", 0), 0u) << cn.lines[0];
    EXPECT_NE(cn.lines[0].find(" Mag:5.4 Size:2.0'x1.0'  "), std::string::npos) << cn.lines[0];
    const sObjInfo pl = BuildObjInfo(f.ctx, 4, 2);
    EXPECT_NE(pl.lines[0].find(" Size:30.0\"x20.0\""), std::string::npos) << pl.lines[0];
}

TEST(ObjectInfo, SunMoonPlanetAndSatelliteParts)
{
    // DefaultPlace(2) carries zone -4, which the Sun's second line shows as (UT-4.0).
    Fixture f(TSysinfo::DefaultPlace(2), 2024, 3, 1, 3, 0);
    // Type 3 index 8 is the Sun here. It has no elongation and no heliocentric distance.
    const sObjInfo sun = BuildObjInfo(f.ctx, 3, 8);
    ASSERT_EQ(sun.lines.size(), 2u);
    EXPECT_EQ(sun.lines[0].find(" Elongation:"), std::string::npos);
    EXPECT_EQ(sun.lines[1].find(" Distance(Helio):"), std::string::npos);
    EXPECT_NE(sun.lines[1].find("(UT-4.0)"), std::string::npos) << sun.lines[1];

    // Index 9 is the Moon. Its first line opens with the moon age, and its second line lacks the
    // heliocentric ecliptic position.
    const sObjInfo moon = BuildObjInfo(f.ctx, 3, 9);
    EXPECT_EQ(moon.lines[0].rfind("[Moon] MoonAge:", 0), 0u);
    EXPECT_EQ(moon.lines[1].find("EclipticRa&DC(Helio)"), std::string::npos);
    const std::string& m = moon.lines[1];
    ASSERT_GE(m.size(), 8u);
    EXPECT_EQ(m.substr(m.size() - 2), "Km");
    // Only the text after the last Distance(Geo): label is searched, so a decimal point elsewhere
    // on the line does not count.
    EXPECT_EQ(m.find('.', m.rfind("Distance(Geo):")), std::string::npos) << "whole km";

    // Type 5 index 11 keeps a leading space in both the bracket and the target name, and its
    // picture name differs from the target name. Index 10 gives nothing under type 5 or type 3.
    const sObjInfo io = BuildObjInfo(f.ctx, 5, 11);
    EXPECT_EQ(io.lines[0].rfind("[ Io] Mag:", 0), 0u);
    EXPECT_EQ(io.targetName, " Io");
    EXPECT_EQ(io.pictureName, "Galileo");
    EXPECT_TRUE(BuildObjInfo(f.ctx, 5, 10).lines.empty());
    EXPECT_TRUE(BuildObjInfo(f.ctx, 3, 10).lines.empty());
}

// The sign in front of each ecliptic latitude is the latitude's own, for
// bodies above and below the ecliptic.
TEST(ObjectInfo, EclipticLatitudeSigns)
{
    // Four dates three months apart across seven bodies are meant to cover both signs; the two
    // counts at the end confirm that each sign appeared.
    Fixture f(TSysinfo::DefaultPlace(1), 2026, 1, 1, 0, 0);
    int seen[2] = {0, 0};
    for (int month = 1; month <= 12; month += 3) {
        f.ctx.clock.SetMJD(TMjd::JULIAN(2026, month, 1, 0, 0));
        for (int b : {0, 1, 2, 3, 4, 7, 9}) {
            sBodySnapshot s;
            // The snapshot is computed from the same body set at the same instant, so its
            // latitudes are the reference for the printed signs.
            ASSERT_TRUE(f.bodies.Compute(b, f.ctx.clock.GetMJD(), s));
            const sObjInfo info = BuildObjInfo(f.ctx, 3, b);
            const std::string& line = info.lines[1];
            const std::size_t geo = line.find("EclipticRa&DC(Geo):");
            ASSERT_NE(geo, std::string::npos);
            // The first + or - after the label is taken as the latitude's sign.
            const std::size_t sign = line.find_first_of("+-", geo);
            EXPECT_EQ(line[sign], s.eclLat >= 0 ? '+' : '-') << b << " " << line;
            // The bool indexes the array: seen[0] counts latitudes below zero and seen[1] the
            // rest.
            ++seen[s.eclLat >= 0];
            // Body 9 is the Moon, whose line has no heliocentric part, as the previous test
            // checks.
            if (b != 9) {
                const std::size_t helio = line.find("EclipticRa&DC(Helio):");
                ASSERT_NE(helio, std::string::npos);
                EXPECT_EQ(line[line.find_first_of("+-", helio)], s.helLat >= 0 ? '+' : '-') << line;
            }
        }
    }
    EXPECT_GT(seen[0], 0) << "a body below the ecliptic was checked";
    EXPECT_GT(seen[1], 0) << "a body above the ecliptic was checked";
}

} // namespace
