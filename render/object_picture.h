#pragma once
// The object picture of the main window: a 93 x 75 surface with the north
// mark and the chosen object drawn by the atlas at (45, 37).
#include "catalog/object_id.h"

class TAtlas;
class TDIB;
class TStar;
class TOrbitCatalogue;

constexpr int kObjPictureW = 93;
constexpr int kObjPictureH = 75;

// Clears `pic` (created at 93 x 75 with the atlas palette) to black, draws
// the north mark and "N", then the object with the atlas's picture
// operations at the atlas's time and place: a click point (nothing more), a
// star record, a body 0..9, a deep-sky record, a satellite 11..14 (Jupiter
// with its satellites), an imported minor planet (a small disc) or comet (a
// coma with a short tail pointing away from the Sun) of `orbits`. Unknown
// objects leave just the north mark.
void DrawObjectPicture(TAtlas& atlas, TDIB& pic, const TStar* star, sObjectId id, int realistic,
                       const TOrbitCatalogue* orbits = nullptr);
