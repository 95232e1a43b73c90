// Display switches, the sensitivity scale and the ten memory slots of the
// planetarium window, and the user's object lists read at start.
#include "window/mainwindow.h"

#include "controls/framelabel.h"
#include "controls/focusarrow.h"
#include "session/chart_pointer.h"
#include "session/failure.h"
#include "session/option_file.h"
#include "platform/constants.h"
#include "render/atlas.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {
// The calendar clock's years 0 ... 9999 as MJD.
constexpr double kFirstMjd = -678941;
constexpr double kLastMjd = 2973484;
} // namespace

void TfrmVMIRA::ConnectSwitches()
{
    for (int row = 1; row <= sChartSwitches::kCount; ++row)
        labCNTL[row - 1]->OnMouseDown = [this, row](QWidget*, Qt::MouseButton,
                                                    Qt::KeyboardModifiers, int, int) {
            switchRow_ = row;
            PlaceSwitchArrow();
            ToggleSwitch(row);
        };
    for (int i = 0; i < 11; ++i)
        labSensBtn[i]->OnMouseDown = [this, i](QWidget*, Qt::MouseButton,
                                               Qt::KeyboardModifiers, int, int) {
            SetSensitivity(i - 5);
        };
    labSensDec->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                     int) { SetSensitivity(-99); };
    labSensInc->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                     int) { SetSensitivity(99); };
    labMemSet->OnMouseUp = [this](QWidget*, Qt::MouseButton b, Qt::KeyboardModifiers, int,
                                  int) { MemorySetMode(b == Qt::LeftButton); };
    for (int n = 0; n < TSysinfo::kSlots; ++n)
        labMem[n]->OnMouseDown = [this, n](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers,
                                           int, int) { MemorySlot(n); };
}

void TfrmVMIRA::ShowSwitchColours()
{
    for (int row = 1; row <= sChartSwitches::kCount; ++row)
        labCNTL[row - 1]->SetFontColor(view_.sw.Row(row) ? kRed : kBlack);
}

void TfrmVMIRA::SetSwitch(int row, int on)
{
    if (row >= 1 && row <= sChartSwitches::kCount)
        view_.sw.Row(row) = on ? 1 : 0;
    ShowSwitchColours();
}

void TfrmVMIRA::ToggleSwitch(int row)
{
    if (row < 1 || row > sChartSwitches::kCount)
        return;
    int& on = view_.sw.Row(row);
    on = on ? 0 : 1;
    ShowSwitchColours();
    RedrawAtlas(0);
    if (&on == &view_.sw.realistic)
        RedrawObjPicture();
}

// -99 steps down and 99 up, within -5 ... +5; any other value is taken as
// it is. An unchanged value redraws nothing.
void TfrmVMIRA::SetSensitivity(int v)
{
    int nv = view_.sens;
    if (v == -99) {
        if (view_.sens >= -4)
            nv = view_.sens - 1;
    } else if (v == 99) {
        if (view_.sens < 5)
            nv = view_.sens + 1;
    } else if (v >= -5 && v <= 5) {
        nv = v;
    }
    if (nv == view_.sens)
        return;
    labSensBtn[view_.sens + 5]->SetCB(kBlack);
    labSensBtn[nv + 5]->SetCB(kMaroon);
    view_.sens = nv;
    RedrawAtlas(0);
}

void TfrmVMIRA::ShowSensitivity()
{
    for (int i = 0; i < 11; ++i)
        labSensBtn[i]->SetCB(i == view_.sens + 5 ? kMaroon : kBlack);
}

// The left button arms or disarms storing; any other button arms or
// disarms clearing.
void TfrmVMIRA::MemorySetMode(bool left)
{
    if (left) {
        if (memMode_ != 0) {
            ShowMemMode("Set", kRed);
            memMode_ = 0;
        } else {
            ShowMemMode("Set", kBlack);
            memMode_ = 2;
        }
    } else if (memMode_ == 1) {
        ShowMemMode("Set", kBlack);
        memMode_ = 2;
    } else {
        ShowMemMode("Res", kRed);
        memMode_ = 1;
    }
}

void TfrmVMIRA::ShowMemMode(const char* caption, int colour)
{
    labMemSet->SetCap(caption);
    labMemSet->SetFontColor(colour);
}

void TfrmVMIRA::MemorySlot(int n)
{
    if (n < 0 || n >= TSysinfo::kSlots)
        return;
    sMemorySlot& s = mem_[n];
    switch (memMode_) {
    case 0:
        s = sMemorySlot::Of(view_, autoDrive_ ? 0.0 : sky_.clock.GetMJD());
        ShowMemMode("Set", kBlack);
        memMode_ = 2;
        RefreshMemoryButtons();
        labMem[n]->SetCF(kRed);
        // A failure or a crash later loses no stored slot.
        SaveSlots();
        break;
    case 1:
        s.used = 0;
        memMode_ = 2;
        ShowMemMode("Set", kBlack);
        RefreshMemoryButtons();
        SaveSlots();
        break;
    default:
        // A slot damaged in the system file (a centre that is not a number,
        // a time outside the calendar clock's years) recalls nothing; the
        // other values are held to their ranges: the right ascension (in
        // radians) taken into one turn, the declination to the poles, the
        // scale to the chart's range.
        if (!s.used || !std::isfinite(s.ra) || !std::isfinite(s.dec) || !(s.mjd >= kFirstMjd) ||
            !(s.mjd <= kLastMjd))
            return;
        view_.ra = TAtlas::AddRad(s.ra, 0);
        view_.dec = std::clamp(s.dec, -kHalfPi, kHalfPi);
        view_.scale = std::clamp(static_cast<int>(s.scale), pointer::kMinScale, pointer::kMaxScale);
        RestoreTime(s.mjd);
        RefreshMemoryButtons();
        SetTimeFromClock(1);
        // The redraw refreshed the buttons once more.
        labMem[n]->SetCF(kRed);
        break;
    }
}

void TfrmVMIRA::RefreshMemoryButtons()
{
    for (int i = 0; i < TSysinfo::kSlots; ++i) {
        // Red digits stay readable on both bodies; the slot last stored or
        // recalled gets a red frame.
        labMem[i]->SetCB(mem_[i].used ? kMaroon : kDarkRed);
        labMem[i]->SetFontColor(kRed);
        labMem[i]->SetCF(kMaroon);
    }
}

// A malformed file counts as not found: no list, no row in the "Option"
// list, no markers. It is reported once in the message box and logged, and
// the program goes on.
void TfrmVMIRA::ReadOptionFiles()
{
    const std::string optionDir = sys_.OptionDir();
    const sOptionLists lists = ::ReadOptionFiles(optionDir);
    HandOptionLists(lists, *atlas_);
    orbitOptions_ = OrbitOptionEntries(*atlas_, sky_);
    optNames_ = lists.names;
    optIds_ = lists.ids;
    optCount_ = static_cast<int>(lists.names.size());
    if (lists.problems.empty())
        return;
    const std::string workDir = std::filesystem::path(optionDir).parent_path().string();
    std::vector<std::string> reports;
    for (const sOptionProblem& p : lists.problems) {
        std::string text = p.file + ": ";
        if (p.entry > 0)
            text += "entry " + std::to_string(p.entry) + ": ";
        text += p.problem;
        AppendErrorLog(workDir, {0, text});
        reports.push_back(std::move(text));
    }
    // Shown once the window stands, as the missing catalogues are.
    QTimer::singleShot(0, this, [this, reports] {
        for (const std::string& r : reports)
            ShowMessage(r, 2);
    });
}
