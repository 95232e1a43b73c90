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

#include "catalog/object_id.h"
#include "ephem/orbit.h"
#include "session/sky.h"

// Everything the text is built from: the sky (its clock carries the instant
// and the place's zone and summer time, its local date gives the day of
// rise and set; its bodies are set to the instant while the text is built)
// and the last click on the chart.
struct sInfoContext {
    sSky& sky;
    double clickRa = 0, clickDec = 0; // J2000.0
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
    std::optional<double> transit;          // the same; comets and minor planets only
    std::optional<double> mag;
    std::optional<double> sizeArcmin;
};

// The text of any object identity; an index outside its range, or an object
// of a catalogue the sky does not hold, gives no lines. A comet or minor
// planet is the body at its index in the sky's orbit catalogue (none when
// that body is of the other kind).
sObjInfo BuildObjInfo(const sInfoContext& ctx, sObjectId id);

// The information text of a comet or minor planet from its elements: kind
// and name, magnitude ("--" without one), elongation, rise and set; then the
// positions (topocentric of date and J2000.0), the horizon, heliocentric and
// geocentric ecliptic places, distances from the Sun and the Earth, the
// elements' epoch and, more than a year from it, how far the instant is from
// it. No lines when the elements give no position.
sObjInfo BuildOrbitInfo(const sInfoContext& ctx, const sOrbit& body);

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
// One line of the text as UTF-8 for the screen or a terminal. The lines are
// Western bytes (the degree mark is 0xB0), but the place line (type 0)
// begins with the place's name, which is the user's text: Shift-JIS, or
// UTF-8 where it is valid UTF-8 (a city's name).
std::string LineUtf8(int type, const std::string& line, const std::string& placeName);

} // namespace infotext
