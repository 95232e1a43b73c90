// The shipped catalogues and built-in tables checked against published
// positions and against the constellation boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "catalog/coastline.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "catalog_test_util.h"

#include "bounds_table.inc"

using namespace cattest;

namespace {

const TStar& Stars()
{
    // A function-local static: the catalogue is read once, on first use, and shared by every test
    // below.
    static const TStar s(DataPath("Star.dat").c_str());
    return s;
}
const TNebula& Nebulae()
{
    static const TNebula n(DataPath("Unsta.dat").c_str());
    return n;
}

// Gathers every polygon of one constellation into one list, in polygon order and then point order;
// start and count select a run of kBoundsPts, and each stored value passes through Rad.
std::vector<std::pair<double, double>> Boundary(int cons)
{
    std::vector<std::pair<double, double>> p;
    for (const sBoundsPoly& b : kBoundsPolys)
        if (b.cons == cons)
            for (int i = 0; i < b.count; ++i)
                p.emplace_back(Rad(kBoundsPts[b.start + i][0]), Rad(kBoundsPts[b.start + i][1]));
    return p;
}

// Linear scan for the first record with this constellation and Bayer code and, unless flam is
// negative, this Flamsteed number; -1 when none matches.
int FindStar(int cons, int bayer, int flam)
{
    const TStar& s = Stars();
    for (int i = 0; i < s.count; ++i) {
        const sCatStar r = s.Record(i);
        if (r.cons == cons && r.bayer == bayer && (flam < 0 || r.flam == flam))
            return i;
    }
    return -1;
}

} // namespace

TEST(ShippedStars, CountsAndRanges)
{
    const TStar& s = Stars();
    // Under 100000 records means the data file was not found or is cut short, and the rest of the
    // test stops.
    ASSERT_GT(s.count, 100000) << "data/Star.dat missing or short";
    EXPECT_LT(s.count, 130000);
    // Magnitudes are stored in hundredths, so 1200 is magnitude 12.
    EXPECT_GT(s.maxMag, 1200);  // Hipparcos reaches beyond 12th magnitude
    EXPECT_LT(s.maxMag, 1500);
    // Indexed by constellation 1 to 89; slot 0 stays unused.
    int perCons[90] = {};
    for (int i = 0; i < s.count; ++i) {
        const sCatStar r = s.Record(i);
        ASSERT_GE(r.cons, 1) << i;
        ASSERT_LE(r.cons, 89) << i;
        ASSERT_GE(r.spect, 1) << i;
        ASSERT_LE(r.spect, 8) << i;
        ASSERT_GE(r.ra, 0.0f) << i;
        ASSERT_LT(r.ra, static_cast<float>(2 * kPi)) << i;
        ASSERT_LE(std::fabs(r.dec), static_cast<float>(kPi / 2)) << i;
        ASSERT_GT(r.mag, -200) << i;
        ++perCons[r.cons];
        if (r.bayer != 0) {
            // A Bayer code is letter * 100 + index, so code / 100 is the letter from 1 to 24 (201
            // is beta 1).
            ASSERT_GE(r.bayer / 100, 1) << i;
            ASSERT_LE(r.bayer / 100, 24) << i;
        }
    }
    // Every constellation, both Serpens parts included, must hold more than ten stars.
    for (int c = 1; c <= 89; ++c)
        EXPECT_GT(perCons[c], 10) << "constellation " << c;
}

TEST(ShippedStars, KnownStars)
{
    const TStar& s = Stars();
    // Sirius: alpha CMa = 9 CMa, V -1.46 (Hipparcos -1.44), A1V.
    const int sirius = FindStar(20, 100, 9);
    ASSERT_GE(sirius, 0);
    const sCatStar r = s.Record(sirius);
    // -144 hundredths is -1.44, with 3 hundredths of slack.
    EXPECT_NEAR(r.mag, -144, 3);
    // Spectral code 5 is the "A" of GetSpectName.
    EXPECT_EQ(r.spect, 5);
    const SkyPoint siriusPos{"Sirius", 6, 45, 8.9, -1, 16, 42, 58};
    // AngleDeg gives degrees; 0.02 is 72 arcseconds.
    EXPECT_LT(AngleDeg(r.ra, r.dec, siriusPos.RaRad(), siriusPos.DecRad()), 0.02);

    // Serpens: alpha Ser in the head (74), theta1 Ser in the tail (89).
    EXPECT_GE(FindStar(74, 100, 24), 0);
    // Code 801 is letter 8, index 1: theta 1.
    EXPECT_GE(FindStar(89, 801, 63), 0);
    // flam -1 accepts any Flamsteed number, so no alpha of any kind may be in the tail part.
    EXPECT_EQ(FindStar(89, 100, -1), -1);
    // Both parts hold stars only on their side of Ophiuchus.
    for (int i = 0; i < s.count; ++i) {
        const sCatStar x = s.Record(i);
        // Radians to degrees, then 15 degrees to an hour.
        const double raH = Deg(x.ra) / 15.0;
        if (x.cons == 74) {
            ASSERT_TRUE(raH > 14.8 && raH < 16.5) << i << " " << raH;
        }
        if (x.cons == 89) {
            ASSERT_TRUE(raH > 17.1 && raH < 19.0) << i << " " << raH;
        }
    }
}

TEST(ShippedStars, NamedStarsResolveNearTheirPublishedPositions)
{
    const TStar& s = Stars();
    // Positions keyed by the table's scientific names; named stars not listed here are checked
    // only for resolution and magnitude.
    const std::map<std::string, SkyPoint> published = {
        {"Polaris", {"", 2, 31, 49.1, +1, 89, 15, 51}},
        {"Vega", {"", 18, 36, 56.3, +1, 38, 47, 1}},
        {"Betelgeuse", {"", 5, 55, 10.3, +1, 7, 24, 25}},
        {"Rigel", {"", 5, 14, 32.3, -1, 8, 12, 6}},
        {"Canopus", {"", 6, 23, 57.1, -1, 52, 41, 44}},
        {"Achernar", {"", 1, 37, 42.8, -1, 57, 14, 12}},
        {"Antares", {"", 16, 29, 24.5, -1, 26, 25, 55}},
        {"Alcor", {"", 13, 25, 13.5, +1, 54, 59, 17}},
        {"Mizar", {"", 13, 23, 55.5, +1, 54, 55, 31}},
        {"Albireo", {"", 19, 30, 43.3, +1, 27, 57, 35}},
        {"Mira", {"", 2, 19, 20.8, -1, 2, 58, 39}},
        {"Alcyone", {"", 3, 47, 29.1, +1, 24, 6, 18}},
        {"RasAlgethi", {"", 17, 14, 38.9, +1, 14, 23, 25}},
        {"Fomalhaut", {"", 22, 57, 39.0, -1, 29, 37, 20}},
    };
    int resolved = 0;
    for (int r = 0; r < s.namedCount; ++r) {
        // Each named row must resolve, and its cons, ra and dec must equal that record's exactly.
        EXPECT_GE(s.index[r], 0) << s.nameSci[r];
        if (s.index[r] < 0)
            continue;
        ++resolved;
        const sCatStar rec = s.Record(s.index[r]);
        EXPECT_EQ(rec.cons, s.cons[r]);
        EXPECT_EQ(rec.ra, s.ra[r]);
        EXPECT_EQ(rec.dec, s.dec[r]);
        const auto it = published.find(s.nameSci[r]);
        if (it != published.end()) {
            // 0.05 degrees is 3 arcminutes.
            EXPECT_LT(AngleDeg(s.ra[r], s.dec[r], it->second.RaRad(), it->second.DecRad()), 0.05)
                << s.nameSci[r];
        }
        // Naked-eye stars; Mira's catalogue value is its mean, 6.5.
        EXPECT_LT(rec.mag, 700) << s.nameSci[r];
    }
    // All 37 rows resolve, the same row count the hand-made tests see.
    EXPECT_EQ(resolved, 37);
    // Polaris lies in Ursa Minor.
    EXPECT_EQ(s.Record(s.index[28]).cons, 84);
}

TEST(ShippedStars, SampleLiesInsideItsConstellation)
{
    const TStar& s = Stars();
    ASSERT_GT(s.count, 0);
    // Boundaries for all 89 constellations are built once, before sampling.
    std::map<int, std::vector<std::pair<double, double>>> bounds;
    for (int c = 1; c <= 89; ++c)
        bounds[c] = Boundary(c);
    // 200 stars picked by a fixed linear congruential sequence.
    std::uint32_t seed = 20240611u;
    int checked = 0, outsideDesignated = 0;
    for (int k = 0; k < 200; ++k) {
        seed = seed * 1664525u + 1013904223u;
        // Taken modulo count, the index stays inside the file; an index may repeat.
        const int i = static_cast<int>(seed % static_cast<std::uint32_t>(s.count));
        const sCatStar r = s.Record(i);
        ++checked;
        if (InsideSphericalPolygon(bounds[r.cons], r.ra, r.dec))
            continue;
        // A star with a Bayer or Flamsteed designation keeps the
        // constellation of its designation, which a few stars lie just
        // outside of (10 UMa is in Lynx); any other star must lie inside.
        EXPECT_TRUE(r.bayer != 0 || r.flam != 0) << "record " << i << " cons " << int(r.cons);
        ++outsideDesignated;
    }
    EXPECT_EQ(checked, 200);
    // At most two of the 200 may lie outside their boundary, and only designated stars.
    EXPECT_LE(outsideDesignated, 2);
}

TEST(ShippedNebulae, CountsAndRanges)
{
    const TNebula& n = Nebulae();
    ASSERT_GT(n.count, 10000) << "data/Unsta.dat missing or short";
    // kMaxRecords is the number of records the reader keeps (15000 in the capacity test).
    EXPECT_LE(n.count, TNebula::kMaxRecords);
    int prev = -1;
    int types[8] = {};
    for (int i = 0; i < n.count; ++i) {
        const sCatNebula r = n.Record(i);
        // Strictly ascending numbers also rule out duplicates, so no row's recordOf is overwritten
        // in the shipped file.
        ASSERT_GT(r.num, prev) << i;  // one record per number, ascending
        prev = r.num;
        ASSERT_TRUE(r.num < 20000 || r.num <= 20008) << i;
        ASSERT_GE(r.cons, 1) << i;
        ASSERT_LE(r.cons, 89) << i;
        // type may be 0 (M40 below); only types 1 to 7 must each occur.
        ASSERT_LE(r.type, 7) << i;
        ASSERT_LE(r.pa, 180) << i;
        ASSERT_GE(r.major, 0.0f) << i;
        ASSERT_GE(r.minor, 0.0f) << i;
        ASSERT_GE(r.mag, 0) << i;
        ++types[r.type];
    }
    for (int t = 1; t <= 7; ++t)
        EXPECT_GT(types[t], 0) << "type " << t;
    EXPECT_GT(types[1], 8000);  // mostly galaxies
    for (int num = 20000; num <= 20008; ++num) {
        bool found = false;
        // Ascending order puts the nine numbers 20000 to 20008 last, so only the last twelve
        // records are searched; count is already known to exceed 10000.
        for (int i = n.count - 12; i < n.count; ++i)
            found = found || n.Record(i).num == num;
        EXPECT_TRUE(found) << num;
    }
}

TEST(ShippedNebulae, EveryPopularNameResolves)
{
    const TNebula& n = Nebulae();
    // Round trip for each row: recordOf gives a record, whose number must be the row's and whose
    // nameIndex must lead back to the row.
    for (int row = 1; row < TNebula::kNameRows; ++row) {
        const int rec = n.recordOf[row];
        ASSERT_GE(rec, 0) << "row " << row << " number " << n.names[row].num;
        EXPECT_EQ(n.Record(rec).num, n.names[row].num);
        EXPECT_EQ(n.nameIndex[rec], row);
    }
    // Messier objects against published positions and kinds.
    struct M {
        int m;
        SkyPoint pos;
        int type;
        const char* catalogNo;
    };
    // Messier number, published position, expected type and catalogue text; M45 and M40 have their
    // Messier label as catalogue text and M25 is an IC object.
    const M ms[] = {
        {1, {"M1", 5, 34, 31.9, +1, 22, 0, 52}, 4, "NGC1952"},
        {13, {"M13", 16, 41, 41.2, +1, 36, 27, 36}, 3, "NGC6205"},
        {31, {"M31", 0, 42, 44.3, +1, 41, 16, 9}, 1, "NGC224"},
        {42, {"M42", 5, 35, 17.3, -1, 5, 23, 28}, 6, "NGC1976"},
        {45, {"M45", 3, 47, 24.0, +1, 24, 7, 0}, 2, "M45"},
        {57, {"M57", 18, 53, 35.1, +1, 33, 1, 45}, 5, "NGC6720"},
        {25, {"M25", 18, 31, 47.0, -1, 19, 7, 0}, 2, "IC4725"},
        {40, {"M40", 12, 22, 12.5, +1, 58, 4, 59}, 0, "M40"},
    };
    for (const M& m : ms) {
        const int rec = n.recordOf[m.m];
        ASSERT_GE(rec, 0) << m.m;
        const sCatNebula r = n.Record(rec);
        // 0.1 degrees is 6 arcminutes.
        EXPECT_LT(AngleDeg(r.ra, r.dec, m.pos.RaRad(), m.pos.DecRad()), 0.1) << "M" << m.m;
        EXPECT_EQ(r.type, m.type) << "M" << m.m;
        EXPECT_EQ(n.GetCatalogNo(rec), m.catalogNo);
        EXPECT_EQ(n.GetMessier(rec), "M" + std::to_string(m.m));
    }
    // Special records: the LMC in Dorado, the Coalsack a dark nebula in Crux.
    const sCatNebula lmc = n.Record(n.recordOf[131]);
    EXPECT_EQ(lmc.num, 20000);
    EXPECT_EQ(lmc.cons, 33);
    // major is in radians, so Deg gives its extent in degrees.
    EXPECT_GT(Deg(lmc.major), 8.0);
    const sCatNebula coal = n.Record(n.recordOf[136]);
    EXPECT_EQ(coal.num, 20006);
    EXPECT_EQ(coal.type, 7);
    EXPECT_EQ(coal.cons, 28);
}

TEST(ShippedNebulae, OutlinesLieAroundTheirObjects)
{
    const TNebula& n = Nebulae();
    // Slots 1 to kOutlineSlots; each must be the outline of some record.
    for (int k = 1; k <= TNebula::kOutlineSlots; ++k) {
        const sNebulaOutline& o = n.outline[k];
        int rec = -1;
        // Keeps the last record that points at slot k; any of them serves for the distance check.
        for (int i = 0; i < n.count; ++i)
            if (n.outlineIndex[i] == k)
                rec = i;
        ASSERT_GE(rec, 0) << "outline " << k << " number " << o.number;
        const sCatNebula r = n.Record(rec);
        // Every point within a few degrees (the LMC spans ten) of the object;
        // the widest, the nebulae of upper Scorpius, reach 5 degrees.
        const double reach = o.number == 20000 ? 8.0 : 6.0;
        for (int i = 0; i < o.count; ++i) {
            // Separator pairs are not positions.
            if (o.ra[i] == 10.0 && o.dec[i] == 10.0)
                continue;
            EXPECT_LT(AngleDeg(o.ra[i], o.dec[i], r.ra, r.dec), reach) << "outline " << k << " point " << i;
        }
        EXPECT_GE(o.count, 18) << k;
        EXPECT_LE(o.count, 200) << k;
    }
}

TEST(Coastline, TableStructure)
{
    // kCoastlineSize is unsigned, hence 1000u.
    ASSERT_GT(kCoastlineSize, 1000u);
    EXPECT_EQ(kCoastline[kCoastlineSize - 1], 9999);
    std::size_t i = 0;
    int lines = 0, points = 0;
    // Layout: a count n, then n (x, y) pairs, repeated until a lone 9999, which must be the last
    // entry.
    while (kCoastline[i] != 9999) {
        const int n = kCoastline[i];
        ASSERT_GE(n, 2) << "at " << i;
        // n pairs take entries i + 1 to i + 2n, so i + 2n + 1 may be at most the index of the
        // final 9999.
        ASSERT_LE(i + 1 + 2 * static_cast<std::size_t>(n), kCoastlineSize - 1) << "at " << i;
        for (int k = 0; k < n; ++k) {
            const int x = kCoastline[i + 1 + 2 * k], y = kCoastline[i + 2 + 2 * k];
            // Map units are 1-based: x from 1 to 1953 and y from 2 to 1184.
            ASSERT_GE(x, 1);
            ASSERT_LE(x, 1953);
            ASSERT_GE(y, 2);
            ASSERT_LE(y, 1184);
        }
        ++lines;
        points += n;
        // Steps over the count and its pairs to the next count.
        i += 1 + 2 * n;
    }
    // Landing exactly on the final 9999 shows that no stray entries lie between lines.
    EXPECT_EQ(i, kCoastlineSize - 1);
    EXPECT_GT(lines, 100);
    EXPECT_GT(points, 3000);
}

TEST(Coastline, CoastsWhereTheMapFormulaPutsThem)
{
    // Map units (1-based) of a longitude and latitude in degrees.
    auto unit = [](double lon, double lat) {
        // Longitude in turns (0.159... is 1/(2π)) times 1953 units, shifted by 87; longitude 0
        // gives x = 87.
        double x = Rad(lon) * 0.15915494309189549946 * 1953 + 87;
        // A longitude far enough west to go negative wraps by one map width: -150 degrees gives
        // -813.75 + 87 = -726.75, then 1226.25.
        if (x < 0)
            x += 1953;
        // Mercator latitude: log10(tan(lat/2 + π/4)) at 716.32 units a decade, subtracted from
        // 815; the equator gives tan(π/4) = 1, log 0, y = 815, so north has the smaller y.
        const double y = 815 - std::log10(std::tan(Rad(lat) / 2 + 0.7853981633974475)) * 716.32;
        // One added to both for the table's 1-based units; longitude 0 on the equator becomes (88,
        // 816).
        return std::pair<double, double>(x + 1, y + 1);
    };
    // Shortest distance in map units from the point to any vertex of any line; segments between
    // vertices are not considered.
    auto nearest = [](std::pair<double, double> p) {
        double best = 1e9;
        std::size_t i = 0;
        while (kCoastline[i] != 9999) {
            const int n = kCoastline[i];
            for (int k = 0; k < n; ++k)
                best = std::min(best, std::hypot(kCoastline[i + 1 + 2 * k] - p.first,
                                                 kCoastline[i + 2 + 2 * k] - p.second));
            i += 1 + 2 * n;
        }
        return best;
    };
    struct Place {
        const char* name;
        double lon, lat;
        bool coast;
    };
    const Place places[] = {
        {"Thames estuary", 1.0, 51.5, true},
        {"Tokyo Bay", 139.8, 35.5, true},
        {"Cape of Good Hope", 18.5, -34.4, true},
        {"Cape Horn", -67.3, -55.9, true},
        {"Dakar", -17.4, 14.7, true},
        {"Gibraltar", -5.4, 36.1, true},
        {"mid North Pacific", -150.0, 35.0, false},
        {"mid South Atlantic", -20.0, -30.0, false},
        {"central Sahara", 13.0, 20.0, false},
    };
    for (const Place& p : places) {
        const double d = nearest(unit(p.lon, p.lat));
        // A coast must lie within 12 units of some vertex; open ocean and desert more than 50
        // units from all of them.
        if (p.coast)
            EXPECT_LT(d, 12.0) << p.name;
        else
            EXPECT_GT(d, 50.0) << p.name;
    }
}
