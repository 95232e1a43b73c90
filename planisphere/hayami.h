#pragma once
// The planisphere: the whole sky above the observer as a round disc, zenith
// in the centre, horizon on the rim, north up and east on the left, drawn
// into its own 8-bit surface. It also turns a point of the disc back into a
// right ascension and declination.
#include "catalog/constellation.h"
#include "catalog/milky.h"
#include "catalog/star.h"
#include "platform/qt/dc.h"
#include "render/dib.h"
#include "render/draw.h"
#include "render/layer_cache.h"

#include <memory>
#include <string>
#include <vector>

class TOrbitCatalogue;
class TOrbitSky;
class TPlanet;

class THayami {
public:
    // Zenith distance beyond which the Milky Way outline and the
    // constellation lines are broken (120 degrees).
    static constexpr double kCutZ = 2.0943951023931935;
    // Labels are written down to 5 degrees below the horizon.
    static constexpr double kLabelZ = 1.6580627893946114;
    // Stars of magnitude code (x 100) at or above this are not drawn.
    static constexpr int kFaintest = 490;

    // lang 0 Japanese, 1 English; the surface is width x height pixels.
    THayami(int lang, int width, int height);
    ~THayami();
    THayami(const THayami&) = delete;
    THayami& operator=(const THayami&) = delete;

    // Draws the whole disc; bit 0 of flags adds the red rim circle.
    void DrawHayami(int flags);

    // Azimuthal equidistant projection about the zenith for sidereal time
    // lst and latitude lat: z is the zenith distance; (x, y) the pixel on a
    // width x height disc. At the nadir z = pi and (x, y) are left as they
    // were.
    static void HeightG(float ra, float dec, double lst, double lat, int width, int height,
                        double& z, int& x, int& y);
    // Sky position of a pixel of the last drawn disc; false (outputs
    // untouched) when the pixel lies outside the disc.
    bool GetPosition(int x, int y, double& dec, double& ra) const;

    void SetMJD(double m) { mjd = m; }
    double GetMJD() const { return mjd; }
    void SetLng(double v) { lng = v; }
    double GetLng() const { return lng; }
    void SetLat(double v) { lat = v; }
    double GetLat() const { return lat; }
    void SetChar(unsigned char c) { draw.SetChar(c); }
    unsigned char GetChar() const { return draw.GetChar(); }
    // Device pixels per design pixel of the surface (1 .. 4; other values
    // give 1): marks, offsets, pen widths and fonts follow it. The owner
    // makes the surface its design size times the ratio; positions follow
    // the surface's size by themselves.
    void SetRatio(double r) { draw.ratio = r >= 1 && r <= 4 ? r : 1; }
    double Ratio() const { return draw.ratio; }
    void SetFont(const std::string& f) { fontName = f; }
    const std::string& GetFont() const { return fontName; }
    plat::Dc* GetHdcDIB() { return dib.hdc; }
    // The imported comets and minor planets shown (not owned; none by
    // default).
    void SetOrbits(const TOrbitCatalogue* c) { orbits_ = c; }
    plat::Rgbq* GetColTbl() { return dib.GetColTbl(); }

    // Palette index and colour of a star of spectral code spect.
    void STARsts(unsigned char spect, unsigned char& index, unsigned long& colour) const;

    // Ring stepping over 1..n, the larger or smaller of two values, the sign.
    static int DecI(int i, int n);
    static int IncI(int i, int n);
    static int MinMax(int a, int b, bool wantMax);
    static int Sgn(double v);
    // Segment intersection and angle about a centre, shared with the atlas's
    // Milky Way fill.
    static int Kouten(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2, int& x,
                      int& y);
    static double NAIKAKU(double x1, double y1, double cx, double cy, double x2, double y2);
    static double AtnEx(double y, double x);

    // Frames a region with a solid brush of the colour, `thickness` pixels.
    void DrawRgn(const plat::Region& rgn, unsigned long colour, int thickness);

    // The drawing steps, in the order DrawHayami runs them. Each uses the
    // width, height and lst of the current drawing.
    void DrawMilkyway();
    void DrawFrame();
    void DrawConstellation();
    void DrawStar();
    void DrawEquator();
    void DrawEcliptic(double atMjd);
    void DrawPole();
    void DrawPlanet();
    // The imported comets and minor planets brighter than the stars' limit
    // (nothing without a catalogue); their names are written with the
    // bodies'.
    void DrawOrbits();
    void DrawConstellationNam();
    void DrawPlanetNam();
    void DrawDirection();
    void DrawHayamiClip();

    // The mark of a star of magnitude code `mag` (x 100) in palette entry
    // `idx` at (x, y): a dot, a 2 x 2 square, a cross or a small disc, by
    // brightness.
    void DrawStarMark(plat::Dc* dc, int x, int y, int mag, unsigned char idx);
    // Colour table of the disc's surface in one look: the screen's own
    // colours, or the print look (white ground, black and grey marks).
    void LookTable(bool print, plat::Rgbq out[256]) const;

    int width = 0;
    int height = 0;
    double lst = 0;
    std::string fontName;
    int lang = 1;
    double lng = 2.4085543677521724;  // 138.0 degrees east
    double lat = 0.6248278722139693;  // 35.8 degrees north
    TDraw draw;
    TMilky milky;
    TConstellation cons;
    TDIB dib;
    double mjd = 0;

    // Not owned; set by the owner. An absent catalogue or body is skipped.
    TStar* star = nullptr;
    // Each body class at its body number (0 Mercury .. 7 Pluto, 8 Sun,
    // 9 Moon), as sBodySet::List fills it; an entry may stay empty.
    TPlanet* body[10] = {};

    // Where DrawPlanet put each body (Mercury ... Pluto, Sun, Moon) in the
    // current drawing; the names are written from these.
    struct BodySpot {
        bool present = false;
        double z = 0;
        int x = 0, y = 0;
        const char* name = nullptr;
    };
    BodySpot spot[10];

    // A name's cell on the disc, as written in the current drawing.
    struct NameBox {
        int x = 0, y = 0, w = 0, h = 0;
        std::string text;
    };
    // The names written in the current drawing: the bodies' first, then the
    // constellations' (filled by DrawConstellationNam).
    const std::vector<NameBox>& BodyNames() const { return bodyNames_; }
    const std::vector<NameBox>& ConstellationNames() const { return consNames_; }

private:
    // True when the cell lies wholly inside the disc.
    bool InsideDisc(int x, int y, int w, int h) const;
    // True when the cell meets a name already placed.
    bool MeetsName(int x, int y, int w, int h) const;
    // Moves a cell the rim cuts toward the centre, by up to maxShift
    // pixels; false when it still does not fit (or meets a name already
    // placed).
    bool FitName(int& x, int& y, int w, int h, int maxShift) const;
    // Places the bodies' names (in the body font) before the constellations'.
    void PlaceBodyNames();

    std::vector<NameBox> compass_, bodyNames_, consNames_;

    const TOrbitCatalogue* orbits_ = nullptr;
    std::unique_ptr<TOrbitSky> orbitSky_;
    // Where DrawOrbits put each imported body, for its name.
    struct OrbitSpot {
        int x = 0, y = 0;
        double z = 0;
        std::string name;
    };
    std::vector<OrbitSpot> orbitSpots_;
    bool namesPlaced_ = false;

    // The catalogue's stars brighter than the limit, gathered once per
    // catalogue (the file is read-only for the life of the program).
    const TStar* brightOf_ = nullptr;
    int brightCount_ = -1;
    std::vector<sCatStar> bright_;
    // The dot, square and cross marks of the stars at markRatio_.
    TScaledSymbol scaledMark_[3];
    double markRatio_ = 0;
    // The rim's pixels for the last size drawn.
    TLayerCache frameLayer_;
};
