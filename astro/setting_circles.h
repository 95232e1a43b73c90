#pragma once
// Setting circles: what the right-ascension and declination circles of an
// equatorial mount must read for the telescope to point at a target, worked
// out from the readings the user took on reference stars.
//
// With no reference star nothing is known. With one, the polar axis is taken
// to point at the celestial pole and only the zero of the right-ascension
// circle is found. With two or more, every pair of stars gives where the
// mount's polar axis points in the sky and where the celestial pole lies in
// the circles' own coordinates; the pairs are averaged and the target is
// carried through the two poles, so a mount that is not polar-aligned still
// works.
//
// Plain arithmetic: the navigation dialog and "orvane3 circles" share it.
#include <string>
#include <vector>

class TLocation;

namespace circles {

constexpr int kMaxStars = 10;

// One reference star: where the telescope pointed in the sky when the
// circles were read (apparent position of date, refraction included,
// radians), the two circle readings (radians) and the moment (MJD, UT).
struct sRefStar {
    double ra = 0, dc = 0;
    double circRa = 0, circDc = 0;
    double mjd = 0;
};

enum class Mode { None, Sync, TwoPole };

// The expected readings. `valid` is false with no reference star and when
// the stars give no usable result (two of them at the same place in the sky
// or on the circles, or a result that is not a finite number).
struct sReading {
    Mode mode = Mode::None;
    bool valid = false;
    double ra = 0; // right-ascension circle, 0 <= ra < 2 pi
    double dc = 0; // declination circle
};

// Where the telescope points when a body at (ra, dc) of date is centred:
// the position lifted by refraction as the observer at `loc` sees it at mjd.
void ApparentPosition(const TLocation& loc, double mjd, double ra, double dc, double& ra2,
                      double& dc2);

// True when two directions are one place for the reference stars: closer
// than a fraction of an arcsecond (a stored position and one worked out
// again from the same target differ by rounding only).
bool SamePlace(double ra1, double dc1, double ra2, double dc2);

// The readings for a target at (tgtRa, tgtDc) of date at curMjd: the
// target is taken at its apparent position, as the stars were. The stars
// are taken in their order; at most kMaxStars are used.
sReading CalcCircles(const std::vector<sRefStar>& stars, const TLocation& loc, double tgtRa,
                     double tgtDc, double curMjd);

// The dialog's texts (bytes in the Western code page, degree mark 0xB0):
// "12h59m" or "--h--m"; "+38.78°", "-5.20°" or "+--.--°".
std::string RaText(const sReading& r);
std::string DcText(const sReading& r);
// "[SynchronizePolarAxis]" with one reference star, else "".
std::string ModeText(int starCount);
// "none", "sync" or "two-pole".
const char* ModeName(Mode m);

} // namespace circles
