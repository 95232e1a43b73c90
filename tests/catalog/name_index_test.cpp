// The name index over the shipped catalogues and names file: what a typed
// name finds first, the order of several matches, whole-name lookups for the
// commands, and a names file that is missing or damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalog/constellation.h"
#include "catalog/name_index.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/planet.h"
#include "platform/files.h"
#include "support/sanitizer_build.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Shipped(const char* name) { return std::string(ORV_SOURCE_DIR) + "/data/" + name; }

// Constellation numbers used below.
constexpr int kAur = 8, kCMa = 20, kEri = 36, kLib = 48, kLyr = 52, kSco = 72, kUMa = 83;

// The bodies as the program names them.
std::vector<sExtraName> Bodies()
{
    std::vector<sExtraName> out;
    for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
        out.push_back({b >= 11 ? kNameSatellite : kNameBody, b, TPlanet::GetName(b, 2), kNaN, kNaN, kNaN});
    return out;
}

class NameIndexTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        star = new TStar(Shipped("Star.dat").c_str());
        nebula = new TNebula(Shipped("Unsta.dat").c_str());
        cons = new TConstellation;
        index = BuildNameIndex(star, nebula, cons, Shipped(kNamesFile), Bodies()).release();
    }
    static void TearDownTestSuite()
    {
        delete index;
        delete cons;
        delete nebula;
        delete star;
    }
    // The star record with this constellation, Bayer code and (for code 0)
    // Flamsteed number, found by reading the catalogue itself.
    static int StarRecord(int consNo, int bayer, int flam = 0)
    {
        for (int i = 0; i < star->count; ++i) {
            const sCatStar r = star->Record(i);
            if (r.cons == consNo && r.bayer == bayer && (bayer != 0 || r.flam == flam))
                return i;
        }
        return -2;
    }
    static int NebulaRecord(int num)
    {
        for (int i = 0; i < nebula->count; ++i)
            if (nebula->Record(i).num == num)
                return i;
        return -2;
    }

    static TStar* star;
    static TNebula* nebula;
    static TConstellation* cons;
    static TNameIndex* index;
};
TStar* NameIndexTest::star = nullptr;
TNebula* NameIndexTest::nebula = nullptr;
TConstellation* NameIndexTest::cons = nullptr;
TNameIndex* NameIndexTest::index = nullptr;

// What a query must find first: a star (constellation, Bayer code,
// Flamsteed number), a deep-sky record (catalogue number), a constellation
// or a body.
struct sFirst {
    const char* query;
    int kind;
    int a;      // star: constellation; deep-sky: catalogue number; others: index
    int b = 0;  // star: Bayer code
    int c = 0;  // star: Flamsteed number (Bayer code 0)
};

} // namespace

TEST_F(NameIndexTest, TheShippedNamesFileIsRead)
{
    EXPECT_TRUE(index->NamesLoaded());
    EXPECT_EQ(index->Warning(), "");
}

TEST_F(NameIndexTest, EachQueryFindsItsObjectFirst)
{
    const sFirst cases[] = {
        // proper names, case and accents
        {"Zubenelgenubi", kNameStar, kLib, 102},
        {"zubenelgenubi", kNameStar, kLib, 102},
        {"ＺＵＢＥＮＥＬＧＥＮＵＢＩ", kNameStar, kLib, 102},
        {"Acamar", kNameStar, kEri, 801},
        {"acamar", kNameStar, kEri, 801},
        {"Sirius", kNameStar, kCMa, 100},
        {"Véga", kNameStar, kLyr, 100},
        {"VEGA", kNameStar, kLyr, 100},
        // the built-in table's spelling and the usual one
        {"Capalla", kNameStar, kAur, 100},
        {"capella", kNameStar, kAur, 100},
        // Greek letters and their spellings
        {"α Lyr", kNameStar, kLyr, 100},
        {"alf Lyr", kNameStar, kLyr, 100},
        {"alpha Lyr", kNameStar, kLyr, 100},
        {"alpha Lyrae", kNameStar, kLyr, 100},
        {"Alpha LYRAE", kNameStar, kLyr, 100},
        {"Lyrae alpha", kNameStar, kLyr, 100},
        // superscripts
        {"ε1 Lyr", kNameStar, kLyr, 501},
        {"ε¹ Lyr", kNameStar, kLyr, 501},
        {"eps1 Lyr", kNameStar, kLyr, 501},
        {"epsilon1 lyrae", kNameStar, kLyr, 501},
        {"ε2 Lyr", kNameStar, kLyr, 502},
        // Flamsteed, HIP, HD, with and without blanks
        {"10 UMa", kNameStar, kUMa, 0, 10},
        {"10 Ursae Majoris", kNameStar, kUMa, 0, 10},
        {"HIP 91262", kNameStar, kLyr, 100},
        {"hip91262", kNameStar, kLyr, 100},
        {"HIP\u2009 91262", kNameStar, kLyr, 100},
        {"HD 172167", kNameStar, kLyr, 100},
        {"HD172167", kNameStar, kLyr, 100},
        // Messier, NGC, IC
        {"M 31", kNameDeepSky, 224},
        {"M31", kNameDeepSky, 224},
        {"m31", kNameDeepSky, 224},
        {"M3", kNameDeepSky, 5272},
        {"NGC7000", kNameDeepSky, 7000},
        {"NGC 7000", kNameDeepSky, 7000},
        {"IC 434", kNameDeepSky, 10434},
        {"ic434", kNameDeepSky, 10434},
        // popular names and translations
        {"Whirlpool Galaxy", kNameDeepSky, 5194},
        {"whirlpool", kNameDeepSky, 5194},
        {"galaxy whirlpool", kNameDeepSky, 5194},
        {"Great Orion nebula", kNameDeepSky, 1976},
        {"Nébuleuse d'Orion", kNameDeepSky, 1976},
        {"Andromeda-Galaxie", kNameDeepSky, 224},
        {"Βέγας", kNameStar, kLyr, 100},
        {"アカマル", kNameStar, kEri, 801},
        {"Акамар", kNameStar, kEri, 801},
        // constellations by name, genitive and abbreviation
        {"Lyra", kNameConstellation, kLyr},
        {"Lyrae", kNameConstellation, kLyr},
        {"lyr", kNameConstellation, kLyr},
        {"Ursa Major", kNameConstellation, kUMa},
        {"こと座", kNameConstellation, kLyr},
        // bodies
        {"Jupiter", kNameBody, 3},
        {"moon", kNameBody, 9},
        {"Ganymede", kNameSatellite, 13},
        // ambiguous: the star Antares is brighter than the nebula of that name
        {"Antares", kNameStar, kSco, 100},
    };
    for (const sFirst& c : cases) {
        SCOPED_TRACE(c.query);
        const auto found = index->Find(c.query, 12);
        ASSERT_FALSE(found.empty());
        const sNameMatch& m = found[0];
        EXPECT_EQ(m.kind, c.kind) << m.name;
        switch (c.kind) {
        case kNameStar:
            EXPECT_EQ(m.index, StarRecord(c.a, c.b, c.c)) << m.name << " " << m.designation;
            break;
        case kNameDeepSky:
            EXPECT_EQ(m.index, NebulaRecord(c.a)) << m.name;
            break;
        default:
            EXPECT_EQ(m.index, c.a) << m.name;
        }
    }
}

// Names held by several stars: every one is listed, the brightest first.
TEST_F(NameIndexTest, AShardNameListsItsStarsBrightestFirst)
{
    const struct {
        const char* name;
        std::size_t stars;
    } cases[] = {{"Zubenelgenubi", 2}, {"Markab", 2}, {"Terebellum", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = index->Find(c.name, 12);
        ASSERT_GE(found.size(), c.stars);
        for (std::size_t i = 0; i < c.stars; ++i) {
            EXPECT_EQ(found[i].kind, kNameStar);
            EXPECT_EQ(found[i].rank, kRankExact);
            if (i > 0) {
                EXPECT_LT(found[i - 1].mag, found[i].mag);
            }
        }
    }
    const auto zub = index->Find("Zubenelgenubi", 2);
    ASSERT_EQ(zub.size(), 2u);
    EXPECT_EQ(zub[0].index, StarRecord(kLib, 102)); // α2 Lib, 2.75 mag
    EXPECT_EQ(zub[1].index, StarRecord(kLib, 101)); // α1 Lib, 5.15 mag
    EXPECT_EQ(zub[0].designation, "α2 Lib");
}

TEST_F(NameIndexTest, ACatalogueNumberCompletesInNumericOrder)
{
    const auto found = index->Find("M3", 11);
    ASSERT_EQ(found.size(), 11u);
    EXPECT_EQ(found[0].designation, "M3");
    EXPECT_EQ(found[0].rank, kRankExact);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(found[i].designation, "M" + std::to_string(29 + i));
        EXPECT_EQ(found[i].rank, kRankPrefix);
    }
    const auto hip = index->Find("HIP 9126", 3);
    ASSERT_EQ(hip.size(), 3u);
    EXPECT_EQ(hip[0].name, "HIP 9126");
    EXPECT_EQ(hip[1].name, "HIP 91260");
    EXPECT_EQ(hip[2].name, "HIP 91261");
}

// Exact before prefix before word prefix before substring.
TEST_F(NameIndexTest, RanksComeInOrder)
{
    const auto found = index->Find("and", 40);
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(found[0].kind, kNameConstellation); // "And" itself
    EXPECT_EQ(found[0].index, 1);
    bool galaxy = false;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(found[i - 1].rank, found[i].rank);
        }
        galaxy = galaxy || (found[i].kind == kNameDeepSky && found[i].index == NebulaRecord(224));
    }
    EXPECT_TRUE(galaxy) << "the Andromeda galaxy is offered for \"and\"";

    const auto sub = index->Find("elgenub", 5);
    ASSERT_FALSE(sub.empty());
    EXPECT_EQ(sub[0].rank, kRankSubstring);
    EXPECT_EQ(sub[0].common, "Zubenelgenubi");
}

TEST_F(NameIndexTest, AMatchCarriesItsPositionAndNames)
{
    const auto found = index->Find("Vega", 1);
    ASSERT_EQ(found.size(), 1u);
    const sCatStar r = star->Record(found[0].index);
    EXPECT_EQ(found[0].ra, r.ra);
    EXPECT_EQ(found[0].dec, r.dec);
    EXPECT_DOUBLE_EQ(found[0].mag, r.mag / 100.0);
    EXPECT_EQ(found[0].common, "Vega");
    EXPECT_EQ(found[0].designation, "α Lyr");

    const auto fr = index->Find("Nébuleuse d'Orion", 1);
    ASSERT_EQ(fr.size(), 1u);
    EXPECT_EQ(fr[0].lang, "fr");
    EXPECT_EQ(fr[0].designation, "M42");
    EXPECT_EQ(fr[0].common, "Orion Nebula");

    const auto lyra = index->Find("Lyra", 1);
    ASSERT_EQ(lyra.size(), 1u);
    EXPECT_EQ(lyra[0].ra, cons->labelRa[kLyr]);
    EXPECT_EQ(lyra[0].dec, cons->labelDec[kLyr]);
    EXPECT_DOUBLE_EQ(lyra[0].mag, r.mag / 100.0) << "Vega is the brightest star of Lyra";
}

TEST_F(NameIndexTest, OptionEntriesAreFoundByLabelAndReplaced)
{
    TNameIndex& idx = *index;
    idx.SetExtras(kNameOption, {{kNameOption, 4, "Comet Wirtanen", kNaN, 1.0, 0.5}});
    auto found = idx.Find("wirtan", 3);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, kNameOption);
    EXPECT_EQ(found[0].index, 4);
    EXPECT_EQ(found[0].name, "Comet Wirtanen");
    EXPECT_EQ(found[0].ra, 1.0);
    idx.SetExtras(kNameOption, {});
    EXPECT_TRUE(idx.Find("wirtan", 3).empty());
    EXPECT_FALSE(idx.Find("Jupiter", 1).empty()) << "bodies stay";
}

// Setting the names of one kind leaves the others as they were, however
// many there are: a large table of imported comets and minor planets stays
// while the bodies are set again, each of its objects found once. (Sizes:
// the largest in the release build only.)
TEST_F(NameIndexTest, ExtrasOfOtherKindsStayWhenOneKindIsSetAgain)
{
    TNameIndex& idx = *index;
    for (const int count : {3, 2000, 100000}) {
        if (kSanitizerBuild && count > 2000)
            continue;
        SCOPED_TRACE(count);
        std::vector<sExtraName> minor;
        for (int k = 0; k < count; ++k)
            minor.push_back({kNameMinorPlanet, k, "(" + std::to_string(k + 1) + ") Synthetic Body", kNaN,
                             kNaN, kNaN});
        // A second name of one object shares its slot.
        minor.push_back({kNameMinorPlanet, 0, "Firstname", kNaN, kNaN, kNaN});
        idx.SetExtras(kNameMinorPlanet, minor);
        idx.SetExtras(kNameComet, {{kNameComet, 0, "2P/Synthetic", kNaN, kNaN, kNaN}});
        for (int again = 0; again < 2; ++again)
            idx.SetExtras(kNameBody, {{kNameBody, 3, "Jupiter", -2.0, kNaN, kNaN}});
        const std::string last = "(" + std::to_string(count) + ") Synthetic Body";
        const auto found = idx.Find(last, 5);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found[0].kind, kNameMinorPlanet);
        EXPECT_EQ(found[0].index, count - 1);
        EXPECT_EQ(found[0].name, last);
        const auto first = idx.Find("firstname", 5);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].index, 0);
        EXPECT_EQ(idx.Find("(1) Synthetic Body", 1000).front().index, 0);
        EXPECT_EQ(idx.Find("2P/Synthetic", 5).front().kind, kNameComet);
        EXPECT_EQ(idx.Find("Jupiter", 5).front().mag, -2.0);
        // One object once, whichever of its names match.
        std::size_t zero = 0;
        for (const sNameMatch& m : idx.Find("(1)", 1000))
            zero += m.kind == kNameMinorPlanet && m.index == 0;
        EXPECT_LE(zero, 1u);
        idx.SetExtras(kNameMinorPlanet, {});
        EXPECT_TRUE(idx.Find("Synthetic Body", 5).empty());
        EXPECT_FALSE(idx.Find("2P/Synthetic", 5).empty()) << "comets stay";
    }
}

// The commands take whole names only.
TEST_F(NameIndexTest, WholeNamesOnlyForCommands)
{
    const struct {
        const char* text;
        int kind;  // 0: nothing found
        int a;
        int b = 0;
    } cases[] = {
        {"Acamar", kNameStar, kEri, 801},
        {"alpha Lyr", kNameStar, kLyr, 100},
        {"Whirlpool Galaxy", kNameDeepSky, 5194},
        {"Whirlpool", 0, 0},
        {"M3", kNameDeepSky, 5272},
        {"M 31", kNameDeepSky, 224},
        {"Veg", 0, 0},
        {"Zubenelgenubi", kNameStar, kLib, 102},
        {"Antares", kNameStar, kSco, 100},
        {"Jupiter", kNameBody, 3},
        {"HIP 91262", kNameStar, kLyr, 100},
        {"HIP 1", kNameStar, -1},  // HIP 1 is record 0
        // The built-in table gives α1 CVn this name, the names file α2 CVn
        // (as "Cor Caroli"): the brighter wins.
        {"CorCaroli", kNameStar, 30, 102},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = index->FindWhole(c.text);
        if (c.kind == 0) {
            EXPECT_FALSE(m.has_value());
            continue;
        }
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->kind, c.kind);
        if (c.kind == kNameStar && c.a == -1)
            EXPECT_EQ(m->index, 0);
        else if (c.kind == kNameStar)
            EXPECT_EQ(m->index, StarRecord(c.a, c.b));
        else if (c.kind == kNameDeepSky)
            EXPECT_EQ(m->index, NebulaRecord(c.a));
        else
            EXPECT_EQ(m->index, c.a);
    }
    // Without stars, "Antares" is the nebula of that name.
    const auto neb = index->FindWhole("Antares", 1u << kNameDeepSky);
    ASSERT_TRUE(neb.has_value());
    EXPECT_EQ(neb->index, NebulaRecord(14606));
}

TEST_F(NameIndexTest, BadQueriesAreCutOrGiveNothing)
{
    EXPECT_TRUE(index->Find("", 12).empty());
    EXPECT_TRUE(index->Find("   \t ", 12).empty());
    EXPECT_TRUE(index->Find("Vega", 0).empty());
    EXPECT_TRUE(index->Find(std::string("\xFF\xFE\x80", 3), 12).empty());
    EXPECT_FALSE(index->FindWhole(std::string("\xC0\xAF", 2)).has_value());
    // Binary bytes around a name: the name is still read.
    const std::string binary = std::string("\x01\x02", 2) + "Vega" + std::string("\x00\xFF", 2);
    const auto found = index->Find(binary, 3);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].common, "Vega");
    // A long query is cut: what is compared stays within the limit.
    const std::string longText(10000, 'a');
    EXPECT_LE(index->Canonical(longText).size(), TNameIndex::kMaxQuery);
    EXPECT_TRUE(index->Find(longText, 12).empty());
    const std::string longName = "Vega" + std::string(10000, ' ') + "x";
    EXPECT_FALSE(index->Find(longName, 3).empty()) << "blanks folded before the cut";
    // Cut inside a character: never a broken one.
    std::string greek;
    for (int i = 0; i < 200; ++i)
        greek += "α";
    const std::string cut = index->Canonical(greek);
    EXPECT_LE(cut.size(), TNameIndex::kMaxQuery);
    EXPECT_EQ(cut.size() % 2, 0u);
}

// ------------------------------------------------------------ names file

namespace {

struct sNamesCase {
    const char* label;
    std::string text;
    bool loaded;          // names from the file in the index
    const char* warning;  // part of the warning; "" for none
    bool acamar;          // "Acamar" (held only by the file) found
};

} // namespace

TEST_F(NameIndexTest, AMissingOrDamagedNamesFileLeavesTheCatalogues)
{
    const std::string head = "# orvane3 names 1\n# stars " + std::to_string(star->count) + " deepsky "
                             + std::to_string(nebula->count) + "\n";
    const int acamar = StarRecord(kEri, 801);
    const std::string good = "S\t" + std::to_string(acamar) + "\tname\tAcamar\n";
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 131 + 7) & 0xFF);
    std::string junkLine;  // every byte but the line end
    for (int b = 1; b < 256; ++b)
        if (b != '\n')
            junkLine += static_cast<char>(b);
    const sNamesCase cases[] = {
        {"empty", "", false, "is damaged", false},
        {"no header", good, false, "is damaged", false},
        {"binary", binary, false, "is damaged", false},
        {"header only", head, false, "holds no names", false},
        {"other catalogues", "# orvane3 names 1\n# stars 5 deepsky 7\n" + good, false,
         "made for other catalogues", false},
        {"bad count line", "# orvane3 names 1\n# stars many\n" + good, false, "is damaged", false},
        {"good", head + good, true, "", true},
        {"CRLF line ends", "# orvane3 names 1\r\n# stars " + std::to_string(star->count) + " deepsky "
                              + std::to_string(nebula->count) + "\r\nS\t" + std::to_string(acamar)
                              + "\tname\tAcamar\r\n",
         true, "", true},
        {"damaged lines among good ones",
         head + "S\t999999999\tname\tFar\n" + "S\tx\tname\tBad key\n" + "Q\t1\tname\tBad kind\n"
             + "S\t1\tname\n" + "S\t1\tNAME\tBad field\n" + "S\t1\tname\t\xFF\xFE\n"
             + "S\t1\tname\ttab\x01" + "byte\n" + "C\t90\tname\tNo such\n" + "H\t0\t1\t999999999\n"
             + junkLine + "\n" + good,
         true, "10 damaged lines were left out", true},
        {"overlapping HIP runs", head + "H\t0\t1\t10\nH\t5\t3\t2\n" + good, true, "1 damaged line was",
         true},
    };
    for (const sNamesCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto idx = BuildNameIndexFromText(star, nebula, cons, c.text);
        EXPECT_EQ(idx->NamesLoaded(), c.loaded);
        if (c.warning[0])
            EXPECT_NE(idx->Warning().find(c.warning), std::string::npos) << idx->Warning();
        else
            EXPECT_EQ(idx->Warning(), "");
        EXPECT_EQ(idx->FindWhole("Acamar").has_value(), c.acamar);
        // The catalogues' own names work whatever the file.
        const auto m31 = idx->FindWhole("M31");
        ASSERT_TRUE(m31.has_value());
        EXPECT_EQ(m31->index, NebulaRecord(224));
        const auto vega = idx->FindWhole("alpha Lyr");
        ASSERT_TRUE(vega.has_value());
        EXPECT_EQ(vega->index, StarRecord(kLyr, 100));
        EXPECT_TRUE(idx->FindWhole("Sirius").has_value()) << "built-in named star";
    }

    const auto missing = BuildNameIndex(star, nebula, cons, Shipped("no-such-names.txt"));
    EXPECT_FALSE(missing->NamesLoaded());
    EXPECT_NE(missing->Warning().find("Names.txt is missing"), std::string::npos) << missing->Warning();
    EXPECT_FALSE(missing->FindWhole("Acamar").has_value());
    EXPECT_TRUE(missing->FindWhole("Whirlpool galaxy").has_value()) << "built-in popular name";
    EXPECT_FALSE(missing->FindWhole("HIP 91262").has_value()) << "HIP numbers come with the file";
}

TEST_F(NameIndexTest, NoCataloguesGiveAnEmptyButWorkingIndex)
{
    const auto idx = BuildNameIndexFromText(nullptr, nullptr, nullptr, std::nullopt, Bodies());
    EXPECT_TRUE(idx->Find("Vega", 12).empty());
    const auto moon = idx->Find("Moon", 12);
    ASSERT_EQ(moon.size(), 1u);
    EXPECT_EQ(moon[0].kind, kNameBody);
    EXPECT_EQ(moon[0].index, 9);
    // A names file for catalogues that are not there adds nothing.
    const auto withText = BuildNameIndexFromText(nullptr, nullptr, nullptr,
                                                 std::string("# orvane3 names 1\n# stars 1 deepsky 1\n"
                                                             "S\t0\tname\tLonely\n"));
    EXPECT_TRUE(withText->Find("Lonely", 3).empty());
}

// Every name the shipped file holds finds its object as an exact match
// (release build only: thousands of searches).
TEST_F(NameIndexTest, EveryShippedNameFindsItsObject)
{
    if (kSanitizerBuild)
        GTEST_SKIP() << "thousands of searches: release build only";
    const auto bytes = plat::ReadFileBytes(Shipped(kNamesFile));
    ASSERT_TRUE(bytes.has_value());
    const std::string text(bytes->begin(), bytes->end());
    std::size_t pos = 0, checked = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const char kind = line.empty() ? '#' : line[0];
        if (kind != 'S' && kind != 'N' && kind != 'C')
            continue;
        const std::size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1), t3 = line.find('\t', t2 + 1);
        const int key = std::stoi(line.substr(t1 + 1, t2 - t1 - 1));
        const std::string name = line.substr(t3 + 1);
        const int wantKind = kind == 'S' ? kNameStar : kind == 'N' ? kNameDeepSky : kNameConstellation;
        const auto found = index->Find(name, 200);
        bool hit = false;
        for (const sNameMatch& m : found)
            hit = hit || (m.kind == wantKind && m.index == key && m.rank == kRankExact);
        EXPECT_TRUE(hit) << line;
        ++checked;
    }
    EXPECT_GT(checked, 10000u);
}
