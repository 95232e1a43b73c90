/*
 * Picks the imported comets and minor planets a chart shows at one instant, ruling bodies out in
 * three stages of rising cost. OrderOf sorts the catalogue once by the brightest magnitude each
 * body can ever reach, and Reachable turns a limit into a prefix of that order. Brighter gives
 * each body in the prefix a first look without light time, and a full place only when that look
 * comes within kRoughMargin of the limit. looked_, seen_ and places_ hold the work for the current
 * catalogue and instant; a change of either starts that work over.
 */
#include "ephem/orbit_sky.h"

#include "ephem/orbit_store.h"
#include "ephem/planet.h"
#include "platform/constants.h"

#include <algorithm>
#include <cmath>

namespace {

// Brightness bins: a tenth of a magnitude from -10 to +40; brighter bounds
// (and bodies without one) fall in the first, fainter ones in the last.
constexpr double kBinLow = -10;
constexpr int kBins = 500;

// Bin of a magnitude is (mag + 10) * 10 rounded down, so 5.37 gives 153; NaN and anything at or
// below -10 give 0, and 39.9 or fainter give 499.
int BinOf(double mag)
{
    if (!(mag > kBinLow))
        return 0;
    const double b = std::floor((mag - kBinLow) * 10);
    return b >= kBins - 1 ? kBins - 1 : static_cast<int>(b);
}

// The first look leaves out light time; it moves a body's magnitude by far
// less than this.
constexpr double kRoughMargin = 0.1;

} // namespace

namespace {

// The brightness order of `cat`, made when no chart holds it yet.
std::shared_ptr<const TOrbitSky::sOrder> OrderOf(const TOrbitCatalogue* cat)
{
    // Held only weakly, so the order lives only while some chart's order_ holds it. It is reused
    // only for the same catalogue address, size and last import sequence.
    static std::weak_ptr<const TOrbitSky::sOrder> last;
    if (auto held = last.lock();
        held && held->cat == cat && held->count == cat->Count() && held->sequence == cat->LastSequence())
        return held;
    auto made = std::make_shared<TOrbitSky::sOrder>();
    made->cat = cat;
    made->count = cat->Count();
    made->sequence = cat->LastSequence();
    made->start.assign(kBins + 1, 0);
    // Bodies that can never be shown (no magnitude, unusable elements) are
    // left out of the order.
    std::vector<std::uint16_t> bin(made->count);
    std::vector<std::size_t> count(kBins, 0);
    std::size_t kept = 0;
    // bin[k] = kBins marks a body left out; every other body is counted into its bin.
    for (std::size_t k = 0; k < made->count; ++k) {
        const double m = OrbitBrightestMagnitude(cat->Elements(k));
        if (m == HUGE_VAL) {
            bin[k] = kBins;
            continue;
        }
        bin[k] = static_cast<std::uint16_t>(BinOf(m));
        ++count[bin[k]];
        ++kept;
    }
    // Prefix sums: start[b] is where bin b begins and start[kBins] equals kept. With counts 3, 0,
    // 2 the starts are 0, 3, 3, 5.
    for (int b = 0; b < kBins; ++b)
        made->start[b + 1] = made->start[b] + count[b];
    made->order.resize(kept);
    // next[b] is the next free slot of bin b; filling in index order keeps each bin in catalogue
    // order.
    std::vector<std::size_t> next(made->start.begin(), made->start.end() - 1);
    for (std::size_t k = 0; k < made->count; ++k)
        if (bin[k] < kBins)
            made->order[next[bin[k]]++] = static_cast<std::uint32_t>(k);
    last = made;
    return made;
}

} // namespace

void TOrbitSky::TakeCatalogue(const TOrbitCatalogue* cat)
{
    cat_ = cat;
    catCount_ = cat ? cat->Count() : 0;
    catSequence_ = cat ? cat->LastSequence() : 0;
    haveInstant_ = false;
    // haveInstant_ was cleared above, so the next Brighter call runs StartInstant and drops the
    // old catalogue's looks and places.
    order_ = cat ? OrderOf(cat) : nullptr;
}

void TOrbitSky::StartInstant(double mjd)
{
    haveInstant_ = true;
    mjd_ = mjd;
    MakeOrbitInstant(mjd, at_);
    double eps;
    // The Sun's ecliptic latitude is taken as zero, so its equatorial place follows from its
    // longitude in at_ and the mean obliquity alone. The day count uses the same offset as
    // TPlanet::body_cir.
    TPlanet::obliquity(mjd - 15019.5, eps);
    const double sl = std::sin(at_.sunLon), cl = std::cos(at_.sunLon);
    sunRa_ = std::atan2(sl * std::cos(eps), cl);
    if (sunRa_ < 0)
        sunRa_ += kTwoPi;
    sunDec_ = std::asin(std::clamp(sl * std::sin(eps), -1.0, 1.0));
    // Every look and place depends on the instant, so all are dropped here, while solved_ keeps
    // counting.
    looked_ = 0;
    seen_.clear();
    places_.clear();
}

std::size_t TOrbitSky::Reachable(double limit) const
{
    if (std::isnan(limit))
        return 0;
    // Counts the bodies in the limit's bin and all before it. A limit of 12.0 falls in bin 220 and
    // reaches start[221], so bodies whose bound lies in [12.0, 12.1) are looked at too.
    return order_ ? order_->start[BinOf(limit) + 1] : 0;
}

const std::vector<sOrbitSpot>& TOrbitSky::Brighter(const TOrbitCatalogue* cat, double mjd,
                                                   double limit)
{
    shown_.clear();
    // Compared by address, size and last import sequence, as TakeCatalogue recorded them.
    if (cat != cat_ || (cat && (cat->Count() != catCount_ || cat->LastSequence() != catSequence_)))
        TakeCatalogue(cat);
    if (!cat || !std::isfinite(mjd) || std::isnan(limit))
        return shown_;
    if (!haveInstant_ || mjd != mjd_)
        StartInstant(mjd);

    // First looks for the bodies the limit adds.
    const std::size_t reach = Reachable(limit);
    // looked_ only grows at one instant, so a fainter limit looks only at bodies past the earlier
    // reach, and a brighter one looks at none.
    for (; looked_ < reach; ++looked_) {
        const std::uint32_t k = order_->order[looked_];
        const sOrbit o = cat->Elements(k);
        double r, delta;
        // A body whose distances cannot be found keeps an infinite rough magnitude. That value
        // never passes the test below, so the body never gets a full place.
        float rough = HUGE_VALF;
        if (OrbitDistances(o, at_, r, delta))
            rough = static_cast<float>(OrbitMagnitudeBound(o, r, delta));
        ++solved_;
        seen_.push_back({k, rough, -1});
    }
    // Full places for those the first look keeps.
    for (sSeen& s : seen_) {
        // Pending bodies are tested again on every call, so one ruled out under a bright limit
        // gets its place once a fainter limit admits it. -2 marks a failed place, which is never
        // tried again.
        if (s.place == -1 && s.rough < limit + kRoughMargin) {
            const sOrbit o = cat->Elements(s.index);
            sBodySnapshot b;
            ++solved_;
            if (!OrbitPlace(o, at_, b)) {
                s.place = -2;
                continue;
            }
            sOrbitSpot spot;
            spot.index = s.index;
            spot.kind = o.kind;
            spot.mag = b.mag;
            spot.ra = b.ra;
            spot.dec = b.dec;
            spot.deltaKm = b.deltaKm;
            s.place = static_cast<std::int32_t>(places_.size());
            places_.push_back(spot);
        }
    }
    // places_ may hold bodies fainter than the limit, kept by the rough margin or by an earlier
    // fainter limit; only those strictly brighter are shown.
    for (const sOrbitSpot& p : places_)
        if (p.mag < limit)
            shown_.push_back(p);
    return shown_;
}

bool AwayFromSun(double ra, double dec, double sunRa, double sunDec, double step, double& ra2,
                 double& dec2)
{
    // c and s are the unit vectors of the point and the Sun. t is minus s with its part along c
    // removed, which is the tangent at c pointing away from the Sun.
    const double c[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const double s[3] = {std::cos(sunDec) * std::cos(sunRa), std::cos(sunDec) * std::sin(sunRa),
                         std::sin(sunDec)};
    const double cs = c[0] * s[0] + c[1] * s[1] + c[2] * s[2];
    // The direction away from the Sun in the sky's plane at the point.
    double t[3], n = 0;
    for (int k = 0; k < 3; ++k) {
        t[k] = c[k] * cs - s[k];
        n += t[k] * t[k];
    }
    n = std::sqrt(n);
    // A length near zero means the point and the Sun are the same or opposite, and then no
    // direction exists.
    if (!(n > 1e-9))
        return false;
    double p[3];
    // c and t/n are perpendicular unit vectors, so p stays on the unit sphere; a step of 0 gives
    // the point itself.
    for (int k = 0; k < 3; ++k)
        p[k] = c[k] * std::cos(step) + t[k] / n * std::sin(step);
    ra2 = std::atan2(p[1], p[0]);
    if (ra2 < 0)
        ra2 += kTwoPi;
    // atan2 with the equatorial length keeps dec accurate near the poles, where asin of p[2] would
    // lose precision.
    dec2 = std::atan2(p[2], std::hypot(p[0], p[1]));
    return true;
}
