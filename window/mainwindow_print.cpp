// The chart on paper from the planetarium window: Ctrl+P prints the atlas
// as it is shown through the desktop's print dialog, Ctrl+E writes it to a
// PDF, SVG or PNG file chosen in a file dialog. Both draw what the "render"
// command draws for the same view: the page, or for PNG the chart's picture.
#include "window/mainwindow.h"

#include "session/chart_page.h"
#include "dialogs/look.h"
#include "dialogs/message_box.h"
#include "platform/usertext.h"
#include "render/atlas.h"

#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <filesystem>
#include <system_error>

namespace {
// The desktop's dialogs in the window's red on black, so printing at night
// does not dazzle.
void NightLook(QWidget& dialog)
{
    look::PaintRedOnBlack(dialog);
    QPalette pal = dialog.palette();
    pal.setColor(QPalette::AlternateBase, QColor(0x40, 0, 0));
    pal.setColor(QPalette::Highlight, QColor(0x80, 0, 0));
    pal.setColor(QPalette::HighlightedText, QColor(0xFF, 0, 0));
    pal.setColor(QPalette::Light, QColor(0x80, 0, 0));
    pal.setColor(QPalette::Midlight, QColor(0x40, 0, 0));
    pal.setColor(QPalette::Mid, QColor(0x40, 0, 0));
    pal.setColor(QPalette::Dark, QColor(0x80, 0, 0));
    pal.setColor(QPalette::PlaceholderText, QColor(0x80, 0, 0));
    dialog.setPalette(pal);
    // At the user scale: the dialogs' layouts grow with their font.
    if (ui::Percent() != ui::kPercentMin) {
        QFont f = dialog.font();
        if (f.pixelSize() > 0)
            f.setPixelSize(ui::Px(f.pixelSize()));
        else
            f.setPointSizeF(f.pointSizeF() * ui::Scale());
        dialog.setFont(f);
    }
}
// The export dialog's formats, the first chosen at the start.
struct sExportFormat {
    const char* filter;
    const char* suffix;
};
constexpr sExportFormat kExportFormats[] = {
    {"PDF page (*.pdf)", "pdf"}, {"SVG page (*.svg)", "svg"}, {"PNG picture (*.png)", "png"}};

// Qt's own save dialog (the desktop's would lose the night look). The
// selected filter's extension is added inside the dialog to a name typed
// without one, so its overwrite question names the file that is written;
// an extension the user typed is kept.
class ExportDialog : public QFileDialog {
public:
    explicit ExportDialog(QWidget* parent)
        : QFileDialog(parent, QStringLiteral("Export chart"), QStringLiteral("chart.pdf"))
    {
        setObjectName(QStringLiteral("exportDialog"));
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const sExportFormat& f : kExportFormats)
            filters << QString::fromLatin1(f.filter);
        setNameFilters(filters);
        selectNameFilter(filters.first());
        setDefaultSuffix(QString::fromLatin1(kExportFormats[0].suffix));
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString&) { setDefaultSuffix(QString::fromStdString(Suffix())); });
    }
    // The extension of the selected filter.
    std::string Suffix() const
    {
        for (const sExportFormat& f : kExportFormats)
            if (selectedNameFilter() == QString::fromLatin1(f.filter))
                return f.suffix;
        return kExportFormats[0].suffix;
    }

protected:
    void accept() override
    {
        // The filter may have changed without a signal (e.g. set by the
        // program): the suffix always follows it.
        setDefaultSuffix(QString::fromStdString(Suffix()));
        QFileDialog::accept();
    }
};
} // namespace

sChartPageInfo TfrmVMIRA::PageInfo()
{
    sChartPageInfo info = AtlasPageInfo(*atlas_);
    info.look = eChartLook::Print;
    info.placeName = plat::UserTextToUtf8(sys_.selected.name);
    info.hasZone = true;
    info.zone = sky_.place.zone;
    info.summer = static_cast<int>(sky_.place.summer);
    return info;
}

bool TfrmVMIRA::PrintChart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("Orvane III chart"));
    const bool accepted = printDialogHook ? printDialogHook(printer) : [&] {
        QPrintDialog dialog(&printer, this);
        NightLook(dialog);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted)
        return false;
    if (!PrintChartPage(printer, *atlas_, PageInfo())) {
        ShowMessage("Can not print", 2);
        return false;
    }
    return true;
}

bool TfrmVMIRA::ExportChart()
{
    std::string path;
    std::string suffix = kExportFormats[0].suffix;
    if (exportPathHook) {
        path = exportPathHook();
    } else {
        ExportDialog dialog(this);
        NightLook(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
            suffix = dialog.Suffix();
        }
    }
    if (path.empty())
        return false;
    // A name whose own extension is not a chart's (e.g. "notes.txt") gets
    // the selected filter's after the dialog: the dialog did not ask about
    // that file, so ask here before replacing it.
    if (ChartFileKind(path) == eChartFile::Unknown) {
        path += "." + suffix;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(path), ec)
            && ShowMessage(std::filesystem::path(path).filename().string()
                               + " already exists.\r\nDo you want to replace it?",
                           TfrmVmMes::kYesNo)
                   != TfrmVmMes::mrYes)
            return false;
    }
    sChartPageInfo info = PageInfo();
    // A PNG file is the chart's pixels as the command writes them: the
    // screen's colours, no legend.
    if (ChartFileKind(path) == eChartFile::Png)
        info.look = eChartLook::Screen;
    std::string err;
    if (!WriteChartFile(path, *atlas_, info, sPageFormat{}, err)) {
        ShowMessage(err, 2);
        return false;
    }
    return true;
}
