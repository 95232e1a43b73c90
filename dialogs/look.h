#pragma once
// The program's window look: red on black for night vision. Colour values
// are 0x00BBGGRR, as the controls take them. Fonts named "Arial" resolve to
// Liberation Sans (metric-compatible) where Arial is not installed.
#include "controls/ui_scale.h"

#include <QFont>
#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;
class TFrameLabel;
class TKeyInp;

namespace look {

constexpr int kBlack = 0x000000;
constexpr int kRed = 0x0000FF;
constexpr int kMaroon = 0x000080;
constexpr int kDarkRed = 0x000040; // button bodies and list titles

// The fonts below are given at design size and made at the user scale
// (ui::Px); positions and sizes the helpers take are layout pixels, which
// the dialogs make from their design figures with ui::Px.

// A font of the given point size on a 96 pixel-per-inch screen.
QFont Arial(int points);
// A font of the given pixel height.
QFont ArialPx(int pixels);
// The font of the message box's text: any font that can show Japanese
// texts as well as Latin ones.
QFont MessageFont(int pixels);

// Black background and red text for a window or a plain widget.
void PaintRedOnBlack(QWidget& w);

// Tooltips of the whole program in the night look: red text on black in a
// maroon frame, in the given font.
void NightToolTips(const QFont& font);

// A framed-label button: red frame, dark red body, red text centred both
// ways, fixed size.
void StyleButton(TFrameLabel& b, const char* caption, const QFont& font, int w, int h);

// A red text label on its parent at (x, y), sized to the text.
QLabel* RedText(QWidget* parent, const QString& text, const QFont& font, int x, int y);

// A numeric entry field in the dialogs' colours: zero padding, the old
// entry selected on focus, maroon input background, red text.
void StyleEntry(TKeyInp& k, const QFont& font);

// A text field in the night look: red text on black, no frame, the
// selection maroon.
void StyleLineEdit(QLineEdit& e, const QFont& font);

// Deletes the widgets directly inside a window part, so that it can make
// its controls anew (at another user scale).
void DeleteChildWidgets(QWidget& w);

// Shows a dialog modally for the window that is active now (its owner) and,
// once it has closed, hands the activation back to that owner: a window
// manager otherwise leaves no window active when a dialog closes itself,
// and the keyboard does nothing until a click. Returns exec()'s result.
int ExecFor(QDialog& dialog);

// Raises and activates a window again after a dialog it opened has closed,
// once the event loop runs (nothing for a null window or one hidden by
// then).
void HandBack(QWidget* owner);

} // namespace look
