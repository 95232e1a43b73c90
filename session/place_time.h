#pragma once
// Local time at an observing place: the offsets in force at an instant come
// from the place's zone when it has one (summer time by date), else from its
// fixed zone and summer-time fields.
#include "platform/qt/time_zones.h"
#include "session/sysinfo.h"

// The place's offsets at the instant `mjd` (UT).
plat::sZoneOffsets PlaceOffsetsAt(const sPlace& p, double mjd);

// The instant (MJD, UT) of a local clock time at the place: with a zone,
// the offsets in force at that local time (a time in the hour skipped in
// spring is read with the offsets before the change, so it lands an hour
// later on the clock; a repeated autumn time is its first, summer instant).
double PlaceLocalToMjd(const sPlace& p, int year, int month, double dayWithFraction);
