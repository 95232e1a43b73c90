#include "app/cli_common.h"

#include <QGuiApplication>
#include <QImage>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "astro/mjd.h"
#include "platform/qt/image.h"
#include "render/dib.h"

namespace cli {

bool ParseOptions(int argc, char** argv, int first, Options& out, std::string& err)
{
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        // A bare "--" is refused because it is shorter than three characters.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            err = "unexpected argument '" + a + "'";
            return false;
        }
        if (i + 1 >= argc) {
            err = "missing value for " + a;
            return false;
        }
        // Every option takes the next argument as its value, even one starting with "--", so
        // "--lat -35" works. A repeated option keeps its last value.
        out[a.substr(2)] = argv[++i];
    }
    return true;
}

std::string UnknownOption(const Options& opt, std::initializer_list<const char*> known)
{
    // The map iterates in name order, so with several unknown options the alphabetically first is
    // reported.
    for (const auto& kv : opt) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || kv.first == k;
        if (!ok)
            return kv.first;
    }
    return {};
}

std::string Get(const Options& opt, const char* name)
{
    const auto it = opt.find(name);
    // An option given an empty value cannot be told apart from one that is absent.
    return it == opt.end() ? std::string() : it->second;
}

bool ToDouble(const std::string& s, double& v)
{
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // strtod skips leading blanks, but trailing text, overflow (errno) and the "inf"/"nan"
    // spellings it accepts are all refused.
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
    const long n = std::strtol(s.c_str(), &end, 10);
    // The range is inclusive, and base 10 means "08" reads as 8. lo and hi must fit an int for the
    // cast below to keep the value.
    if (errno != 0 || *end != '\0' || n < lo || n > hi)
        return false;
    v = static_cast<int>(n);
    return true;
}

bool ParseUtc(const std::string& s, double& mjd)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, used = 0;
    char sep = 0;
    // %n does not count towards n. used is written after the minutes and again after the seconds
    // when they are present. So "2024-03-01T12:30" gives n=6, used=16, and "2024-03-01T12:30:45"
    // gives n=7, used=19.
    const int n = std::sscanf(s.c_str(), "%d-%d-%d%c%d:%d%n:%d%n", &y, &mo, &d, &sep, &h, &mi,
                              &used, &se, &used);
    // Trailing text leaves used short of the length and is refused. For example "12:30x" stops at
    // 16 of 17 characters.
    if (n < 6 || used != static_cast<int>(s.size()) || (sep != 'T' && sep != ' '))
        return false;
    if (y < 1 || y > 8000 || mo < 1 || mo > 12 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 ||
        se > 59)
        return false;
    static const int kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // February allows 29 in the table, and the leap test narrows it: 2000-02-29 passes, while
    // 1900-02-29 and 2023-02-29 fail.
    if (d < 1 || d > kDays[mo] || (mo == 2 && d == 29 && !leap))
        return false;
    TMjd t;
    t.SetNow(y, mo, d, h, mi, se, 0.0, 0);
    mjd = t.GetMJD();
    return true;
}

GuiScope::GuiScope()
{
    // With an application already running, own_ stays null, so the destructor deletes nothing and
    // that application survives.
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // A private runtime folder keeps Qt from warning about a missing one.
        const QByteArray dir = "/tmp/orvane3-runtime-" + QByteArray::number(getuid());
        // The result of mkdir is not checked, so a folder that already exists is reused.
        mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    // QGuiApplication keeps references to argc and argv, so they are static to outlive the
    // constructor.
    static int argc = 1;
    static char name[] = "orvane3";
    static char* argv[] = {name, nullptr};
    own_ = new QGuiApplication(argc, argv);
}

GuiScope::~GuiScope()
{
    delete own_;
}

bool GuiScope::Ok() const
{
    // Checks the live instance rather than own_, so a GUI application started earlier also counts.
    // A plain QCoreApplication makes this false.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool WritePng(const TDIB& dib, int w, int h, const std::string& path)
{
    const QImage img = plat::IndexedImage(dib.bits, w, h, dib.stride, dib.GetColTbl(), 256);
    // Fails both when the indexed image cannot be built and when saving fails.
    return !img.isNull() && img.save(QString::fromStdString(path), "PNG");
}

} // namespace cli
