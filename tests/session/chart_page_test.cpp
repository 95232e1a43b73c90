// Chart pages painted from the models the window owns: the legend's text,
// the model left as it was, and a page printed on a printer in PDF mode.
#include "session/chart_page.h"
#include "astro/mjd.h"
#include "catalog/star.h"
#include "planisphere/hayami.h"
#include "platform/files.h"
#include "render/atlas.h"
#include "support/catalog_records.h"
#include "support/crowded_page.h"
#include "support/sanitizer_build.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kMjd = 61389 + 20.0 / 24; // 2026-12-15 20:00 UT

TEST(ChartPageLegend, LinesOfTheAtlasAndThePlanisphere)
{
    // The view, instant and place of a legend.
    auto info = [](double ra, double dec, double mjd, double lon, double lat, const char* name = "",
                   bool hasZone = false, double zone = 0, int summer = 0) {
        sChartPageInfo i;
        std::tie(i.ra, i.dec, i.mjd, i.lon, i.lat, i.placeName, i.hasZone, i.zone, i.summer) =
            std::make_tuple(ra, dec, mjd, lon, lat, std::string(name), hasZone, zone, summer);
        return i;
    };
    struct Case {
        sChartPageInfo info;
        std::vector<std::string> atlas; // the planisphere's are these without the first two
    } cases[] = {
        {info(1.4835, 0, kMjd, 139.5, 35.5),
         {"Centre  RA 05h40m00s  Dec +0\u00B000'00\"  (J2000)", "Field  27.3\u00B0 \u00D7 28.6\u00B0",
          "Limiting magnitude  8.7", "Time  2026-12-15 20:00 UT", "Place  139.50\u00B0 E  35.50\u00B0 N"}},
        // West and south, a zone of half hours with summer time, a name;
        // the time is cut to the minute: 23:59:50 is still 23:59.
        {info(4.0, -0.5, 61389 + (23 * 60 + 59 + 50.0 / 60) / 1440, -70.25, -33.4, "Santiago", true, -3.5, 1),
         {"Centre  RA 15h16m44s  Dec -28\u00B038'52\"  (J2000)", "Field  27.3\u00B0 \u00D7 28.6\u00B0",
          "Limiting magnitude  8.7", "Time  2026-12-15 23:59 UT", "Local  2026-12-15 21:29 (UT-2:30)",
          "Place  Santiago  70.25\u00B0 W  33.40\u00B0 S"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtlasLegendLines(c.info, 8.7), c.atlas);
        std::vector<std::string> disc(c.atlas.begin() + 2, c.atlas.end());
        disc[0] = "Limiting magnitude  4.9";
        EXPECT_EQ(PlanisphereLegendLines(c.info, 4.9), disc);
    }
}

// The time lines of the legend: cut to the minute, years outside 0..9999
// with a sign and four digits, the calendar the date parser reads.
TEST(ChartPageLegend, TimeIsCutToTheMinuteAndYearsKeepTheirSign)
{
    struct Case {
        double mjd, zone;
        bool hasZone;
        const char* time;
        const char* local;
    } cases[] = {
        // 9999-12-31 23:59:59 UT
        {TMjd::JULIAN(9999, 12, 31 + (23 * 60 + 59 + 59.0 / 60) / 1440, 0, 0), 0, false,
         "Time  9999-12-31 23:59 UT", nullptr},
        {TMjd::JULIAN(9999, 12, 31 + (23 * 60 + 59 + 59.0 / 60) / 1440, 0, 0), 14, true,
         "Time  9999-12-31 23:59 UT", "Local  +10000-01-01 13:59 (UT+14)"},
        // 0000-01-01 00:00 UT
        {TMjd::JULIAN(0, 1, 1, 0, 0), -12, true, "Time  0000-01-01 00:00 UT",
         "Local  -0001-12-31 12:00 (UT-12)"},
        // 1582-10-20 20:00 UT: ten days after the reform, as given
        {TMjd::JULIAN(1582, 10, 20 + 20.0 / 24, 0, 0), 9, true, "Time  1582-10-20 20:00 UT",
         "Local  1582-10-21 05:00 (UT+9)"},
        {TMjd::JULIAN(1582, 10, 4 + 20.0 / 24, 0, 0), 9, true, "Time  1582-10-04 20:00 UT",
         "Local  1582-10-15 05:00 (UT+9)"},
    };
    for (const Case& c : cases) {
        sChartPageInfo i;
        i.mjd = c.mjd;
        i.hasZone = c.hasZone;
        i.zone = c.zone;
        const std::vector<std::string> lines = PlanisphereLegendLines(i, 4.9);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], c.time);
        if (c.local) {
            EXPECT_EQ(lines[2], c.local);
        } else {
            EXPECT_EQ(lines[2].rfind("Place", 0), 0u) << lines[2];
        }
    }
}

struct ShippedAtlas {
    TStar star{plat::JoinPath(plat::ShippedDataDir(), "Star.dat").c_str()};
    std::unique_ptr<TAtlas> atlas = std::make_unique<TAtlas>(1, 476, 499);
    ShippedAtlas()
    {
        atlas->star = &star;
        atlas->SetChar(0);
        atlas->SetFont("Arial");
        atlas->SetWidth(476);
        atlas->SetHeight(499);
        atlas->SetRa(1.4835);
        atlas->SetDec(0);
        atlas->SetMJD(kMjd);
        atlas->SetBayer(1);
    }
};


std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// However many stars the catalogue holds inside the field, a page holds at
// most 200,000 drawn elements of the chart and then says so in its legend.
TEST(ChartPage, CrowdedCatalogueIsCutAtTheElementCapWithANote)
{
    struct Case {
        int stars;
        bool cut;
    };
    std::vector<Case> cases = {{2000, false}};
    if (!kSanitizerBuild)
        cases.insert(cases.end(), {{150000, false}, {260000, true}});
    const std::string svg = testing::TempDir() + "orv_crowded_" + std::to_string(getpid()) + ".svg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        const orvtest::TempFile file(orvtest::StarGrid(c.stars, sChartView::kStartRa, 0, 0.2));
        TStar star{file.Path()};
        ASSERT_EQ(star.count, c.stars);
        auto [atlas, info] = orvtest::CrowdedPage(star, kMjd);
        std::string err;
        ASSERT_TRUE(WriteChartFile(svg, *atlas, info, sPageFormat{}, err)) << err;
        std::ifstream f(svg, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("Only the first 200,000 chart elements are drawn") != std::string::npos, c.cut);
        // Every star of the field is a disc (or a one-pixel square) on the
        // page, up to the cap; the legend adds a few dozen shapes.
        std::size_t shapes = 0;
        for (const char* tag : {"<circle", "<ellipse", "<rect", "<path", "<polyline", "<text"})
            shapes += Occurrences(bytes, tag);
        EXPECT_LE(shapes, 200000u + 200u);
        EXPECT_GE(shapes, c.cut ? 200000u : static_cast<std::size_t>(c.stars));
    }
    std::remove(svg.c_str());
}

TEST(ChartPage, PaintingLeavesTheWindowsModelAndSurfaceAsTheyWere)
{
    ShippedAtlas s;
    TAtlas& a = *s.atlas;
    ASSERT_GT(s.star.count, 1000);
    a.DrawAtlas();
    const std::vector<std::uint8_t> before(a.dib.bits, a.dib.bits + a.dib.stride * a.dib.height);
    const double raMin = a.raMin, raMax = a.raMax, decMin = a.decMin, decMax = a.decMax;
    // A page of another view: Sirius at scale 500, 300 x 200.
    sChartPageInfo info = AtlasPageInfo(a);
    EXPECT_EQ(info.scale, 1000);
    EXPECT_DOUBLE_EQ(info.mjd, kMjd);
    info.ra = 1.7677;
    info.dec = -0.2917;
    info.scale = 500;
    info.width = 300;
    info.height = 200;
    QImage page(595, 842, QImage::Format_RGB32);
    page.fill(Qt::red);
    {
        QPainter p(&page);
        PaintChartPage(p, QRectF(0, 0, 595, 842), a, info);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), a.dib.bits)) << "the surface is untouched";
    EXPECT_DOUBLE_EQ(a.ra, 1.4835);
    EXPECT_DOUBLE_EQ(a.dec, 0);
    EXPECT_EQ(a.scale, 1000);
    EXPECT_EQ(a.width, 476);
    EXPECT_EQ(a.height, 499);
    EXPECT_DOUBLE_EQ(a.raMin, raMin);
    EXPECT_DOUBLE_EQ(a.raMax, raMax);
    EXPECT_DOUBLE_EQ(a.decMin, decMin);
    EXPECT_DOUBLE_EQ(a.decMax, decMax);
    // The page: white with the chart of 300 x 200 in its frame, in print
    // colours (white ground, dark stars).
    EXPECT_EQ(page.pixel(3, 3), qRgb(255, 255, 255));
    const sPageLayout lay = PageLayout(QRectF(0, 0, 595, 842), 300, 200);
    EXPECT_NEAR(lay.frame.width() / lay.frame.height(), 1.5, 1e-9);
    int dark = 0, white = 0;
    for (int y = static_cast<int>(lay.frame.top()) + 2; y < lay.frame.bottom() - 2; ++y)
        for (int x = static_cast<int>(lay.frame.left()) + 2; x < lay.frame.right() - 2; ++x) {
            const int g = qGray(page.pixel(x, y));
            dark += g < 80;
            white += g == 255;
        }
    EXPECT_GT(dark, 100);
    EXPECT_GT(white, lay.frame.width() * lay.frame.height() / 3);
}

TEST(ChartPage, PrintsOnAPrinterInPdfMode)
{
    const std::string base = testing::TempDir() + "orv_print_" + std::to_string(getpid());
    ShippedAtlas s;
    auto hay = std::make_unique<THayami>(1, 280, 280);
    hay->star = &s.star;
    hay->SetMJD(kMjd);
    for (int kind = 0; kind < 2; ++kind) {
        const std::string pdf = base + std::to_string(kind) + ".pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        const bool ok = kind == 0 ? PrintChartPage(printer, *s.atlas, AtlasPageInfo(*s.atlas))
                                  : PrintChartPage(printer, *hay, PlanispherePageInfo(*hay));
        ASSERT_TRUE(ok) << kind;
        QFile f(QString::fromStdString(pdf));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << kind;
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-")) << kind;
        EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612")) << "Letter: " << kind;
        EXPECT_GT(bytes.size(), 10000) << kind;
        std::remove(pdf.c_str());
    }
}

} // namespace
