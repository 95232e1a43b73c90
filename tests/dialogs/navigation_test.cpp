// The navigation dialog driven with real events: the placeholders, the
// one-star mode and its label, the 20-second refresh from a test clock,
// adding reference stars (the full list, a name listed twice, clicked
// points), deleting one, the entry keys and the two widths.
#include "dialogs/navigation.h"

#include "astro/location.h"
#include "astro/mjd.h"
#include "controls/framelabel.h"
#include "controls/keyinp.h"
#include "controls/selgrid.h"
#include "dialogs/message_box.h"
#include "modal_driver.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kRad = 0.017453292519943278;
constexpr double kHour = 3.14159265358979323846 / 12;
const double kMjd0 = 61389.5; // 2026-12-15 12:00 UT
const QString kDegMark = QString(QChar(0xB0));

struct sStar {
    const char* name;
    double raH, decDeg;
    const char *hh, *mm, *dc; // typed circle readings
};

class Navigation : public ::testing::Test {
protected:
    TfrmVmMes mes;
    TLocation loc;
    TfrmVadeli nav{&mes};
    plat::UtcTime clock{2026, 12, 15, 12, 0, 0, 0};

    Navigation()
    {
        loc.lat = 35.68 * kRad;
        loc.lng = 139.77 * kRad;
        nav.SetLocation(&loc);
        nav.nowUtc = [this] { return clock; };
        nav.mainMjd = [] { return kMjd0; };
        nav.SetNow(kMjd0);
    }

    // Opens the dialog and runs the steps inside its modal showing; the
    // steps must end it. True when they did.
    bool Run(std::vector<drive::Step> steps)
    {
        drive::Script script(std::move(steps));
        script.Start();
        nav.ShowNavi();
        return script.leftOpen == 0;
    }

    void Type(TKeyInp* k, const char* keys)
    {
        k->setFocus();
        QTest::keyClicks(k, keys);
        QTest::keyClick(k, Qt::Key_Return);
    }

    // Opens the panel, types the readings and presses "Add"; `answer` runs
    // in the message box that follows (none when no box is expected).
    bool Add(const sStar& s, bool expectBox = true)
    {
        nav.SetTarget(s.raH * kHour, s.decDeg * kRad, s.name);
        std::vector<drive::Step> steps{[&] {
            drive::Click(nav.labStandard);
            Type(nav.kinRaHV, s.hh);
            Type(nav.kinRaMV, s.mm);
            Type(nav.kinDcV, s.dc);
            drive::Click(nav.flbAdd);
        }};
        if (expectBox)
            steps.push_back([&] { drive::Click(mes.flbOk); });
        return Run(steps);
    }

    // The shown texts of one showing, closed with "Close".
    struct sShown {
        QString name, ra, dc, mode;
        int width = 0;
    };
    sShown Show()
    {
        sShown s;
        EXPECT_TRUE(Run({[&] {
            s = {nav.labObjName->text(), nav.labRaV->text(), nav.labDcV->text(),
                 nav.labCap6->text(), nav.width()};
            drive::Click(nav.flbClose);
        }}));
        return s;
    }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int r = 1; r <= nav.grdStandard->GetMaxRow(); ++r)
            rows.push_back(nav.grdStandard->GetTextA(r, 1));
        return rows;
    }
};

const sStar kVega{"Vega", 18.62, 38.8, "18", "37", "38.8"};
const sStar kDeneb{"Deneb", 20.7, 45.3, "20", "42", "45.3"};
const sStar kAltair{"Altair", 19.85, 8.9, "19", "51", "8.9"};

TEST_F(Navigation, NoReferenceStarShowsThePlaceholders)
{
    nav.SetTarget(1.0, 0.5, "Polaris");
    const sShown s = Show();
    EXPECT_EQ(s.name, QStringLiteral("Polaris"));
    EXPECT_EQ(s.ra, QStringLiteral("--h--m"));
    EXPECT_EQ(s.dc, QStringLiteral("+--.--") + kDegMark);
    EXPECT_EQ(s.mode, QString());
    EXPECT_EQ(s.width, TfrmVadeli::kNarrow);
    EXPECT_FALSE(nav.timVadeli->isActive());
}

// One star: target right ascension and sidereal time move the reading hour
// for hour; the declination reading is the target's apparent one, with its
// sign.
TEST_F(Navigation, OneStarReadingFollowsTargetAndClock)
{
    ASSERT_TRUE(Add(kVega));
    ASSERT_EQ(nav.stdCount, 1);
    EXPECT_DOUBLE_EQ(nav.stdCircRa[1], (18 + 37 / 60.0) * 15 * kRad);
    EXPECT_DOUBLE_EQ(nav.stdCircDc[1], 38.8 * kRad);
    EXPECT_EQ(nav.stdMjd[1], kMjd0);

    nav.SetTarget(3 * kHour, 20 * kRad, "Capella");
    const sShown base = Show();
    nav.SetTarget(4 * kHour, -20 * kRad, "Rigel");
    const sShown plusHour = Show();
    EXPECT_EQ(base.mode, QStringLiteral("[SynchronizePolarAxis]"));
    // Vega's reference is where the telescope pointed: 18h37m12s, +38.8 deg
    // of date seen from 35.68 N 139.77 E at 12:00 UT lies 0.3 deg above the
    // horizon, and refraction lifts it to right ascension 18h38m38s
    // (python3-ephem 4.1.4, 1000 hPa, 20 C; the program's refraction table
    // gives some 13 s more there). The circle read 18h37m, so Capella at
    // 3h00m reads 3h00m - 18h38m38s + 18h37m = 2h58m22s (2h58m09s with the
    // program's table): "02h58m" either way; Rigel one hour later.
    EXPECT_EQ(base.ra, QStringLiteral("02h58m"));
    EXPECT_EQ(plusHour.ra, QStringLiteral("03h58m"));
    // The declination reading is the target's apparent declination: Rigel,
    // lower in the sky, is lifted by refraction.
    EXPECT_EQ(base.dc, QStringLiteral("+20.00") + kDegMark);
    EXPECT_EQ(plusHour.dc, QStringLiteral("-19.98") + kDegMark);
    double az = 0, alt = 0, appRa = 0, appDc = 0;
    loc.AziAlt(kMjd0, 4 * kHour, -20 * kRad, az, alt);
    loc.AziAlt2RaDc(kMjd0, az, loc.Refract(alt), appRa, appDc);
    EXPECT_NEAR(nav.Reading().dc, appDc, 1e-9);

    // The refresh reads the clock: one sidereal hour later (3590 s) the
    // reading is one hour less.
    nav.SetTarget(3 * kHour, 20 * kRad, "Capella");
    clock = {2026, 12, 15, 12, 59, 50, 0};
    QString later;
    bool ticking = false;
    ASSERT_TRUE(Run({[&] {
        ticking = nav.timVadeli->isActive() && nav.timVadeli->interval() == 20000;
        nav.timVadeliTimer();
        later = nav.labRaV->text();
        drive::Click(nav.flbClose);
    }}));
    EXPECT_TRUE(ticking);
    EXPECT_FALSE(nav.timVadeli->isActive());
    EXPECT_EQ(later, QStringLiteral("01h58m"));
}

TEST_F(Navigation, ModeLabelOnlyWithOneStar)
{
    nav.SetTarget(1.0, 0.5, "M31");
    EXPECT_EQ(Show().mode, QString());
    ASSERT_TRUE(Add(kVega));
    EXPECT_EQ(Show().mode, QStringLiteral("[SynchronizePolarAxis]"));
    ASSERT_TRUE(Add(kDeneb));
    const sShown two = Show();
    EXPECT_EQ(two.mode, QString());
    EXPECT_NE(two.ra, QStringLiteral("--h--m"));
}

TEST_F(Navigation, EleventhAddIsRefused)
{
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Star" + std::to_string(i);
        ASSERT_TRUE(Add({name.c_str(), 2.0 * i, 10.0 + i, "01", "02", "10.0"}));
    }
    ASSERT_EQ(nav.stdCount, 10);
    nav.SetTarget(1.0, 0.2, "Star11");
    QString message;
    bool openAfter = false;
    ASSERT_TRUE(Run({[&] {
                         drive::Click(nav.labStandard);
                         drive::Click(nav.flbAdd);
                     },
                     [&] {
                         message = mes.labMes->text();
                         drive::Click(mes.flbOk);
                     },
                     [&] {
                         openAfter = nav.isVisible();
                         drive::Click(nav.flbClose);
                     }}));
    EXPECT_EQ(message, QStringLiteral("Can not add"));
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(nav.stdCount, 10);
    EXPECT_EQ(nav.grdStandard->GetMaxRow(), 10);
}

// A target listed already is refused with the message of a refused
// addition; the dialog stays open and the list keeps one row for it.
TEST_F(Navigation, SameNamedObjectTwiceIsRefused)
{
    ASSERT_TRUE(Add(kVega));
    nav.SetTarget(kVega.raH * kHour, kVega.decDeg * kRad, " Vega ");
    bool openAfter = false;
    QString message;
    ASSERT_TRUE(Run({[&] {
                         drive::Click(nav.labStandard);
                         drive::Click(nav.flbAdd);
                     },
                     [&] {
                         message = mes.isVisible() ? mes.labMes->text() : QString();
                         drive::Click(mes.flbOk);
                     },
                     [&] {
                         openAfter = nav.isVisible();
                         drive::Click(nav.flbClose);
                     }}));
    EXPECT_EQ(message, QStringLiteral("Can not add"));
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(nav.stdCount, 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Vega"});
}

// Clicked points are numbered; the same point clicked again is the same
// star (its stored apparent position is compared with the point's own,
// worked out for the star's moment) and is refused, so the readings never
// rest on two stars at one place.
TEST_F(Navigation, ClickedPointsAreNumberedAndTheSamePointIsRefused)
{
    const sStar click{"ClickPoint", 5.0, 10.0, "05", "00", "10.0"};
    const sStar other{"ClickPoint", 7.0, 25.0, "07", "00", "25.0"};
    ASSERT_TRUE(Add(click));
    ASSERT_TRUE(Add(other));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ClickPoint1", "ClickPoint2"}));
    EXPECT_EQ(nav.stdName[2], "ClickPoint2");

    // The first point again, clicked a while later.
    nav.mainMjd = [] { return kMjd0 + 0.01; };
    nav.SetTarget(click.raH * kHour, click.decDeg * kRad, "ClickPoint");
    QString message;
    ASSERT_TRUE(Run({[&] {
                         drive::Click(nav.labStandard);
                         drive::Click(nav.flbAdd);
                     },
                     [&] {
                         message = mes.isVisible() ? mes.labMes->text() : QString();
                         drive::Click(mes.flbOk);
                     },
                     [&] { drive::Click(nav.flbClose); }}));
    EXPECT_EQ(message, QStringLiteral("Can not add"));
    EXPECT_EQ(nav.stdCount, 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ClickPoint1", "ClickPoint2"}));
    nav.SetTarget(6 * kHour, 15 * kRad, "Betelgeuse");
    EXPECT_NE(Show().ra, QStringLiteral("--h--m"));
}

// One reference star: pointing at that star again, at the moment it was
// read, gives back the readings typed for it, whatever its altitude (the
// star and the target are both taken at their apparent places, refraction
// included). The expected declination is the apparent one, worked out here
// from the observer's own conversions.
TEST_F(Navigation, OneStarReadsTheReferenceStarAsTyped)
{
    for (const double altDeg : {8.0, 20.0, 45.0}) {
        SCOPED_TRACE(altDeg);
        TfrmVadeli fresh{&mes};
        fresh.SetLocation(&loc);
        fresh.mainMjd = [] { return kMjd0; };
        fresh.SetNow(kMjd0);
        const double az = 100 * kRad; // east of south: rising in the east
        double ra = 0, dc = 0, appRa = 0, appDc = 0;
        loc.AziAlt2RaDc(kMjd0, az, altDeg * kRad, ra, dc);
        loc.AziAlt2RaDc(kMjd0, az, loc.Refract(altDeg * kRad), appRa, appDc);
        fresh.SetTarget(ra, dc, "Star");
        drive::Script add({[&] {
                               drive::Click(fresh.labStandard);
                               Type(fresh.kinRaHV, "12");
                               Type(fresh.kinRaMV, "30");
                               Type(fresh.kinDcV, "45.0");
                               drive::Click(fresh.flbAdd);
                           },
                           [&] { drive::Click(mes.flbOk); }});
        add.Start();
        fresh.ShowNavi();
        ASSERT_EQ(add.leftOpen, 0);
        ASSERT_EQ(fresh.stdCount, 1);

        const circles::sReading r = fresh.Reading();
        ASSERT_TRUE(r.valid);
        EXPECT_NEAR(std::remainder(r.ra - 12.5 * kHour, 2 * 3.14159265358979), 0, 1e-9);
        EXPECT_NEAR(r.dc, appDc, 1e-9);
        EXPECT_GT(std::fabs(appDc - dc), 1e-5); // refraction matters here
        QString shown;
        drive::Script look({[&] {
            shown = fresh.labRaV->text();
            drive::Click(fresh.flbClose);
        }});
        look.Start();
        fresh.ShowNavi();
        EXPECT_EQ(shown, QStringLiteral("12h30m"));
    }
}

// Only the field with the focus shows the editing colours: the fields
// typed into before an "Add" are not highlighted when the panel opens
// again.
TEST_F(Navigation, OnlyTheFocusedFieldIsHighlightedOnReopening)
{
    ASSERT_TRUE(Add(kVega));
    nav.SetTarget(kDeneb.raH * kHour, kDeneb.decDeg * kRad, kDeneb.name);
    std::vector<int> highlighted;
    QWidget* focus = nullptr;
    ASSERT_TRUE(Run({[&] {
        drive::Click(nav.labStandard);
        focus = QApplication::focusWidget();
        int i = 0;
        for (TKeyInp* k : {nav.kinRaHV, nav.kinRaMV, nav.kinDcV}) {
            if (k->Editing())
                highlighted.push_back(i);
            ++i;
        }
        drive::Click(nav.flbClose);
    }}));
    EXPECT_EQ(focus, nav.kinRaHV);
    EXPECT_EQ(highlighted, std::vector<int>{0});
}

TEST_F(Navigation, DeleteKeepsListAndReadingsAligned)
{
    for (const sStar& s : {kVega, kDeneb, kAltair})
        ASSERT_TRUE(Add(s));
    const double altairRa = nav.stdRa[3], altairCirc = nav.stdCircRa[3];

    // "No" keeps everything.
    ASSERT_TRUE(Run({[&] {
                         drive::Click(nav.labStandard);
                         drive::Click(nav.flbDelete);
                     },
                     [&] { drive::Click(mes.flbNo); },
                     [&] { drive::Click(nav.flbClose); }}));
    ASSERT_EQ(nav.stdCount, 3);

    QString question, done;
    ASSERT_TRUE(Run({[&] {
                         drive::Click(nav.labStandard);
                         // the second data row, below the title row
                         drive::Click(nav.grdStandard, Qt::LeftButton, QPoint(20, 14 + 14 + 7));
                         drive::Click(nav.flbDelete);
                     },
                     [&] {
                         question = mes.labMes->text();
                         drive::Click(mes.flbYes);
                     },
                     [&] {
                         done = mes.labMes->text();
                         drive::Click(mes.flbOk);
                     }}));
    EXPECT_EQ(question, QStringLiteral("Delete Ok?"));
    EXPECT_EQ(done, QStringLiteral("Deleted"));
    ASSERT_EQ(nav.stdCount, 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Vega", "Altair"}));
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(nav.stdName[n], Rows()[n - 1]);
    EXPECT_EQ(nav.stdRa[2], altairRa);
    EXPECT_EQ(nav.stdCircRa[2], altairCirc);
    EXPECT_DOUBLE_EQ(nav.stdCircDc[2], 8.9 * kRad);
    EXPECT_EQ(nav.width(), TfrmVadeli::kNarrow);
}

TEST_F(Navigation, StarsAtOnePlaceShowThePlaceholders)
{
    ASSERT_TRUE(Add({"A", 6.0, 30.0, "06", "00", "30.0"}));
    ASSERT_TRUE(Add({"B", 6.0, 30.0, "08", "00", "20.0"}));
    nav.SetTarget(7 * kHour, 25 * kRad, "Castor");
    const sShown s = Show();
    EXPECT_EQ(s.ra, QStringLiteral("--h--m"));
    EXPECT_EQ(s.dc, QStringLiteral("+--.--") + kDegMark);
}

TEST_F(Navigation, EntryKeysAndPanel)
{
    nav.SetTarget(1.0, 0.5, "M31");
    QWidget *afterHours = nullptr, *afterMinutes = nullptr, *afterDec = nullptr,
            *afterEscape = nullptr;
    std::string hours, dec, cancelled;
    int wide = 0, afterCancel = 0;
    bool openAfterCancel = false, openAfterEscape = false;
    ASSERT_TRUE(Run({[&] {
        drive::Click(nav.labStandard);
        wide = nav.width();
        QTest::keyClicks(nav.kinRaHV, "7");
        QTest::keyClick(nav.kinRaHV, Qt::Key_Return);
        afterHours = QApplication::focusWidget();
        hours = nav.kinRaHV->GetTx();
        QTest::keyClick(nav.kinRaMV, Qt::Key_Return);
        afterMinutes = QApplication::focusWidget();
        QTest::keyClicks(nav.kinDcV, "-12.5");
        QTest::keyClick(nav.kinDcV, Qt::Key_Return);
        afterDec = QApplication::focusWidget();
        dec = nav.kinDcV->GetTx();
        nav.kinDcV->setFocus();
        QTest::keyClicks(nav.kinDcV, "33");
        QTest::keyClick(nav.kinDcV, Qt::Key_Escape);
        afterEscape = QApplication::focusWidget();
        cancelled = nav.kinDcV->GetTx();
        openAfterEscape = nav.isVisible();
        drive::Click(nav.flbCancel);
        afterCancel = nav.width();
        openAfterCancel = nav.isVisible();
        drive::Click(nav.flbClose);
    }}));
    EXPECT_EQ(wide, TfrmVadeli::kWide);
    EXPECT_EQ(afterHours, nav.kinRaMV);
    EXPECT_EQ(hours, "07");
    EXPECT_EQ(afterMinutes, nav.kinDcV);
    EXPECT_EQ(afterDec, nav.kinRaHV);
    EXPECT_EQ(dec, "-12.5");
    EXPECT_EQ(afterEscape, nav.kinDcV);
    EXPECT_EQ(cancelled, "-12.5");
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(afterCancel, TfrmVadeli::kNarrow);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_FALSE(nav.pnlStandard->isVisible());
}

// Pictures of both widths for a person to look at
// (navigation_narrow.png, navigation_wide.png); the panel is drawn only at
// the wide width.
TEST_F(Navigation, BothWidthsDrawn)
{
    ASSERT_TRUE(Add(kVega));
    ASSERT_TRUE(Add(kDeneb));
    nav.SetTarget(19.85 * kHour, 8.9 * kRad, "Altair");
    QImage narrow, wide;
    ASSERT_TRUE(Run({[&] {
        narrow = nav.grab().toImage();
        drive::Click(nav.labStandard);
        QTest::keyClicks(nav.kinRaHV, "19");
        wide = nav.grab().toImage();
        drive::Click(nav.flbClose);
    }}));
    narrow.save(QStringLiteral(ORV_TEST_OUT "/navigation_narrow.png"));
    wide.save(QStringLiteral(ORV_TEST_OUT "/navigation_wide.png"));
    EXPECT_EQ(narrow.width(), TfrmVadeli::kNarrow);
    EXPECT_EQ(wide.width(), TfrmVadeli::kWide);
    // Red in the panel's list area only when it is shown.
    auto redIn = [](const QImage& img, int x0) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = x0; x < img.width(); ++x)
                n += qRed(img.pixel(x, y)) > 128 && qGreen(img.pixel(x, y)) < 64;
        return n;
    };
    EXPECT_GT(redIn(wide, TfrmVadeli::kNarrow + 2), 200);
    EXPECT_GT(redIn(narrow, 0), 200);
}

} // namespace
