// The chart on paper from the planetarium window: Ctrl+P prints the atlas
// as it is shown through the desktop's print dialog, Ctrl+E writes it to a
// PDF, SVG or PNG file chosen in a file dialog. Both draw the page the
// "render" command draws for the same view.
#include "app/mainwindow.h"

#include "app/chart_page.h"
#include "dialogs/look.h"
#include "platform/usertext.h"
#include "render/atlas.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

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
}
} // namespace

sChartPageInfo TfrmVMIRA::PageInfo()
{
    sChartPageInfo info = AtlasPageInfo(*atlas_);
    info.look = eChartLook::Print;
    info.placeName = plat::UserTextToUtf8(sys_.selected.name);
    info.hasZone = true;
    info.zone = zone_;
    info.summer = summer_;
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
    if (exportPathHook) {
        path = exportPathHook();
    } else {
        QFileDialog dialog(this, QStringLiteral("Export chart"), QStringLiteral("chart.pdf"),
                           QStringLiteral("PDF (*.pdf);;SVG (*.svg);;PNG (*.png)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        NightLook(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first().toStdString();
    }
    if (path.empty())
        return false;
    std::string err;
    if (ChartFileKind(path) == eChartFile::Unknown)
        path += ".pdf";
    if (!WriteChartFile(path, *atlas_, PageInfo(), sPageFormat{}, err)) {
        ShowMessage(err, 2);
        return false;
    }
    return true;
}
