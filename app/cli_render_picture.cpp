// "orvane3 render picture": the 93 x 75 object picture of the main window
// for one object, written as a PNG file through the atlas palette.
//
//   orvane3 render picture --type T --index I --utc YYYY-MM-DDTHH:MM[:SS]
//                          [--lon DEG] [--lat DEG] [--realistic 0|1]
//                          --out FILE.png
//
// Types: 1 click point (index 0), 2 star record, 3 body (0 Mercury .. 7
// Pluto, 8 Sun, 9 Moon), 4 deep-sky record, 5 Galilean satellite (11..14).
#include "app/object_picture.h"
#include "astro/mjd.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"
#include "platform/files.h"
#include "platform/qt/image.h"
#include "render/atlas.h"

#include <QGuiApplication>
#include <QImage>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

int Fail(const std::string& msg)
{
    std::fprintf(stderr, "orvane3 render picture: %s\n", msg.c_str());
    return 2;
}

bool ToDouble(const std::string& s, double& v)
{
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(d))
        return false;
    v = d;
    return true;
}

bool ToInt(const std::string& s, long lo, long hi, int& v)
{
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || n < lo || n > hi)
        return false;
    v = static_cast<int>(n);
    return true;
}

// YYYY-MM-DDTHH:MM[:SS] (a blank may stand for the T) to MJD in UT; the
// date must exist in the calendar.
bool ParseUtc(const std::string& s, double& mjd)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, used = 0;
    char sep = 0;
    int n = std::sscanf(s.c_str(), "%d-%d-%d%c%d:%d%n:%d%n", &y, &mo, &d, &sep, &h, &mi, &used, &se,
                        &used);
    if (n < 6 || used != static_cast<int>(s.size()) || (sep != 'T' && sep != ' '))
        return false;
    if (y < 1 || y > 8000 || mo < 1 || mo > 12 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 ||
        se > 59)
        return false;
    static const int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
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
    static int argc = 1;
    static char name[] = "orvane3";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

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

int RenderPictureKind(const std::map<std::string, std::string>& opt)
{
    static const char* known[] = {"type", "index", "utc", "lon", "lat", "realistic", "out"};
    for (const auto& kv : opt) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || kv.first == k;
        if (!ok)
            return Fail("unknown option --" + kv.first);
    }
    auto get = [&](const char* k) {
        auto it = opt.find(k);
        return it == opt.end() ? std::string() : it->second;
    };
    int type = 0, index = 0, realistic = 1;
    if (!ToInt(get("type"), 1, 5, type))
        return Fail("--type must be 1 (click point), 2 (star), 3 (body), 4 (deep sky) or 5 "
                    "(Galilean satellite)");
    if (get("index").empty() && type != 1)
        return Fail("--index is required for this type");
    if (!get("index").empty() && !ToInt(get("index"), 0, 1000000000, index))
        return Fail("--index must be a whole number, 0 or more");
    double mjd = 0;
    if (!ParseUtc(get("utc"), mjd))
        return Fail("--utc YYYY-MM-DDTHH:MM[:SS] is required");
    std::string out = get("out");
    if (out.empty())
        return Fail("--out FILE.png is required");
    double lonD = 139.5, latD = 35.5;
    if (!get("lon").empty() && (!ToDouble(get("lon"), lonD) || lonD < -180 || lonD > 180))
        return Fail("--lon must be degrees in -180..180 (east positive)");
    if (!get("lat").empty() && (!ToDouble(get("lat"), latD) || latD < -90 || latD > 90))
        return Fail("--lat must be degrees in -90..90");
    if (!get("realistic").empty() && !ToInt(get("realistic"), 0, 1, realistic))
        return Fail("--realistic must be 0 or 1");
    if (type == 3 && index > 9)
        return Fail("--index of a body must be 0..9 (0 Mercury .. 7 Pluto, 8 Sun, 9 Moon)");
    if (type == 5 && (index < 11 || index > 14))
        return Fail("--index of a Galilean satellite must be 11..14");

    if (!EnsureGui())
        return Fail("cannot start the drawing platform");
    std::string dataDir = plat::ShippedDataDir();
    TStar star(plat::JoinPath(dataDir, "Star.dat").c_str());
    TNebula nebula(plat::JoinPath(dataDir, "Unsta.dat").c_str());
    if (type == 2 && index >= star.count)
        return Fail("--index of a star must be below " + std::to_string(star.count));
    if (type == 4 && index >= nebula.count)
        return Fail("--index of a deep-sky object must be below " + std::to_string(nebula.count));

    auto bodies = std::make_unique<Bodies>();
    TAtlas atlas(1, kObjPictureW, kObjPictureH);
    atlas.star = &star;
    atlas.nebulaCat = &nebula;
    TPlanet* list[10] = {&bodies->mercury, &bodies->venus,   &bodies->mars,    &bodies->jupiter,
                         &bodies->saturn,  &bodies->uranus,  &bodies->neptune, &bodies->pluto,
                         &bodies->sun,     &bodies->moon};
    for (int i = 0; i < 10; ++i)
        atlas.body[i] = list[i];
    atlas.SetChar(0);
    atlas.SetFont("Arial");
    atlas.SetLng(lonD * kPi / 180);
    atlas.SetLat(latD * kPi / 180);
    atlas.SetMJD(mjd);

    // The picture surface shares the atlas palette.
    TDIB pic;
    pic.AddPalette(&atlas.dib);
    pic.Create(kObjPictureW, kObjPictureH);
    DrawObjectPicture(atlas, pic, &star, type, index, realistic);

    QImage img = plat::IndexedImage(pic.bits, pic.width, pic.height, pic.stride, pic.GetColTbl(), 256);
    if (img.isNull() || !img.save(QString::fromStdString(out), "PNG")) {
        std::fprintf(stderr, "orvane3 render picture: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
