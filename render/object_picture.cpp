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

constexpr int kCx = 45, kCy = 37;
// Pixels per radian of each body's picture (Uranus, Neptune, Pluto: a
// radius in pixels).
constexpr double kBodyScale[10] = {1100000, 250000, 700000, 300000, 300000, 15, 15, 15, 6000, 6000};
constexpr double kGalileanScale = 20000;
constexpr float kNebulaFraction = 0.8f;

} // namespace

void DrawObjectPicture(TAtlas& atlas, TDIB& pic, const TStar* star, int type, int index, int realistic)
{
    plat::Dc* dc = pic.hdc;
    if (!dc || !pic.bits)
        return;
    pic.FillIdx(pic.Col2Idx(Pal(ePal::Black)));

    // North mark.
    {
        const TDrawScope penScope(atlas.draw, dc, 0, 1, Pal(ePal::Maroon), Pal(ePal::Maroon));
        dc->MoveTo(81, 25);
        dc->LineTo(84, 15);
        dc->LineTo(84, 35);
    }
    {
        const TTextScope fontScope(atlas.draw, dc, "Arial", 8, 4, 0);
        int oldBk = dc->SetBkMode(plat::BkTransparent);
        dc->SetTextColor(Pal(ePal::Maroon));
        dc->TextOut(80, 5, "N", 1);
        dc->SetBkMode(oldBk);
    }

    switch (type) {
    case 2:
        if (star && index >= 0 && index < star->count)
            atlas.DrawStarPic(dc, realistic, kCx, kCy, star->Record(index).spect);
        break;
    case 3: {
        if (index < 0 || index > 9)
            break;
        const double sc = kBodyScale[index];
        switch (index) {
        case BODY_MERCURY: atlas.DrawMercuryPic(dc, realistic, kCx, kCy, sc); break;
        case BODY_VENUS: atlas.DrawVenusPic(dc, realistic, kCx, kCy, sc); break;
        case BODY_MARS: atlas.DrawMarsPic(dc, realistic, kCx, kCy, sc); break;
        case BODY_JUPITER: atlas.DrawJupiterPic(dc, realistic, kCx, kCy, sc); break;
        case BODY_SATURN: atlas.DrawSaturnPic(dc, realistic, kCx, kCy, sc); break;
        case BODY_URANUS: atlas.DrawUranusPic(dc, realistic, kCx, kCy, sc); break;
        case BODY_NEPTUNE: atlas.DrawNeptunePic(dc, realistic, kCx, kCy, sc); break;
        case BODY_PLUTO: atlas.DrawPlutoPic(dc, realistic, kCx, kCy, sc); break;
        case BODY_SUN: {
            atlas.DrawSunPic(dc, realistic, kCx, kCy, sc);
            // The Moon at its offset from the Sun: an eclipse shows.
            double sr, sd, mr, md, px, py;
            if (atlas.BodyPosition(BODY_SUN, &sr, &sd) && atlas.BodyPosition(BODY_MOON, &mr, &md) &&
                atlas.Projection(atlas.GetProjection(), mr, md, sr, sd, &px, &py))
                atlas.DrawMoonDisc(dc, realistic, TAtlas::ToPixel(sc * px + kCx),
                                   TAtlas::ToPixel(sc * py + kCy), sc, kObjPictureW, kObjPictureH);
            break;
        }
        default: {
            atlas.DrawMoonDisc(dc, realistic, kCx, kCy, sc, kObjPictureW, kObjPictureH);
            // The Earth's shadow, from the Moon's position seen from the place.
            TMoon* moon = static_cast<TMoon*>(atlas.body[BODY_MOON]);
            if (!moon)
                break;
            const double t = atlas.mjd.GetMJD();
            moon->SetMjd(t);
            double tr, td, dist;
            atlas.location.Parallax(t, moon->Ra, moon->Dec, moon->DeltaKm, tr, td, dist);
            atlas.DrawMoonPic(dc, realistic, kCx, kCy, tr, td, sc, kObjPictureW, kObjPictureH);
            break;
        }
        }
        break;
    }
    case 4:
        if (atlas.nebulaCat && index >= 0 && index < atlas.nebulaCat->count)
            atlas.DrawNebulaPic(dc, index, kNebulaFraction, kObjPictureH, kObjPictureW);
        break;
    case 5:
        atlas.DrawGalileanPic(dc, realistic, kCx, kCy, kGalileanScale);
        break;
    default: break;
    }
}
