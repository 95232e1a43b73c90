/*
 * Reads the zone and link names of the tz database's tzdata.zi into two hash maps and resolves a
 * name to its zone through them. Only names that pass IsZoneNameSyntax enter the maps. Shared
 * loads one table for the whole process on first use. System hands that table out read-only, and
 * ReloadSystemForTest reloads the same object in place.
 */
#include "platform/tz_names.h"

#include <cstdlib>
#include <sstream>

#include "platform/files.h"

namespace plat {

namespace {
constexpr std::size_t kMaxFileBytes = 16u << 20;
}

bool IsZoneNameSyntax(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            if (i == partStart) return false;          // empty part or leading '/'
            if (name[partStart] == '.') return false;  // ".", ".." or hidden
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '+' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool TzNames::Load(const std::string& path) {
    zones_.clear();
    links_.clear();
    // The file is read whole, up to 16 MiB; a failed read leaves both maps empty, so Load returns
    // false.
    const auto bytes = ReadFileBytes(path, kMaxFileBytes);
    if (!bytes) return false;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, a, b;
        // A zone line needs only its first two words. A link line "L target name" also needs a
        // third word, and its map entry goes from name to target.
        words >> kind >> a;
        if (kind == "Z" && IsZoneNameSyntax(a)) {
            zones_[a] = a;
        } else if (kind == "L" && (words >> b) && IsZoneNameSyntax(a) && IsZoneNameSyntax(b)) {
            links_[b] = a;
        }
    }
    // A file holding links but no zones counts as not loaded.
    return Loaded();
}

std::string TzNames::Canonical(std::string_view name) const {
    std::string n(name);
    // A link may name another link; a loop in a damaged file ends here.
    for (int hop = 0; hop < 8; ++hop) {
        if (zones_.count(n)) return n;
        const auto it = links_.find(n);
        if (it == links_.end()) return {};
        n = it->second;
    }
    return {};
}

std::string TzNames::SystemPath() {
    const char* dir = std::getenv("TZDIR");
    std::string base = (dir && *dir) ? dir : "/usr/share/zoneinfo";
    return base + "/tzdata.zi";
}

TzNames& TzNames::Shared() {
    static TzNames names = [] {
        TzNames t;
        t.Load(SystemPath());
        return t;
    }();
    return names;
}

const TzNames& TzNames::System() { return Shared(); }

void TzNames::ReloadSystemForTest(const std::string& path) {
    Shared().Load(path.empty() ? SystemPath() : path);
}

} // namespace plat
