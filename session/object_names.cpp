#include "session/object_names.h"

#include <cctype>

#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/planet.h"

namespace {

// Spellings users type for names the star table spells its own way (the
// table's spelling is kept on purpose).
struct sAlias {
    const char* typed;
    const char* table;
};
constexpr sAlias kStarAliases[] = {{"capella", "capalla"}};

} // namespace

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

std::optional<sObjectId> FindObject(const std::string& name, const TStar* star,
                                    const TNebula* nebula)
{
    std::string key = NormalizeName(name);
    if (key.empty())
        return std::nullopt;
    if (nebula) {
        for (int i = 0; i < nebula->count; ++i) {
            if (NormalizeName(nebula->GetCatalogNo(i)) == key
                || NormalizeName(nebula->GetMessier(i)) == key)
                return sObjectId{4, i};
        }
    }
    for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}) {
        if (NormalizeName(TPlanet::GetName(b, 2)) == key)
            return sObjectId{b >= 11 ? 5 : 3, b};
    }
    if (star) {
        for (const sAlias& a : kStarAliases)
            if (key == a.typed)
                key = a.table;
        for (int r = 0; r < star->namedCount; ++r) {
            if (star->index[r] >= 0 && NormalizeName(star->nameSci[r]) == key)
                return sObjectId{2, star->index[r]};
        }
        key = NormalizeName(name);
    }
    if (nebula) {
        for (int i = 0; i < nebula->count; ++i) {
            if (NormalizeName(nebula->GetName(i, 1)) == key)
                return sObjectId{4, i};
        }
    }
    return std::nullopt;
}
