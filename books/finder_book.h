#pragma once
// Finder-chart books: for each entry of an observing list one page with a
// wide chart (about 15 degrees, the finder's circle and the reflex-finder
// rings) and a close chart (twice the eyepiece's field, at least 2 degrees,
// the eyepiece's circle), both north up with a scale bar, the object's data
// and, for a given date and place, its transit; a title page lists the
// entries with their page numbers, and a last page lists the entries that
// could not be found.
#include "render/fov_circles.h"
#include "session/chart_page.h"

#include <string>
#include <vector>

class QPainter;
class TAtlas;
struct sInfoContext;

// More entries than this are cut (the first ones are made, a note says so).
constexpr int kMaxFinderPages = 1000;
// The wide chart's field across, degrees.
constexpr double kFinderWideDeg = 15;
// The close chart shows at least this field across, degrees.
constexpr double kFinderCloseMinDeg = 2;
// What the legend says of the stars shown (Star.dat is complete to about
// there).
constexpr const char* kFinderStarsNote = "stars to about 8 mag";

struct sFinderEntry {
    std::string label;      // UTF-8, as the list gives it
    double ra = 0, dec = 0; // J2000.0, radians
    int type = 0;           // 2 a star record, 4 a deep-sky record, 0 a position only
    int index = 0;
};

struct sFinderBook {
    std::string title;                 // UTF-8
    std::vector<sFinderEntry> entries; // one page each
    std::vector<std::string> notFound; // one line each, UTF-8
    int cut = 0;                       // entries left out past kMaxFinderPages
};

struct sFinderSetup {
    sEyepieceSet set = sEyepieceSet::Default();
    int eyepiece = 0;   // index into set.eyepieces
    double fovDeg = 0;  // above 0: a field of this diameter instead of the eyepiece's
    sPageFormat format;
    // Instant, place and look of the charts; `dated` adds the transit.
    sChartPageInfo base;
    bool dated = false;
    // The catalogues and constellations for the data block, and the clock
    // and observer for the transit.
    const sInfoContext* ctx = nullptr;
};

// The field the close chart is about: --fov-deg, else the eyepiece's true
// field; and the close chart's field across.
double FinderFieldDeg(const sFinderSetup& s);
double FinderCloseDeg(const sFinderSetup& s);

// The transit of a fixed J2000.0 position nearest to `mjd` (within half a
// sidereal day): its instant and its true altitude (radians) at a place of
// longitude and latitude `lon`, `lat` (radians, east positive).
struct sTransit {
    double mjd = 0;
    double alt = 0;
};
sTransit FixedTransit(double ra2000, double dec2000, double mjd, double lon, double lat);

// The data block of an entry, UTF-8 lines: the information text's first
// line without its rise and set (type, designation, names, magnitude, size,
// constellation) or the label, the J2000.0 position and, when dated, the
// transit.
std::vector<std::string> FinderDataLines(const sFinderSetup& s, const sFinderEntry& e);

// A round length for a scale bar on a field `fieldDeg` across: the largest
// of 10, 5, 2, 1, 0.5, 0.25, 0.1 degrees not over 40 % of the field.
double ScaleBarDeg(double fieldDeg);

// Pages: the title pages (the first with the title; each lists up to
// kFinderRowsPerTitlePage entries with their page numbers), one per entry,
// and a "not found" page when some were not found.
constexpr int kFinderRowsPerTitlePage = 80;
int FinderTitlePages(const sFinderBook& book);
int FinderPageCount(const sFinderBook& book);
// The page number (1-based) of entry i (0-based).
int FinderEntryPage(const sFinderBook& book, int i);

// Where a finder page puts its two charts (for the page and for tests):
// frames in page units, the charts' size in pixels and their scale in
// pixels per radian.
struct sFinderLayout {
    QRectF header, wide, close, data, legend;
    int wideW = 0, closeW = 0; // square charts
    int wideScale = 0, closeScale = 0;
    double mm = 1;
};
sFinderLayout FinderLayout(const QRectF& page, const sFinderSetup& s);

// Paints page `index` (0-based; 0 the first title page). The atlas (surface at least
// 720 x 720 pixels) is handed its view, circles and switches for each chart
// and given back as it was.
void PaintFinderPage(QPainter& p, const QRectF& page, int index, TAtlas& atlas,
                     const sFinderBook& book, const sFinderSetup& s);
