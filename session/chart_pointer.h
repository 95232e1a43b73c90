#pragma once
// What the pointer and the keys do to the chart, without widgets: the
// readout texts under the pointer, the zoom steps, the quarter-chart moves
// of the arrow keys and the rows of the object picker built from a hit
// test. The window calls these; tests check them directly.
#include <string>
#include <vector>

class TStar;
class TNebula;
class TConstellation;
struct sBodySet;

namespace pointer {

// The chart's scale range in pixels per radian.
inline constexpr int kMinScale = 300;
inline constexpr int kMaxScale = 1200000;

// "RA:" + hh"h"mm"m"ss"s" and "Dc:" + sign character, degrees and minutes
// (Western degree mark, byte text).
std::string RaText(double ra);
std::string DecText(double dec);
// A head ("AZI:", "ALT:") and the angle in degrees with one decimal and the
// mark, right-aligned in six characters: "AZI:  5.0\xB0", "AZI:123.4\xB0".
std::string AngleText(const char* head, double rad);

// One zoom step: x 1.5 up to kMaxScale, x 2/3 down to kMinScale, integer
// parts; a scale already at the limit stays.
int ZoomInScale(int scale);
int ZoomOutScale(int scale);

// The declination after an Up or Down press: a quarter of the chart height
// (height / scale radians) towards the pole, held at exactly +-pi/2; a
// centre already at the pole stays.
double StepDecUp(double dec, int height, int scale);
double StepDecDown(double dec, int height, int scale);
// The right ascension after a Left or Right press, for the chart width
// `span` in right ascension (bottom-left minus bottom-right corner, taken
// into 0 .. 2 pi): a quarter of it east (Left) or west (Right), within
// 0 .. 2 pi.
double StepRaLeft(double ra, double span);
double StepRaRight(double ra, double span);
// The span from the right ascensions at the two bottom corners.
double RaSpan(double raBottomLeft, double raBottomRight);

// One row of the object picker: the name column, the magnitude column, the
// tag it sorts by (magnitude x 100, brightest first) and the identity
// (type 1 click point, 2 star, 3 body, 4 deep-sky, 5 satellite; index).
struct sPickRow {
    std::string name;
    std::string mag;
    int tag = 0;
    int type = 0;
    int index = 0;
};

struct sPickSources {
    const TStar* star = nullptr;
    const TNebula* nebula = nullptr;
    const TConstellation* cons = nullptr;
    sBodySet* bodies = nullptr;
    double mjd = 0; // the bodies are set to this instant for their magnitudes
};

// The rows for hit-test entries (type, index) in their order; entries of an
// unknown type or with a missing source are left out.
struct sHit {
    int type = 0;
    int index = 0;
};
std::vector<sPickRow> BuildPickRows(const std::vector<sHit>& hits, const sPickSources& src);

} // namespace pointer
