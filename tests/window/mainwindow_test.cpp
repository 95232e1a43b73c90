// The planetarium window: layout and anchors, the state after showing, the
// painted surfaces, full screen, the chart surface on a larger frame, the
// object picture and closing.
#include "window_fixture.h"

#include "controls/calclock.h"
#include "controls/flatscroll.h"
#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/message_box.h"
#include "planisphere/hayami.h"
#include "render/atlas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <fstream>
#include <iterator>

namespace {

using mwtest::Bgr;
using mwtest::WindowTest;

// One control with its expected geometry at the 800 x 600 design size and after the window grows
// to 1000 x 700.
struct Placed {
    const char* name;
    QWidget* w;
    QRect design;
    QRect grown; // at 1000 x 700
};

// Growing the window by 200 x 100 moves right-anchored controls 200 to the right (shpFullScreen
// 774 to 974) and bottom-anchored ones 100 down (labZoomIn 468 to 568). It stretches shpAtlas,
// memInfo and the search list, and leaves the rest in place.
TEST_F(WindowTest, ControlsStandAtTheirDesignPlacesAndKeepTheirEdges)
{
    Show();
    TfrmVMIRA& f = *win;
    const Placed table[] = {
        {"shpHayami", f.shpHayami, {8, 4, 280, 280}, {8, 4, 280, 280}},
        {"imgMoon", f.imgMoon, {4, 236, 45, 45}, {4, 236, 45, 45}},
        {"clkCal", f.clkCal, {4, 292, 262, 42}, {4, 292, 262, 42}},
        {"grdSearch", f.grdSearch, {8, 404, 181, 163}, {8, 404, 181, 263}},
        {"flsSch", f.flsSch, {189, 404, 16, 163}, {189, 404, 16, 263}},
        {"labCNTL1", f.labCNTL[0], {220, 344, 80, 14}, {220, 344, 80, 14}},
        {"labCNTL8", f.labCNTL[7], {220, 456, 80, 14}, {220, 456, 80, 14}},
        {"shpFullScreen", f.shpFullScreen, {774, 0, 17, 17}, {974, 0, 17, 17}},
        {"shpAtlas", f.shpAtlas, {312, 4, 476, 499}, {312, 4, 676, 599}},
        {"labZoomIn", f.labZoomIn, {458, 468, 56, 16}, {458, 568, 56, 16}},
        {"labRa", f.labRa, {710, 476, 76, 12}, {910, 576, 76, 12}},
        {"labDc", f.labDc, {710, 488, 76, 12}, {910, 588, 76, 12}},
        {"shpObjInfo", f.shpObjInfo, {212, 492, 93, 75}, {212, 592, 93, 75}},
        {"memInfo", f.memInfo, {314, 514, 474, 53}, {314, 614, 674, 53}},
        {"labSensDec", f.labSensDec, {589, 16, 12, 12}, {789, 16, 12, 12}},
        {"labSet", f.labSet, {316, 8, 42, 15}, {316, 8, 42, 15}},
        {"labAzi", f.labAzi, {252, 241, 58, 13}, {252, 241, 58, 13}},
        {"labNow", f.labNow, {272, 296, 34, 32}, {272, 296, 34, 32}},
    };
    EXPECT_EQ(f.size(), QSize(800, 600));
    EXPECT_EQ(f.minimumSize(), QSize(800, 600));
    for (const Placed& p : table)
        EXPECT_EQ(p.w->geometry(), p.design) << p.name;
    f.resize(1000, 700);
    for (const Placed& p : table)
        EXPECT_EQ(p.w->geometry(), p.grown) << p.name;
    // The resize redraws the chart once, after the burst.
    EXPECT_TRUE(f.timResize->isActive());
    // timResizeTimer is called directly rather than waiting for the timer; afterwards the chart
    // takes the grown frame's 676 x 599.
    const int draws = f.AtlasDraws();
    f.timResizeTimer();
    EXPECT_EQ(f.AtlasDraws(), draws + 1);
    EXPECT_EQ(f.Atlas().width, 676);
    EXPECT_EQ(f.Atlas().height, 599);
    // Back at the design size every control is where it started, and a
    // control moved by the window itself keeps its own place.
    f.resize(800, 600);
    for (const Placed& p : table)
        EXPECT_EQ(p.w->geometry(), p.design) << p.name;
    EXPECT_EQ(f.labTab[0]->height(), 14); // the current tab is one pixel taller
}

TEST_F(WindowTest, StartStateTextsAndColours)
{
    Show();
    TfrmVMIRA& f = *win;
    EXPECT_EQ(f.windowTitle(), "Orvane III");
    EXPECT_EQ(f.History().Index(), 1);
    EXPECT_EQ(f.History().Size(), 1);
    EXPECT_EQ(f.History().At(1).mjd, 0); // taken while following the clock
    EXPECT_EQ(f.History().At(1).scale, 1000);
    EXPECT_DOUBLE_EQ(f.History().At(1).ra, 1.4835);
    EXPECT_EQ(f.labPrev->GetFontColor(), TfrmVMIRA::kBlack);
    EXPECT_EQ(f.labNext->GetFontColor(), TfrmVMIRA::kBlack);
    // Expected start state of switches 1 to 8. Switch is numbered from 1 while labCNTL is indexed
    // from 0, and a switch that is on shows its caption in red.
    const int on[8] = {1, 1, 0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.Switch(i + 1), on[i]);
        EXPECT_EQ(f.labCNTL[i]->GetFontColor(), on[i] ? TfrmVMIRA::kRed : TfrmVMIRA::kBlack)
            << f.labCNTL[i]->GetCap();
    }
    EXPECT_EQ(f.labCNTL[5]->GetCap(), "Nebura e.t.c");
    EXPECT_EQ(f.labSensBtn[5]->GetCB(), TfrmVMIRA::kMaroon);
    EXPECT_EQ(f.labSensBtn[4]->GetCB(), TfrmVMIRA::kBlack);
    EXPECT_EQ(f.AutoDrive(), 1);
    EXPECT_EQ(f.labTimeDiff->text(), "Auto Drive");
    EXPECT_EQ(f.clkCal->GetPCol(), TfrmVMIRA::kMaroon);
    EXPECT_EQ(f.clkCal->GetBPCol(), TfrmVMIRA::kBlack);
    // 20:00 UT at Greenwich (zone 0)
    EXPECT_EQ(f.clkCal->GetYear(), 2026);
    EXPECT_EQ(f.clkCal->GetMonth(), 12);
    EXPECT_EQ(f.clkCal->GetDay(), 15);
    EXPECT_EQ(f.clkCal->GetHour(), 20);
    EXPECT_EQ(f.clkCal->GetMinute(), 0);
    EXPECT_TRUE(f.timAutoDraw->isActive());
    EXPECT_FALSE(f.timRedraw->isActive());
    EXPECT_EQ(f.ShownName(), "---");
    EXPECT_EQ(f.labObjName->text(), "---");
    EXPECT_TRUE(f.fcsAtlas->hasFocus());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(f.labMem[i]->GetCB(), TfrmVMIRA::kDarkRed) << i; // the default file's slots are empty
    // Nothing is reported at start, and showing drew the planisphere and the chart exactly once
    // each.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(f.HayamiDraws(), 1);
    EXPECT_EQ(f.AtlasDraws(), 1);
}

TEST_F(WindowTest, PaintsTheChartThePlanisphereAndThePictures)
{
    Show();
    const QImage shot = Snap();
    ASSERT_TRUE(shot.save(QString::fromStdString(mwtest::OutPath("mainwindow_start.png"))));
    // The chart is not all black.
    int lit = 0;
    // The chart frame is inset by 2 pixels at the sides, 30 at the top and 40 at the bottom, then
    // sampled on a 3-pixel grid; more than 200 non-black samples count as drawn.
    const QRect chart = win->shpAtlas->geometry().adjusted(2, 30, -2, -40);
    for (int y = chart.top(); y < chart.bottom(); y += 3)
        for (int x = chart.left(); x < chart.right(); x += 3)
            lit += Bgr(shot, x, y) != 0;
    EXPECT_GT(lit, 200);
    // The planisphere disc is drawn; its frame's corners stay black.
    const QRect disc = win->shpHayami->geometry();
    int discLit = 0;
    // Sampled every 2 pixels in the square 40 pixels inside the frame; the two points 3 pixels in
    // from the top corners must stay black.
    for (int y = disc.top() + 40; y < disc.bottom() - 40; y += 2)
        for (int x = disc.left() + 40; x < disc.right() - 40; x += 2)
            discLit += Bgr(shot, x, y) != 0;
    EXPECT_GT(discLit, 100);
    EXPECT_EQ(Bgr(shot, disc.left() + 3, disc.top() + 3), 0);
    EXPECT_EQ(Bgr(shot, disc.right() - 3, disc.top() + 3), 0);
    // The Moon picture has its maroon rim.
    const QRect moon = win->imgMoon->geometry();
    // 22 pixels in along the top edge of the 45-pixel picture, which is its middle.
    EXPECT_EQ(Bgr(shot, moon.left() + 22, moon.top()), 0x000080);
}

TEST_F(WindowTest, FullScreenCoversTheScreenAndLeavesToTheRememberedBounds)
{
    Show();
    // setGeometry plus qWait(0) lets the window settle at known bounds before the first click; the
    // second click must bring back exactly those bounds, not the screen's.
    const QRect before(10, 20, 800, 600);
    win->setGeometry(before);
    QTest::qWait(0);
    Click(win->shpFullScreen);
    EXPECT_TRUE(win->IsFullScreen());
    EXPECT_EQ(win->geometry(), win->screen()->geometry());
    ASSERT_TRUE(Snap().save(QString::fromStdString(mwtest::OutPath("mainwindow_full.png"))));
    Click(win->shpFullScreen);
    EXPECT_FALSE(win->IsFullScreen());
    EXPECT_EQ(win->geometry(), before);
}

TEST_F(WindowTest, FullScreenFromMaximisedReturnsToMaximised)
{
    Show();
    win->showMaximized();
    QTest::qWait(0);
    ASSERT_TRUE(win->isMaximized());
    // F2 toggles full screen just as the shpFullScreen click does; leaving it must restore the
    // maximised state rather than fixed bounds.
    QTest::keyClick(win.get(), Qt::Key_F2);
    EXPECT_TRUE(win->IsFullScreen());
    EXPECT_EQ(win->geometry(), win->screen()->geometry());
    QTest::keyClick(win.get(), Qt::Key_F2);
    EXPECT_FALSE(win->IsFullScreen());
    EXPECT_TRUE(win->isMaximized());
}

TEST_F(WindowTest, AChartFrameLargerThanTheSurfaceGetsALargerSurface)
{
    Show();
    // This is a reference into the atlas, so reads after the resize see the new surface, while w0
    // and h0 keep the old size.
    const TDIB& dib = win->Atlas().dib;
    const int w0 = dib.width, h0 = dib.height;
    // The frame grows by the same amount as the window.
    win->resize(w0 + 600, h0 + 400);
    win->timResizeTimer();
    const QRect frame = win->shpAtlas->geometry();
    ASSERT_GT(frame.width(), w0);
    ASSERT_GT(frame.height(), h0);
    // The surface may be larger than the frame, but the drawn width and height and the image must
    // match the frame exactly.
    EXPECT_GE(dib.width, frame.width());
    EXPECT_GE(dib.height, frame.height());
    EXPECT_EQ(win->Atlas().width, frame.width());
    EXPECT_EQ(win->Atlas().height, frame.height());
    EXPECT_EQ(win->AtlasImage().size(), frame.size());
    // Stars are drawn in the part beyond the old surface too.
    const QImage& img = win->AtlasImage();
    int lit = 0;
    // Only the bottom-right block outside the old surface is scanned; the alpha byte is masked off
    // so that only colour counts.
    for (int y = h0; y < img.height(); ++y)
        for (int x = w0; x < img.width(); ++x)
            lit += (img.pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 0);
}

TEST_F(WindowTest, ClickPointPictureIsBlackWithTheNorthMark)
{
    Show();
    win->DrawObjPicture(1, "Click Point", 1, 0);
    EXPECT_EQ(win->labObjName->text(), "Click Point");
    const TDIB& pic = win->ObjPicture();
    // The 93 x 75 picture has the size of the shpObjInfo frame.
    ASSERT_EQ(pic.width, 93);
    ASSERT_EQ(pic.height, 75);
    int markPixels = 0, elsewhere = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            // The bits are palette indices laid out stride bytes per row, and Idx2Col turns each
            // one into a colour.
            const unsigned long c = pic.Idx2Col(pic.bits[y * pic.stride + x]);
            if (c == 0)
                continue;
            (x >= 76 && y <= 36 ? markPixels : elsewhere)++;
            EXPECT_EQ(c, plat::Rgb(128, 0, 0)) << x << "," << y;
        }
    EXPECT_GT(markPixels, 20);
    EXPECT_EQ(elsewhere, 0);
    const QImage shot = Snap();
    const QRect r = win->shpObjInfo->geometry();
    // The same picture on screen: a point inside the top-right block is maroon, and one near the
    // middle is black.
    EXPECT_EQ(Bgr(shot, r.left() + 84, r.top() + 30), 0x000080);
    EXPECT_EQ(Bgr(shot, r.left() + 45, r.top() + 37), 0);
}

TEST_F(WindowTest, RealisticOnAndOffRedrawsTheSameObject)
{
    Show();
    win->DrawObjPicture(3, "Jupiter", win->Switch(8), 3);
    // Copies stride * height bytes, padding included, so that two pictures compare as whole
    // buffers.
    auto picture = [this] {
        const TDIB& p = win->ObjPicture();
        return std::vector<std::uint8_t>(p.bits, p.bits + p.stride * p.height);
    };
    const auto realistic = picture();
    const int draws = win->PictureDraws(), atlas = win->AtlasDraws();
    // labCNTL[7] is switch 8. Turning it off redraws the picture and the chart once each for the
    // same object, and the picture's bytes change.
    Click(win->labCNTL[7]);
    EXPECT_EQ(win->Switch(8), 0);
    EXPECT_EQ(win->labCNTL[7]->GetFontColor(), TfrmVMIRA::kBlack);
    EXPECT_EQ(win->PictureDraws(), draws + 1);
    EXPECT_EQ(win->AtlasDraws(), atlas + 1);
    EXPECT_EQ(win->ShownType(), 3);
    EXPECT_EQ(win->ShownIndex(), 3);
    EXPECT_EQ(win->ShownName(), "Jupiter");
    EXPECT_NE(picture(), realistic);
    // Switching back must reproduce the first picture byte for byte.
    Click(win->labCNTL[7]);
    EXPECT_EQ(win->Switch(8), 1);
    EXPECT_EQ(picture(), realistic);
    // Another switch redraws the chart only.
    Click(win->labCNTL[2]);
    EXPECT_EQ(win->Switch(3), 1);
    // draws + 2 counts the two clicks on switch 8; switch 3, which is off at start, adds no
    // picture draw.
    EXPECT_EQ(win->PictureDraws(), draws + 2);
}

// Reads a whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST_F(WindowTest, ClosingWritesTheMemorySlotsAndLeavesTheRestAlone)
{
    // A file with a stored slot and bytes in every reserved area.
    sMemorySlot s3{1, 2.5, -0.25, 60000.75, 4500};
    sys->SetSlot(3, s3);
    sys->WriteSysinfo();
    std::vector<std::uint8_t> bytes = ReadAll(sys->FilePath());
    ASSERT_EQ(bytes.size(), TSysinfo::kSize);
    // The reserved areas are filled with patterns (i * 7 and i * 13, cut to a byte), so any
    // rewrite of them would change the comparison at the end.
    for (std::size_t i = TSysinfo::kReserved1; i < TSysinfo::kPlaceCount; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    for (std::size_t i = TSysinfo::kReserved2; i < TSysinfo::kSize; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    {
        std::ofstream f(sys->FilePath(), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Reloaded so that the window, shown next, reads slot 3 from the patterned file.
    sys->ReadSysinfo();
    Show();
    EXPECT_EQ(win->Slot(3).scale, 4500);
    // What the window writes are its own slots, read when it was shown.
    sys->SetSlot(3, sMemorySlot{});
    int closedCalls = 0;
    win->closed = [&] { ++closedCalls; };
    win->close();
    // Closing runs the closed callback once and stops the auto-draw timer; the file must then
    // equal the patterned bytes exactly.
    EXPECT_EQ(closedCalls, 1);
    EXPECT_FALSE(win->timAutoDraw->isActive());
    EXPECT_EQ(ReadAll(sys->FilePath()), bytes);
    // A second close request writes nothing more and ends nothing twice.
    win->close();
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(WindowTest, AWindowNeverShownWritesNoSlots)
{
    // Slot 0 is cleared in the system copy after writing, so if closing an unshown window wrote
    // any slots, the file would differ.
    sys->SetSlot(0, sMemorySlot{1, 1, 1, 0, 2000});
    sys->WriteSysinfo();
    const auto bytes = ReadAll(sys->FilePath());
    sys->SetSlot(0, sMemorySlot{});
    int closedCalls = 0;
    win->closed = [&] { ++closedCalls; };
    win->close();
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(ReadAll(sys->FilePath()), bytes);
}

TEST_F(WindowTest, AMissingCatalogueIsReportedOnceAfterShowing)
{
    const std::string empty = mwtest::TempDir("nocat");
    { std::ofstream f(empty + "/Unsta.dat"); } // present but empty
    // The fixture's window is destroyed before Make builds a new one on a folder holding an empty
    // Unsta.dat and no Star.dat.
    win.reset();
    Make(empty);
    // Both catalogues are known as missing at construction, but the messages wait until the window
    // is shown; processEvents lets them arrive.
    EXPECT_EQ(win->MissingCatalogues().size(), 2u);
    EXPECT_TRUE(messages.empty()); // nothing before the window is shown
    Show();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Star.dat is missing or empty.");
    EXPECT_EQ(messages[1], "Unsta.dat is missing or empty.");
    EXPECT_EQ(types[0], 2);
    // The program goes on: the chart is drawn (grid, no stars).
    EXPECT_EQ(win->AtlasDraws(), 1);
    // Hiding and showing again must not report the catalogues a second time.
    win->hide();
    win->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.size(), 2u);
    std::filesystem::remove_all(empty);
}

TEST_F(WindowTest, SettingShowsThePlaceDialogAndAppliesTheNewPlace)
{
    Show();
    // A fixed time first: the place dialog returns to following the clock.
    win->RestoreTime(60000.25);
    ASSERT_EQ(win->AutoDrive(), 0);
    int dialogs = 0;
    // openSetting is replaced by a hook that counts its calls and selects place 3.
    win->openSetting = [&] {
        ++dialogs;
        sys->SelectPlace(3); // Tokyo, zone +9
    };
    const int hayami = win->HayamiDraws();
    Click(win->labSet);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(win->AutoDrive(), 1);
    EXPECT_EQ(win->labTimeDiff->text(), "Auto Drive");
    EXPECT_EQ(win->clkCal->GetHour(), 5); // 20:00 UT is 05:00 in Tokyo
    EXPECT_EQ(win->clkCal->GetDay(), 16);
    // The new place redraws the planisphere once and gives both charts its longitude and latitude.
    EXPECT_EQ(win->HayamiDraws(), hayami + 1);
    EXPECT_DOUBLE_EQ(win->Hayami().GetLng(), sys->selected.lng);
    EXPECT_DOUBLE_EQ(win->Atlas().lat, sys->selected.lat);
    // F3 opens the same setting path as a click on labSet.
    QTest::keyClick(win.get(), Qt::Key_F3);
    EXPECT_EQ(dialogs, 2);
}


TEST_F(WindowTest, TheMissingCatalogueMessageIsTheProgramsMessageBoxClosedByOk)
{
    const std::string empty = mwtest::TempDir("nocat_box");
    win.reset();
    Make(empty);
    // With messageHook cleared, the messages are expected in the TfrmVmMes box passed to
    // SetMessageBox.
    win->messageHook = nullptr;
    TfrmVmMes box;
    win->SetMessageBox(&box);
    std::vector<QString> seen;
    // Each box is answered with a real click on its OK button.
    std::function<void()> answer = [&] {
        // Runs every 10 ms. Each time the box is visible, its text is kept and OK is clicked, and
        // the lambda reschedules itself until two texts are seen. It captures answer by reference,
        // so that variable must outlive the wait below.
        if (box.isVisible()) {
            seen.push_back(box.Text());
            QTest::mouseClick(box.flbOk, Qt::LeftButton);
        }
        if (seen.size() < 2)
            QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(10, answer);
    Show();
    // Waits up to 200 times 10 ms, about two seconds, for both boxes to be answered.
    for (int i = 0; i < 200 && seen.size() < 2; ++i)
        QTest::qWait(10);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Star.dat is missing or empty.");
    EXPECT_EQ(seen[1], "Unsta.dat is missing or empty.");
    EXPECT_EQ(box.GetResult(), TfrmVmMes::mrOk);
    EXPECT_FALSE(box.isVisible());
    std::filesystem::remove_all(empty);
}


TEST_F(WindowTest, TheCrossCursorOverTheChartsIsRed)
{
    Show();
    // A red cross is recognised by its pixmap: the pixel at the left edge of the middle row must
    // be pure red.
    auto isRedCross = [](const QCursor& c) {
        const QImage img = c.pixmap().toImage();
        return !img.isNull() && img.pixel(0, img.height() / 2) == qRgb(255, 0, 0);
    };
    EXPECT_TRUE(isRedCross(win->shpAtlas->cursor()));
    // Over the disc of the planisphere, not in the corners of its frame.
    QTest::mouseMove(win->shpHayami, QPoint(140, 140));
    EXPECT_TRUE(isRedCross(win->shpHayami->cursor()));
    QTest::mouseMove(win->shpHayami, QPoint(5, 5));
    EXPECT_EQ(win->shpHayami->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
