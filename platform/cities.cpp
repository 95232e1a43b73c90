// The only file that includes the city database's header: it pulls in GLib,
// whose macros clash with Qt's, so nothing else sees it.
#include "platform/cities.h"

#include <geonames.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/text_fold.h"
#include "platform/tz_names.h"

namespace plat {

namespace {

// Longer queries are cut here: no name is that long.
constexpr std::size_t kMaxQueryBytes = 1024;
// A query whose name part or country part folds to more words than this finds nothing.
constexpr std::size_t kMaxQueryWords = 16;

// One city with its folded name, country and code worked out once at build time, so a search
// compares folded text only; foldedName and foldedCountry are their words joined by single spaces.
struct sEntry {
    sCity city;
    std::string foldedName;
    std::vector<std::string> nameWords;
    std::string foldedCountry;
    std::vector<std::string> countryWords;
    std::string foldedCode;
};

// languageKey is the environment and locale the names were built under; Index() builds again
// whenever the current key differs.
struct sIndex {
    std::string languageKey;
    std::vector<sEntry> entries; // largest population first
};

// Guards gIndex: every public function takes it before calling Index() and holds it while scanning
// entries.
std::mutex gMutex;
std::unique_ptr<sIndex> gIndex;

// Words of folded text: runs of characters other than ASCII blanks and
// punctuation, so "Saint-Denis" and "St. Gallen" give two words each.
std::vector<std::string> Words(const std::string& folded) {
    std::vector<std::string> out;
    std::string cur;
    for (const char ch : folded) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes of 0x80 and above never separate, so every byte of a multi-byte UTF-8 character
        // stays inside its word.
        const bool sep = c < 0x80 && !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                       (c >= 'A' && c <= 'Z'));
        if (sep) {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur.push_back(ch);
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

// Joins words with single spaces, so {"new", "york"} gives "new york"; no words give an empty
// string. Whole-name comparisons thus ignore punctuation and runs of blanks.
std::string Joined(const std::vector<std::string>& words) {
    std::string s;
    for (const auto& w : words) {
        if (!s.empty()) s.push_back(' ');
        s += w;
    }
    return s;
}

// True when some word starts with prefix: "zur" begins "zurich"; a prefix longer than the word
// never matches, and an empty list gives false.
bool BeginsAnyWord(const std::vector<std::string>& words, const std::string& prefix) {
    for (const auto& w : words)
        if (w.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// A null string from the database becomes empty.
std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

// The names depend on the language of translated texts.
std::string LanguageKey() {
    std::string key;
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        key += v ? v : "";
        // The newline after each value keeps values from running together, so "ab" then "c" and
        // "a" then "bc" give different keys.
        key.push_back('\n');
    }
    // A null locale only queries the current setting; it changes nothing.
    const char* loc = std::setlocale(LC_MESSAGES, nullptr);
    key += loc ? loc : "";
    return key;
}

std::unique_ptr<sIndex> Build(std::string key) {
    auto index = std::make_unique<sIndex>();
    index->languageKey = std::move(key);
    const TzNames& tz = TzNames::System();
    const int n = geonames_get_n_cities();
    // A negative count reserves nothing and the loop below does not run.
    index->entries.reserve(n > 0 ? static_cast<std::size_t>(n) : 0);
    for (int i = 0; i < n; ++i) {
        GeonamesCity* c = geonames_get_city(i);
        if (!c) continue;
        sEntry e;
        e.city.name = Text(geonames_city_get_name(c));
        e.city.region = Text(geonames_city_get_state(c));
        e.city.country = Text(geonames_city_get_country(c));
        e.city.countryCode = Text(geonames_city_get_country_code(c));
        e.city.latitude = geonames_city_get_latitude(c);
        e.city.longitude = geonames_city_get_longitude(c);
        e.city.population = geonames_city_get_population(c);
        e.city.zone = Text(geonames_city_get_timezone(c));
        // Freed only after every field has been copied into std::string.
        geonames_city_free(c);
        // A zone the time zone table maps is replaced by its canonical name; one it does not know
        // stays as given.
        if (const std::string canon = tz.Canonical(e.city.zone); !canon.empty()) e.city.zone = canon;
        e.nameWords = Words(FoldForSearch(e.city.name));
        // A name that folds to no words could never match a query, so the city is left out.
        if (e.nameWords.empty()) continue;
        e.foldedName = Joined(e.nameWords);
        e.countryWords = Words(FoldForSearch(e.city.country));
        e.foldedCountry = Joined(e.countryWords);
        e.foldedCode = FoldForSearch(e.city.countryCode);
        index->entries.push_back(std::move(e));
    }
    // stable_sort keeps the database order among equal populations; every search scans in this
    // order, so its first match is the most populous.
    std::stable_sort(index->entries.begin(), index->entries.end(),
                     [](const sEntry& a, const sEntry& b) { return a.city.population > b.city.population; });
    return index;
}

// The index for the current language; the caller holds gMutex.
const sIndex& Index() {
    std::string key = LanguageKey();
    // The key is read on every call, so a change of LANGUAGE or locale between calls leads to a
    // full rebuild.
    if (!gIndex || gIndex->languageKey != key) gIndex = Build(std::move(key));
    return *gIndex;
}

bool CountryMatchesWords(const sEntry& e, const std::vector<std::string>& words) {
    if (words.empty()) return true;
    // A lone word equal to the folded code matches ("ch"); otherwise every word must begin a word
    // of the country's name, and no words match every country.
    if (words.size() == 1 && words[0] == e.foldedCode) return true;
    for (const auto& w : words)
        if (!BeginsAnyWord(e.countryWords, w)) return false;
    return true;
}

bool CountryNamed(const sEntry& e, const std::string& folded) {
    // Exact matches only, of the code or the whole folded country name; an empty text names none.
    return !folded.empty() && (folded == e.foldedCode || folded == e.foldedCountry);
}

} // namespace

std::vector<sCity> FindCities(std::string_view query, std::size_t limit) {
    std::vector<sCity> out;
    // Returns before folding or locking, so the index is not built.
    if (limit == 0) return out;
    query = query.substr(0, kMaxQueryBytes);
    std::string namePart(query), countryPart;
    // Only the last comma splits: "a, b, c" gives the name "a, b" and the country " c"; the
    // earlier comma then separates words.
    const auto comma = query.rfind(',');
    if (comma != std::string_view::npos) {
        namePart = std::string(query.substr(0, comma));
        countryPart = std::string(query.substr(comma + 1));
    }
    auto words = Words(FoldForSearch(namePart));
    const auto countryWords = Words(FoldForSearch(countryPart));
    // Checked before locking, so a query without name words never builds the index.
    if (words.empty() || words.size() > kMaxQueryWords || countryWords.size() > kMaxQueryWords) return out;

    std::lock_guard<std::mutex> lock(gMutex);
    for (const sEntry& e : Index().entries) {
        if (!CountryMatchesWords(e, countryWords)) continue;
        bool anyName = false, all = true;
        // A word that begins a name word counts for the name even when it also fits the country;
        // any other word must be the code or begin a country word. "zurich ch" matches Zurich
        // through "zurich" and "ch"; "ch" alone has no name word and matches nothing.
        for (const auto& w : words) {
            if (BeginsAnyWord(e.nameWords, w)) {
                anyName = true;
            } else if (!(w == e.foldedCode || BeginsAnyWord(e.countryWords, w))) {
                all = false;
                break;
            }
        }
        if (!all || !anyName) continue;
        out.push_back(e.city);
        // Entries are in population order, so stopping here keeps the most populous matches.
        if (out.size() >= limit) break;
    }
    return out;
}

std::optional<sCity> CityByName(std::string_view nameAndCountry) {
    nameAndCountry = nameAndCountry.substr(0, kMaxQueryBytes);
    // The whole text's words, comma part included: "Cambridge, GB" gives "cambridge gb", used
    // below when the comma is part of the name.
    const std::string whole = Joined(Words(FoldForSearch(nameAndCountry)));
    std::string name = whole, country;
    const auto comma = nameAndCountry.rfind(',');
    if (comma != std::string_view::npos) {
        name = Joined(Words(FoldForSearch(nameAndCountry.substr(0, comma))));
        country = Joined(Words(FoldForSearch(nameAndCountry.substr(comma + 1))));
    }
    // Tested after folding: text of only blanks and punctuation has no words.
    if (whole.empty()) return std::nullopt;
    std::lock_guard<std::mutex> lock(gMutex);
    const auto& entries = Index().entries;
    // A country after the comma narrows the match; a comma that is part of
    // the name (no country of that name) leaves the whole text as the name.
    if (!country.empty()) {
        for (const sEntry& e : entries)
            if (e.foldedName == name && CountryNamed(e, country)) return e.city;
    }
    for (const sEntry& e : entries)
        if (e.foldedName == whole) return e.city;
    return std::nullopt;
}

std::optional<sCity> CityOfZone(std::string_view zoneId) {
    std::string zone = TzNames::System().Canonical(zoneId);
    // An id the time zone table does not map is looked up as given.
    if (zone.empty()) zone = std::string(zoneId);
    // The zones of the "Etc" area (UTC, fixed offsets) have no cities: the
    // index is not built for them, so a first start on such a machine costs
    // nothing.
    if (zone.empty() || zone.rfind("Etc/", 0) == 0) return std::nullopt;
    std::lock_guard<std::mutex> lock(gMutex);
    for (const sEntry& e : Index().entries)
        if (e.city.zone == zone) return e.city;
    return std::nullopt;
}

std::size_t CityCount() {
    std::lock_guard<std::mutex> lock(gMutex);
    return Index().entries.size();
}

} // namespace plat
