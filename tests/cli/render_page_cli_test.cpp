// "orvane3 render ... --out FILE.pdf|FILE.svg": chart pages drawn as vectors.
// The pages are read back with the PDF tools (pdftoppm, pdftotext,
// pdfimages); tests that need them are skipped where they are missing.
#include <gtest/gtest.h>

#include "session/chart_page.h"
#include "cli/cli_render.h"
#include "catalog/star.h"
#include "cli/run_program.h"
#include "render/atlas.h"
#include "support/dc_recorder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The shared view for the page tests: an instant in UT and a place by longitude and latitude in
// degrees, placed after the chart kind on each command line.
const std::string kView = "--utc 2026-12-15T20:00 --lon 139.5 --lat 35.5";

// The process id in the name keeps test processes that share one temp folder from writing each
// other's pages; within one process, a test that reuses a name overwrites its earlier file.
std::string OutPath(const std::string& name)
{
    return testing::TempDir() + "orv_page_" + std::to_string(getpid()) + "_" + name;
}

// One working folder per process, given as --workdir to every run and as job.workDir in the labels
// test, so the command and the in-process atlas open their catalogues from the same folder.
std::string WorkDir()
{
    return testing::TempDir() + "orv_page_wd_" + std::to_string(getpid());
}


// Expands to an if statement whose body is GTEST_SKIP, so it must stand as a statement at the top
// of a test; it skips when any one of the three tools is reported missing.
#define NEED_PDF_TOOLS()                                                                           \
    if (!HaveTool("pdftoppm") || !HaveTool("pdftotext") || !HaveTool("pdfimages"))                 \
    GTEST_SKIP() << "the PDF tools (poppler-utils) are not installed"


// An unreadable file gives an empty string, so the callers' find and size checks fail instead of
// crashing; building the string from the size keeps any zero bytes in the file.
std::string Slurp(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Renders an atlas of the default view; extra options after the view.
ProgramRun RenderAtlas(const std::string& out, const std::string& extra)
{
    // The extra options come after the view and before --out, so a caller's switches, scale or
    // colours join the same command line as the shared view.
    return RunProgram("--workdir " + ShellQuote(WorkDir()) + " render atlas " + kView + " " + extra
                      + " --out " + ShellQuote(out));
}

// The first page rasterised at `dpi` as a grey image.
QImage Rasterise(const std::string& pdf, int dpi)
{
    // With -singlefile, pdftoppm writes only the first page, to base + ".png"; the dpi in the name
    // keeps rasters of one PDF at different resolutions apart. If the tool fails the image is
    // null, which callers test with isNull.
    const std::string base = pdf + "_r" + std::to_string(dpi);
    Capture("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " " + ShellQuote(pdf) + " "
            + ShellQuote(base));
    return QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Splitting on any whitespace lets text from pdftotext and text caught by the recorder be compared
// word by word, whatever line breaks or spacing each one uses.
std::vector<std::string> Tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Connected areas (8 neighbours) of pixels for which `in` holds: pixel
// count and centre of each.
struct Blob {
    // During the fill, x and y hold sums of pixel centres; they become means only once the blob is
    // complete.
    int area = 0;
    double x = 0, y = 0;
};
template <class In>
std::vector<Blob> Blobs(int w, int h, In in)
{
    // Casting before the multiply does the w * h product in size_t; the same index form, y * w +
    // x, is used at every lookup.
    std::vector<int> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<Blob> out;
    // An explicit stack in place of recursion, so a large region such as a dark chart ground
    // cannot nest calls deeply; each fill empties it, so it is reused from one blob to the next.
    std::vector<std::array<int, 2>> stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            // A pixel is marked when it is pushed, not when it is popped, so it can enter the
            // stack only once and is counted in exactly one blob.
            if (seen[static_cast<std::size_t>(y0) * w + x0] || !in(x0, y0))
                continue;
            Blob b;
            stack.push_back({x0, y0});
            seen[static_cast<std::size_t>(y0) * w + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++b.area;
                // Adding 0.5 gives the pixel's centre: a one-pixel blob at column 3, row 4 has its
                // centre at (3.5, 4.5), the same convention as the run midpoints in the stars
                // test.
                b.x += x + 0.5;
                b.y += y + 0.5;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        int& s = seen[static_cast<std::size_t>(ny) * w + nx];
                        if (!s && in(nx, ny)) {
                            s = 1;
                            stack.push_back({nx, ny});
                        }
                    }
            }
            // The area is at least 1 here, because the starting pixel is always counted, so the
            // division is safe.
            b.x /= b.area;
            b.y /= b.area;
            out.push_back(b);
        }
    return out;
}

// One view drawn both ways: the raster chart in print colours, and its
// PDF page rasterised at 100 dots per inch, with where the page put the
// chart.
struct BothWays {
    // chart is the print-colour PNG converted to grey; page is the PDF's first page rasterised at
    // 100 dpi and converted to grey.
    QImage chart, page;
    // Frame and scale k from PageLayout, which map chart pixels to page pixels: page x =
    // frame.left() + chart x * k.
    sPageLayout lay;
};
BothWays RenderBothWays(const std::string& name, const std::string& switches, const std::string& pdfExtra)
{
    BothWays b;
    const std::string png = OutPath(name + ".png"), pdf = OutPath(name + ".pdf");
    // The PNG is drawn with --colours print so that its greys match the page; pdfExtra reaches
    // only the PDF. If either run fails, the images come back null.
    if (RenderAtlas(png, "--switches " + switches + " --colours print").status != 0
        || RenderAtlas(pdf, "--switches " + switches + " " + pdfExtra).status != 0)
        return b;
    b.chart = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_Grayscale8);
    b.page = Rasterise(pdf, 100);
    // The layout is computed for the rasterised page size, so lay.frame and lay.k are in 100-dpi
    // pixels.
    b.lay = PageLayout(QRectF(0, 0, b.page.width(), b.page.height()), b.chart.width(), b.chart.height());
    return b;
}

TEST(RenderPageCli, PdfHoldsPathsAndTextNoPictureAndIsTheSameOnEveryRun)
{
    NEED_PDF_TOOLS();
    // Two separate runs of one view must give identical bytes; on a mismatch, the message gives
    // the offset of the first differing byte.
    const std::string a = OutPath("all_a.pdf"), b = OutPath("all_b.pdf");
    for (const std::string& out : {a, b}) {
        const ProgramRun r = RenderAtlas(out, "--scale 1000 --switches 11111111");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const std::string bytes = Slurp(a);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_LT(bytes.size(), 2u * 1024 * 1024);
    // rfind with a start position of 0 can match only at the very start, so this checks that the
    // file begins with the PDF header.
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    const std::string other = Slurp(b);
    EXPECT_TRUE(bytes == other) << "two runs of one view give the same bytes; first difference at "
                                << std::distance(bytes.begin(), std::mismatch(bytes.begin(), bytes.end(),
                                                                              other.begin(), other.end())
                                                                     .first);
    // pdfimages lists a header of two lines and one line per image.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> l;
        std::istringstream in(Capture("pdfimages -list " + ShellQuote(a)));
        for (std::string s; std::getline(in, s);)
            l.push_back(s);
        return l;
    }();
    // This guards lines.back() on the next line; exactly two lines then means the list holds no
    // image rows.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.size(), 2u) << "no embedded image: " << lines.back();
    // Glyphs are fonts, not pictures: the text can be read back.
    EXPECT_NE(Capture("pdftotext " + ShellQuote(a) + " -").find("Betelgeuse"), std::string::npos);
}

TEST(RenderPageCli, StarsStandWhereTheRasterChartPutsThem)
{
    NEED_PDF_TOOLS();
    // Stars only, so no label touches a symbol; the raster chart in the
    // same colours.
    const BothWays both = RenderBothWays("stars", "00000001", "");
    const QImage &chart = both.chart, &page = both.page;
    // The page mapping below depends on the chart being 476 pixels wide, the atlas's default
    // frame.
    ASSERT_EQ(chart.width(), 476);
    ASSERT_FALSE(page.isNull());
    const sPageLayout& lay = both.lay;
    auto dark = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 100; };
    // The bright stars: cores of at least 9 black pixels on the raster chart.
    std::vector<Blob> stars = Blobs(chart.width(), chart.height(), [&](int x, int y) {
        return qGray(chart.pixel(x, y)) < 50;
    });
    // Blobs under 9 pixels are dropped; small faint stars have centres too unsteady for a 2-pixel
    // tolerance.
    stars.erase(std::remove_if(stars.begin(), stars.end(), [](const Blob& b) { return b.area < 9; }),
                stars.end());
    ASSERT_GE(stars.size(), 5u);
    for (const Blob& s : stars) {
        // Example: a star at chart x 238.5, with k 1.5 and the frame's left edge at 60, is
        // expected at page x 417.75.
        const double ex = lay.frame.left() + s.x * lay.k, ey = lay.frame.top() + s.y * lay.k;
        const int px = static_cast<int>(ex), py = static_cast<int>(ey);
        // The expected point must itself lie inside the star, or the runs below would measure some
        // other mark.
        ASSERT_TRUE(dark(page, px, py)) << "star at chart " << s.x << "," << s.y;
        // The middle of the dark run through the expected point, both ways.
        int l = px, r = px, t = py, b = py;
        // These loops walk out to the ends of the dark run along the row and the column. Ends at
        // 100 and 104 give a midpoint of (100 + 104 + 1) / 2 = 102.5, in the same pixel-centre
        // terms as Blobs.
        while (l > 0 && dark(page, l - 1, py))
            --l;
        while (r + 1 < page.width() && dark(page, r + 1, py))
            ++r;
        while (t > 0 && dark(page, px, t - 1))
            --t;
        while (b + 1 < page.height() && dark(page, px, b + 1))
            ++b;
        EXPECT_NEAR((l + r + 1) / 2.0, ex, 2.0) << "star at chart " << s.x << "," << s.y;
        EXPECT_NEAR((t + b + 1) / 2.0, ey, 2.0) << "star at chart " << s.x << "," << s.y;
    }
}

TEST(RenderPageCli, LabelsArePrintedAsTheChartWritesThemGreekLettersIncluded)
{
    NEED_PDF_TOOLS();
    const std::string pdf = OutPath("labels.pdf");
    ASSERT_EQ(RenderAtlas(pdf, "--switches 11111111").status, 0);
    // The labels the chart writes for the same view, caught on their way to
    // the surface.
    cli::sRenderJob job;
    job.workDir = WorkDir();
    job.place.lon = 139.5;
    job.place.lat = 35.5;
    opt::Args args;
    std::string err;
    // The time is parsed through opt::Args as a value option, so job.mjd comes from the same
    // string the command receives.
    ASSERT_TRUE(args.Parse({"--utc", "2026-12-15T20:00"}, {{"utc", opt::Kind::Value}}, 0, err)) << err;
    ASSERT_TRUE(args.Date("utc", job.mjd, err)) << err;
    auto sky = std::make_unique<sSky>();
    ASSERT_TRUE(cli::OpenCatalogues("test", job.workDir, true, *sky, err)) << err;
    // The size is set again after SetUpAtlas, so the chart is 476 x 499 whatever SetUpAtlas leaves
    // in place.
    TAtlas atlas(1, 476, 499);
    job.SetUpAtlas(atlas, *sky);
    atlas.SetWidth(476);
    atlas.SetHeight(499);
    // 1.4835 rad is about 5.667 h of right ascension, with declination 0: the Orion field.
    atlas.SetRa(1.4835);
    atlas.SetDec(0);
    // All eight layers are turned on, the same as --switches 11111111 in the command run.
    for (auto set : {&TAtlas::SetMilkyway, &TAtlas::SetConstellation, &TAtlas::SetBayer,
                     &TAtlas::SetFlamsteed, &TAtlas::SetStarName, &TAtlas::SetNebula,
                     &TAtlas::SetGrid, &TAtlas::SetRealistic})
        (atlas.*set)(1);
    orvtest::DcRecorder rec;
    // The recorder catches the text only while DrawAtlas runs; resetting to nullptr afterwards
    // means the surface no longer points at the recorder.
    atlas.dib.hdc->SetVector(&rec);
    atlas.DrawAtlas();
    atlas.dib.hdc->SetVector(nullptr);

    // printed works as a multiset: each matched label uses up one copy, so a word the chart writes
    // twice must appear twice in the PDF.
    std::map<std::string, int> printed;
    for (const std::string& t : Tokens(Capture("pdftotext -raw " + ShellQuote(pdf) + " -")))
        ++printed[t];
    int labels = 0, found = 0, greek = 0, greekFound = 0;
    for (const std::string& text : rec.decoded)
        for (const std::string& t : Tokens(text)) {
            // A word counts as Greek if it holds either of the two lead bytes tested here.
            const bool isGreek = t.find("\xCE") != std::string::npos || t.find("\xCF") != std::string::npos;
            const bool there = printed[t] > 0;
            if (there)
                --printed[t];
            ++labels;
            found += there;
            greek += isGreek;
            greekFound += isGreek && there;
        }
    // The bars are 95% of all label words and 90% of the Greek ones; for example, 200 labels need
    // at least 190 found.
    ASSERT_GT(labels, 100);
    EXPECT_GE(greek, 10) << "Bayer letters of Orion";
    EXPECT_GE(found, labels * 95 / 100) << found << " of " << labels;
    EXPECT_GE(greekFound, greek * 9 / 10) << greekFound << " of " << greek;
}

TEST(RenderPageCli, PrintColoursGiveAWhitePageWithTheLegend)
{
    NEED_PDF_TOOLS();
    // --zone 9 goes to the PDF only, so the legend's local time is UT+9: 20:00 UT becomes 05:00
    // the next day.
    const BothWays both = RenderBothWays("print", "11111111", "--zone 9");
    const QImage &chart = both.chart, &page = both.page;
    ASSERT_FALSE(page.isNull());
    const int W = page.width(), H = page.height();
    // The corners are sampled one pixel in from the page edge.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {W - 2, 1}, {1, H - 2}, {W - 2, H - 2}})
        EXPECT_EQ(qGray(page.pixel(x, y)), 255) << "corner " << x << "," << y;
    const sPageLayout& lay = both.lay;
    // A patch of the chart with nothing drawn on it is white on the page.
    bool patch = false;
    // The chart is scanned from (20, 20) in steps of 4 for the first 16 x 16 block that is all
    // white. Only its inner 10 x 10 is checked on the page, a margin that keeps the check clear of
    // nearby anti-aliasing.
    for (int y = 20; y + 16 < chart.height() && !patch; y += 4)
        for (int x = 20; x + 16 < chart.width() && !patch; x += 4) {
            bool empty = true;
            for (int v = 0; v < 16 && empty; ++v)
                for (int u = 0; u < 16 && empty; ++u)
                    empty = qGray(chart.pixel(x + u, y + v)) == 255;
            if (!empty)
                continue;
            patch = true;
            for (int v = 3; v < 13; ++v)
                for (int u = 3; u < 13; ++u) {
                    const int px = static_cast<int>(lay.frame.left() + (x + u) * lay.k);
                    const int py = static_cast<int>(lay.frame.top() + (y + v) * lay.k);
                    ASSERT_GE(qGray(page.pixel(px, py)), 250) << "patch at chart " << x << "," << y;
                }
        }
    EXPECT_TRUE(patch) << "the chart has an empty patch";
    // No black area of the chart is larger than the largest star symbol
    // (17 pixels across); the frame around it stays out.
    const double star = 3.1416 * std::pow(17 * lay.k / 2 + 1, 2);
    // The 3-pixel inset keeps the frame's own line out of the blob search.
    const QRect inside = lay.frame.toAlignedRect().adjusted(3, 3, -3, -3);
    int largest = 0;
    for (const Blob& b : Blobs(inside.width(), inside.height(), [&](int x, int y) {
             return qGray(page.pixel(inside.left() + x, inside.top() + y)) < 60;
         }))
        largest = std::max(largest, b.area);
    EXPECT_LE(largest, star);
    // The legend.
    const std::string text = Capture("pdftotext " + ShellQuote(OutPath("print.pdf")) + " -");
    for (const char* s : {"Star chart", "Centre", "RA 05h40m", "(J2000)", "Field", "Limiting magnitude",
                          "Magnitude", "2026-12-15 20:00 UT", "Local", "2026-12-16 05:00 (UT+9)", "Place",
                          "139.50\u00B0 E", "35.50\u00B0 N", "N", "E"})
        EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
}

TEST(RenderPageCli, PlanisphereOnALandscapeLetterPage)
{
    NEED_PDF_TOOLS();
    const std::string pdf = OutPath("disc.pdf");
    const ProgramRun r = RunProgram("--workdir " + ShellQuote(WorkDir()) + " render planisphere " + kView
                                    + " --rim --paper letter --landscape --out " + ShellQuote(pdf));
    ASSERT_EQ(r.status, 0) << r.err;
    // pdfinfo gives the page size in points; a landscape letter page is 792 by 612.
    EXPECT_NE(Capture("pdfinfo " + ShellQuote(pdf)).find("792 x 612 pts"), std::string::npos);
    const std::string text = Capture("pdftotext " + ShellQuote(pdf) + " -");
    for (const char* s : {"Planisphere", "Limiting magnitude", "4.9", "2026-12-15 20:00 UT", "Place", "Orion"})
        EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
    for (const char* s : {"Centre", "Field", "Local"})
        EXPECT_EQ(text.find(s), std::string::npos) << s;
    // Outside the disc the frame's corner is the white ground.
    const QImage page = Rasterise(pdf, 100);
    // The planisphere's chart is 280 x 280 pixels.
    const sPageLayout lay = PageLayout(QRectF(0, 0, page.width(), page.height()), 280, 280);
    // 6 chart pixels in from the frame's corner is outside the disc, so it must be page white.
    EXPECT_EQ(qGray(page.pixel(static_cast<int>(lay.frame.left() + 6 * lay.k),
                               static_cast<int>(lay.frame.top() + 6 * lay.k))),
              255);
    // Half a chart pixel below the frame's top edge, on the centre column, falls on the rim.
    EXPECT_LT(qGray(page.pixel(static_cast<int>(lay.frame.center().x()),
                               static_cast<int>(lay.frame.top() + 0.5 * lay.k))),
              255)
        << "the rim at the top of the disc";
}

// A chart of its own pixel size keeps the default place, whose name the
// legend gives; the observer's height makes a place of its own.
TEST(RenderPageCli, ChartSizeKeepsThePlaceNameInTheLegend)
{
    const struct {
        std::string args;
        bool named;
    } cases[] = {
        {"--size 800x600", true},
        {"--size 300x200 --zone 1", true},
        {"--size 800x600 --height 600", false},
    };
    // Every case writes the same SVG path; each run overwrites the file before it is read.
    for (const auto& c : cases) {
        const std::string svg = OutPath("sized.svg");
        const ProgramRun r = RunProgram("--workdir " + ShellQuote(WorkDir())
                                        + " render atlas --utc 2026-12-15T20:00 " + c.args
                                        + " --out " + ShellQuote(svg));
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        const std::string bytes = Slurp(svg);
        EXPECT_NE(bytes.find("Place"), std::string::npos) << c.args;
        EXPECT_EQ(bytes.find("Old Greenwich Observatory") != std::string::npos, c.named) << c.args;
    }
}

// A page made for a city names the city and its country in the legend, and
// gives the local time with the zone's summer time by date.
TEST(RenderPageCli, TheLegendNamesTheCityAndItsCountry)
{
    // The same city gives UT+2 in July and UT+1 in January, from the zone's summer time rule.
    const struct {
        const char* utc;
        const char* local;
    } cases[] = {
        {"2026-07-01T20:00", "2026-07-01 22:00 (UT+2)"},
        {"2026-01-15T20:00", "2026-01-15 21:00 (UT+1)"},
    };
    for (const auto& c : cases) {
        const std::string svg = OutPath("city.svg");
        const ProgramRun r = RunProgram("--workdir " + ShellQuote(WorkDir()) + " render atlas --utc "
                                            + c.utc + " --city Zurich --out " + ShellQuote(svg),
                                        "LANGUAGE= LC_ALL=C.UTF-8");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string bytes = Slurp(svg);
        EXPECT_NE(bytes.find("Zurich, Switzerland"), std::string::npos) << c.utc;
        EXPECT_NE(bytes.find(c.local), std::string::npos) << c.utc;
        EXPECT_EQ(bytes.find("Old Greenwich Observatory"), std::string::npos) << c.utc;
    }
}

TEST(RenderPageCli, SvgPagesAreValidWithTextElements)
{
    // Both charts in the screen's colours on an upright A4 page.
    const struct {
        std::string args, name;
        // The chart's size in pixels, passed to PageLayout to find the frame on the rendered page.
        int w, h;
        std::vector<const char*> texts;
    } cases[] = {
        {"atlas " + kView + " --switches 11111111", "atlas", 476, 499,
         {"Star chart", "Betelgeuse", "\u03B1", "Limiting magnitude", "Centre"}},
        {"planisphere " + kView + " --rim", "planisphere", 280, 280,
         {"Planisphere", "Orion", "Limiting magnitude", "Place"}},
    };
    for (const auto& c : cases) {
        const std::string svg = OutPath(c.name + ".svg");
        const ProgramRun r = RunProgram("--workdir " + ShellQuote(WorkDir()) + " render " + c.args
                                        + " --colours screen --out " + ShellQuote(svg));
        ASSERT_EQ(r.status, 0) << r.err;
        QSvgRenderer renderer(QString::fromStdString(svg));
        ASSERT_TRUE(renderer.isValid()) << c.name;
        const std::string bytes = Slurp(svg);
        std::size_t texts = 0;
        for (std::size_t at = bytes.find("<text"); at != std::string::npos; at = bytes.find("<text", at + 1))
            ++texts;
        EXPECT_GT(texts, 20u) << c.name;
        for (const char* s : c.texts)
            EXPECT_NE(bytes.find(s), std::string::npos) << c.name << ": " << s;
        // The page is white around the chart, whose ground is black in the
        // screen's colours (the planisphere's also outside its disc). The
        // picture is kept for a person to look at.
        QImage img(840, 1188, QImage::Format_RGB32);
        // The red fill makes anything the SVG leaves unpainted fail the white checks.
        img.fill(Qt::red);
        QPainter p(&img);
        renderer.render(&p);
        p.end();
        img.save(QString::fromStdString(std::string(ORV_TEST_OUT) + "/cli_page_" + c.name + "_svg.png"));
        // 840 x 1188 has the proportions of an upright A4 page, the size the SVG is rendered at.
        const sPageLayout lay = PageLayout(QRectF(0, 0, 840, 1188), c.w, c.h);
        EXPECT_EQ(img.pixel(2, 2), qRgb(255, 255, 255)) << c.name;
        // 3 pixels past the frame's right edge, on its middle row, must still be page white.
        EXPECT_EQ(img.pixel(static_cast<int>(lay.frame.right() + 3), static_cast<int>(lay.frame.center().y())),
                  qRgb(255, 255, 255))
            << c.name << ": nothing past the frame";
        // The 2-pixel inset keeps the frame's edge out of the count.
        const QRect frame = lay.frame.toAlignedRect().adjusted(2, 2, -2, -2);
        int black = 0;
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x = frame.left(); x <= frame.right(); ++x)
                black += img.pixel(x, y) == qRgb(0, 0, 0);
        // More than a third of the inside of the frame must be pure black ground.
        EXPECT_GT(black, frame.width() * frame.height() / 3) << c.name;
    }
}

} // namespace
