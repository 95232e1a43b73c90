#pragma once
// Chart tests draw one layer at a time: every display switch off, then the
// layer under test switched back on.
#include "render/atlas.h"

namespace orvtest {

// Milky Way, figures, deep sky, grid, star names, Bayer and Flamsteed
// labels off; the realistic look is left as it is.
inline void SwitchOffLayers(TAtlas& a)
{
    a.SetMilkyway(0);
    a.SetConstellation(0);
    a.SetNebula(0);
    a.SetGrid(0);
    a.SetStarName(0);
    a.SetBayer(0);
    a.SetFlamsteed(0);
}

} // namespace orvtest
