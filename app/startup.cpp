#include "app/startup.h"

#include "session/failure.h"
#include "session/instance_lock.h"
#include "window/mainwindow.h"
#include "dialogs/opening_dialog.h"
#include "session/options.h"
#include "session/sky.h"
#include "session/sysinfo.h"
#include "session/workdir.h"
#include "dialogs/location_editor.h"
#include "dialogs/message_box.h"
#include "platform/files.h"
#include "platform/qt/close_signals.h"
#include "platform/qt/qtenv.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool PlatformShowsWindows()
{
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Qt's messages while the application object is made are held back: when
// the platform cannot be started (no display server, no DISPLAY, a platform
// name Qt does not know) Qt gives several lines and aborts; the program
// says what is wrong in one line and ends with status 1 instead. Once the
// application stands, the held messages go out as usual.
class TStartMessages {
public:
    TStartMessages() { previous_ = qInstallMessageHandler(&TStartMessages::OnMessage); }
    ~TStartMessages() { Release(); }
    TStartMessages(const TStartMessages&) = delete;
    TStartMessages& operator=(const TStartMessages&) = delete;

    void Release()
    {
        if (released_)
            return;
        released_ = true;
        qInstallMessageHandler(previous_);
        for (const Held& h : held_) {
            const QMessageLogContext ctx(h.file.c_str(), h.line, h.function.c_str(), h.category.c_str());
            if (previous_)
                previous_(h.type, ctx, h.text);
            else
                std::fprintf(stderr, "%s\n", h.text.toLocal8Bit().constData());
        }
        held_.clear();
    }

    // The one line for a platform that could not be started.
    static std::string Problem(bool unknownPlatform)
    {
        std::string platform = Env("QT_QPA_PLATFORM");
        platform = platform.substr(0, platform.find(':'));
        if (unknownPlatform)
            return "the platform '" + platform + "' named by QT_QPA_PLATFORM is not available";
        if (platform.empty() || platform == "xcb") {
            const std::string display = Env("DISPLAY");
            if (display.empty())
                return "no display to show the windows on (DISPLAY is not set)";
            return "cannot open the display " + display + " (platform xcb)";
        }
        if (platform.rfind("wayland", 0) == 0) {
            const std::string display = Env("WAYLAND_DISPLAY");
            return "cannot open the display " + (display.empty() ? std::string("wayland-0") : display) +
                   " (platform " + platform + ")";
        }
        return "the platform '" + platform + "' cannot show the windows";
    }

private:
    struct Held {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString text;
    };

    static void OnMessage(QtMsgType type, const QMessageLogContext& ctx, const QString& text)
    {
        if (type == QtFatalMsg) {
            bool unknown = false;
            for (const Held& h : held_)
                unknown = unknown || h.text.contains(QLatin1String("Could not find the Qt platform plugin"));
            std::fprintf(stderr, "orvane3: %s\n", Problem(unknown).c_str());
            std::fflush(stderr);
            _exit(opt::kExitFailed);
        }
        held_.push_back({type, ctx.file ? ctx.file : "", ctx.function ? ctx.function : "",
                         ctx.category ? ctx.category : "", ctx.line, text});
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
    bool released_ = false;
};

} // namespace

int RunWindows(int argc, char** argv, const sWindowOptions& options, const sStartHooks* hooks)
{
    // Qt aborts when it finds no display; say so in one line instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "orvane3: %s\n", TStartMessages::Problem(false).c_str());
        return opt::kExitFailed;
    }
    plat::PrepareQtRuntimeDir();
    TStartMessages startMessages;
    TOrvApplication app(argc, argv);
    startMessages.Release();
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
    case TInstanceLock::Result::Failed: {
        const std::string text = lock.FailureText();
        std::fprintf(stderr, "orvane3: %s\n", text.c_str());
        if (PlatformShowsWindows())
            QMessageBox::critical(nullptr, QStringLiteral("Orvane3"), QString::fromStdString(text));
        return opt::kExitFailed;
    }
    }
    std::string error;
    if (!OpenWorkDir(workDir, &error)) {
        std::fprintf(stderr, "orvane3: %s\n", error.c_str());
        return opt::kExitFailed;
    }

    // The message box is made first, so that a failure while the other
    // windows are made can already be shown.
    TfrmVmMes frmVmMes;
    TFailureHandler::Install(workDir, [&frmVmMes](const std::string& text) {
        frmVmMes.Show(QString::fromStdString(text), TfrmVmMes::kOk);
    });
    try {
        // The system file (the default one when there is none: a failure to
        // write it goes to the failure handler; the opening dialog reads it
        // at every showing) and the sky, which the windows borrow for the
        // whole run.
        TSysinfo sys(workDir);
        sys.CreateDefaultSysinfo();
        auto sky = std::make_unique<sSky>();
        sky->Open(workDir);
        // The imported comets and minor planets; a damaged stored file is
        // left out and reported once the window stands.
        std::vector<std::string> orbitProblems = sky->OpenOrbits(workDir);
        for (std::string& p : orbitProblems)
            p += " (the file is left out)";
        TfrmVmOpen frmVmOpen(sys);
        TfrmVMIRA frmVMIRA(*sky, sys);
        TfrmLocation frmLocation(&frmVmMes);
        frmVmOpen.SetDialogs(&frmVmMes, &frmLocation);
        frmVMIRA.SetMessageBox(&frmVmMes);
        frmVMIRA.ReportStartProblems(orbitProblems);

        frmVmOpen.closedFirst = [] { QApplication::exit(0); };
        frmVmOpen.firstOk = [&] { frmVMIRA.show(); };
        frmVMIRA.openSetting = [&] { frmVmOpen.ShowSetting(); };
        frmVMIRA.closed = [&] {
            frmVmOpen.close();
            QApplication::exit(0);
        };
        // Ending the session closes the planetarium window as its close
        // button does; before the first OK it closes the opening dialog,
        // which ends the program without writing the system file. While a
        // failure is being shown, it ends the failure's box instead (the
        // failure then ends the program).
        plat::InstallCloseSignals([&] {
            if (TFailureHandler::Reporting())
                frmVmMes.done(TfrmVmMes::mrOk);
            else if (frmVMIRA.isVisible())
                frmVMIRA.close();
            else
                frmVmOpen.close();
        });
        // The handler points at the windows of this block: it goes with them.
        struct sCloseSignalsGuard {
            ~sCloseSignalsGuard() { plat::RemoveCloseSignals(); }
        } closeSignalsGuard;
        if (hooks && hooks->created)
            hooks->created(frmVmOpen, frmVMIRA, frmVmMes);

        if (options.place != 0) {
            if (!frmVmOpen.ChoosePlace(options.place)) {
                const int n = sys.PlaceCount();
                if (n == 0)
                    std::fprintf(stderr, "orvane3: --place %d: the system file holds no places\n",
                                 options.place);
                else
                    std::fprintf(stderr, "orvane3: --place must be a place of the system file, 1..%d, not '%d'\n",
                                 n, options.place);
                TFailureHandler::Remove();
                return opt::kExitUsage;
            }
        } else {
            frmVmOpen.show();
        }
        const int status = QApplication::exec();
        TFailureHandler::Remove();
        return status;
    } catch (...) {
        // The windows are gone; a close request while the failure is shown
        // ends its box.
        plat::InstallCloseSignals([&frmVmMes] { frmVmMes.done(TfrmVmMes::mrOk); });
        TFailureHandler::HandleCurrent();
    }
    return kFailureExitStatus;
}
