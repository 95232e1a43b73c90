// The object picture: north mark, then the object at the picture's centre
// at the fixed scale of its kind.
#include "render/object_picture.h"

#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodies.h"
#include "ephem/orbit_store.h"
#include "platform/constants.h"
#include "render/atlas.h"
#include "render/atlas_palette.h"
#include "render/dib.h"

#include <cmath>

namespace {

constexpr int kDesignCx = 45, kDesignCy = 37;
// Pixels per radian of each body's picture (Uranus, Neptune, Pluto: a
// radius in pixels).
constexpr double kBodyScale[10] = {1100000, 250000, 700000, 300000, 300000, 15, 15, 15, 6000, 6000};
constexpr double kGalileanScale = 20000;
constexpr float kNebulaFraction = 0.8f;

// The direction on the picture, as a unit step, that points away from the
// Sun seen from (ra, dec) (J2000); false when the Sun is unknown or at the
// very place.
bool AntiSunDirection(TAtlas& atlas, double ra, double dec, double& dx, double& dy)
{
    double sr = 0, sd = 0;
    if (!atlas.BodyPosition(BODY_SUN, &sr, &sd))
        return false;
    const double c[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const double sun[3] = {std::cos(sd) * std::cos(sr), std::cos(sd) * std::sin(sr), std::sin(sd)};
    const double along = sun[0] * c[0] + sun[1] * c[1] + sun[2] * c[2];
    double t[3], len = 0;
    for (int k = 0; k < 3; ++k) {
        t[k] = sun[k] - along * c[k];
        len += t[k] * t[k];
    }
    len = std::sqrt(len);
    if (len < 1e-9)
        return false;
    // A point a little away from the Sun, projected about the body.
    constexpr double kStep = 1e-3;
    double p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = c[k] - kStep * t[k] / len;
    const double pra = std::atan2(p[1], p[0]);
    const double pdec = std::atan2(p[2], std::hypot(p[0], p[1]));
    double px = 0, py = 0;
    if (!atlas.Projection(atlas.GetProjection(), pra, pdec, ra, dec, &px, &py))
        return false;
    const double n = std::hypot(px, py);
    if (n <= 0)
        return false;
    dx = px / n;
    dy = py / n;
    return true;
}

// An imported body: a small disc for a minor planet; for a comet a coma
// and a short tail away from the Sun.
void DrawOrbitPic(TAtlas& atlas, plat::Dc* dc, const TOrbitCatalogue& orbits, sObjectId id, int cx,
                  int cy)
{
    if (id.index < 0 || static_cast<std::size_t>(id.index) >= orbits.Count())
        return;
    const sOrbit o = orbits.Get(static_cast<std::size_t>(id.index));
    const bool comet = o.kind == eOrbitKind::Comet;
    if (comet != (id.kind == eObjKind::Comet))
        return;
    const TDraw& d = atlas.draw;
    if (!comet) {
        const TDrawScope penScope(atlas.draw, dc, 0, 1, Pal(ePal::Silver), Pal(ePal::Grey));
        dc->Ellipse(cx - d.Px(3), cy - d.Px(3), cx + d.Px(3), cy + d.Px(3));
        return;
    }
    sBodySnapshot s;
    double dx = 0, dy = 0;
    if (OrbitPlace(o, atlas.mjd.GetMJD(), s)) {
        double ra = 0, dec = 0;
        atlas.mjd.Epoch(s.ra, s.dec, kJ2000, 0, 0, ra, dec);
        if (AntiSunDirection(atlas, ra, dec, dx, dy)) {
            const TDrawScope penScope(atlas.draw, dc, 0, 1, Pal(ePal::Grey), Pal(ePal::Grey));
            const double len = d.Px(30);
            for (int k = -2; k <= 2; ++k) {
                // A fan of five lines a few degrees apart.
                const double a = k * 4 * kDeg;
                const double ux = dx * std::cos(a) - dy * std::sin(a);
                const double uy = dx * std::sin(a) + dy * std::cos(a);
                dc->MoveTo(cx, cy);
                dc->LineTo(cx + TAtlas::ToPixel(ux * len * (1 - 0.1 * std::abs(k))),
                           cy + TAtlas::ToPixel(uy * len * (1 - 0.1 * std::abs(k))));
            }
        }
    }
    const TDrawScope penScope(atlas.draw, dc, 0, 1, Pal(ePal::White), Pal(ePal::Silver));
    dc->Ellipse(cx - d.Px(4), cy - d.Px(4), cx + d.Px(4), cy + d.Px(4));
}

} // namespace

void DrawObjectPicture(TAtlas& atlas, TDIB& pic, const TStar* star, sObjectId id, int realistic,
                       const TOrbitCatalogue* orbits)
{
    const int index = id.index;
    plat::Dc* dc = pic.hdc;
    if (!dc || !pic.bits)
        return;
    pic.FillIdx(pic.Col2Idx(Pal(ePal::Black)));
    // The picture is drawn at the atlas's pixel ratio: `pic` is its design
    // size times the ratio.
    const TDraw& d = atlas.draw;
    const double ratio = d.ratio;
    const int cx = d.Px(kDesignCx), cy = d.Px(kDesignCy);
    const int picW = d.Px(kObjPictureW), picH = d.Px(kObjPictureH);

    // North mark.
    {
        const TDrawScope penScope(atlas.draw, dc, 0, 1, Pal(ePal::Maroon), Pal(ePal::Maroon));
        dc->MoveTo(d.Px(81), d.Px(25));
        dc->LineTo(d.Px(84), d.Px(15));
        dc->LineTo(d.Px(84), d.Px(35));
    }
    {
        const TTextScope fontScope(atlas.draw, dc, "Arial", 8, 4, 0);
        int oldBk = dc->SetBkMode(plat::BkTransparent);
        dc->SetTextColor(Pal(ePal::Maroon));
        dc->TextOut(d.Px(80), d.Px(5), "N", 1);
        dc->SetBkMode(oldBk);
    }

    switch (id.kind) {
    case eObjKind::Star:
        if (star && index >= 0 && index < star->count)
            atlas.DrawStarPic(dc, realistic, cx, cy, star->Record(index).spect);
        break;
    case eObjKind::Body: {
        if (index < 0 || index > 9)
            break;
        const double sc = kBodyScale[index] * ratio;
        switch (index) {
        case BODY_MERCURY: atlas.DrawMercuryPic(dc, realistic, cx, cy, sc); break;
        case BODY_VENUS: atlas.DrawVenusPic(dc, realistic, cx, cy, sc); break;
        case BODY_MARS: atlas.DrawMarsPic(dc, realistic, cx, cy, sc); break;
        case BODY_JUPITER: atlas.DrawJupiterPic(dc, realistic, cx, cy, sc); break;
        case BODY_SATURN: atlas.DrawSaturnPic(dc, realistic, cx, cy, sc); break;
        case BODY_URANUS: atlas.DrawUranusPic(dc, realistic, cx, cy, sc); break;
        case BODY_NEPTUNE: atlas.DrawNeptunePic(dc, realistic, cx, cy, sc); break;
        case BODY_PLUTO: atlas.DrawPlutoPic(dc, realistic, cx, cy, sc); break;
        case BODY_SUN: {
            atlas.DrawSunPic(dc, realistic, cx, cy, sc);
            // The Moon at its offset from the Sun: an eclipse shows.
            double sr, sd, mr, md, px, py;
            if (atlas.BodyPosition(BODY_SUN, &sr, &sd) && atlas.BodyPosition(BODY_MOON, &mr, &md) &&
                atlas.Projection(atlas.GetProjection(), mr, md, sr, sd, &px, &py))
                atlas.DrawMoonDisc(dc, realistic, TAtlas::ToPixel(sc * px + cx),
                                   TAtlas::ToPixel(sc * py + cy), sc, picW, picH);
            break;
        }
        default: {
            atlas.DrawMoonDisc(dc, realistic, cx, cy, sc, picW, picH);
            // The Earth's shadow, from the Moon's position seen from the place.
            TMoon* moon = static_cast<TMoon*>(atlas.body[BODY_MOON]);
            if (!moon)
                break;
            const double t = atlas.mjd.GetMJD();
            moon->SetMjd(t);
            double tr, td, dist;
            atlas.location.Parallax(t, moon->Ra, moon->Dec, moon->DeltaKm, tr, td, dist);
            atlas.DrawMoonPic(dc, realistic, cx, cy, tr, td, sc, picW, picH);
            break;
        }
        }
        break;
    }
    case eObjKind::DeepSky:
        if (atlas.nebulaCat && index >= 0 && index < atlas.nebulaCat->count)
            atlas.DrawNebulaPic(dc, index, kNebulaFraction, picH, picW);
        break;
    case eObjKind::Satellite:
        atlas.DrawGalileanPic(dc, realistic, cx, cy, kGalileanScale * ratio);
        break;
    case eObjKind::Comet:
    case eObjKind::MinorPlanet:
        if (orbits)
            DrawOrbitPic(atlas, dc, *orbits, id, cx, cy);
        break;
    default: break;
    }
}
