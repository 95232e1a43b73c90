#pragma once
// What the chart kinds of "orvane3 render" share: the parsed arguments, the
// instant, the place, the working folder and the output file.
#include <string>
#include <vector>

#include "session/chart_page.h"
#include "cli/cli_common.h"

class TAtlas;
class THayami;

namespace cli {

struct sRenderJob {
    std::string who; // "render atlas", for failure lines
    opt::Args args;
    double mjd = 0;
    opt::sPlaceArgs place;
    std::string workDir;
    std::string out;
    // Pages (.pdf, .svg): paper and orientation; every chart file: the look.
    sPageFormat format;
    eChartLook look = eChartLook::Screen;

    int Fail(int status, const std::string& msg) const;
    // Checks the drawing platform and loads the working folder's catalogues.
    bool Prepare(const GuiScope& gui, bool wantNebula, sCatalogues& cat, std::string& err) const;
    // Writes the picture; the exit status.
    int Write(const TDIB& dib, int w, int h) const;
    // Completes the page facts of a chart (look, place name, zone) and
    // writes the chart file by the extension of --out; the exit status.
    int WriteChart(TAtlas& atlas, sChartPageInfo info) const;
    int WriteChart(THayami& hay, sChartPageInfo info) const;
    void CompleteInfo(sChartPageInfo& info) const;
    // Hands an atlas the catalogues and the bodies and sets it to the
    // job's place and instant, in the window's English font.
    void SetUpAtlas(TAtlas& atlas, const sCatalogues& cat, Bodies& bodies) const;
};

int RenderPlanisphere(const sRenderJob& job); // cli_render_planisphere.cpp
int RenderPicture(const sRenderJob& job);     // cli_render_picture.cpp
// The finder-chart book reads its own options (cli_render_finder.cpp).
int RenderFinder(const opt::sProgramArgs& prog, const std::vector<std::string>& args);

} // namespace cli
