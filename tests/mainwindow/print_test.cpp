// The chart on paper from the window: Ctrl+P into a printer, Ctrl+E into a
// file, from any focus area, and the same page the render command writes.
#include "window_fixture.h"

#include "cli/run_program.h"
#include "controls/selgrid.h"

#include <QPrinter>

#include <fstream>
#include <iterator>

namespace {

using mwtest::WindowTest;

std::string Bytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

using PrintTest = WindowTest;

TEST_F(PrintTest, ExportWritesThePdfTheCommandWritesForTheSameView)
{
    Show();
    const std::string out = dir + "/window.pdf";
    int asked = 0;
    win->exportPathHook = [&] {
        ++asked;
        return out;
    };
    QTest::keyClick(win.get(), Qt::Key_F6); // from the search list
    ASSERT_TRUE(win->grdSearch->hasFocus());
    QTest::keyClick(win->grdSearch, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    const std::string page = Bytes(out);
    ASSERT_GT(page.size(), 1000u);
    EXPECT_EQ(page.compare(0, 5, "%PDF-"), 0);

    // The window's view, time and place: the command's defaults (first
    // default place, centre 5h40m +0, scale 1000, 476 x 499, the start
    // switches) at the fixed clock's instant.
    ASSERT_EQ(win->shpAtlas->size(), QSize(476, 499));
    const std::string cmd = dir + "/command.pdf";
    const ProgramRun r = RunProgram({"--workdir", dir + "/cmdwork", "render", "atlas", "--utc",
                                     "2026-12-15T20:00:00", "--zone", "0", "--out", cmd});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Bytes(cmd) == page) << "the window's PDF differs from the command's";
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrintTest, ExportCancelledOrFailedWritesNothing)
{
    Show();
    win->exportPathHook = [] { return std::string(); };
    QTest::keyClick(win.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(messages.empty());

    const std::string missing = dir + "/no/such/folder/chart.svg";
    win->exportPathHook = [&] { return missing; };
    QTest::keyClick(win.get(), Qt::Key_F8); // from the memo
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(std::filesystem::exists(missing));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(types.back(), 2);

    // A name without a chart extension becomes a PDF.
    win->exportPathHook = [&] { return dir + "/chart"; };
    EXPECT_TRUE(win->ExportChart());
    EXPECT_EQ(Bytes(dir + "/chart.pdf").compare(0, 5, "%PDF-"), 0);
}

TEST_F(PrintTest, PrintRendersIntoThePrinterFromAnyArea)
{
    Show();
    const std::string out = dir + "/printed.pdf";
    bool accept = false;
    int asked = 0;
    win->printDialogHook = [&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(out));
        return accept;
    };
    QTest::keyClick(win.get(), Qt::Key_F9);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(std::filesystem::exists(out)); // the dialog was cancelled

    accept = true;
    QTest::keyClick(win.get(), Qt::Key_F5); // from the calendar clock
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    const std::string page = Bytes(out);
    ASSERT_GT(page.size(), 1000u);
    EXPECT_EQ(page.compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(page.find("Orvane III chart"), std::string::npos); // the document name
}

} // namespace
