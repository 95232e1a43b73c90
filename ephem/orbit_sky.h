#pragma once
// The imported comets and minor planets as a chart shows them at one
// instant: the bodies brighter than the chart's limit, with their apparent
// places. A body is ruled out first by the brightest magnitude it can ever
// reach (known from its elements alone, worked out once per catalogue),
// then by its distances without light time, and only the rest get the full
// apparent place. The work done for an instant is kept: a chart that pans
// or zooms at the same instant computes nothing again, and a fainter limit
// computes only the bodies it adds. A new instant starts afresh.
#include "ephem/orbit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TOrbitCatalogue;

// One body to show.
struct sOrbitSpot {
    std::uint32_t index = 0; // in the catalogue
    eOrbitKind kind = eOrbitKind::MinorPlanet;
    double mag = 0;
    double ra = 0, dec = 0; // geocentric apparent place of date, radians
    double deltaKm = 0;     // distance from the Earth
};

class TOrbitSky {
public:
    // The bodies of `cat` brighter than `limit` at the instant `mjd`, in
    // no particular order (valid until the next call). None for no
    // catalogue. A catalogue is known again by its address, size and last
    // import; another one starts afresh.
    const std::vector<sOrbitSpot>& Brighter(const TOrbitCatalogue* cat, double mjd, double limit);
    // The Sun's apparent place of date at the last instant (radians).
    double SunRa() const { return sunRa_; }
    double SunDec() const { return sunDec_; }
    // Positions worked out so far, first looks and full places together (a
    // repeated request adds none).
    std::size_t Solved() const { return solved_; }

private:
    void TakeCatalogue(const TOrbitCatalogue* cat);
    void StartInstant(double mjd);
    // How many bodies of the brightness order can be brighter than `limit`.
    std::size_t Reachable(double limit) const;

    struct sSeen {
        std::uint32_t index;
        float rough;        // magnitude without light time (infinite: no place)
        std::int32_t place; // in places_, -1 not yet worked out, -2 no place
    };
    const TOrbitCatalogue* cat_ = nullptr;
    std::size_t catCount_ = 0;
    std::uint64_t catSequence_ = 0;
public:
    // The bodies by the brightest magnitude they can reach, in bins of a
    // tenth of a magnitude (counting sort): bin b holds order[start[b] ..
    // start[b + 1]). Worked out once per catalogue and shared by every
    // chart showing it.
    struct sOrder {
        const TOrbitCatalogue* cat = nullptr;
        std::size_t count = 0;
        std::uint64_t sequence = 0;
        std::vector<std::uint32_t> order;
        std::vector<std::size_t> start;
    };

private:
    std::shared_ptr<const sOrder> order_;

    bool haveInstant_ = false;
    double mjd_ = 0;
    sOrbitInstant at_;
    double sunRa_ = 0, sunDec_ = 0;
    std::size_t looked_ = 0; // bodies of order_ given a first look at this instant
    std::vector<sSeen> seen_;
    std::vector<sOrbitSpot> places_;
    std::vector<sOrbitSpot> shown_;
    std::size_t solved_ = 0;
};

// A point `step` radians from (ra, dec) along the great circle from the
// Sun (sunRa, sunDec) through it, on the side away from the Sun: where a
// comet's tail points on the sky. False when the two places coincide or
// are opposite (no direction).
bool AwayFromSun(double ra, double dec, double sunRa, double sunDec, double step, double& ra2,
                 double& dec2);
