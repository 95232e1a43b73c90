// The chart on paper from the planetarium window: Ctrl+P prints the atlas
// as it is shown through the desktop's print dialog, Ctrl+E writes it to a
// PDF, SVG or PNG file chosen in a file dialog. Both draw the page the
// "render" command draws for the same view.
#include "app/mainwindow.h"

#include "app/chart_page.h"
#include "platform/usertext.h"
#include "render/atlas.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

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
        const QString name = QFileDialog::getSaveFileName(
            this, QStringLiteral("Export chart"), QStringLiteral("chart.pdf"),
            QStringLiteral("PDF (*.pdf);;SVG (*.svg);;PNG (*.png)"));
        path = name.toStdString();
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
