// City search over the city database: folded word prefixes in any order, an
// optional country, largest population first; whole-name look-up for the
// commands; the city of a zone. The index takes the whole database, so the
// tables run in the release build only.
#include "platform/cities.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "support/sanitizer_build.h"

namespace {

// Runs with the names in English (no message translation), as a user of the
// C.UTF-8 locale sees them, or in another language.
class Cities : public testing::Test {
protected:
    void SetUp() override {
        if (kSanitizerBuild && !RunsInSanitizerBuild())
            GTEST_SKIP() << "the city index is heavy: release build only";
        Language("");
    }
    // One index build serves the byte-safety test in the sanitizer build too.
    virtual bool RunsInSanitizerBuild() const { return false; }
    void TearDown() override { Language(""); }
    static void Language(const char* language) {
        setenv("LANGUAGE", language, 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::setlocale(LC_ALL, "");
    }
};

struct sFindCase {
    const char* query;
    const char* firstName;    // "" when nothing is found
    const char* firstCountry; // country code of the first hit
};

TEST_F(Cities, FindFoldsAccentsAndMatchesWordPrefixesInAnyOrder) {
    const sFindCase cases[] = {
        {"zur", "Zurich", "CH"},
        {"Zürich", "Zurich", "CH"},
        {"ZURICH", "Zurich", "CH"},
        {"zurich ch", "Zurich", "CH"},
        {"Zurich CH", "Zurich", "CH"},
        {"Zurich, Switzerland", "Zurich", "CH"},
        {"Cambridge, US", "Cambridge", "US"},
        {"Cambridge, GB", "Cambridge", "GB"},
        {"Cambridge United Kingdom", "Cambridge", "GB"},
        {"york new", "New York", "US"},
        {"new yo", "New York", "US"},
        {"sao paulo", "São Paulo", "BR"},
        {"tokyo", "Tokyo", "JP"},
        {"Zurich, JP", "", ""},
        {"Switzerland", "", ""}, // a country alone names no city
        {"qqqxqqq", "", ""},
        {"", "", ""},
        {"   ,  ", "", ""},
    };
    for (const auto& c : cases) {
        const auto hits = plat::FindCities(c.query);
        if (!*c.firstName) {
            EXPECT_TRUE(hits.empty()) << c.query << " found " << (hits.empty() ? "" : hits[0].name);
            continue;
        }
        ASSERT_FALSE(hits.empty()) << c.query;
        EXPECT_EQ(hits[0].name, c.firstName) << c.query;
        EXPECT_EQ(hits[0].countryCode, c.firstCountry) << c.query;
    }
}

TEST_F(Cities, HitsComeLargestFirstWithTheirZones) {
    const auto hits = plat::FindCities("cambridge", 10);
    ASSERT_GE(hits.size(), 3u);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i - 1].population, hits[i].population);
    const auto zurich = plat::FindCities("zur", 50);
    ASSERT_GE(zurich.size(), 2u);
    EXPECT_EQ(zurich[0].zone, "Europe/Zurich");
    EXPECT_EQ(zurich[0].region, "Canton of Zurich");
    EXPECT_EQ(zurich[0].country, "Switzerland");
    EXPECT_NEAR(zurich[0].latitude, 47.36667, 1e-4);
    EXPECT_NEAR(zurich[0].longitude, 8.55, 1e-4);
    EXPECT_EQ(plat::FindCities("zur", 1).size(), 1u);
    EXPECT_TRUE(plat::FindCities("zur", 0).empty());
    // A zone the database writes through a link comes as its zone.
    const auto kyiv = plat::FindCities("kyiv, UA", 1);
    ASSERT_EQ(kyiv.size(), 1u);
    EXPECT_EQ(kyiv[0].zone, "Europe/Kyiv");
}

TEST_F(Cities, NamesComeInTheUsersLanguage) {
    Language("de");
    const auto hits = plat::FindCities("Zürich", 1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].name, "Zürich");
    EXPECT_EQ(hits[0].country, "Schweiz");
    Language("");
    const auto english = plat::FindCities("Zürich", 1);
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(english[0].name, "Zurich");
}

class CitiesBytes : public Cities {
protected:
    bool RunsInSanitizerBuild() const override { return true; }
};

TEST_F(CitiesBytes, AnyBytesAndAnyLengthAreSafe) {
    const std::string queries[] = {
        std::string(100000, 'a'),
        std::string(3000, ' ') + "zurich",
        std::string("\xff\xfe\xc3", 3),
        std::string("zu\0rich", 7),
        std::string(500, ','),
        "a b c d e f g h i j k l m n o p q r s t u v w x y z",
        "\xe2\x80\x8f" "zur",
    };
    for (const auto& q : queries) {
        const auto hits = plat::FindCities(q, 5);
        EXPECT_LE(hits.size(), 5u);
        EXPECT_FALSE(plat::CityByName(q).has_value() && q.size() > 2000);
    }
}

struct sNameCase {
    const char* typed;
    const char* name;    // "" when refused
    const char* country; // country code
};

TEST_F(Cities, WholeNamesOnlyAmongEqualNamesTheMostPopulous) {
    const sNameCase cases[] = {
        {"Zurich", "Zurich", "CH"},
        {"zürich", "Zurich", "CH"},
        {"Cambridge", "Cambridge", "GB"},
        {"Cambridge, US", "Cambridge", "US"},
        {"Cambridge, United States of America", "Cambridge", "US"},
        {"cambridge , ca", "Cambridge", "CA"},
        {"Zur", "", ""},          // never a prefix
        {"Zurich, JP", "", ""},
        {"Zurich, Nowhere", "", ""},
        {"", "", ""},
        {",", "", ""},
    };
    for (const auto& c : cases) {
        const auto city = plat::CityByName(c.typed);
        if (!*c.name) {
            EXPECT_FALSE(city.has_value()) << c.typed;
            continue;
        }
        ASSERT_TRUE(city.has_value()) << c.typed;
        EXPECT_EQ(city->name, c.name) << c.typed;
        EXPECT_EQ(city->countryCode, c.country) << c.typed;
    }
}

TEST_F(Cities, CityOfAZone) {
    const struct {
        const char* zone;
        const char* name; // "" when none
    } cases[] = {
        {"Europe/Zurich", "Zurich"},
        {"Europe/Kyiv", "Kyiv"},
        {"Europe/Kiev", "Kyiv"},   // a link
        {"Asia/Tokyo", "Tokyo"},
        {"Etc/UTC", ""},
        {"UTC", ""},
        {"Europe", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto city = plat::CityOfZone(c.zone);
        if (!*c.name) {
            EXPECT_FALSE(city.has_value()) << c.zone << " gave " << (city ? city->name : "");
            continue;
        }
        ASSERT_TRUE(city.has_value()) << c.zone;
        EXPECT_EQ(city->name, c.name) << c.zone;
    }
}

} // namespace
