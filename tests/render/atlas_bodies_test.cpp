// The solar-system layer and the body pictures: marks against pictures by
// disc radius, the Sun's and the Moon's rings, satellites from scale 17000,
// phase discs at full and new phase, Saturn's rings, the Earth's shadow,
// and the drawn places of the Moon and Jupiter against an outside
// reference (PyEphem) projected independently here.
#include "astro/location.h"
#include "platform/constants.h"
#include "astro/mjd.h"
#include "ephem/bodyset.h"
#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"
#include "platform/qt/image.h"
#include "render/atlas.h"

#include "support/atlas_switches.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {
using plat::Rgb;

double Mjd(int y, int mo, int d, int h, int mi)
{
    TMjd t;
    t.SetNow(y, mo, d, h, mi, 0, 0.0, 0);
    return t.GetMJD();
}

using Bodies = sBodySet;

// An atlas with every body and no other layer: no catalogues, switches off.
struct Sky {
    Bodies b;
    std::unique_ptr<TAtlas> atlas;

    Sky(int w, int h, double mjd)
    {
        atlas = std::make_unique<TAtlas>(1, w, h);
        b.List(atlas->body);
        atlas->SetChar(0);
        atlas->SetFont("Arial");
        atlas->SetWidth(w);
        atlas->SetHeight(h);
        atlas->SetMJD(mjd);
        orvtest::SwitchOffLayers(*atlas);
        atlas->SetRealistic(1);
    }
    // Centres the chart on a body's place as the charts show it.
    void CentreOn(int id)
    {
        double r, d;
        ASSERT_TRUE(atlas->BodyPosition(id, &r, &d));
        atlas->SetRa(r);
        atlas->SetDec(d);
    }
};

using orvtest::Px;

int Count(const TDIB& d, plat::Colour c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
    if (x1 < 0)
        x1 = d.width - 1;
    if (y1 < 0)
        y1 = d.height - 1;
    const std::uint8_t idx = d.Col2Idx(c);
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(y1, d.height - 1); ++y)
        for (int x = std::max(0, x0); x <= std::min(x1, d.width - 1); ++x)
            n += Px(d, x, y) == idx;
    return n;
}

// Bounding box of the pixels of some colours.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
    double Cx() const { return (x0 + x1) / 2.0; }
    double Cy() const { return (y0 + y1) / 2.0; }
};

Box BoxOf(const TDIB& d, std::initializer_list<plat::Colour> cols, int x0, int y0, int x1, int y1)
{
    Box b;
    for (int y = std::max(0, y0); y <= std::min(y1, d.height - 1); ++y)
        for (int x = std::max(0, x0); x <= std::min(x1, d.width - 1); ++x)
            for (plat::Colour c : cols)
                if (Px(d, x, y) == d.Col2Idx(c)) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
    return b;
}

void Save(const TDIB& d, int w, int h, const std::string& name)
{
    QImage img = plat::IndexedImage(d.bits, w, h, d.stride, d.GetColTbl(), 256);
    ASSERT_FALSE(img.isNull());
    // Enlarged so that a person can see the small pictures.
    int f = w < 200 ? 4 : 1;
    img = img.convertToFormat(QImage::Format_RGB32).scaled(w * f, h * f);
    EXPECT_TRUE(img.save(QString::fromStdString(std::string(ORV_TEST_OUT) + "/" + name)));
}

constexpr plat::Colour kYellow = Rgb(255, 255, 0);
constexpr plat::Colour kMars = Rgb(224, 80, 16);
constexpr plat::Colour kJupiter = Rgb(192, 112, 48);
constexpr plat::Colour kUranus = Rgb(80, 160, 80);
constexpr plat::Colour kSun = Rgb(192, 48, 32);
constexpr plat::Colour kMoon = Rgb(160, 160, 80);
constexpr plat::Colour kShadow = Rgb(128, 20, 0);
constexpr plat::Colour kInner = Rgb(192, 192, 128);

// The scale at which a body's disc radius trunc(sin(diam) * scale / 2) is
// exactly r pixels.
int ScaleForRadius(double diam, int r)
{
    double per = std::sin(diam) * 0.5;
    int s = static_cast<int>(std::ceil(r / per));
    while (static_cast<int>(std::sin(diam) * s * 0.5) < r)
        ++s;
    return s;
}

// ---------------------------------------------------------------- marks

struct RadiusCase {
    const char* name;
    int body;
    // A colour of the picture in the realistic look that nothing else on
    // the chart uses (Jupiter's satellites share its disc colour, so its
    // belts stand for it).
    plat::Colour picture;
};

class PlanetRadius : public testing::TestWithParam<RadiusCase> {};

TEST_P(PlanetRadius, ThreePixelsDrawTheMarkFourThePicture)
{
    const RadiusCase& c = GetParam();
    const double t = Mjd(2021, 3, 10, 0, 0);
    for (int r : {3, 4}) {
        Sky sky(160, 160, t);
        double diam = 0;
        double ra, dec;
        ASSERT_TRUE(sky.atlas->BodyPosition(c.body, &ra, &dec, &diam));
        sky.atlas->SetScale(ScaleForRadius(diam, r));
        sky.CentreOn(c.body);
        sky.atlas->DrawAtlas();
        const TDIB& d = sky.atlas->dib;
        if (r == 3) {
            EXPECT_GT(Count(d, kYellow, 70, 70, 90, 90), 10) << c.name << ": the mark's yellow outline";
            EXPECT_EQ(Count(d, c.picture), 0) << c.name << ": no picture at radius 3";
        } else {
            EXPECT_GT(Count(d, c.picture, 70, 70, 90, 90), 0) << c.name << ": the picture at radius 4";
            EXPECT_EQ(Count(d, kYellow), 0) << c.name << ": no mark at radius 4";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, PlanetRadius,
                         testing::Values(RadiusCase{"Mars", BODY_MARS, kMars},
                                         RadiusCase{"Jupiter", BODY_JUPITER, Rgb(176, 101, 40)},
                                         RadiusCase{"Uranus", BODY_URANUS, kUranus}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SunAndMoonRings, BelowTheirThresholdsTheyDrawFourteenPixelRings)
{
    struct Case {
        const char* name;
        int body, ringRadius, pictureRadius;
        plat::Colour ring, picture;
    } cases[] = {
        {"Sun", BODY_SUN, 7, 8, Rgb(255, 0, 0), kSun},
        // 2021-03-28 is a full Moon, so its picture is lit.
        {"Moon", BODY_MOON, 3, 4, kYellow, kMoon},
    };
    const double t = Mjd(2021, 3, 28, 18, 0);
    for (const Case& c : cases)
        for (int r : {c.ringRadius, c.pictureRadius}) {
            Sky sky(160, 160, t);
            double ra, dec, diam;
            ASSERT_TRUE(sky.atlas->BodyPosition(c.body, &ra, &dec, &diam));
            sky.atlas->SetScale(ScaleForRadius(diam, r));
            sky.CentreOn(c.body);
            sky.atlas->DrawAtlas();
            const TDIB& d = sky.atlas->dib;
            if (r == c.ringRadius) {
                Box b = BoxOf(d, {c.ring}, 0, 0, 159, 159);
                ASSERT_FALSE(b.Empty()) << c.name;
                // The ellipse (X-7, Y-7)-(X+7, Y+7): 14 pixels across.
                EXPECT_EQ(b.x1 - b.x0 + 1, 14) << c.name;
                EXPECT_EQ(b.y1 - b.y0 + 1, 14) << c.name;
                EXPECT_EQ(Count(d, c.picture), 0) << c.name;
            } else {
                EXPECT_GT(Count(d, c.picture), 20) << c.name << " picture at radius " << r;
                EXPECT_EQ(Count(d, c.ring), 0) << c.name;
            }
        }
}

TEST(GalileanSatellites, DrawnFromScale17000Up)
{
    // 2021-09-01: the four satellites spread to both sides of Jupiter.
    const double t = Mjd(2021, 9, 1, 0, 0);
    struct Case {
        int scale;
        bool drawn;
    } cases[] = {{16999, false}, {17000, true}};
    for (const Case& c : cases) {
        Sky sky(400, 200, t);
        sky.atlas->SetScale(c.scale);
        sky.CentreOn(BODY_JUPITER);
        sky.atlas->DrawAtlas();
        // Jupiter itself is a yellow mark at this scale, so the satellites'
        // colour comes from them alone.
        EXPECT_EQ(Count(sky.atlas->dib, kJupiter) > 0, c.drawn) << c.scale;
        EXPECT_GT(Count(sky.atlas->dib, kYellow), 0) << c.scale;
    }
}

TEST(BodyNames, WrittenBelowTheBodyWhenNamesAreOn)
{
    const double t = Mjd(2021, 9, 1, 0, 0);
    for (int names : {0, 1}) {
        Sky sky(200, 200, t);
        sky.atlas->SetScale(5000);
        sky.atlas->SetStarName(names);
        sky.CentreOn(BODY_SATURN);
        sky.atlas->DrawAtlas();
        // "SATURN" in the label grey under the mark at (100, 100).
        int grey = Count(sky.atlas->dib, Rgb(200, 200, 200), 70, 104, 130, 125);
        if (names)
            EXPECT_GT(grey, 10);
        else
            EXPECT_EQ(grey, 0);
    }
}

TEST(BodyAtTheEdge, DiscOverlappingTheEdgeIsDrawnAndNamed)
{
    // Jupiter's picture (radius 20) centred 10 pixels left of the drawn
    // area: half of it still shows, and so does its name.
    const double t = Mjd(2021, 9, 1, 0, 0);
    Sky sky(200, 120, t);
    double ra, dec, diam;
    ASSERT_TRUE(sky.atlas->BodyPosition(BODY_JUPITER, &ra, &dec, &diam));
    const int scale = ScaleForRadius(diam, 20);
    sky.atlas->SetScale(scale);
    sky.atlas->SetStarName(1);
    // East is to the left: a centre 110 pixels west of Jupiter puts it at
    // x = -10.
    sky.atlas->SetRa(ra - 110.0 / scale / std::cos(dec));
    sky.atlas->SetDec(dec);
    sky.atlas->DrawAtlas();
    const TDIB& d = sky.atlas->dib;
    EXPECT_GT(Count(d, Rgb(176, 101, 40), 0, 40, 12, 80), 5) << "belts at the left edge";
    EXPECT_GT(Count(d, Rgb(200, 200, 200), 0, 80, 40, 100), 5) << "the name under it";
}

TEST(Conjunction, JupiterAndSaturnSixArcminutesApartOn20201221)
{
    // The great conjunction: 6.1' apart at 18h UT. Both are pictures at
    // this scale; Saturn's ball colour and Jupiter's belt colour are each
    // symmetric about the planet's centre.
    const double t = Mjd(2020, 12, 21, 18, 0);
    Sky sky(640, 480, t);
    double jr, jd, sr, sd;
    ASSERT_TRUE(sky.atlas->BodyPosition(BODY_JUPITER, &jr, &jd));
    ASSERT_TRUE(sky.atlas->BodyPosition(BODY_SATURN, &sr, &sd));
    const int scale = 200000;
    sky.atlas->SetScale(scale);
    sky.atlas->SetStarName(1);
    sky.atlas->SetRa((jr + sr) / 2);
    sky.atlas->SetDec((jd + sd) / 2);
    sky.atlas->DrawAtlas();
    const TDIB& d = sky.atlas->dib;
    auto centroid = [&](plat::Colour c, double& cx, double& cy) {
        const std::uint8_t idx = d.Col2Idx(c);
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (Px(d, x, y) == idx) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        cx = n ? sx / n : -1;
        cy = n ? sy / n : -1;
        return n;
    };
    double jx, jy, sx, sy;
    ASSERT_GT(centroid(Rgb(176, 101, 40), jx, jy), 50);
    ASSERT_GT(centroid(Rgb(208, 144, 80), sx, sy), 50);
    const double sepArcmin = std::hypot(jx - sx, jy - sy) / scale * 10800 / kPi;
    EXPECT_NEAR(sepArcmin, 6.1, 0.4);
    EXPECT_LT(sy, jy) << "Saturn north of Jupiter";
    EXPECT_GT(Count(d, Rgb(200, 200, 200)), 40) << "names";
    Save(d, 640, 480, "conjunction_2020_12_21.png");
}

// ---------------------------------------------------------------- phases

// Terminator factor of a body: -1 full, +1 new.
double PhaseFactor(TMercury& m, TSun& s, double t)
{
    m.SetMjd(t);
    s.SetMjd(t);
    return (s.DeltaKm * std::cos(m.Elong) - m.DeltaKm) / m.RKm;
}

TEST(PhaseDisc, MercuryFullIsLitAndNewIsBlack)
{
    // Find the fullest and the newest phase over one synodic period.
    TMercury m;
    TSun s;
    const double t0 = Mjd(2019, 8, 1, 0, 0);
    double tFull = t0, tNew = t0, kMin = 2, kMax = -2;
    for (double t = t0; t < t0 + 120; t += 0.05) {
        double k = PhaseFactor(m, s, t);
        if (k < kMin) {
            kMin = k;
            tFull = t;
        }
        if (k > kMax) {
            kMax = k;
            tNew = t;
        }
    }
    ASSERT_LT(kMin, -0.99);
    ASSERT_GT(kMax, 0.99);
    struct Case {
        const char* name;
        double t;
        bool lit;
    } cases[] = {{"full", tFull, true}, {"new", tNew, false}};
    for (const Case& c : cases) {
        Sky sky(120, 120, c.t);
        // A disc of radius 40 pixels.
        m.SetMjd(c.t);
        double sc = 80 / m.Diam;
        sky.atlas->dib.FillIdx(sky.atlas->dib.Col2Idx(Rgb(0, 0, 0)));
        sky.atlas->DrawMercuryPic(sky.atlas->dib.hdc, 1, 60, 60, sc);
        const int disc = Count(sky.atlas->dib, kInner, 20, 20, 100, 100);
        const double area = kPi * 40 * 40;
        if (c.lit)
            EXPECT_GT(disc, 0.97 * area) << c.name;
        else
            EXPECT_LT(disc, 0.03 * area) << c.name;
        Save(sky.atlas->dib, 120, 120, std::string("mercury_") + c.name + ".png");
    }
}

TEST(PhaseDisc, MoonCrescentAndGibbousLitTowardTheSun)
{
    struct Case {
        const char* name;
        double t;
        double litMin, litMax; // lit fraction of the disc
    } cases[] = {
        // Two days after new Moon and four days after first quarter.
        {"crescent", Mjd(2021, 3, 15, 12, 0), 0.03, 0.25},
        {"gibbous", Mjd(2021, 3, 25, 12, 0), 0.75, 0.97},
    };
    for (const Case& c : cases) {
        Sky sky(200, 200, c.t);
        sky.b.moon.SetMjd(c.t);
        double sc = 160 / sky.b.moon.Diam; // radius 80
        sky.atlas->dib.FillIdx(sky.atlas->dib.Col2Idx(Rgb(0, 0, 0)));
        sky.atlas->DrawMoonDisc(sky.atlas->dib.hdc, 1, 100, 100, sc, 200, 200);
        double lit = Count(sky.atlas->dib, kMoon) / (kPi * 80 * 80);
        EXPECT_GT(lit, c.litMin) << c.name;
        EXPECT_LT(lit, c.litMax) << c.name;
        // In the evening sky the Sun is to the west, so the lit limb is on
        // the right (west) of the disc.
        int left = Count(sky.atlas->dib, kMoon, 0, 0, 99, 199);
        int right = Count(sky.atlas->dib, kMoon, 101, 0, 199, 199);
        EXPECT_GT(right, left) << c.name;
        Save(sky.atlas->dib, 200, 200, std::string("moon_") + c.name + ".png");
    }
}

// ---------------------------------------------------------------- giants

TEST(SaturnPicture, RingsOpenAndEdgeOn)
{
    struct Case {
        const char* name;
        double t;
        bool open;
    } cases[] = {{"open_2004", Mjd(2004, 1, 1, 0, 0), true}, {"edge_on_2009", Mjd(2009, 9, 4, 0, 0), false}};
    for (const Case& c : cases)
        for (int realistic : {1, 0}) {
            Sky sky(300, 200, c.t);
            sky.b.saturn.SetMjd(c.t);
            double sc = 100 / sky.b.saturn.Diam; // ball radius 50
            sky.atlas->dib.FillIdx(sky.atlas->dib.Col2Idx(Rgb(0, 0, 0)));
            sky.atlas->DrawSaturnPic(sky.atlas->dib.hdc, realistic, 150, 100, sc);
            const TDIB& d = sky.atlas->dib;
            // Ring colours reach out to 2.26 equatorial radii (113 pixels)
            // along the ring's major axis, beyond the ball.
            plat::Colour ring = realistic ? Rgb(192, 128, 64) : Rgb(160, 160, 0);
            Box b = BoxOf(d, {ring}, 0, 0, 299, 199);
            ASSERT_FALSE(b.Empty()) << c.name;
            EXPECT_GT(b.x1 - b.x0, 200) << c.name;
            // Open rings are tall ellipses; edge-on ones are nearly flat.
            // Measured left of the ball (radius 50), whose outline shares
            // the rings' colour in the outline look.
            Box left = BoxOf(d, {ring}, 0, 0, 150 - 56, 199);
            ASSERT_FALSE(left.Empty()) << c.name;
            const int tall = left.y1 - left.y0;
            if (c.open) {
                EXPECT_GT(tall, 60) << c.name;
            } else {
                EXPECT_LT(tall, 20) << c.name;
            }
            if (realistic) {
                EXPECT_GT(Count(d, Rgb(208, 144, 80)), 3000) << c.name << ": the ball";
            }
            Save(d, 300, 200, std::string("saturn_") + c.name + (realistic ? "" : "_outline") + ".png");
        }
}

TEST(JupiterPicture, FlattenedDiscWithBelts)
{
    const double t = Mjd(2021, 9, 1, 0, 0);
    for (int realistic : {1, 0}) {
        Sky sky(200, 200, t);
        sky.b.jupiter.SetMjd(t);
        double sc = 160 / sky.b.jupiter.Diam; // equatorial radius 80
        sky.atlas->dib.FillIdx(sky.atlas->dib.Col2Idx(Rgb(0, 0, 0)));
        sky.atlas->DrawJupiterPic(sky.atlas->dib.hdc, realistic, 100, 100, sc);
        const TDIB& d = sky.atlas->dib;
        Box b = BoxOf(d, {realistic ? kJupiter : Rgb(160, 160, 0), Rgb(176, 101, 40)}, 0, 0, 199, 199);
        ASSERT_FALSE(b.Empty());
        // The disc is 160 across the equator and 150 (0.935 x 160) along
        // the axis; the axis leans about 21 degrees west of north here,
        // which changes the upright box of so round a disc by a pixel.
        EXPECT_NEAR(b.x1 - b.x0, 160, 4);
        EXPECT_NEAR(b.y1 - b.y0, 150, 4);
        if (realistic) {
            // Belt colour in both hemispheres, none at the centre.
            EXPECT_GT(Count(d, Rgb(176, 101, 40), 0, 0, 199, 99), 500);
            EXPECT_GT(Count(d, Rgb(176, 101, 40), 0, 101, 199, 199), 500);
            EXPECT_EQ(Px(d, 100, 100), d.Col2Idx(kJupiter));
        }
        Save(d, 200, 200, realistic ? "jupiter.png" : "jupiter_outline.png");
    }
}

TEST(GalileanPicture, JupiterWithItsMoonsAtHighScale)
{
    const double t = Mjd(2021, 9, 1, 0, 0);
    Sky sky(400, 120, t);
    sky.atlas->dib.FillIdx(sky.atlas->dib.Col2Idx(Rgb(0, 0, 0)));
    sky.atlas->DrawGalileanPic(sky.atlas->dib.hdc, 1, 200, 60, 60000);
    const TDIB& d = sky.atlas->dib;
    // Jupiter's disc plus four 2 x 2 satellite dots, and their numerals.
    sky.b.jupiter.SetMjd(t);
    const double jr = 60000 * sky.b.jupiter.Diam * 0.5;
    const int disc = Count(d, kJupiter, 200 - static_cast<int>(jr) - 1, 0, 200 + static_cast<int>(jr) + 1, 119);
    EXPECT_GT(Count(d, kJupiter) - disc, 0) << "satellites outside the disc";
    EXPECT_GT(Count(d, Rgb(200, 200, 200)), 20) << "numerals";
    Save(d, 400, 120, "galilean.png");
}

// ---------------------------------------------------------------- shadow

// The Moon picture of the information panel: the phase disc at the box
// centre, then the Earth's shadow from the Moon's place seen from the
// observer.
int ShadowPixels(double t, const std::string& file)
{
    Sky sky(93, 75, t);
    TDIB& d = sky.atlas->dib;
    d.FillIdx(d.Col2Idx(Rgb(0, 0, 0)));
    sky.atlas->DrawMoonDisc(d.hdc, 1, 45, 37, 6000, 93, 75);
    sky.b.moon.SetMjd(t);
    double r, dc, dist;
    sky.atlas->location.Parallax(t, sky.b.moon.Ra, sky.b.moon.Dec, sky.b.moon.DeltaKm, r, dc, dist);
    sky.atlas->DrawMoonPic(d.hdc, 1, 45, 37, r, dc, 6000, 93, 75);
    Save(d, 93, 75, file);
    return Count(d, kShadow);
}

TEST(EarthShadow, OnTheMoonOnlyDuringAnEclipse)
{
    struct Case {
        const char* name;
        double t;
        bool shadow;
    } cases[] = {
        {"partial_2019_07_16", Mjd(2019, 7, 16, 21, 30), true},
        {"week_later_2019_07_23", Mjd(2019, 7, 23, 21, 30), false},
        {"total_2022_11_08", Mjd(2022, 11, 8, 11, 0), true},
    };
    for (const Case& c : cases) {
        int n = ShadowPixels(c.t, std::string("moon_shadow_") + c.name + ".png");
        if (c.shadow)
            EXPECT_GT(n, 100) << c.name;
        else
            EXPECT_EQ(n, 0) << c.name;
    }
}

TEST(EarthShadow, PartialEclipseCoversOnlyPartOfTheMoon)
{
    // 2019-07-16: umbral magnitude about 0.65, so part of the disc stays lit.
    const double t = Mjd(2019, 7, 16, 21, 30);
    Sky sky(93, 75, t);
    TDIB& d = sky.atlas->dib;
    d.FillIdx(d.Col2Idx(Rgb(0, 0, 0)));
    sky.atlas->DrawMoonDisc(d.hdc, 1, 45, 37, 6000, 93, 75);
    sky.b.moon.SetMjd(t);
    double r, dc, dist;
    sky.atlas->location.Parallax(t, sky.b.moon.Ra, sky.b.moon.Dec, sky.b.moon.DeltaKm, r, dc, dist);
    sky.atlas->DrawMoonPic(d.hdc, 1, 45, 37, r, dc, 6000, 93, 75);
    const int shadow = Count(d, kShadow), lit = Count(d, kMoon);
    EXPECT_GT(shadow, 200);
    EXPECT_GT(lit, 200);
}

// ---------------------------------------------------------------- real sky

struct RefRow {
    double mjd;
    int body;
    double ra, dec, delta, x, y, deltaT;
};

const RefRow kRef[] = {
#include "data/ephem_fixture.inc"
};

struct V3 {
    double x, y, z;
};
V3 Vec(double ra, double dec) { return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Rotation of a vector from the mean equator of date back to J2000.0 with
// the IAU 1976 precession angles.
V3 PrecessToJ2000(V3 v, double mjd)
{
    const double T = (mjd - 51544.5) / 36525;
    const double as = kPi / 648000;
    const double zeta = (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) * as;
    const double z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) * as;
    const double th = (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) * as;
    // P = Rz(-z) Ry(th) Rz(-zeta) takes J2000 to date; apply its transpose.
    const double cz = std::cos(zeta), sz = std::sin(zeta), cZ = std::cos(z), sZ = std::sin(z);
    const double ct = std::cos(th), st = std::sin(th);
    const double P[3][3] = {{cZ * ct * cz - sZ * sz, -cZ * ct * sz - sZ * cz, -cZ * st},
                            {sZ * ct * cz + cZ * sz, -sZ * ct * sz + cZ * cz, -sZ * st},
                            {st * cz, -st * sz, ct}};
    return {P[0][0] * v.x + P[1][0] * v.y + P[2][0] * v.z, P[0][1] * v.x + P[1][1] * v.y + P[2][1] * v.z,
            P[0][2] * v.x + P[1][2] * v.y + P[2][2] * v.z};
}

// Geocentric apparent place (date) to the place seen from the observer, in
// the same frame: the observer's vector from the Earth's centre (a
// spheroid of flattening 1/298.257, sea level) at the Greenwich mean
// sidereal time of the instant.
V3 Topocentric(V3 v, double distKm, double mjd, double lonRad, double latRad)
{
    const double Tu = (mjd - 51544.5) / 36525;
    double gmst = 280.46061837 + 360.98564736629 * (mjd - 51544.5) + 0.000387933 * Tu * Tu;
    const double lst = std::fmod(gmst, 360.0) * kDeg + lonRad;
    const double f = 1 / 298.257, a = 6378.14;
    const double u = std::atan((1 - f) * std::tan(latRad));
    const double rc = a * std::cos(u), rs = a * (1 - f) * std::sin(u);
    return {v.x * distKm - rc * std::cos(lst), v.y * distKm - rc * std::sin(lst), v.z * distKm - rs};
}

// Azimuthal equidistant offsets (radians) of direction v from centre c:
// east to the left, north up.
void Project(V3 c, V3 v, double& x, double& y)
{
    const double rho = std::acos(std::clamp(Dot(c, v), -1.0, 1.0));
    const double cra = std::atan2(c.y, c.x), cdec = std::asin(c.z);
    V3 east{-std::sin(cra), std::cos(cra), 0};
    V3 north{-std::sin(cdec) * std::cos(cra), -std::sin(cdec) * std::sin(cra), std::cos(cdec)};
    const double e = Dot(v, east), n = Dot(v, north), t = std::sqrt(e * e + n * n);
    x = t > 0 ? -rho * e / t : 0;
    y = t > 0 ? -rho * n / t : 0;
}

TEST(RealSky, MoonAndJupiterDrawnWhereTheOutsideReferencePutsThem)
{
    // Three instants around 2000 (the ephemeris fixture), seen from 35.5 N,
    // 139.5 E. Bounds: the measured ephemeris accuracy (Moon 0.3', Jupiter
    // 0.9'), plus up to a year of precession (0.85') from the whole-year
    // precession interval of the chart frame, plus 2 pixels.
    const double mjds[] = {51392.5686, 51545.128, 51697.6874};
    struct Body {
        int id;
        int scale;
        double boundArcmin;
    } bodies[] = {{BODY_MOON, 20000, 0.3 + 0.85}, {BODY_JUPITER, 200000, 0.9 + 0.85}};
    const double lon = 139.5 * kDeg, lat = 35.5 * kDeg;
    int checked = 0;
    for (double t : mjds)
        for (const Body& bd : bodies) {
            const RefRow* ref = nullptr;
            for (const RefRow& r : kRef)
                if (std::fabs(r.mjd - t) < 1e-4 && r.body == bd.id)
                    ref = &r;
            ASSERT_NE(ref, nullptr) << t;
            const double distKm = ref->delta * 1.495978707e8;
            V3 topo = Topocentric(Vec(ref->ra * kDeg, ref->dec * kDeg), distKm, t, lon, lat);
            V3 dir = PrecessToJ2000(topo, t);
            const double n = std::sqrt(Dot(dir, dir));
            dir = {dir.x / n, dir.y / n, dir.z / n};

            const int W = 600, H = 600;
            Sky sky(W, H, t);
            sky.atlas->SetLng(lon);
            sky.atlas->SetLat(lat);
            sky.atlas->SetRealistic(0); // limb outlines: their box is the disc's
            sky.atlas->SetScale(bd.scale);
            // Centre a little off the reference so the test does not rest on
            // the centre pixel alone.
            const double cRa = std::atan2(dir.y, dir.x) + 0.3 * kPi / 10800 / std::cos(std::asin(dir.z));
            const double cDec = std::asin(dir.z) - 0.2 * kPi / 10800;
            sky.atlas->SetRa(cRa < 0 ? cRa + 2 * kPi : cRa);
            sky.atlas->SetDec(cDec);
            sky.atlas->DrawAtlas();
            double x, y;
            Project(Vec(sky.atlas->ra, sky.atlas->dec), dir, x, y);
            const double ex = bd.scale * x + W / 2, ey = bd.scale * y + H / 2;
            Box b = BoxOf(sky.atlas->dib, {Rgb(160, 160, 0), Rgb(128, 20, 0)}, static_cast<int>(ex) - 150,
                          static_cast<int>(ey) - 150, static_cast<int>(ex) + 150, static_cast<int>(ey) + 150);
            ASSERT_FALSE(b.Empty()) << t << " body " << bd.id;
            const double tolPx = bd.boundArcmin * kPi / 10800 * bd.scale + 2;
            const double pxPerArcmin = kPi / 10800 * bd.scale;
            std::printf("MJD %.4f body %d: drawn - reference = (%+.2f', %+.2f')\n", t, bd.id,
                        (b.Cx() - ex) / pxPerArcmin, (b.Cy() - ey) / pxPerArcmin);
            EXPECT_NEAR(b.Cx(), ex, tolPx) << t << " body " << bd.id;
            EXPECT_NEAR(b.Cy(), ey, tolPx) << t << " body " << bd.id;
            ++checked;
        }
    EXPECT_EQ(checked, 6);
}

} // namespace
