#pragma once
// What the chart kinds of "orvane3 render" share: the parsed arguments, the
// instant, the place, the working folder and the output file.
#include <string>
#include <vector>

#include "session/chart_page.h"
#include "cli/cli_common.h"
#include "cli/cli_usage.h"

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
    // "--ratio R": device pixels per design pixel of a .png (1 .. 4).
    double ratio = 1;

    int Fail(int status, const std::string& msg) const;
    // Checks the drawing platform and loads the working folder's catalogues
    // into the sky.
    bool Prepare(const GuiScope& gui, bool wantNebula, sSky& sky, std::string& err) const;
    // Writes the picture; the exit status.
    int Write(const TDIB& dib, int w, int h) const;
    // Completes the page facts of a chart (look, place name, zone) and
    // writes the chart file by the extension of --out; the exit status.
    int WriteChart(TAtlas& atlas, sChartPageInfo info) const;
    int WriteChart(THayami& hay, sChartPageInfo info) const;
    void CompleteInfo(sChartPageInfo& info) const;
    // Hands an atlas the sky's catalogues and bodies and sets it to the
    // job's place and instant, in the window's English font.
    void SetUpAtlas(TAtlas& atlas, sSky& sky) const;
    // Reads the working folder's stored comets and minor planets into the
    // sky (none stored: an empty catalogue); a damaged stored file is left
    // out with a note.
    void OpenOrbits(sSky& sky) const;
};

int RenderPlanisphere(const sRenderJob& job); // cli_render_planisphere.cpp
int RenderPicture(const sRenderJob& job);     // cli_render_picture.cpp
// The finder-chart book reads its own options (cli_render_finder.cpp).
int RenderFinder(const opt::sProgramArgs& prog, const std::vector<std::string>& args);
// The whole-sky atlas book, likewise (cli_render_atlas_book.cpp).
int RenderAtlasBook(const opt::sProgramArgs& prog, const std::vector<std::string>& args);
// What the books share (cli_render_finder.cpp): their options parsed as a
// command's (-1 to go on, else the exit status), --paper, and an atlas for
// book pages (catalogues, English font, deep-sky objects and Bayer letters
// on).
// A failure line with echoed names quoted and cut; returns status.
int BookFail(const std::string& who, int status, const std::string& msg);
int ParseBookArgs(const sForm& form, const opt::sProgramArgs& prog,
                  const std::vector<std::string>& rest, opt::Args& args, std::string& workDir);
// The books' forms in the usage of "render", and the option they share.
extern const sForm kFinderForm;
extern const sForm kAtlasBookForm;
extern const opt::OptionDef kBookPaper[1];
bool ReadPaper(const opt::Args& args, ePaper& paper, std::string& err);
bool PrepareBook(const std::string& who, const std::string& workDir, const GuiScope& gui,
                 sSky& cat, std::string& err);
void SetUpBookAtlas(TAtlas& atlas, const sSky& cat);

} // namespace cli
