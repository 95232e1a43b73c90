#pragma once
// TfrmEyepieces: the eyepiece set in a small dialog in the night look. The
// telescope's focal length and aperture, up to kMaxEyepieces eyepieces
// (focal length and apparent field; a row left empty is no eyepiece), the
// finder's true field and the reflex finder's rings (degrees, separated by
// spaces). Each eyepiece row shows its true field and magnification as it
// is typed. OK (or Enter) takes the set when it can be used, otherwise the
// line under the fields says what is wrong and the dialog stays; Cancel (or
// Escape) leaves it. The owner stores the set it reads from Set().
#include "render/fov_circles.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class TFrameLabel;
class TSettings;

class TfrmEyepieces : public QDialog {
public:
    explicit TfrmEyepieces(QWidget* parent = nullptr);

    // Fills the fields from a set (before showing).
    void SetSet(const sEyepieceSet& set);
    // The set the fields describe, and what is wrong with it ("" when it
    // can be used).
    sEyepieceSet Set() const;
    std::string Problem() const;

    QLineEdit* TelescopeField() const { return edtFocal_; }
    QLineEdit* ApertureField() const { return edtAperture_; }
    QLineEdit* EyepieceFocalField(int i) const { return edtEpFocal_[static_cast<std::size_t>(i)]; }
    QLineEdit* EyepieceFieldField(int i) const { return edtEpField_[static_cast<std::size_t>(i)]; }
    QLineEdit* FinderField() const { return edtFinder_; }
    QLineEdit* RingsField() const { return edtRings_; }
    TFrameLabel* OkButton() const { return flbOk_; }
    TFrameLabel* CancelButton() const { return flbCancel_; }
    QString Message() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Take();
    void Refresh();

    QLineEdit* edtFocal_ = nullptr;
    QLineEdit* edtAperture_ = nullptr;
    std::vector<QLineEdit*> edtEpFocal_, edtEpField_;
    std::vector<QLabel*> labEpTrue_;
    QLineEdit* edtFinder_ = nullptr;
    QLineEdit* edtRings_ = nullptr;
    QLabel* labMessage_ = nullptr;
    TFrameLabel* flbOk_ = nullptr;
    TFrameLabel* flbCancel_ = nullptr;
};

// Opens the dialog over `parent` with the set stored in `settings` (or the
// built-in one) and stores the set taken with OK. True when a set was
// stored; a failed write leaves its report in `settings` (TakeMessage).
bool EditEyepieceSet(QWidget* parent, TSettings& settings);
