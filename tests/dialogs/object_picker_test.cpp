// Object picker: the list opens brightest first, the selection follows the
// mouse, a left release picks, a right release, Escape or a click elsewhere
// dismisses; every ending is reported once, after the result is set.
#include "dialogs/object_picker.h"

#include "controls/selgrid.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Row height in pixels used to size the picker and to find rows; one of the tests checks that it
// equals the grid's own row height.
constexpr int kRh = 14;

// The mouse goes to the window, as the window system's own events do, so
// that the popup's handling of clicks outside it takes part.
void MoveTo(QWidget* w, QPoint at)
{
    // The point is converted from widget to top-level coordinates because the event goes to that
    // window's handle, not to the widget.
    QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), at));
}

// Press and release come from one call, so the release, which decides a pick or a dismissal,
// follows at the same point.
void ClickAt(QWidget* w, Qt::MouseButton b, QPoint at)
{
    QTest::mouseClick(w->window()->windowHandle(), b, {}, w->mapTo(w->window(), at));
}

// One hit-test result. type and index feed sObjectId::Of. tag is the sort key: the magnitude in
// hundredths, so "-2.20Mag" becomes -220. The click point's 2000 puts it after every object.
struct Near {
    const char* name;
    const char* mag;
    int type, index, tag;
};

// Objects near a click, in the order the hit test finds them.
const std::vector<Near>& Found()
{
    // A function-local static is built once, so Found()[0] and the reverse iterators in later
    // tests all read the same storage.
    static const std::vector<Near> found = {
        {"ClickPoint", "", 1, 0, 2000},  {"Ori(58)", "0.45Mag", 2, 1234, 45},
        {"M42", "4.00Mag", 4, 1976, 400}, {"Jupiter", "-2.20Mag", 3, 3, -220},
        {"Io", "5.02Mag", 5, 11, 502},
    };
    return found;
}

// The same objects by brightness.
const std::vector<std::string> kBrightestFirst = {"Jupiter", "Ori(58)", "M42", "Io", "ClickPoint"};

// A fixture with a real, active owner window and a picker parented to it. Every close report is
// recorded, so tests can check both the number of reports and their values.
class Picker : public ::testing::Test {
public:
    void SetUp() override
    {
        owner.setGeometry(100, 100, 500, 400);
        owner.show();
        owner.activateWindow();
        // An ASSERT in SetUp stops the test before any events are sent to a window that never
        // became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        // The lambda reads picker.result when the report arrives, so a report sent before the
        // result is set would record the old value.
        picker.onClosed = [this] { closedWith.push_back(picker.result); };
    }

    // Fills the list as the main window does and shows it beside (x, y) of
    // the owner.
    void Open(const std::vector<Near>& rows, QPoint at = QPoint(200, 40), int width = 151)
    {
        TSelGrid& g = *picker.grdSelObj;
        g.SetMaxCol(2);
        g.SetMaxRow(static_cast<int>(rows.size()));
        g.Clear();
        // With column 0 at zero width, only name (65) and magnitude (45) take space: 110 pixels
        // inside a picker at least 120 wide.
        const int widths[] = {0, 65, 45};
        for (int c = 0; c <= 2; ++c)
            g.SetColWidth(c, widths[c]);
        g.SetSortIndex(1, 0);
        g.SetAlign(-1, 2, 1);
        std::vector<sObjectId> ids;
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            g.SetTextA(r, 1, rows[i].name);
            g.SetTextA(r, 2, rows[i].mag);
            g.SetTag(r, rows[i].tag);
            // Of's result is dereferenced unchecked, so every test row must use a type and index
            // it accepts.
            ids.push_back(*sObjectId::Of(rows[i].type, rows[i].index));
        }
        // The ids go in hit-test order while the grid sorts its rows. RowObject checks show that
        // each id ends up on its sorted row.
        picker.SetObjects(std::move(ids));
        // The height is rows times kRh, for example 5 × 14 = 70, which matches OnRow's positions
        // and the 151×70 screenshot.
        picker.resize(width, kRh * static_cast<int>(rows.size()));
        // The picker is top-level, so move() takes screen coordinates; the owner-relative point is
        // mapped to global first.
        picker.move(owner.mapToGlobal(at));
        picker.show();
        // A failed ASSERT here returns only from Open; the calling test goes on, though it is
        // already marked failed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int r = 1; r <= picker.grdSelObj->GetMaxRow(); ++r)
            names.push_back(picker.grdSelObj->GetTextA(r, 1));
        return names;
    }

    // Middle of a 1-based row. Row 2 gives y = 14 + 7 = 21, and x 30 lies inside the 65-pixel name
    // column.
    static QPoint OnRow(int row) { return QPoint(30, (row - 1) * kRh + kRh / 2); }

    QWidget owner;
    // Members are built in declaration order, so owner exists before the picker takes it as
    // parent.
    TfrmSelObj picker{&owner};
    std::vector<int> closedWith; // the result seen by each report of a closing
};

TEST_F(Picker, OpensSortedByTagBrightestFirstWithTheFirstRowSelected)
{
    // A nonzero value beforehand proves that opening resets the result to 0.
    picker.result = 4; // left over from elsewhere
    Open(Found());
    EXPECT_EQ(Names(), kBrightestFirst);
    std::vector<int> tags;
    for (int r = 1; r <= 5; ++r)
        tags.push_back(picker.grdSelObj->GetTag(r));
    // Ascending tags show the sort key is the tag, not the name or the magnitude text.
    EXPECT_EQ(tags, (std::vector<int>{-220, 45, 400, 502, 2000}));
    // The objects travel with their rows.
    EXPECT_EQ(picker.RowObject(1), (sObjectId{eObjKind::Body, 3}));
    EXPECT_EQ(picker.RowObject(2), (sObjectId{eObjKind::Star, 1234}));
    EXPECT_EQ(picker.grdSelObj->GetSelRow(), 1);
    EXPECT_EQ(picker.result, 0);
    // The grid is exactly as tall as its five rows, so no row is hidden.
    EXPECT_EQ(picker.grdSelObj->height(), 5 * kRh);
    EXPECT_TRUE(closedWith.empty());
}

TEST_F(Picker, TheSelectionFollowsTheMouseWithoutAButton)
{
    Open(Found());
    for (int row : {3, 1, 5, 2, 4}) {
        MoveTo(picker.grdSelObj, OnRow(row));
        EXPECT_EQ(picker.grdSelObj->GetSelRow(), row);
    }
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.result, 0);
}

class PickerLeftRelease : public Picker, public ::testing::WithParamInterface<int> {};

TEST_P(PickerLeftRelease, PicksTheRowUnderThePointerAndCloses)
{
    const int row = GetParam();
    Open(Found());
    MoveTo(picker.grdSelObj, OnRow(row));
    ClickAt(picker.grdSelObj, Qt::LeftButton, OnRow(row));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result, row);
    // Exactly one element, equal to the row, means one report made after the result was set.
    EXPECT_EQ(closedWith, std::vector<int>{row}) << "reported once, with the pick";
    // The picked row still holds its brightest-first name, so picking did not reorder the list.
    EXPECT_EQ(picker.grdSelObj->GetTextA(row, 1), kBrightestFirst[static_cast<size_t>(row - 1)]);
}

INSTANTIATE_TEST_SUITE_P(Rows, PickerLeftRelease, ::testing::Values(1, 2, 3, 4, 5));

// Ways of ending a showing without a pick, after the pointer has moved the
// selection to a row.
struct Dismissal {
    const char* name;
    int row;
    std::function<void(Picker&)> act;
};

// Gives each parameter a readable name in gtest output instead of a byte dump that includes the
// std::function.
void PrintTo(const Dismissal& d, std::ostream* os)
{
    *os << d.name;
}

class PickerDismissal : public Picker, public ::testing::WithParamInterface<Dismissal> {
public:
    void Act() { GetParam().act(*this); }
};

TEST_P(PickerDismissal, ClosesWithoutAPick)
{
    Open(Found());
    MoveTo(picker.grdSelObj, OnRow(GetParam().row));
    // Asserted first, so a result of 0 afterwards shows that the dismissal ignored a real
    // selection.
    ASSERT_EQ(picker.grdSelObj->GetSelRow(), GetParam().row);
    Act();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result, 0);
    EXPECT_EQ(closedWith, std::vector<int>{0}) << "reported once";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PickerDismissal,
    ::testing::Values(
        Dismissal{"RightRelease", 3,
                  [](Picker& t) {
                      ClickAt(t.picker.grdSelObj, Qt::RightButton, Picker::OnRow(3));
                  }},
        Dismissal{"ClickElsewhere", 4,
                  [](Picker& t) {
                      const QPoint elsewhere(20, 300);
                      // The click must land outside the picker; otherwise it would be a click on
                      // the list.
                      ASSERT_FALSE(t.picker.geometry().contains(t.owner.mapToGlobal(elsewhere)));
                      ClickAt(&t.owner, Qt::LeftButton, elsewhere);
                  }},
        Dismissal{"Escape", 2,
                  [](Picker& t) { QTest::keyClick(t.picker.grdSelObj, Qt::Key_Escape); }}),
    [](const ::testing::TestParamInfo<Dismissal>& i) { return std::string(i.param.name); });

TEST_F(Picker, EveryOpeningStartsWithoutAPickAndSortedAgain)
{
    Open(Found());
    MoveTo(picker.grdSelObj, OnRow(3));
    ClickAt(picker.grdSelObj, Qt::LeftButton, OnRow(3));
    ASSERT_EQ(picker.result, 3);

    // The owner fills the list anew (the grid is still sorted ascending
    // from the last opening) and opens it at another click.
    std::vector<Near> reversed(Found().rbegin(), Found().rend());
    // The rows arrive in reverse order at a new spot. They must still come out brightest first, so
    // the sort runs on every opening whatever order the grid had before.
    Open(reversed, QPoint(60, 200));
    EXPECT_EQ(picker.result, 0);
    EXPECT_EQ(picker.grdSelObj->GetSelRow(), 1);
    EXPECT_EQ(Names(), kBrightestFirst);

    ClickAt(&owner, Qt::LeftButton, QPoint(400, 20));
    EXPECT_FALSE(picker.isVisible());
    // 3 comes from the earlier pick, and 0 from the click outside after reopening.
    EXPECT_EQ(closedWith, (std::vector<int>{3, 0}));
}

TEST_F(Picker, TheListFillsThePicker)
{
    for (int width : {151, 120, 200}) {
        Open(Found(), QPoint(200, 40), width);
        EXPECT_EQ(picker.grdSelObj->geometry(), QRect(0, 0, width, 5 * kRh));
        // Hidden between passes so that each Open shows the picker anew.
        picker.hide();
    }
}

TEST_F(Picker, AOneRowListOfTheClickPoint)
{
    Open({Found()[0]});
    EXPECT_EQ(picker.grdSelObj->height(), kRh);
    // No MoveTo first: row 1 is already selected, and the left release alone picks it.
    ClickAt(picker.grdSelObj, Qt::LeftButton, OnRow(1));
    EXPECT_EQ(picker.result, 1);
    EXPECT_EQ(picker.grdSelObj->GetTextA(1, 1), "ClickPoint");
    EXPECT_EQ(picker.RowObject(1), (sObjectId{eObjKind::ClickPoint, 0}));
}

TEST_F(Picker, IsADarkRedListWithAMaroonBarUnderThePointer)
{
    Open(Found());
    const TSelGrid& g = *picker.grdSelObj;
    EXPECT_EQ(g.GetMode(), 1);
    EXPECT_FALSE(g.GetTilEbl());
    EXPECT_EQ(g.GetRowHei(), 14);
    EXPECT_EQ(g.GetRep(), 30);
    EXPECT_EQ(g.GetHCol(), 0x000080);
    EXPECT_EQ(g.GetGCol(), 0x000080);
    EXPECT_EQ(g.GetSCol(), 0x000080);
    for (int c : {g.GetFCol(), g.GetTCol(), g.GetVCol()})
        EXPECT_EQ(c, 0x0000FF);

    MoveTo(picker.grdSelObj, OnRow(2));
    // Converted to RGB32 so that pixel() returns plain RGB values to compare with qRgb.
    const QImage shot = picker.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Saved for inspection only; the test never reads it back.
    shot.save(QStringLiteral(ORV_TEST_OUT "/object_picker.png"));
    ASSERT_EQ(shot.size(), QSize(151, 5 * kRh));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0)) << "red frame";
    // (150, 69) is the last pixel of the 151×70 image, the opposite corner from (0, 0).
    EXPECT_EQ(shot.pixel(150, 69), qRgb(255, 0, 0)) << "red frame";
    // Row 2 spans y 14–27, so y 26 is inside the row the pointer is on.
    EXPECT_EQ(shot.pixel(63, kRh + 12), qRgb(128, 0, 0)) << "maroon bar on row 2";
    // Row 4 spans y 42–55; y 54 lies in an unselected row.
    EXPECT_EQ(shot.pixel(63, 3 * kRh + 12), qRgb(0, 0, 0)) << "black under row 4";
}

} // namespace
