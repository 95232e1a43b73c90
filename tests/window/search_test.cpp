// The planetarium window's search panel: tabs, categories, list keys, the
// remembered sort and selection, and what choosing a row does to the chart
// and the information text.
#include "window_fixture.h"

#include "session/search_lists.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "controls/flatscroll.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "ephem/bodyset.h"
#include "render/atlas.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

using mwtest::WindowTest;

// The font colours the tests compare against: the chosen tab or category is drawn in red, every
// other one in black.
constexpr int kRed = TfrmVMIRA::kRed;
constexpr int kBlack = TfrmVMIRA::kBlack;

// Fixture that reaches the search grid and chooses rows by mouse or by keyboard, so each test can
// drive the panel as a user does.
class SearchTest : public WindowTest {
protected:
    TSelGrid& Grid() { return *win->grdSearch; }
    // Click on a data line (1 = first shown row) of the list.
    void ClickLine(int line, int x = 20)
    {
        const int h = Grid().GetRowHei();
        Click(win->grdSearch, Qt::LeftButton, QPoint(x, h * line + h / 2));
    }
    // Selects the row holding a tag and presses Enter, as the keyboard does.
    void EnterTag(int tag)
    {
        // The grid gets focus first so Return is handled as a keyboard choice. The row is found by
        // its tag, not its position, so a sorted list still yields the same object.
        Grid().setFocus();
        Grid().SetSelRowByTag(tag);
        QTest::keyClick(win->grdSearch, Qt::Key_Return);
    }
    // One line means only the place line is shown; each chosen object adds two more lines.
    QStringList MemoLines() { return win->memInfo->toPlainText().split('\n'); }
};

TEST_F(SearchTest, StartShowsTheBodyListAndThePlaceLine)
{
    Show();
    EXPECT_EQ(win->ListTab(), 1);
    // Fourteen body rows from Sun to Callisto, and the scroll bar's maximum equals that row count.
    EXPECT_EQ(Grid().GetMaxRow(), 14);
    EXPECT_EQ(Grid().GetTextA(0, 1), "Planet,Satellite");
    EXPECT_EQ(Grid().GetTextA(1, 1), "Sun");
    EXPECT_EQ(Grid().GetTextA(14, 1), "Callisto");
    EXPECT_EQ(win->labMenu[0]->GetCap(), "Planet");
    EXPECT_EQ(win->labMenu[0]->GetFontColor(), kRed);
    EXPECT_EQ(win->flsSch->GetMax(), 14);
    const QStringList lines = MemoLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith('[' + QString::fromStdString(sys->selected.name) + ']'))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" SummerTime:")));
}

TEST_F(SearchTest, TabsMoveTheUnderlineAndShowTheirCategories)
{
    Show();
    // lineX is the x position the underline shape must move to. seventh is the seventh category
    // caption, which is empty on tabs with fewer categories.
    const struct {
        int tab;
        int lineX;
        const char* first;
        const char* seventh;
    } cases[] = {{2, 54, "M", "NGC5000-"}, {3, 99, "IC   0-", "Name"},
                 {4, 144, "Constellation", ""}, {1, 9, "Planet", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        Click(win->labTab[c.tab - 1]);
        EXPECT_EQ(win->ListTab(), c.tab);
        EXPECT_EQ(win->shpTabDsp->x(), c.lineX);
        EXPECT_EQ(win->labMenu[0]->GetCap(), c.first);
        EXPECT_EQ(win->labMenu[6]->GetCap(), c.seventh);
        for (int t = 1; t <= 4; ++t) {
            // The chosen tab is one pixel taller, 14 against 13, as well as being red.
            EXPECT_EQ(win->labTab[t - 1]->height(), t == c.tab ? 14 : 13);
            EXPECT_EQ(win->labTab[t - 1]->GetFontColor(), t == c.tab ? kRed : kBlack);
        }
    }
}

TEST_F(SearchTest, AnEmptyCategoryLeavesTheListAsItWas)
{
    Show();
    // The fourth category of the first tab has no caption, so clicking it must keep category 1 and
    // its list.
    Click(win->labMenu[3]);
    EXPECT_EQ(win->Category(1), 1);
    EXPECT_EQ(Grid().GetMaxRow(), 14);
    EXPECT_EQ(Grid().GetTextA(1, 1), "Sun");
    EXPECT_EQ(win->labMenu[0]->GetFontColor(), kRed);
    EXPECT_EQ(win->labMenu[3]->GetFontColor(), kBlack);
}

TEST_F(SearchTest, ListKeysDoNothingAtTheEnds)
{
    Show();
    Grid().setFocus();
    // Left at the first category and keypad minus at the first tab both leave the choice where it
    // was.
    QTest::keyClick(win->grdSearch, Qt::Key_Left);
    EXPECT_EQ(win->Category(1), 1);
    QTest::keyClick(win->grdSearch, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(win->ListTab(), 1);

    // Keypad plus moves to the next tab. Ten Right presses from category 1 stop at category 9, the
    // last one, instead of wrapping.
    QTest::keyClick(win->grdSearch, Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_EQ(win->ListTab(), 2);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(win->grdSearch, Qt::Key_Right);
    EXPECT_EQ(win->Category(2), 9);
    EXPECT_EQ(win->labMenu[8]->GetFontColor(), kRed);
    EXPECT_EQ(Grid().GetTextA(1, 1).rfind("NGC7", 0), 0u) << Grid().GetTextA(1, 1);
    QTest::keyClick(win->grdSearch, Qt::Key_Left);
    EXPECT_EQ(win->Category(2), 8);

    // Five pluses from tab 2 stop at tab 4, the last tab.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(win->grdSearch, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(win->ListTab(), 4);
    // Right from the last filled category of a tab reaches an empty one and
    // changes nothing.
    QTest::keyClick(win->grdSearch, Qt::Key_Right);
    QTest::keyClick(win->grdSearch, Qt::Key_Right);
    QTest::keyClick(win->grdSearch, Qt::Key_Right);
    EXPECT_EQ(win->Category(4), 3);
}

TEST_F(SearchTest, SortedMessierListSurvivesATabChangeWithItsSelection)
{
    Show();
    Click(win->labTab[1]);
    ASSERT_EQ(Grid().GetTextA(0, 3), "Name");
    const int h = Grid().GetRowHei();
    // A click on the title line over the third column sorts by that column. x = 100 falls inside
    // "Name".
    Click(win->grdSearch, Qt::LeftButton, QPoint(100, h / 2)); // title of "Name"
    ASSERT_EQ(Grid().GetSortCol(), 3);
    ClickLine(4);
    // Row, tag and text are recorded so they can be compared once the tab has been left and chosen
    // again.
    const int row = Grid().GetSelRow();
    const int tag = Grid().GetTag(row);
    const std::string name = Grid().GetTextA(row, 3);

    Click(win->labTab[2]);
    EXPECT_NE(Grid().GetTextA(0, 1), "");
    Click(win->labTab[1]);
    EXPECT_EQ(Grid().GetSortCol(), 3);
    EXPECT_EQ(Grid().GetSelRow(), row);
    EXPECT_EQ(Grid().GetTag(row), tag);
    EXPECT_EQ(Grid().GetTextA(row, 3), name);
    // strcmp checks that the names are in ascending byte order, so the sort persisted along with
    // the selection.
    for (int r = 2; r <= Grid().GetMaxRow(); ++r)
        ASSERT_LE(std::strcmp(Grid().GetTextA(r - 1, 3).c_str(), Grid().GetTextA(r, 3).c_str()),
                  0)
            << r;
}

TEST_F(SearchTest, MessierRowShowsItsLineAndCentresTheChart)
{
    Show();
    Click(win->labTab[1]);
    EnterTag(42);
    const QStringList lines = MemoLines();
    // The place line plus the two lines of the chosen object.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("(M42)"))) << lines[1].toStdString();
    // The shipped nebula file is read separately, so the expected centre comes from the catalogue
    // and not from the window.
    TNebula neb((std::string(plat::ShippedDataDir()) + "/Unsta.dat").c_str());
    const int rec = MessierRecord(neb, 42);
    ASSERT_GE(rec, 0);
    // Compared at float precision, because the view centre is a double taken from the catalogue
    // record.
    EXPECT_FLOAT_EQ(static_cast<float>(win->ViewRa()), neb.Record(rec).ra);
    EXPECT_FLOAT_EQ(static_cast<float>(win->ViewDec()), neb.Record(rec).dec);
    EXPECT_EQ(win->ShownType(), 4);
    // The shown index is the catalogue record found by MessierRecord, not the Messier number 42.
    EXPECT_EQ(win->ShownIndex(), rec);
    EXPECT_FALSE(win->NaviName().empty());
}

TEST_F(SearchTest, MoonCentresOnItsTopocentricPlace)
{
    Show();
    ClickLine(4); // "Moon"
    ASSERT_EQ(Grid().GetTextA(Grid().GetSelRow(), 1), "Moon");
    sBodySet bodies;
    sBodySnapshot s;
    // Body 9 is computed at the window's own instant, and TMjd::Epoch gives its geocentric place
    // gra, gdec for comparison with the view centre.
    const double mjd = win->CurrentMjd();
    ASSERT_TRUE(bodies.Compute(9, mjd, s));
    double gra = 0, gdec = 0;
    TMjd::Epoch(s.ra, s.dec, mjd, 51544, 0, 0, gra, gdec);
    // Angular separation by the spherical law of cosines, in radians. The clamp keeps rounding
    // from pushing the acos argument outside [-1, 1].
    const double sep = std::acos(std::clamp(std::sin(gdec) * std::sin(win->ViewDec()) +
                                                std::cos(gdec) * std::cos(win->ViewDec()) *
                                                    std::cos(gra - win->ViewRa()),
                                            -1.0, 1.0));
    // Parallax moves the Moon by up to about a degree, never by nothing
    // away from the zenith.
    EXPECT_GT(sep, 1e-3);
    // 0.021 rad is about 1.2 degrees and 1e-3 rad about 0.06 degrees, so the centre is offset from
    // the geocentric place but stays close to it.
    EXPECT_LT(sep, 0.021);
    EXPECT_EQ(win->ShownType(), 3);
    // The shown index is the same body number 9 that was passed to Compute.
    EXPECT_EQ(win->ShownIndex(), 9);
    EXPECT_TRUE(MemoLines()[1].startsWith(QStringLiteral("[Moon] MoonAge:")));
}

TEST_F(SearchTest, SatelliteRowShowsTheSatellite)
{
    Show();
    EnterTag(10); // Io
    EXPECT_EQ(win->ShownType(), 5);
    // The row's tag (10) and the shown index (11) differ for satellites.
    EXPECT_EQ(win->ShownIndex(), 11);
    EXPECT_TRUE(MemoLines()[1].startsWith(QStringLiteral("[ Io]"))) << MemoLines()[1].toStdString();
}

TEST_F(SearchTest, OrionRowCentresWithoutChangingTheMemo)
{
    Show();
    Click(win->labTab[3]);
    ASSERT_EQ(Grid().GetTextA(0, 1), "Code");
    TConstellation cons;
    int ori = 0;
    for (int i = 1; i < TConstellation::kEntries; ++i)
        if (std::string(cons.abbr[i]) == "Ori")
            ori = i;
    ASSERT_GT(ori, 0);
    const QString before = win->memInfo->toPlainText();
    const int entries = win->History().Size();
    // A constellation row centres the chart on its label position and adds one history entry, but
    // leaves the memo text unchanged.
    EnterTag(ori);
    EXPECT_EQ(win->memInfo->toPlainText(), before);
    EXPECT_DOUBLE_EQ(win->ViewRa(), cons.labelRa[ori]);
    EXPECT_DOUBLE_EQ(win->ViewDec(), cons.labelDec[ori]);
    EXPECT_EQ(win->History().Size(), entries + 1);
}

TEST_F(SearchTest, ThreeObjectsGiveSixLinesAndANewPlaceClearsThem)
{
    Show();
    EnterTag(0); // Sun
    EnterTag(4); // Mars
    EnterTag(5); // Jupiter
    QStringList lines = MemoLines();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("[Sun]")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("[Mars]")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("[Jupiter]")));
    for (int i : {2, 4, 6})
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("  "))) << i;
    // The hook stands in for the settings dialog, so clicking labSet selects place 3 directly. The
    // new place resets the memo to its single place line.
    win->openSetting = [this] { sys->SelectPlace(3); };
    Click(win->labSet);
    lines = MemoLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[MusashinoPark,Tokyo]")))
        << lines[0].toStdString();
    // The new place also clears the navigation name.
    EXPECT_EQ(win->NaviName(), "");
}

TEST_F(SearchTest, PlaceLineShowsTheNameByTheUserTextRuleAndDegreeMarks)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"Z\xc3\xbcrich", "[Z\u00fcrich]"}, {"\x93\x8c\x8b\x9e", "[\u6771\u4eac]"}};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        if (!first)
            Make(plat::ShippedDataDir());
        first = false;
        sys->selected.name = c.stored;
        Show();
        const QString line = MemoLines()[0];
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(c.shown))) << line.toStdString();
        // U+00B0 is the degree sign that the place line's coordinates must carry.
        EXPECT_TRUE(line.contains(QChar(0xB0))) << line.toStdString();
    }
}

// Choosing a row of the named-star list by a click describes the star and
// centres the chart on it.
TEST_F(SearchTest, NamedStarRowShowsTheStarAndCentresTheChart)
{
    Show();
    Click(win->labTab[3]);
    Click(win->labMenu[1]);
    ASSERT_EQ(win->Category(4), 2);
    int row = 0;
    for (int r = 1; r <= Grid().GetMaxRow(); ++r)
        if (Grid().GetTextA(r, 1) == "Aldebaran")
            row = r;
    // Aldebaran must not be the first row. Rows are counted from 1 under the title line, so row r
    // ends at h * (r + 1), which must lie inside the grid for the click to land.
    ASSERT_GT(row, 1);
    ASSERT_EQ(Grid().GetDspTop(), 1);
    const int h = Grid().GetRowHei();
    ASSERT_LE(h * (row + 1), Grid().height()) << "the row is in sight";
    const int entries = win->History().Size();
    ClickLine(row);
    EXPECT_EQ(Grid().GetSelRow(), row);
    // Aldebaran, alpha and 87 Tauri: HIP 21421 at 68.9802, +16.5093 degrees
    // J2000 (the star lists under shared/data, d3-celestial).
    constexpr double kDeg = 3.14159265358979323846 / 180;
    EXPECT_NEAR(win->ViewRa(), 68.9802 * kDeg, 0.001 * kDeg);
    EXPECT_NEAR(win->ViewDec(), 16.5093 * kDeg, 0.001 * kDeg);
    EXPECT_EQ(win->History().Size(), entries + 1);
    EXPECT_EQ(win->ShownType(), 2);
    // The record behind the shown index must have the same coordinates as the centre, so the star
    // shown is the one chosen.
    const sCatStar s = win->Atlas().star->Record(win->ShownIndex());
    EXPECT_NEAR(s.ra, 68.9802 * kDeg, 0.001 * kDeg);
    EXPECT_NEAR(s.dec, 16.5093 * kDeg, 0.001 * kDeg);
    EXPECT_EQ(win->labObjName->text(), QStringLiteral("Tau-Alpha(87)"));
    const QStringList lines = MemoLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("[Star] Tau-Alpha(87) Aldebaran Taurus Mag:")))
        << lines[1].toStdString();
}

// Every filled category chosen by clicks shows its title and rows from the
// top, rows that belong to it, the scroll bar over them and text on the
// screen; the pictures of the panel are kept in one sheet for a person to
// look at.
TEST_F(SearchTest, EveryListCanBeSeenInThePanel)
{
    Show();
    // Known lists: the 14 bodies from the Sun; the 110 Messier objects; the
    // 88 constellations with Serpens in two parts, by IAU code from "And";
    // the 37 named stars by name from "Achernar". Number ranges: every row
    // lies in the caption's range. No option files here.
    struct Known {
        int tab, cat;
        const char* title;
        int rows; // -1: not checked
        const char* first;
    };
    const Known known[] = {
        {1, 1, "Planet,Satellite", 14, "Sun"}, {2, 1, "No.", 110, "M1"},
        {3, 7, "No.", -1, nullptr},            {4, 1, "Code", 89, " And"},
        {4, 2, "Name", 37, "Achernar"},        {4, 3, nullptr, 0, nullptr},
    };
    // One cell of 200 x 230 pixels per tab and category: four tab columns, nine category rows.
    QImage sheet(4 * 200, 9 * 230, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter p(&sheet);
    int seen = 0;
    for (int tab = 1; tab <= 4; ++tab) {
        Click(win->labTab[tab - 1]);
        for (int cat = 1; cat <= 9; ++cat) {
            const std::string caption = SearchCategoryCaption(tab, cat);
            if (caption.empty())
                continue;
            ++seen;
            SCOPED_TRACE(std::to_string(tab) + "," + std::to_string(cat));
            Click(win->labMenu[cat - 1]);
            ASSERT_EQ(win->Category(tab), cat);
            EXPECT_EQ(win->labMenu[cat - 1]->GetFontColor(), kRed);
            EXPECT_FALSE(Grid().GetTextA(0, 1).empty());
            const int rows = Grid().GetMaxRow();
            // No option files and no imported comets or minor planets here.
            if (!(tab == 4 && cat == 3) && !(tab == 1 && (cat == 2 || cat == 3))) {
                EXPECT_GT(rows, 0);
                EXPECT_EQ(Grid().GetDspTop(), 1);
                EXPECT_EQ(win->flsSch->GetMax(), rows);
            }
            for (const Known& k : known) {
                if (k.tab != tab || k.cat != cat)
                    continue;
                if (k.title) {
                    EXPECT_EQ(Grid().GetTextA(0, 1), k.title);
                }
                if (k.rows >= 0) {
                    EXPECT_EQ(rows, k.rows);
                }
                if (k.first) {
                    EXPECT_EQ(Grid().GetTextA(1, 1), k.first);
                }
            }
            // "NGC1000-" holds NGC 1000 .. 1999, "IC   0-" IC 0 .. 999.
            const bool ngc = caption.rfind("NGC", 0) == 0, ic = caption.rfind("IC", 0) == 0;
            if (ngc || ic) {
                // The lower bound comes from the caption. "NGC1000-" gives stoi("1000-") = 1000,
                // and "IC   0-" gives 0, since stoi skips leading spaces and stops at the dash.
                const int lo = std::stoi(caption.substr(ngc ? 3 : 2));
                const std::string prefix = ngc ? "NGC" : "IC";
                // Only the first and last rows are checked against the range [lo, lo + 1000).
                for (int r : {1, rows}) {
                    const std::string no = Grid().GetTextA(r, 1);
                    ASSERT_EQ(no.rfind(prefix, 0), 0u) << no;
                    const int n = std::stoi(no.substr(prefix.size()));
                    EXPECT_GE(n, lo) << no;
                    EXPECT_LT(n, lo + 1000) << no;
                }
            }
            // Text is drawn on the title line and on the first row: colours
            // other than the grid's grounds, lines and selection bar.
            const QImage grid =
                win->grdSearch->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int h = Grid().GetRowHei();
            for (int line = 0; line <= (rows > 0 ? 1 : 0); ++line) {
                std::set<int> colours;
                for (int y = line * h + 1; y < (line + 1) * h - 1; ++y)
                    for (int x = 1; x < grid.width() - 1; ++x)
                        colours.insert(mwtest::Bgr(grid, x, y));
                // After the grid's ground, line and selection colours are removed, any colour left
                // must be text ink.
                for (int ground : {Grid().GetBCol(), Grid().GetHCol(), Grid().GetGCol(),
                                   Grid().GetSCol()})
                    colours.erase(ground);
                EXPECT_FALSE(colours.empty()) << "line " << line;
            }
            const QImage panel = Snap().copy(0, 340, 206, 230);
            p.drawImage((tab - 1) * 200, (cat - 1) * 230, panel);
        }
    }
    p.end();
    // 3 + 9 + 7 + 3 filled categories.
    EXPECT_EQ(seen, 22);
    ASSERT_TRUE(sheet.save(QString::fromStdString(mwtest::OutPath("search_lists.png"))));
}

TEST_F(SearchTest, ScrollBarFollowsTheListAndMovesIt)
{
    Show();
    Click(win->labTab[1]);
    EXPECT_EQ(win->flsSch->GetMin(), 1);
    EXPECT_EQ(win->flsSch->GetMax(), 110);
    // Moving the scroll bar must move the list's top row to the bar's value.
    win->flsSch->upDown(20);
    EXPECT_EQ(Grid().GetDspTop(), win->flsSch->GetValue());
    EXPECT_GT(Grid().GetDspTop(), 1);
}

} // namespace
