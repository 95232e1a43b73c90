// The pointer and the keys of the planetarium window: readouts, clicks on
// the charts, the object picker, zoom, the focus areas and their keys, the
// key help and the navigation dialog, driven by real mouse and key events.
#include "window_fixture.h"

#include "session/chart_pointer.h"
#include "session/object_names.h"
#include "session/search_lists.h"
#include "platform/constants.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "controls/calclock.h"
#include "controls/focusarrow.h"
#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/key_help.h"
#include "dialogs/navigation.h"
#include "dialogs/object_picker.h"
#include "ephem/bodyset.h"
#include "planisphere/hayami.h"
#include "platform/textconv.h"
#include "render/atlas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

using mwtest::WindowTest;
constexpr double kDeg = kPi / 180;

class PointerTest : public WindowTest {
protected:
    void Move(QWidget* w, QPoint at) { QTest::mouseMove(w, at); }
    void Key(int qtKey, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, static_cast<Qt::Key>(qtKey), m);
    }
    QString Text(QLabel* l) { return l->text(); }
    // The centre of the green ring in the window.
    QPoint MarkCentre()
    {
        const QRect g = win->shpPointer->geometry();
        return QPoint(g.x() + g.width() / 2, g.y() + g.height() / 2);
    }
    // "RA:hhHmmMssS" as seconds of time; "Dc:" + sign, degrees, mark,
    // minutes with one decimal and "'" as minutes of arc.
    static bool RaSeconds(const QString& t, double& s)
    {
        static const QRegularExpression re(QStringLiteral("^RA:(\\d\\d)h(\\d\\d)m(\\d\\d)s$"));
        const auto m = re.match(t);
        if (!m.hasMatch())
            return false;
        s = (m.captured(1).toDouble() * 60 + m.captured(2).toDouble()) * 60 +
            m.captured(3).toDouble();
        return true;
    }
    static bool DecMinutes(const QString& t, double& minutes)
    {
        static const QRegularExpression re(
            QStringLiteral("^Dc:([ -])(\\d+)\\x{00B0}(\\d\\d\\.\\d)'$"));
        const auto m = re.match(t);
        if (!m.hasMatch())
            return false;
        minutes = m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
        if (m.captured(1) == QStringLiteral("-"))
            minutes = -minutes;
        return true;
    }
    // Angle between two sky positions, radians.
    static double Separation(double ra1, double dec1, double ra2, double dec2)
    {
        const double c = std::sin(dec1) * std::sin(dec2) +
                         std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
        return std::acos(std::clamp(c, -1.0, 1.0));
    }
    // How far the program's abbreviated theories may put a body from
    // python3-ephem's place: 0.1 degree, well inside the Moon's parallax
    // (about a degree) and a quarter century's precession (0.36 degree).
    static constexpr double kBodyTolerance = 0.1 * kDeg;
    // Clicks line `row` (1 = first) of the open picker.
    void PickRow(int row, Qt::MouseButton b = Qt::LeftButton)
    {
        TSelGrid* g = win->Picker()->grdSelObj;
        const int h = g->GetRowHei();
        QTest::mouseClick(g, b, Qt::NoModifier, QPoint(20, h * (row - 1) + h / 2));
    }
};

TEST_F(PointerTest, PlanisphereReadoutsOnlyInsideTheDisc)
{
    Show();
    ASSERT_EQ(win->shpHayami->size(), QSize(280, 280));
    const QString ra0 = Text(win->labRa), azi0 = Text(win->labAzi);
    // A corner of the square frame lies outside the disc.
    Move(win->shpHayami, QPoint(3, 3));
    EXPECT_EQ(Text(win->labRa), ra0);
    EXPECT_EQ(Text(win->labAzi), azi0);
    EXPECT_FALSE(win->shpHayami->testAttribute(Qt::WA_SetCursor));

    // The disc is 180 degrees across (280 pixels), north up, east left, the
    // zenith at its centre (140, 140). At the fixture's place (0.1 E,
    // 52.21667 N) at 2026-12-15 20:00 UT:
    //  - 70 pixels below the centre: 45 degrees from the zenith, due south;
    //  - 70 pixels left and up: 45 x sqrt 2 = 63.64 degrees from the zenith
    //    towards the north-east, altitude 26.36.
    // Their J2000 positions from python3-ephem 4.1.4 (radec_of the azimuth
    // and altitude, no refraction): 1h36m55.6s +7d04'38.6" and 8h55m51.4s
    // +47d45'43.0"; of date they are 1h38m20s +7d12.8' and 8h57m43s
    // +47d39.4'. The readout carries the position back with the precession
    // of whole years, which may miss up to a year's worth (some 4 s and
    // 0.3' here), so it is held to 6 s and 0.6'.
    struct Case {
        QPoint at;
        const char* azi;
        const char* alt;
        double raSeconds, decMinutes;
    } cases[] = {
        {{140, 210}, "AZI:180.0\u00B0", "ALT: 45.0\u00B0", (1 * 60 + 36) * 60 + 55.6, 7 * 60 + 4.64},
        {{70, 70}, "AZI: 45.0\u00B0", "ALT: 26.4\u00B0", (8 * 60 + 55) * 60 + 51.4,
         47 * 60 + 45.72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.azi);
        Move(win->shpHayami, c.at);
        EXPECT_TRUE(win->shpHayami->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(Text(win->labAzi), QString::fromUtf8(c.azi));
        EXPECT_EQ(Text(win->labAlt), QString::fromUtf8(c.alt));
        double raS = 0, decM = 0;
        ASSERT_TRUE(RaSeconds(Text(win->labRa), raS)) << Text(win->labRa).toStdString();
        ASSERT_TRUE(DecMinutes(Text(win->labDc), decM)) << Text(win->labDc).toStdString();
        EXPECT_NEAR(raS, c.raSeconds, 6.0) << Text(win->labRa).toStdString();
        EXPECT_NEAR(decM, c.decMinutes, 0.6) << Text(win->labDc).toStdString();
    }
}

TEST_F(PointerTest, AtlasReadoutsFollowThePointerAndPlaceTheMark)
{
    Show();
    win->resize(TfrmVMIRA::kDesignW, TfrmVMIRA::kDesignH + 1);
    win->timResizeTimer();
    const TAtlas& a = win->Atlas();
    ASSERT_EQ(a.width % 2, 0);
    ASSERT_EQ(a.height % 2, 0);
    // Centre 6h00m on the equator, 1000 pixels a radian: along the equator
    // and the central meridian a pixel offset is an angle (the chart is
    // azimuthal equidistant), east to the left, north up. 100 pixels are
    // 0.1 rad = 22m55.1s of right ascension, 110 pixels 25m12.6s, 130
    // pixels 7d26.91', 170 pixels 9d44.42'.
    win->SetView(kPi / 2, 0, 1000);
    win->RedrawAtlas(0);
    const int cx = a.width / 2, cy = a.height / 2;
    // Azimuth and refracted altitude (1000 hPa, 20 C) of each point taken
    // as of date at the fixture's place and instant, and where the ring
    // goes on the planisphere (180 degrees across 280 pixels from the
    // zenith at the disc's centre, the disc at 8, 4 in the window), from
    // python3-ephem 4.1.4.
    struct Case {
        QPoint at;
        const char *ra, *dc, *azi, *alt;
        double markX, markY;
    } cases[] = {
        {{cx, cy}, "RA:06h00m00s", "Dc: 0\u00B000.0'", "AZI:109.9\u00B0", "ALT: 14.8\u00B0",
         37.94, 183.79},
        {{cx - 100, cy}, "RA:06h22m55s", "Dc: 0\u00B000.0'", "AZI:105.1\u00B0",
         "ALT: 11.5\u00B0", 29.99, 175.84},
        {{cx + 110, cy}, "RA:05h34m47s", "Dc: 0\u00B000.0'", "AZI:115.3\u00B0",
         "ALT: 18.4\u00B0", 47.21, 191.64},
        {{cx, cy - 130}, "RA:06h00m00s", "Dc: 7\u00B026.9'", "AZI:105.3\u00B0",
         "ALT: 20.8\u00B0", 44.18, 172.39},
        {{cx, cy + 170}, "RA:06h00m00s", "Dc:-9\u00B044.4'", "AZI:115.5\u00B0",
         "ALT:  6.9\u00B0", 31.12, 199.77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ra) + " " + c.dc);
        Move(win->shpAtlas, c.at);
        EXPECT_EQ(Text(win->labRa), QString::fromUtf8(c.ra));
        EXPECT_EQ(Text(win->labDc), QString::fromUtf8(c.dc));
        EXPECT_EQ(Text(win->labAzi), QString::fromUtf8(c.azi));
        EXPECT_EQ(Text(win->labAlt), QString::fromUtf8(c.alt));
        ASSERT_TRUE(win->shpPointer->isVisible());
        const QPoint mark = MarkCentre();
        EXPECT_LE(std::abs(mark.x() - c.markX), 1.0) << mark.x();
        EXPECT_LE(std::abs(mark.y() - c.markY), 1.0) << mark.y();
    }
}

// The ring stands for points down to 5 degrees below the horizon and is
// hidden for lower ones. Altitudes at the fixture's place and instant from
// python3-ephem 4.1.4: 6h -20d at -1.76 (ring at 25.96, 218.04 in the
// window), 6h -30d at -10.04, 18h 0d at -14.77.
TEST_F(PointerTest, PointerMarkHiddenBelowTheHorizon)
{
    Show();
    const QPoint centre(win->shpAtlas->width() / 2, win->shpAtlas->height() / 2);
    const struct {
        double ra, decDeg;
        bool shown;
    } cases[] = {{kPi / 2, -20, true}, {kPi / 2, -30, false}, {3 * kPi / 2, 0, false},
                 {kPi / 2, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decDeg);
        win->SetView(c.ra, c.decDeg * kDeg, 1000);
        win->RedrawAtlas(0);
        Move(win->shpAtlas, centre + QPoint(1, 0));
        Move(win->shpAtlas, centre);
        EXPECT_EQ(win->shpPointer->isVisible(), c.shown);
    }
    win->SetView(kPi / 2, -20 * kDeg, 1000);
    win->RedrawAtlas(0);
    Move(win->shpAtlas, centre + QPoint(1, 0));
    Move(win->shpAtlas, centre);
    ASSERT_TRUE(win->shpPointer->isVisible());
    EXPECT_LE(std::abs(MarkCentre().x() - 25.96), 1.0) << MarkCentre().x();
    EXPECT_LE(std::abs(MarkCentre().y() - 218.04), 1.0) << MarkCentre().y();
}

TEST_F(PointerTest, LeftClicksRecentreTheAtlasAndThePlanisphere)
{
    Show();
    const int entries = win->History().Size();
    const QPoint at(100, 120);
    double ra = 0, dec = 0;
    win->Atlas().GetPosition(1, at.x(), at.y(), win->ViewRa(), win->ViewDec(), &ra, &dec);
    Click(win->shpAtlas, Qt::LeftButton, at);
    EXPECT_DOUBLE_EQ(win->ViewRa(), ra);
    EXPECT_DOUBLE_EQ(win->ViewDec(), dec);
    EXPECT_EQ(win->History().Size(), entries + 1);
    EXPECT_EQ(win->FocusArea(), 5);

    const QPoint p(140, 100);
    ASSERT_TRUE(win->Hayami().GetPosition(p.x(), p.y(), dec, ra));
    Click(win->shpHayami, Qt::LeftButton, p);
    EXPECT_DOUBLE_EQ(win->ViewRa(), ra);
    EXPECT_DOUBLE_EQ(win->ViewDec(), dec);
    EXPECT_TRUE(win->shpPointer->isVisible());
    const QPoint mark = win->shpPointer->geometry().center();
    EXPECT_LE(std::abs(mark.x() - (win->shpHayami->x() + p.x())), 2);
    EXPECT_LE(std::abs(mark.y() - (win->shpHayami->y() + p.y())), 2);
}

TEST_F(PointerTest, ZoomButtonsKeysAndWheelStepTheScale)
{
    Show();
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Click(win->labZoomIn);
        seen.push_back(win->Scale());
    }
    EXPECT_EQ(seen, (std::vector<int>{1500, 2250, 3375, 5062, 7593}));
    win->SetView(win->ViewRa(), win->ViewDec(), 1000);
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        Click(win->labZoomOut);
        seen.push_back(win->Scale());
    }
    EXPECT_EQ(seen, (std::vector<int>{666, 444, 300, 300}));
    EXPECT_EQ(win->FocusArea(), 5);

    win->SetView(win->ViewRa(), win->ViewDec(), 1000);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(win->Scale(), 1500);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(win->Scale(), 1000);

    // Half notches add up to one step; turning back starts a new sum.
    auto wheel = [this](int delta) {
        const QPoint at(50, 50);
        QWheelEvent e(at, win->shpAtlas->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(win->shpAtlas, &e);
    };
    wheel(60);
    EXPECT_EQ(win->Scale(), 1000);
    wheel(60);
    EXPECT_EQ(win->Scale(), 1500);
    wheel(90);
    wheel(-60);
    EXPECT_EQ(win->Scale(), 1500);
    wheel(-60);
    EXPECT_EQ(win->Scale(), 1000);
    wheel(240);
    EXPECT_EQ(win->Scale(), 2250);
}

TEST_F(PointerTest, ArrowKeysMoveAQuarterChartAndClampAtThePole)
{
    Show();
    win->resize(TfrmVMIRA::kDesignW, TfrmVMIRA::kDesignH + 1);
    win->timResizeTimer();
    ASSERT_EQ(win->Atlas().height, 500);
    win->SetView(1.0, 89 * kDeg, 1000);
    win->RedrawAtlas(0);
    Key(Qt::Key_Up);
    EXPECT_EQ(win->ViewDec(), 1.5707963267948966);
    const int draws = win->AtlasDraws();
    Key(Qt::Key_Up);
    EXPECT_EQ(win->ViewDec(), 1.5707963267948966);
    EXPECT_EQ(win->AtlasDraws(), draws);
    Key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(win->ViewDec(), kHalfPi - 0.125);

    win->SetView(1.0, 0, 1000);
    win->RedrawAtlas(0);
    TAtlas& a = win->Atlas();
    double raL = 0, raR = 0, d = 0;
    a.GetPosition(1, 0, a.height, 1.0, 0, &raL, &d);
    a.GetPosition(1, a.width, a.height, 1.0, 0, &raR, &d);
    const double span = pointer::RaSpan(raL, raR);
    EXPECT_NEAR(span, a.width / 1000.0, 0.02);
    Key(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(win->ViewRa(), 1.0 + span / 4);
    Key(Qt::Key_Right);
    EXPECT_NEAR(win->ViewRa(), 1.0, 1e-12);
}

TEST_F(PointerTest, AltLeftAndRightStepThroughTheHistory)
{
    Show();
    const double ra0 = win->ViewRa();
    Click(win->shpAtlas, Qt::LeftButton, QPoint(60, 60));
    const double ra1 = win->ViewRa();
    ASSERT_NE(ra0, ra1);
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(win->ViewRa(), ra0);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(win->ViewRa(), ra1);
}

TEST_F(PointerTest, RightClickOnEmptySkyPicksTheClickPoint)
{
    Show();
    // A tiny field far from any catalogued object.
    win->SetView(3.0, -0.3, 1200000);
    win->RedrawAtlas(0);
    const QPoint at(200, 150);
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, at);
    TfrmSelObj* picker = win->Picker();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->grdSelObj->GetMaxRow(), 1);
    EXPECT_EQ(picker->grdSelObj->GetTextA(1, 1), "ClickPoint");
    EXPECT_EQ(picker->width(), 151);
    EXPECT_EQ(picker->height(), 14);
    // (The test platform's window frames are 2 pixels wide.)
    auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 4; };
    const QPoint click = win->shpAtlas->mapToGlobal(at);
    EXPECT_PRED2(near, picker->pos(), click + QPoint(5, 22));
    // Near the chart's right edge it opens to the left of the click (below
    // it still: the window reaches lower than the chart).
    picker->close();
    const QPoint corner(win->shpAtlas->width() - 20, win->shpAtlas->height() - 3);
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, corner);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_PRED2(near, picker->pos(), win->shpAtlas->mapToGlobal(corner) + QPoint(5 - 151, 22));
    picker->close();
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_TRUE(picker->isVisible());

    double ra = 0, dec = 0;
    win->Atlas().GetPosition(1, at.x(), at.y(), win->ViewRa(), win->ViewDec(), &ra, &dec);
    PickRow(1);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(win->NaviName(), "ClickPoint");
    EXPECT_TRUE(win->memInfo->toPlainText().contains("[ClickPoint]"));
    // Shown once: another activation adds nothing.
    const QString memo = win->memInfo->toPlainText();
    win->FormActivate();
    EXPECT_EQ(win->memInfo->toPlainText(), memo);
}

TEST_F(PointerTest, RightClickOnABrightStarListsItFirstAndPicksIt)
{
    Show();
    const int rec = StarRecord("Betelgeuse");
    const sCatStar s = win->Atlas().star->Record(rec);
    win->SetView(s.ra + 0.02, s.dec - 0.01, 4000);
    win->RedrawAtlas(0);
    const QPoint at = ChartPixel(s.ra, s.dec);
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, at);
    TSelGrid* g = win->Picker()->grdSelObj;
    ASSERT_GE(g->GetMaxRow(), 2);
    // Brightest first: the star's tag is far below the click point's 2000.
    EXPECT_EQ(g->GetTextA(1, 3), "2");
    EXPECT_EQ(g->GetTextA(1, 4), std::to_string(rec));
    EXPECT_EQ(g->GetTextA(1, 1), "Ori(58)");
    for (int r = 2; r <= g->GetMaxRow(); ++r)
        EXPECT_LE(g->GetTag(r - 1), g->GetTag(r)) << r;
    EXPECT_EQ(g->GetTextA(g->GetMaxRow(), 1), "ClickPoint");
    PickRow(1);
    EXPECT_EQ(win->ShownType(), 2);
    EXPECT_EQ(win->ShownIndex(), rec);
}

TEST_F(PointerTest, PickerDismissedByARightReleaseOrAClickElsewhereChangesNothing)
{
    Show();
    const QString memo = win->memInfo->toPlainText();
    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, QPoint(80, 80));
    ASSERT_TRUE(win->Picker()->isVisible());
    PickRow(1, Qt::RightButton);
    EXPECT_FALSE(win->Picker()->isVisible());
    EXPECT_EQ(win->Picker()->result, 0);
    EXPECT_EQ(win->memInfo->toPlainText(), memo);

    QTest::mouseClick(win->shpAtlas, Qt::RightButton, Qt::NoModifier, QPoint(80, 80));
    ASSERT_TRUE(win->Picker()->isVisible());
    win->Picker()->close(); // as a click elsewhere closes a popup
    EXPECT_EQ(win->Picker()->result, 0);
    win->FormActivate();
    EXPECT_EQ(win->memInfo->toPlainText(), memo);
}

TEST_F(PointerTest, NavigationNeedsAutoDriveAndAnObject)
{
    Show();
    win->RestoreTime(win->CurrentMjd() - 1);
    ASSERT_EQ(win->AutoDrive(), 0);
    Key(Qt::Key_F4);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back(), "Only AutoDrive Mode([NOW]Button)");
    EXPECT_EQ(types.back(), 2);

    // A new place clears the target.
    win->openSetting = [] {};
    Key(Qt::Key_F3);
    ASSERT_EQ(win->AutoDrive(), 1);
    Key(Qt::Key_F4);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages.back(), "Select a Object");
    EXPECT_EQ(win->Navigation(), nullptr);

    // With a star shown, F4 opens the dialog on it with no reference star.
    win->ShowObjInfo(2, StarRecord("Betelgeuse"));
    QString ra, dec, name;
    QTimer::singleShot(0, [&] {
        TfrmVadeli* n = win->Navigation();
        ASSERT_NE(n, nullptr);
        ra = n->labRaV->text();
        dec = n->labDcV->text();
        name = n->labObjName->text();
        QTest::mouseClick(n->flbClose, Qt::LeftButton);
    });
    Key(Qt::Key_F4);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(ra, "--h--m");
    EXPECT_EQ(dec, QString::fromUtf8("+--.--\u00B0"));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(win->Navigation()->isVisible());
}

TEST_F(PointerTest, FunctionKeysMoveBetweenTheAreasAndTheirArrows)
{
    Show();
    EXPECT_EQ(win->FocusArea(), 5);
    EXPECT_TRUE(win->fcaAtlas->isVisible());
    EXPECT_TRUE(win->fcsAtlas->hasFocus());
    struct Step {
        Qt::Key key;
        int area;
        QWidget* holder;
        TFocusArrow* arrow;
    } steps[] = {
        {Qt::Key_F5, 1, win->clkCal, nullptr},
        {Qt::Key_F6, 2, win->grdSearch, win->fcaSearch},
        {Qt::Key_F7, 3, win->fcsDisp, win->fcaDisp},
        {Qt::Key_F8, 4, win->memInfo, win->fcaInfo},
        {Qt::Key_F9, 5, win->fcsAtlas, win->fcaAtlas},
        {Qt::Key_F6, 2, win->grdSearch, win->fcaSearch},
        {Qt::Key_F6, 2, win->grdSearch, win->fcaSearch}, // its own key: nothing
        {Qt::Key_F5, 1, win->clkCal, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.area);
        Key(s.key);
        EXPECT_EQ(win->FocusArea(), s.area);
        EXPECT_TRUE(s.holder->hasFocus());
        for (TFocusArrow* a : {win->fcaSearch, win->fcaDisp, win->fcaInfo, win->fcaAtlas})
            EXPECT_EQ(a->isVisible(), a == s.arrow);
    }
    // Clicks give their areas too.
    Click(win->labTab[1]);
    EXPECT_EQ(win->FocusArea(), 2);
    Click(win->labZoomIn);
    EXPECT_EQ(win->FocusArea(), 5);
    Click(win->memInfo->viewport());
    EXPECT_EQ(win->FocusArea(), 4);
    Click(win->labCNTL[2]);
    EXPECT_EQ(win->FocusArea(), 3);
    EXPECT_EQ(win->SwitchRow(), 3);
    Click(win->labMem[0]);
    EXPECT_EQ(win->FocusArea(), 5);
}

TEST_F(PointerTest, SwitchKeysMoveTheRowAndToggle)
{
    Show();
    Key(Qt::Key_F7);
    const int y1 = win->fcaDisp->y();
    Key(Qt::Key_Up); // already the first row
    EXPECT_EQ(win->SwitchRow(), 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(win->SwitchRow(), 2);
    EXPECT_EQ(win->fcaDisp->y(), y1 + 16);
    const int before = win->Switch(2);
    Key(Qt::Key_Return);
    EXPECT_EQ(win->Switch(2), 1 - before);
    for (int i = 0; i < 8; ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(win->SwitchRow(), 8);
    EXPECT_EQ(win->fcaDisp->y(), y1 + 7 * 16);
}

TEST_F(PointerTest, AtlasKeysReachTheMemorySlotsAndSensitivity)
{
    Show();
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(win->Sensitivity(), 1);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(win->Sensitivity(), -1);

    Key(Qt::Key_Insert); // arms storing
    EXPECT_EQ(win->MemoryMode(), 0);
    win->SetView(2.0, 0.3, 2250);
    Key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(win->Slot(7).used, 1);
    EXPECT_DOUBLE_EQ(win->Slot(7).ra, 2.0);
    EXPECT_EQ(win->MemoryMode(), 2);
    // With Ctrl neither the main row's 7 nor the pad's recalls the slot.
    win->SetView(1.0, 0.0, 1000);
    Key(Qt::Key_7, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(win->ViewRa(), 1.0);
    Key(Qt::Key_7, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(win->ViewRa(), 1.0);
    Key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(win->ViewRa(), 2.0);
    EXPECT_EQ(win->Scale(), 2250);
    Key(Qt::Key_Delete); // arms clearing
    EXPECT_EQ(win->MemoryMode(), 1);
    Key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(win->Slot(7).used, 0);
}

TEST_F(PointerTest, F1ShowsAndHidesTheKeyHelpFromAnyArea)
{
    Show();
    Key(Qt::Key_F6);
    Key(Qt::Key_F1);
    ASSERT_TRUE(win->KeyHelp()->isVisible());
    EXPECT_EQ(win->KeyHelp()->pos(), QPoint(0, 0));
    QTest::keyClick(win->KeyHelp(), Qt::Key_F1);
    EXPECT_FALSE(win->KeyHelp()->isVisible());
    win->activateWindow();
    win->SetFocusArea(4);
    Key(Qt::Key_F1);
    ASSERT_TRUE(win->KeyHelp()->isVisible());
    QTest::keyClick(win->KeyHelp(), Qt::Key_Escape);
    EXPECT_FALSE(win->KeyHelp()->isVisible());
}

TEST_F(PointerTest, PictureAndMoonClicksCentreTheChart)
{
    Show();
    const int m42 = MessierRecord(*win->Atlas().nebulaCat, 42);
    ASSERT_GE(m42, 0);
    win->ShowObjInfo(4, m42);
    win->SetView(0.1, 0.1, 1000);
    Click(win->shpObjInfo);
    const sCatNebula r = win->Atlas().nebulaCat->Record(m42);
    EXPECT_DOUBLE_EQ(win->ViewRa(), r.ra);
    EXPECT_DOUBLE_EQ(win->ViewDec(), r.dec);
    EXPECT_EQ(win->ShownType(), 4);

    Click(win->imgMoon);
    EXPECT_EQ(win->ShownType(), 3);
    EXPECT_EQ(win->ShownIndex(), BODY_MOON);
    // The Moon seen from the fixture's place at 2026-12-15 20:00 UT, for
    // J2000: 22h32m46.9s -8d16'35" = 5.902623, -0.144450 rad (python3-ephem
    // 4.1.4, topocentric, carried from date to J2000). The geocentric place
    // (22h34m25s -7d30'16") lies 0.8 degrees away, the topocentric place of
    // date 0.36 degrees.
    EXPECT_LT(Separation(win->ViewRa(), win->ViewDec(), 5.902623, -0.144450), kBodyTolerance);

    // A click point shown: the centre stays.
    win->ShowObjInfo(1, 0);
    const double ra1 = win->ViewRa();
    Click(win->shpObjInfo);
    EXPECT_EQ(win->ViewRa(), ra1);
}

// Clicking the object picture centres the chart on the star, body or
// satellite shown (a satellite: on Jupiter) and puts the ring there; the
// ring stays hidden for a place more than 5 degrees below the horizon.
TEST_F(PointerTest, PictureClickCentresOnTheStarBodyOrSatelliteShown)
{
    Show();
    const int betelgeuse = StarRecord("Betelgeuse");
    // Betelgeuse: HIP 27989 at 88.7929, +7.4071 degrees J2000 (the star
    // list under shared/data, d3-celestial). Saturn and Jupiter seen from
    // the fixture's place at 2026-12-15 20:00 UT, for J2000 (python3-ephem
    // 4.1.4, topocentric, carried from date to J2000): Saturn 0h31m49.0s
    // +0d41'08" at altitude 36.6, Jupiter 9h56m39.3s +13d26'51" at -8.9.
    const struct {
        const char* what;
        int type, index;
        double ra, dec, tolerance;
        bool ring;
    } cases[] = {
        {"Betelgeuse", 2, betelgeuse, 1.5497285, 0.1292783, 0.001 * kDeg, true},
        {"Saturn", 3, BODY_SATURN, 0.138824, 0.011964, kBodyTolerance, true},
        {"Europa", 5, BODY_EUROPA, 2.603399, 0.234703, kBodyTolerance, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        win->ShowObjInfo(c.type, c.index);
        win->SetView(0.1, 0.1, 1000);
        win->RedrawAtlas(0);
        const int entries = win->History().Size();
        Click(win->shpObjInfo);
        EXPECT_LT(Separation(win->ViewRa(), win->ViewDec(), c.ra, c.dec), c.tolerance);
        EXPECT_EQ(win->ShownType(), c.type);
        EXPECT_EQ(win->ShownIndex(), c.index);
        EXPECT_EQ(win->History().Size(), entries + 1);
        EXPECT_EQ(win->shpPointer->isVisible(), c.ring);
    }
}

} // namespace
