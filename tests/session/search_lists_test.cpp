// The search panel's lists built without widgets: captions, columns, rows,
// ranges of catalogue numbers, tags and the body rows.
#include "session/search_lists.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "astro/location.h"
#include "astro/mjd.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "session/sky.h"
#include "platform/files.h"
#include "support/catalog_records.h"

namespace {

using orvtest::NebRec;
using orvtest::NebulaBytes;
using orvtest::TempFile;

// Equal but for the case of ASCII letters.
bool SameText(const std::string& a, const char* b)
{
    // Lengths are compared first, so the loop below can index both strings up to n without reading
    // past either end.
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    // Each byte is passed to std::tolower as unsigned char, because a negative char, such as a
    // byte of UTF-8 text, is outside tolower's domain; bytes that tolower does not change must
    // match exactly.
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Joins a catalogue file name onto the shipped data folder, so the fixture below reads the real
// Star.dat and Unsta.dat rather than test records.
std::string Shipped(const char* name)
{
    return plat::JoinPath(plat::ShippedDataDir(), name);
}

// An empty caption means the category has no list: category 4 of tab 1, anything past the last
// category of a tab, and tabs 0 and 5. The number captions step by thousands, so tab 2 runs from
// "NGC   0-" at category 2 to "NGC7000-" at category 9, and tab 3 from "IC   0-" at 1 to "IC5000-"
// at 6.
TEST(SearchCaptions, EveryTabHasItsCategoriesAndEmptyOnes)
{
    const struct {
        int tab, category;
        const char* caption;
    } cases[] = {{1, 1, "Planet"}, {1, 2, "Comet"}, {1, 3, "Minor planet"}, {1, 4, ""},
                 {2, 1, "M"},      {2, 2, "NGC   0-"},
                 {2, 9, "NGC7000-"}, {3, 1, "IC   0-"}, {3, 6, "IC5000-"}, {3, 7, "Name"},
                 {3, 8, ""},        {4, 1, "Constellation"}, {4, 2, "Star"}, {4, 3, "Option"},
                 {4, 4, ""},        {0, 1, ""},          {5, 1, ""},       {2, 10, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(SearchCategoryCaption(c.tab, c.category), c.caption)
            << c.tab << "," << c.category;
}

// A category without a list makes BuildSearchList return false and leave the list untouched; cols
// was preset to 7 and is still 7 afterwards.
TEST(SearchLists, EmptyCategoryBuildsNothing)
{
    sSearchList l;
    l.cols = 7;
    const sSky empty;
    EXPECT_FALSE(BuildSearchList(empty, {}, 1, 4, l));
    EXPECT_FALSE(BuildSearchList(empty, {}, 4, 9, l));
    EXPECT_EQ(l.cols, 7);
}

// The body list needs no catalogues, so an empty sky is enough; it has 14 rows, and each row's tag
// is its own position.
TEST(SearchLists, BodyListAndItsIdentities)
{
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(sSky{}, {}, 1, 1, l));
    ASSERT_EQ(l.rows.size(), 14u);
    EXPECT_EQ(l.cols, 1);
    EXPECT_EQ(l.width[0], 181);
    EXPECT_EQ(l.title[0], "Planet,Satellite");
    const struct {
        int row;
        const char* name;
        int type, index;
    } cases[] = {{0, "Sun", 3, 8},      {1, "Mercury", 3, 0}, {3, "Moon", 3, 9},
                 {9, "Pluto", 3, 7},    {10, "Io", 5, 11},    {13, "Callisto", 5, 14}};
    for (const auto& c : cases) {
        EXPECT_EQ(l.rows[c.row].text[0], c.name);
        EXPECT_EQ(l.rows[c.row].tag, c.row);
        const std::optional<sObjectId> id = BodyRowIdentity(c.row);
        ASSERT_TRUE(id);
        EXPECT_EQ(id->Number(), c.type) << c.name;
        EXPECT_EQ(id->index, c.index) << c.name;
    }
    EXPECT_FALSE(BodyRowIdentity(14));
    EXPECT_FALSE(BodyRowIdentity(-1));
}

TEST(SearchLists, DeepSkyTypeTexts)
{
    // Codes 1 to 7 have two-letter texts; 0, 8 and any unknown code such as 255 all read "--".
    const char* expected[] = {"--", "Gx", "OC", "Gb", "Nb", "Pl", "CN", "DN", "--"};
    for (int code = 0; code <= 8; ++code)
        EXPECT_STREQ(NebulaTypeText(code), expected[code]) << code;
    EXPECT_STREQ(NebulaTypeText(255), "--");
}

// Numbers on both sides of every boundary; an unknown type code.
TEST(SearchLists, NumberCategoriesTakeTheirThousandInRecordOrder)
{
    // The first field of each record is its number, and 10000 is added for IC objects: 999 and 1
    // fall in NGC 0-, 1000 in NGC 1000-, 7999 in NGC7000-, 10999 in IC 0- and 11000 in IC1000-.
    // Record 1 carries type code 9, which is read back as "--" at the end of this test.
    const TempFile file(NebulaBytes({{999, 0, 0, 100, 0, 0, 0, 1, 2},
                                     {1000, 0, 0, 100, 0, 0, 0, 1, 9},
                                     {7999, 0, 0, 100, 0, 0, 0, 1, 1},
                                     {10000 + 999, 0, 0, 100, 0, 0, 0, 1, 4},
                                     {1, 0, 0, 100, 0, 0, 0, 1, 3},
                                     {10000 + 1000, 0, 0, 100, 0, 0, 0, 1, 5},
                                     {20001, 0, 0, 100, 0, 0, 0, 1, 5}}));
    // Only the deep-sky catalogue is loaded, so the number lists can be built from the nebula
    // alone.
    sSky sky; // deep-sky objects only
    sky.nebula = std::make_unique<TNebula>(file.Path());
    const TNebula& neb = *sky.nebula;
    const struct {
        int tab, category;
        std::vector<int> tags;
        int width1;
    } cases[] = {{2, 2, {0, 4}, 50}, {2, 3, {1}, 50}, {2, 9, {2}, 50}, {2, 8, {}, 50},
                 {3, 1, {3}, 37},    {3, 2, {5}, 37}, {3, 6, {}, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + "," + std::to_string(c.category));
        sSearchList l;
        ASSERT_TRUE(BuildSearchList(sky, {}, c.tab, c.category, l));
        EXPECT_EQ(l.cols, 3);
        EXPECT_EQ(l.width[0], c.width1);
        EXPECT_TRUE(l.centreCol2);
        EXPECT_FALSE(l.sortByText1);
        EXPECT_EQ(l.title[0], "No.");
        EXPECT_EQ(l.title[1], "Type");
        EXPECT_EQ(l.title[2], "Name");
        std::vector<int> tags;
        for (const sSearchRow& r : l.rows)
            tags.push_back(r.tag);
        EXPECT_EQ(tags, c.tags);
    }
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(sky, {}, 2, 3, l));
    EXPECT_EQ(l.rows[0].text[0], neb.GetCatalogNo(1));
    EXPECT_EQ(l.rows[0].text[1], "--");
}

class ShippedLists : public ::testing::Test {
protected:
    // The shipped catalogues are loaded once for the whole suite; star and nebula point into sky,
    // so they are only valid until TearDownTestSuite deletes it.
    static void SetUpTestSuite()
    {
        sky = new sSky;
        sky->star = std::make_unique<TStar>(Shipped("Star.dat").c_str());
        sky->nebula = std::make_unique<TNebula>(Shipped("Unsta.dat").c_str());
        sky->MakeModels();
        star = sky->star.get();
        nebula = sky->nebula.get();
    }
    static void TearDownTestSuite() { delete sky; }
    static sSky* sky;
    static TStar* star;
    static TNebula* nebula;
    TConstellation cons;
    // These two names become the option list's rows, in this order.
    std::vector<std::string> names{"Comets", "Double stars"};
};
sSky* ShippedLists::sky = nullptr;
TStar* ShippedLists::star = nullptr;
TNebula* ShippedLists::nebula = nullptr;

TEST_F(ShippedLists, MessierListHas110RowsWithTheirRecords)
{
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(*sky, names, 2, 1, l));
    // Messier rows carry the Messier number as their tag, not the record index, so row 30 is M31
    // with tag 31; MessierRecord maps the number to a record and gives -1 for 0 and 111.
    ASSERT_EQ(l.rows.size(), 110u);
    EXPECT_EQ(l.width[0], 30);
    EXPECT_EQ(l.width[2], 121);
    const sSearchRow& m31 = l.rows[30];
    EXPECT_EQ(m31.text[0], "M31");
    EXPECT_EQ(m31.tag, 31);
    const int rec = MessierRecord(*nebula, 31);
    ASSERT_GE(rec, 0);
    EXPECT_EQ(nebula->GetMessier(rec), "M31");
    EXPECT_EQ(m31.text[1], NebulaTypeText(nebula->Record(rec).type));
    EXPECT_EQ(m31.text[2], nebula->GetName(rec, 1));
    EXPECT_EQ(MessierRecord(*nebula, 111), -1);
    EXPECT_EQ(MessierRecord(*nebula, 0), -1);
    // The rows run M1 .. M110, each tagged with its number.
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
        EXPECT_EQ(l.rows[i].text[0], "M" + std::to_string(i + 1));
        EXPECT_EQ(l.rows[i].tag, static_cast<int>(i + 1));
    }
    // Types and popular names as OpenNGC gives them (shared/data/openngc,
    // NGC.csv: type code, M column, common names), in the list's two-letter
    // types: G galaxy "Gx", GCl globular "Gb", OCl open cluster "OC", PN
    // "Pl", Cl+N "CN", SNR and HII regions "Nb". A name is compared without
    // regard to case and may be the first of OpenNGC's names.
    const struct {
        int m;
        const char* type;
        const char* name; // nullptr: not checked
    } known[] = {
        {1, "Nb", "Crab Nebula"},         // NGC1952 SNR
        {13, "Gb", nullptr},              // NGC6205 GCl
        {31, "Gx", "Andromeda Galaxy"},   // NGC0224 G
        {42, "CN", "Great Orion Nebula"}, // NGC1976 Cl+N
        {57, "Pl", "Ring Nebula"},        // NGC6720 PN
        {110, "Gx", nullptr},             // NGC0205 G
    };
    for (const auto& k : known) {
        SCOPED_TRACE(k.m);
        const sSearchRow& r = l.rows[static_cast<std::size_t>(k.m - 1)];
        EXPECT_EQ(r.text[1], k.type);
        if (k.name) {
            EXPECT_TRUE(SameText(r.text[2], k.name)) << r.text[2];
        }
    }
}

TEST_F(ShippedLists, NgcRowsCarryTheMessierLabelBeforeThePopularName)
{
    sSearchList l;
    // In the NGC 0- list, tags are record indices, so the row for M31 is found through
    // MessierRecord; its name column gets an "M31 " prefix before the popular name.
    ASSERT_TRUE(BuildSearchList(*sky, names, 2, 2, l));
    const int rec = MessierRecord(*nebula, 31);
    bool found = false;
    for (const sSearchRow& r : l.rows) {
        const int num = nebula->Record(r.tag).num;
        ASSERT_LT(num, 1000);
        if (r.tag == rec) {
            found = true;
            EXPECT_EQ(r.text[2], "M31 " + nebula->GetName(rec, 1));
        }
    }
    EXPECT_TRUE(found);
    // However many records fall in a thousand, the rows stay within kMaxRows.
    EXPECT_LE(l.rows.size(), static_cast<std::size_t>(sSearchList::kMaxRows));
}

TEST_F(ShippedLists, NameListHoldsOnlyNamedRecords)
{
    sSearchList l;
    // The name list keeps only records with a popular name, and it holds the catalogue number in
    // its first column, 48 wide.
    ASSERT_TRUE(BuildSearchList(*sky, names, 3, 7, l));
    ASSERT_FALSE(l.rows.empty());
    EXPECT_EQ(l.width[0], 48);
    for (const sSearchRow& r : l.rows) {
        EXPECT_FALSE(r.text[2].empty());
        EXPECT_EQ(r.text[2], nebula->GetName(r.tag, 1));
        EXPECT_EQ(r.text[0], nebula->GetCatalogNo(r.tag));
    }
    // Objects OpenNGC names (shared/data/openngc, NGC.csv) are listed with
    // their number, type and name (without regard to case); NGC0001 and
    // NGC7089 (M2) have no popular name there and are not listed.
    const struct {
        const char* no;
        const char* type;
        const char* name;
    } named[] = {
        {"NGC224", "Gx", "Andromeda Galaxy"},       // G
        {"NGC292", "Gx", "Small Magellanic Cloud"}, // G
        {"NGC1976", "CN", "Great Orion Nebula"},    // Cl+N
        {"NGC5139", "Gb", "Omega Centauri"},        // GCl
        {"NGC6720", "Pl", "Ring Nebula"},           // PN
    };
    // Linear search by catalogue number text; the returned pointer points into l.rows, so it is
    // only valid while l is unchanged.
    auto find = [&l](const std::string& no) -> const sSearchRow* {
        for (const sSearchRow& r : l.rows)
            if (r.text[0] == no)
                return &r;
        return nullptr;
    };
    for (const auto& n : named) {
        SCOPED_TRACE(n.no);
        const sSearchRow* r = find(n.no);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->text[1], n.type);
        EXPECT_TRUE(SameText(r->text[2], n.name)) << r->text[2];
    }
    EXPECT_EQ(find("NGC1"), nullptr);
    EXPECT_EQ(find("NGC7089"), nullptr);
}

TEST_F(ShippedLists, ConstellationAndStarListsAreSortedByTheirFirstColumn)
{
    sSearchList c;
    // The constellation list has 89 rows and no third column (width 0). Its sortByText1 flag is
    // set, and each row's tag indexes cons.abbr, shown with a leading space.
    ASSERT_TRUE(BuildSearchList(*sky, names, 4, 1, c));
    ASSERT_EQ(c.rows.size(), 89u);
    EXPECT_EQ(c.width[2], 0);
    EXPECT_TRUE(c.sortByText1);
    sSearchList s;
    ASSERT_TRUE(BuildSearchList(*sky, names, 4, 2, s));
    ASSERT_EQ(s.rows.size(), static_cast<std::size_t>(TStar::kNamed));
    // Sorting is checked with strcmp, that is, by byte values; for the star list, each tag indexes
    // star->nameSci.
    for (const sSearchList* l : {&c, &s})
        for (std::size_t i = 1; i < l->rows.size(); ++i)
            EXPECT_LE(std::strcmp(l->rows[i - 1].text[0].c_str(), l->rows[i].text[0].c_str()),
                      0);
    for (const sSearchRow& r : c.rows) {
        EXPECT_EQ(r.text[0], std::string(" ") + cons.abbr[r.tag]);
        EXPECT_EQ(r.text[1], cons.GetNameSciA(r.tag));
    }
    for (const sSearchRow& r : s.rows)
        EXPECT_STREQ(r.text[0].c_str(), star->nameSci[r.tag]);
}

// Every category with a caption is one row of the table, at its own tab and
// category; the empty ones have none.
TEST(SearchLists, EveryListIsOneRowOfTheTable)
{
    int lists = 0;
    // Every category that has a caption must have a table entry, found at its own tab and
    // category, and every category without one must have none; 22 entries in total.
    for (int tab = 1; tab <= 4; ++tab)
        for (int cat = 1; cat <= 9; ++cat) {
            const sSearchListDef* d = FindSearchList(tab, cat);
            EXPECT_EQ(d != nullptr, *SearchCategoryCaption(tab, cat) != '\0') << tab << "," << cat;
            if (!d)
                continue;
            ++lists;
            EXPECT_EQ(d->tab, tab);
            EXPECT_EQ(d->category, cat);
        }
    EXPECT_EQ(lists, 22);
    EXPECT_EQ(FindSearchList(0, 1), nullptr);
    EXPECT_EQ(FindSearchList(5, 1), nullptr);
}

// What choosing a row does, per list: the object shown and where the chart
// turns.
TEST_F(ShippedLists, ChoosingARowGivesTheObjectAndTheMove)
{
    using eMove = sListChoice::eMove;
    const int m31 = MessierRecord(*nebula, 31);
    int sirius = -1, siriusRow = -1;
    // siriusRow is Sirius's position in the named-star list, which the star list uses as its tag;
    // sirius is the catalogue index taken from star->index, which the choice reports as the object
    // to show.
    for (int i = 0; i < star->namedCount; ++i)
        if (std::string(star->nameSci[i]) == "Sirius") {
            siriusRow = i;
            sirius = star->index[i];
        }
    ASSERT_GE(sirius, 0);
    const struct {
        int tab, category, tag;
        std::optional<sObjectId> show;
        eMove move;
    } cases[] = {
        {1, 1, 3, sObjectId{eObjKind::Body, 9}, eMove::ToObject},       // Moon
        {1, 1, 10, sObjectId{eObjKind::Satellite, 11}, eMove::ToObject}, // Io
        {1, 1, 14, std::nullopt, eMove::None},
        {2, 1, 31, sObjectId{eObjKind::DeepSky, m31}, eMove::ToObject},
        {2, 1, 111, std::nullopt, eMove::None},
        {2, 2, m31, sObjectId{eObjKind::DeepSky, m31}, eMove::ToObject},
        {3, 7, -1, std::nullopt, eMove::None},
        {4, 1, 60, std::nullopt, eMove::ToPoint}, // a constellation: the text stays
        {4, 1, 0, std::nullopt, eMove::None},
        {4, 2, siriusRow, sObjectId{eObjKind::Star, sirius}, eMove::ToPoint},
        {4, 3, 1, std::nullopt, eMove::Marks},
    };
    // A tag out of range gives neither an object nor a move: body row 14, M111 and tag -1 of the
    // name list. A constellation moves to a point without showing an object, and an option row
    // sets marks.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + "," + std::to_string(c.category) + " tag " +
                     std::to_string(c.tag));
        const sSearchListDef* d = FindSearchList(c.tab, c.category);
        ASSERT_NE(d, nullptr);
        const sListChoice got = d->choose(*sky, c.tag);
        EXPECT_EQ(got.show, c.show);
        EXPECT_EQ(got.move, c.move);
    }
    // The point chosen for a constellation is its label position, both right ascension and
    // declination, taken from the sky's own constellation data.
    const sListChoice orion = FindSearchList(4, 1)->choose(*sky, 60);
    EXPECT_EQ(orion.ra, sky->cons->labelRa[60]);
    EXPECT_EQ(orion.dec, sky->cons->labelDec[60]);
    const sListChoice s = FindSearchList(4, 2)->choose(*sky, siriusRow);
    EXPECT_EQ(s.ra, star->ra[siriusRow]);
}

// The kind numbers are fixed: commands take and print them.
TEST(ObjectIdentity, KindNumbers)
{
    // Numbers 0 to 7 round-trip through Of and Number, keeping the index; 8 and -1 are refused.
    for (int k = 0; k <= 7; ++k) {
        const std::optional<sObjectId> id = sObjectId::Of(k, 7);
        ASSERT_TRUE(id) << k;
        EXPECT_EQ(id->Number(), k);
        EXPECT_EQ(id->index, 7);
    }
    EXPECT_EQ(sObjectId::Of(2, 5)->kind, eObjKind::Star);
    EXPECT_EQ(sObjectId::Of(5, 11)->kind, eObjKind::Satellite);
    EXPECT_EQ(sObjectId::Of(6, 0)->kind, eObjKind::Comet);
    EXPECT_EQ(sObjectId::Of(7, 0)->kind, eObjKind::MinorPlanet);
    EXPECT_FALSE(sObjectId::Of(8, 0));
    EXPECT_FALSE(sObjectId::Of(-1, 0));
}

// A sky opened on a folder without catalogues names both; its other pieces
// are made all the same.
TEST(Sky, OpenNamesTheMissingCatalogues)
{
    const std::string dir = testing::TempDir() + "orv_sky_empty";
    sSky sky;
    // Open returns the names of the missing catalogue files, in this order, but still creates
    // every part of the sky; the star and deep-sky catalogues are left empty, each with a count of
    // 0.
    EXPECT_EQ(sky.Open(dir), (std::vector<std::string>{"Star.dat", "Unsta.dat"}));
    ASSERT_TRUE(sky.star && sky.nebula && sky.cons && sky.bodies);
    EXPECT_EQ(sky.star->count, 0);
    EXPECT_EQ(sky.nebula->count, 0);
    sSky shipped;
    EXPECT_TRUE(shipped.Open(plat::ShippedDataDir()).empty());
}

TEST_F(ShippedLists, OptionListHasACheckColumnAndGroupNumbers)
{
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(*sky, names, 4, 3, l));
    // There are two columns: the first holds the check state and is empty text, and the second
    // holds each name with a leading space; the second row's tag is 2.
    EXPECT_EQ(l.cols, 2);
    EXPECT_TRUE(l.checkCol1);
    EXPECT_EQ(l.title[0], "Disp");
    EXPECT_EQ(l.title[1], "Option");
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0].text[0], "");
    EXPECT_EQ(l.rows[0].text[1], " Comets");
    EXPECT_EQ(l.rows[1].tag, 2);
}

TEST(BodyCentre, MoonIsCorrectedForParallaxAndAPlanetHardlyAtAll)
{
    sSky sky;
    sky.MakeModels();
    TMjd& clock = sky.clock;
    clock.SetMJD(61000.5);
    TLocation& loc = sky.loc;
    // Location angles are in radians; the height is set in metres through SetMeter.
    loc.lng = 139.5 * M_PI / 180;
    loc.lat = 35.7 * M_PI / 180;
    loc.SetMeter(50);
    auto offset = [&](int id) {
        double ra = 0, dec = 0;
        EXPECT_TRUE(BodyViewCentre(sky, id, ra, dec));
        sBodySnapshot s;
        sky.bodies->Compute(id, clock.GetMJD(), s);
        double gra = 0, gdec = 0;
        TMjd::Epoch(s.ra, s.dec, clock.GetMJD(), 51544, 0, 0, gra, gdec);
        // std::min clamps a cosine that rounding pushes just above 1, which would otherwise make
        // acos return NaN.
        return std::acos(std::min(1.0, std::sin(gdec) * std::sin(dec) +
                                           std::cos(gdec) * std::cos(dec) * std::cos(gra - ra)));
    };
    const double moon = offset(9);
    // The Moon's centre must move by more than 1e-3 rad but less than 0.021 rad, while Saturn's
    // must move by less than 1e-4 rad.
    EXPECT_GT(moon, 1e-3);
    EXPECT_LT(moon, 0.021);
    EXPECT_LT(offset(4), 1e-4); // Saturn
    double ra = 0, dec = 0;
    // Body number 10 has no view centre, so the call returns false.
    EXPECT_FALSE(BodyViewCentre(sky, 10, ra, dec));
}

} // namespace
