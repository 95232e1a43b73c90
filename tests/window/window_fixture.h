#pragma once
// A planetarium window on its own working folder (the system file in a
// temporary folder, the shipped catalogues), shown on the offscreen
// platform and reading "now" from a clock the test sets and advances.
#include "window/mainwindow.h"
#include "session/object_names.h"
#include "session/sysinfo.h"
#include "platform/files.h"
#include "render/atlas.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace mwtest {

// UTC time that moves only when the test says so.
class FakeClock {
public:
    void Set(int y, int mo, int d, int h, int mi, int s)
    {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        t_ = timegm(&tm);
    }
    void Advance(int seconds) { t_ += seconds; }
    plat::UtcTime Now() const
    {
        std::tm tm{};
        gmtime_r(&t_, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    }
    // The present as MJD, to the second.
    double Mjd() const { return 40587.0 + static_cast<double>(t_) / 86400.0; }

private:
    std::time_t t_ = 0;
};

inline std::string TempDir(const char* tag)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = (std::filesystem::temp_directory_path() /
                             (std::string("orv_mw_") + tag + "_" + std::to_string(::getpid()) +
                              "_" + info->name()))
                                .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string OutPath(const std::string& name)
{
    return std::string(ORV_TEST_OUT) + "/" + name;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = TempDir("win");
        sys = std::make_unique<TSysinfo>(dir);
        sys->CreateDefaultSysinfo();
        sys->ReadSysinfo();
        sys->SelectPlace(1);
        clock.Set(2026, 12, 15, 20, 0, 0);
        Make(plat::ShippedDataDir());
    }
    void TearDown() override
    {
        win.reset();
        std::filesystem::remove_all(dir);
    }
    void Make(const std::string& catalogueDir)
    {
        win = std::make_unique<TfrmVMIRA>(*sys, catalogueDir);
        win->nowUtc = [this] { return clock.Now(); };
        win->messageHook = [this](const std::string& text, int type) {
            messages.push_back(text);
            types.push_back(type);
            return 10003;
        };
    }
    void Show()
    {
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    }
    // Press and release on a control, as the user does.
    static void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton, QPoint at = QPoint())
    {
        QTest::mouseClick(w, b, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }
    // Runs the auto-drive timer's ticks (the timer itself is not waited on).
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            win->timAutoTimer();
    }
    // The chart pixel of a sky position in the present view.
    QPoint ChartPixel(double ra, double dec)
    {
        double x = 0, y = 0;
        TAtlas& a = win->Atlas();
        EXPECT_TRUE(a.Projection(1, ra, dec, win->ViewRa(), win->ViewDec(), &x, &y));
        return QPoint(static_cast<int>(std::lround(a.scale * x + a.width / 2.0)),
                      static_cast<int>(std::lround(a.scale * y + a.height / 2.0)));
    }
    int StarRecord(const char* name)
    {
        const auto id = FindObject(name, win->Atlas().star, nullptr);
        EXPECT_TRUE(id && id->type == 2) << name;
        return id ? id->index : 0;
    }
    QImage Snap() { return win->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::string dir;
    std::unique_ptr<TSysinfo> sys;
    FakeClock clock;
    std::unique_ptr<TfrmVMIRA> win;
    std::vector<std::string> messages;
    std::vector<int> types;
};

// Colour value 0x00BBGGRR of a pixel.
inline int Bgr(const QImage& img, int x, int y)
{
    const QRgb c = img.pixel(x, y);
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

} // namespace mwtest
