#pragma once
// Time zones of places: which names are zones, and a zone's offsets from
// Universal Time at an instant, split into the zone and summer-time parts
// that the system file and the fixed-offset fields hold.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace plat {

// Offsets in force at one instant, in hours east of Greenwich. `total` is
// the zone's whole offset; `zone` + `summer` == `total` always.
struct sZoneOffsets {
    double total = 0;
    double zone = 0;
    int summer = 0;
};

// The split of a total offset: zone = the standard offset and summer = the
// rest when that rest is a whole number of hours from 0 to 3; otherwise
// (the negative summer time of Dublin, the half hour of Lord Howe) summer 0
// and zone = the total.
sZoneOffsets SplitZoneOffsets(int totalSeconds, int standardSeconds);

// The zone a typed name stands for, trimmed: a zone or link of the system's
// tzdata.zi (a link gives its zone: "Europe/Kiev" -> "Europe/Kyiv"), else a
// name of Qt's list of zones; empty for anything else ("Europe",
// "localtime", "../x", ""). Only names passed through here reach QTimeZone.
QString KnownZoneId(const QString& name);

// The offsets of a zone (a name from KnownZoneId) at the instant `mjd`
// (Universal Time). Nothing when the zone cannot be had from the system's
// database: the caller keeps the place's fixed offsets, and a single
// warning says the database is missing.
std::optional<sZoneOffsets> ZoneOffsetsAt(const QString& zoneId, double mjd);

// The zone names offered for completion, sorted.
QStringList ZoneIdsForCompletion();

// The system's own zone, through KnownZoneId; empty when unknown.
QString SystemZoneId();

// Whether the system's time-zone database is there (its tzdata.zi could be
// read). Without it no name is a zone, and places keep their fixed offsets.
bool ZoneDatabasePresent();

// Tests only: how many times the missing-database warning was given (0 or 1).
int ZoneDatabaseWarningsForTest();
// Tests only: reads the database's table of names from `tzdataZi` instead
// (a missing file plays a computer without the database; empty: the
// system's own again) and forgets the warning given.
void UseZoneDatabaseForTest(const std::string& tzdataZi);

} // namespace plat
