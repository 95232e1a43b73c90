/*
 * Turns a typed name into an object identity, and gives the name index the names of bodies and
 * orbits. FindObject tries, in order, the built-in names, the loaded name index, and then the
 * orbit catalogue, returning the first match. Built-in matching compares names after NormalizeName
 * and checks deep-sky numbers and Messier numbers before bodies, named stars and deep-sky common
 * names. SetNameExtras refreshes the body entries with magnitude and J2000.0 place at an instant,
 * adds the orbit entries, and hands each kind its own list. BuildObjectNameIndex starts the index
 * with body entries that have no position yet.
 */
#include "session/object_names.h"

#include <cctype>

#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "astro/mjd.h"
#include "ephem/bodyset.h"
#include "ephem/orbit_store.h"
#include "ephem/planet.h"
#include "platform/constants.h"
#include "platform/files.h"

#include <limits>

namespace {

// Spellings users type for names the star table spells its own way (the
// table's spelling is kept on purpose).
struct sAlias {
    // The spelling a user types, compared after normalization.
    const char* typed;
    // The table's own spelling, searched in its place.
    const char* table;
};
constexpr sAlias kStarAliases[] = {{"capella", "capalla"}};

// Bodies 0..9 and the Galilean satellites 11..14 (10 is the satellites as a
// group, no object).
constexpr int kBodyNumbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};

} // namespace

// Drops every whitespace character and lowercases the rest: "M 42" and "m42" both give "m42".
std::string NormalizeName(const std::string& name)
{
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u))
            continue;
        out += static_cast<char>(std::tolower(u));
    }
    return out;
}

namespace {

// Designations, bodies, the built-in named stars and popular names.
std::optional<sObjectId> FindBuiltIn(const std::string& name, const TStar* star,
                                     const TNebula* nebula)
{
    std::string key = NormalizeName(name);
    // A name of only whitespace matches nothing.
    if (key.empty())
        return std::nullopt;
    // Catalogue and Messier numbers are checked before body names, so they win when both spell the
    // same key.
    if (nebula) {
        for (int i = 0; i < nebula->count; ++i) {
            if (NormalizeName(nebula->GetCatalogNo(i)) == key
                || NormalizeName(nebula->GetMessier(i)) == key)
                return sObjectId{eObjKind::DeepSky, i};
        }
    }
    for (int b : kBodyNumbers) {
        if (NormalizeName(TPlanet::GetName(b, 2)) == key)
            return sObjectId{b >= 11 ? eObjKind::Satellite : eObjKind::Body, b};
    }
    if (star) {
        // The alias only replaces the key for the star search.
        for (const sAlias& a : kStarAliases)
            if (key == a.typed)
                key = a.table;
        // Only the first namedCount rows carry names; rows with a negative star index are skipped.
        for (int r = 0; r < star->namedCount; ++r) {
            if (star->index[r] >= 0 && NormalizeName(star->nameSci[r]) == key)
                return sObjectId{eObjKind::Star, star->index[r]};
        }
        // Restores the typed key so that the deep-sky name search below does not look for the
        // table's spelling.
        key = NormalizeName(name);
    }
    if (nebula) {
        for (int i = 0; i < nebula->count; ++i) {
            if (NormalizeName(nebula->GetName(i, 1)) == key)
                return sObjectId{eObjKind::DeepSky, i};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<sObjectId> FindObject(const std::string& name, const TStar* star,
                                    const TNebula* nebula, const TNameIndex* names,
                                    const TOrbitCatalogue* orbits)
{
    if (auto id = FindBuiltIn(name, star, nebula))
        return id;
    if (names) {
        // Comets and minor planets are left out of this mask; they are searched by name in the
        // orbit catalogue next.
        const unsigned kinds = (1u << kNameStar) | (1u << kNameBody) | (1u << kNameDeepSky)
                               | (1u << kNameSatellite);
        if (const auto m = names->FindWhole(name, kinds))
            return sObjectId::Of(m->kind, m->index);
    }
    if (orbits) {
        const std::size_t k = FindOrbitByName(*orbits, name);
        // An index at or past Count means no orbit has that name.
        if (k < orbits->Count())
            return OrbitObjectId(*orbits, k);
    }
    return std::nullopt;
}

sObjectId OrbitObjectId(const TOrbitCatalogue& orbits, std::size_t k)
{
    // The id's kind follows the orbit's kind, and the catalogue position becomes its index.
    const bool comet = orbits.Get(k).kind == eOrbitKind::Comet;
    return {comet ? eObjKind::Comet : eObjKind::MinorPlanet, static_cast<int>(k)};
}

std::vector<sExtraName> OrbitNameEntries(const TOrbitCatalogue& orbits)
{
    // NaN marks unknown position and magnitude in each entry.
    const double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<sExtraName> out;
    out.reserve(orbits.Count());
    for (std::size_t k = 0; k < orbits.Count(); ++k) {
        const int kind = OrbitObjectId(orbits, k).Number();
        out.push_back({kind, static_cast<int>(k), std::string(orbits.Name(k)), none, none, none});
    }
    return out;
}

void SetNameExtras(TNameIndex& index, sBodySet* bodies, const TOrbitCatalogue* orbits, double mjd)
{
    std::vector<sExtraName> list = BodyNameEntries();
    if (bodies) {
        for (sExtraName& e : list) {
            sBodySnapshot s;
            // A body whose position cannot be computed keeps its NaN values.
            if (!bodies->Compute(e.index, mjd, s))
                continue;
            e.mag = s.mag;
            // Precesses from the instant back to J2000.0, the reverse of what the info text does
            // for fixed points.
            TMjd::Epoch(s.ra, s.dec, mjd, kJ2000, 0, 0, e.ra, e.dec);
        }
    }
    if (orbits) {
        std::vector<sExtraName> more = OrbitNameEntries(*orbits);
        list.insert(list.end(), std::make_move_iterator(more.begin()),
                    std::make_move_iterator(more.end()));
    }
    // Comet and minor-planet extras are only replaced when an orbit catalogue is given; without
    // one those kinds are left alone.
    std::vector<int> kinds = {kNameBody, kNameSatellite};
    if (orbits)
        kinds.insert(kinds.end(), {kNameComet, kNameMinorPlanet});
    // Each kind gets its own filtered copy, passed even when it is empty, so stale entries of that
    // kind are replaced.
    for (int kind : kinds) {
        std::vector<sExtraName> ofKind;
        for (const sExtraName& e : list)
            if (e.kind == kind)
                ofKind.push_back(e);
        index.SetExtras(kind, ofKind);
    }
}

std::vector<sExtraName> BodyNameEntries()
{
    const double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<sExtraName> out;
    // Fourteen entries: bodies 0 to 9 and the satellites 11 to 14, without their positions.
    for (int b : kBodyNumbers)
        out.push_back({b >= 11 ? kNameSatellite : kNameBody, b, TPlanet::GetName(b, 2), none, none, none});
    return out;
}

std::unique_ptr<TNameIndex> BuildObjectNameIndex(const TStar* star, const TNebula* nebula,
                                                 const std::string& workDir)
{
    // The constellation table is built in and never changes: one for every index.
    static const TConstellation cons;
    // The names file is looked up in the working directory; the static table lives as long as the
    // program, so the index may keep its address.
    return BuildNameIndex(star, nebula, &cons, plat::JoinPath(workDir, kNamesFile), BodyNameEntries());
}
