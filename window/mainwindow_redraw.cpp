// The redraw cycle of the planetarium window: the place, the atlas with the
// history of views, the planisphere with the pointer mark, the Moon's phase,
// the object picture, full screen and the place dialog.
#include "window/mainwindow.h"

#include "render/moon_phase.h"
#include "render/object_picture.h"
#include "controls/framelabel.h"
#include "controls/shape.h"
#include "planisphere/hayami.h"
#include "platform/qt/image.h"
#include "platform/textconv.h"
#include "render/atlas.h"
#include "session/option_file.h"
#include "ephem/bodyset.h"

#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <cmath>

void TfrmVMIRA::ApplyPlace()
{
    const sPlace& p = sys_.selected;
    sky_.SetPlace(p);
    FollowZoneAt(sky_.clock.GetMJD());
    hayami_->SetLng(p.lng);
    hayami_->SetLat(p.lat);
    atlas_->SetLng(p.lng);
    atlas_->SetLat(p.lat);
}

void TfrmVMIRA::SetView(double ra, double dec, int scale)
{
    view_.ra = ra;
    view_.dec = dec;
    view_.scale = scale;
}

// The surface was made for the largest chart the primary screen allows; a
// chart frame that grows past it (a larger second monitor) gets a larger
// surface instead of being cut.
void TfrmVMIRA::EnsureAtlasSurface(int w, int h)
{
    constexpr int kLargest = 16384; // the largest surface TDIB makes
    TDIB& dib = atlas_->dib;
    w = std::min(w, kLargest);
    h = std::min(h, kLargest);
    if (w <= dib.width && h <= dib.height)
        return;
    const int nw = std::max(w, dib.width), nh = std::max(h, dib.height);
    if (dib.Create(nw, nh)) {
        atlas_->surfW = nw;
        atlas_->surfH = nh;
    }
}

int TfrmVMIRA::DevicePx(int v) const
{
    return dpr_ == 1 ? v : static_cast<int>(std::lround(v * dpr_));
}

// The charts are drawn at the screen's ratio times the user scale; the
// user scale is first held to what the screen allows.
void TfrmVMIRA::ApplyPixelRatio(double ratio)
{
    if (!(ratio >= 1 && ratio <= TAtlas::kMaxRatio))
        ratio = 1; // a ratio below 1 draws at the design size
    dpr_ = ratio;
    if (scalePercent_ > LargestUiScale()) {
        scalePercent_ = LargestUiScale();
        ApplyUiScale();
        return;
    }
    ratio_ = dpr_ * scalePercent_ / 100.0;
    atlas_->SetRatio(ratio_);
    hayami_->SetRatio(ratio_);
    TDIB& hay = hayami_->dib;
    const int hw = DevicePx(shpHayami->width()), hh = DevicePx(shpHayami->height());
    if (hay.width != hw || hay.height != hh)
        hay.Create(hw, hh);
    const int ow = DevicePx(shpObjInfo->width()), oh = DevicePx(shpObjInfo->height());
    if (objPic_.width != ow || objPic_.height != oh)
        objPic_.Create(ow, oh);
}

void TfrmVMIRA::ScreenRatioChanged(double ratio)
{
    const double before = ratio_;
    const int scaleBefore = scalePercent_;
    ApplyPixelRatio(ratio);
    if (!shown_ || ratio_ == before)
        return;
    // A scale held to a smaller screen lays the lists out anew.
    if (scalePercent_ != scaleBefore)
        SetTab(listTab_);
    RedrawHayami();
    RedrawAtlas(0);
    DrawMoon();
    RedrawObjPicture();
}

// The drawn part of the atlas surface as a true-colour image for painting.
void TfrmVMIRA::CopyAtlasToScreen()
{
    const TDIB& dib = atlas_->dib;
    const int w = atlas_->width, h = atlas_->height;
    if (!dib.bits || w <= 0 || h <= 0) {
        atlasImage_ = QImage();
        return;
    }
    if (atlasImage_.width() != w || atlasImage_.height() != h)
        atlasImage_ = QImage(w, h, QImage::Format_RGB32);
    QRgb lut[256];
    for (int i = 0; i < 256; ++i) {
        const plat::Rgbq& c = dib.colTbl[i];
        lut[i] = i < dib.colCount ? qRgb(c.red, c.green, c.blue) : qRgb(0, 0, 0);
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = dib.bits + static_cast<std::size_t>(y) * dib.stride;
        auto* dst = reinterpret_cast<QRgb*>(atlasImage_.scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = lut[src[x]];
    }
    atlasImage_.setDevicePixelRatio(dpr_);
}

void TfrmVMIRA::RedrawAtlas(int push)
{
    // 1. The view, the switches, the drawing and the copy to the screen.
    const QRect frame = shpAtlas->geometry();
    EnsureAtlasSurface(DevicePx(frame.width()), DevicePx(frame.height()));
    TAtlas& a = *atlas_;
    // The chart's size in design pixels: at a user scale the same sky
    // fills the larger frame.
    view_.width = scalePercent_ == kScaleMin ? frame.width() : frame.width() * 100 / scalePercent_;
    view_.height =
        scalePercent_ == kScaleMin ? frame.height() : frame.height() * 100 / scalePercent_;
    a.SetView(view_);
    a.SetOrbits(ChartOrbits());
    MoveOrbitOptionEntries(a, sky_, orbitOptions_);
    a.DrawAtlas();
    ++atlasDraws_;
    CopyAtlasToScreen();
    update(frame);
    // 2. The history.
    if (push == 1) {
        history_.Push(sViewEntry::Of(view_, autoDrive_ ? 0.0 : sky_.clock.GetMJD()));
        ShowHistoryButtons();
    }
    // 3. The memory slots.
    RefreshMemoryButtons();
}

// "<" and ">" are red while there is an entry to step to, black otherwise.
void TfrmVMIRA::ShowHistoryButtons()
{
    labPrev->SetFontColor(history_.CanPrev() ? kRed : kBlack);
    labNext->SetFontColor(history_.CanNext() ? kRed : kBlack);
}

void TfrmVMIRA::HistoryPrev()
{
    StepHistory(true);
}

void TfrmVMIRA::HistoryNext()
{
    StepHistory(false);
}

// Restores the entry stepped to; the time too when it differs from the
// entry just left. The planisphere's mark follows the view either way.
void TfrmVMIRA::StepHistory(bool back)
{
    sViewEntry left;
    if (!(back ? history_.Prev(left) : history_.Next(left)))
        return;
    ShowHistoryButtons();
    const sViewEntry e = history_.Current();
    e.ApplyTo(view_);
    if (e.mjd == left.mjd) {
        RedrawAtlas(0);
        ShowPointer(view_.ra, view_.dec);
    } else {
        RestoreTime(e.mjd);
        SetTimeFromClock(0);
    }
}

void TfrmVMIRA::RedrawHayami()
{
    hayami_->SetOrbits(ChartOrbits());
    hayami_->DrawHayami(0);
    ++hayamiDraws_;
    const TDIB& d = hayami_->dib;
    hayamiImage_ = plat::IndexedImage(d.bits, d.width, d.height, d.stride, d.colTbl, d.colCount);
    hayamiImage_.setDevicePixelRatio(dpr_);
    update(shpHayami->geometry());
    ShowPointer(view_.ra, view_.dec);
}

// The green ring over the planisphere at a sky position; hidden more than
// 5 degrees below the horizon.
void TfrmVMIRA::ShowPointer(double ra, double dec)
{
    constexpr double kLowest = 1.6580627893946114; // 95 degrees from the zenith
    const double lst = sky_.clock.GetLSTime(sky_.loc.lng);
    double z = 0;
    int x = 0, y = 0;
    THayami::HeightG(static_cast<float>(ra), static_cast<float>(dec), lst, sky_.loc.lat,
                     shpHayami->width(), shpHayami->height(), z, x, y);
    if (z < kLowest) {
        shpPointer->move(shpHayami->x() + x - shpPointer->width() / 2,
                         shpHayami->y() + y - shpPointer->height() / 2);
        shpPointer->show();
        shpPointer->raise();
    } else {
        shpPointer->hide();
    }
}

void TfrmVMIRA::DrawMoon()
{
    const double m = sky_.clock.GetMJD();
    sky_.bodies->moon.SetMjd(m);
    DrawMoonPhase(moonPic_, sky_.bodies->moon.Elong, ratio_);
    QImage moon = plat::IndexedImage(moonPic_.bits, moonPic_.width, moonPic_.height,
                                     moonPic_.stride, moonPic_.colTbl, moonPic_.colCount);
    moon.setDevicePixelRatio(dpr_);
    imgMoon->SetImage(moon);
    labMoonAge->setText(QString::fromStdString(MoonAgeText(MoonAge(m))));
}

void TfrmVMIRA::DrawObjPicture(sObjectId id, const std::string& name, int realistic)
{
    labObjName->setText(QString::fromStdString(plat::Cp1252ToUtf8(name)));
    shownId_ = id;
    shownName_ = name;
    DrawObjectPicture(*atlas_, objPic_, sky_.star.get(), id, realistic, sky_.orbits.get());
    ++pictureDraws_;
    objImage_ = plat::IndexedImage(objPic_.bits, objPic_.width, objPic_.height, objPic_.stride,
                                   objPic_.colTbl, objPic_.colCount);
    objImage_.setDevicePixelRatio(dpr_);
    update(shpObjInfo->geometry());
}

void TfrmVMIRA::RedrawObjPicture()
{
    DrawObjPicture(shownId_, shownName_, view_.sw.realistic);
}

// On entering, the window covers the screen (also without a window manager,
// by its geometry); on leaving it returns to the maximised state or to the
// remembered bounds. Qt's full-screen state replaces the maximised one, so a
// window in full screen is never maximised as well and can always be
// brought back by the button.
void TfrmVMIRA::ToggleFullScreen()
{
    if (!fullScreen_) {
        wasMaximized_ = isMaximized();
        savedGeometry_ = wasMaximized_ ? normalGeometry() : geometry();
        const QScreen* s = screen();
        showFullScreen();
        // Without a window manager nothing else makes the window cover the
        // screen.
        if (s && geometry() != s->geometry())
            setGeometry(s->geometry());
        fullScreen_ = true;
    } else {
        fullScreen_ = false;
        if (wasMaximized_) {
            showMaximized();
        } else {
            showNormal();
            setGeometry(savedGeometry_);
        }
    }
}

void TfrmVMIRA::OpenSetting()
{
    if (openSetting)
        openSetting();
    ApplyPlace();
    autoDrive_ = 1;
    SetModelsMjd(GetNowMJD());
    RedrawHayami();
    RedrawAtlas(1);
    DrawMoon();
    RedrawObjPicture();
    ShowObjInfo(sObjectId{eObjKind::Place, 0});
}
