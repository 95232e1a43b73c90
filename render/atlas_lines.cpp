// Constellation figures and names, celestial equator, ecliptic and the
// coordinate grid. Not drawn yet: each layer is a no-op for now.
#include "render/atlas.h"

void TAtlas::DrawConstellation(int) {}
void TAtlas::DrawEquator(int) {}
void TAtlas::DrawEcliptic(int) {}
void TAtlas::DrawGrid(int) {}
void TAtlas::DrawConstellationNam(int) {}
