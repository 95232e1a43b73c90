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
#include "controls/ui_scale.h"
#include "dialogs/navigation.h"
#include "dialogs/object_picker.h"
#include "planisphere/hayami.h"
#include "platform/qt/night_cursor.h"
#include "platform/qt/vkeys.h"
#include "platform/textconv.h"
#include "render/atlas.h"

#include <QLabel>

#include <cstdlib>
#include <optional>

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
        atlas_->GetPosition(1, DevicePx(x), DevicePx(y), view_.ra, view_.dec, &ra, &dec);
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
        if (!hayami_->GetPosition(DevicePx(x), DevicePx(y), dec, ra))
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
    if (!hayami_->GetPosition(DevicePx(x), DevicePx(y), dec, ra))
        return;
    // The disc shows the sky of date; its right ascension and declination
    // are read out for J2000.0, as over the atlas.
    double ra2000 = 0, dec2000 = 0;
    sky_.clock.Epoch(ra, dec, kJ2000, 0, 0, ra2000, dec2000);
    ShowReadouts(ra2000, dec2000, ra, dec, false);
}

void TfrmVMIRA::ReadAtlas(int x, int y)
{
    double ra = 0, dec = 0;
    atlas_->GetPosition(1, DevicePx(x), DevicePx(y), view_.ra, view_.dec, &ra, &dec);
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
    sky_.loc.AziAlt(sky_.clock.GetMJD(), horRa, horDec, az, alt);
    if (refracted)
        alt = sky_.loc.Refract(alt);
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
        DispatchKey(kKeyAtlas, in ? vk::Prior : vk::Next, Qt::NoModifier);
    }
}

void TfrmVMIRA::PickNear(int x, int y)
{
    picker_->ApplyUiScale();
    TSelGrid& g = *picker_->grdSelObj;
    g.SetMaxCol(2);
    g.Clear();
    // The name column takes what the magnitude column leaves of the
    // picker's width, so the two columns fill the list to its frame.
    constexpr int kMagWidth = 45;
    const int widths[3] = {0, Px(kPickerWidth) - ui::LinePx() - Px(kMagWidth), Px(kMagWidth)};
    for (int c = 0; c <= 2; ++c)
        g.SetColWidth(c, widths[c]);
    g.SetSortIndex(1, 0);
    g.SetCharset(0); // Western; the picker was made with Arial 8 pt

    TAtlas::sHitEntry hits[TAtlas::kMaxHits + 1];
    const int n = atlas_->HitTest(2, DevicePx(x), DevicePx(y), hits);
    if (n <= 0)
        return;
    const std::vector<sObjectId> list(hits + 1, hits + 1 + n);
    const std::vector<pointer::sPickRow> rows = pointer::BuildPickRows(list, sky_);
    if (rows.empty())
        return;
    const int count = static_cast<int>(rows.size());
    g.SetMaxRow(count);
    g.SetAlign(-1, 2, kAlignRight);
    std::vector<sObjectId> ids;
    for (int r = 1; r <= count; ++r) {
        const pointer::sPickRow& row = rows[static_cast<std::size_t>(r - 1)];
        g.SetTextA(r, 1, row.name);
        g.SetTextA(r, 2, row.mag);
        g.SetTag(r, row.tag);
        ids.push_back(row.id);
    }
    picker_->SetObjects(std::move(ids));

    // Beside the click (5 right, 22 below), inside the chart frame and the
    // window where it fits. Measured from the window's inside: frames differ
    // between desktops.
    const int pw = Px(kPickerWidth);
    const int ph = g.GetRowHei() * count;
    picker_->resize(pw, ph); // the list follows the picker's width
    const QRect win(mapToGlobal(QPoint(0, 0)), size());
    const int x0 = win.x() + shpAtlas->x() + x + Px(5);
    const int y0 = win.y() + shpAtlas->y() + y + Px(22);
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
    const std::optional<sObjectId> id = picker_->RowObject(picker_->result);
    picker_->result = 0;
    if (id)
        ShowObjInfo(*id);
}

void TfrmVMIRA::CentreOnShown()
{
    const sObjectId id = shownId_;
    double ra = 0, dec = 0;
    switch (id.kind) {
    case eObjKind::Star:
    case eObjKind::DeepSky:
    case eObjKind::Comet:
    case eObjKind::MinorPlanet:
        if (ObjectViewCentre(sky_, id, ra, dec)) {
            ShowObjInfo(id);
            view_.ra = ra;
            view_.dec = dec;
        }
        break;
    case eObjKind::Body:
        ShowObjInfo(id);
        BodyViewCentre(sky_, id.index, view_.ra, view_.dec);
        break;
    case eObjKind::Satellite:
        // The satellites' picture is Jupiter's: the chart goes to Jupiter.
        BodyViewCentre(sky_, BODY_JUPITER, view_.ra, view_.dec);
        break;
    default:
        break;
    }
    RedrawAtlas(1);
    ShowPointer(view_.ra, view_.dec);
}

void TfrmVMIRA::MoonClick()
{
    ShowObjInfo(sObjectId{eObjKind::Body, BODY_MOON});
    BodyViewCentre(sky_, BODY_MOON, view_.ra, view_.dec);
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
        navi_->SetLocation(&sky_.loc);
        navi_->mainMjd = [this] { return sky_.clock.GetMJD(); };
    }
    navi_->nowUtc = nowUtc;
    navi_->SetTarget(naviRa_, naviDec_, naviName_);
    navi_->SetNow(sky_.clock.GetMJD());
    navi_->ShowNavi();
}
