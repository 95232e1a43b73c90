#include "dialogs/object_picker.h"

#include "controls/selgrid.h"
#include "dialogs/look.h"
#include "platform/qt/vkeys.h"

#include <QTimer>

namespace {

constexpr int kWidth = 151;

} // namespace

TfrmSelObj::TfrmSelObj(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    FormCreate();
}

TfrmSelObj::~TfrmSelObj() = default;

void TfrmSelObj::FormCreate()
{
    look::PaintRedOnBlack(*this);
    grdSelObj = new TSelGrid(this);
    // The designed size: one row of the list, as wide as its two columns
    // of 65 and 45 pixels with room to spare.
    resize(kWidth, 14);
    grdSelObj->setGeometry(0, 0, kWidth, 14);
    ApplyUiScale();
    grdSelObj->SetMode(1); // the selection follows the mouse
    grdSelObj->SetTilEbl(false);
    grdSelObj->SetRep(30);
    grdSelObj->SetHCol(look::kMaroon);
    grdSelObj->SetGCol(look::kMaroon);
    grdSelObj->SetFCol(look::kRed);
    grdSelObj->SetTCol(look::kRed);
    grdSelObj->SetVCol(look::kRed);
    grdSelObj->SetSCol(look::kMaroon);
    grdSelObj->OnMouseUp = [this](QWidget* sender) { grdSelObjMouseUp(sender); };
    grdSelObj->OnKeyDown = [this](QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
        grdSelObjKeyDown(sender, key, shift);
    };
    result = 0;
}

void TfrmSelObj::ApplyUiScale()
{
    grdSelObj->setFont(look::Arial(8));
    grdSelObj->SetRowHei(ui::Px(14));
}

std::optional<sObjectId> TfrmSelObj::RowObject(int row) const
{
    if (row < 1 || row > grdSelObj->GetMaxRow())
        return std::nullopt;
    const int filled = grdSelObj->GetFillRow(row);
    if (filled < 1 || filled > static_cast<int>(ids_.size()))
        return std::nullopt;
    return ids_[static_cast<std::size_t>(filled - 1)];
}

void TfrmSelObj::showEvent(QShowEvent* e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TfrmSelObj::FormShow()
{
    open_ = true;
    grdSelObj->resize(grdSelObj->width(), grdSelObj->GetRowHei() * grdSelObj->GetMaxRow());
    // Column 0 sorts by tag. From the grid's sort state (column 0, no
    // direction or ascending) the first call sorts descending and the second
    // ascending: the list always opens brightest first.
    grdSelObj->RowSort(0);
    grdSelObj->RowSort(0);
    grdSelObj->SetSelRow(1);
    result = 0;
    grdSelObj->setFocus(Qt::PopupFocusReason);
}

void TfrmSelObj::grdSelObjMouseUp(QWidget*)
{
    result = grdSelObj->GetLastButton() == 1 ? 0 : grdSelObj->GetSelRow();
    close();
}

void TfrmSelObj::grdSelObjKeyDown(QWidget*, int& key, Qt::KeyboardModifiers)
{
    // The popup holds the keyboard while it is open: Escape lets go of it
    // without a pick.
    if (key == vk::Escape)
        close();
}

void TfrmSelObj::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    grdSelObj->resize(width(), grdSelObj->height());
}

void TfrmSelObj::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (!open_)
        return;
    open_ = false;
    // A click elsewhere can end the showing in the middle of a drag.
    grdSelObj->AutoScrollTimer()->stop();
    if (onClosed)
        onClosed();
}
