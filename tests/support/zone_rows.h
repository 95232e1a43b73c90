#pragma once
// The rows of tests/data/zone_fixture.inc (tools/make_zone_fixture.py):
// offsets of zones around their transitions from Python's zoneinfo, and the
// local clock time of sunrise from PyEphem.
struct sZoneRow {
    const char* zone;
    double lat, lon;      // a city of the zone, degrees
    const char* utc;      // the instant, "YYYY-MM-DDTHH:MM" UT
    int totalMinutes;     // the zone's whole offset
    double zonePart;      // hours: the standard offset, or the whole one
    int summer;           // whole hours 0..3, else 0
    const char* sunrise;  // "HH:MM" local clock time on the local date
};

inline constexpr sZoneRow kZoneRows[] = {
#include "data/zone_fixture.inc"
};
