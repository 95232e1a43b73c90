// Sun, Moon, planets and Galilean satellites. Not drawn yet: the layer is a
// no-op for now.
#include "render/atlas.h"

void TAtlas::DrawPlanet(int, int) {}
