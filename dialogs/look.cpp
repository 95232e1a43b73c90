/*
 * Builds the red-on-black night look from Qt palettes, fonts and the controls' colour setters, and
 * runs dialogs modally. Font helpers take design sizes and scale them with ui::Px, while positions
 * and sizes arrive already scaled. ExecFor records the active window before exec and afterwards
 * passes it to HandBack, which raises it again from the event loop.
 */
#include "dialogs/look.h"

#include "controls/framelabel.h"
#include "controls/keyinp.h"
#include "controls/pixeldraw.h"
#include "controls/ui_scale.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QStringList>
#include <QWidget>

namespace look {

void NightToolTips(const QFont& font)
{
    QPalette pal = QToolTip::palette();
    // All three colour groups are set alike, so a tooltip looks the same in active, inactive and
    // disabled windows.
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::ToolTipBase, pxd::Col(kBlack));
        pal.setColor(g, QPalette::Window, pxd::Col(kBlack));
        pal.setColor(g, QPalette::ToolTipText, pxd::Col(kRed));
        pal.setColor(g, QPalette::WindowText, pxd::Col(kRed));
        // The frame's lines.
        pal.setColor(g, QPalette::Dark, pxd::Col(kMaroon));
        pal.setColor(g, QPalette::Shadow, pxd::Col(kMaroon));
        pal.setColor(g, QPalette::Light, pxd::Col(kMaroon));
    }
    // QToolTip's palette and font are global, so every later tooltip changes.
    QToolTip::setPalette(pal);
    QToolTip::setFont(font);
}

QFont ArialPx(int pixels)
{
    QFont f(QStringLiteral("Arial"));
    // Where Arial is not installed, the family list falls back to Liberation Sans.
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(ui::Px(pixels));
    return f;
}

QFont Arial(int points)
{
    // Points become design pixels first; ArialPx then applies the user scale.
    return ArialPx(pxd::PointsToPixels(points));
}

QFont MessageFont(int pixels)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Droid Sans Fallback")});
    f.setPixelSize(ui::Px(pixels));
    return f;
}

void PaintRedOnBlack(QWidget& w)
{
    QPalette pal = w.palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, pxd::Col(kBlack));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, pxd::Col(kRed));
    w.setPalette(pal);
    // Without auto-fill a widget does not paint its Window colour, and its parent's background
    // shows through.
    w.setAutoFillBackground(true);
}

void StyleButton(TFrameLabel& b, const char* caption, const QFont& font, int w, int h)
{
    b.SetAutoSize(false);
    b.setFont(font);
    b.SetAlignment(TFrameLabel::taCenter);
    b.SetAV(0);
    b.SetCF(kRed);
    b.SetCB(kDarkRed);
    b.SetFontColor(kRed);
    b.SetCap(caption);
    b.resize(w, h);
}

QLabel* RedText(QWidget* parent, const QString& text, const QFont& font, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, pxd::Col(kRed));
    l->setPalette(pal);
    l->move(x, y);
    // Sized only after the font is set, so the size fits the text in that font.
    l->adjustSize();
    return l;
}

void StyleEntry(TKeyInp& k, const QFont& font)
{
    k.setFont(font);
    k.SetZ(true);
    k.SetAS(true);
    k.SetCB(kBlack);
    k.SetCIB(kMaroon);
    k.SetCIT(kRed);
    k.SetFontColor(kRed);
}

void StyleLineEdit(QLineEdit& e, const QFont& font)
{
    e.setFont(font);
    QPalette pal = e.palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, pxd::Col(kRed));
    pal.setColor(QPalette::Highlight, pxd::Col(kMaroon));
    pal.setColor(QPalette::HighlightedText, pxd::Col(kRed));
    e.setPalette(pal);
    e.setFrame(false);
}

void DeleteChildWidgets(QWidget& w)
{
    // findChildren returns a copied list, so deleting inside the loop is allowed; each child takes
    // its own descendants with it.
    for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
}

int ExecFor(QDialog& dialog)
{
    // QPointer becomes null if the owner is destroyed while the dialog runs.
    QPointer<QWidget> owner = QApplication::activeWindow();
    // If the dialog itself is active, there is no other window to hand back to.
    if (owner == &dialog)
        owner = nullptr;
    const int result = dialog.exec();
    HandBack(owner);
    return result;
}

void HandBack(QWidget* owner)
{
    if (!owner)
        return;
    // From the event loop: a dialog that closes itself right after a
    // message box (as "Added" does) is hidden by then and is passed over.
    QTimer::singleShot(0, owner, [owner] {
        if (!owner->isVisible())
            return;
        owner->raise();
        owner->activateWindow();
    });
}

} // namespace look
