#pragma once
// The information text of an object: the lines the main window appends to
// its information memo, the navigation target and the picture name, built
// without widgets so that "orvane3 info" prints exactly the same lines.
//
// Texts are bytes in the Western code page (the degree mark is 0xB0), as the
// angle texts make them; the memo and the command convert them to UTF-8.
#include <optional>
#include <string>
#include <vector>

#include "session/sysinfo.h"
#include "astro/location.h"
#include "astro/mjd.h"
#include "ephem/orbit.h"

class TStar;
class TNebula;
class TConstellation;
struct sBodySet;

// Everything the text is built from. The clock carries the instant and the
// place's zone and summer time (its local date gives the day of rise and
// set); `loc` is the observer at the place.
struct sInfoContext {
    TMjd clock;
    TLocation loc;
    sPlace place;
    const TStar* star = nullptr;
    const TNebula* nebula = nullptr;
    const TConstellation* cons = nullptr;
    sBodySet* bodies = nullptr; // set to the instant while the text is built
    double clickRa = 0, clickDec = 0; // last click on the chart, J2000.0
};

// What ShowObjInfo does with one object.
struct sObjInfo {
    bool clearMemo = false;          // the place line starts the memo anew
    std::vector<std::string> lines;  // appended to the memo, in order
    // Navigation target: position of date and name; 0, 0 and "" when none.
    double targetRa = 0, targetDec = 0;
    std::string targetName;
    bool setsShown = false;          // the shown object and its picture change
    std::string pictureName;

    // The same facts as values, for "orvane3 info --json".
    std::string name, designation;
    std::optional<double> ra, dec;          // of date (topocentric for bodies), radians
    std::optional<double> raJ2000, decJ2000;
    std::optional<double> alt, az;          // refracted altitude, azimuth from north
    std::optional<double> rise, set;        // local clock time, radians of time
    std::optional<double> mag;
    std::optional<double> sizeArcmin;
};

// Identity pairs: 0 the place, 1 the last click point, 2 a star record, 3 a
// body (0 Mercury .. 7 Pluto, 8 Sun, 9 Moon), 4 a deep-sky record, 5 a
// Galilean satellite (11..14). An index outside its range gives no lines.
sObjInfo BuildObjInfo(sInfoContext& ctx, int type, int index);

// The information text of a comet or minor planet from its elements: kind
// and name, magnitude ("--" without one), elongation, rise and set; then the
// positions (topocentric of date and J2000.0), the horizon, heliocentric and
// geocentric ecliptic places, distances from the Sun and the Earth, the
// elements' epoch and, more than a year from it, how far the instant is from
// it. No lines when the elements give no position.
sObjInfo BuildOrbitInfo(sInfoContext& ctx, const sOrbit& body);

// Pieces of the text, shared with other texts of the program.
namespace infotext {

// The date header: "2001/05/12 21:30(UT+9.0)", with " +1" after the date in
// summer time.
std::string DateHeader(const TMjd& clock, double zone, int summer);
// "05h55m10s+7°24.4'" of a position.
std::string Position(double ra, double dec);
// Local clock time "HH:MM" of an event in radians of time, "---" when none.
std::string ClockText(std::optional<double> local);
// Rise (0) or set (1) of a fixed point of date on the clock's local day, as
// a local clock time in radians of time; none when it does not happen.
std::optional<double> FixedRiseSet(const sInfoContext& ctx, int which, double ra, double dec,
                                   double size);

} // namespace infotext
