// Star names and user objects. Not drawn yet: each layer is a no-op for now.
#include "render/atlas.h"

void TAtlas::DrawStarNam(int) {}
void TAtlas::DrawOption(int) {}
