// Imported comets and minor planets as objects of the program: read from a
// working folder into the sky, their information text, names, chart centre
// and the search panel's "Comet" and "Minor planet" lists.
//
// Every orbit here is synthetic (made up for the test, not a real body's
// elements); the names only borrow real designations to show how names and
// numbers are looked up.
#include "session/object_info.h"
#include "session/list_formats.h"
#include "session/object_names.h"
#include "session/option_file.h"
#include "session/search_lists.h"
#include "session/sky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "astro/mjd.h"
#include "catalog/name_index.h"
#include "ephem/orbit.h"
#include "ephem/orbit_store.h"
#include "platform/constants.h"
#include "platform/files.h"
#include "session/sysinfo.h"

namespace {

// A synthetic body. Angles in degrees; tp and epoch as calendar dates.
sOrbit Body(const char* name, std::uint32_t number, eOrbitKind kind, eOrbitMag mag, double q,
            double e, double H, double G, double epoch)
{
    sOrbit o;
    o.name = name;
    o.number = number;
    o.kind = kind;
    o.magModel = mag;
    o.q = q;
    o.e = e;
    o.i = 5 * kDeg;
    o.node = 80 * kDeg;
    o.peri = 70 * kDeg;
    o.tp = epoch;
    o.epoch = epoch;
    o.H = H;
    o.G = G;
    return o;
}

const double kEpoch2026 = TMjd::JULIAN(2026, 1, 1, 0, 0);

// The synthetic bodies of most tests, in catalogue order.
std::vector<sOrbit> Bodies()
{
    using K = eOrbitKind;
    using M = eOrbitMag;
    return {
        Body("(85) Io", 85, K::MinorPlanet, M::HG, 2.2, 0.19, 7.6, 0.15, kEpoch2026),         // 0
        Body("(134340) Pluto", 134340, K::MinorPlanet, M::HG, 29.7, 0.25, -0.5, 0.15, kEpoch2026), // 1
        Body("(1) Ceres", 1, K::MinorPlanet, M::HG, 2.5, 0.0, 3.4, 0.12, kEpoch2026),         // 2
        Body("2P/Encke", 0, K::Comet, M::Comet, 0.34, 0.85, 14.0, 6.0, kEpoch2026),           // 3
        Body("C/2099 Z1 (Synthetic)", 0, K::Comet, M::Comet, 1.5, 1.0, 6.0, 4.0, kEpoch2026), // 4
        Body("2099 ZZ", 0, K::MinorPlanet, M::None, 3.0, 0.1, 0, 0, kEpoch2026),              // 5
    };
}

// A working folder holding the bodies as one import.
std::string FolderWith(const std::string& name, const std::vector<sOrbit>& bodies)
{
    // One folder per test and process: the tests run side by side.
    const std::string dir = testing::TempDir() + "orv_orbit_objects_" + name + "_" +
                            testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                            std::to_string(getpid());
    const std::string orbits = plat::JoinPath(dir, "Orbits");
    EXPECT_TRUE(plat::EnsureDir(dir) && plat::EnsureDir(orbits));
    for (const std::string& f : plat::ListFiles(orbits, ".orb"))
        std::remove(plat::JoinPath(orbits, f).c_str());
    const std::string bytes = EncodeOrbitFile(bodies, 1);
    EXPECT_TRUE(plat::WriteFileAtomic(plat::JoinPath(orbits, "synthetic.orb"),
                                      reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size()));
    return dir;
}

struct OrbitSky {
    sSky sky;
    sInfoContext ctx{sky};

    explicit OrbitSky(const std::vector<sOrbit>& bodies, const char* name = "main")
    {
        sky.MakeModels();
        sky.SetPlace(TSysinfo::DefaultPlace(1));
        sky.clock.SetMJD(kEpoch2026 + 10);
        EXPECT_TRUE(sky.OpenOrbits(FolderWith(name, bodies)).empty());
    }
};

TEST(OrbitObjects, KindsSixAndSevenAreCometAndMinorPlanet)
{
    EXPECT_EQ(sObjectId::Of(6, 3)->kind, eObjKind::Comet);
    EXPECT_EQ(sObjectId::Of(7, 0)->kind, eObjKind::MinorPlanet);
    EXPECT_FALSE(sObjectId::Of(8, 0));
    OrbitSky s(Bodies());
    EXPECT_EQ(OrbitObjectId(*s.sky.orbits, 3), (sObjectId{eObjKind::Comet, 3}));
    EXPECT_EQ(OrbitObjectId(*s.sky.orbits, 0), (sObjectId{eObjKind::MinorPlanet, 0}));
}

// Built-in bodies keep their names; an imported one is reached by its
// number, its full designation or the name after its number.
TEST(OrbitObjects, NamesAndNumbersFindImportedBodies)
{
    OrbitSky s(Bodies());
    const TOrbitCatalogue* orbits = s.sky.orbits.get();
    const struct {
        const char* typed;
        std::optional<sObjectId> want;
    } cases[] = {
        {"85", sObjectId{eObjKind::MinorPlanet, 0}},
        {"(85) Io", sObjectId{eObjKind::MinorPlanet, 0}},
        {"(85)", sObjectId{eObjKind::MinorPlanet, 0}},
        {"Io", sObjectId{eObjKind::Satellite, 11}},
        {"Pluto", sObjectId{eObjKind::Body, 7}},
        {"134340", sObjectId{eObjKind::MinorPlanet, 1}},
        {"(134340) Pluto", sObjectId{eObjKind::MinorPlanet, 1}},
        {"Ceres", sObjectId{eObjKind::MinorPlanet, 2}},
        {"ceres", sObjectId{eObjKind::MinorPlanet, 2}},
        {"1", sObjectId{eObjKind::MinorPlanet, 2}},
        {"2P/Encke", sObjectId{eObjKind::Comet, 3}},
        {"2p/encke", sObjectId{eObjKind::Comet, 3}},
        {"C/2099 Z1", sObjectId{eObjKind::Comet, 4}},
        {"C/2099 Z1 (Synthetic)", sObjectId{eObjKind::Comet, 4}},
        {"2099 ZZ", sObjectId{eObjKind::MinorPlanet, 5}},
        {"Encke", std::nullopt},
        {"86", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindObject(c.typed, nullptr, nullptr, nullptr, orbits), c.want) << c.typed;
    // Without the imported bodies the numbers find nothing.
    EXPECT_EQ(FindObject("85", nullptr, nullptr), std::nullopt);
}

// The name index lists the imported bodies by their full names.
TEST(OrbitObjects, NameIndexListsImportedBodies)
{
    OrbitSky s(Bodies());
    auto index = BuildNameIndexFromText(nullptr, nullptr, nullptr, std::nullopt);
    SetNameExtras(*index, s.sky.bodies.get(), s.sky.orbits.get(), s.sky.clock.GetMJD());
    const struct {
        const char* typed;
        int kind, index;
    } cases[] = {
        {"Encke", kNameComet, 3},
        {"2P/Encke", kNameComet, 3},
        {"Cere", kNameMinorPlanet, 2},
        {"Synthetic", kNameComet, 4},
        {"Jupiter", kNameBody, 3},
    };
    for (const auto& c : cases) {
        const std::vector<sNameMatch> found = index->Find(c.typed, 5);
        ASSERT_FALSE(found.empty()) << c.typed;
        EXPECT_EQ(found[0].kind, c.kind) << c.typed;
        EXPECT_EQ(found[0].index, c.index) << c.typed;
    }
    // Both Io and (85) Io are found; the satellite's own whole name wins.
    const std::vector<sNameMatch> io = index->Find("Io", 5);
    ASSERT_GE(io.size(), 2u);
    EXPECT_EQ(io[0].kind, kNameSatellite);
    bool minor = false;
    for (const sNameMatch& m : io)
        minor = minor || (m.kind == kNameMinorPlanet && m.index == 0);
    EXPECT_TRUE(minor);
}

// The information text: kind and name, magnitude or "--", elongation, rise
// and set, distances, the epoch and how far the instant is from it.
TEST(OrbitObjects, InformationText)
{
    OrbitSky s(Bodies());
    const struct {
        sObjectId id;
        double daysAfterEpoch;
        const char* head;     // the first line starts so
        bool mag;             // a magnitude, not "--"
        const char* distance; // "" when not checked
        const char* epochNote;
    } cases[] = {
        {{eObjKind::MinorPlanet, 2}, 10, "[Minor planet] (1) Ceres Mag:", true,
         " Distance(Helio):2.5AU ", ""},
        {{eObjKind::Comet, 3}, 10, "[Comet] 2P/Encke Mag:", true, "", ""},
        {{eObjKind::MinorPlanet, 5}, 10, "[Minor planet] 2099 ZZ Mag:--", false, "", ""},
        {{eObjKind::MinorPlanet, 2}, 365, "[Minor planet] (1) Ceres Mag:", true, "", ""},
        {{eObjKind::MinorPlanet, 2}, 400, "[Minor planet] (1) Ceres Mag:", true, "",
         " elements 400 days from epoch"},
        {{eObjKind::MinorPlanet, 2}, -500, "[Minor planet] (1) Ceres Mag:", true, "",
         " elements 500 days from epoch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head + std::to_string(c.daysAfterEpoch));
        s.sky.clock.SetMJD(kEpoch2026 + c.daysAfterEpoch);
        const sObjInfo info = BuildObjInfo(s.ctx, c.id);
        ASSERT_EQ(info.lines.size(), 2u);
        EXPECT_EQ(info.lines[0].rfind(c.head, 0), 0u) << info.lines[0];
        EXPECT_NE(info.lines[0].find(" Elongation:"), std::string::npos);
        EXPECT_NE(info.lines[0].find(" Rise:"), std::string::npos);
        EXPECT_NE(info.lines[0].find(" Set:"), std::string::npos);
        EXPECT_EQ(info.mag.has_value(), c.mag);
        EXPECT_NE(info.lines[1].find(" Distance(Helio):"), std::string::npos);
        EXPECT_NE(info.lines[1].find("AU Distance(Geo):"), std::string::npos);
        if (*c.distance) {
            EXPECT_NE(info.lines[1].find(c.distance), std::string::npos) << info.lines[1];
        }
        EXPECT_NE(info.lines[1].find(" Epoch:2026/01/01"), std::string::npos) << info.lines[1];
        const std::size_t note = info.lines[1].find(" elements ");
        if (*c.epochNote) {
            ASSERT_NE(note, std::string::npos) << info.lines[1];
            EXPECT_EQ(info.lines[1].substr(note), c.epochNote);
        } else {
            EXPECT_EQ(note, std::string::npos) << info.lines[1];
        }
        EXPECT_TRUE(info.setsShown);
    }
}

// The transit the text gives is the body's highest point of the day: a
// quarter hour either side it stands lower.
TEST(OrbitObjects, TransitIsTheHighestPointOfTheDay)
{
    OrbitSky s(Bodies());
    const double offset = (s.sky.place.zone + s.sky.place.summer) / 24;
    const struct {
        int index;
        double daysAfterEpoch;
    } cases[] = {{2, 10}, {2, 200}, {3, 10}, {0, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(c.daysAfterEpoch));
        s.sky.clock.SetMJD(kEpoch2026 + c.daysAfterEpoch);
        const sOrbit o = s.sky.orbits->Get(static_cast<std::size_t>(c.index));
        const sObjectId id{o.kind == eOrbitKind::Comet ? eObjKind::Comet : eObjKind::MinorPlanet,
                           c.index};
        const sObjInfo info = BuildObjInfo(s.ctx, id);
        ASSERT_FALSE(info.lines.empty());
        const std::size_t at = info.lines[0].find(" Transit:");
        ASSERT_NE(at, std::string::npos) << info.lines[0];
        int hh = -1, mm = -1;
        ASSERT_EQ(std::sscanf(info.lines[0].c_str() + at, " Transit:%d:%d", &hh, &mm), 2)
            << info.lines[0];
        // The local calendar day of the clock, and the transit's instant in it.
        const double d0 = std::floor(s.sky.clock.GetMJD() + offset);
        const double t = d0 + (hh + mm / 60.0) / 24 - offset;
        auto altitude = [&](double when) {
            sBodySnapshot b;
            EXPECT_TRUE(OrbitPlace(o, when, b));
            double az = 0, alt = 0;
            s.sky.loc.AziAlt(when, b.ra, b.dec, az, alt);
            return alt;
        };
        const double quarter = 15.0 / 1440;
        EXPECT_GT(altitude(t), altitude(t - quarter));
        EXPECT_GT(altitude(t), altitude(t + quarter));
    }
}

// A kind that is not the body's, an index outside the catalogue or a sky
// without imported bodies give no text and no chart centre.
TEST(OrbitObjects, WrongKindOrIndexGivesNothing)
{
    OrbitSky s(Bodies());
    sSky bare;
    bare.MakeModels();
    const struct {
        const sSky* sky;
        sObjectId id;
    } cases[] = {
        {&s.sky, {eObjKind::Comet, 0}},       // a minor planet
        {&s.sky, {eObjKind::MinorPlanet, 3}}, // a comet
        {&s.sky, {eObjKind::Comet, 6}},
        {&s.sky, {eObjKind::MinorPlanet, -1}},
        {&bare, {eObjKind::MinorPlanet, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id.Number()) + " " + std::to_string(c.id.index));
        sInfoContext ctx{const_cast<sSky&>(*c.sky)};
        EXPECT_TRUE(BuildObjInfo(ctx, c.id).lines.empty());
        double ra = 7, dec = 8;
        EXPECT_FALSE(ObjectViewCentre(*c.sky, c.id, ra, dec));
        EXPECT_EQ(ra, 7);
        EXPECT_EQ(dec, 8);
    }
}

// The chart centre of an imported body is the J2000 place the information
// text gives.
TEST(OrbitObjects, ChartCentreIsTheTextsJ2000Place)
{
    OrbitSky s(Bodies());
    for (int k : {0, 2, 3, 4}) {
        const sObjectId id = OrbitObjectId(*s.sky.orbits, static_cast<std::size_t>(k));
        const sObjInfo info = BuildObjInfo(s.ctx, id);
        double ra = 0, dec = 0;
        ASSERT_TRUE(ObjectViewCentre(s.sky, id, ra, dec)) << k;
        EXPECT_NEAR(ra, *info.raJ2000, 1e-9) << k;
        EXPECT_NEAR(dec, *info.decJ2000, 1e-9) << k;
    }
}

// The S.Sys tab's "Comet" and "Minor planet" lists: one kind each, brightest
// first, bodies without a magnitude after them; choosing a row shows the
// body and turns the chart to it.
TEST(OrbitObjects, CometAndMinorPlanetLists)
{
    OrbitSky s(Bodies());
    const struct {
        int category;
        const char* caption;
        std::vector<int> tags; // in the order of the rows
        std::vector<std::string> mags;
        eObjKind kind;
    } cases[] = {
        {2, "Comet", {4, 3}, {}, eObjKind::Comet},
        // Pluto's H of -0.5 at 30 AU is fainter than Io at 2 AU; Ceres is
        // the brightest; 2099 ZZ has no magnitude.
        {3, "Minor planet", {2, 0, 1, 5}, {"", "", "", "--"}, eObjKind::MinorPlanet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_STREQ(SearchCategoryCaption(1, c.category), c.caption);
        sSearchList l;
        ASSERT_TRUE(BuildSearchList(s.sky, {}, 1, c.category, l));
        EXPECT_EQ(l.cols, 3);
        EXPECT_EQ(l.title[0], "Name");
        EXPECT_EQ(l.title[1], "Mag");
        EXPECT_EQ(l.width[2], 0) << "the sort key column is hidden";
        EXPECT_TRUE(l.sortByText1);
        EXPECT_EQ(l.sortKey2, 3);
        ASSERT_EQ(l.rows.size(), c.tags.size());
        for (std::size_t r = 0; r < l.rows.size(); ++r) {
            EXPECT_EQ(l.rows[r].tag, c.tags[r]) << r;
            EXPECT_EQ(l.rows[r].text[0], s.sky.orbits->Name(static_cast<std::size_t>(c.tags[r])));
            if (r < c.mags.size() && !c.mags[r].empty()) {
                EXPECT_EQ(l.rows[r].text[1], c.mags[r]);
            }
            if (r > 0) { // the key sorts as the rows stand
                EXPECT_LE(l.rows[r - 1].text[2], l.rows[r].text[2]) << r;
            }
        }
        const sListChoice choice = FindSearchList(1, c.category)->choose(s.sky, c.tags[0]);
        EXPECT_EQ(choice.show, (sObjectId{c.kind, c.tags[0]}));
        EXPECT_EQ(choice.move, sListChoice::eMove::ToObject);
        EXPECT_FALSE(FindSearchList(1, c.category)->choose(s.sky, 99).show);
    }
    // Without imported bodies the lists are empty.
    sSearchList none;
    ASSERT_TRUE(BuildSearchList(sSky{}, {}, 1, 2, none));
    EXPECT_TRUE(none.rows.empty());
}

// Magnitude keys sort as numbers when compared byte by byte, negative ones
// included.
TEST(OrbitObjects, MagnitudeKeysSortAsNumbers)
{
    std::vector<sOrbit> bodies;
    const double H[] = {4.0, -1.5, 12.25, 0.0, -0.2, 9.9};
    for (std::size_t k = 0; k < std::size(H); ++k)
        bodies.push_back(Body(("Synthetic comet " + std::to_string(k)).c_str(), 0, eOrbitKind::Comet,
                              eOrbitMag::Comet, 1.4, 0.6, H[k], 4.0, kEpoch2026));
    OrbitSky s(bodies, "keys");
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(s.sky, {}, 1, 2, l));
    // Same orbit: the order is the order of H.
    const std::vector<int> want = {1, 4, 3, 0, 5, 2};
    ASSERT_EQ(l.rows.size(), want.size());
    for (std::size_t r = 0; r < want.size(); ++r) {
        EXPECT_EQ(l.rows[r].tag, want[r]);
        if (r > 0) {
            EXPECT_LT(l.rows[r - 1].text[2], l.rows[r].text[2]);
        }
    }
}

// More bodies than a list holds: the brightest, and the title says so.
TEST(OrbitObjects, ListHoldsTheBrightestThousand)
{
    std::vector<sOrbit> bodies;
    const int n = sSearchList::kMaxRows + 150;
    for (int k = 0; k < n; ++k) {
        // One orbit for all: fainter by 0.01 magnitude each, added faintest
        // first.
        const int rank = n - 1 - k;
        char name[40];
        std::snprintf(name, sizeof name, "(%d) Synthetic", 1000 + rank);
        bodies.push_back(Body(name, static_cast<std::uint32_t>(1000 + rank), eOrbitKind::MinorPlanet,
                              eOrbitMag::HG, 2.4, 0.1, 8 + 0.01 * rank, 0.15, kEpoch2026));
    }
    bodies.push_back(Body("2099 ZY", 0, eOrbitKind::MinorPlanet, eOrbitMag::None, 2.4, 0.1, 0, 0,
                          kEpoch2026));
    OrbitSky s(bodies, "many");
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(s.sky, {}, 1, 3, l));
    ASSERT_EQ(l.rows.size(), static_cast<std::size_t>(sSearchList::kMaxRows));
    EXPECT_EQ(l.title[0], "Name (1000 brightest)");
    for (int r = 0; r < sSearchList::kMaxRows; ++r) {
        char name[40];
        std::snprintf(name, sizeof name, "(%d) Synthetic", 1000 + r);
        ASSERT_EQ(l.rows[static_cast<std::size_t>(r)].text[0], name) << r;
    }
    // A list that fits keeps the plain title.
    bodies.resize(10);
    OrbitSky few(bodies, "few");
    ASSERT_TRUE(BuildSearchList(few.sky, {}, 1, 3, l));
    EXPECT_EQ(l.rows.size(), 10u);
    EXPECT_EQ(l.title[0], "Name");
}

// Bodies on many orbits: the list skips the ones that cannot be bright
// enough, yet holds exactly the thousand a full count of every body's
// magnitude gives, in that order.
TEST(OrbitObjects, ListOfManyOrbitsEqualsAFullCount)
{
    std::vector<sOrbit> bodies;
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xffff) / 65535.0;
    };
    for (int k = 0; k < 2600; ++k) {
        char name[40];
        std::snprintf(name, sizeof name, "(%d) Synthetic", 5000 + k);
        sOrbit o = Body(name, static_cast<std::uint32_t>(5000 + k), eOrbitKind::MinorPlanet,
                        eOrbitMag::HG, 0.6 + 4.5 * next(), 0.85 * next(), 6 + 14 * next(), 0.15,
                        kEpoch2026);
        o.node = 360 * next() * kDeg;
        o.peri = 360 * next() * kDeg;
        o.i = 30 * next() * kDeg;
        o.tp = kEpoch2026 - 2000 * next();
        bodies.push_back(o);
    }
    OrbitSky s(bodies, "mixed");
    sOrbitInstant at;
    MakeOrbitInstant(s.sky.clock.GetMJD(), at);
    std::vector<std::pair<double, int>> all;
    for (int k = 0; k < static_cast<int>(bodies.size()); ++k) {
        sBodySnapshot b;
        ASSERT_TRUE(OrbitPlace(s.sky.orbits->Get(static_cast<std::size_t>(k)), at, b));
        all.push_back({b.mag, k});
    }
    std::sort(all.begin(), all.end());
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(s.sky, {}, 1, 3, l));
    ASSERT_EQ(l.rows.size(), static_cast<std::size_t>(sSearchList::kMaxRows));
    EXPECT_EQ(l.title[0], "Name (1000 brightest)");
    for (std::size_t r = 0; r < l.rows.size(); ++r)
        ASSERT_EQ(l.rows[r].tag, all[r].second) << r;
}

// A damaged stored file is left out and named once; the others are read.
TEST(OrbitObjects, DamagedStoredFileIsNamedAndLeftOut)
{
    const std::string dir = FolderWith("damaged", Bodies());
    const std::string bad = "ORVORB1\n damaged";
    ASSERT_TRUE(plat::WriteFileAtomic(plat::JoinPath(dir, "Orbits/broken.orb"),
                                      reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()));
    sSky sky;
    const std::vector<std::string> problems = sky.OpenOrbits(dir);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("Orbits/broken.orb: ", 0), 0u) << problems[0];
    ASSERT_TRUE(sky.orbits);
    EXPECT_EQ(sky.orbits->Count(), Bodies().size());
}

// A list row naming an imported body becomes an option-list entry that
// keeps the body's key in its eleventh word (older readers take the word as
// reserved and the entry as the point it holds); other bodies are skipped.
TEST(OrbitObjects, OptionEntriesFollowImportedBodiesByKey)
{
    OrbitSky s(Bodies(), "entries");
    std::vector<lists::sRow> rows;
    for (const char* name : {"2P/Encke", "85", "Jupiter", "2099 ZZ", "Encke"}) {
        lists::sRow r;
        r.where = name;
        r.lookups = {name};
        rows.push_back(r);
    }
    const lists::sResolved r = lists::ResolveRows(rows, nullptr, nullptr, nullptr, &s.sky);
    ASSERT_EQ(r.points.size(), 3u);
    const struct {
        const char* key;
        sObjectId id;
    } want[] = {{"2P/Encke", {eObjKind::Comet, 3}},
                {"#85", {eObjKind::MinorPlanet, 0}},
                {"2099 ZZ", {eObjKind::MinorPlanet, 5}}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(r.points[k].orbitKey, want[k].key);
        double ra = 0, dec = 0;
        ASSERT_TRUE(ObjectViewCentre(s.sky, want[k].id, ra, dec));
        EXPECT_EQ(r.points[k].ra, ra);
        EXPECT_EQ(r.points[k].dec, dec);
    }
    ASSERT_EQ(r.skipped.size(), 2u);
    EXPECT_NE(r.skipped[0].find("a body of the solar system, which moves"), std::string::npos);
    EXPECT_NE(r.skipped[1].find("not found"), std::string::npos);
    // Without the imported bodies none of them is found.
    EXPECT_TRUE(lists::ResolveRows(rows, nullptr, nullptr).points.empty());

    // Written and read back: fifteen words, the key in the eleventh.
    const std::string text = lists::OptionFileText("Comets", r.points, 1, "RED");
    EXPECT_NE(text.find(",0,0,RED,orbit:2P/Encke,0,0,0,0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(",orbit:#85,"), std::string::npos) << text;
    std::string title, problem;
    std::vector<sOptionSts> points;
    int bad = 0;
    ASSERT_TRUE(ParseOptionText(text, 1, title, points, bad, problem)) << problem;
    ASSERT_EQ(points.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(points[k].orbitKey, want[k].key);
    // An entry of a fixed point has none; a reserved word of another kind
    // is no key.
    ASSERT_TRUE(ParseOptionText("T\r\n1,1,0,053224,-052300,RED,M42,0,0,RED,0,0,0,0,0\r\n"
                                "2,1,0,053224,-052300,RED,x,0,0,RED,orbit,0,0,0,0\r\n",
                                1, title, points, bad, problem));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].orbitKey, "");
    EXPECT_EQ(points[1].orbitKey, "");
}

// The window's atlas entries that follow an imported body move to the
// body's place at the sky's instant; an entry whose body is not imported
// keeps its stored place.
TEST(OrbitObjects, OptionEntriesMoveWithTheirBodies)
{
    OrbitSky s(Bodies(), "moving");
    TAtlas atlas(1, 10, 10);
    sOptionLists lists;
    lists.names = {"Comets"};
    lists.ids = {1};
    for (const char* key : {"2P/Encke", "#85", "", "#86"}) {
        sOptionSts p;
        p.list = 1;
        p.ra = 1.0;
        p.dec = 0.5;
        p.orbitKey = key;
        lists.points.push_back(p);
    }
    HandOptionLists(lists, atlas);
    const auto entries = OrbitOptionEntries(atlas, s.sky);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (std::pair<int, std::size_t>{1, 3}));
    EXPECT_EQ(entries[1], (std::pair<int, std::size_t>{2, 0}));
    for (double days : {0.0, 30.0}) {
        s.sky.clock.SetMJD(kEpoch2026 + days);
        MoveOrbitOptionEntries(atlas, s.sky, entries);
        double ra = 0, dec = 0;
        ASSERT_TRUE(ObjectViewCentre(s.sky, {eObjKind::Comet, 3}, ra, dec));
        EXPECT_EQ(atlas.opt[1].ra, ra) << days;
        EXPECT_EQ(atlas.opt[1].dec, dec) << days;
        ASSERT_TRUE(ObjectViewCentre(s.sky, {eObjKind::MinorPlanet, 0}, ra, dec));
        EXPECT_EQ(atlas.opt[2].ra, ra) << days;
        for (int fixed : {3, 4}) {
            EXPECT_EQ(atlas.opt[static_cast<std::size_t>(fixed)].ra, 1.0);
            EXPECT_EQ(atlas.opt[static_cast<std::size_t>(fixed)].dec, 0.5);
        }
    }
}

} // namespace
