#include "app/startup.h"

#include "app/failure.h"
#include "app/instance_lock.h"
#include "app/mainwindow.h"
#include "app/opening_dialog.h"
#include "app/options.h"
#include "app/workdir.h"
#include "dialogs/location_editor.h"
#include "dialogs/message_box.h"
#include "platform/files.h"
#include "platform/qt/close_signals.h"
#include "platform/qt/qtenv.h"

#include <QMessageBox>

#include <cstdio>

namespace {

bool PlatformShowsWindows()
{
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

} // namespace

int RunWindows(int argc, char** argv, const sWindowOptions& options, const sStartHooks* hooks)
{
    // Qt aborts when it finds no display; say so in one line instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "orvane3: no display to show the windows on (DISPLAY is not set)\n");
        return opt::kExitFailed;
    }
    plat::PrepareQtRuntimeDir();
    TOrvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane3"));
    // The program ends when the opening dialog closes in its first showing
    // or when the planetarium window closes, not when the last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string& workDir = options.workDir;

    // The guard comes before anything in the folder is touched.
    if (!plat::EnsureDir(workDir)) {
        std::fprintf(stderr, "orvane3: cannot create the working folder %s\n", workDir.c_str());
        return opt::kExitFailed;
    }
    TInstanceLock lock(workDir);
    switch (lock.Acquire()) {
    case TInstanceLock::Result::Acquired:
        break;
    case TInstanceLock::Result::Busy:
        std::fprintf(stderr, "Already Run!\n");
        if (PlatformShowsWindows())
            QMessageBox::information(nullptr, QStringLiteral("Orvane3"), QStringLiteral("Already Run!"));
        return 0;
    case TInstanceLock::Result::Failed:
        std::fprintf(stderr, "orvane3: cannot lock the working folder %s\n", workDir.c_str());
        return opt::kExitFailed;
    }
    std::string error;
    if (!OpenWorkDir(workDir, &error)) {
        std::fprintf(stderr, "orvane3: %s\n", error.c_str());
        return opt::kExitFailed;
    }

    // The message box is made first, so that a failure while the other
    // windows are made can already be shown.
    TfrmVmMes frmVmMes;
    TFailureHandler::Install(workDir, &frmVmMes);
    try {
        TfrmVmOpen frmVmOpen(workDir);
        TfrmVMIRA frmVMIRA(frmVmOpen.Sysinfo(), workDir);
        TfrmLocation frmLocation(&frmVmMes);
        frmVmOpen.SetDialogs(&frmVmMes, &frmLocation);
        frmVMIRA.SetMessageBox(&frmVmMes);

        frmVmOpen.closedFirst = [] { QApplication::exit(0); };
        frmVmOpen.firstOk = [&] { frmVMIRA.show(); };
        frmVMIRA.openSetting = [&] { frmVmOpen.ShowSetting(); };
        frmVMIRA.closed = [&] {
            frmVmOpen.close();
            QApplication::exit(0);
        };
        // Ending the session closes the planetarium window as its close
        // button does; before the first OK it closes the opening dialog,
        // which ends the program without writing the system file.
        plat::InstallCloseSignals([&] {
            if (frmVMIRA.isVisible())
                frmVMIRA.close();
            else
                frmVmOpen.close();
        });
        if (hooks && hooks->created)
            hooks->created(frmVmOpen, frmVMIRA, frmVmMes);

        if (options.place != 0) {
            if (!frmVmOpen.ChoosePlace(options.place)) {
                const int n = frmVmOpen.Sysinfo().PlaceCount();
                if (n == 0)
                    std::fprintf(stderr, "orvane3: --place %d: the system file holds no places\n",
                                 options.place);
                else
                    std::fprintf(stderr, "orvane3: --place must be a place of the system file, 1..%d, not '%d'\n",
                                 n, options.place);
                plat::RemoveCloseSignals();
                TFailureHandler::Remove();
                return opt::kExitUsage;
            }
        } else {
            frmVmOpen.show();
        }
        const int status = QApplication::exec();
        plat::RemoveCloseSignals();
        TFailureHandler::Remove();
        return status;
    } catch (...) {
        TFailureHandler::HandleCurrent();
    }
    return kFailureExitStatus;
}
