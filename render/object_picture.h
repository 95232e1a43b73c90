#pragma once
// The object picture of the main window: a 93 x 75 surface with the north
// mark and the chosen object drawn by the atlas at (45, 37).
class TAtlas;
class TDIB;
class TStar;

constexpr int kObjPictureW = 93;
constexpr int kObjPictureH = 75;

// Clears `pic` (created at 93 x 75 with the atlas palette) to black, draws
// the north mark and "N", then the object (type, index) with the atlas's
// picture operations at the atlas's time and place: 1 click point (nothing
// more), 2 star record, 3 body 0..9, 4 deep-sky record, 5 satellite 11..14
// (Jupiter with its satellites). Unknown objects leave just the north mark.
void DrawObjectPicture(TAtlas& atlas, TDIB& pic, const TStar* star, int type, int index,
                       int realistic);
