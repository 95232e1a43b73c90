// The object picture: north mark, then the object at the picture's centre
// at the fixed scale of its kind.
#include "render/object_picture.h"

#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodies.h"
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

} // namespace

void DrawObjectPicture(TAtlas& atlas, TDIB& pic, const TStar* star, sObjectId id, int realistic)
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
    default: break;
    }
}
