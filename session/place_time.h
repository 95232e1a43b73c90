#pragma once
// Local time at an observing place: the offsets in force at an instant come
// from the place's zone when it has one (summer time by date), else from its
// fixed zone and summer-time fields.
#include <string>

#include "platform/qt/time_zones.h"
#include "session/sysinfo.h"
#include "session/typed_time.h"

// The place's offsets at the instant `mjd` (UT).
plat::sZoneOffsets PlaceOffsetsAt(const sPlace& p, double mjd);

// A local clock time at the place read as an instant.
struct sPlaceLocal {
    double mjd = 0;       // the instant (MJD, UT)
    bool skipped = false; // the time lies in the hour the clocks skip in spring
    std::string reason;   // when skipped: which local times do not exist that day
};

// The instant of a local clock time at the place: with a zone, the offsets
// in force at that local time. A repeated autumn time is its first (summer)
// instant. A time the clocks skip in spring does not exist: it is marked
// `skipped` with the reason, and `mjd` is read with the offsets before the
// change (an hour later on the clock), for callers that must have an instant.
sPlaceLocal PlaceLocalInstant(const sPlace& p, int year, int month, double dayWithFraction);

// The instant alone (the calendar clock, which always sets one).
double PlaceLocalToMjd(const sPlace& p, int year, int month, double dayWithFraction);

// The place's local time as typed times read it: a time the clocks skip is
// refused with the reason.
sLocalTimeRule PlaceTimeRule(const sPlace& p);
