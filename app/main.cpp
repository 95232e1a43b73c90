// Program entry of the planetarium: the headless commands, or the windows.
#include "app/cli.h"
#include "app/failure.h"
#include "app/instance_lock.h"
#include "app/opening_dialog.h"
#include "app/workdir.h"
#include "dialogs/location_editor.h"
#include "dialogs/message_box.h"
#include "platform/files.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Stand-in for the planetarium window until it lands: shows the selected
// place and offers the place settings.
class TStandInWindow : public QWidget {
public:
    explicit TStandInWindow(TSysinfo& sys) : sys_(sys)
    {
        setWindowTitle(QStringLiteral("Orvane III"));
        auto* lay = new QVBoxLayout(this);
        label_ = new QLabel(this);
        auto* setting = new QPushButton(QStringLiteral("Setting"), this);
        lay->addWidget(label_);
        lay->addWidget(setting);
        QObject::connect(setting, &QPushButton::clicked, this, [this] {
            if (openSetting)
                openSetting();
            Refresh();
        });
        resize(800, 600);
    }
    std::function<void()> openSetting;
    std::function<void()> closed;

    void Refresh() { label_->setText(QString::fromStdString(sys_.selected.name)); }

protected:
    void showEvent(QShowEvent* e) override
    {
        Refresh();
        QWidget::showEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        sys_.WriteSysinfo();
        QWidget::closeEvent(e);
        if (closed)
            closed();
    }

private:
    TSysinfo& sys_;
    QLabel* label_;
};

bool PlatformShowsWindows()
{
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

int RunWindows(int argc, char** argv, const std::string& workDir)
{
    TOrvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane3"));
    QApplication::setQuitOnLastWindowClosed(false);

    // The guard comes before anything in the folder is touched.
    if (!plat::EnsureDir(workDir)) {
        std::fprintf(stderr, "Orvane3: cannot create the working folder %s\n", workDir.c_str());
        return 1;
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
        std::fprintf(stderr, "Orvane3: cannot lock the working folder %s\n", workDir.c_str());
        return 1;
    }
    std::string error;
    if (!OpenWorkDir(workDir, &error)) {
        std::fprintf(stderr, "Orvane3: %s\n", error.c_str());
        return 1;
    }

    // The message box first, so that a failure while the other windows are
    // made can already be shown.
    TfrmVmMes frmVmMes;
    TFailureHandler::Install(workDir, &frmVmMes);
    try {
        TfrmVmOpen frmVmOpen(workDir);
        TStandInWindow frmVMIRA(frmVmOpen.Sysinfo());
        TfrmLocation frmLocation(&frmVmMes);
        frmVmOpen.SetDialogs(&frmVmMes, &frmLocation);

        frmVmOpen.closedFirst = [] { QApplication::exit(0); };
        frmVmOpen.firstOk = [&] { frmVMIRA.show(); };
        frmVMIRA.openSetting = [&] { frmVmOpen.ShowSetting(); };
        frmVMIRA.closed = [&] {
            frmVmOpen.close();
            QApplication::exit(0);
        };
        frmVmOpen.show();
        const int status = QApplication::exec();
        TFailureHandler::Remove();
        return status;
    } catch (...) {
        TFailureHandler::HandleCurrent();
    }
    return kFailureExitStatus;
}

} // namespace

int main(int argc, char** argv)
{
    // Headless commands (ephem, render) need no display.
    if (argc > 1 && argv[1][0] != '-')
        return RunCommand(argc, argv);
    const WorkDirChoice wd = ChooseWorkDir(argc, argv);
    if (!wd.error.empty()) {
        std::fprintf(stderr, "Orvane3: %s\n", wd.error.c_str());
        return 2;
    }
    return RunWindows(argc, argv, wd.dir);
}
