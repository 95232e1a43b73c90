/*
 * Tests the opening place dialog against a real system file in a fresh temporary folder per test.
 * WorkFolder writes that file with a chosen number of places and builds the model the way start-up
 * does. OpeningDialog adds the message box and location editor, shows the dialog, and drives the
 * modal dialogs it opens with drive::Script steps while the event loop runs. Results are checked
 * on the grid rows, in name#tag form, and by reading the file back through a new TSysinfo. A
 * byte-for-byte comparison of the file proves that a cancelled action wrote nothing.
 */
#include "dialogs/opening_dialog.h"
#include "support/temp_folder.h"

#include "platform/constants.h"
#include "controls/framelabel.h"
#include "controls/keyinp.h"
#include "controls/selgrid.h"
#include "dialogs/location_editor.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_driver.h"
#include "platform/usertext.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Reads the whole file as bytes. A missing file gives an empty vector, because the stream yields
// no characters.
std::vector<char> ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A working folder of its own for each test.
class WorkFolder : public TempFolderTest {
protected:
    // Prefix for the temporary folder's name.
    WorkFolder() : TempFolderTest("orv_open_") {}

    // A system file with n places named "P1".."Pn".
    void WritePlaces(int n)
    {
        TSysinfo s(dir);
        s.BuildDefaultBlock();
        s.WriteSysinfo();
        // The default block is written and read back, so the places deleted next are the ones in
        // the file.
        s.ReadSysinfo();
        while (s.PlaceCount() > 0)
            s.DeletePlace(1);
        for (int k = 1; k <= n; ++k) {
            sPlace p;
            p.name = "P" + std::to_string(k);
            // Each field scales with k so places differ. Place 3 gets longitude 3 × kDegShort,
            // latitude -1.5 × kDegShort, height 30, zone 3 and summer 1.
            p.lng = k * kDegShort;
            p.lat = -k * 0.5 * kDegShort;
            p.height = 10 * k;
            p.zone = k % 12;
            p.summer = k % 2;
            s.AddPlace(p);
        }
    }

    std::string File() const { return dir + "/Sysinfo.dat"; }

    // The system file as the program's start-up makes it for the dialog:
    // the default file when there is none.
    TSysinfo& Started()
    {
        // Replacing the model on each call re-reads the folder's file, so a second Open acts like
        // a new program start.
        sys = std::make_unique<TSysinfo>(dir);
        sys->CreateDefaultSysinfo();
        return *sys;
    }
    // Kept in the fixture, not in Open, so the model passed to the dialog stays alive as long as
    // the dialog.
    std::unique_ptr<TSysinfo> sys;
};

// The opening dialog in its first showing, with its message box and editor.
class OpeningDialog : public WorkFolder {
protected:
    void Open()
    {
        mes = std::make_unique<TfrmVmMes>();
        open = std::make_unique<TfrmVmOpen>(Started());
        // The message box is made before the editor because the editor's constructor receives a
        // pointer to it.
        loc = std::make_unique<TfrmLocation>(mes.get());
        open->SetDialogs(mes.get(), loc.get());
        // Counts reports of OK in the first showing.
        open->firstOk = [this] { ++firstOks; };
        open->show();
        open->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(open.get()));
    }

    // Runs the steps; the first one presses a button of the dialog.
    bool Run(std::vector<drive::Step> steps)
    {
        drive::Script script(std::move(steps));
        script.Start();
        while (!script.Done())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        // Success means every dialog the steps opened was closed again.
        return script.leftOpen == 0;
    }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> r;
        for (int k = 1; k <= open->grdLocation->GetMaxRow(); ++k)
            r.push_back(open->grdLocation->GetTextA(k, 1) + "#" + std::to_string(open->grdLocation->GetTag(k)));
        return r;
    }

    void SelectRow(int row)
    {
        // Row 1 gives y = 24: the 16-pixel title plus half of a 16-pixel row.
        const int titleAndRows = 16 * row + 8; // the row's middle, below the 16-pixel title
        drive::Click(open->grdLocation, Qt::LeftButton, QPoint(20, titleAndRows));
    }

    std::unique_ptr<TfrmVmMes> mes;
    std::unique_ptr<TfrmVmOpen> open;
    std::unique_ptr<TfrmLocation> loc;
    int firstOks = 0;
};

TEST_F(OpeningDialog, FirstStartWritesTheDefaultFileAndListsItsThreePlaces)
{
    ASSERT_FALSE(fs::exists(File()));
    Open();
    EXPECT_EQ(fs::file_size(File()), TSysinfo::kSize);
    EXPECT_TRUE(fs::is_directory(dir + "/Option"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Old Greenwich Observatory#1", "Top of Mt.LasCampanas#2",
                                                "MusashinoPark,Tokyo#3"}));
    // Row 0 is the column title, not a place.
    EXPECT_EQ(open->grdLocation->GetTextA(0, 1), "Location");
    EXPECT_EQ(open->windowTitle(), QStringLiteral("Orvane III"));
    EXPECT_FALSE(open->Image1->pixmap().isNull()) << "the title picture MAINTITLEE";
    QImage shot = open->grab().toImage();
    shot.save(QStringLiteral(ORV_TEST_OUT "/opening_dialog.png"));
}

TEST_F(OpeningDialog, AddAtAHundredPlacesSaysCanNotAddAndLeavesTheFile)
{
    WritePlaces(100);
    Open();
    const auto before = ReadAll(File());
    QString said;
    // The second step runs while the message box is modal: it reads the text, then dismisses the
    // box with OK.
    ASSERT_TRUE(Run({[&] { drive::Click(open->flbAdd); },
                     [&] {
                         said = mes->labMes->text();
                         drive::Click(mes->flbOk);
                     }}));
    EXPECT_EQ(said, QStringLiteral("Can not add"));
    // Identical bytes prove the refused add wrote nothing.
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_EQ(open->grdLocation->GetMaxRow(), 100);
}

TEST_F(OpeningDialog, AddByKeyboardAppendsSelectsAndStoresThePlace)
{
    Open();
    ASSERT_TRUE(Run({[&] { drive::Click(open->flbAdd); },
                     [&] {
                         QTest::keyClicks(loc->edtName, "Kiso");
                         // Return moves focus on, so each later value is typed into whichever
                         // field then has focus: degrees, then minutes of longitude and latitude,
                         // then height, zone and summer.
                         QTest::keyClick(loc->edtName, Qt::Key_Return);
                         for (const char* keys : {"137", "37.5", "35", "47", "1120", "9", "1"}) {
                             QWidget* f = QApplication::focusWidget();
                             QTest::keyClicks(f, keys);
                             QTest::keyClick(f, Qt::Key_Return);
                         }
                         drive::Click(loc->flbOk);
                     }}));
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows().back(), "Kiso#4");
    EXPECT_EQ(open->grdLocation->GetSelRow(), 4);
    TSysinfo again(dir);
    again.ReadSysinfo();
    ASSERT_EQ(again.PlaceCount(), 4);
    const sPlace p = again.GetPlace(4);
    EXPECT_EQ(p.name, "Kiso");
    // 137 degrees 37.5 minutes is 137.625 degrees.
    EXPECT_NEAR(p.lng / kDegShort, 137 + 37.5 / 60, 1e-12);
    EXPECT_NEAR(p.lat / kDegShort, 35 + 47.0 / 60, 1e-12);
    EXPECT_EQ(p.height, 1120);
    EXPECT_EQ(p.zone, 9);
    EXPECT_EQ(p.summer, 1);
}

TEST_F(OpeningDialog, AddCancelledChangesNothing)
{
    Open();
    const auto before = ReadAll(File());
    // The third step answers, with Yes, the message box that follows Cancel in the editor.
    ASSERT_TRUE(Run({[&] { drive::Click(open->flbAdd); }, [&] { drive::Click(loc->flbCancel); },
                     [&] { drive::Click(mes->flbYes); }}));
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(ReadAll(File()), before);
}

// places written, 1-based row selected, answer to "Delete Ok?", and the rows expected afterwards.
struct DeleteCase {
    int places, row;
    bool yes;
    std::vector<std::string> rows;
};

class OpeningDialogDelete : public OpeningDialog, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(OpeningDialogDelete, AsksAndRenumbersFromTheFile)
{
    const DeleteCase& c = GetParam();
    WritePlaces(c.places);
    Open();
    // Captured after Open, so anything written during start-up is not mistaken for a change made
    // by the delete.
    const auto before = ReadAll(File());
    QString asked;
    ASSERT_TRUE(Run({[&] {
                         SelectRow(c.row);
                         drive::Click(open->flbDelete);
                     },
                     [&] {
                         asked = mes->labMes->text();
                         drive::Click(c.yes ? mes->flbYes : mes->flbNo);
                     }}));
    EXPECT_EQ(asked, QStringLiteral("Delete Ok?"));
    EXPECT_EQ(Rows(), c.rows);
    // The byte check applies only to No; after Yes the count read back below must match the rows.
    if (!c.yes) {
        EXPECT_EQ(ReadAll(File()), before);
    }
    TSysinfo again(dir);
    again.ReadSysinfo();
    EXPECT_EQ(again.PlaceCount(), static_cast<int>(c.rows.size()));
}

INSTANTIATE_TEST_SUITE_P(Rows, OpeningDialogDelete,
                         ::testing::Values(DeleteCase{3, 2, true, {"P1#1", "P3#2"}},
                                           DeleteCase{3, 2, false, {"P1#1", "P2#2", "P3#3"}},
                                           DeleteCase{3, 3, true, {"P1#1", "P2#2"}},
                                           DeleteCase{1, 1, true, {}}));

TEST_F(OpeningDialog, DeleteKeepsTheValuesOfTheMovedPlace)
{
    WritePlaces(3);
    Open();
    TSysinfo was(dir);
    was.ReadSysinfo();
    // Captured before the delete so that every stored field of the place moved into slot 2 can be
    // compared with it.
    const sPlace third = was.GetPlace(3);
    ASSERT_TRUE(Run({[&] {
                         SelectRow(2);
                         drive::Click(open->flbDelete);
                     },
                     [&] { drive::Click(mes->flbYes); }}));
    TSysinfo now(dir);
    now.ReadSysinfo();
    const sPlace moved = now.GetPlace(2);
    EXPECT_EQ(moved.name, third.name);
    EXPECT_EQ(moved.lng, third.lng);
    EXPECT_EQ(moved.lat, third.lat);
    EXPECT_EQ(moved.height, third.height);
    EXPECT_EQ(moved.zone, third.zone);
    EXPECT_EQ(moved.summer, third.summer);
}

TEST_F(OpeningDialog, AfterDeletingTheLastRowTheSelectionIsAListedPlace)
{
    WritePlaces(3);
    Open();
    std::string editing;
    ASSERT_TRUE(Run({[&] {
                         SelectRow(3);
                         drive::Click(open->flbDelete);
                     },
                     [&] { drive::Click(mes->flbYes); },
                     [&] { drive::Click(open->flbEdit); },
                     [&] {
                         editing = loc->edtName->text().toStdString();
                         drive::Click(loc->flbOk);
                     },
                     [&] { drive::Click(open->flbOk); }}));
    EXPECT_EQ(open->grdLocation->GetSelRow(), 2);
    EXPECT_EQ(editing, "P2");
    EXPECT_EQ(open->Sysinfo().selected.name, "P2");
    TSysinfo s(dir);
    s.ReadSysinfo();
    EXPECT_EQ(s.PlaceCount(), 2);
}

TEST_F(OpeningDialog, WithNoPlacesEditDeleteAndOkDoNothing)
{
    WritePlaces(0);
    Open();
    const auto before = ReadAll(File());
    std::vector<QWidget*> opened;
    ASSERT_TRUE(Run({[&] {
                         drive::Click(open->flbEdit);
                         // A null Modal() after each click means that click opened no dialog.
                         opened.push_back(drive::Modal());
                     },
                     [&] {
                         drive::Click(open->flbDelete);
                         opened.push_back(drive::Modal());
                     },
                     [&] {
                         drive::Click(open->flbOk);
                         // OK is tried both as a button and as Return in the list.
                         QTest::keyClick(open->grdLocation, Qt::Key_Return);
                         opened.push_back(drive::Modal());
                     }}));
    EXPECT_EQ(opened, (std::vector<QWidget*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(firstOks, 0);
    EXPECT_TRUE(open->isVisible());
    // Still the first showing, because no OK took effect.
    EXPECT_TRUE(open->FirstShowing());
    EXPECT_EQ(ReadAll(File()), before);
}

TEST_F(OpeningDialog, EditShowsThePlaceAndStoresTheNewValues)
{
    WritePlaces(2);
    {
        TSysinfo s(dir);
        s.ReadSysinfo();
        sPlace p = s.GetPlace(2);
        // Written before Open, inside a scope that ends first, so the dialog reads the changed
        // longitude.
        p.lng = -0.5 * kDegShort; // 0 deg 30 min west
        s.ReplacePlace(2, p);
    }
    Open();
    std::vector<std::string> fields;
    ASSERT_TRUE(Run({[&] {
                         SelectRow(2);
                         drive::Click(open->flbEdit);
                     },
                     [&] {
                         fields = {loc->kinLngD->GetTx(), loc->kinLngM->GetTx()};
                         loc->edtName->selectAll();
                         QTest::keyClicks(loc->edtName, "West");
                         drive::Click(loc->flbOk);
                     }}));
    // West of zero degrees shows as "-0" degrees and "30.00" minutes, so the sign survives on a
    // zero degree field.
    EXPECT_EQ(fields, (std::vector<std::string>{"-0", "30.00"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"P1#1", "West#2"}));
    TSysinfo s(dir);
    s.ReadSysinfo();
    EXPECT_EQ(s.GetPlace(2).name, "West");
    EXPECT_DOUBLE_EQ(s.GetPlace(2).lng, -0.5 * kDegShort);
}

TEST_F(OpeningDialog, FirstOkSelectsThePlaceShowsTheWindowAndHides)
{
    WritePlaces(3);
    Open();
    ASSERT_TRUE(Run({[&] {
        SelectRow(3);
        // A press, not a full click, and with the right button.
        QTest::mousePress(open->flbOk, Qt::RightButton, {}, QPoint(3, 3)); // any button
    }}));
    EXPECT_EQ(firstOks, 1);
    EXPECT_FALSE(open->isVisible());
    EXPECT_FALSE(open->FirstShowing());
    EXPECT_EQ(open->Sysinfo().selected.name, "P3");
    EXPECT_EQ(open->Sysinfo().selected.height, 30);
}

TEST_F(OpeningDialog, EnterInTheListIsOk)
{
    WritePlaces(3);
    Open();
    ASSERT_TRUE(Run({[&] {
        SelectRow(2);
        QTest::keyClick(open->grdLocation, Qt::Key_Return);
    }}));
    EXPECT_EQ(firstOks, 1);
    EXPECT_EQ(open->Sysinfo().selected.name, "P2");
}

// The place chosen last is the selected row of the next start's first
// showing; a place chosen with --place counts as chosen too.
TEST_F(OpeningDialog, NextStartBeginsOnThePlaceUsedLast)
{
    WritePlaces(4);
    Open();
    EXPECT_EQ(open->grdLocation->GetSelRow(), 1); // nothing used yet
    ASSERT_TRUE(Run({[&] {
        SelectRow(3);
        QTest::keyClick(open->grdLocation, Qt::Key_Return);
    }}));
    EXPECT_EQ(open->Sysinfo().selected.name, "P3");
    // Choosing a place creates the settings file that records it.
    EXPECT_TRUE(fs::exists(dir + "/Settings.json"));

    Open(); // the next start
    EXPECT_EQ(open->grdLocation->GetSelRow(), 3);
    // ChoosePlace picks without any click, and the next Open shows that place as the remembered
    // one.
    ASSERT_TRUE(open->ChoosePlace(2)); // --place 2 wins and is remembered
    EXPECT_EQ(open->Sysinfo().selected.name, "P2");
    Open();
    EXPECT_EQ(open->grdLocation->GetSelRow(), 2);

    // Deleting the place used last leaves the first row selected next time.
    ASSERT_TRUE(Run({[&] {
                         SelectRow(2);
                         drive::Click(open->flbDelete);
                     },
                     [&] { drive::Click(mes->flbYes); }}));
    // Place 2, the one used last, was just deleted, so no remembered row is left.
    Open();
    EXPECT_EQ(open->grdLocation->GetSelRow(), 1);
}

// A place whose zone was chosen in the editor keeps it across a restart.
TEST_F(OpeningDialog, ZoneChosenInTheEditorIsKept)
{
    WritePlaces(2);
    Open();
    ASSERT_TRUE(Run({[&] { drive::Click(open->flbAdd); },
                     [&] {
                         // A fixed time replaces the clock, so the zone and summer flag the editor
                         // derives for the time zone do not depend on when the test runs.
                         loc->nowMjd = [] { return 61222.5; }; // 2026-07-01
                         QTest::keyClicks(loc->edtName, "Home");
                         loc->edtZone->setFocus();
                         QTest::keyClicks(loc->edtZone, "Europe/Zurich");
                         QTest::keyClick(loc->edtZone, Qt::Key_Escape);
                         drive::Click(loc->flbOk);
                     }}));
    Open();
    const sPlace p = open->Sysinfo().GetPlace(3);
    EXPECT_EQ(p.name, "Home");
    EXPECT_EQ(p.tz, "Europe/Zurich");
    EXPECT_DOUBLE_EQ(p.zone, 1);
    EXPECT_DOUBLE_EQ(p.summer, 1);
}

TEST_F(WorkFolder, ChoosingAPlaceWithoutShowingTheDialog)
{
    WritePlaces(3);
    TfrmVmOpen open(Started());
    int firstOks = 0;
    open.firstOk = [&] { ++firstOks; };
    EXPECT_FALSE(open.ChoosePlace(4));
    // With three places, 4 and 0 are both out of range. They are refused without an OK report and
    // leave the first showing open.
    EXPECT_FALSE(open.ChoosePlace(0));
    EXPECT_EQ(firstOks, 0);
    EXPECT_TRUE(open.FirstShowing());
    EXPECT_TRUE(open.ChoosePlace(2));
    EXPECT_EQ(firstOks, 1);
    EXPECT_FALSE(open.FirstShowing());
    // Never shown, so still hidden after the choice.
    EXPECT_FALSE(open.isVisible());
    EXPECT_EQ(open.Sysinfo().selected.name, "P2");
    EXPECT_TRUE(fs::is_directory(dir + "/Option"));
}

// Chosen at start-up (--place N), the place is the selected row when the
// dialog is shown later, so Enter keeps it.
TEST_F(WorkFolder, ChosenPlaceIsTheSelectedRowOfTheLaterShowing)
{
    WritePlaces(4);
    TfrmVmOpen open(Started());
    ASSERT_TRUE(open.ChoosePlace(3));
    int shownRow = 0;
    drive::Script enter({[&] {
        shownRow = open.grdLocation->GetSelRow();
        QTest::keyClick(open.grdLocation, Qt::Key_Return);
    }});
    // Started before ShowSetting, which blocks as a modal dialog; the step runs inside that modal
    // loop.
    enter.Start();
    open.ShowSetting();
    EXPECT_EQ(enter.leftOpen, 0);
    EXPECT_EQ(shownRow, 3);
    EXPECT_EQ(open.Sysinfo().selected.name, "P3");
}

TEST_F(OpeningDialog, LaterShowingIsModalAndOkEndsIt)
{
    WritePlaces(3);
    Open();
    // OK with the default selection, row 1, picks P1.
    ASSERT_TRUE(Run({[&] { drive::Click(open->flbOk); }}));
    ASSERT_EQ(open->Sysinfo().selected.name, "P1");
    // chosen again: place 2
    bool modal = false;
    drive::Script pick({[&] {
        modal = drive::Modal() == open.get();
        SelectRow(2);
        drive::Click(open->flbOk);
    }});
    pick.Start();
    open->ShowSetting();
    EXPECT_TRUE(modal);
    EXPECT_EQ(pick.leftOpen, 0);
    EXPECT_EQ(open->Sysinfo().selected.name, "P2");
    EXPECT_EQ(firstOks, 1);
    // closed by its frame: the place stays
    drive::Script closeIt({[&] {
        SelectRow(3);
        // Closing by the frame discards row 3, so P2 remains the place.
        open->close();
    }});
    closeIt.Start();
    open->ShowSetting();
    EXPECT_EQ(closeIt.leftOpen, 0);
    EXPECT_EQ(open->Sysinfo().selected.name, "P2");
}

TEST_F(OpeningDialog, ClosingTheFirstShowingEndsTheProgram)
{
    WritePlaces(3);
    Open();
    int ends = 0;
    open->closedFirst = [&] { ++ends; };
    QTest::keyClick(open.get(), Qt::Key_Escape); // Escape does not close it
    EXPECT_TRUE(open->isVisible());
    // In the first showing, close reports to closedFirst once and reports no OK.
    open->close();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(firstOks, 0);
}

TEST_F(OpeningDialog, ShowsThePlacesTheModelReports)
{
    // Three values written over the stored count: too large, negative, and exact.
    for (const std::int32_t stored : {150, -5, 100}) {
        WritePlaces(100);
        {
            // the count word of the file, as a damaged file might hold it
            std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(TSysinfo::kPlaceCount));
            // Four bytes of the int32 in host byte order, overwriting the count the file holds.
            f.write(reinterpret_cast<const char*>(&stored), 4);
        }
        Open();
        EXPECT_EQ(open->grdLocation->GetMaxRow(), open->Sysinfo().PlaceCount()) << stored;
        // 150 shows 100 rows and -5 shows none. The grid always matches the model's count.
        EXPECT_EQ(open->grdLocation->GetMaxRow(), stored < 0 ? 0 : 100) << stored;
        // Destroyed so that the next pass builds a fresh dialog from the rewritten file.
        open.reset();
    }
}

struct NameCase {
    const char* typed;
    const char* back; // after a restart; null: as typed
};

// 44 Greek capitals with tonos (2 bytes each in UTF-8, none in Shift-JIS):
// 88 bytes, cut after the 39th letter to fit the 79-byte field.
#define ORV_ALPHA_TONOS_4 "\u0386\u0386\u0386\u0386"
#define ORV_ALPHA_TONOS_39 ORV_ALPHA_TONOS_4 ORV_ALPHA_TONOS_4 ORV_ALPHA_TONOS_4 ORV_ALPHA_TONOS_4 \
    ORV_ALPHA_TONOS_4 ORV_ALPHA_TONOS_4 ORV_ALPHA_TONOS_4 ORV_ALPHA_TONOS_4 ORV_ALPHA_TONOS_4 \
    "\u0386\u0386\u0386"
const char kLongGreek39[] = ORV_ALPHA_TONOS_39;
const char kLongGreek44[] = ORV_ALPHA_TONOS_39 "\u0386\u0386\u0386\u0386\u0386";

class OpeningDialogNames : public OpeningDialog, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OpeningDialogNames, ComeBackAfterARestart)
{
    const NameCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    Open();
    ASSERT_TRUE(Run({[&] { drive::Click(open->flbAdd); },
                     [&] {
                         // one key event per character, carrying the character's text
                         for (const QChar ch : typed)
                             QTest::sendKeyEvent(QTest::Click, loc->edtName, Qt::Key_unknown, QString(ch),
                                                 Qt::NoModifier);
                         drive::Click(loc->flbOk);
                     }}));
    // a restart: the model read again from the file, the dialog built again
    open.reset();
    Open();
    const std::string want = c.back ? c.back : c.typed;
    ASSERT_EQ(open->grdLocation->GetMaxRow(), 4);
    // Compared through plat::UserTextToUtf8, so the test works the same whatever form the grid
    // stores the text in.
    EXPECT_EQ(plat::UserTextToUtf8(open->grdLocation->GetTextA(4, 1)), want);
    EXPECT_EQ(plat::UserTextToUtf8(open->Sysinfo().GetPlace(4).name), want);
    // the editor shows it unchanged
    QString shown;
    ASSERT_TRUE(Run({[&] {
                         SelectRow(4);
                         drive::Click(open->flbEdit);
                     },
                     [&] {
                         shown = loc->edtName->text();
                         drive::Click(loc->flbOk);
                     }}));
    // The editor shows the stored name, so a 44-letter entry comes back as its 39-letter cut.
    EXPECT_EQ(shown.toStdString(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, OpeningDialogNames,
    ::testing::Values(NameCase{"Zürich", nullptr}, NameCase{"Łódź", nullptr}, NameCase{"東京", nullptr},
                      NameCase{"Αθήνα", nullptr},
                      NameCase{kLongGreek44, kLongGreek39}));

TEST_F(OpeningDialog, NamesFromOlderShiftJisFilesStillShow)
{
    WritePlaces(1);
    {
        TSysinfo s(dir);
        s.ReadSysinfo();
        sPlace p = s.GetPlace(1);
        p.name = "\x93\x8C\x8B\x9E"; // "東京" in Shift-JIS, as older files hold it
        // Written straight into the file through ReplacePlace, not typed in the editor, so the
        // bytes are stored exactly as given.
        s.ReplacePlace(1, p);
    }
    Open();
    EXPECT_EQ(plat::UserTextToUtf8(open->grdLocation->GetTextA(1, 1)), "東京");
}

} // namespace
