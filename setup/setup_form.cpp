#include "setup/setup_form.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "setup/setup_paths.h"
#include "setup/shortcut.h"

namespace {

// The window's texts.
constexpr const char* kTitle = "SET UP Orvane III";
constexpr const char* kExplain = "Click [Linkmaker]button,make shortcut and regist [Start].";
constexpr const char* kNtNote = "! If your OS is NT,you don't need this setup program.";
constexpr const char* kNtNote2 = "  Make short cut yourself.";
constexpr const char* kStart = "Linkmaker";
constexpr const char* kCancel = "Cancel";
constexpr const char* kCaption = "Linkmaker";
constexpr const char* kNoDesktop = "Can not make shortcut on desktop.";
constexpr const char* kNoStart = "Can not make shortcut on [Start].";
constexpr const char* kComplete = "Complete";
constexpr const char* kLinkName = "Orvane III";

const QColor kNavy(0, 0, 128);

// A label across the window; a text too long for one line wraps.
QLabel* MakeLabel(QWidget* parent, int y, int height, int pointSize)
{
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setGeometry(16, y, 425 - 2 * 16, height);
    return l;
}

std::string CurrentDir()
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

} // namespace

TfrmSetup::TfrmSetup(QWidget* parent) : QWidget(parent)
{
    setFixedSize(425, 266);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kNavy);
    setPalette(p);

    lab01 = MakeLabel(this, 18, 32, 14);
    lab02 = MakeLabel(this, 66, 40, 9);
    lab03 = MakeLabel(this, 116, 20, 9);
    lab04 = MakeLabel(this, 136, 20, 9);
    cmdStart = new QPushButton(this);
    cmdStart->setGeometry(64, 190, 113, 45);
    cmdCancel = new QPushButton(this);
    cmdCancel->setGeometry(248, 190, 113, 45);
    connect(cmdStart, &QPushButton::clicked, this, [this] { cmdStartClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });

    setWindowTitle(QApplication::applicationDisplayName());
    ownDir_ = QCoreApplication::applicationDirPath().toStdString();
    // Centred on the desktop.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSetup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfrmSetup::FormShow()
{
    lab01->setText(kTitle);
    lab02->setText(kExplain);
    lab03->setText(kNtNote);
    lab04->setText(kNtNote2);
    cmdStart->setText(kStart);
    cmdCancel->setText(kCancel);
}

void TfrmSetup::cmdStartClick()
{
    auto* sc = new TSCMake(this);
    // No Linux system is one that needs no setup and only says "This OS is
    // NT.": every user with a home folder takes the branch that writes both
    // shortcuts; without a home folder nothing happens and the window stays
    // open.
    const char* home = std::getenv("HOME");
    if (home && *home) {
        QApplication::beep();
        const std::string desktop = setup::DesktopFolder(home);
        const std::string programs = setup::ProgramsFolder(home);

        // The shortcut must start something: the planetarium is looked for in
        // the current folder, then beside this program.
        const std::string where = setup::FindPlanetarium(CurrentDir(), ownDir_);
        int result1 = -1, result2 = -1;
        if (!where.empty()) {
            // The menu's folder belongs to the user's data folder and may not
            // be there yet; the desktop folder is the desktop's to make.
            plat::EnsureDir(programs);
            sc->SCName = kLinkName;
            sc->LinkPath = plat::JoinPath(where, setup::kPlanetariumFile);
            sc->WorkDir = where;
            sc->SCDir = desktop;
            result1 = sc->CreateLink();
            sc->SCDir = programs;
            result2 = sc->CreateLink();
        }
        if (result1 != 0)
            Message(kNoDesktop);
        if (result2 != 0)
            Message(kNoStart);
        if (result1 == 0 && result2 == 0)
            Message(kComplete);
        close();
    }
    delete sc;
}

void TfrmSetup::cmdCancelClick()
{
    close();
}

void TfrmSetup::Message(const char* text)
{
    QMessageBox box(QMessageBox::NoIcon, kCaption, text, QMessageBox::Ok, this);
    box.exec();
}
