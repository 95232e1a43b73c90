// Chart pages painted from the models the window owns: the legend's text,
// the model left as it was, and a page printed on a printer in PDF mode.
#include "app/chart_page.h"
#include "catalog/star.h"
#include "planisphere/hayami.h"
#include "platform/files.h"
#include "render/atlas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cstdio>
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
        // One tie fills every field, so each case gives its view, instant and place on a line; ra
        // and dec are radians, as 1.4835 × 12/π ≈ 5.667 h gives RA 05h40m00s and 0.5 × 180/π ≈
        // 28.648° gives Dec -28°38'52".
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
        // 23:59:50 is shown as the next minute.
        {info(4.0, -0.5, 61389 + (23 * 60 + 59 + 50.0 / 60) / 1440, -70.25, -33.4, "Santiago", true, -3.5, 1),
         {"Centre  RA 15h16m44s  Dec -28\u00B038'52\"  (J2000)", "Field  27.3\u00B0 \u00D7 28.6\u00B0",
          "Limiting magnitude  8.7", "Time  2026-12-16 00:00 UT", "Local  2026-12-15 21:30 (UT-2:30)",
          "Place  Santiago  70.25\u00B0 W  33.40\u00B0 S"}},
    };
    // In the second case the local line adds zone and summer time to UT: 00:00 + (−3.5 + 1) h
    // gives 21:30 of the day before, shown as UT-2:30.
    for (const Case& c : cases) {
        EXPECT_EQ(AtlasLegendLines(c.info, 8.7), c.atlas);
        // The planisphere's limiting magnitude comes from its own argument, so the first line it
        // keeps is replaced with 4.9.
        std::vector<std::string> disc(c.atlas.begin() + 2, c.atlas.end());
        disc[0] = "Limiting magnitude  4.9";
        EXPECT_EQ(PlanisphereLegendLines(c.info, 4.9), disc);
    }
}

// Holds the catalogue read from the shipped Star.dat and a 476 × 499 atlas drawing from it; star
// is declared first, so it is built before the atlas takes its address and destroyed after the
// atlas.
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

TEST(ChartPage, PaintingLeavesTheWindowsModelAndSurfaceAsTheyWere)
{
    ShippedAtlas s;
    TAtlas& a = *s.atlas;
    ASSERT_GT(s.star.count, 1000);
    a.DrawAtlas();
    // Copies every byte of the drawn surface, stride × height, to compare after the page is
    // painted.
    const std::vector<std::uint8_t> before(a.dib.bits, a.dib.bits + a.dib.stride * a.dib.height);
    const double raMin = a.raMin, raMax = a.raMax, decMin = a.decMin, decMax = a.decMax;
    // A page of another view: Sirius at scale 500, 300 x 200.
    sChartPageInfo info = AtlasPageInfo(a);
    // The page info starts as a copy of the atlas's own view; it is then given another centre,
    // scale and size, which PaintChartPage must draw without changing the atlas.
    EXPECT_EQ(info.scale, 1000);
    EXPECT_DOUBLE_EQ(info.mjd, kMjd);
    info.ra = 1.7677;
    info.dec = -0.2917;
    info.scale = 500;
    info.width = 300;
    info.height = 200;
    // The red fill shows any part the painting leaves uncovered; the white corner checked below
    // proves the ground was painted.
    QImage page(595, 842, QImage::Format_RGB32);
    page.fill(Qt::red);
    {
        // The painter is scoped so it ends, finishing its drawing, before pixels are read.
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
    // The frame is worked out again here; its shape follows the 300 × 200 chart, a ratio of 1.5.
    const sPageLayout lay = PageLayout(QRectF(0, 0, 595, 842), 300, 200);
    EXPECT_NEAR(lay.frame.width() / lay.frame.height(), 1.5, 1e-9);
    int dark = 0, white = 0;
    // Starting two pixels inside the frame keeps its border out of the counts.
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
    // The process id keeps file names apart when several test programs share the temporary folder.
    const std::string base = testing::TempDir() + "orv_print_" + std::to_string(getpid());
    ShippedAtlas s;
    // The planisphere draws from the atlas's catalogue; s is declared first, so it outlives hay.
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
        // A Letter page is 612 points wide, so this box shows the page size reached the PDF.
        EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612")) << "Letter: " << kind;
        EXPECT_GT(bytes.size(), 10000) << kind;
        std::remove(pdf.c_str());
    }
}

} // namespace
