// The search panel's "Comet" and "Minor planet" lists in the window: rows
// of the imported bodies, sorting by name or magnitude with a click on the
// column title, and a chosen row showing the body and centring the chart.
#include "window_fixture.h"

#include "controls/selgrid.h"
#include "controls/framelabel.h"
#include "controls/focuscontrol.h"
#include "dialogs/entry_box.h"
#include "ephem/orbit_formats.h"
#include "ephem/orbit_store.h"
#include "session/search_lists.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using mwtest::WindowTest;

// Reads a sample from the source tree's data/orbits folder with a 1 MiB limit (1 << 20). A failed
// read gives an empty string, which SetUp's check on the parsed bodies then rejects.
std::string SampleText(const char* name)
{
    const auto bytes = plat::ReadFileBytes(plat::JoinPath(std::string(ORV_SOURCE_DIR) + "/data/orbits", name),
                                           1 << 20);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class OrbitListTest : public WindowTest {
protected:
    // After the base SetUp, parses each sample, encodes it and writes it into the Orbits folder
    // under its store name, then expects OpenOrbits to return an empty result.
    void SetUp() override
    {
        WindowTest::SetUp();
        // The samples stored as import-orbits stores them.
        std::uint64_t sequence = 0;
        ASSERT_TRUE(plat::EnsureDir(dir + "/Orbits"));
        for (const char* name : {"sample-comets.txt", "sample-minor-planets.txt"}) {
            const sOrbitReadResult r = ReadOrbitText(SampleText(name));
            ASSERT_FALSE(r.bodies.empty()) << name;
            const std::string bytes = EncodeOrbitFile(r.bodies, ++sequence);
            ASSERT_TRUE(plat::WriteFileAtomic(dir + "/Orbits/" + OrbitStoreName(name),
                                              reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size()));
        }
        ASSERT_TRUE(sky->OpenOrbits(dir).empty());
    }
    TSelGrid& Grid() { return *win->grdSearch; }
    void ClickLine(int line)
    {
        const int h = Grid().GetRowHei();
        Click(win->grdSearch, Qt::LeftButton, QPoint(20, h * line + h / 2));
    }
    // Sums the widths of the columns before col and clicks 8 pixels into that column on the title
    // row; column 1 is clicked at x = 8.
    void ClickTitle(int col)
    {
        int x = 0;
        for (int c = 1; c < col; ++c)
            x += Grid().GetColWidth(c);
        Click(win->grdSearch, Qt::LeftButton, QPoint(x + 8, Grid().GetRowHei() / 2));
    }
};

// category is counted from 1, so its label is labMenu[category - 1]. rows is the expected body
// count of the sample, and head opens the info text.
const struct {
    int category;
    const char* caption;
    int rows;
    eObjKind kind;
    const char* head;
} kLists[] = {
    {2, "Comet", 7, eObjKind::Comet, "[Comet] "},
    {3, "Minor planet", 4, eObjKind::MinorPlanet, "[Minor planet] "},
};

TEST_F(OrbitListTest, ChoosingARowShowsTheBodyAndCentresTheChart)
{
    Show();
    for (const auto& l : kLists) {
        SCOPED_TRACE(l.caption);
        Click(win->labMenu[l.category - 1]);
        ASSERT_EQ(win->Category(1), l.category);
        EXPECT_EQ(win->labMenu[l.category - 1]->GetCap(), l.caption);
        ASSERT_EQ(Grid().GetMaxRow(), l.rows);
        EXPECT_EQ(Grid().GetTextA(0, 1), "Name");
        EXPECT_EQ(Grid().GetTextA(0, 2), "Mag");
        // The selected row's tag indexes the orbit store: the name stored there must match the
        // row, and the tag is also the index in the shown object id.
        ClickLine(2);
        const int row = Grid().GetSelRow();
        const int tag = Grid().GetTag(row);
        const std::string name = Grid().GetTextA(row, 1);
        EXPECT_EQ(name, sky->orbits->Name(static_cast<std::size_t>(tag)));
        const sObjectId id{l.kind, tag};
        EXPECT_EQ(win->Shown(), id);
        const QString memo = win->memInfo->toPlainText();
        EXPECT_TRUE(memo.contains(QString::fromStdString(l.head + name + " Mag:")))
            << memo.toStdString();
        // The chart centre must agree with ObjectViewCentre for the same body to within 1e-9.
        double ra = 0, dec = 0;
        ASSERT_TRUE(ObjectViewCentre(*sky, id, ra, dec));
        EXPECT_NEAR(win->ViewRa(), ra, 1e-9);
        EXPECT_NEAR(win->ViewDec(), dec, 1e-9);
    }
}

// Brightest first as built; a click on "Name" sorts by name, on "Mag" by
// the magnitude as a number.
TEST_F(OrbitListTest, SortedByNameOrMagnitude)
{
    Show();
    for (const auto& l : kLists) {
        SCOPED_TRACE(l.caption);
        Click(win->labMenu[l.category - 1]);
        ClickTitle(1);
        ASSERT_EQ(Grid().GetSortCol(), 1);
        // strcmp orders names by byte value; each row is compared with the one above it, starting
        // from the first data row.
        for (int r = 2; r <= Grid().GetMaxRow(); ++r)
            EXPECT_LE(std::strcmp(Grid().GetTextA(r - 1, 1).c_str(), Grid().GetTextA(r, 1).c_str()), 0)
                << r;
        ClickTitle(2);
        ASSERT_EQ(Grid().GetSortCol(), 2);
        // Magnitudes are compared as numbers through atof, not as text.
        for (int r = 2; r <= Grid().GetMaxRow(); ++r)
            EXPECT_LE(std::atof(Grid().GetTextA(r - 1, 2).c_str()),
                      std::atof(Grid().GetTextA(r, 2).c_str()))
                << Grid().GetTextA(r - 1, 2) << " " << Grid().GetTextA(r, 2);
    }
}

// The find box lists an imported body; choosing it shows it as a row does.
TEST_F(OrbitListTest, FindBoxListsImportedBodies)
{
    Show();
    // Ctrl+F goes to the atlas control, so that control gets focus first.
    win->fcsAtlas->setFocus();
    QTest::keyClick(win->fcsAtlas, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(win->findBox->isVisible());
    QLineEdit* field = win->findBox->Field();
    QTest::keyClicks(field, QStringLiteral("Encke"));
    ASSERT_GE(win->findBox->List()->count(), 1);
    EXPECT_TRUE(win->findBox->List()->item(0)->text().startsWith(QStringLiteral("2P/Encke")))
        << win->findBox->List()->item(0)->text().toStdString();
    EXPECT_TRUE(win->findBox->List()->item(0)->text().contains(QStringLiteral("comet")));
    // Return takes the first item: the box closes, and the comet is shown with its info heading.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(win->findBox->isVisible());
    EXPECT_EQ(win->Shown().kind, eObjKind::Comet);
    EXPECT_TRUE(win->memInfo->toPlainText().contains(QStringLiteral("[Comet] 2P/Encke Mag:")));
}

// An option-list entry that follows an imported comet is drawn at the
// comet's place of the time shown, not at the place the file holds.
TEST_F(OrbitListTest, OptionEntryFollowsItsComet)
{
    ASSERT_TRUE(plat::EnsureDir(dir + "/Option"));
    // The entry stores zero for both coordinates and names the comet in its orbit: field.
    const std::string text = "Comets\r\n1,1,0,000000,+000000,RED,Encke,0,0,RED,orbit:2P/Encke,0,0,0,0\r\n";
    ASSERT_TRUE(plat::WriteFileAtomic(dir + "/Option/comets.opt",
                                      reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    Show();
    // An index below Count means the comet was found.
    const std::size_t encke = FindOrbitByName(*sky->orbits, "2P/Encke");
    ASSERT_LT(encke, sky->orbits->Count());
    double ra = 0, dec = 0;
    ASSERT_TRUE(ObjectViewCentre(*sky, sObjectId{eObjKind::Comet, static_cast<int>(encke)}, ra, dec));
    ASSERT_GE(win->Atlas().optCount, 1);
    // opt[1] is the first entry and must equal the computed place exactly; the last check makes
    // sure that place is away from the stored zeros.
    EXPECT_EQ(win->Atlas().opt[1].ra, ra);
    EXPECT_EQ(win->Atlas().opt[1].dec, dec);
    EXPECT_GT(std::fabs(ra) + std::fabs(dec), 0.01) << "moved from the stored place";
}

} // namespace
