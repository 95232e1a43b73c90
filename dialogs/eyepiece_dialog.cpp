/*
 * Edits an sEyepieceSet in a modal dialog: the telescope's focal length and aperture,
 * kMaxEyepieces rows of eyepiece focal length and apparent field, a finder field and a
 * space-separated list of reflex rings. SetSet writes a set into the fields and Set reads them
 * back. Every typed change calls Refresh, which recomputes each row's true field and magnification
 * and clears the message. OK or Enter runs Take, which accepts only when Problem returns an empty
 * text and otherwise shows the problem. EditEyepieceSet reads the set from the settings, runs the
 * dialog and writes the result back on accept.
 */
#include "dialogs/eyepiece_dialog.h"

#include "controls/framelabel.h"
#include "dialogs/look.h"
#include "session/eyepiece_settings.h"
#include "session/settings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <sstream>

namespace {

constexpr int kW = 330;
constexpr int kRowH = 22;

using ui::Px;

// A number typed in a field; NaN for text that is not one (so the set's
// check names the field), 0 for an empty field.
double NumberIn(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : NAN;
}

QString Text(double v)
{
    // Six significant digits with trailing zeros dropped: 1200 stays "1200" and 0.50 becomes
    // "0.5".
    return QString::number(v, 'g', 6);
}

} // namespace

TfrmEyepieces::TfrmEyepieces(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Eyepieces"));
    look::PaintRedOnBlack(*this);
    const QFont f9 = look::Arial(9);

    // Positions are in design pixels and the whole rectangle is scaled, so fields placed side by
    // side still meet at any scale.
    auto field = [&](int x, int y, int w) {
        auto* e = new QLineEdit(this);
        look::StyleLineEdit(*e, f9);
        e->setGeometry(Px(QRect(x, y, w, kRowH - 4)));
        connect(e, &QLineEdit::textEdited, this, [this] { Refresh(); });
        return e;
    };
    int y = 8;
    look::RedText(this, QStringLiteral("Telescope"), f9, Px(8), Px(y));
    edtFocal_ = field(84, y, 52);
    look::RedText(this, QStringLiteral("mm  aperture"), f9, Px(140), Px(y));
    edtAperture_ = field(222, y, 44);
    look::RedText(this, QStringLiteral("mm"), f9, Px(270), Px(y));
    y += kRowH + 4;
    look::RedText(this, QStringLiteral("Eyepiece    focal length   apparent field   true field"), f9, Px(8), Px(y));
    y += kRowH;
    // Every eyepiece row is made up front, and index i of the three vectors belongs to row i + 1.
    for (int i = 0; i < kMaxEyepieces; ++i) {
        look::RedText(this, QString::number(i + 1), f9, Px(24), Px(y));
        edtEpFocal_.push_back(field(84, y, 52));
        look::RedText(this, QStringLiteral("mm"), f9, Px(140), Px(y));
        edtEpField_.push_back(field(172, y, 36));
        look::RedText(this, QStringLiteral("\u00B0"), f9, Px(210), Px(y));
        QLabel* t = look::RedText(this, QString(), f9, Px(228), Px(y));
        // The result label fills the rest of the row: 330 − 236 = 94 design pixels.
        t->setFixedWidth(Px(kW - 236));
        labEpTrue_.push_back(t);
        y += kRowH;
    }
    y += 4;
    look::RedText(this, QStringLiteral("Finder"), f9, Px(8), Px(y));
    edtFinder_ = field(84, y, 52);
    look::RedText(this, QStringLiteral("\u00B0 true field"), f9, Px(140), Px(y));
    y += kRowH;
    look::RedText(this, QStringLiteral("Rings"), f9, Px(8), Px(y));
    edtRings_ = field(84, y, 120);
    look::RedText(this, QStringLiteral("\u00B0 reflex finder"), f9, Px(208), Px(y));
    y += kRowH + 2;
    labMessage_ = look::RedText(this, QString(), f9, Px(8), Px(y));
    labMessage_->setFixedWidth(Px(kW - 16));
    labMessage_->setWordWrap(true);
    // The message may wrap, so it gets room for two lines.
    labMessage_->setFixedHeight(Px(2 * kRowH - 6));
    y += 2 * kRowH - 4;

    flbOk_ = new TFrameLabel(this);
    look::StyleButton(*flbOk_, "OK", f9, Px(64), Px(20));
    flbOk_->move(Px(QPoint(kW - 144, y)));
    // OK acts on the press, not on the release.
    flbOk_->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Take(); };
    flbCancel_ = new TFrameLabel(this);
    look::StyleButton(*flbCancel_, "Cancel", f9, Px(64), Px(20));
    flbCancel_->move(Px(QPoint(kW - 72, y)));
    flbCancel_->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        reject();
    };
    setFixedSize(Px(QSize(kW, y + 28)));
    // Starting from the defaults fills every field even when the caller never calls SetSet.
    SetSet(sEyepieceSet::Default());
}

void TfrmEyepieces::SetSet(const sEyepieceSet& set)
{
    edtFocal_->setText(Text(set.telescopeFocalMm));
    edtAperture_->setText(Text(set.apertureMm));
    for (int i = 0; i < kMaxEyepieces; ++i) {
        // Rows past the set's eyepieces are emptied, and eyepieces past kMaxEyepieces are not
        // shown.
        const bool has = static_cast<std::size_t>(i) < set.eyepieces.size();
        edtEpFocal_[static_cast<std::size_t>(i)]->setText(has ? Text(set.eyepieces[static_cast<std::size_t>(i)].focalMm) : QString());
        edtEpField_[static_cast<std::size_t>(i)]->setText(has ? Text(set.eyepieces[static_cast<std::size_t>(i)].apparentDeg) : QString());
    }
    edtFinder_->setText(Text(set.finderFieldDeg));
    QStringList rings;
    for (double r : set.reflexRingsDeg)
        rings << Text(r);
    // The rings are joined with single spaces, which is what Set splits them on.
    edtRings_->setText(rings.join(' '));
    Refresh();
}

sEyepieceSet TfrmEyepieces::Set() const
{
    sEyepieceSet set;
    set.telescopeFocalMm = NumberIn(edtFocal_);
    set.apertureMm = NumberIn(edtAperture_);
    set.eyepieces.clear();
    for (int i = 0; i < kMaxEyepieces; ++i) {
        const QLineEdit* f = edtEpFocal_[static_cast<std::size_t>(i)];
        const QLineEdit* a = edtEpField_[static_cast<std::size_t>(i)];
        // Rows with both fields blank are skipped, so a blank row between filled ones closes up; a
        // row with only one field filled gets 0 for the other.
        if (f->text().trimmed().isEmpty() && a->text().trimmed().isEmpty())
            continue;
        set.eyepieces.push_back({NumberIn(f), NumberIn(a)});
    }
    set.finderFieldDeg = NumberIn(edtFinder_);
    set.reflexRingsDeg.clear();
    for (const QString& part : edtRings_->text().split(' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        // A part that is not a number is kept as NaN rather than dropped, so the ring count and
        // the set's check both see it.
        set.reflexRingsDeg.push_back(ok ? v : NAN);
    }
    return set;
}

std::string TfrmEyepieces::Problem() const
{
    const sEyepieceSet set = Set();
    if (set.eyepieces.empty())
        return "give at least one eyepiece";
    // The ring count is checked here because Set keeps every typed ring, however many there are.
    if (set.reflexRingsDeg.size() > static_cast<std::size_t>(kMaxReflexRings))
        return "at most " + std::to_string(kMaxReflexRings) + " reflex rings";
    return set.Problem();
}

QString TfrmEyepieces::Message() const
{
    return labMessage_->text();
}

// The true field and magnification beside each eyepiece as it is typed.
void TfrmEyepieces::Refresh()
{
    const double tel = NumberIn(edtFocal_);
    for (int i = 0; i < kMaxEyepieces; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const double f = NumberIn(edtEpFocal_[k]), a = NumberIn(edtEpField_[k]);
        // A one-eyepiece set is built for each row so the set's own formulas give that row's
        // values at index 0.
        sEyepieceSet one;
        one.telescopeFocalMm = tel;
        one.eyepieces = {{f, a}};
        const double t = one.TrueFieldDeg(0), m = one.Magnification(0);
        // Only finite, positive results are shown; a blank or bad field blanks the label. Fields
        // under 1° get two decimals and the magnification is whole: 0.83 and 60 show as "0.83°
        // 60x".
        labEpTrue_[k]->setText(std::isfinite(t) && t > 0 && std::isfinite(m) && m > 0
                                   ? QStringLiteral("%1\u00B0  %2x").arg(t, 0, 'f', t < 1 ? 2 : 1).arg(m, 0, 'f', 0)
                                   : QString());
    }
    // An old problem disappears as soon as the user types.
    labMessage_->clear();
}

void TfrmEyepieces::Take()
{
    const std::string problem = Problem();
    if (!problem.empty()) {
        // The dialog stays open with the problem shown.
        labMessage_->setText(QString::fromStdString(problem));
        return;
    }
    accept();
}

void TfrmEyepieces::keyPressEvent(QKeyEvent* e)
{
    // Enter goes through the same check as OK.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Take();
        return;
    }
    QDialog::keyPressEvent(e); // Escape rejects
}

bool EditEyepieceSet(QWidget* parent, TSettings& settings)
{
    TfrmEyepieces dialog(parent);
    dialog.SetSet(ReadEyepieceSet(settings));
    if (look::ExecFor(dialog) != QDialog::Accepted)
        return false;
    // Cancel gives false without writing; otherwise the result is whatever WriteEyepieceSet
    // returns.
    return WriteEyepieceSet(settings, dialog.Set());
}
