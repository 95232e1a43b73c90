// The chart on paper from the window: Ctrl+P into a printer, Ctrl+E into a
// file, from any focus area, and the same page the render command writes.
#include "window_fixture.h"

#include "cli/run_program.h"
#include "controls/selgrid.h"
#include "controls/shape.h"

#include "dialogs/message_box.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrinter>
#include <QTimer>

#include <functional>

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

// The PNG file of Ctrl+E is the picture the command writes for the same
// view: the chart's pixels in the screen's colours, no legend.
TEST_F(PrintTest, ExportPngIsThePictureTheCommandWrites)
{
    Show();
    const std::string out = dir + "/window.png";
    win->exportPathHook = [&] { return out; };
    QTest::keyClick(win.get(), Qt::Key_E, Qt::ControlModifier);
    const std::string picture = Bytes(out);
    ASSERT_GT(picture.size(), 1000u);
    EXPECT_EQ(picture.compare(0, 4, "\x89PNG"), 0);
    const std::string cmd = dir + "/command.png";
    const ProgramRun r = RunProgram({"--workdir", dir + "/cmdwork", "render", "atlas", "--utc",
                                     "2026-12-15T20:00:00", "--zone", "0", "--out", cmd});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Bytes(cmd) == picture) << "the window's PNG differs from the command's";
    // The screen's dark ground, not the white of print colours.
    const QImage img(QString::fromStdString(out));
    ASSERT_EQ(img.size(), QSize(476, 499));
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 64 ? 1 : 0;
    EXPECT_GT(dark, img.width() * img.height() * 8 / 10);
    EXPECT_TRUE(messages.empty());
}

// Runs `step` on the modal dialog of type T once it is up (the step runs
// inside the dialog's own event loop).
template <class T>
void WhenShown(std::function<void(T*)> step)
{
    QTimer::singleShot(0, [step] {
        for (int i = 0; i < 1000; ++i) {
            if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
                step(w);
                return;
            }
            QTest::qWait(10);
        }
        ADD_FAILURE() << "the dialog did not come up";
    });
}

// Ctrl+E through Qt's own save dialog with real keys: the selected filter
// gives the extension of a name typed without one (in the dialog, so its
// overwrite question names the file written), an extension typed wins.
TEST_F(PrintTest, ExportDialogNamesTheFileItWrites)
{
    struct Case {
        const char* name;
        int filterKey;         // key pressed in the filter box (0: the first, PDF)
        std::string typed;     // typed into the name field
        bool exists;           // `written` is there beforehand ("old")
        int answer;            // to the overwrite question (0: none expected)
        std::string written;   // the file the case looks at
        std::string magic;     // its first bytes afterwards
        std::string notThere;  // a file that must not appear
    } cases[] = {
        {"no extension, PDF filter, answer No", 0, "notes", true, QMessageBox::No, "notes.pdf", "old",
         "notes"},
        {"no extension, PDF filter, answer Yes", 0, "notes", true, QMessageBox::Yes, "notes.pdf",
         "%PDF-", "notes"},
        {"no extension, PNG filter", Qt::Key_End, "shot", false, 0, "shot.png", "\x89PNG", "shot.pdf"},
        {"no extension, SVG filter", Qt::Key_Down, "drawing", false, 0, "drawing.svg", "<?xml",
         "drawing.pdf"},
        {"typed extension wins over the filter", Qt::Key_End, "typed.svg", false, 0, "typed.svg",
         "<?xml", "typed.svg.png"},
        {"typed PNG with the PDF filter", 0, "kept.png", true, QMessageBox::Yes, "kept.png", "\x89PNG",
         "kept.png.pdf"},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = dir + "/" + c.written;
        std::filesystem::remove(target);
        if (c.exists)
            std::ofstream(target) << "old";
        std::string question;
        bool asked = false;
        WhenShown<QFileDialog>([&](QFileDialog* d) {
            d->setDirectory(QString::fromStdString(dir));
            if (c.filterKey) {
                auto* combo = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(combo, nullptr);
                combo->setFocus();
                QTest::keyClick(combo, static_cast<Qt::Key>(c.filterKey));
            }
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QString::fromStdString(c.typed));
            if (edit->completer() && edit->completer()->popup()->isVisible())
                edit->completer()->popup()->hide();
            // Any question is answered as the case says (No when none is
            // expected).
            QTimer watch;
            watch.setInterval(20);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible())
                    return;
                watch.stop();
                asked = true;
                question = box->text().toStdString();
                QTest::mouseClick(box->button(static_cast<QMessageBox::StandardButton>(
                                      c.answer ? c.answer : QMessageBox::No)),
                                  Qt::LeftButton);
            });
            watch.start();
            QTest::keyClick(edit, Qt::Key_Return);
            watch.stop();
            if (d->isVisible()) // the question was answered No
                QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(win.get(), Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(asked, c.answer != 0);
        if (c.answer) {
            EXPECT_NE(question.find(c.written), std::string::npos) << question;
        }
        EXPECT_EQ(Bytes(target).compare(0, c.magic.size(), c.magic), 0) << Bytes(target).substr(0, 8);
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + c.notThere));
        if (QWidget* left = QApplication::activeModalWidget())
            left->close();
    }
    EXPECT_TRUE(messages.empty());
}

// When the program still changes the name after the dialog (an extension
// that is not a chart's), an existing file is replaced only after asking.
TEST_F(PrintTest, ExportAsksBeforeReplacingANameChangedAfterTheDialog)
{
    Show();
    const std::string target = dir + "/notes.txt.pdf";
    std::ofstream(target) << "old";
    win->exportPathHook = [&] { return dir + "/notes.txt"; };
    int answer = TfrmVmMes::mrNo;
    win->messageHook = [&](const std::string& text, int type) {
        messages.push_back(text);
        types.push_back(type);
        return answer;
    };
    QTest::keyClick(win.get(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("notes.txt.pdf"), std::string::npos) << messages[0];
    EXPECT_EQ(types[0], TfrmVmMes::kYesNo);
    EXPECT_EQ(Bytes(target), "old");
    answer = TfrmVmMes::mrYes;
    QTest::keyClick(win.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(Bytes(target).compare(0, 5, "%PDF-"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "/notes.txt"));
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
    // A page of the chart with its legend, the window's place named.
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing; the page's text is not read";
    const ProgramRun text = RunProgram(ShellQuote(out) + " -", "", "", "/usr/bin/pdftotext");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Limiting magnitude"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Old Greenwich Observatory"), std::string::npos) << text.out;
}

} // namespace
