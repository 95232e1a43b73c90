// The imported comets and minor planets on the atlas: the bodies brighter
// than the star layer's limit at the chart's instant, each at its place
// seen from the observing place, a comet's tail away from the Sun, and the
// names under the marks when the name switch is on.
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "render/orbit_marks.h"

#include "astro/mjd.h"
#include "ephem/orbit_sky.h"
#include "ephem/orbit_store.h"
#include "platform/constants.h"

#include <cmath>

namespace {
// How far along the sky a comet's tail direction is taken (radians).
constexpr double kTailStep = 1e-3;
} // namespace

const std::vector<sOrbitSpot>* TAtlas::ShownOrbits()
{
    if (!orbits_ || orbits_->Count() == 0)
        return nullptr;
    if (!orbitSky_)
        orbitSky_ = std::make_unique<TOrbitSky>();
    int T[13], L;
    StarThresholds(T, &L);
    return &orbitSky_->Brighter(orbits_, mjd.GetMJD(), L / 100.0);
}

bool TAtlas::OrbitSpotOnChart(const sOrbitSpot& s, double t, double cosReach, double& r3,
                              double& d3, double& x, double& y)
{
    // Places of date farther from the centre than the chart's corners (and
    // a degree for precession and parallax) are passed over at once.
    if (std::sin(s.dec) * std::sin(dec) + std::cos(s.dec) * std::cos(dec) * std::cos(s.ra - ra) <
        cosReach)
        return false;
    double r2, d2, dist;
    mjd.Epoch(s.ra, s.dec, kJ2000, 0, 0, r2, d2);
    location.Parallax(t, r2, d2, s.deltaKm, r3, d3, dist);
    return Projection(projection, r3, d3, ra, dec, &x, &y);
}

void TAtlas::DrawOrbits(int names)
{
    plat::Dc* dc = dib.hdc;
    if (!dc)
        return;
    const std::vector<sOrbitSpot>* shown = ShownOrbits();
    if (!shown || shown->empty())
        return;
    const std::vector<sOrbitSpot>& spots = *shown;
    const double t = mjd.GetMJD();
    const int W = width, H = height, ps = PixelScale();
    const int margin = draw.Px(16);
    // The Sun in the chart's frame, for the tails.
    double sunRa, sunDec;
    mjd.Epoch(orbitSky_->SunRa(), orbitSky_->SunDec(), kJ2000, 0, 0, sunRa, sunDec);
    if (names == 1) {
        draw.TextStart(dc, font, sizeName, 4, 0);
        dc->SetTextColor(Pal(ePal::Label));
        dc->SetBkMode(plat::BkTransparent);
    }
    const double reach = std::hypot(W, H) / 2.0 / ps + kPi / 180;
    const double cosReach = reach < kPi ? std::cos(reach) : -1;
    for (const sOrbitSpot& s : spots) {
        double r3, d3, x, y;
        if (!OrbitSpotOnChart(s, t, cosReach, r3, d3, x, y))
            continue;
        const double fx = ps * x + W / 2, fy = ps * y + H / 2;
        if (!(-margin < fx && fx < W + margin && -margin < fy && fy < H + margin))
            continue;
        const int X = ToPixel(fx), Y = ToPixel(fy);
        double tx = 0, ty = 0;
        double ra4, dec4, x4, y4;
        if (s.kind == eOrbitKind::Comet &&
            AwayFromSun(r3, d3, sunRa, sunDec, kTailStep, ra4, dec4) &&
            Projection(projection, ra4, dec4, ra, dec, &x4, &y4)) {
            tx = x4 - x;
            ty = y4 - y;
        }
        DrawOrbitMark(draw, dc, s.kind, X, Y, tx, ty,
                      Pal(s.kind == eOrbitKind::Comet ? ePal::Cyan : ePal::Yellow));
        if (names == 1) {
            const std::string text = OrbitLabelText(draw, orbits_->Name(s.index));
            if (!text.empty()) {
                const int n = static_cast<int>(text.size());
                const plat::Size sz = dc->GetTextExtent(text.c_str(), n);
                dc->TextOut(X - sz.cx / 2, Y + OrbitMarkRadius(draw) + draw.Px(2), text.c_str(), n);
            }
        }
    }
    if (names == 1)
        draw.TextEnd(dc);
}
