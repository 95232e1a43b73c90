#pragma once
// The star atlas engine: the state of one chart view (centre, scale, size,
// time, observer, display switches), the 8-bit surface the chart is drawn
// into with its palette, the azimuthal equidistant projection between the
// sky and the surface, the user's marked objects and the chart's layers.
#include "astro/location.h"
#include "astro/mjd.h"
#include "catalog/constellation.h"
#include "catalog/milky.h"
#include "catalog/object_id.h"
#include "render/chart_view.h"
#include "render/dib.h"
#include "render/draw.h"
#include "render/fov_circles.h"
#include "render/layer_cache.h"

#include <memory>
#include <string>
#include <vector>

class TOrbitCatalogue;
class TOrbitSky;
struct sOrbitSpot;
class TStar;
class TNebula;
struct sCatNebula;
class TPlanet;

// One point of a user object list.
struct sOptionSts {
    int list = 0;
    int no = 0;
    int mark = 0;
    int fill = 0;
    double ra = 0;
    double dec = 0;
    int color = 0;
    std::string name;
    int next = 0;
    int line = 0;
    int lineColor = 0;
    // An imported comet or minor planet: its key among the imported bodies
    // (the option file's eleventh word "orbit:KEY"); ra and dec then hold
    // its place when the entry was written, and the window moves the entry
    // with the body. Empty for a fixed point.
    std::string orbitKey;
};

// Whether the deep-sky layer shows an object under a magnitude limit:
// with `limit` above 0, objects to the limit, every Messier object, every
// object with an outline, and an object without a magnitude when it is at
// least kNebulaUnratedMinArcmin across; with `limit` 0, every object.
constexpr double kNebulaUnratedMinArcmin = 10;
bool NebulaShown(const sCatNebula& r, bool messier, bool outline, double limit);

class TAtlas {
public:
    static constexpr int kMaxLists = 1000;

    TAtlas(int language, int surfW, int surfH);
    ~TAtlas();
    TAtlas(const TAtlas&) = delete;
    TAtlas& operator=(const TAtlas&) = delete;

    // The whole view at once (centre, scale, sensitivity, size, switches),
    // and the view the atlas holds. Like the setters below it only stores;
    // nothing is redrawn until DrawAtlas. The view's size is in design
    // pixels; the atlas holds it in device pixels (times the ratio).
    void SetView(const sChartView& v);
    sChartView View() const;
    // View setters: each only stores; nothing is redrawn until DrawAtlas.
    void SetWidth(int w) { width = w; }
    void SetHeight(int h) { height = h; }
    void SetScale(int s) { scale = s; }
    void SetSens(int s) { sens = s; }
    void SetRa(double r) { ra = r; }
    void SetDec(double d) { dec = d; }
    void SetMJD(double m) { mjd.SetMJD(m); }
    void SetLng(double v);
    void SetLat(double v);
    void SetMilkyway(int v) { sw.milkyway = v; }
    void SetConstellation(int v) { sw.constellation = v; }
    void SetBayer(int v) { sw.bayer = v; }
    void SetFlamsteed(int v) { sw.flamsteed = v; }
    void SetStarName(int v) { sw.starName = v; }
    void SetNebula(int v) { sw.nebula = v; }
    void SetGrid(int v) { sw.grid = v; }
    void SetRealistic(int v) { sw.realistic = v; }
    void SetChar(unsigned char c) { draw.SetChar(c); }
    // Device pixels per design pixel (1 .. kMaxRatio; other values give 1).
    // Set before SetView: width, height and every pixel offset and size of
    // the chart follow it, while the scale keeps choosing what is shown
    // (limiting magnitude, grid steps) as at ratio 1.
    static constexpr double kMaxRatio = 4;
    void SetRatio(double r);
    double Ratio() const { return draw.ratio; }
    // Device pixels per radian: the scale times the ratio (a scale of 0
    // counts as 200).
    int PixelScale() const;
    void SetFont(const std::string& f) { font = f; }

    // The imported comets and minor planets the chart shows (not owned;
    // none by default). Their places are kept for the chart's instant, so a
    // pan or zoom at the same instant computes none again.
    void SetOrbits(const TOrbitCatalogue* c) { orbits_ = c; }
    const TOrbitCatalogue* Orbits() const { return orbits_; }

    int GetProjection() const { return projection; }
    double GetClickRa() const { return clickRa; }
    double GetClickDec() const { return clickDec; }
    plat::Rgbq* GetColTbl() { return dib.GetColTbl(); }
    plat::Dc* GetHdcDIB() { return dib.hdc; }

    // Clears the surface and draws every layer in the fixed order. First the
    // drawn area is clamped to the surface (width and height to 0..its
    // size) and a scale of 0 becomes 200.
    void DrawAtlas();

    // Azimuthal equidistant projection centred on (ra0, dec0): offsets in
    // radians of the projection plane, east to the left and north up. False
    // (with x = y = 0) when the point is more than 90 degrees away.
    bool Projection(int kind, double ra, double dec, double ra0, double dec0, double* x, double* y);
    // The same with the sine and cosine of the declination given.
    bool ProjectionSinCos(double ra, double sinDec, double cosDec, double ra0, double dec0, double* x,
                          double* y);
    // The inverse for a pixel of the drawn area: the sky position in
    // (ra, dec). The result is always true (callers test it, and there is
    // no pixel without a position).
    bool GetPosition(int kind, int px, int py, double ra0, double dec0, double* ra, double* dec);

    void SetOptList(const std::string* names, const int* ids, int total, int count);
    void SetOptSts(int index, const sOptionSts& record);
    void SetMarkList(const int* lists);
    bool GetOptPos(int list, double* ra, double* dec);

    // Layers, in drawing order.
    void DrawMilkyway(int on);
    void DrawNebulaOutline(int on);
    void DrawConstellation(int on);
    void DrawNebula(int on);
    void DrawStar(int bayerOn, int flamsteedOn, int realisticOn);
    // The imported comets and minor planets brighter than the star layer's
    // limit, named when `names` is 1 (nothing without a catalogue).
    void DrawOrbits(int names);
    void DrawPlanet(int names, int realisticOn);
    void DrawEquator(int on);
    void DrawEcliptic(int on);
    void DrawGrid(int on);
    void DrawConstellationNam(int on);
    void DrawStarNam(int on);
    void DrawOption(int on);
    // Field-of-view circles at the chart's centre with their labels (the
    // last layer; nothing when `fovCircles` is empty).
    void DrawFovCircles();
    // Constellation boundaries as dashed lines (nothing unless `bounds`).
    void DrawBounds();

    // Deep-sky picture of one record for the object information panel: the
    // object centred in a box of width x height pixels, filling `fraction`
    // of its smaller side.
    void DrawNebulaPic(plat::Dc* hdc, int record, float fraction, int height, int width);
    // Grid steps in radians: right ascension by the window's span, declination
    // by the scale.
    static void GridSteps(double raSpan, int scale, double* raMajor, double* raMinor,
                          double* decMajor, double* decMinor);
    // Grid label texts, rounded to the nearest minute: "05h40m", "-7°30'".
    static std::string RaText(double ra);
    std::string DecText(double dec) const;
    // The part of the segment (x1, y1)-(x2, y2) inside 0..W x 0..H (edges
    // included): true, with integer end points, when it has one.
    static bool ClipLine(double x1, double y1, double x2, double y2, int W, int H, int* ox1,
                         int* oy1, int* ox2, int* oy2);

    // A label of the star layer: its top-left corner (for a Bayer label, the
    // star's right side at its row) and its text.
    struct StarLabel {
        int x = 0, y = 0;
        std::string text;
    };
    void DrawStarLabels(plat::Dc* dc, const std::vector<StarLabel>& bayerLabels,
                        const std::vector<StarLabel>& flamLabels);

    // The star picture of the object information panel.
    void DrawStarPic(plat::Dc* hdc, int realisticOn, int x, int y, int spectral);

    // Helpers shared by the layers.
    static int DecI(int i, int n) { return i == 1 ? n : i - 1; }
    static int IncI(int i, int n) { return i == n ? 1 : i + 1; }
    static int MinMax(int a, int b, int flag) { return flag ? (a > b ? a : b) : (a < b ? a : b); }
    static double RangeDiff(double a, double b);
    static double AddRad(double a, double b);
    static int Kouten(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2, int& x,
                      int& y);
    static double NAIKAKU(double x1, double y1, double cx, double cy, double x2, double y2);
    // True when a right ascension lies inside the sky window (wrapped
    // windows included).
    bool InRaWindow(double r) const;
    // Pixel coordinate of a projection-plane offset, truncated toward zero
    // (clamped far outside the surface so the conversion stays defined).
    static int ToPixel(double v);

    // Limiting magnitude and class thresholds of the star layer (magnitude
    // x 100), as computed for the current scale, sensitivity and catalogue.
    void StarThresholds(int* T, int* L) const;
    // Palette index of a star colour; spectral codes outside 1..8 take the
    // colour of 8 ("other").
    unsigned char StarColorIdx(int set, int level, int spectral) const;
    // The symbol of a star of magnitude class 0..12 (0 the brightest) in
    // colour set `set` (0 realistic, 1 plain) and spectral code `spectral`;
    // it is drawn with its middle cell ((size - 1) / 2) on the star.
    plat::PixelSymbol StarSymbol(int set, int cls, int spectral) const;
    // Colour table of the chart surface in one look: the screen's own
    // colours, or the print look (white ground, black and grey marks) for
    // the same palette indices.
    void LookTable(bool print, plat::Rgbq out[256]) const;

    // Solar-system pictures, drawn on any surface with the atlas palette:
    // the body's disc centred on (x, y) at `sc` pixels per radian (Uranus,
    // Neptune and Pluto: `sc` is the radius in pixels). The bodies are
    // computed for the chart's time. The chart layer and the object picture
    // of the main window use the same operations.
    void DrawSunPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    void DrawMercuryPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    void DrawVenusPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    void DrawMarsPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    void DrawJupiterPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    void DrawSaturnPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    void DrawUranusPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    void DrawNeptunePic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    void DrawPlutoPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    // Jupiter with its four large satellites and their numerals.
    void DrawGalileanPic(plat::Dc* hdc, int realisticOn, int x, int y, double sc);
    // The Moon's phase disc in a box of boxW x boxH pixels (the outline
    // look draws only the parts of the limb that touch the box).
    void DrawMoonDisc(plat::Dc* hdc, int realisticOn, int x, int y, double sc, int boxW, int boxH);
    // The Earth's shadow over the Moon drawn at (x, y), the Moon seen at
    // (moonRa, moonDec) of date in the centre of the box; nothing when the
    // shadow misses it.
    void DrawMoonPic(plat::Dc* hdc, int realisticOn, int x, int y, double moonRa, double moonDec,
                     double sc, int boxW, int boxH);
    // The picture of body 0..9 at (x, y) on the chart at the chart's scale;
    // r is the body's radius in pixels (Uranus, Neptune, Pluto use it).
    void DrawBodyPicture(plat::Dc* hdc, int id, int realisticOn, int x, int y, int r);
    // Chart position of body 0..9 or satellite 11..14 at the chart's time:
    // the position of date brought back to J2000.0 and seen from the
    // observing place; `size` (optional) receives the apparent diameter
    // (Saturn: with its rings). False for a missing body.
    bool BodyPosition(int id, double* ra2000, double* dec2000, double* size = nullptr);

    // One candidate of a click: the click point, a star, a body, a deep-sky
    // object or a Galilean satellite.
    using sHitEntry = sObjectId;
    static constexpr int kMaxHits = 100;
    // Fills list[1..n] with what lies under the pixel (x, y) +- half and
    // returns n (at least 1: the click point itself). Sets clickRa/clickDec.
    // (x, y) is a pixel of the surface; half is in design pixels.
    int HitTest(int half, int x, int y, sHitEntry (&list)[kMaxHits + 1]);

    std::string font;
    std::string font2;
    int language = 1;
    double lng = 0;
    double lat = 0;
    double ra = 0;
    double dec = 0;
    double decMin = 0, decMax = 0, raMin = 0, raMax = 0;
    int scale = 1000;
    int sens = 0;
    int width = 100;
    int height = 100;
    TMjd mjd;
    sChartSwitches sw;
    int projection = 1;
    int surfW = 0, surfH = 0;
    double clickRa = 0, clickDec = 0;
    TDraw draw;
    unsigned char starColor[72] = {};
    int optCount = 0;
    std::vector<std::string> optName;
    std::vector<std::string> optId;
    int markList[kMaxLists] = {};
    std::vector<sOptionSts> opt;
    // Circles drawn at the centre by DrawFovCircles (none by default, so
    // the chart is drawn as without them).
    std::vector<sFovCircle> fovCircles;
    // Constellation boundaries: a layer of the atlas book's pages, not one
    // of the window's switches (off, so other charts are drawn without it).
    bool bounds = false;
    // Above 0: deep-sky objects fainter than this are left out (see
    // NebulaShown); 0 shows every object, as the window does.
    double nebulaMagLimit = 0;
    TMilky milky;
    TConstellation cons;
    TLocation location;
    TDIB dib;
    int sizeName = 8, sizeStarLabel = 9, sizeNebula = 9, sizeGrid = 9, sizeOption = 9;
    // A corner at the chart's bottom right, in design pixels, that the grid labels
    // keep out of: the window's pointer readout stands there (none for the
    // charts the commands draw).
    int gridKeepOutW = 0, gridKeepOutH = 0;
    // Greek (lower-case) Bayer letters: at 12 points their body is as high
    // as the 9-point digits of the other star labels.
    int sizeBayer = 12;
    // A Bayer letter's top stands this far above its star's row.
    static constexpr int kBayerTop = 15;
    // The top of its index ("1" of eps1), in the labels' size, likewise.
    static constexpr int kBayerIndexTop = 14;
    TStar* star = nullptr;
    TNebula* nebulaCat = nullptr;
    TPlanet* body[10] = {};

private:
    // Coarse sky cell of every catalogue record (declination band and right
    // ascension band), so the star layer calls up only records whose cell
    // meets the sky window. Built once per catalogue.
    void BuildStarCells();
    bool StarCellsCurrent() const;

    double cachedDec0_ = 1e300, sinDec0_ = 0, cosDec0_ = 1;
    const TStar* cellCat_ = nullptr;
    int cellCount_ = -1;
    unsigned long long cellPrint_ = 0;
    std::vector<unsigned short> starCell_;
    // Every record's magnitude, built with the cells: most records inside
    // a wide chart's cells are fainter than it shows and are passed over on
    // this alone.
    std::vector<std::int16_t> starMag_;
    // The sine and cosine of every record's declination, built with the cells.
    std::vector<double> starSinDec_, starCosDec_;

    // What every layer drawn in the view depends on (surface, drawn area,
    // centre, scale, sky window, ratio, font, language); a layer adds its
    // own switches and sizes.
    TLayerKey ViewKey() const;
    // The deep-sky marks and labels, and the coordinate grid, as drawn
    // without a kept copy.
    void DrawNebulaMarks();
    void DrawGridLines();
    // Their pixels for the last view they were drawn for.
    TLayerCache nebulaLayer_, gridLayer_;
    // What the deep-sky layer keeps of every record, made once per
    // catalogue: its label, the sine and cosine of its declination; and the
    // labels' set pixels in the font they were last written in.
    struct NebulaLabels {
        const TNebula* cat = nullptr;
        unsigned long long print = 0;
        std::vector<std::string> texts;
        std::vector<double> sinDec, cosDec;
        std::string fontKey;
        // Each label's set pixels as bits, copied from the text cache side
        // by side in the order they were first needed, so a drawing reads
        // them in a sweep; made on a label's first showing in the font.
        struct Ink {
            std::uint32_t at = 0; // first word in rows
            std::int32_t originX = 0, firstRow = 0;
            std::uint16_t words = 0, count = 0;
            bool made = false;
        };
        std::vector<Ink> ink;
        std::vector<std::uint64_t> rows;
    };
    NebulaLabels nebulaLabels_;
    // Where the deep-sky labels and symbols gather before they are written.
    plat::InkPlane inkPlane_;
    // The kept records of the catalogue in use and, given a context, their
    // labels' bits for its selected font.
    NebulaLabels& CurrentNebulaLabels(plat::Dc* dc = nullptr);
    // Copies a label's bits from its mask in the selected font (false when
    // no mask is made).
    static bool MakeLabelInk(NebulaLabels& labels, int record, plat::Dc* dc);

    const TOrbitCatalogue* orbits_ = nullptr;
    std::unique_ptr<TOrbitSky> orbitSky_;
    // The imported bodies the chart shows at its instant and limit (none
    // without a catalogue).
    const std::vector<sOrbitSpot>* ShownOrbits();
    // Where an imported body stands on the chart at instant t: its place
    // seen from the observer (r3, d3) and its chart point (x, y); false
    // when it is far outside the chart or on the far side.
    bool OrbitSpotOnChart(const sOrbitSpot& s, double t, double cosReach, double& r3, double& d3,
                          double& x, double& y);
};
