// The pointer over the charts of the planetarium window: the readouts under
// the pointer, re-centring by click, the object picker of a right click,
// zooming (buttons, keys, wheel), the object picture and Moon clicks, and
// the navigation dialog.
#include "window/mainwindow.h"

#include "session/chart_pointer.h"
#include "session/search_lists.h"
#include "platform/constants.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/navigation.h"
#include "dialogs/object_picker.h"
#include "planisphere/hayami.h"
#include "platform/qt/night_cursor.h"
#include "platform/qt/vkeys.h"
#include "platform/textconv.h"
#include "render/atlas.h"

#include <QLabel>

#include <cstdlib>

namespace {
constexpr int kWheelStep = 120; // one notch of a mouse wheel
constexpr int kPickerWidth = 151;
constexpr int kAlignRight = 1;

QString Western(const std::string& s)
{
    return QString::fromStdString(plat::Cp1252ToUtf8(s));
}
} // namespace

void TfrmVMIRA::ConnectPointer()
{
    shpAtlas->OnMouseDown = [this](QWidget*, Qt::MouseButton b, Qt::KeyboardModifiers, int x,
                                   int y) {
        SetFocusArea(5);
        if (b != Qt::LeftButton)
            return;
        double ra = 0, dec = 0;
        atlas_->GetPosition(1, x, y, view_.ra, view_.dec, &ra, &dec);
        view_.ra = ra;
        view_.dec = dec;
        RedrawAtlas(1);
    };
    shpAtlas->OnMouseMove = [this](QWidget*, Qt::MouseButtons, Qt::KeyboardModifiers, int x,
                                   int y) { ReadAtlas(x, y); };
    shpAtlas->OnMouseUp = [this](QWidget*, Qt::MouseButton b, Qt::KeyboardModifiers, int x,
                                 int y) {
        if (b == Qt::RightButton)
            PickNear(x, y);
    };
    shpAtlas->installEventFilter(this); // the wheel

    shpHayami->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int x,
                                    int y) {
        double ra = 0, dec = 0;
        if (!hayami_->GetPosition(x, y, dec, ra))
            return;
        view_.ra = ra;
        view_.dec = dec;
        RedrawAtlas(1);
        ShowPointer(view_.ra, view_.dec);
    };
    shpHayami->OnMouseMove = [this](QWidget*, Qt::MouseButtons, Qt::KeyboardModifiers, int x,
                                    int y) { ReadHayami(x, y); };
    // The mark lets the pointer through to the planisphere beneath, so
    // moves and clicks over it act on the disc at the same place.
    shpPointer->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto zoom = [this](bool in) {
        return [this, in](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            SetFocusArea(5);
            in ? ZoomIn() : ZoomOut();
        };
    };
    labZoomIn->OnMouseDown = zoom(true);
    shpZoomIn->OnMouseDown = zoom(true);
    labZoomOut->OnMouseDown = zoom(false);
    shpZoomOut->OnMouseDown = zoom(false);
    labNavi->OnMouseUp = [this](QWidget*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        if (b == Qt::LeftButton)
            OpenNavi();
    };
    shpObjInfo->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                     int) { CentreOnShown(); };
    imgMoon->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        MoonClick();
    };

    picker_ = new TfrmSelObj(this);
    picker_->onClosed = [this] { FormActivate(); };
}

void TfrmVMIRA::ReadHayami(int x, int y)
{
    const double r = shpHayami->width() / 2.0;
    const double dx = x - r, dy = y - shpHayami->height() / 2.0;
    if (dx * dx + dy * dy > r * r) {
        shpHayami->unsetCursor();
        return;
    }
    shpHayami->setCursor(plat::NightCrossCursor());
    double ra = 0, dec = 0;
    if (!hayami_->GetPosition(x, y, dec, ra))
        return;
    // The disc shows the sky of date; its right ascension and declination
    // are read out for J2000.0, as over the atlas.
    double ra2000 = 0, dec2000 = 0;
    mjd_.Epoch(ra, dec, kJ2000, 0, 0, ra2000, dec2000);
    ShowReadouts(ra2000, dec2000, ra, dec, false);
}

void TfrmVMIRA::ReadAtlas(int x, int y)
{
    double ra = 0, dec = 0;
    atlas_->GetPosition(1, x, y, view_.ra, view_.dec, &ra, &dec);
    ShowReadouts(ra, dec, ra, dec, true);
    ShowPointer(ra, dec);
}

// The four readouts of a sky position: right ascension and declination
// for J2000.0, azimuth and altitude worked from (horRa, horDec) (over the
// planisphere its position of date, over the atlas the chart's own); the
// altitude with refraction over the atlas, without it over the planisphere.
void TfrmVMIRA::ShowReadouts(double ra2000, double dec2000, double horRa, double horDec,
                             bool refracted)
{
    labRa->setText(Western(pointer::RaText(ra2000)));
    labDc->setText(Western(pointer::DecText(dec2000)));
    double az = 0, alt = 0;
    location_.AziAlt(mjd_.GetMJD(), horRa, horDec, az, alt);
    if (refracted)
        alt = location_.Refract(alt);
    labAzi->setText(Western(pointer::AngleText("AZI:", az)));
    labAlt->setText(Western(pointer::AngleText("ALT:", alt)));
}

void TfrmVMIRA::ZoomIn()
{
    const int s = pointer::ZoomInScale(view_.scale);
    if (s == view_.scale)
        return;
    view_.scale = s;
    RedrawAtlas(1);
}

void TfrmVMIRA::ZoomOut()
{
    const int s = pointer::ZoomOutScale(view_.scale);
    if (s == view_.scale)
        return;
    view_.scale = s;
    RedrawAtlas(1);
}

// Every 120 units of wheel angle make one step, as Page Up or Page Down
// does; a touchpad's many small deltas add up to the same steps. Turning
// the other way starts a new sum.
void TfrmVMIRA::AtlasWheel(int delta)
{
    if ((delta > 0 && wheelAcc_ < 0) || (delta < 0 && wheelAcc_ > 0))
        wheelAcc_ = 0;
    wheelAcc_ += delta;
    while (std::abs(wheelAcc_) >= kWheelStep) {
        const bool in = wheelAcc_ > 0;
        wheelAcc_ += in ? -kWheelStep : kWheelStep;
        AtlasKeyDown(in ? vk::Prior : vk::Next, Qt::NoModifier);
    }
}

void TfrmVMIRA::PickNear(int x, int y)
{
    TSelGrid& g = *picker_->grdSelObj;
    g.SetMaxCol(4);
    g.Clear();
    // The name column takes what the magnitude column leaves of the
    // picker's width, so the two columns fill the list to its frame.
    constexpr int kMagWidth = 45;
    const int widths[5] = {0, kPickerWidth - 1 - kMagWidth, kMagWidth, 0, 0};
    for (int c = 0; c <= 4; ++c)
        g.SetColWidth(c, widths[c]);
    g.SetSortIndex(1, 0);
    g.SetCharset(0); // Western; the picker was made with Arial 8 pt

    TAtlas::sHitEntry hits[TAtlas::kMaxHits + 1];
    const int n = atlas_->HitTest(2, x, y, hits);
    if (n <= 0)
        return;
    std::vector<pointer::sHit> list;
    for (int i = 1; i <= n; ++i)
        list.push_back({hits[i].kind, hits[i].index});
    pointer::sPickSources src;
    src.star = star_.get();
    src.nebula = nebula_.get();
    src.cons = &cons_;
    src.bodies = &bodies_;
    src.mjd = mjd_.GetMJD();
    const std::vector<pointer::sPickRow> rows = pointer::BuildPickRows(list, src);
    if (rows.empty())
        return;
    const int count = static_cast<int>(rows.size());
    g.SetMaxRow(count);
    g.SetAlign(-1, 2, kAlignRight);
    for (int r = 1; r <= count; ++r) {
        const pointer::sPickRow& row = rows[static_cast<std::size_t>(r - 1)];
        g.SetTextA(r, 1, row.name);
        g.SetTextA(r, 2, row.mag);
        g.SetTextA(r, 3, std::to_string(row.type));
        g.SetTextA(r, 4, std::to_string(row.index));
        g.SetTag(r, row.tag);
    }

    // Beside the click (5 right, 22 below), inside the chart frame and the
    // window where it fits. Measured from the window's inside: frames differ
    // between desktops.
    const int pw = kPickerWidth;
    const int ph = g.GetRowHei() * count;
    picker_->resize(pw, ph); // the list follows the picker's width
    const QRect win(mapToGlobal(QPoint(0, 0)), size());
    const int x0 = win.x() + shpAtlas->x() + x + 5;
    const int y0 = win.y() + shpAtlas->y() + y + 22;
    const int left = x0 + pw < win.x() + shpAtlas->x() + shpAtlas->width() ? x0 : x0 - pw;
    int top = y0 + ph < win.y() + win.height() ? y0 : y0 - ph;
    if (top < 0)
        top = 0;
    picker_->move(left, top);
    picker_->show();
}

void TfrmVMIRA::FormActivate()
{
    if (!picker_ || picker_->result == 0)
        return;
    const int row = picker_->result;
    picker_->result = 0;
    const int type = std::atoi(picker_->grdSelObj->GetTextA(row, 3).c_str());
    const int index = std::atoi(picker_->grdSelObj->GetTextA(row, 4).c_str());
    ShowObjInfo(type, index);
}

void TfrmVMIRA::CentreOnShown()
{
    switch (shownType_) {
    case 2:
        if (shownIndex_ >= 0 && shownIndex_ < star_->count) {
            ShowObjInfo(2, shownIndex_);
            const sCatStar s = star_->Record(shownIndex_);
            view_.ra = s.ra;
            view_.dec = s.dec;
        }
        break;
    case 3:
        ShowObjInfo(3, shownIndex_);
        BodyViewCentre(bodies_, mjd_, location_, shownIndex_, view_.ra, view_.dec);
        break;
    case 4:
        if (shownIndex_ >= 0 && shownIndex_ < nebula_->count) {
            ShowObjInfo(4, shownIndex_);
            const sCatNebula r = nebula_->Record(shownIndex_);
            view_.ra = r.ra;
            view_.dec = r.dec;
        }
        break;
    case 5:
        BodyViewCentre(bodies_, mjd_, location_, BODY_JUPITER, view_.ra, view_.dec);
        break;
    default:
        break;
    }
    RedrawAtlas(1);
    ShowPointer(view_.ra, view_.dec);
}

void TfrmVMIRA::MoonClick()
{
    ShowObjInfo(3, BODY_MOON);
    BodyViewCentre(bodies_, mjd_, location_, BODY_MOON, view_.ra, view_.dec);
    RedrawAtlas(1);
    ShowPointer(view_.ra, view_.dec);
}

void TfrmVMIRA::OpenNavi()
{
    if (autoDrive_ == 0) {
        ShowMessage("Only AutoDrive Mode([NOW]Button)", 2);
        return;
    }
    if (naviName_.empty()) {
        ShowMessage("Select a Object", 2);
        return;
    }
    if (!navi_) {
        navi_ = new TfrmVadeli(mes_, this);
        navi_->SetLocation(&location_);
        navi_->mainMjd = [this] { return mjd_.GetMJD(); };
    }
    navi_->nowUtc = nowUtc;
    navi_->SetTarget(naviRa_, naviDec_, naviName_);
    navi_->SetNow(mjd_.GetMJD());
    navi_->ShowNavi();
}
