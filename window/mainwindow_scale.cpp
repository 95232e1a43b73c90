// The user scale of the planetarium window (Ctrl++, Ctrl+-, Ctrl+0): the
// controls, their fonts, the charts' lines and texts and the smallest
// window size grow together, in steps of 25 % up to 300 %, as far as the
// smallest window still fits the screen's available area. The scale is
// remembered in the settings file.
#include "window/mainwindow.h"

#include "controls/calclock.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "controls/ui_scale.h"
#include "dialogs/look.h"
#include "render/atlas.h"
#include "session/settings.h"

#include <QJsonValue>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// The settings file's key: the scale in percent.
const QString kScaleKey = QStringLiteral("uiScale");
} // namespace

int TfrmVMIRA::Px(int design) const
{
    return ui::Px(design, scalePercent_);
}

int TfrmVMIRA::LargestUiScale() const
{
    QRect area;
    if (screenArea)
        area = screenArea();
    else if (const QScreen* s = screen())
        area = s->availableGeometry();
    int largest = kScaleMin;
    for (int p = kScaleMin + kScaleStep; p <= kScaleMax; p += kScaleStep) {
        const bool fits = kDesignW * p <= area.width() * 100 && kDesignH * p <= area.height() * 100;
        // The charts' surfaces have a largest ratio too.
        if (!fits || dpr_ * p / 100.0 > TAtlas::kMaxRatio)
            break;
        largest = p;
    }
    return largest;
}

bool TfrmVMIRA::SetUiScale(int percent)
{
    percent = std::clamp(percent / kScaleStep * kScaleStep, kScaleMin, LargestUiScale());
    if (percent == scalePercent_)
        return false;
    scalePercent_ = percent;
    ApplyUiScale();
    if (shown_) {
        SetTab(listTab_);
        RedrawHayami();
        RedrawAtlas(0);
        DrawMoon();
        RedrawObjPicture();
    }
    sys_.Settings().SetValue(kScaleKey, percent);
    return true;
}

void TfrmVMIRA::StepUiScale(int step)
{
    const int want = step == 0 ? kScaleMin : scalePercent_ + step * kScaleStep;
    if (want < kScaleMin || want > kScaleMax || want > LargestUiScale())
        return;
    SetUiScale(want);
}

// At the first showing: the scale of the settings file (a value that is no
// number of the range gives 100 %), held to the screen; the window at least
// its smallest size, centred.
void TfrmVMIRA::RestoreUiScale()
{
    const QJsonValue v = sys_.Settings().Value(kScaleKey);
    const double stored = v.toDouble(kScaleMin);
    if (!(stored > kScaleMin && stored <= kScaleMax))
        return;
    scalePercent_ = std::clamp(static_cast<int>(stored) / kScaleStep * kScaleStep, kScaleMin,
                               LargestUiScale());
    if (scalePercent_ == kScaleMin)
        return;
    ApplyUiScale();
    const QScreen* screen = this->screen();
    const QRect sg = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
    move(sg.x() + (sg.width() - width()) / 2, sg.y() + (sg.height() - height()) / 2);
}

void TfrmVMIRA::ApplyUiScale()
{
    const double s = scalePercent_ / 100.0;
    // The dialogs and boxes the window opens, and the controls' frame
    // lines, follow the same scale.
    ui::SetPercent(scalePercent_);
    QFont f = font();
    f.setPointSizeF(8 * s);
    setFont(f);
    memInfo->setFont(f);
    StyleMemoScrollBars();
    look::NightToolTips(f);
    const QSize least(Px(kDesignW), Px(kDesignH));
    setMinimumSize(least);
    const QSize size = this->size().expandedTo(least);
    anchors_.SetScale(s, size);
    if (this->size() != size)
        resize(size);
    clkCal->SetScale(s);
    grdSearch->SetRowHei(Px(14));
    shpPointer->resize(Px(10), Px(10));
    for (int i = 0; i < 4; ++i)
        labTab[i]->resize(labTab[i]->width(), Px(i == listTab_ - 1 ? 14 : 13));
    PlaceSwitchArrow();
    ApplyPixelRatio(dpr_);
}
