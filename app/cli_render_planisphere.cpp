// "orvane3 render planisphere": the whole-sky disc for a place and instant,
// drawn by the same class the main window uses and written as a PNG file.
// Needs no display (Qt's offscreen platform is used when none is chosen).
//
//   orvane3 render planisphere --utc YYYY-MM-DDTHH:MM[:SS] [--lon DEG]
//                              [--lat DEG] [--size 280] [--rim] --out FILE.png
//
// The place defaults to the first default place, as for "orvane3 ephem".
#include "astro/mjd.h"
#include "catalog/star.h"
#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"
#include "planisphere/hayami.h"
#include "platform/files.h"
#include "platform/qt/image.h"

#include <QGuiApplication>
#include <QImage>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDefaultLon = 0.1;      // Old Greenwich Observatory
constexpr double kDefaultLat = 52.21667;
constexpr int kDefaultSize = 280;        // the main window's planisphere
constexpr int kMaxSize = 4096;

int Fail(const std::string& msg)
{
    std::fprintf(stderr, "orvane3 render planisphere: %s\n", msg.c_str());
    return 2;
}

bool ToDouble(const char* s, double& v)
{
    if (!s || !*s)
        return false;
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(s, &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(d))
        return false;
    v = d;
    return true;
}

bool ToInt(const char* s, long lo, long hi, int& v)
{
    if (!s || !*s)
        return false;
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(s, &end, 10);
    if (errno != 0 || *end != '\0' || n < lo || n > hi)
        return false;
    v = static_cast<int>(n);
    return true;
}

// YYYY-MM-DDTHH:MM[:SS] (a blank may stand for the T) to MJD in UT; the
// whole text must be a real date and time, as for the other chart kinds.
bool ParseUtc(const char* s, double& mjd)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, used = 0;
    char sep = 0;
    const int n =
        std::sscanf(s, "%d-%d-%d%c%d:%d%n:%d%n", &y, &mo, &d, &sep, &h, &mi, &used, &se, &used);
    if (n < 6 || used != static_cast<int>(std::strlen(s)) || (sep != 'T' && sep != ' '))
        return false;
    if (y < 1 || y > 8000 || mo < 1 || mo > 12 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 ||
        se > 59)
        return false;
    static const int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d < 1 || d > kDays[mo] || (mo == 2 && d == 29 && !leap))
        return false;
    TMjd t;
    t.SetNow(y, mo, d, h, mi, se, 0.0, 0);
    mjd = t.GetMJD();
    return true;
}

bool EnsureGui()
{
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // A private runtime folder keeps Qt from warning about a missing one.
        const QByteArray dir = "/tmp/orvane3-runtime-" + QByteArray::number(getuid());
        mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    static int argc = 1;
    static char name[] = "orvane3";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

// The main window's solar-system objects, handed to the chart.
struct Bodies {
    TMercury mercury;
    TVenus venus;
    TMars mars;
    TJupiter jupiter;
    TSaturn saturn;
    TUranus uranus;
    TNeptune neptune;
    TPluto pluto;
    TSun sun;
    TMoon moon;
};

} // namespace

int RunRenderPlanisphere(int argc, char** argv)
{
    const char* utc = nullptr;
    const char* out = nullptr;
    double lon = kDefaultLon, lat = kDefaultLat;
    int size = kDefaultSize;
    bool rim = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rim") {
            rim = true;
            continue;
        }
        if (a != "--utc" && a != "--lon" && a != "--lat" && a != "--size" && a != "--out")
            return Fail(a.compare(0, 2, "--") == 0 ? "unknown option " + a
                                                   : "unexpected argument '" + a + "'");
        if (i + 1 >= argc)
            return Fail("missing value for " + a);
        const char* v = argv[++i];
        if (a == "--utc") {
            utc = v;
        } else if (a == "--out") {
            out = v;
        } else if (a == "--lon") {
            if (!ToDouble(v, lon) || lon < -180 || lon > 180)
                return Fail("--lon must be degrees in -180..180 (east positive)");
        } else if (a == "--lat") {
            if (!ToDouble(v, lat) || lat < -90 || lat > 90)
                return Fail("--lat must be degrees in -90..90");
        } else if (!ToInt(v, 16, kMaxSize, size)) {
            return Fail("--size must be pixels in 16.." + std::to_string(kMaxSize));
        }
    }
    double mjd = 0;
    if (!utc || !ParseUtc(utc, mjd))
        return Fail("--utc YYYY-MM-DDTHH:MM[:SS] is required");
    if (!out || !*out)
        return Fail("--out FILE.png is required");
    if (!EnsureGui())
        return Fail("cannot start the drawing platform");

    TStar star(plat::JoinPath(plat::ShippedDataDir(), "Star.dat").c_str());
    auto bodies = std::make_unique<Bodies>();
    auto hay = std::make_unique<THayami>(1, size, size);
    hay->star = &star;
    hay->mercury = &bodies->mercury;
    hay->venus = &bodies->venus;
    hay->mars = &bodies->mars;
    hay->jupiter = &bodies->jupiter;
    hay->saturn = &bodies->saturn;
    hay->uranus = &bodies->uranus;
    hay->neptune = &bodies->neptune;
    hay->pluto = &bodies->pluto;
    hay->sun = &bodies->sun;
    hay->moon = &bodies->moon;
    hay->SetLng(lon * kPi / 180);
    hay->SetLat(lat * kPi / 180);
    hay->SetMJD(mjd);
    hay->DrawHayami(rim ? 1 : 0);

    const TDIB& dib = hay->dib;
    const QImage img =
        plat::IndexedImage(dib.bits, dib.width, dib.height, dib.stride, dib.GetColTbl(), dib.colCount);
    if (img.isNull() || !img.save(QString::fromStdString(out), "PNG")) {
        std::fprintf(stderr, "orvane3 render planisphere: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
