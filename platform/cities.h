#pragma once
// The world's cities (name, region, country, coordinates, population and
// time zone) from the system's city database, searched through an index of
// our own. The index is built on first use, never at start, in the user's
// language (LANGUAGE / LC_MESSAGES decide the names, as for every translated
// text); it is built again when the language changes. Plain C++: the
// database's header is included by cities.cpp alone. Safe from any thread.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct sCity {
    std::string name;        // in the user's language, UTF-8
    std::string region;      // state, province or canton
    std::string country;     // country name, in the user's language
    std::string countryCode; // ISO 3166 two letters ("CH")
    double latitude = 0;     // degrees, north positive
    double longitude = 0;    // degrees, east positive
    unsigned population = 0;
    std::string zone;        // IANA zone, links mapped to their zone; may be empty
};

// Cities for a typed query, largest population first, at most `limit`.
// Accents and case are folded on both sides; every word of the query must
// begin a word of the city's name, in any order, except words that name the
// country (its two-letter code, or the beginnings of its name's words):
// "zur", "Zurich CH", "Cambridge, US", "york new". Text after a comma names
// the country only. A query without a word of the name finds nothing. Any
// bytes and any length are safe; an empty query finds nothing.
std::vector<sCity> FindCities(std::string_view query, std::size_t limit = 50);

// The city whose whole name is `nameAndCountry` after folding ("zurich",
// "Cambridge, GB", "Cambridge, United Kingdom"): never a prefix; among equal
// names the most populous; the part after the last comma, when it names a
// country (code or whole name), limits the match to that country.
std::optional<sCity> CityByName(std::string_view nameAndCountry);

// The most populous city whose zone is `zoneId` (a link is first mapped to
// its zone); nothing when no city has that zone (as for "Etc/UTC").
std::optional<sCity> CityOfZone(std::string_view zoneId);

// Number of cities in the index (builds it).
std::size_t CityCount();

} // namespace plat
