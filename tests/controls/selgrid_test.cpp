// Selection grid: sorting by title clicks, selection by mouse and keys,
// check-mark column, row deletion, appearance codes, lock, hover selection,
// auto-scroll and painting, all driven through real Qt events.
#include "controls/selgrid.h"
#include "platform/qt/vkeys.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Row height for every grid here. With the title on, data line k spans y k·14 to k·14 + 13.
constexpr int kRh = 14;

// Column layout of the small test list: column 0 is hidden (width 0), then
// name, a number kept as text, the tag (sorted numerically) and a check-mark
// column.
constexpr int kColX[] = {0, 0, 60, 100, 140}; // left edges
// The widths add up to 160, the grid width, so the check column ends at the right edge.
constexpr int kColW[] = {0, 60, 40, 40, 20};

struct RowData {
    const char* c0;
    const char* name;
    const char* num;
    int tag;
};

// "\x83\x41" is a katakana letter in Shift-JIS: its lead byte is above every
// ASCII byte, so it sorts last when bytes are compared unsigned.
const RowData kFive[] = {
    {"a", "Vega", "10", 10},
    {"b", "altair", "2", 2},
    {"c", "Deneb", "1", 1},
    {"d", "\x83\x41", "3", 3},
    {"e", "Altair", "20", 20},
};

// Sets capacities and clears the grid before writing cells. Column 3 gets SetSortIndex and column
// 4 column mode 2, the column the check-mark tests toggle by clicking.
void Fill(TSelGrid& g, int rows)
{
    g.SetMaxCol(4);
    g.SetMaxRow(rows);
    g.Clear();
    for (int c = 0; c <= 4; ++c)
        g.SetColWidth(c, kColW[c]);
    g.SetSortIndex(3, 0);
    g.SetColMode(4, 2);
    g.SetTextA(0, 1, "Name");
    g.SetTextA(0, 2, "Num");
    g.SetTextA(0, 3, "Tag");
    for (int r = 1; r <= rows; ++r) {
        // Only a five-row grid uses kFive. Any other count gets rows whose tag and number texts
        // equal the row number.
        if (rows == 5) {
            const RowData& d = kFive[r - 1];
            g.SetTextA(r, 0, d.c0);
            g.SetTextA(r, 1, d.name);
            g.SetTextA(r, 2, d.num);
            g.SetTextA(r, 3, std::to_string(d.tag));
            // The tag matches column 3's text, so the checks can see that a sort moves the two
            // together.
            g.SetTag(r, d.tag);
        } else {
            g.SetTextA(r, 0, "c" + std::to_string(r));
            g.SetTextA(r, 1, "row" + std::to_string(1000 + r));
            g.SetTextA(r, 2, std::to_string(r));
            g.SetTextA(r, 3, std::to_string(r));
            g.SetTag(r, r);
        }
    }
}

// A grid as the program's windows use it: title, sorting, red on black.
struct Grid {
    TSelGrid g;
    int changes = 0, ups = 0, downs = 0, keys = 0;
    std::vector<int> keySeen;

    // Defaults to 8 rows of 14 pixels with the title on. The handlers only count, so each test
    // reads how many events its own actions raised.
    explicit Grid(int rows, int height = kRh * 8, bool title = true)
    {
        g.SetRowHei(kRh);
        g.SetTilEbl(title);
        g.SetSrtEn(true);
        g.SetBCol(0x000000);
        g.SetHCol(0x004000);
        g.SetGCol(0x000080);
        g.SetFCol(0x0000FF);
        g.SetTCol(0x00FFFF);
        g.SetSCol(0x400000);
        g.SetVCol(0xFFFFFF);
        // 160 pixels wide to match kColX and kColW.
        g.resize(160, height);
        Fill(g, rows);
        g.OnChange = [this](QWidget*) { ++changes; };
        g.OnMouseUp = [this](QWidget*) { ++ups; };
        g.OnMouseDown = [this](QWidget*) { ++downs; };
        g.OnKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers) {
            ++keys;
            keySeen.push_back(key);
        };
        g.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
    }

    // Reads one column from data row 1 to MaxRow, the order the sort and delete checks compare.
    std::vector<std::string> Column(int col) const
    {
        std::vector<std::string> v;
        for (int r = 1; r <= g.GetMaxRow(); ++r)
            v.push_back(g.GetTextA(r, col));
        return v;
    }
    // col -1 clicks the title beside every column
    void ClickTitle(int col)
    {
        // Clicks at y 5, inside the title line. Column −1 clicks at x 170, right of every column
        // edge.
        QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(col < 0 ? 170 : kColX[col] + 5, 5));
    }
    // Data line k (1-based) with a title row above.
    static int LineY(int k) { return k * kRh + kRh / 2; }
    void Key(int vkCode)
    {
        const auto s = plat::QtKeyFromVirtual(vkCode);
        QTest::keyClick(&g, s.key, s.mods);
    }
};

// Sends a move with no button held straight to the widget, so the grid sees a hover without any
// press.
void SendHover(QWidget* w, QPoint pos)
{
    QMouseEvent me(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &me);
}

using Names = std::vector<std::string>;

// ---------------------------------------------------------------- sorting

struct SortCase {
    // One sort scenario: the title clicks in order, the sort state expected afterwards, and the
    // names in column 1.
    const char* what;
    std::vector<int> clicks; // title columns clicked in order
    int sortCol, sortDir;
    Names names;             // column 1 afterwards
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.what; }

class SelGridSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(SelGridSort, TitleClicks)
{
    const SortCase& c = GetParam();
    Grid t(5);
    for (int col : c.clicks)
        t.ClickTitle(col);
    EXPECT_EQ(t.g.GetSortCol(), c.sortCol) << c.what;
    EXPECT_EQ(t.g.GetSortDir(), c.sortDir) << c.what;
    EXPECT_EQ(t.Column(1), c.names) << c.what;
    // Column 0 never moves.
    EXPECT_EQ(t.Column(0), (Names{"a", "b", "c", "d", "e"})) << c.what;
    // Tags and the tag text travel with their rows.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(std::to_string(t.g.GetTag(r)), t.g.GetTextA(r, 3)) << c.what << " row " << r;
    // A title click raises no OnMouseUp and no OnChange.
    EXPECT_EQ(t.ups, 0);
    EXPECT_EQ(t.changes, 0);
}

const std::string kKata = "\x83\x41";

// Byte order puts capitals before lower case and the high lead byte last. The Num column sorts
// "1", "10", "2", "20", "3" as text, while the tag column gives 1, 2, 3, 10, 20. A second click on
// the same column flips the direction, and a new column starts ascending.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelGridSort,
    ::testing::Values(
        SortCase{"name ascending, unsigned bytes", {1}, 1, 1, {"Altair", "Deneb", "Vega", "altair", kKata}},
        SortCase{"same column flips", {1, 1}, 1, -1, {kKata, "altair", "Vega", "Deneb", "Altair"}},
        SortCase{"three clicks ascending again", {1, 1, 1}, 1, 1, {"Altair", "Deneb", "Vega", "altair", kKata}},
        SortCase{"number text sorts by bytes", {2}, 2, 1, {"Deneb", "Vega", "altair", "Altair", kKata}},
        SortCase{"tag column sorts numerically", {3}, 3, 1, {"Deneb", "altair", kKata, "Vega", "Altair"}},
        SortCase{"tag column descending", {3, 3}, 3, -1, {"Altair", "Vega", kKata, "altair", "Deneb"}},
        SortCase{"other column sorts ascending", {1, 1, 2}, 2, 1, {"Deneb", "Vega", "altair", "Altair", kKata}},
        SortCase{"click beside the columns does nothing", {-1}, 0, 0, {"Vega", "altair", "Deneb", kKata, "Altair"}}));

TEST(SelGrid, TagColumnSortsOneTwoTen)
{
    Grid t(5);
    t.ClickTitle(3);
    std::vector<int> tags;
    for (int r = 1; r <= 5; ++r)
        tags.push_back(t.g.GetTag(r));
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 10, 20}));
}

// With sorting off a title click neither reorders nor selects, so the selection stays on row 1,
// where a fresh grid starts.
TEST(SelGrid, TitleClickWithSortingDisabledSelectsNothing)
{
    Grid t(5);
    t.g.SetSrtEn(false);
    t.ClickTitle(1);
    EXPECT_EQ(t.g.GetSortDir(), 0);
    EXPECT_EQ(t.Column(1), (Names{"Vega", "altair", "Deneb", kKata, "Altair"}));
    EXPECT_EQ(t.g.GetSelRow(), 1);
}

// One case: select a data line, click a title, and expect the tag and name found on that line
// afterwards.
struct TagAfterSortCase {
    int line;     // data line clicked first
    int titleCol; // then this title
    int tag;      // GetTag(SelectedRow) afterwards
    const char* name;
};

void PrintTo(const TagAfterSortCase& c, std::ostream* os) { *os << "line " << c.line << " title " << c.titleCol; }

class SelGridTagAfterSort : public ::testing::TestWithParam<TagAfterSortCase> {};

TEST_P(SelGridTagAfterSort, SelectionStaysOnItsLine)
{
    const auto& c = GetParam();
    Grid t(5);
    // Clicks in the name column of the wanted line to select it.
    QTest::mouseClick(&t.g, Qt::LeftButton, {}, QPoint(30, Grid::LineY(c.line)));
    ASSERT_EQ(t.g.GetSelRow(), c.line);
    t.ClickTitle(c.titleCol);
    EXPECT_EQ(t.g.GetSelRow(), c.line);
    EXPECT_EQ(t.g.GetTag(t.g.GetSelRow()), c.tag);
    EXPECT_EQ(t.g.GetTextA(t.g.GetSelRow(), 1), c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelGridTagAfterSort,
                         ::testing::Values(TagAfterSortCase{4, 3, 10, "Vega"}, TagAfterSortCase{4, 1, 2, "altair"},
                                           TagAfterSortCase{1, 2, 1, "Deneb"},
                                           TagAfterSortCase{5, 1, 3, "\x83\x41"}));

TEST(SelGrid, RowSortRestoresFillingOrderFirst)
{
    Grid t(5);
    t.g.RowSortEx(1, -1);
    EXPECT_EQ(t.Column(1), (Names{kKata, "altair", "Vega", "Deneb", "Altair"}));
    // Srt(−1, 0) puts the rows back in the order they were filled.
    t.g.Srt(-1, 0);
    EXPECT_EQ(t.Column(1), (Names{"Vega", "altair", "Deneb", kKata, "Altair"}));
    t.g.RowSort(2);
    EXPECT_EQ(t.Column(1), (Names{"Deneb", "Vega", "altair", "Altair", kKata}));
}

// Each row keeps the number it was filled at through every sort, so an
// owner can find what a row stands for without a hidden column.
TEST(SelGrid, FillRowTravelsWithItsRow)
{
    Grid t(5);
    t.g.RowSortEx(1, -1);
    ASSERT_EQ(t.Column(1), (Names{kKata, "altair", "Vega", "Deneb", "Altair"}));
    std::vector<int> filled;
    for (int r = 1; r <= 5; ++r)
        filled.push_back(t.g.GetFillRow(r));
    // A descending name sort puts the row filled fourth on top, so the fill numbers read 4, 2, 1,
    // 3, 5.
    EXPECT_EQ(filled, (std::vector<int>{4, 2, 1, 3, 5}));
    // Row 0, the title, and row kRows both read 0.
    EXPECT_EQ(t.g.GetFillRow(0), 0);
    EXPECT_EQ(t.g.GetFillRow(TSelGrid::kRows), 0);
}

// ---------------------------------------------------------------- check marks

struct CheckCase {
    const char* before;
    const char* after;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << '"' << c.before << '"'; }

class SelGridCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SelGridCheck, ClickTogglesStar)
{
    Grid t(5);
    t.g.SetTextA(3, 4, GetParam().before);
    QTest::mouseClick(&t.g, Qt::LeftButton, {}, QPoint(kColX[4] + 5, Grid::LineY(3)));
    EXPECT_EQ(t.g.GetSelRow(), 3);
    EXPECT_EQ(t.g.GetTextA(3, 4), GetParam().after);
    // Plain columns are not toggled.
    EXPECT_EQ(t.g.GetTextA(3, 1), "Deneb");
}

// Text starting with "*" clears to empty; anything else, including " *", becomes "*".
INSTANTIATE_TEST_SUITE_P(Cases, SelGridCheck,
                         ::testing::Values(CheckCase{"", "*"}, CheckCase{"*", ""}, CheckCase{"*x", ""},
                                           CheckCase{"x", "*"}, CheckCase{" *", "*"}));

// With no rows, a click in the check column must write neither the title row nor row 1.
TEST(SelGrid, CheckColumnOnEmptyListWritesNothing)
{
    Grid t(0);
    QTest::mouseClick(&t.g, Qt::LeftButton, {}, QPoint(kColX[4] + 5, Grid::LineY(1)));
    EXPECT_EQ(t.g.GetTextA(0, 4), "");
    EXPECT_EQ(t.g.GetTextA(1, 4), "");
}

// ---------------------------------------------------------------- keys

struct KeyCase {
    int start;
    int key;
    int row, changes, top;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << "row " << c.start << " key " << c.key; }

class SelGridKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SelGridKeys, MoveSelection)
{
    const auto& c = GetParam();
    Grid t(50); // 8 lines high with the title: PageSize 8, data lines 1..7 shown whole
    ASSERT_EQ(t.g.GetPs(), 8);
    t.g.SetSelRow(c.start);
    t.Key(c.key);
    EXPECT_EQ(t.g.GetSelRow(), c.row);
    EXPECT_EQ(t.changes, c.changes);
    EXPECT_EQ(t.g.GetDspTop(), c.top);
    // SelLine is the selected row's place on screen, counted from 1 at the top row shown.
    EXPECT_EQ(t.g.GetSelLine(), c.row - c.top + 1);
    EXPECT_EQ(t.keys, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelGridKeys,
    ::testing::Values(KeyCase{1, vk::End, 50, 1, 44}, KeyCase{50, vk::Home, 1, 1, 1}, KeyCase{1, vk::Home, 1, 0, 1},
                      KeyCase{50, vk::End, 50, 0, 44}, KeyCase{1, vk::Next, 11, 1, 5},
                      KeyCase{20, vk::Prior, 10, 1, 10}, KeyCase{5, vk::Prior, 1, 1, 1},
                      KeyCase{1, vk::Down, 2, 1, 1}, KeyCase{1, vk::Up, 1, 0, 1}, KeyCase{50, vk::Down, 50, 0, 44},
                      KeyCase{6, vk::Down, 7, 1, 1}, KeyCase{7, vk::Down, 8, 1, 2}, KeyCase{8, vk::Down, 9, 1, 3},
                      KeyCase{3, vk::Left, 3, 0, 1}));

TEST(SelGrid, KeyHandlerMayChangeTheKey)
{
    Grid t(10);
    t.g.OnKeyDown = [](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == vk::Right)
            key = vk::Down;
    };
    t.Key(vk::Right);
    EXPECT_EQ(t.g.GetSelRow(), 2);
}

TEST(SelGrid, TabMovesFocusAndArrowsStay)
{
    QWidget form;
    TSelGrid* a = new TSelGrid(&form);
    TSelGrid* b = new TSelGrid(&form);
    a->setGeometry(0, 0, 100, 60);
    b->setGeometry(0, 70, 100, 60);
    // Each grid gets one column and five rows, so it has something to select.
    for (TSelGrid* g : {a, b}) {
        g->SetMaxCol(1);
        g->SetMaxRow(5);
        g->Clear();
    }
    std::vector<int> seen;
    int enters = 0, exits = 0;
    a->OnKeyDown = [&](QWidget*, int& key, Qt::KeyboardModifiers) { seen.push_back(key); };
    a->OnExit = [&](QWidget*) { ++exits; };
    b->OnEnter = [&](QWidget*) { ++enters; };
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    a->setFocus();
    ASSERT_TRUE(a->hasFocus());
    QTest::keyClick(a, Qt::Key_Down);
    // Right reaches the handler without moving the selection; only Down moved it to row 2.
    QTest::keyClick(a, Qt::Key_Right);
    EXPECT_TRUE(a->hasFocus()); // arrow keys belong to the grid
    EXPECT_EQ(a->GetSelRow(), 2);
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_TRUE(b->hasFocus()); // Tab still moves on
    EXPECT_EQ(seen, (std::vector<int>{vk::Down, vk::Right}));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);
}

// ---------------------------------------------------------------- deletion

struct DeleteCase {
    const char* what;
    int selected, del;
    int maxRows, selAfter;
    Names names;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.what; }

class SelGridDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(SelGridDelete, Rows)
{
    const auto& c = GetParam();
    Grid t(5);
    t.g.SetSelRow(c.selected);
    t.g.DeleteRow(c.del);
    EXPECT_EQ(t.g.GetMaxRow(), c.maxRows) << c.what;
    EXPECT_EQ(t.g.GetSelRow(), c.selAfter) << c.what;
    EXPECT_EQ(t.Column(1), c.names) << c.what;
    static const Names kC0 = {"a", "b", "c", "d", "e"};
    // Deletion does not shift column 0: it keeps "a" to "d" in place while the other columns close
    // the gap, just as it stays put under sorting.
    EXPECT_EQ(t.Column(0), Names(kC0.begin(), kC0.begin() + c.maxRows)) << c.what;
    for (int r = 1; r <= t.g.GetMaxRow(); ++r)
        EXPECT_EQ(std::to_string(t.g.GetTag(r)), t.g.GetTextA(r, 3)) << c.what;
}

// Deleting a selected last row moves the selection up to the new last row. Indices 0, past MaxRow,
// or past capacity change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelGridDelete,
    ::testing::Values(DeleteCase{"last row only shortens", 2, 5, 4, 2, {"Vega", "altair", "Deneb", kKata}},
                      DeleteCase{"selected last row moves up", 5, 5, 4, 4, {"Vega", "altair", "Deneb", kKata}},
                      DeleteCase{"middle row closes the gap", 2, 2, 4, 2, {"Vega", "Deneb", kKata, "Altair"}},
                      DeleteCase{"first row", 1, 1, 4, 1, {"altair", "Deneb", kKata, "Altair"}},
                      DeleteCase{"row 0 refused", 1, 0, 5, 1, {"Vega", "altair", "Deneb", kKata, "Altair"}},
                      DeleteCase{"beyond the list refused", 1, 6, 5, 1, {"Vega", "altair", "Deneb", kKata, "Altair"}},
                      DeleteCase{"beyond capacity refused", 1, 5000, 5, 1,
                                 {"Vega", "altair", "Deneb", kKata, "Altair"}}));

TEST(SelGrid, DeleteTheOnlyRow)
{
    // Deleting row 1 five times empties the list and sets the selection to 0.
    Grid t(5);
    for (int i = 0; i < 5; ++i)
        t.g.DeleteRow(1);
    EXPECT_EQ(t.g.GetMaxRow(), 0);
    EXPECT_EQ(t.g.GetSelRow(), 0);
    // An empty list ignores navigation.
    t.Key(vk::Down);
    t.Key(vk::End);
    EXPECT_EQ(t.g.GetSelRow(), 0);
    EXPECT_EQ(t.changes, 0);
}

// ---------------------------------------------------------------- selection by tag, appearance

TEST(SelGrid, SetSelRowByTag)
{
    // Each grid starts on row 4. Tag 1 is on row 3, 20 on row 5 and 10 on row 1; a tag no row has
    // (99 or 0) selects row 1. No case raises OnChange.
    struct {
        int tag, row;
    } cases[] = {{1, 3}, {20, 5}, {10, 1}, {99, 1}, {0, 1}};
    for (const auto& c : cases) {
        Grid t(5);
        t.g.SetSelRow(4);
        t.g.SetSelRowByTag(c.tag);
        EXPECT_EQ(t.g.GetSelRow(), c.row) << "tag " << c.tag;
        EXPECT_EQ(t.changes, 0);
    }
}

struct AppearanceCase {
    const char* what;
    long code;
    int sortCol, sortDir, row, line;
};

void PrintTo(const AppearanceCase& c, std::ostream* os) { *os << c.code; }

class SelGridAppearance : public ::testing::TestWithParam<AppearanceCase> {};

TEST_P(SelGridAppearance, RoundTrip)
{
    const auto& c = GetParam();
    // The reference grid gets its state through the ordinary operations.
    Grid ref(100, kRh * 11); // PageSize 11
    if (c.sortCol != 0)
        ref.g.RowSortEx(c.sortCol, c.sortDir);
    // Scroll first, then select, so the row lands on `line`: top = row − line + 1, for example 57
    // − 4 + 1 = 54.
    ref.g.SetDspTop(c.row - c.line + 1);
    ref.g.SetSelRow(c.row);
    EXPECT_EQ(ref.g.GetAppearance(), c.code) << c.what;

    Grid t(100, kRh * 11);
    t.g.SetAppearance(c.code);
    EXPECT_EQ(t.g.GetSortCol(), c.sortCol) << c.what;
    EXPECT_EQ(t.g.GetSortDir(), c.sortDir) << c.what;
    EXPECT_EQ(t.g.GetSelRow(), c.row) << c.what;
    EXPECT_EQ(t.g.GetSelLine(), c.line) << c.what;
    EXPECT_EQ(t.g.GetDspTop(), c.row - c.line + 1) << c.what;
    EXPECT_EQ(t.Column(1), ref.Column(1)) << c.what;
    EXPECT_EQ(t.g.GetAppearance(), c.code) << c.what;
    EXPECT_EQ(t.changes, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SelGridAppearance,
                         ::testing::Values(AppearanceCase{"column 3 descending", -300040057, 3, -1, 57, 4},
                                           AppearanceCase{"column 1 ascending", 100100099, 1, 1, 99, 10},
                                           AppearanceCase{"column 2 descending, top", -200010001, 2, -1, 1, 1},
                                           AppearanceCase{"unsorted", 30012, 0, 0, 12, 3}));

// A code stored with the selection on the last, partly shown line (by an
// earlier version) comes back with the selected row shown whole.
TEST(SelGrid, AppearanceOnThePartlyShownLineShowsTheRowWhole)
{
    Grid t(100, kRh * 11); // PageSize 11, data lines 1..10 whole
    t.g.SetAppearance(100110099);
    EXPECT_EQ(t.g.GetSelRow(), 99);
    EXPECT_EQ(t.g.GetSelLine(), 10);
    EXPECT_EQ(t.g.GetDspTop(), 90);
    EXPECT_EQ(t.g.GetAppearance(), 100100099);
}

TEST(SelGrid, DescendingAppearanceOfColumn3SortsLikeTitleClicks)
{
    Grid t(5);
    t.g.SetAppearance(-300010002);
    EXPECT_EQ(t.Column(1), (Names{"Altair", "Vega", kKata, "altair", "Deneb"}));
    EXPECT_EQ(t.g.GetTag(t.g.GetSelRow()), 10);
}

TEST(SelGrid, AppearanceZeroKeepsOrderAndPaintSelectsRowOne)
{
    Grid t(5);
    t.ClickTitle(1);
    const Names sorted = t.Column(1);
    t.g.SetSelRow(4);
    // Code 0 clears the sort state without reordering rows, selects row 1 and scrolls to the top;
    // on an empty grid the selection stays 0.
    t.g.SetAppearance(0);
    EXPECT_EQ(t.Column(1), sorted);
    EXPECT_EQ(t.g.GetSortCol(), 0);
    EXPECT_EQ(t.g.GetSortDir(), 0);
    EXPECT_EQ(t.g.GetSelRow(), 1);
    EXPECT_EQ(t.g.GetDspTop(), 1);

    Grid empty(0);
    empty.g.SetAppearance(0);
    EXPECT_EQ(empty.g.GetSelRow(), 0);
}

TEST(SelGrid, AppearanceOutsideTheCapacitiesIsHarmless)
{
    Grid t(5);
    // Both int extremes, a code with no column part, a column above capacity, and a value past 32
    // bits. Column 0 must stay intact, and a selection outside rows 1 to 5 reads tag 0.
    for (long code : {-2147483647L - 1, 2147483647L, 9999L, -1100010001L, 4200000000L}) {
        t.g.SetAppearance(code);
        t.g.repaint();
        EXPECT_EQ(t.Column(0), (Names{"a", "b", "c", "d", "e"})) << code;
        EXPECT_EQ(t.g.GetTag(t.g.GetSelRow()) == 0, t.g.GetSelRow() > 5 || t.g.GetSelRow() < 1) << code;
    }
}

// ---------------------------------------------------------------- lock and mouse release

TEST(SelGrid, LockPassesKeysButMovesNothing)
{
    Grid t(20);
    t.g.SetLock(true);
    t.Key(vk::Down);
    t.Key(vk::End);
    // While locked, keys still reach OnKeyDown, but neither Down nor End moves the selection.
    EXPECT_EQ(t.keys, 2);
    EXPECT_EQ(t.g.GetSelRow(), 1);
    // A locked click neither selects nor raises mouse events, and a locked title click does not
    // sort.
    QTest::mouseClick(&t.g, Qt::LeftButton, {}, QPoint(30, Grid::LineY(3)));
    EXPECT_EQ(t.g.GetSelRow(), 1);
    EXPECT_EQ(t.downs, 0);
    EXPECT_EQ(t.ups, 0);
    t.ClickTitle(1);
    EXPECT_EQ(t.g.GetSortDir(), 0);
    EXPECT_EQ(t.changes, 0);

    // Hover selection is not locked.
    t.g.SetMode(1);
    SendHover(&t.g, QPoint(30, Grid::LineY(5)));
    EXPECT_EQ(t.g.GetSelRow(), 5);
    EXPECT_EQ(t.changes, 1);

    t.g.SetLock(false);
    t.Key(vk::Down);
    EXPECT_EQ(t.g.GetSelRow(), 6);
}

struct ReleaseCase {
    bool title;
    int y;
    Qt::MouseButton button;
    int ups;
    int lastButton;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << "title " << c.title << " y " << c.y; }

class SelGridRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(SelGridRelease, OnMouseUpOutsideTheTitleOnly)
{
    const auto& c = GetParam();
    Grid t(5, kRh * 8, c.title);
    QTest::mousePress(&t.g, c.button, {}, QPoint(30, Grid::LineY(2)));
    QTest::mouseRelease(&t.g, c.button, {}, QPoint(30, c.y));
    EXPECT_EQ(t.ups, c.ups);
    if (c.ups) {
        EXPECT_EQ(t.g.GetLastButton(), c.lastButton);
    }
    // No release may leave the auto-scroll timer running.
    EXPECT_FALSE(t.g.AutoScrollTimer()->isActive());
}

// Releases on the title line (y 5 and y 13 with the title on) raise no OnMouseUp, while the same y
// without a title does. GetLastButton reads 0 for left, 1 for right and 2 for middle.
INSTANTIATE_TEST_SUITE_P(Cases, SelGridRelease,
                         ::testing::Values(ReleaseCase{true, 5, Qt::LeftButton, 0, 0},
                                           ReleaseCase{true, kRh - 1, Qt::LeftButton, 0, 0},
                                           ReleaseCase{true, kRh + 3, Qt::LeftButton, 1, 0},
                                           ReleaseCase{false, 5, Qt::LeftButton, 1, 0},
                                           ReleaseCase{true, 40, Qt::RightButton, 1, 1},
                                           ReleaseCase{true, 40, Qt::MiddleButton, 1, 2}));

TEST(SelGrid, PressSelectsRowUnderPointer)
{
    struct {
        bool title;
        int y, row;
        int changes;
    } cases[] = {
        {true, kRh + 1, 1, 0},     // first data line: row 1 was already selected
        {true, 3 * kRh + 2, 3, 1}, // third data line
        {false, 2, 1, 0},          // no title: line 1 starts at 0
        {false, 3 * kRh + 2, 4, 1},
        {true, 7 * kRh + 3, 5, 1}, // below the last row: limited to MaxRows
    };
    for (const auto& c : cases) {
        Grid t(5, kRh * 8, c.title);
        // The press selects before any release and raises OnMouseDown once; OnChange fires only
        // when the row changes.
        QTest::mousePress(&t.g, Qt::LeftButton, {}, QPoint(30, c.y));
        EXPECT_EQ(t.g.GetSelRow(), c.row) << c.y;
        EXPECT_EQ(t.changes, c.changes) << c.y;
        EXPECT_EQ(t.downs, 1);
        QTest::mouseRelease(&t.g, Qt::LeftButton, {}, QPoint(30, c.y));
    }
}

// ---------------------------------------------------------------- hover and auto-scroll

TEST(SelGrid, HoverSelectionInModeOne)
{
    struct {
        int mode;
        int row, changes;
    } cases[] = {{1, 4, 1}, {0, 1, 0}};
    for (const auto& c : cases) {
        Grid t(10, kRh * 8, false);
        t.g.SetMode(c.mode);
        // Without a title, y 45 falls on the fourth line (42 to 55), giving row 4 in mode 1; mode
        // 0 ignores hovering.
        SendHover(&t.g, QPoint(30, 3 * kRh + 3));
        SendHover(&t.g, QPoint(40, 3 * kRh + 5)); // same line: no second change
        EXPECT_EQ(t.g.GetSelRow(), c.row) << c.mode;
        EXPECT_EQ(t.changes, c.changes) << c.mode;
    }
}

TEST(SelGrid, DraggingBelowTheListScrollsDown)
{
    Grid t(50);
    QTest::mousePress(&t.g, Qt::LeftButton, {}, QPoint(30, Grid::LineY(2)));
    ASSERT_EQ(t.g.GetSelRow(), 2);
    // Moving below the widget with the button held starts the timer at interval GetRep.
    QTest::mouseMove(&t.g, QPoint(30, t.g.height() + 10));
    QTimer* timer = t.g.AutoScrollTimer();
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), t.g.GetRep());
    EXPECT_EQ(t.g.GetSelRow(), 2); // the tick moves the selection, not the move
    // Timer ticks advance the selection; the wait allows up to ten seconds to reach row 15.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.g.GetSelRow() >= 15; }, 10000));
    EXPECT_GT(t.g.GetDspTop(), 1);
    EXPECT_EQ(t.g.GetSelLine(), t.g.GetPs() - 1); // the last line shown whole

    // Back inside the list: the timer stops and the pointer selects.
    QTest::mouseMove(&t.g, QPoint(30, Grid::LineY(1)));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(t.g.GetSelRow(), t.g.GetDspTop());
    QTest::mouseRelease(&t.g, Qt::LeftButton, {}, QPoint(30, Grid::LineY(1)));
    EXPECT_FALSE(timer->isActive());
}

TEST(SelGrid, DraggingOverTheTitleScrollsUpAndReleaseStops)
{
    Grid t(50);
    t.g.SetSelRow(30);
    const int top = t.g.GetDspTop();
    QTest::mousePress(&t.g, Qt::LeftButton, {}, QPoint(30, Grid::LineY(2)));
    ASSERT_EQ(t.g.GetSelRow(), top + 1);
    // y 3 lies in the title line, where holding the button scrolls upward.
    QTest::mouseMove(&t.g, QPoint(30, 3));
    ASSERT_TRUE(t.g.AutoScrollTimer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.g.GetSelRow() == 1; }, 10000));
    EXPECT_EQ(t.g.GetDspTop(), 1);
    QTest::mouseRelease(&t.g, Qt::LeftButton, {}, QPoint(30, 3));
    EXPECT_FALSE(t.g.AutoScrollTimer()->isActive());
    EXPECT_EQ(t.ups, 0); // released on the title
}

TEST(SelGrid, MovesWithoutPressDoNotScroll)
{
    Grid t(50);
    // Moves outside the list with no button held must not start the timer.
    SendHover(&t.g, QPoint(30, t.g.height() + 10));
    SendHover(&t.g, QPoint(30, -5));
    EXPECT_FALSE(t.g.AutoScrollTimer()->isActive());
}

// ---------------------------------------------------------------- geometry

TEST(SelGrid, PageSizeFollowsResize)
{
    // The expected values fit (height − title height) / row height, rounded down, plus one. 112
    // with a title gives 98 / 14 + 1 = 8, without gives 9, 13 with a title gives 0, and 160 at 16
    // pixels gives 10.
    struct {
        int height, rowHeight;
        bool title;
        int pageSize;
    } cases[] = {{112, 14, true, 8}, {112, 14, false, 9}, {120, 14, true, 8}, {120, 14, false, 9},
                 {13, 14, true, 0},  {13, 14, false, 1},  {160, 16, true, 10}};
    for (const auto& c : cases) {
        QWidget form;
        form.resize(120, 320);
        TSelGrid& g = *new TSelGrid(&form);
        g.SetRowHei(c.rowHeight);
        g.SetTilEbl(c.title);
        int seen = -1;
        g.OnResize = [&](QWidget*) { seen = g.GetPs(); };
        g.resize(100, 300);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const int before = g.GetPs();
        g.resize(100, c.height);
        QApplication::processEvents();
        EXPECT_EQ(g.GetPs(), c.pageSize) << c.height << " " << c.title;
        EXPECT_EQ(seen, before); // the handler still reads the previous size
    }
}

TEST(SelGrid, CapacitiesRefuseOutsideIndices)
{
    TSelGrid g;
    g.SetMaxCol(10);
    g.SetMaxRow(1000);
    g.Clear();
    // Row 1000 and column 10 are the last valid cells at these capacities; the writes that follow
    // sit one past or below each bound.
    g.SetTextA(1000, 10, "last");
    g.SetTextA(1001, 0, "x");
    g.SetTextA(-1, 0, "x");
    g.SetTextA(1, 11, "x");
    g.SetTextA(1, -1, "x");
    g.SetTag(1001, 5);
    g.SetTag(-1, 5);
    g.SetAlign(1, 11, 1);
    g.SetColWidth(11, 50);
    g.SetSortIndex(2, 11);
    EXPECT_EQ(g.GetTextA(1000, 10), "last");
    EXPECT_EQ(g.GetTextA(1001, 0), "");
    EXPECT_EQ(g.GetTextA(1, 11), "");
    EXPECT_EQ(g.GetTag(1001), 0);
    EXPECT_EQ(g.GetTag(-1), 0);

    // Capacities are clamped: 5000 rows become 1000, a negative count becomes 0, and 12 columns
    // become 10.
    g.SetMaxRow(5000);
    EXPECT_EQ(g.GetMaxRow(), 1000);
    g.SetMaxRow(-3);
    EXPECT_EQ(g.GetMaxRow(), 0);
    g.SetMaxCol(12);
    EXPECT_EQ(g.GetMaxCol(), 10);

    // 79 bytes at most; a double-byte character is not split.
    g.SetTextA(2, 1, std::string(100, 'x'));
    EXPECT_EQ(g.GetTextA(2, 1), std::string(79, 'x'));
    // 78 + 2 bytes is 80, one over the limit, so the pair is dropped whole; 77 + 2 = 79 fits.
    g.SetTextA(2, 2, std::string(78, 'x') + "\x83\x41");
    EXPECT_EQ(g.GetTextA(2, 2), std::string(78, 'x'));
    g.SetTextA(2, 3, std::string(77, 'x') + "\x83\x41");
    EXPECT_EQ(g.GetTextA(2, 3), std::string(77, 'x') + "\x83\x41");

    // A scroll position beyond the rows paints without reading outside.
    g.SetMaxRow(1000);
    g.resize(200, 400);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.SetDspTop(995);
    g.repaint();
    g.SetDspTop(-40);
    g.repaint();
    // Sorting by column 11 or −2 leaves the grid unsorted.
    g.Srt(11, 0);
    g.Srt(-2, 0);
    EXPECT_EQ(g.GetSortDir(), 0);
}

// ---------------------------------------------------------------- painting

QColor Rgb(int c)
{
    // Low byte is red: 0x400000 unpacks to (0, 0, 64).
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TEST(SelGrid, PaintsLinesColoursAndFrame)
{
    Grid t(5);
    t.g.SetSelRow(2);
    const QImage img = t.g.grab().toImage();
    ASSERT_EQ(img.width(), 160);
    // Probes at x 150 sit inside the check column, away from text. x 100 and 140 are the left
    // edges of columns 3 and 4, where grid lines run, and y 111 is the last pixel row of the
    // 112-pixel grid.
    struct {
        int x, y;
        int colour;
        const char* what;
    } probes[] = {
        {0, 0, 0x0000FF, "frame top left"},
        {159, 50, 0x0000FF, "frame right"},
        {80, 111, 0x0000FF, "frame bottom"},
        {150, 7, 0x004000, "title background"},
        {150, 2 * kRh + 7, 0x400000, "selected bar"},
        {150, 3 * kRh + 7, 0x000000, "plain line"},
        {140, 3 * kRh + 7, 0x000080, "grid between columns 3 and 4"},
        {100, 3 * kRh + 7, 0x000080, "grid between columns 2 and 3"},
        {150, 2 * kRh, 0x000080, "grid above the selected line"},
        {150, 3 * kRh, 0x000080, "grid below the selected line"},
        {150, 6 * kRh + 7, 0x000000, "line below the last row"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(img.pixelColor(p.x, p.y), Rgb(p.colour)) << p.what;
}

// The selected row is drawn whole after the keys that take it to the end:
// the selection bar's last pixel line lies inside the frame.
TEST(SelGrid, SelectedRowAtTheEndIsDrawnWhole)
{
    struct {
        int height;
        int start, key;
    } cases[] = {{kRh * 8, 1, vk::End}, {kRh * 8 + 6, 1, vk::End}, {kRh * 8 + 6, 7, vk::Down},
                 {kRh * 8, 1, vk::Next}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " key " + std::to_string(c.key));
        Grid t(50, c.height);
        t.g.SetSelRow(c.start);
        t.Key(c.key);
        // Line k's cell spans k * RowHeight .. (k + 1) * RowHeight under
        // the title; its lowest pixel line may be the frame's.
        const int barBottom = t.g.GetSelLine() * kRh + kRh - 1;
        ASSERT_LE(barBottom, c.height - 1);
        const QImage img = t.g.grab().toImage();
        // Checks barBottom − 1, the lowest pixel line that belongs to the bar in every case.
        EXPECT_EQ(img.pixelColor(150, barBottom - 1), Rgb(0x400000));
    }
}

// Columns of ink of one colour inside a cell band.
std::pair<int, int> InkSpan(const QImage& img, int x0, int x1, int y0, int y1, const QColor& c)
{
    // Returns the leftmost and rightmost columns holding colour c within the band, or (−1, −1)
    // when there are none.
    int lo = -1, hi = -1;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (img.pixelColor(x, y) == c) {
                if (lo < 0)
                    lo = x;
                hi = x;
            }
    return {lo, hi};
}

TEST(SelGrid, TextAlignment)
{
    struct {
        int align;
    } cases[] = {{0}, {1}, {2}};
    for (const auto& c : cases) {
        Grid t(5);
        t.g.SetTCol(0x00FF00);
        t.g.SetTextA(3, 2, "1");
        t.g.SetAlign(3, 2, c.align);
        const QImage img = t.g.grab().toImage();
        // column 2 spans x 60..100, data line 3 spans y 42..56
        const auto [lo, hi] = InkSpan(img, 61, 100, 3 * kRh + 1, 4 * kRh, QColor(0, 255, 0));
        ASSERT_GE(lo, 0) << c.align;
        const int mid = (lo + hi) / 2;
        // Align 0 is left (ink starts by x 64), 1 is right (ink reaches x 95), and 2 is centred
        // (the middle within 3 pixels of 80).
        switch (c.align) {
        case 0: EXPECT_LE(lo, 64); break;
        case 1: EXPECT_GE(hi, 95); break;
        case 2: EXPECT_NEAR(mid, 80, 3); break;
        }
    }
}

TEST(SelGrid, HiddenColumnsShowNoText)
{
    // Hidden columns at the end of a line: nothing after them paints over
    // what they would draw.
    struct {
        std::vector<int> hidden; // given width 0 and a wide text
        int bandL, bandR;        // where their texts would stand
    } cases[] = {{{4}, 141, 159}, {{3, 4}, 101, 159}};
    for (const auto& c : cases) {
        Grid t(5);
        t.g.SetTCol(0x00FF00);
        for (int col : c.hidden) {
            t.g.SetColWidth(col, 0);
            t.g.SetTextA(3, col, "WWWW");
        }
        const QImage img = t.g.grab().toImage();
        const QColor ink(0, 255, 0);
        EXPECT_EQ(InkSpan(img, c.bandL, c.bandR, 3 * kRh + 1, 4 * kRh, ink).first, -1)
            << c.hidden.size() << " hidden";
        // The row's shown texts still show.
        EXPECT_GE(InkSpan(img, 1, c.bandL - 1, 3 * kRh + 1, 4 * kRh, ink).first, 0);
    }
}

// A text wider than its column is drawn a pixel size smaller until it fits,
// down to a floor; past the floor it is cut with an ellipsis at its end. No
// ink reaches the pixel before the next grid line.
TEST(SelGrid, TextWiderThanItsColumnIsDrawnSmallerThenCut)
{
    const int room = kColW[2] - 2; // one pixel each side of the text
    enum How { Whole, Smaller, Cut };
    struct {
        const char* text;
        How how;
    } cases[] = {{"12", Whole}, {"Magellanic", Smaller}, {"Large Magellanic Cloud", Cut}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Grid t(5);
        t.g.SetTextA(3, 2, c.text);
        const QString text = QString::fromLatin1(c.text);
        const QFont base = t.g.font();
        const int basePx = QFontInfo(base).pixelSize();
        QFont small = base;
        small.setPixelSize(TSelGrid::kMinCellPixels);
        // The cases stand where they are meant to.
        switch (c.how) {
        case Whole: ASSERT_LE(QFontMetrics(base).horizontalAdvance(text), room); break;
        case Smaller:
            ASSERT_GT(QFontMetrics(base).horizontalAdvance(text), room);
            ASSERT_LE(QFontMetrics(small).horizontalAdvance(text), room);
            break;
        case Cut: ASSERT_GT(QFontMetrics(small).horizontalAdvance(text), room); break;
        }
        QFont f;
        // DrawnText reports the string and font the grid uses for a cell, so the choice can be
        // checked without reading pixels.
        const QString drawn = t.g.DrawnText(3, 2, &f);
        const int px = QFontInfo(f).pixelSize();
        EXPECT_LE(QFontMetrics(f).horizontalAdvance(drawn), room) << drawn.toStdString();
        switch (c.how) {
        case Whole:
            EXPECT_EQ(drawn, text);
            EXPECT_EQ(px, basePx);
            break;
        case Smaller:
            EXPECT_EQ(drawn, text);
            EXPECT_LT(px, basePx);
            EXPECT_GE(px, TSelGrid::kMinCellPixels);
            break;
        case Cut:
            EXPECT_EQ(px, TSelGrid::kMinCellPixels);
            // U+2026 is the ellipsis character; a size of at least 3 means at least two original
            // characters remain before it.
            ASSERT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
            EXPECT_GE(drawn.size(), 3);
            // The part before the ellipsis must be a prefix of the full text.
            EXPECT_TRUE(text.startsWith(drawn.chopped(1))) << drawn.toStdString();
            break;
        }
        // Column 2 spans x 60..100, data line 3 spans y 42..56; the body is
        // black, so any other colour at x 99 is ink.
        const QImage img = t.g.grab().toImage();
        // x 99 is the last pixel before column 3's grid line at x 100.
        int ink = 0;
        for (int y = 3 * kRh + 1; y < 4 * kRh; ++y)
            ink += img.pixelColor(99, y) != QColor(0, 0, 0);
        EXPECT_EQ(ink, 0);
        int drawnInk = 0; // and the text is drawn
        for (int x = 61; x < 99; ++x)
            for (int y = 3 * kRh + 1; y < 4 * kRh; ++y)
                drawnInk += img.pixelColor(x, y) != QColor(0, 0, 0);
        EXPECT_GT(drawnInk, 0);
    }
}

} // namespace
