#include "dialogs/location_editor.h"

#include "platform/constants.h"
#include "controls/framelabel.h"
#include "controls/keyinp.h"
#include "dialogs/message_box.h"
#include "modal_driver.h"
#include "platform/usertext.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/time_zones.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "support/sanitizer_build.h"

namespace {


// One location editor with its message box; each test opens it modally
// and drives it with real events.
class LocationEditor : public ::testing::Test {
protected:
    TfrmVmMes mes;
    TfrmLocation loc{&mes};

    // Edit mode for a place.
    void EditPlace(double lngDeg, double latDeg, double height = 30, double zone = 0, double summer = 0)
    {
        loc.editMode = 2;
        loc.locName = "Place";
        loc.longitude = lngDeg * kDegShort;
        loc.latitude = latDeg * kDegShort;
        loc.seaLevel = height;
        loc.timeZone = zone;
        loc.summer = summer;
    }

    // Opens the editor and runs the steps inside its modal showing; the
    // steps must close it. True when they did.
    bool Run(std::vector<drive::Step> steps)
    {
        drive::Script script(std::move(steps));
        script.Start();
        loc.exec();
        return script.leftOpen == 0;
    }

    std::vector<std::string> Fields() const
    {
        std::vector<std::string> f;
        for (TKeyInp* k : {loc.kinLngD, loc.kinLngM, loc.kinLatD, loc.kinLatM, loc.kinSLevel, loc.kinDiffUT,
                           loc.kinSummer})
            f.push_back(k->GetTx());
        return f;
    }

    void Ok() { drive::Click(loc.flbOk); }
    // A new place needs a name before "OK" takes it.
    void NameAndOk(const char* name = "Kiso")
    {
        QTest::keyClicks(loc.edtName, name);
        Ok();
    }

    // Types into a field as the user does: focus, keys, Enter.
    static void Type(TKeyInp* k, const char* keys)
    {
        k->setFocus();
        QTest::keyClicks(k, keys);
        QTest::keyClick(k, Qt::Key_Return);
    }
};

TEST_F(LocationEditor, AddModeStartsAtTheFirstDefaultPlace)
{
    loc.editMode = 1;
    loc.locName = "left over";
    std::vector<std::string> fields;
    QString name, caption;
    ASSERT_TRUE(Run({[&] {
        fields = Fields();
        name = loc.edtName->text();
        caption = loc.windowTitle();
        NameAndOk();
    }}));
    EXPECT_EQ(fields, (std::vector<std::string>{"+0", "06.00", "+52", "13.00", "30", "+0.00", "0"}));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Location(Add)"));
    EXPECT_TRUE(loc.confirmed);
    // OK reads the fields: 0 deg 6 min, 52 deg 13 min
    EXPECT_NEAR(loc.longitude, 0.1 * kDegShort, 1e-15);
    EXPECT_NEAR(loc.latitude, (52 + 13.0 / 60) * kDegShort, 1e-15);
    EXPECT_EQ(loc.seaLevel, 30);
    EXPECT_EQ(loc.timeZone, 0);
    EXPECT_EQ(loc.summer, 0);
    EXPECT_EQ(loc.locName, "Kiso");
}

struct EditCase {
    double lngDeg, latDeg, height, zone, summer;
    std::vector<std::string> fields;
};

class LocationEditorEdit : public LocationEditor, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LocationEditorEdit, ShowsThePlaceAndOkReturnsItAsEntered)
{
    const EditCase& c = GetParam();
    EditPlace(c.lngDeg, c.latDeg, c.height, c.zone, c.summer);
    std::vector<std::string> fields;
    QString caption;
    ASSERT_TRUE(Run({[&] {
        fields = Fields();
        caption = loc.windowTitle();
        Ok();
    }}));
    EXPECT_EQ(caption, QStringLiteral("Location(Edit)"));
    EXPECT_EQ(fields, c.fields);
    EXPECT_TRUE(loc.confirmed);
    EXPECT_NEAR(loc.longitude / kDegShort, c.lngDeg, 1e-12);
    EXPECT_NEAR(loc.latitude / kDegShort, c.latDeg, 1e-12);
    EXPECT_EQ(loc.seaLevel, c.height);
    EXPECT_EQ(loc.timeZone, c.zone);
    EXPECT_EQ(loc.summer, c.summer);
}

INSTANTIATE_TEST_SUITE_P(
    Places, LocationEditorEdit,
    ::testing::Values(EditCase{139.75, 35.5, 12.5, 9, 0, {"+139", "45.00", "+35", "30.00", "12.5", "+9.00", "0"}},
                      EditCase{-0.5, -33.25, -20, -3, 1, {"-0", "30.00", "-33", "15.00", "-20", "-3.00", "1"}},
                      // Kathmandu +5:45 and Chatham +12:45 keep their quarter hours
                      EditCase{85.3, 27.7, 1400, 5.75, 0, {"+85", "18.00", "+27", "42.00", "1400", "+5.75", "0"}},
                      EditCase{-176.5, -44, 30, 12.75, 1, {"-176", "30.00", "-44", "00.00", "30", "+12.75", "1"}},
                      EditCase{-157.75, 1.75, 3, 14, 0, {"-157", "45.00", "+1", "45.00", "3", "+14.00", "0"}}));

TEST_F(LocationEditor, WestOfGreenwichReturnsTheMinutesSubtracted)
{
    EditPlace(-0.5, 51.5);
    ASSERT_TRUE(Run({[&] { Ok(); }}));
    // "-0" and 30.00 give -(30 / 60) degrees, exactly as the fields read
    EXPECT_EQ(loc.longitude, 0.0 - 30 * 0.016666666666666667 * kDegShort);
    EXPECT_LT(loc.longitude, 0);
}

TEST_F(LocationEditor, ZoomStepsAndLimits)
{
    loc.editMode = 1;
    std::vector<double> in, out;
    ASSERT_TRUE(Run({[&] {
        for (int i = 0; i < 3; ++i) {
            drive::Click(loc.flbZoomIn);
            in.push_back(loc.MapView().scale);
        }
        for (int i = 0; i < 7; ++i) {
            drive::Click(loc.flbZoomOut);
            out.push_back(loc.MapView().scale);
        }
        NameAndOk();
    }}));
    ASSERT_EQ(in.size(), 3u);
    EXPECT_DOUBLE_EQ(in[0], 1.2);
    EXPECT_DOUBLE_EQ(in[1], 1.5);
    EXPECT_DOUBLE_EQ(in[2], 1.5); // 2.25 held at the limit
    // from 1.5: 1.0, 0.667, 0.444, 0.296, 0.2 (0.198 held), 0.2
    const double want[] = {1.0, 2.0 / 3, 4.0 / 9, 8.0 / 27, 0.2, 0.2, 0.2};
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], want[i], 1e-12) << i;
}

TEST_F(LocationEditor, ZoomFromTheOpeningScale)
{
    // every showing starts at 0.8 whatever the last one left
    loc.editMode = 1;
    std::vector<double> seen;
    for (int showing = 0; showing < 2; ++showing)
        ASSERT_TRUE(Run({[&] {
            seen.push_back(loc.MapView().scale);
            for (int i = 0; i < 4; ++i) {
                drive::Click(loc.flbZoomOut);
                seen.push_back(loc.MapView().scale);
            }
            NameAndOk();
        }}));
    const double want[] = {0.8, 0.8 * 2 / 3, 0.8 * 4 / 9, 0.8 * 8 / 27, 0.2};
    ASSERT_EQ(seen.size(), 10u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], want[i % 5], 1e-12) << i;
}

TEST_F(LocationEditor, PanningAcrossTheDateLineWraps)
{
    // a longitude whose map column is 1950 (x = -3 before the wrap)
    EditPlace(-90.5 / 1953 * 360, 0);
    int before = 0, after = 0, afterBack = 0;
    ASSERT_TRUE(Run({[&] {
        before = loc.MapView().centerX;
        // 8 pixels right of the centre at scale 0.8 are 10 map units
        drive::Click(loc.imgMap, Qt::LeftButton, QPoint(385 / 2 + 8, 221 / 2));
        after = loc.MapView().centerX;
        drive::Click(loc.imgMap, Qt::LeftButton, QPoint(385 / 2 - 8, 221 / 2));
        afterBack = loc.MapView().centerX;
        Ok();
    }}));
    EXPECT_EQ(before, 1950);
    EXPECT_EQ(after, 7);
    EXPECT_EQ(afterBack, 1950);
}

TEST_F(LocationEditor, PanningStopsAtThePoles)
{
    EditPlace(0, 80);
    std::vector<int> ys;
    ASSERT_TRUE(Run({[&] {
        for (int i = 0; i < 6; ++i) {
            drive::Click(loc.imgMap, Qt::LeftButton, QPoint(385 / 2, 0));
            ys.push_back(loc.MapView().centerY);
        }
        Ok();
    }}));
    EXPECT_EQ(ys.back(), 0);
    for (int y : ys)
        EXPECT_GE(y, 0);
}

TEST_F(LocationEditor, RightClickPicksTheFieldsButOkReadsThem)
{
    EditPlace(0, 0); // the map centre is x 87, y 815
    std::vector<std::string> typed, picked;
    int cx = 0, cy = 0;
    ASSERT_TRUE(Run({[&] {
        cx = loc.MapView().centerX;
        cy = loc.MapView().centerY;
        loc.kinLngD->setFocus();
        QTest::keyClicks(loc.kinLngD, "12");
        QTest::keyClick(loc.kinLngD, Qt::Key_Return);
        QTest::keyClicks(loc.kinLngM, "5");
        QTest::keyClick(loc.kinLngM, Qt::Key_Return);
        QTest::keyClicks(loc.kinLatD, "-7");
        QTest::keyClick(loc.kinLatD, Qt::Key_Return);
        typed = Fields();
        drive::Click(loc.imgMap, Qt::RightButton, QPoint(385 / 2, 221 / 2));
        picked = Fields();
        Ok();
    }}));
    EXPECT_EQ(cx, 87);
    EXPECT_EQ(cy, 815);
    EXPECT_EQ(typed[0], "+12");
    EXPECT_EQ(typed[2], "-7");
    EXPECT_EQ(std::vector<std::string>(picked.begin(), picked.begin() + 4),
              (std::vector<std::string>{"+0", "00.00", "+0", "00.00"}));
    EXPECT_EQ(loc.longitude, 0);
    EXPECT_EQ(loc.latitude, 0);
}

TEST_F(LocationEditor, RightClickAwayFromTheCentre)
{
    EditPlace(0, 0);
    std::vector<std::string> picked;
    ASSERT_TRUE(Run({[&] {
        // 20 pixels east and 40 north at scale 0.8: 25 and 50 map units
        drive::Click(loc.imgMap, Qt::RightButton, QPoint(385 / 2 + 20, 221 / 2 - 40));
        picked = Fields();
        Ok();
    }}));
    // 25 / 1953 of a turn is 4.608 deg; 50 units north of the equator
    const double lat = 2 * (std::atan(std::pow(10.0, 50 / 716.32)) - 0.7853981633974475) / kDegShort;
    EXPECT_EQ(picked[0], "+4");
    EXPECT_EQ(picked[1], "36.50");
    EXPECT_EQ(picked[2], "+" + std::to_string(static_cast<int>(lat)));
    EXPECT_NEAR(loc.latitude / kDegShort, lat, 1.0 / 6000);
}

TEST_F(LocationEditor, CancelAnsweredNoKeepsTheFieldsYesCloses)
{
    loc.editMode = 1;
    std::vector<std::string> before, after;
    QString question;
    bool openAfterNo = false;
    ASSERT_TRUE(Run({[&] {
                         QTest::keyClicks(loc.edtName, "Kiso");
                         loc.kinSLevel->setFocus();
                         QTest::keyClicks(loc.kinSLevel, "112");
                         before = Fields();
                         drive::Click(loc.flbCancel); // opens "Cancel ?"
                     },
                     [&] {
                         question = mes.labMes->text();
                         drive::Click(mes.flbNo);
                     },
                     [&] {
                         openAfterNo = loc.isVisible();
                         after = Fields();
                         drive::Click(loc.flbCancel);
                     },
                     [&] { drive::Click(mes.flbYes); }}));
    EXPECT_EQ(question, QStringLiteral("Cancel ?"));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(after, before);
    EXPECT_EQ(loc.edtName->text(), QStringLiteral("Kiso"));
    EXPECT_FALSE(loc.confirmed);
}

TEST_F(LocationEditor, ClosingByTheWindowLeavesItUnconfirmed)
{
    loc.editMode = 1;
    ASSERT_TRUE(Run({[&] { loc.close(); }}));
    EXPECT_FALSE(loc.confirmed);
}

struct UnfinishedCase {
    TKeyInp* TfrmLocation::*field;
    const char* keys; // typed after the field takes the focus; 'B' is Backspace
    double TfrmLocation::*value;
    double want;
};

class LocationEditorUnfinished : public LocationEditor, public ::testing::WithParamInterface<UnfinishedCase> {};

TEST_P(LocationEditorUnfinished, OkFinishesTheFieldFirst)
{
    const UnfinishedCase& c = GetParam();
    loc.editMode = 1;
    std::string pending;
    ASSERT_TRUE(Run({[&] {
        TKeyInp* k = loc.*c.field;
        k->setFocus();
        for (const char* p = c.keys; *p; ++p) {
            if (*p == 'B')
                QTest::keyClick(k, Qt::Key_Backspace);
            else
                QTest::keyClick(k, *p);
        }
        pending = k->GetTx();
        NameAndOk();
    }}));
    EXPECT_TRUE(loc.confirmed);
    EXPECT_EQ(loc.*c.value, c.want) << "pending text '" << pending << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LocationEditorUnfinished,
    ::testing::Values(UnfinishedCase{&TfrmLocation::kinDiffUT, "-", &TfrmLocation::timeZone, 0},
                      UnfinishedCase{&TfrmLocation::kinDiffUT, "B", &TfrmLocation::timeZone, 0},
                      UnfinishedCase{&TfrmLocation::kinDiffUT, "5.7", &TfrmLocation::timeZone, 5.7},
                      UnfinishedCase{&TfrmLocation::kinDiffUT, "15", &TfrmLocation::timeZone, 14},
                      UnfinishedCase{&TfrmLocation::kinDiffUT, "-13", &TfrmLocation::timeZone, -12},
                      UnfinishedCase{&TfrmLocation::kinSLevel, "B", &TfrmLocation::seaLevel, 0},
                      UnfinishedCase{&TfrmLocation::kinSLevel, "9999", &TfrmLocation::seaLevel, 8848},
                      UnfinishedCase{&TfrmLocation::kinSLevel, "-", &TfrmLocation::seaLevel, 0},
                      UnfinishedCase{&TfrmLocation::kinSummer, "7", &TfrmLocation::summer, 3},
                      UnfinishedCase{&TfrmLocation::kinSummer, "B", &TfrmLocation::summer, 0}));

TEST_F(LocationEditor, UnfinishedDegreesAndMinutes)
{
    loc.editMode = 1;
    ASSERT_TRUE(Run({[&] {
        loc.kinLngD->setFocus();
        QTest::keyClick(loc.kinLngD, Qt::Key_Minus); // a lone sign
        loc.kinLatM->setFocus();                     // leaving commits "-0"
        QTest::keyClick(loc.kinLatM, Qt::Key_Backspace);
        NameAndOk();
    }}));
    // "-0" and 06.00: six minutes west; latitude minutes empty: 52 deg 0 min
    EXPECT_NEAR(loc.longitude / kDegShort, -0.1, 1e-12);
    EXPECT_NEAR(loc.latitude / kDegShort, 52, 1e-12);
}

TEST_F(LocationEditor, EnterAndArrowsWalkTheFields)
{
    loc.editMode = 1;
    std::vector<QWidget*> got, want;
    ASSERT_TRUE(Run({[&] {
        TKeyInp* const k[] = {loc.kinLngD, loc.kinLngM, loc.kinLatD, loc.kinLatM,
                              loc.kinSLevel, loc.kinDiffUT, loc.kinSummer};
        // Enter in the name goes to the longitude degrees; the arrows edit the name
        loc.edtName->setFocus();
        QTest::keyClick(loc.edtName, Qt::Key_Right);
        got.push_back(QApplication::focusWidget());
        want.push_back(loc.edtName);
        QTest::keyClick(loc.edtName, Qt::Key_Return);
        got.push_back(QApplication::focusWidget());
        want.push_back(k[0]);
        // Enter and Right move on, the last field back to the name
        for (int i = 0; i < 7; ++i) {
            k[i]->setFocus();
            QTest::keyClick(k[i], i % 2 ? Qt::Key_Right : Qt::Key_Return);
            got.push_back(QApplication::focusWidget());
            want.push_back(i < 6 ? static_cast<QWidget*>(k[i + 1]) : loc.edtName);
        }
        // Left moves back, from the first field to the name
        for (int i = 0; i < 7; ++i) {
            k[i]->setFocus();
            QTest::keyClick(k[i], Qt::Key_Left);
            got.push_back(QApplication::focusWidget());
            want.push_back(i > 0 ? static_cast<QWidget*>(k[i - 1]) : loc.edtName);
        }
        // Escape keeps the focus where it is, in the name and in a field
        loc.edtName->setFocus();
        QTest::keyClick(loc.edtName, Qt::Key_Escape);
        got.push_back(QApplication::focusWidget());
        want.push_back(loc.edtName);
        k[4]->setFocus();
        QTest::keyClick(k[4], Qt::Key_Escape);
        got.push_back(QApplication::focusWidget());
        want.push_back(k[4]);
        NameAndOk();
    }}));
    EXPECT_EQ(got, want);
    EXPECT_TRUE(loc.confirmed); // Escape in the name did not close the dialog
}

TEST_F(LocationEditor, EscapeInAFieldRestoresItsText)
{
    EditPlace(139.75, 35.5, 372);
    std::string typed, restored;
    ASSERT_TRUE(Run({[&] {
        loc.kinSLevel->setFocus();
        QTest::keyClicks(loc.kinSLevel, "88");
        typed = loc.kinSLevel->GetTx();
        QTest::keyClick(loc.kinSLevel, Qt::Key_Escape);
        restored = loc.kinSLevel->GetTx();
        Ok();
    }}));
    EXPECT_EQ(typed, " 88"); // the blank is the sign position
    EXPECT_EQ(restored, "372");
    EXPECT_EQ(loc.seaLevel, 372);
}

// The whole angle, degrees and minutes together, stays within -180..+180
// (longitude) and -90..+90 (latitude): at the limit the minutes are zero.
struct WholeAngleCase {
    TKeyInp* TfrmLocation::*deg;
    TKeyInp* TfrmLocation::*min;
    const char *degKeys, *minKeys;
    double TfrmLocation::*value;
    double wantDeg;
    const char *wantDegText, *wantMinText;
};

class LocationEditorWholeAngle : public LocationEditor, public ::testing::WithParamInterface<WholeAngleCase> {};

TEST_P(LocationEditorWholeAngle, HeldAtTheLimit)
{
    const WholeAngleCase& c = GetParam();
    EditPlace(139.75, 35.5);
    std::string degText, minText;
    ASSERT_TRUE(Run({[&] {
        Type(loc.*c.deg, c.degKeys);
        Type(loc.*c.min, c.minKeys);
        degText = (loc.*c.deg)->GetTx();
        minText = (loc.*c.min)->GetTx();
        Ok();
    }}));
    EXPECT_TRUE(loc.confirmed);
    EXPECT_EQ(degText, c.wantDegText);
    EXPECT_EQ(minText, c.wantMinText);
    EXPECT_DOUBLE_EQ(loc.*c.value / kDegShort, c.wantDeg);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LocationEditorWholeAngle,
    ::testing::Values(
        WholeAngleCase{&TfrmLocation::kinLngD, &TfrmLocation::kinLngM, "180", "5999", &TfrmLocation::longitude, 180,
                       "+180", "00.00"},
        WholeAngleCase{&TfrmLocation::kinLngD, &TfrmLocation::kinLngM, "-180", "30", &TfrmLocation::longitude, -180,
                       "-180", "00.00"},
        WholeAngleCase{&TfrmLocation::kinLngD, &TfrmLocation::kinLngM, "179", "30", &TfrmLocation::longitude, 179.5,
                       "+179", "30.00"},
        WholeAngleCase{&TfrmLocation::kinLatD, &TfrmLocation::kinLatM, "90", "30", &TfrmLocation::latitude, 90,
                       "+90", "00.00"},
        WholeAngleCase{&TfrmLocation::kinLatD, &TfrmLocation::kinLatM, "-95", "5999", &TfrmLocation::latitude, -90,
                       "-90", "00.00"},
        WholeAngleCase{&TfrmLocation::kinLatD, &TfrmLocation::kinLatM, "-89", "45", &TfrmLocation::latitude, -89.75,
                       "-89", "45.00"}));

// A place without a name (empty or only blanks) is refused with a message;
// the editor stays open with the focus in the name, in both modes.
struct BlankNameCase {
    int mode;
    const char* name;
};

class LocationEditorBlankName : public LocationEditor, public ::testing::WithParamInterface<BlankNameCase> {};

TEST_P(LocationEditorBlankName, RefusedAndTheEditorStaysOpen)
{
    const BlankNameCase& c = GetParam();
    EditPlace(139.75, 35.5);
    loc.editMode = c.mode;
    QString message;
    bool openAfter = false, confirmedAfter = true;
    QWidget* focusAfter = nullptr;
    ASSERT_TRUE(Run({[&] {
                         loc.edtName->setFocus();
                         QTest::keyClick(loc.edtName, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClick(loc.edtName, Qt::Key_Delete);
                         QTest::keyClicks(loc.edtName, c.name);
                         Ok();
                     },
                     [&] {
                         message = mes.isVisible() ? mes.labMes->text() : QString();
                         drive::Click(mes.flbOk);
                     },
                     [&] {
                         openAfter = loc.isVisible();
                         confirmedAfter = loc.confirmed;
                         focusAfter = loc.focusWidget();
                         QTest::keyClick(loc.edtName, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(loc.edtName, "Kiso");
                         Ok();
                     }}));
    EXPECT_EQ(message, QStringLiteral("Enter a Location Name"));
    EXPECT_TRUE(openAfter);
    EXPECT_FALSE(confirmedAfter);
    EXPECT_EQ(focusAfter, loc.edtName);
    EXPECT_TRUE(loc.confirmed);
    EXPECT_EQ(loc.locName, "Kiso");
}

INSTANTIATE_TEST_SUITE_P(Names, LocationEditorBlankName,
                         ::testing::Values(BlankNameCase{1, ""}, BlankNameCase{1, "   "}, BlankNameCase{2, ""},
                                           BlankNameCase{2, "  "}));

// The name field takes no more than its stored bytes hold (79: Shift-JIS
// where it can hold the name, else UTF-8), and never a part of a
// character: what the field shows is what is stored.
struct NameBytesCase {
    const char* what;
    QString typed, shown;
    std::size_t storedBytes;
};

class LocationEditorNameBytes : public LocationEditor, public ::testing::WithParamInterface<NameBytesCase> {};

TEST_P(LocationEditorNameBytes, FieldRefusesWhatCannotBeStored)
{
    const NameBytesCase& c = GetParam();
    loc.editMode = 1;
    QString shown;
    ASSERT_TRUE(Run({[&] {
        loc.edtName->setFocus();
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, loc.edtName, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        shown = loc.edtName->text();
        Ok();
    }}));
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_TRUE(loc.confirmed);
    EXPECT_EQ(loc.locName.size(), c.storedBytes) << c.what;
    EXPECT_EQ(QString::fromStdString(plat::UserTextToUtf8(loc.locName)), c.shown) << c.what;
}

const QString kUmlaut(QChar(0xF6));    // o umlaut: not in Shift-JIS, 2 bytes of UTF-8
const QString kHoshi(QChar(0x661F));   // a kanji: 2 bytes of Shift-JIS, 3 of UTF-8

INSTANTIATE_TEST_SUITE_P(
    Names, LocationEditorNameBytes,
    ::testing::Values(
        // 39 umlauts are 78 bytes; one more letter fits, nothing after it
        NameBytesCase{"umlauts", kUmlaut.repeated(45) + "ABCDE", kUmlaut.repeated(39) + "A", 79},
        NameBytesCase{"kanji", kHoshi.repeated(45), kHoshi.repeated(39), 78},
        // an umlaut would turn 30 kanji into 92 bytes of UTF-8
        NameBytesCase{"kanji then umlaut", kHoshi.repeated(30) + kUmlaut + "AB", kHoshi.repeated(30) + "AB", 62},
        NameBytesCase{"plain letters keep the 50-character limit", QString(60, QLatin1Char('a')),
                      QString(50, QLatin1Char('a')), 50}));

// Only the field with the focus shows the editing colours: a field left
// with the dialog's closing is no longer highlighted on the next showing.
TEST_F(LocationEditor, OnlyTheFocusedFieldIsHighlightedOnReopening)
{
    EditPlace(139.75, 35.5);
    ASSERT_TRUE(Run({[&] {
        loc.kinSummer->setFocus();
        QTest::keyClicks(loc.kinSummer, "1");
        Ok();
    }}));
    ASSERT_TRUE(loc.confirmed);
    std::vector<int> highlighted; // field numbers, 0 = longitude degrees
    QWidget* focus = nullptr;
    QRgb summerBack = 0;
    ASSERT_TRUE(Run({[&] {
        focus = QApplication::focusWidget();
        int i = 0;
        for (TKeyInp* k : {loc.kinLngD, loc.kinLngM, loc.kinLatD, loc.kinLatM, loc.kinSLevel, loc.kinDiffUT,
                           loc.kinSummer}) {
            if (k->Editing())
                highlighted.push_back(i);
            ++i;
        }
        summerBack = loc.kinSummer->grab().toImage().pixel(1, 1);
        Ok();
    }}));
    EXPECT_EQ(focus, loc.edtName);
    EXPECT_EQ(highlighted, std::vector<int>{});
    EXPECT_EQ(summerBack, qRgb(0, 0, 0)); // black, not the maroon of an edit
}

TEST_F(LocationEditor, MapShowsTheCoastlineRedOnBlackInARedFrame)
{
    EditPlace(139.75, 35.5);
    QImage shot;
    ASSERT_TRUE(Run({[&] {
        shot = loc.grab().toImage();
        shot.save(QStringLiteral(ORV_TEST_OUT "/location_editor.png"));
        Ok();
    }}));
    const QImage& map = loc.MapImage();
    EXPECT_EQ(map.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(map.pixel(384, 220), qRgb(255, 0, 0));
    int red = 0, other = 0;
    for (int y = 1; y < 220; ++y)
        for (int x = 1; x < 384; ++x) {
            const QRgb c = map.pixel(x, y);
            if (c == qRgb(255, 0, 0))
                ++red;
            else if (c != qRgb(0, 0, 0))
                ++other;
        }
    EXPECT_GT(red, 500); // the coasts of Japan and the mainland
    EXPECT_EQ(other, 0);
    // the cross over the map is red, not the system's white
    const QCursor cursor = loc.imgMap->cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    const QImage cross = cursor.pixmap().toImage();
    const QPoint arm = cursor.hotSpot() + QPoint(3, 0); // on the bar beside the open centre
    EXPECT_EQ(qRed(cross.pixel(arm)), 255);
    EXPECT_EQ(qGreen(cross.pixel(arm)), 0);
}

// ------------------------------------------------------------ cities and zones

constexpr double kMidsummer2026 = 61222.5; // 2026-07-01 12:00 UT
constexpr double kMidwinter2026 = 61041.5; // 2026-01-01 12:00 UT

// The city search and the zone field, with the names in English.
class LocationEditorCities : public LocationEditor {
protected:
    void SetUp() override
    {
        setenv("LANGUAGE", "", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::setlocale(LC_ALL, "");
        loc.nowMjd = [] { return kMidsummer2026; };
    }
    void TearDown() override { loc.nowMjd = nullptr; }
};

// Typing "zur" lists Zurich first; Enter chooses it: the name, position and
// zone are filled, the map moves there, and the fixed fields show the
// zone's standard offset and its summer time now, locked.
TEST_F(LocationEditorCities, ChoosingACityFillsNamePositionAndZone)
{
    loc.editMode = 1;
    std::vector<std::string> fields;
    QString firstRow;
    bool locked = false;
    ASSERT_TRUE(Run({[&] {
        loc.edtCity->setFocus();
        QTest::keyClicks(loc.edtCity, "zur");
        EXPECT_TRUE(loc.lstCity->isVisible());
        EXPECT_FALSE(loc.labCityNone->isVisible());
        if (loc.lstCity->count() > 0)
            firstRow = loc.lstCity->item(0)->text();
        loc.grab().save(QStringLiteral(ORV_TEST_OUT "/location_editor_city.png"));
        QTest::keyClick(loc.edtCity, Qt::Key_Return);
        EXPECT_FALSE(loc.lstCity->isVisible());
        fields = Fields();
        locked = !loc.kinDiffUT->isEnabled() && !loc.kinSummer->isEnabled();
        Ok();
    }}));
    EXPECT_EQ(firstRow.toStdString(), "Zurich, Canton of Zurich, Switzerland  (Europe/Zurich)");
    EXPECT_EQ(fields, (std::vector<std::string>{"+8", "33.00", "+47", "22.00", "30", "+1.00", "1"}));
    EXPECT_TRUE(locked);
    ASSERT_TRUE(loc.confirmed);
    EXPECT_EQ(loc.locName, "Zurich");
    EXPECT_EQ(loc.zoneName, "Europe/Zurich");
    EXPECT_NEAR(loc.longitude / kDegShort, 8.55, 1e-9);
    EXPECT_NEAR(loc.latitude / kDegShort, 47.36667, 1e-4);
    EXPECT_DOUBLE_EQ(loc.timeZone, 1);
    EXPECT_DOUBLE_EQ(loc.summer, 1);
    // the map is centred on the city
    EXPECT_EQ(loc.MapView().centerX, static_cast<int>(8.55 / 360 * 1953 + 87));
}

TEST_F(LocationEditorCities, DownChoosesAnotherCityAndNothingFoundIsSaid)
{
    loc.editMode = 1;
    bool noneShown = false, listHidden = false;
    QString noneText;
    ASSERT_TRUE(Run({[&] {
        loc.edtCity->setFocus();
        QTest::keyClicks(loc.edtCity, "qqqxq");
        noneShown = loc.labCityNone->isVisible();
        listHidden = !loc.lstCity->isVisible();
        noneText = loc.labCityNone->text();
        QTest::keyClick(loc.edtCity, Qt::Key_Return); // nothing to choose
        loc.edtCity->clear();
        QTest::keyClicks(loc.edtCity, "Cambridge");
        QTest::keyClick(loc.edtCity, Qt::Key_Down);
        QTest::keyClick(loc.edtCity, Qt::Key_Return);
        Ok();
    }}));
    EXPECT_TRUE(noneShown);
    EXPECT_TRUE(listHidden);
    EXPECT_EQ(noneText.toStdString(), "no city found \u2014 type the place by hand");
    ASSERT_TRUE(loc.confirmed);
    EXPECT_EQ(loc.locName, "Cambridge");
    // the second Cambridge by population
    const auto all = plat::FindCities("Cambridge", 2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(loc.zoneName, all[1].zone);
}

struct sZoneTyping {
    const char* typed;
    double now;
    bool accepted;
    const char* zone;   // the stored zone
    double zoneHours;   // the fixed fields as stored
    int summer;
};

class LocationEditorZone : public LocationEditorCities,
                           public ::testing::WithParamInterface<sZoneTyping> {};

// A typed zone: a known one locks the fixed fields with its offsets now (a
// link stands for its zone); an unknown one is refused at OK; none keeps the
// fixed fields as typed.
TEST_P(LocationEditorZone, TypedZoneIsCheckedAndLocksTheFixedFields)
{
    const sZoneTyping& c = GetParam();
    loc.nowMjd = [&c] { return c.now; };
    EditPlace(8.55, 47.36667, 408, 2, 0);
    QString message;
    std::vector<drive::Step> steps{[&] {
        loc.edtZone->setFocus();
        loc.edtZone->selectAll();
        QTest::keyClicks(loc.edtZone, c.typed);
        QTest::keyClick(loc.edtZone, Qt::Key_Escape); // closes the completion, not the dialog
        Ok();
    }};
    if (!c.accepted) {
        steps.push_back([&] {
            message = mes.isVisible() ? mes.labMes->text() : QString();
            drive::Click(mes.flbOk);
        });
        steps.push_back([&] {
            EXPECT_TRUE(loc.isVisible());
            EXPECT_FALSE(loc.confirmed);
            loc.edtZone->selectAll();
            QTest::keyClick(loc.edtZone, Qt::Key_Backspace);
            Ok();
        });
    }
    ASSERT_TRUE(Run(steps));
    const bool refused = message == QStringLiteral("Unknown Time Zone");
    EXPECT_EQ(refused, !c.accepted) << c.typed;
    ASSERT_TRUE(loc.confirmed) << c.typed;
    EXPECT_EQ(loc.zoneName, c.zone) << c.typed;
    EXPECT_DOUBLE_EQ(loc.timeZone, c.zoneHours) << c.typed;
    EXPECT_DOUBLE_EQ(loc.summer, c.summer) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocationEditorZone,
    ::testing::Values(sZoneTyping{"Europe/Zurich", kMidsummer2026, true, "Europe/Zurich", 1, 1},
                      sZoneTyping{"Europe/Zurich", kMidwinter2026, true, "Europe/Zurich", 1, 0},
                      sZoneTyping{"Europe/Kiev", kMidwinter2026, true, "Europe/Kyiv", 2, 0},
                      sZoneTyping{"Australia/Lord_Howe", kMidwinter2026, true, "Australia/Lord_Howe", 11, 0},
                      sZoneTyping{"Etc/UTC", kMidwinter2026, true, "Etc/UTC", 0, 0},
                      sZoneTyping{"Europe", kMidwinter2026, false, "", 2, 0},
                      sZoneTyping{"localtime", kMidwinter2026, false, "", 2, 0},
                      sZoneTyping{"../x", kMidwinter2026, false, "", 2, 0}));

// Without the zone database the editor cannot check a zone name: the
// place's zone is kept as it was (for the day the database is back) and its
// fixed offsets stay editable and are the ones taken.
TEST_F(LocationEditor, WithoutAZoneDatabaseTheZoneNameIsKept)
{
    plat::UseZoneDatabaseForTest(testing::TempDir() + "no-such-tzdata.zi");
    EditPlace(8.55, 47.36667, 408, 1, 0);
    loc.zoneName = "Europe/Zurich";
    ASSERT_TRUE(Run({[&] {
        EXPECT_EQ(loc.edtZone->text(), QStringLiteral("Europe/Zurich"));
        EXPECT_TRUE(loc.kinDiffUT->isEnabled());
        Type(loc.kinSummer, "1");
        Ok();
    }}));
    plat::UseZoneDatabaseForTest("");
    EXPECT_FALSE(mes.isVisible());
    ASSERT_TRUE(loc.confirmed);
    EXPECT_EQ(loc.zoneName, "Europe/Zurich");
    EXPECT_DOUBLE_EQ(loc.timeZone, 1);
    EXPECT_DOUBLE_EQ(loc.summer, 1);
}

} // namespace
