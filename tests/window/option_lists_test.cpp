// The user's object lists in the planetarium window: files of the Option
// folder read at start, their rows in the "Option" list, markers shown for
// the checked rows, and a malformed file reported without stopping the
// program.
#include "window_fixture.h"

#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "render/atlas.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using mwtest::WindowTest;

class OptionListTest : public WindowTest {
protected:
    void Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path d = std::filesystem::path(dir) / "Option";
        std::filesystem::create_directories(d);
        std::ofstream(d / name, std::ios::binary) << text;
    }
    // Opens the "Option" list of the fourth tab.
    void OpenOptionList()
    {
        Click(win->labTab[3]);
        Click(win->labMenu[2]);
        ASSERT_EQ(win->grdSearch->GetTextA(0, 2), "Option");
    }
    // Clicks the check-mark cell, or the name cell, of a data line.
    void ClickCell(int line, int col)
    {
        const int h = win->grdSearch->GetRowHei();
        Click(win->grdSearch, Qt::LeftButton, QPoint(col == 1 ? 10 : 80, h * line + h / 2));
    }
    std::string Log()
    {
        std::ifstream in(std::filesystem::path(dir) / "Err3.Log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

constexpr double kPi = 3.14159265358979323846;

TEST_F(OptionListTest, OnePointFileGivesOneListWithItsMarker)
{
    Write("a.opt", "Mine\r\n1,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n");
    Show();
    ASSERT_EQ(win->OptionNames(), std::vector<std::string>{"Mine"});
    const TAtlas& a = win->Atlas();
    ASSERT_EQ(a.optCount, 1);
    const sOptionSts& p = a.opt[1];
    EXPECT_EQ(p.list, 1);
    EXPECT_NEAR(p.ra, (5 + 32 / 60.0 + 24 / 3600.0) * kPi / 12, 1e-9);
    EXPECT_NEAR(p.dec, (7 + 24 / 60.0 + 10 / 3600.0) * kPi / 180, 1e-9);
    EXPECT_EQ(p.color, 0x0000FF);
    EXPECT_EQ(p.name, "Mark");
    EXPECT_TRUE(messages.empty());
}

TEST_F(OptionListTest, TitleOnlyFileIsListedWithoutPointsAndTrailingLinesAreHarmless)
{
    Write("a.opt", "Empty list\r\n");
    Write("b.opt", "Tail\r\n1,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n\r\n\r\n");
    Show();
    ASSERT_EQ(win->OptionNames().size(), 2u);
    EXPECT_EQ(win->Atlas().optCount, 1);
    OpenOptionList();
    ASSERT_EQ(win->grdSearch->GetMaxRow(), 2);
    std::vector<std::string> rows{win->grdSearch->GetTextA(1, 2), win->grdSearch->GetTextA(2, 2)};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{" Empty list", " Tail"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(OptionListTest, UncheckedRowShowsTheCheckedGroupsButDoesNotMoveTheChart)
{
    Write("a.opt", "Only\r\n1,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n");
    Show();
    OpenOptionList();
    const double ra = win->ViewRa(), dec = win->ViewDec();
    ClickCell(1, 2); // the name: no check mark
    EXPECT_EQ(win->grdSearch->GetTextA(1, 1), "");
    EXPECT_EQ(win->ViewRa(), ra);
    EXPECT_EQ(win->ViewDec(), dec);
    EXPECT_EQ(win->Atlas().markList[0], 0);

    ClickCell(1, 1); // the check mark: shown and centred
    EXPECT_EQ(win->grdSearch->GetTextA(1, 1), "*");
    EXPECT_EQ(win->Atlas().markList[0], 1);
    EXPECT_EQ(win->Atlas().markList[1], 0);
    EXPECT_NEAR(win->ViewRa(), win->Atlas().opt[1].ra, 1e-12);
    EXPECT_NEAR(win->ViewDec(), win->Atlas().opt[1].dec, 1e-12);
}

// The check column is built from the lists the chart marks: leaving the
// list by a category or a tab and coming back shows the same marks.
TEST_F(OptionListTest, CheckMarksComeBackAfterACategoryOrTabChange)
{
    Write("a.opt", "Alpha\r\n1,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n");
    Write("b.opt", "Beta\r\n1,1,1,063224,+172410,RED,Other,0,0,RED,0,0,0,0,0\r\n");
    Show();
    struct Case {
        const char* name;
        QWidget* away;
    } cases[] = {{"category", win->labMenu[0]}, {"tab", win->labTab[0]}};
    OpenOptionList();
    ASSERT_EQ(win->grdSearch->GetMaxRow(), 2);
    int checkedLine = 0;
    for (int line = 1; line <= 2; ++line)
        if (win->grdSearch->GetTextA(line, 2) == " Beta")
            checkedLine = line;
    ASSERT_NE(checkedLine, 0);
    ClickCell(checkedLine, 1);
    const int beta = win->grdSearch->GetTag(checkedLine);
    ASSERT_EQ(win->Atlas().markList[0], beta);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(c.away);
        OpenOptionList();
        for (int line = 1; line <= 2; ++line) {
            const bool marked = win->grdSearch->GetTag(line) == beta;
            EXPECT_EQ(win->grdSearch->GetTextA(line, 1), marked ? "*" : "") << line;
        }
        EXPECT_EQ(win->Atlas().markList[0], beta);
        EXPECT_EQ(win->Atlas().markList[1], 0);
    }
    // Unchecking after the return takes the marker off the chart.
    for (int line = 1; line <= 2; ++line)
        if (win->grdSearch->GetTag(line) == beta)
            ClickCell(line, 1);
    EXPECT_EQ(win->Atlas().markList[0], 0);
}

TEST_F(OptionListTest, MalformedFileIsReportedOnceLoggedAndLeftOut)
{
    Write("bad.opt", "Broken\r\n1,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n"
                     "x,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n");
    Write("good.opt", "Good\r\n1,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n");
    Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(win->OptionNames(), std::vector<std::string>{"Good"});
    EXPECT_EQ(win->Atlas().optCount, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("bad.opt"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("entry 2"), std::string::npos) << messages[0];
    const std::string log = Log();
    EXPECT_EQ(log.rfind("0 bad.opt: entry 2: ", 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_TRUE(win->isVisible());
}

// Files that are no option file, malformed positions and files beyond the
// limits: each reported once (message box and Err3.Log); the first two
// kinds are left out, a long file keeps its first 10,000 entries.
TEST_F(OptionListTest, UnusableAndOverlongFilesAreEachReportedOnce)
{
    const std::string entry = "1,1,1,053224,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n";
    std::string many = "Many\r\n";
    for (int k = 1; k <= 10001; ++k)
        many += std::to_string(k) + entry.substr(1);
    const struct {
        const char* file;
        std::string text;
        const char* named; // "" for a good file
    } files[] = {
        {"a_good.opt", "Good\r\n" + entry, ""},
        {"b_title.opt", "Title only\r\n\r\n", ""},
        {"c_nul.opt", "Nul\r\n" + entry + std::string(2, '\0'), "not an option file"},
        {"d_lines.opt", "one\r\ntwo\r\nthree\r\n", "not an option file"},
        {"e_ra.opt", "Ra\r\n1,1,1,999999,+072410,RED,Mark,0,0,RED,0,0,0,0,0\r\n", "999999"},
        {"f_dec.opt", "Dec\r\n1,1,1,053224,+910000,RED,Mark,0,0,RED,0,0,0,0,0\r\n", "+910000"},
        {"g_many.opt", many, "10000 entries"},
    };
    for (const auto& f : files)
        Write(f.file, f.text);
    Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(win->OptionNames(), (std::vector<std::string>{"Good", "Title only", "Many"}));
    EXPECT_EQ(win->Atlas().optCount, 1 + 10000);
    const std::string log = Log();
    EXPECT_EQ(messages.size(), 5u);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5) << log;
    for (const auto& f : files) {
        if (*f.named == 0)
            continue;
        const auto says = [&](const std::string& m) {
            return m.find(f.file) != std::string::npos && m.find(f.named) != std::string::npos;
        };
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(), says), 1) << f.file;
        EXPECT_NE(log.find(std::string(f.file) + ": "), std::string::npos) << f.file << log;
    }
    EXPECT_TRUE(win->isVisible());
}

} // namespace
