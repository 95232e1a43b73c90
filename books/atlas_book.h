#pragma once
// The whole-sky atlas book: the sky in overlapping square charts on a fixed
// plan (a cap around each pole and declination bands between them, each
// band cut into equal spans of right ascension), one chart a page with the
// neighbouring page numbers at its edges, followed by an index of Messier
// objects, named stars and constellations with their page numbers. The
// plans are described in docs/atlas-book.md.
#include "session/chart_page.h"

#include <string>
#include <vector>

class QPainter;
class TAtlas;
class TStar;
class TNebula;
class TConstellation;

// Chart counts with a plan.
constexpr int kAtlasPlans[] = {24, 48, 96};
constexpr int kAtlasDefaultCharts = 48;
// Each chart's field is its cell's extent widened by this factor, so
// neighbours overlap by 10-15 %.
constexpr double kAtlasOverlap = 1.12;

// One chart of a plan: its cell (declination band and right ascension span,
// radians; a cap spans every right ascension) and its view.
struct sAtlasChart {
    int page = 0; // 1-based
    double decLo = 0, decHi = 0;
    double raLo = 0, raHi = 0; // raHi - raLo is the span; a cap has 0 .. 2 pi
    bool cap = false;
    double ra = 0, dec = 0; // centre, J2000.0
    double halfField = 0;   // half the square field's side, radians
    // Pages that share an edge of the cell: north (the cells above), south,
    // east (right ascension increasing: the chart's left edge) and west.
    std::vector<int> north, south, east, west;
};

// The plan for 24, 48 or 96 charts; empty for another count.
std::vector<sAtlasChart> AtlasPlan(int charts);
// The page whose cell holds a sky position (J2000.0, radians).
int AtlasPageOf(const std::vector<sAtlasChart>& plan, double ra, double dec);
// True when the position lies inside the chart's square field.
bool AtlasChartShows(const sAtlasChart& c, double ra, double dec);

// An index row: a name and its page.
struct sAtlasIndexRow {
    std::string name; // UTF-8
    int page = 0;
};
struct sAtlasIndex {
    std::vector<sAtlasIndexRow> messier, stars, constellations;
};
sAtlasIndex AtlasIndex(const std::vector<sAtlasChart>& plan, const TStar& star,
                       const TNebula& nebula, const TConstellation& cons);

// Index pages follow the charts.
constexpr int kAtlasIndexRowsPerPage = 150;
int AtlasIndexPages(const sAtlasIndex& index);

// The chart pixels of a page's square chart.
constexpr int kAtlasChartPixels = 900;

struct sAtlasBookSetup {
    sPageFormat format;
    // The stars' limiting magnitude: each chart takes the sensitivity step
    // that comes nearest to it.
    double magLimit = 7.5;
};
// The deep-sky objects' limiting magnitude on the pages: the stars' limit
// plus kAtlasDeepSkyOffset (deep-sky magnitudes are integrated over the
// object, which looks fainter than a star of that magnitude); Messier
// objects and objects with an outline are always shown.
constexpr double kAtlasDeepSkyOffset = 4;
constexpr double AtlasDeepSkyLimit(double magLimit) { return magLimit + kAtlasDeepSkyOffset; }

// The sensitivity step (-5..5) whose star limit comes nearest `magLimit` on
// a chart of the plan's scale, for the atlas's catalogue.
int AtlasSensFor(TAtlas& atlas, const sAtlasChart& chart, double magLimit);

// Paints page `index` (0-based): a chart, or an index page past the charts.
void PaintAtlasBookPage(QPainter& p, const QRectF& page, int index, TAtlas& atlas,
                        const std::vector<sAtlasChart>& plan, const sAtlasIndex& idx,
                        const sAtlasBookSetup& s);
// The chart view of a plan chart (print look, square of kAtlasChartPixels).
sChartPageInfo AtlasBookInfo(const sAtlasChart& c);
