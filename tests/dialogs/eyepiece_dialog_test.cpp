// The eyepiece dialog driven with real key and mouse events: the set it
// takes is what Settings.json then holds; a set that cannot be used is
// refused with a line saying why; Escape and Cancel store nothing.
#include "dialogs/eyepiece_dialog.h"
#include "session/eyepiece_settings.h"
#include "session/settings.h"

#include "controls/framelabel.h"
#include "dialogs/modal_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

class EyepieceDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps two test runs at once from sharing one
        // Settings.json, and remove_all first clears whatever an earlier run of the same process
        // left there.
        dir = std::filesystem::temp_directory_path() / ("orv_eyepieces_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settings = std::make_unique<TSettings>(dir.string());
        // Read runs over an empty folder, so each test's dialog starts with no stored set and
        // offers the built-in one.
        settings->Read();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the dialog over the settings with the steps inside its showing.
    bool Edit(std::vector<drive::Step> steps)
    {
        // The script is started before EditEyepieceSet because that call stays in the dialog's
        // modal showing until it closes; the steps run inside that showing.
        drive::Script script(std::move(steps));
        script.Start();
        const bool stored = EditEyepieceSet(nullptr, *settings);
        // A nonzero leftOpen means the steps ran out with the dialog still showing, and the test
        // fails here.
        EXPECT_EQ(script.leftOpen, 0) << "the steps left the dialog open";
        return stored;
    }

    // Null when the modal widget is not the eyepiece dialog, as after it has closed; the second
    // step of the refusal test relies on this.
    static TfrmEyepieces* Dialog() { return dynamic_cast<TfrmEyepieces*>(drive::Modal()); }

    // Replaces a field's text as a user does: click into it, select all,
    // type.
    static void Type(QLineEdit* e, const char* text)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        // Ctrl+A selects the whole text so the typed keys replace it; an empty text becomes Delete
        // on that selection, which clears the field.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        if (*text)
            QTest::keyClicks(e, text);
        else
            QTest::keyClick(e, Qt::Key_Delete);
    }

    // The set the file holds, read afresh.
    sEyepieceSet Stored(std::string* problem = nullptr) const
    {
        // A second TSettings over the same folder reads the file from disk, so the check sees what
        // was written, not what the edited object holds.
        TSettings fresh(dir.string());
        fresh.Read();
        return ReadEyepieceSet(fresh, problem);
    }

    std::filesystem::path dir;
    std::unique_ptr<TSettings> settings;
};

TEST_F(EyepieceDialog, TypedSetIsWrittenToTheSettingsFile)
{
    const bool stored = Edit({[&] {
        TfrmEyepieces* d = Dialog();
        ASSERT_NE(d, nullptr);
        // The built-in set is offered when none is stored.
        EXPECT_EQ(d->TelescopeField()->text(), "1000");
        EXPECT_EQ(d->EyepieceFocalField(1)->text(), "10");
        Type(d->TelescopeField(), "1200");
        Type(d->ApertureField(), "254");
        // The second eyepiece emptied goes; a third one is added.
        Type(d->EyepieceFocalField(1), "");
        Type(d->EyepieceFieldField(1), "");
        Type(d->EyepieceFocalField(2), "32");
        Type(d->EyepieceFieldField(2), "68");
        Type(d->FinderField(), "6");
        Type(d->RingsField(), "1 3");
        drive::Click(d->OkButton());
    }});
    ASSERT_TRUE(stored);
    std::string problem;
    const sEyepieceSet s = Stored(&problem);
    // An empty problem means the stored set read back without complaint.
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.telescopeFocalMm, 1200);
    EXPECT_EQ(s.apertureMm, 254);
    ASSERT_EQ(s.eyepieces.size(), 2u);
    EXPECT_EQ(s.eyepieces[0].focalMm, 25);
    EXPECT_EQ(s.eyepieces[0].apparentDeg, 52);
    EXPECT_EQ(s.eyepieces[1].focalMm, 32);
    EXPECT_EQ(s.eyepieces[1].apparentDeg, 68);
    EXPECT_EQ(s.finderFieldDeg, 6);
    EXPECT_EQ(s.reflexRingsDeg, (std::vector<double>{1, 3}));
}

TEST_F(EyepieceDialog, EnterTakesAndTheStoredSetIsOfferedNextTime)
{
    ASSERT_TRUE(Edit({[&] {
        Type(Dialog()->TelescopeField(), "750");
        // Return in a field takes the set as OK does.
        QTest::keyClick(Dialog()->TelescopeField(), Qt::Key_Return);
    }}));
    EXPECT_EQ(Stored().telescopeFocalMm, 750);
    std::string offered;
    // Escape stores nothing, so Edit returns false; what counts here is that the telescope field
    // now offers the stored 750, not the built-in 1000.
    EXPECT_FALSE(Edit({[&] {
        offered = Dialog()->TelescopeField()->text().toStdString();
        QTest::keyClick(Dialog()->TelescopeField(), Qt::Key_Escape);
    }}));
    EXPECT_EQ(offered, "750");
}

struct BadCase {
    const char* name;
    // Indexes the fields array built inside the first step of the refusal test, in that order.
    int field; // 0 telescope, 1 first eyepiece's apparent field, 2 rings, 3 finder
    const char* text;
    const char* says;
};
const BadCase kBad[] = {
    {"telescope_zero", 0, "0", "telescope's focal length"},
    {"telescope_text", 0, "long", "telescope's focal length"},
    {"apparent_too_wide", 1, "130", "eyepiece 1: the apparent field"},
    {"ring_not_a_number", 2, "1 x", "reflex ring"},
    {"finder_empty", 3, "", "finder"},
};

TEST_F(EyepieceDialog, UnusableSetIsRefusedWithItsReasonAndNothingIsWritten)
{
    for (const BadCase& c : kBad) {
        std::string message;
        bool stillOpen = false;
        // The first step types the bad text and presses OK; the second runs after OK is handled
        // and finds the dialog still open only if the set was refused, then cancels it.
        const bool stored = Edit({[&] {
                                      TfrmEyepieces* d = Dialog();
                                      QLineEdit* const fields[] = {d->TelescopeField(), d->EyepieceFieldField(0),
                                                                   d->RingsField(), d->FinderField()};
                                      Type(fields[c.field], c.text);
                                      drive::Click(d->OkButton());
                                  },
                                  [&] {
                                      stillOpen = Dialog() != nullptr;
                                      if (stillOpen) {
                                          message = Dialog()->Message().toStdString();
                                          drive::Click(Dialog()->CancelButton());
                                      }
                                  }});
        EXPECT_FALSE(stored) << c.name;
        EXPECT_TRUE(stillOpen) << c.name;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        // The folder starts empty, so any Settings.json here would have come from the refused set.
        EXPECT_FALSE(std::filesystem::exists(dir / "Settings.json")) << c.name;
    }
}

TEST_F(EyepieceDialog, TrueFieldShowsBesideEachEyepieceAsTyped)
{
    std::string shown;
    Edit({[&] {
        TfrmEyepieces* d = Dialog();
        Type(d->EyepieceFocalField(0), "20");
        // 52 x 20 / 1000 = 1.04 degrees at 50x.
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->text().startsWith("1.0"))
                shown = l->text().toStdString();
        QTest::keyClick(d, Qt::Key_Escape);
    }});
    // The label holds the true field rounded to one decimal, a degree sign, two spaces and the
    // magnification: 1000 / 20 = 50x.
    EXPECT_EQ(shown, "1.0\u00B0  50x");
}

} // namespace
