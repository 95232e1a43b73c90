// "orvane3 render picture" run as a separate process: the 93 x 75 object
// picture with its north mark, the bodies at their picture scales, the
// eclipse views, and the one-line refusals of bad arguments.
#include <gtest/gtest.h>

#include "catalog/nebula.h"
#include "catalog/star.h"
#include "cli/run_program.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using PictureRun = ProgramRun;

PictureRun Picture(const std::string& args)
{
    return RunProgram("render picture " + args);
}

// Renders a picture into the test output folder and loads it.
QImage Render(const std::string& args, const std::string& name)
{
    std::string out = std::string(ORV_TEST_OUT) + "/picture_" + name + ".png";
    // Removing the file first means a stale picture from an earlier run cannot pass for this run's
    // output: if the command writes nothing, the load below yields a null image.
    std::remove(out.c_str());
    // The output path is wrapped in single quotes so the shell keeps it as one word even if the
    // test output folder holds blanks.
    PictureRun r = Picture(args + " --out '" + out + "'");
    // EXPECT rather than ASSERT, so the image is still loaded and returned; callers check isNull
    // and skip their pixel checks.
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    QImage img(QString::fromStdString(out));
    EXPECT_FALSE(img.isNull()) << args;
    return img;
}

// Both corners are inclusive, so the defaults cover the whole 93 x 75 picture, 6975 pixels; a box
// such as (43, 35)-(47, 39) is 5 x 5 = 25 pixels.
int Count(const QImage& img, QRgb c, int x0 = 0, int y0 = 0, int x1 = 92, int y1 = 74)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += img.pixel(x, y) == c;
    return n;
}

// The colour of the north mark: its vertical line and its letter N.
const QRgb kMaroon = qRgb(128, 0, 0);

TEST(RenderPictureCli, EveryPictureHasTheNorthMarkAndTheObjectAtTheCentre)
{
    struct Case {
        const char* name;
        const char* args;
        QRgb colour; // a colour of the object's picture (realistic look)
    } cases[] = {
        {"saturn_2004", "--type 3 --index 4 --utc 2004-01-01T00:00", qRgb(208, 144, 80)},
        {"jupiter", "--type 3 --index 3 --utc 2021-09-01T00:00", qRgb(192, 112, 48)},
        {"mars", "--type 3 --index 2 --utc 2020-10-13T00:00", qRgb(224, 80, 16)},
        {"venus", "--type 3 --index 1 --utc 2020-10-13T00:00", qRgb(192, 192, 128)},
        {"uranus", "--type 3 --index 5 --utc 2020-10-13T00:00", qRgb(80, 160, 80)},
        {"neptune", "--type 3 --index 6 --utc 2020-10-13T00:00", qRgb(112, 160, 192)},
        {"pluto", "--type 3 --index 7 --utc 2020-10-13T00:00", qRgb(160, 144, 80)},
        {"sun", "--type 3 --index 8 --utc 2020-10-13T00:00", qRgb(192, 48, 32)},
        {"full_moon", "--type 3 --index 9 --utc 2020-10-31T14:00", qRgb(160, 160, 80)},
        {"galilean", "--type 5 --index 13 --utc 2021-09-01T00:00", qRgb(192, 112, 48)},
    };
    // A failed render has already been reported by Render, so a null image only skips that case's
    // pixel checks.
    for (const Case& c : cases) {
        QImage img = Render(c.args, c.name);
        if (img.isNull())
            continue;
        EXPECT_EQ(img.width(), 93) << c.name;
        EXPECT_EQ(img.height(), 75) << c.name;
        // With an indexed picture, pixel() returns the palette colour, so exact qRgb comparisons
        // against the look's colours hold.
        EXPECT_EQ(img.format(), QImage::Format_Indexed8) << c.name;
        // The north mark: the line (84, 15)-(84, 35) and the letter N.
        EXPECT_EQ(img.pixel(84, 20), kMaroon) << c.name;
        // Two points, at 20 and 30, on the mark's line from (84, 15) to (84, 35).
        EXPECT_EQ(img.pixel(84, 30), kMaroon) << c.name;
        // The letter sits in the box above the line's top at row 15; more than 5 maroon pixels
        // there shows the letter was drawn, not just the line.
        EXPECT_GT(Count(img, kMaroon, 78, 3, 92, 14), 5) << c.name << ": the letter N";
        // The object around (45, 37).
        EXPECT_GT(Count(img, c.colour, 43, 35, 47, 39), 0) << c.name;
    }
}

TEST(RenderPictureCli, ClickPointShowsOnlyTheNorthMark)
{
    QImage img = Render("--type 1 --utc 2021-09-01T00:00", "click_point");
    ASSERT_FALSE(img.isNull());
    // With no object to draw, the picture can hold only the mark and the black sky.
    const int maroon = Count(img, kMaroon), black = Count(img, qRgb(0, 0, 0));
    EXPECT_GT(maroon, 20);
    // Every one of the 93 * 75 pixels must be maroon or black, so no other colour appears
    // anywhere.
    EXPECT_EQ(maroon + black, 93 * 75);
}

TEST(RenderPictureCli, StarAndDeepSkyRecordsAreDrawnAtTheCentre)
{
    struct Case {
        const char* name;
        const char* args;
    } cases[] = {{"star_100", "--type 2 --index 100 --utc 2021-01-01T00:00"},
                 {"deep_sky_0", "--type 4 --index 0 --utc 2021-01-01T00:00"}};
    for (const Case& c : cases) {
        QImage img = Render(c.args, c.name);
        if (img.isNull())
            continue;
        // Colours are not pinned for these records, so any non-black pixel in the 41 x 41 box from
        // (25, 17) to (65, 57) around the centre (45, 37) counts as drawn.
        int drawn = 0;
        for (int y = 17; y <= 57; ++y)
            for (int x = 25; x <= 65; ++x)
                drawn += img.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_GT(drawn, 3) << c.name;
    }
}

TEST(RenderPictureCli, IndexSelectsTheStarRecord)
{
    // The first records of four spectral classes in the shipped catalogue,
    // which the command's working folder is seeded from: each picture shows
    // the core colour of its own record's class and none of the others'.
    const TStar stars((std::string(ORV_SOURCE_DIR) + "/data/Star.dat").c_str());
    // More than 1000 records shows the real catalogue was read, not an empty or missing file.
    ASSERT_GT(stars.count, 1000);
    struct Class {
        int spect;
        QRgb core; // the picture's star core in the realistic look
        // Stays -1 until the search below finds the class's first record.
        int index = -1;
    } classes[] = {{1, qRgb(255, 80, 80)}, {3, qRgb(255, 255, 80)}, {5, qRgb(200, 200, 200)},
                   {6, qRgb(80, 255, 255)}};
    for (Class& c : classes) {
        // The loop condition stops at the first record of the class, so later records of the same
        // class are never taken.
        for (int i = 0; i < stars.count && c.index < 0; ++i)
            if (stars.Record(i).spect == c.spect)
                c.index = i;
        // A class absent from the catalogue would leave index -1 and an invalid --index, so the
        // test stops here.
        ASSERT_GE(c.index, 0) << c.spect;
    }
    for (const Class& c : classes) {
        const std::string index = std::to_string(c.index);
        QImage img = Render("--type 2 --index " + index + " --realistic 1 --utc 2021-01-01T00:00",
                            "star_record_" + index);
        ASSERT_FALSE(img.isNull());
        // The core must appear in the 7 x 7 box around the centre (45, 37).
        EXPECT_GT(Count(img, c.core, 42, 34, 48, 40), 0) << "record " << c.index;
        for (const Class& other : classes) {
            if (other.spect != c.spect) {
                // Any other class's core colour, anywhere in the picture, means the wrong record
                // was drawn.
                EXPECT_EQ(Count(img, other.core), 0) << "record " << c.index << " class " << other.spect;
            }
        }
    }
}

// --object takes a whole name as info does: the same picture as the
// record's identity pair; a prefix is refused.
TEST(RenderPictureCli, ObjectByWholeName)
{
    const TStar stars((std::string(ORV_SOURCE_DIR) + "/data/Star.dat").c_str());
    const auto nebulae = std::make_unique<TNebula>((std::string(ORV_SOURCE_DIR) + "/data/Unsta.dat").c_str());
    int acamar = -1, m51 = -1;
    // The loop stops at the first record matching both fields.
    for (int i = 0; i < stars.count && acamar < 0; ++i)
        if (stars.Record(i).cons == 36 && stars.Record(i).bayer == 801) // θ1 Eri
            acamar = i;
    for (int i = 0; i < nebulae->count && m51 < 0; ++i)
        if (nebulae->Record(i).num == 5194)
            m51 = i;
    ASSERT_GE(acamar, 0);
    ASSERT_GE(m51, 0);
    const std::string at = " --utc 2021-01-01T00:00";
    // QImage equality compares size, format and every pixel, so a name lookup must give exactly
    // the picture of the index it resolves to.
    EXPECT_EQ(Render("--object Acamar" + at, "object_acamar"),
              Render("--type 2 --index " + std::to_string(acamar) + at, "index_acamar"));
    EXPECT_EQ(Render("--object 'Whirlpool Galaxy'" + at, "object_m51"),
              Render("--type 4 --index " + std::to_string(m51) + at, "index_m51"));
    // The --out path must never be written: the refusal, with status 2, comes before any
    // rendering.
    const PictureRun prefix = Picture("--object Whirlpool" + at + " --out /tmp/never.png");
    EXPECT_EQ(prefix.status, 2);
    EXPECT_NE(prefix.err.find("unknown --object 'Whirlpool'"), std::string::npos) << prefix.err;
    // Naming the object both by --object and by --type is refused with status 2.
    const PictureRun both = Picture("--object M31 --type 4" + at + " --out /tmp/never.png");
    EXPECT_EQ(both.status, 2);
}

TEST(RenderPictureCli, OutlineLook)
{
    QImage img = Render("--type 3 --index 4 --utc 2004-01-01T00:00 --realistic 0", "saturn_2004_outline");
    ASSERT_FALSE(img.isNull());
    // Outline look: many pixels of the outline colour, and none of Saturn's realistic colour.
    EXPECT_GT(Count(img, qRgb(160, 160, 0)), 100);
    EXPECT_EQ(Count(img, qRgb(208, 144, 80)), 0);
}

TEST(RenderPictureCli, SolarEclipseShowsTheMoonOverTheSun)
{
    // 2017-08-21 18:24 UT from 36.97 N, 87.67 W, inside the path of
    // totality; a day later the Moon is far from the Sun.
    const char* place = " --lon -87.67 --lat 36.97";
    QImage during = Render(std::string("--type 3 --index 8 --utc 2017-08-21T18:24") + place, "sun_eclipse_2017");
    QImage after = Render(std::string("--type 3 --index 8 --utc 2017-08-22T18:24") + place, "sun_2017_day_after");
    ASSERT_FALSE(during.isNull());
    ASSERT_FALSE(after.isNull());
    const QRgb sun = qRgb(192, 48, 32);
    const int whole = Count(after, sun);
    // A disc of radius 27 covers about pi * 27 * 27, roughly 2290 pixels, so more than 2000 means
    // the whole Sun is seen.
    EXPECT_GT(whole, 2000) << "the whole disc, radius 27";
    // During totality fewer than a tenth of those pixels keep the Sun's colour, and the centre
    // pixel (45, 37) is black.
    EXPECT_LT(Count(during, sun), whole / 10) << "the new Moon's dark disc covers the Sun";
    EXPECT_EQ(during.pixel(45, 37), qRgb(0, 0, 0));
}

TEST(RenderPictureCli, LunarEclipseShowsTheEarthsShadow)
{
    // The shadow's colour on the Moon, and the Moon's own realistic colour.
    const QRgb shadow = qRgb(128, 20, 0), moon = qRgb(160, 160, 80);
    struct Case {
        const char* name;
        const char* utc;
        bool inShadow;
    } cases[] = {
        {"moon_eclipse_2022_11_08", "2022-11-08T11:00", true},
        {"moon_2022_11_15", "2022-11-15T11:00", false},
        {"moon_partial_2019_07_16", "2019-07-16T21:30", true},
        {"moon_2019_07_23", "2019-07-23T21:30", false},
    };
    for (const Case& c : cases) {
        QImage img = Render(std::string("--type 3 --index 9 --utc ") + c.utc, c.name);
        if (img.isNull())
            continue;
        // On eclipse nights more than 300 pixels are shadowed; a week later there is no shadow at
        // all, and more than 300 pixels show the lit Moon instead.
        if (c.inShadow) {
            EXPECT_GT(Count(img, shadow), 300) << c.name;
        } else {
            EXPECT_EQ(Count(img, shadow), 0) << c.name;
            EXPECT_GT(Count(img, moon), 300) << c.name;
        }
    }
}

} // namespace
