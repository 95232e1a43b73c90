#pragma once
// The zone and link names of the system's time-zone database, read from its
// compiled source `tzdata.zi` ("Z name ..." for a zone, "L target name" for a
// link). Plain C++: the city index and the zone rules both map a link such as
// "Europe/Kiev" to its zone "Europe/Kyiv" through it.
#include <string>
#include <string_view>
#include <unordered_map>

namespace plat {

class TzNames {
public:
    // Reads the file (at most a few megabytes; a folder, FIFO or unreadable
    // file gives an empty table). Lines that are neither a zone nor a link
    // are skipped; a name that is not a plain relative path is ignored.
    bool Load(const std::string& path);
    bool Loaded() const { return !zones_.empty(); }
    // The zone a name stands for: itself for a zone, the target for a link
    // (followed through chains of links); empty when the table has neither.
    std::string Canonical(std::string_view name) const;

    // The table of the system's database, read once: `$TZDIR/tzdata.zi`,
    // else /usr/share/zoneinfo/tzdata.zi.
    static const TzNames& System();
    static std::string SystemPath();
    // Tests only: reads the system's table again from `path` (a missing
    // file plays a computer without a tz database; empty: the system's own
    // file). No other thread may look names up meanwhile.
    static void ReloadSystemForTest(const std::string& path);

private:
    static TzNames& Shared();

    std::unordered_map<std::string, std::string> zones_; // zone -> itself
    std::unordered_map<std::string, std::string> links_; // link -> target
};

// A zone name as the database writes it: letters, digits, '/', '_', '-',
// '+', no empty or dot-led part, no leading '/'; so "../x", "/etc/x" and
// "a//b" are not names.
bool IsZoneNameSyntax(std::string_view name);

} // namespace plat
