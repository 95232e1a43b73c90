// The eyepiece set in the window: its dialog (F10) and its circles on the
// atlas (C in the atlas area).
#include "window/mainwindow.h"

#include "dialogs/eyepiece_dialog.h"
#include "render/atlas.h"
#include "session/eyepiece_settings.h"

namespace {

// The circles the window draws: every eyepiece and the finder (the reflex
// rings belong to the finder charts of the books).
std::vector<sFovCircle> WindowCircles(const sEyepieceSet& set)
{
    std::vector<sFovCircle> c = EyepieceCircles(set);
    const std::vector<sFovCircle> f = FinderCircles(set);
    if (!f.empty() && f.front().kind == eFovKind::Finder)
        c.push_back(f.front());
    return c;
}

} // namespace

void TfrmVMIRA::ToggleFovCircles()
{
    fovOn_ = !fovOn_;
    if (fovOn_) {
        std::string problem;
        atlas_->fovCircles = WindowCircles(ReadEyepieceSet(sys_.Settings(), &problem));
        if (!problem.empty())
            ShowMessage(problem, 0);
    } else {
        atlas_->fovCircles.clear();
    }
    RedrawAtlas(0);
}

void TfrmVMIRA::OpenEyepieces()
{
    TSettings& settings = sys_.Settings();
    const bool stored = eyepieceDialogHook ? eyepieceDialogHook() : EditEyepieceSet(this, settings);
    const std::string msg = settings.TakeMessage();
    if (!msg.empty())
        ShowMessage(msg, 0);
    if (stored && fovOn_) {
        atlas_->fovCircles = WindowCircles(ReadEyepieceSet(settings));
        RedrawAtlas(0);
    }
    SetFocusArea(focusArea_);
}
