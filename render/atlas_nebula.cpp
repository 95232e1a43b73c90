// Deep-sky outlines, symbols and labels. Not drawn yet: each layer is a
// no-op for now.
#include "render/atlas.h"

void TAtlas::DrawNebulaOutline(int) {}
void TAtlas::DrawNebula(int) {}
