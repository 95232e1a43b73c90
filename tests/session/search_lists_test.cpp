// The search panel's lists built without widgets: captions, columns, rows,
// ranges of catalogue numbers, tags and the body rows.
#include "session/search_lists.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "astro/location.h"
#include "astro/mjd.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "platform/files.h"
#include "support/catalog_records.h"

namespace {

using orvtest::NebRec;
using orvtest::NebulaBytes;
using orvtest::TempFile;

// Equal but for the case of ASCII letters.
bool SameText(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Shipped(const char* name)
{
    return plat::JoinPath(plat::ShippedDataDir(), name);
}

TEST(SearchCaptions, EveryTabHasItsCategoriesAndEmptyOnes)
{
    const struct {
        int tab, category;
        const char* caption;
    } cases[] = {{1, 1, "Planet"}, {1, 2, ""},          {2, 1, "M"},      {2, 2, "NGC   0-"},
                 {2, 9, "NGC7000-"}, {3, 1, "IC   0-"}, {3, 6, "IC5000-"}, {3, 7, "Name"},
                 {3, 8, ""},        {4, 1, "Constellation"}, {4, 2, "Star"}, {4, 3, "Option"},
                 {4, 4, ""},        {0, 1, ""},          {5, 1, ""},       {2, 10, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(SearchCategoryCaption(c.tab, c.category), c.caption)
            << c.tab << "," << c.category;
}

TEST(SearchLists, EmptyCategoryBuildsNothing)
{
    sSearchList l;
    l.cols = 7;
    EXPECT_FALSE(BuildSearchList({}, 1, 2, l));
    EXPECT_FALSE(BuildSearchList({}, 4, 9, l));
    EXPECT_EQ(l.cols, 7);
}

TEST(SearchLists, BodyListAndItsIdentities)
{
    sSearchList l;
    ASSERT_TRUE(BuildSearchList({}, 1, 1, l));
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
        int type = -1, index = -1;
        ASSERT_TRUE(BodyRowIdentity(c.row, type, index));
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
    int type = 0, index = 0;
    EXPECT_FALSE(BodyRowIdentity(14, type, index));
    EXPECT_FALSE(BodyRowIdentity(-1, type, index));
}

TEST(SearchLists, DeepSkyTypeTexts)
{
    const char* expected[] = {"--", "Gx", "OC", "Gb", "Nb", "Pl", "CN", "DN", "--"};
    for (int code = 0; code <= 8; ++code)
        EXPECT_STREQ(NebulaTypeText(code), expected[code]) << code;
    EXPECT_STREQ(NebulaTypeText(255), "--");
}

// Numbers on both sides of every boundary; an unknown type code.
TEST(SearchLists, NumberCategoriesTakeTheirThousandInRecordOrder)
{
    const TempFile file(NebulaBytes({{999, 0, 0, 100, 0, 0, 0, 1, 2},
                                     {1000, 0, 0, 100, 0, 0, 0, 1, 9},
                                     {7999, 0, 0, 100, 0, 0, 0, 1, 1},
                                     {10000 + 999, 0, 0, 100, 0, 0, 0, 1, 4},
                                     {1, 0, 0, 100, 0, 0, 0, 1, 3},
                                     {10000 + 1000, 0, 0, 100, 0, 0, 0, 1, 5},
                                     {20001, 0, 0, 100, 0, 0, 0, 1, 5}}));
    const TNebula neb(file.Path());
    const sSearchSources src{nullptr, &neb, nullptr, nullptr};
    const struct {
        int tab, category;
        std::vector<int> tags;
        int width1;
    } cases[] = {{2, 2, {0, 4}, 50}, {2, 3, {1}, 50}, {2, 9, {2}, 50}, {2, 8, {}, 50},
                 {3, 1, {3}, 37},    {3, 2, {5}, 37}, {3, 6, {}, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + "," + std::to_string(c.category));
        sSearchList l;
        ASSERT_TRUE(BuildSearchList(src, c.tab, c.category, l));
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
    ASSERT_TRUE(BuildSearchList(src, 2, 3, l));
    EXPECT_EQ(l.rows[0].text[0], neb.GetCatalogNo(1));
    EXPECT_EQ(l.rows[0].text[1], "--");
}

class ShippedLists : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        star = new TStar(Shipped("Star.dat").c_str());
        nebula = new TNebula(Shipped("Unsta.dat").c_str());
    }
    static void TearDownTestSuite()
    {
        delete star;
        delete nebula;
    }
    sSearchSources Src() { return {star, nebula, &cons, &names}; }
    static TStar* star;
    static TNebula* nebula;
    TConstellation cons;
    std::vector<std::string> names{"Comets", "Double stars"};
};
TStar* ShippedLists::star = nullptr;
TNebula* ShippedLists::nebula = nullptr;

TEST_F(ShippedLists, MessierListHas110RowsWithTheirRecords)
{
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(Src(), 2, 1, l));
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
    ASSERT_TRUE(BuildSearchList(Src(), 2, 2, l));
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
    EXPECT_LE(l.rows.size(), static_cast<std::size_t>(sSearchList::kMaxRows));
}

TEST_F(ShippedLists, NameListHoldsOnlyNamedRecords)
{
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(Src(), 3, 7, l));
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
    ASSERT_TRUE(BuildSearchList(Src(), 4, 1, c));
    ASSERT_EQ(c.rows.size(), 89u);
    EXPECT_EQ(c.width[2], 0);
    EXPECT_TRUE(c.sortByText1);
    sSearchList s;
    ASSERT_TRUE(BuildSearchList(Src(), 4, 2, s));
    ASSERT_EQ(s.rows.size(), static_cast<std::size_t>(TStar::kNamed));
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

TEST_F(ShippedLists, OptionListHasACheckColumnAndGroupNumbers)
{
    sSearchList l;
    ASSERT_TRUE(BuildSearchList(Src(), 4, 3, l));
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
    sBodySet bodies;
    TMjd clock;
    clock.SetMJD(61000.5);
    TLocation loc;
    loc.lng = 139.5 * M_PI / 180;
    loc.lat = 35.7 * M_PI / 180;
    loc.SetMeter(50);
    auto offset = [&](int id) {
        double ra = 0, dec = 0;
        EXPECT_TRUE(BodyViewCentre(bodies, clock, loc, id, ra, dec));
        sBodySnapshot s;
        bodies.Compute(id, clock.GetMJD(), s);
        double gra = 0, gdec = 0;
        TMjd::Epoch(s.ra, s.dec, clock.GetMJD(), 51544, 0, 0, gra, gdec);
        return std::acos(std::min(1.0, std::sin(gdec) * std::sin(dec) +
                                           std::cos(gdec) * std::cos(dec) * std::cos(gra - ra)));
    };
    const double moon = offset(9);
    EXPECT_GT(moon, 1e-3);
    EXPECT_LT(moon, 0.021);
    EXPECT_LT(offset(4), 1e-4); // Saturn
    double ra = 0, dec = 0;
    EXPECT_FALSE(BodyViewCentre(bodies, clock, loc, 10, ra, dec));
}

} // namespace
