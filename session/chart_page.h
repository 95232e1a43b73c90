#pragma once
// A chart on a page: the star atlas or the planisphere drawn as vectors
// into any QPainter (a PDF or SVG file, a printer), scaled uniformly to fill
// the page inside its margins beside a legend: the centre and field (atlas
// only), the limiting magnitude, a magnitude scale of the star symbols, the
// time, the place, and north and east marks. The same call serves the
// "render" command and the main window, so both write the same file for the
// same view.
//
// The window prints or exports with the models it owns:
//
//     sChartPageInfo info = AtlasPageInfo(Atlas());   // view, time, place
//     info.placeName = ...;   info.hasZone = true;   info.zone = ...;
//     // Ctrl+P: QPrinter printer; ... dialog ...;
//     //   PrintChartPage(printer, Atlas(), info);
//     // Ctrl+E: std::string err;
//     //   WriteChartFile(path, Atlas(), info, sPageFormat{}, err);
//
// Painting changes nothing the window shows: the view of `info` is set on
// the model for the drawing and the model's own view is restored after it,
// and vector drawing leaves the model's surface untouched.
#include <QFont>
#include <QRectF>

#include <functional>

#include <string>
#include <vector>

class QPainter;
class QPrinter;
class TAtlas;
class THayami;

enum class eChartLook { Screen, Print };
enum class ePaper { A4, Letter };

struct sChartPageInfo {
    // The view of the atlas: centre (J2000, radians), pixels per radian,
    // and the field drawn, in pixels. The planisphere draws its whole disc
    // at the size of its surface and uses none of these.
    double ra = 0, dec = 0;
    int scale = 1000;
    int width = 476, height = 499;
    // The instant (modified Julian date, UT) and the observing place.
    double mjd = 51544.5;
    double lon = 0, lat = 0;  // degrees, east and north positive
    std::string placeName;    // UTF-8; "" leaves the name out
    bool hasZone = false;     // the legend adds the local time
    double zone = 0;          // hours east of Greenwich
    int summer = 0;           // summer-time hours
    bool rim = false;         // planisphere: the red rim circle
    eChartLook look = eChartLook::Print;
};

// A page holds at most this many drawn elements of the chart (a crowded
// catalogue would make files of hundreds of megabytes); a page that reached
// the cap carries this note in its legend.
constexpr int kPageElementCap = 200000;
constexpr const char* kPageCutNote = "Only the first 200,000 chart elements are drawn";

struct sPageFormat {
    ePaper paper = ePaper::A4;
    bool landscape = false;
};

// The view, instant and place a model holds now (look, zone and name stay
// at their defaults for the caller to set).
sChartPageInfo AtlasPageInfo(const TAtlas& atlas);
sChartPageInfo PlanispherePageInfo(const THayami& hay);

// Paints the page into `pageRect` (the whole page in the painter's
// coordinates; the margins are taken inside it).
void PaintChartPage(QPainter& p, const QRectF& pageRect, TAtlas& atlas, const sChartPageInfo& info);
void PaintChartPage(QPainter& p, const QRectF& pageRect, THayami& hay, const sChartPageInfo& info);

// Where a page puts its parts: the chart's frame (the chart of w x h pixels
// scaled uniformly by `k` to fill the room inside the margins beside the
// legend), the legend's room (below the chart on an upright page, beside it
// on a wide one), and the length of a millimetre of the layout.
struct sPageLayout {
    QRectF frame, legend;
    double k = 1, mm = 1;
};
sPageLayout PageLayout(const QRectF& pageRect, int w, int h);

// Prints one page on `printer` (set up by the caller: a chosen device, or
// PDF output to a file) with the paper it has; the page is the whole sheet.
// False when the printer cannot be painted on.
bool PrintChartPage(QPrinter& printer, TAtlas& atlas, const sChartPageInfo& info);
bool PrintChartPage(QPrinter& printer, THayami& hay, const sChartPageInfo& info);

// The legend's lines of text for a chart ("Centre", "Field" and the limiting
// magnitude as the chart computed it; the planisphere has no centre and
// field).
std::vector<std::string> AtlasLegendLines(const sChartPageInfo& info, double limitMag);
std::vector<std::string> PlanisphereLegendLines(const sChartPageInfo& info, double limitMag);

// The output kinds, by the file name's extension (any case).
enum class eChartFile { Png, Pdf, Svg, Unknown };
eChartFile ChartFileKind(const std::string& path);

// Writes the chart to `path` in the format of its extension: ".pdf" and
// ".svg" a page of `format`, ".png" the chart's pixels (the format is not
// used). The file is replaced only when complete. False with a one-line
// message. A PDF of the same view has the same bytes on every run.
bool WriteChartFile(const std::string& path, TAtlas& atlas, const sChartPageInfo& info,
                    const sPageFormat& format, std::string& err);
bool WriteChartFile(const std::string& path, THayami& hay, const sChartPageInfo& info,
                    const sPageFormat& format, std::string& err);

// Pieces for pages of the caller's own composition (the finder-chart book).
// The face of every page's text at a size in the painter's units.
QFont PageTextFont(double pixels);
// The atlas chart of `info` alone, scaled into `frame` (its width x height
// pixels fill the frame) and clipped to it; the frame's border and the
// white around it (SVG does not clip) are the caller's. True when the page
// element cap cut the chart.
bool PaintAtlasChart(QPainter& p, const QRectF& frame, TAtlas& atlas, const sChartPageInfo& info);
// Writes `pages` pages painted by `paint`(painter, page rectangle, page
// index from 0) as one PDF, or one page as an SVG file, by the extension of
// `path`; replaced only when complete. False with a one-line message.
bool WritePagesFile(const std::string& path, const sPageFormat& format, const char* title,
                    int pages, const std::function<void(QPainter&, const QRectF&, int)>& paint,
                    std::string& err);
