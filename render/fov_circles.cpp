// Field-of-view circles: true fields and labels (see fov_circles.h); the
// atlas layer that draws them is DrawFovCircles in atlas_names.cpp.
#include "render/fov_circles.h"

#include <cmath>
#include <cstdio>

double sEyepieceSet::TrueFieldDeg(std::size_t i) const
{
    // Written as !(x > 0) so that NaN is refused as well as zero and negative values.
    if (i >= eyepieces.size() || !(telescopeFocalMm > 0))
        return 0;
    // For example, 52 degrees x 25 mm / 1000 mm = 1.3 degrees.
    return eyepieces[i].apparentDeg * eyepieces[i].focalMm / telescopeFocalMm;
}

double sEyepieceSet::Magnification(std::size_t i) const
{
    if (i >= eyepieces.size() || !(eyepieces[i].focalMm > 0))
        return 0;
    // A 1000 mm telescope with a 25 mm eyepiece gives 40.
    return telescopeFocalMm / eyepieces[i].focalMm;
}

std::string sEyepieceSet::Problem() const
{
    // NaN and infinity fail isfinite; max itself is allowed.
    auto positive = [](double v, double max) { return std::isfinite(v) && v > 0 && v <= max; };
    if (!positive(telescopeFocalMm, 100000))
        return "the telescope's focal length must be 1..100000 mm";
    if (!positive(apertureMm, 10000))
        return "the telescope's aperture must be 1..10000 mm";
    for (std::size_t i = 0; i < eyepieces.size(); ++i) {
        // Messages number eyepieces from 1.
        const std::string n = "eyepiece " + std::to_string(i + 1);
        if (!positive(eyepieces[i].focalMm, 1000))
            return n + ": the focal length must be above 0 and at most 1000 mm";
        if (!positive(eyepieces[i].apparentDeg, 120))
            return n + ": the apparent field must be above 0 and at most 120 degrees";
        // Tested only after both values of the eyepiece passed. A 100 mm telescope with a 70 mm,
        // 100 degree eyepiece gives 70 degrees, which is refused.
        if (TrueFieldDeg(i) > 60)
            return n + ": the true field is over 60 degrees";
    }
    if (!positive(finderFieldDeg, 60))
        return "the finder's field must be above 0 and at most 60 degrees";
    for (double r : reflexRingsDeg)
        if (!positive(r, 60))
            return "a reflex ring must be above 0 and at most 60 degrees";
    // An empty string means the set can be used.
    return "";
}

std::string FovText(double deg)
{
    char buf[48];
    // NaN and negative values print as "0.00° (0')".
    if (!std::isfinite(deg) || deg < 0)
        deg = 0;
    // 12.3 gives "12°", 1.3 gives "1.3°", and 0.52 gives "0.52° (31')" because 0.52 x 60 = 31.2.
    if (deg >= 10)
        std::snprintf(buf, sizeof buf, "%.0f\xB0", deg);
    else if (deg >= 1)
        std::snprintf(buf, sizeof buf, "%.1f\xB0", deg);
    else
        std::snprintf(buf, sizeof buf, "%.2f\xB0 (%.0f')", deg, deg * 60);
    return buf;
}

namespace {

std::string Millimetres(double mm)
{
    char buf[32];
    // A value within 0.05 of a whole number drops its decimal: 24.97 gives "25 mm", 12.5 gives
    // "12.5 mm".
    if (std::fabs(mm - std::round(mm)) < 0.05)
        std::snprintf(buf, sizeof buf, "%.0f mm", mm);
    else
        std::snprintf(buf, sizeof buf, "%.1f mm", mm);
    return buf;
}

} // namespace

std::vector<sFovCircle> EyepieceCircles(const sEyepieceSet& set, int only)
{
    std::vector<sFovCircle> out;
    // An `only` outside the set, such as the default -1, selects every eyepiece.
    const bool one = only >= 0 && static_cast<std::size_t>(only) < set.eyepieces.size();
    for (std::size_t i = 0; i < set.eyepieces.size(); ++i) {
        if (one && i != static_cast<std::size_t>(only))
            continue;
        const double f = set.TrueFieldDeg(i);
        // A true field of 0, from a focal length that is not positive, adds no circle.
        if (f > 0)
            out.push_back({eFovKind::Eyepiece, f,
                           Millimetres(set.eyepieces[i].focalMm) + " " + FovText(f)});
    }
    return out;
}

std::vector<sFovCircle> FinderCircles(const sEyepieceSet& set)
{
    std::vector<sFovCircle> out;
    // A finder field or ring that is not positive is left out.
    if (set.finderFieldDeg > 0)
        out.push_back({eFovKind::Finder, set.finderFieldDeg, "Finder " + FovText(set.finderFieldDeg)});
    for (double r : set.reflexRingsDeg)
        if (r > 0)
            out.push_back({eFovKind::Reflex, r, "Ring " + FovText(r)});
    return out;
}
