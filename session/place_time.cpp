#include "session/place_time.h"

#include <QString>

#include "astro/mjd.h"

plat::sZoneOffsets PlaceOffsetsAt(const sPlace& p, double mjd)
{
    if (!p.tz.empty())
        if (const auto o = plat::ZoneOffsetsAt(QString::fromStdString(p.tz), mjd))
            return *o;
    plat::sZoneOffsets fixed;
    fixed.zone = p.zone;
    fixed.summer = static_cast<int>(p.summer);
    fixed.total = fixed.zone + fixed.summer;
    return fixed;
}

double PlaceLocalToMjd(const sPlace& p, int year, int month, double dayWithFraction)
{
    const double asUt = TMjd::JULIAN(year, month, dayWithFraction, 0, 0);
    if (p.tz.empty())
        return TMjd::JULIAN(year, month, dayWithFraction, p.zone, static_cast<int>(p.summer));
    // The offset before the local time (a day earlier cannot straddle a
    // change the other way) and the offset it gives: where they differ the
    // time is near a change, and the earlier reading that is consistent is
    // taken.
    const double before = PlaceOffsetsAt(p, asUt - 1).total;
    const double first = asUt - before / 24;
    const double at = PlaceOffsetsAt(p, first).total;
    if (at == before)
        return first;
    const double second = asUt - at / 24;
    return PlaceOffsetsAt(p, second).total == at ? second : first;
}
