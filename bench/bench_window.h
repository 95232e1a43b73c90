/*
 * Builds a main window for the window benchmarks. It starts the GUI, creates a per-process
 * temporary directory holding a new default system file with place 3 selected, and opens the
 * window on the shipped data. The window's clock is replaced by the fixed time in `now`; the
 * window is then shown and resized. On destruction the window is dropped before its directory is
 * deleted.
 */
#pragma once
// A planetarium window for the window benchmarks: a private system file, the
// shipped catalogues, shown on the offscreen platform, its clock starting at
// a fixed moment.
#include "bench_support.h"

#include "window/mainwindow.h"
#include "session/sysinfo.h"
#include "platform/files.h"

#include <QCoreApplication>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

struct BenchWindow {
    BenchWindow(int w, int h)
    {
        bench::EnsureGui();
        dir = (std::filesystem::temp_directory_path() /
               ("orv_bench_mw_" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        sys = std::make_unique<TSysinfo>(dir);
        sys->CreateDefaultSysinfo();
        sys->ReadSysinfo();
        sys->SelectPlace(3);
        win = std::make_unique<TfrmVMIRA>(*sys, plat::ShippedDataDir());
        // The clock reads `now` on each call, so a benchmark steps time by changing `now`; the
        // milliseconds field is always 0.
        win->nowUtc = [this] {
            std::tm tm{};
            gmtime_r(&now, &tm);
            return plat::UtcTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                 tm.tm_min,         tm.tm_sec,     0};
        };
        win->show();
        QCoreApplication::processEvents();
        win->resize(w, h);
        win->timResizeTimer();
    }
    ~BenchWindow()
    {
        win.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<TSysinfo> sys;
    std::unique_ptr<TfrmVMIRA> win;
    std::time_t now = 1797364800; // 2026-12-15 20:00 UT
};

