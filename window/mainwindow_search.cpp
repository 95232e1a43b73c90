// The search panel of the planetarium window: four tabs of up to nine
// categories, the list of the chosen category in grdSearch with its scroll
// bar, each list's remembered sort and selection, and what choosing a row
// does to the chart and the information text.
#include "window/mainwindow.h"

#include "session/search_lists.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "controls/flatscroll.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "platform/qt/vkeys.h"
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
    grdSearch->OnKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers mods) {
        grdSearchKeyDown(key, mods);
    };
    grdSearch->OnChange = [this](QWidget*) { flsSch->SetValue(grdSearch->GetDspTop()); };
    grdSearch->OnResize = [this](QWidget*) { flsSch->SetPS(grdSearch->GetPs()); };
    flsSch->OnChange = [this](QWidget*) { grdSearch->SetDspTop(flsSch->GetValue()); };
}

void TfrmVMIRA::SelectSelectedRow()
{
    if (grdSearch->GetMaxRow() > 0)
        SelectListRow(grdSearch->GetTag(grdSearch->GetSelRow()));
}

void TfrmVMIRA::grdSearchKeyDown(int key, Qt::KeyboardModifiers mods)
{
    const int cat = category_[listTab_ - 1];
    switch (key) {
    case vk::Return:
        SelectSelectedRow();
        break;
    case vk::Left:
        if (cat >= 2)
            SetList(listTab_, cat - 1);
        break;
    case vk::Right:
        if (cat <= 8)
            SetList(listTab_, cat + 1);
        break;
    case vk::Add:
    case vk::OemPlus:
        if (PlainKey(mods) && listTab_ <= 3)
            SetTab(listTab_ + 1);
        break;
    case vk::Subtract:
    case vk::OemMinus:
        if (PlainKey(mods) && listTab_ >= 2)
            SetTab(listTab_ - 1);
        break;
    default:
        break;
    }
}

void TfrmVMIRA::SetTab(int tab)
{
    if (tab < 1 || tab > 4)
        return;
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i == tab - 1;
        labTab[i]->resize(labTab[i]->width(), chosen ? 14 : 13);
        labTab[i]->SetFontColor(chosen ? kRed : kBlack);
    }
    shpTabDsp->move(kTabLineX[tab - 1], shpTabDsp->y());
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
    const sSearchSources src{star_.get(), nebula_.get(), &cons_, &optNames_};
    const bool built = BuildSearchList(src, tab, category, list);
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
        g.SetColWidth(c, l.width[c - 1]);
    if (!l.sortByText1)
        g.SetSortIndex(1, 0);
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
    // fits inside the frame, instead of losing its first and last letters.
    const QString cap = QString::fromLatin1(label.GetCap().c_str());
    label.setFont(ShrunkToFit(font(), cap, label.width() - 4, 6));
}

void TfrmVMIRA::SelectListRow(int tag)
{
    const int cat = category_[listTab_ - 1];
    bool moved = true;
    if (listTab_ == 1 && cat == 1) {
        int type = 0, index = 0;
        if (BodyRowIdentity(tag, type, index)) {
            ShowObjInfo(type, index);
            BodyViewCentre(bodies_, mjd_, location_, index, view_.ra, view_.dec);
        } else {
            moved = false;
        }
    } else if (listTab_ == 2 || listTab_ == 3) {
        const int rec = listTab_ == 2 && cat == 1 ? MessierRecord(*nebula_, tag) : tag;
        if (rec >= 0 && rec < nebula_->count) {
            ShowObjInfo(4, rec);
            const sCatNebula r = nebula_->Record(rec);
            view_.ra = r.ra;
            view_.dec = r.dec;
        } else {
            moved = false;
        }
    } else if (listTab_ == 4 && cat == 1) {
        if (tag >= 1 && tag < TConstellation::kEntries) {
            view_.ra = cons_.labelRa[tag];
            view_.dec = cons_.labelDec[tag];
        } else {
            moved = false;
        }
    } else if (listTab_ == 4 && cat == 2) {
        if (tag >= 0 && tag < star_->namedCount && tag < TStar::kNamed) {
            const int rec = star_->index[tag];
            if (rec >= 0 && rec < star_->count)
                ShowObjInfo(2, rec);
            view_.ra = star_->ra[tag];
            view_.dec = star_->dec[tag];
        } else {
            moved = false;
        }
    } else if (listTab_ == 4 && cat == 3) {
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
    } else {
        moved = false;
    }
    if (moved)
        RedrawAtlas(1);
    ShowPointer(view_.ra, view_.dec);
}
