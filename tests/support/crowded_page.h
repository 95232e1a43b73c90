#pragma once
// A crowded field for the chart-page cap: `star` (a grid of StarGrid's, made
// around the window's start centre) drawn by an atlas of the window's chart
// size at `mjd`, with the page facts of that view.
#include "session/chart_page.h"
#include "catalog/star.h"
#include "render/atlas.h"
#include "render/chart_view.h"

#include <memory>

namespace orvtest {

struct sCrowdedPage {
    std::unique_ptr<TAtlas> atlas;
    sChartPageInfo info;
};

inline sCrowdedPage CrowdedPage(TStar& star, double mjd)
{
    sCrowdedPage p{std::make_unique<TAtlas>(1, 476, 499), {}};
    p.atlas->star = &star;
    p.atlas->SetChar(0);
    p.atlas->SetFont("Arial");
    p.atlas->SetWidth(476);
    p.atlas->SetHeight(499);
    p.atlas->SetMJD(mjd);
    p.info = AtlasPageInfo(*p.atlas);
    p.info.ra = sChartView::kStartRa;
    p.info.dec = 0;
    return p;
}

} // namespace orvtest
