// The search panel of the planetarium window: four tabs of up to nine
// categories, the list of the chosen category in grdSearch with its scroll
// bar, each list's remembered sort and selection, and what choosing a row
// does to the chart and the information text.
#include "window/mainwindow.h"
#include <cmath>
#include <QApplication>
#include "platform/constants.h"
#include "platform/qt/font_cover.h"
#include "ephem/bodyset.h"
#include "session/object_names.h"
#include "dialogs/entry_box.h"

#include "session/search_lists.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "controls/flatscroll.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "render/atlas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr int kTabLineX[4] = {9, 54, 99, 144};
constexpr int kAlignCentre = 2;
constexpr int kCheckMode = 2;

// A check-mark cell reads "*" once blanks and control characters are cut.
bool IsChecked(const std::string& cell)
{
    const auto b = cell.find_first_not_of(" \t\r\n");
    const auto e = cell.find_last_not_of(" \t\r\n");
    return b != std::string::npos && cell.compare(b, e - b + 1, "*") == 0;
}
// True when list number `list` is in the chart's mark list (ended by 0).
bool IsMarked(const int (&marks)[TAtlas::kMaxLists], int list)
{
    for (int i = 0; i < TAtlas::kMaxLists && marks[i] != 0; ++i)
        if (marks[i] == list)
            return true;
    return false;
}
} // namespace

void TfrmVMIRA::ConnectSearch()
{
    grdSearch->SetRowHei(14);
    grdSearch->SetTilEbl(true);
    grdSearch->SetSrtEn(true);
    grdSearch->SetCharset(128);
    for (int t = 1; t <= 4; ++t)
        labTab[t - 1]->OnMouseDown = [this, t](QWidget*, Qt::MouseButton,
                                               Qt::KeyboardModifiers, int, int) { SetTab(t); };
    for (int c = 1; c <= 9; ++c)
        labMenu[c - 1]->OnMouseDown = [this, c](QWidget*, Qt::MouseButton,
                                                Qt::KeyboardModifiers, int,
                                                int) { SetList(listTab_, c); };
    grdSearch->OnMouseUp = [this](QWidget*) { SelectSelectedRow(); };
    grdSearch->OnChange = [this](QWidget*) { flsSch->SetValue(grdSearch->GetDspTop()); };
    grdSearch->OnResize = [this](QWidget*) { flsSch->SetPS(grdSearch->GetPs()); };
    flsSch->OnChange = [this](QWidget*) { grdSearch->SetDspTop(flsSch->GetValue()); };
}

void TfrmVMIRA::SelectSelectedRow()
{
    if (grdSearch->GetMaxRow() > 0)
        SelectListRow(grdSearch->GetTag(grdSearch->GetSelRow()));
}

void TfrmVMIRA::SetTab(int tab)
{
    if (tab < 1 || tab > 4)
        return;
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i == tab - 1;
        labTab[i]->resize(labTab[i]->width(), Px(chosen ? 14 : 13));
        labTab[i]->SetFontColor(chosen ? kRed : kBlack);
    }
    shpTabDsp->move(Px(kTabLineX[tab - 1]), shpTabDsp->y());
    SetList(tab, category_[tab - 1]);
}

void TfrmVMIRA::SetList(int tab, int category)
{
    if (tab < 1 || tab > 4 || category < 1 || category > 9)
        return;
    // 1. The tab's category captions.
    for (int c = 1; c <= 9; ++c) {
        labMenu[c - 1]->SetCap(SearchCategoryCaption(tab, c));
        FitCategoryCaption(*labMenu[c - 1]);
    }
    // 2. The list being left keeps its sort and selection.
    savedAppearance_[listTab_ - 1][category_[listTab_ - 1] - 1] = grdSearch->GetAppearance();
    // 3. The new list; an empty category builds nothing.
    sSearchList list;
    const bool built = BuildSearchList(sky_, optNames_, tab, category, list);
    if (built)
        FillGrid(list);
    // 4, 5.
    listTab_ = tab;
    if (built) {
        for (int c = 1; c <= 9; ++c)
            labMenu[c - 1]->SetFontColor(c == category ? kRed : kBlack);
        flsSch->SetMin(1);
        flsSch->SetMax(grdSearch->GetMaxRow());
        flsSch->SetPS(grdSearch->GetPs());
        category_[tab - 1] = category;
    }
    // 6. The list entered shows as it was left.
    grdSearch->SetAppearance(savedAppearance_[tab - 1][category_[tab - 1] - 1]);
    flsSch->SetValue(grdSearch->GetDspTop());
}

void TfrmVMIRA::FillGrid(const sSearchList& l)
{
    TSelGrid& g = *grdSearch;
    const int n = static_cast<int>(l.rows.size());
    g.SetMaxCol(l.cols);
    g.SetMaxRow(n);
    g.Clear();
    g.SetColWidth(0, 0);
    for (int c = 1; c <= l.cols; ++c)
        g.SetColWidth(c, Px(l.width[c - 1]));
    if (!l.sortByText1)
        g.SetSortIndex(1, 0);
    g.SetSortIndex(2, l.sortKey2 > 0 ? l.sortKey2 : 2);
    if (l.centreCol2)
        g.SetAlign(-1, 2, kAlignCentre);
    if (l.checkCol1) {
        g.SetColMode(1, kCheckMode);
        g.SetAlign(-1, 1, kAlignCentre);
    }
    for (int c = 1; c <= l.cols; ++c)
        g.SetTextA(0, c, l.title[c - 1]);
    for (int r = 1; r <= n; ++r) {
        const sSearchRow& row = l.rows[static_cast<std::size_t>(r - 1)];
        for (int c = 1; c <= l.cols; ++c)
            g.SetTextA(r, c, row.text[c - 1]);
        g.SetTag(r, row.tag);
        // The check marks are those of the lists the chart shows, so they
        // come back with the list after a tab or category change.
        if (l.checkCol1 && IsMarked(atlas_->markList, row.tag))
            g.SetTextA(r, 1, "*");
    }
    g.SetMaxRow(n);
    FitListColumns(l.cols);
}

void TfrmVMIRA::FitListColumns(int cols)
{
    // A cell's text starts one pixel inside its grid line and keeps one
    // pixel clear of the next.
    constexpr int kCellMargin = 3;
    TSelGrid& g = *grdSearch;
    int need[3] = {};
    int width[3] = {};
    for (int c = 1; c <= cols && c <= 3; ++c) {
        width[c - 1] = g.GetColWidth(c);
        for (int r = 0; r <= g.GetMaxRow(); ++r)
            need[c - 1] = std::max(need[c - 1], g.TextWidth(r, c) + kCellMargin);
    }
    FitColumnWidths(need, std::min(cols, 3), width);
    for (int c = 1; c <= cols && c <= 3; ++c)
        g.SetColWidth(c, width[c - 1]);
}

void TfrmVMIRA::FitCategoryCaption(TFrameLabel& label)
{
    // A caption wider than its button is drawn a pixel size smaller until it
    // fits inside the frame with two clear pixels on each side, instead of
    // losing its first and last letters.
    const QString cap = QString::fromLatin1(label.GetCap().c_str());
    label.setFont(ShrunkToFit(font(), cap, label.width() - Px(6), Px(6)));
}

void TfrmVMIRA::SelectListRow(int tag)
{
    const sSearchListDef* list = FindSearchList(listTab_, category_[listTab_ - 1]);
    ApplyChoice(list ? list->choose(sky_, tag) : sListChoice{}, tag);
}

// What choosing an object does, from a list or from the find box: its
// information and picture, then the chart turned to it.
void TfrmVMIRA::ApplyChoice(const sListChoice& c, int tag)
{
    using eMove = sListChoice::eMove;
    if (c.show)
        ShowObjInfo(*c.show);
    switch (c.move) {
    case eMove::ToObject:
        ObjectViewCentre(sky_, *c.show, view_.ra, view_.dec);
        break;
    case eMove::ToPoint:
        view_.ra = c.ra;
        view_.dec = c.dec;
        break;
    case eMove::Marks:
        ShowCheckedLists(tag);
        break;
    case eMove::None:
        break;
    }
    if (c.move != eMove::None)
        RedrawAtlas(1);
    ShowPointer(view_.ra, view_.dec);
}

void TfrmVMIRA::OpenFindBox()
{
    // The imported comets and minor planets are found by their names, given
    // once; the bodies rank by their magnitudes at the time shown.
    const TOrbitCatalogue* orbits = nullptr;
    if (!names_) {
        names_ = BuildObjectNameIndex(sky_.star.get(), sky_.nebula.get(), sky_.dir);
        orbits = sky_.orbits.get();
    }
    SetNameExtras(*names_, sky_.bodies.get(), orbits, sky_.clock.GetMJD());
    findMatches_.clear();
    findBox->Open(shpAtlas->geometry(), QApplication::focusWidget());
}

namespace {

const char* MatchKind(int kind)
{
    switch (kind) {
    case kNameStar: return "star";
    case kNameBody: return "body";
    case kNameDeepSky: return "deep sky";
    case kNameSatellite: return "satellite";
    case kNameComet: return "comet";
    case kNameMinorPlanet: return "minor planet";
    case kNameConstellation: return "constellation";
    default: return "";
    }
}

} // namespace

void TfrmVMIRA::ListFindMatches(const QString& text)
{
    findMatches_ = names_ ? names_->Find(text.toStdString(), TEntryBox::kMaxRows)
                          : std::vector<sNameMatch>{};
    std::vector<QString> rows;
    for (const sNameMatch& m : findMatches_) {
        QString row = QString::fromStdString(m.name);
        bool translated = !m.lang.empty();
        // A name no font here draws would be empty boxes: the English name
        // (or the designation) stands in for it.
        if (!plat::FontsDraw(row)) {
            const std::string& other = !m.common.empty() ? m.common : m.designation;
            if (!other.empty()) {
                row = QString::fromStdString(other);
                translated = false;
            }
        }
        if (translated && !m.common.empty())
            row += QStringLiteral(" (") + QString::fromStdString(m.common) + QStringLiteral(")");
        else if (!m.designation.empty() && QString::fromStdString(m.designation) != row)
            row += QStringLiteral("  ") + QString::fromStdString(m.designation);
        row += QStringLiteral("  ") + QString::fromLatin1(MatchKind(m.kind));
        if (std::isfinite(m.mag))
            row += QStringLiteral("  ") + QString::number(m.mag, 'f', 1) + QStringLiteral(" mag");
        if (std::isfinite(m.ra)) {
            double az = 0, alt = 0;
            double ra = 0, dec = 0;
            TMjd::Epoch(m.ra, m.dec, kJ2000, sky_.clock.GetMJD(), 0, 0, ra, dec);
            sky_.loc.AziAlt(sky_.clock.GetMJD(), ra, dec, az, alt);
            if (alt < 0)
                row += QStringLiteral("  below horizon");
        }
        rows.push_back(row);
    }
    findBox->SetRows(rows);
    findBox->SetMessage(!text.trimmed().isEmpty() && rows.empty() ? QStringLiteral("nothing found")
                                                                 : QString());
}

// A match is chosen as a list row is: an object shows its information and
// the chart turns to it; a constellation turns the chart to its figure.
bool TfrmVMIRA::TakeFindMatch(int row)
{
    if (row < 0 || row >= static_cast<int>(findMatches_.size()))
        return false;
    const sNameMatch m = findMatches_[static_cast<std::size_t>(row)];
    sListChoice c;
    if (const auto id = sObjectId::Of(m.kind, m.index)) {
        c.show = *id;
        c.move = sListChoice::eMove::ToObject;
    } else if (std::isfinite(m.ra)) {
        c.move = sListChoice::eMove::ToPoint;
        c.ra = m.ra;
        c.dec = m.dec;
    }
    ApplyChoice(c, 0);
    return true;
}

// The option groups checked in the list are the ones the chart shows; the
// chart turns to group `tag` when it is one of them.
void TfrmVMIRA::ShowCheckedLists(int tag)
{
    std::vector<int> shown;
    bool own = false;
    for (int r = 1; r <= grdSearch->GetMaxRow(); ++r) {
        if (IsChecked(grdSearch->GetTextA(r, 1))) {
            shown.push_back(grdSearch->GetTag(r));
            own = own || grdSearch->GetTag(r) == tag;
        }
    }
    shown.push_back(0);
    atlas_->SetMarkList(shown.data());
    double ra = 0, dec = 0;
    if (own && atlas_->GetOptPos(tag, &ra, &dec)) {
        view_.ra = ra;
        view_.dec = dec;
    }
}
