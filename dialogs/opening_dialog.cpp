/*
 * Runs the opening dialog that picks the observing place from TSysinfo's list. The grid holds one
 * row per place, tagged with its place number, and the Add, Edit and Delete buttons work through
 * the location editor and the message box that SetDialogs supplies. Each showing rereads the
 * system info and rebuilds the list; the controls are made anew when the user scale has changed,
 * and the first showing selects the place used last. OK, or Return in the grid, selects the place
 * and stores it as the last one: the first time it calls firstOk and hides the dialog, later it
 * accepts. ChoosePlace makes the same choice without the dialog.
 */
#include "dialogs/opening_dialog.h"

#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "dialogs/location_editor.h"
#include "dialogs/look.h"
#include "dialogs/message_box.h"
#include "platform/qt/vkeys.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr int kTitleW = 400, kTitleH = 110;
constexpr int kMargin = 10;
constexpr int kGridW = 300, kRowHeight = 16, kGridRows = 12;
constexpr int kButtonW = 80, kButtonH = 22, kButtonGap = 8;

using ui::Px;

// Copies the editor's fields into an sPlace; SetEditorPlace copies the other way. Add and Edit
// read the editor only after it closes confirmed.
sPlace EditorPlace(const TfrmLocation& e)
{
    sPlace p;
    p.name = e.locName;
    p.lng = e.longitude;
    p.lat = e.latitude;
    p.height = e.seaLevel;
    p.zone = e.timeZone;
    p.summer = e.summer;
    p.tz = e.zoneName;
    return p;
}

void SetEditorPlace(TfrmLocation& e, const sPlace& p)
{
    e.locName = p.name;
    e.longitude = p.lng;
    e.latitude = p.lat;
    e.seaLevel = p.height;
    e.timeZone = p.zone;
    e.summer = p.summer;
    e.zoneName = p.tz;
}

} // namespace

TfrmVmOpen::TfrmVmOpen(TSysinfo& sys, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), sys_(sys)
{
    setWindowTitle(QStringLiteral("Orvane III"));
    look::PaintRedOnBlack(*this);
    BuildControls();
}

void TfrmVmOpen::BuildControls()
{
    builtPercent_ = ui::Percent();
    Image1 = new QLabel(this);
    Image1->setGeometry(Px(QRect(kMargin, kMargin, kTitleW, kTitleH)));
    // The title picture is stretched to the label except at ui::kPercentMin.
    Image1->setScaledContents(builtPercent_ != ui::kPercentMin);

    const int top = kMargin + kTitleH + kMargin;
    grdLocation = new TSelGrid(this);
    grdLocation->setGeometry(Px(QRect(kMargin, top, kGridW, kRowHeight * kGridRows + 2)));
    grdLocation->setFont(look::Arial(9));
    grdLocation->SetCharset(128);
    grdLocation->SetRowHei(Px(kRowHeight));
    grdLocation->SetTilEbl(true);
    grdLocation->SetSrtEn(false);
    grdLocation->SetBCol(look::kBlack);
    grdLocation->SetHCol(look::kDarkRed);
    grdLocation->SetGCol(look::kMaroon);
    grdLocation->SetFCol(look::kRed);
    grdLocation->SetTCol(look::kRed);
    grdLocation->SetSCol(look::kMaroon);
    grdLocation->SetVCol(look::kRed);
    // Return in the grid acts like OK.
    grdLocation->OnKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == vk::Return)
            Ok();
    };

    const QFont bf = look::Arial(8);
    // The buttons line up with the title's right edge, starting at the grid top; each one is
    // kButtonH + kButtonGap = 30 below the last, so y = 130, 160, 190 and 220 design pixels.
    const int bx = kMargin + kTitleW - kButtonW;
    int by = top;
    auto button = [&](TFrameLabel*& b, const char* caption, std::function<void()> action) {
        b = new TFrameLabel(this);
        look::StyleButton(*b, caption, bf, Px(kButtonW), Px(kButtonH));
        b->move(Px(bx), Px(by));
        by += kButtonH + kButtonGap;
        b->OnMouseDown = [action](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { action(); };
    };
    button(flbAdd, "Add", [this] { Add(); });
    button(flbEdit, "Edit", [this] { Edit(); });
    button(flbDelete, "Delete", [this] { Delete(); });
    // OK acts on a press of any mouse button.
    button(flbOk, "OK", [this] { Ok(); });

    // 10 + 400 + 10 = 420 wide and 130 + 192 + 2 + 10 = 334 high, in design pixels.
    setFixedSize(Px(QSize(kMargin + kTitleW + kMargin, top + kRowHeight * kGridRows + 2 + kMargin)));
}

TfrmVmOpen::~TfrmVmOpen() = default;

void TfrmVmOpen::SetDialogs(TfrmVmMes* mes, TfrmLocation* location)
{
    mes_ = mes;
    location_ = location;
}

// ---------------------------------------------------------------- showing

void TfrmVmOpen::showEvent(QShowEvent* e)
{
    // Made at another user scale: made anew at this one, on the same row.
    if (builtPercent_ != ui::Percent()) {
        // The selected row is saved before the rebuild and restored, clamped, in FormShow.
        keepRow_ = grdLocation->GetSelRow();
        look::DeleteChildWidgets(*this);
        BuildControls();
    }
    FormShow();
    QDialog::showEvent(e);
}

void TfrmVmOpen::FormShow()
{
    // Rereading on each showing makes the list show the stored places as they are now.
    sys_.ReadSysinfo();
    RebuildList();
    if (keepRow_ > 0) {
        grdLocation->SetSelRow(std::clamp(keepRow_, 1, std::max(grdLocation->GetMaxRow(), 1)));
        keepRow_ = 0;
    }
    // The first showing starts on the place used last.
    if (firstShowing_) {
        // The stored last place is used only when it lies within 1..PlaceCount.
        const int last = sys_.Settings().LastPlace();
        if (last >= 1 && last <= sys_.PlaceCount())
            grdLocation->SetSelRow(last);
    }
    ReportSettings();
    QPixmap title(QStringLiteral(":/MAINTITLEE"));
    Image1->setPixmap(title);
    grdLocation->setFocus(Qt::OtherFocusReason);
}

void TfrmVmOpen::RebuildList()
{
    const int n = sys_.PlaceCount();
    grdLocation->SetMaxCol(1);
    grdLocation->SetMaxRow(n);
    grdLocation->Clear();
    grdLocation->SetColWidth(0, 0);
    // Column 0 is hidden with a zero width, and column 1 takes the grid's whole width.
    grdLocation->SetColWidth(1, grdLocation->width());
    grdLocation->SetTextA(0, 1, "Location");
    for (int k = 1; k <= n; ++k) {
        grdLocation->SetTextA(k, 1, sys_.GetPlace(k).name);
        // The tag holds the place number; SelectedPlace reads it back.
        grdLocation->SetTag(k, k);
    }
    // After a delete of the last rows the selection stays on a row that
    // is still listed.
    grdLocation->SetSelRow(std::clamp(grdLocation->GetSelRow(), 1, std::max(n, 1)));
}

void TfrmVmOpen::ShowSetting()
{
    // Returns when OK accepts or the window frame closes the dialog.
    exec();
}

void TfrmVmOpen::reject()
{
    // Escape does not close the dialog; its window frame does.
    if (closing_)
        QDialog::reject();
}

void TfrmVmOpen::closeEvent(QCloseEvent* e)
{
    // closing_ is set around the base closeEvent, so the reject it makes goes through, while
    // Escape calls reject with closing_ false and is ignored.
    closing_ = true;
    QDialog::closeEvent(e);
    closing_ = false;
    // Fires only when the window is closed during the first showing, that is before any OK.
    if (e->isAccepted() && firstShowing_ && closedFirst)
        closedFirst();
}

int TfrmVmOpen::SelectedPlace() const
{
    // Returns 0 for a selection outside the rows or a tag that is not a valid place.
    const int row = grdLocation->GetSelRow();
    if (row < 1 || row > grdLocation->GetMaxRow())
        return 0;
    const int k = grdLocation->GetTag(row);
    return k >= 1 && k <= sys_.PlaceCount() ? k : 0;
}

// ---------------------------------------------------------------- buttons

void TfrmVmOpen::Add()
{
    if (sys_.PlaceCount() >= TSysinfo::kMaxPlaces) {
        if (mes_)
            mes_->Show(QStringLiteral("Can not add"), TfrmVmMes::kOk);
        return;
    }
    if (!location_)
        return;
    // Mode 1 is used for Add and mode 2 for Edit.
    location_->editMode = 1;
    look::ExecFor(*location_);
    if (!location_->confirmed)
        return;
    const sPlace p = EditorPlace(*location_);
    // If AddPlace refuses the place, the grid is left as it was.
    if (!sys_.AddPlace(p))
        return;
    // The new place becomes the last row, tagged with its number and selected.
    const int n = sys_.PlaceCount();
    grdLocation->SetMaxRow(n);
    grdLocation->SetTextA(n, 1, sys_.GetPlace(n).name);
    grdLocation->SetTag(n, n);
    grdLocation->SetSelRow(n);
}

void TfrmVmOpen::Edit()
{
    const int k = SelectedPlace();
    if (sys_.PlaceCount() <= 0 || k == 0 || !location_)
        return;
    SetEditorPlace(*location_, sys_.GetPlace(k));
    location_->editMode = 2;
    look::ExecFor(*location_);
    if (!location_->confirmed)
        return;
    const sPlace q = EditorPlace(*location_);
    // Row k's text and place k are both replaced.
    grdLocation->SetTextA(k, 1, q.name);
    sys_.ReplacePlace(k, q);
}

void TfrmVmOpen::Delete()
{
    const int k = SelectedPlace();
    if (sys_.PlaceCount() <= 0 || k == 0)
        return;
    // Without a message box there is no confirmation, so nothing is deleted.
    if (!mes_ || mes_->Show(QStringLiteral("Delete Ok?"), TfrmVmMes::kYesNo) != TfrmVmMes::mrYes)
        return;
    sys_.DeletePlace(k);
    // Rebuilding renumbers the rows and their tags after the removal.
    RebuildList();
}

// A damaged side file or one that cannot be written is told once, in the
// program's message box, after the dialog has been shown.
void TfrmVmOpen::ReportSettings()
{
    const std::string text = sys_.Settings().TakeMessage();
    if (text.empty())
        return;
    qWarning("%s", text.c_str());
    if (mes_)
        QTimer::singleShot(0, this, [this, text] {
            mes_->Show(QString::fromStdString(text), TfrmVmMes::kOk);
        });
}

void TfrmVmOpen::Ok()
{
    const int k = SelectedPlace();
    // OK does nothing with no rows or no valid selection.
    if (grdLocation->GetMaxRow() <= 0 || k == 0)
        return;
    sys_.SelectPlace(k);
    sys_.Settings().SetLastPlace(k);
    ReportSettings();
    if (firstShowing_) {
        // firstShowing_ is cleared before firstOk runs, and the dialog is only hidden; later
        // showings end through accept.
        firstShowing_ = false;
        if (firstOk)
            firstOk();
        hide();
    } else {
        accept();
    }
}

bool TfrmVmOpen::ChoosePlace(int k)
{
    sys_.ReadSysinfo();
    // A number outside 1..PlaceCount is refused with false and leaves everything unchanged.
    if (k < 1 || k > sys_.PlaceCount())
        return false;
    sys_.SelectPlace(k);
    sys_.Settings().SetLastPlace(k);
    // A later showing (F3) starts on the place chosen, as after an OK.
    RebuildList();
    grdLocation->SetSelRow(k);
    // Counts as the first OK, so a later close does not call closedFirst.
    firstShowing_ = false;
    if (firstOk)
        firstOk();
    return true;
}
