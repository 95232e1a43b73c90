// The tooltips of the planetarium window: on every control what it does
// and its key (the keys taken from the key table), on the charts and
// pictures what the mouse does. They come after the platform's hover delay,
// in the night look, and never cover the pointer readouts.
#include "window/mainwindow.h"

#include "controls/calclock.h"
#include "controls/flatscroll.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/key_help.h"
#include "dialogs/look.h"
#include "platform/qt/vkeys.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolTip>

#include <string>

namespace {

// "what it does (keys)"; no parentheses without keys.
QString Tip(const std::string& what, const std::string& keys)
{
    // With keys text k the tip reads what, a space and k in parentheses; an empty k leaves just
    // what, so tips without a key carry no empty "()".
    return QString::fromStdString(keys.empty() ? what : what + " (" + keys + ")");
}

} // namespace

const char* const TfrmVMIRA::kChartTip = "left: centre here \u00b7 right: pick an object \u00b7 wheel: zoom";

void TfrmVMIRA::SetToolTips()
{
    const auto keys = [this](eKeyGroup g, const char* caption, int key = 0) {
        return KeysText(keys_, g, caption, key);
    };
    // Every tooltip here goes through set, so each of these widgets also gets this window as its
    // event filter.
    const auto set = [this](QWidget* w, const QString& tip) {
        w->setToolTip(tip);
        w->installEventFilter(this); // placed clear of the readouts
    };
    using G = eKeyGroup;

    set(shpAtlas, QString::fromUtf8(kChartTip));
    set(shpHayami, Tip("left: centre the chart here", ""));
    set(imgMoon, Tip("left: centre the chart on the Moon", ""));
    set(shpObjInfo, Tip("left: centre the chart on this object", ""));

    set(clkCal, Tip("Date and time: click the upper half of a field to step it up, the lower half "
                    "to step it down",
                    keys(G::Clock, "Change") + "; " + keys(G::Clock, "Type") + " to type"));
    set(labNow, Tip("Back to the present, following the clock", keys(G::Clock, "Now")));
    for (TFrameLabel* t : labTab)
        set(t, Tip("Object lists", keys(G::Search, "Tab")));
    for (TFrameLabel* m : labMenu)
        set(m, Tip("The tab's lists", keys(G::Search, "Category")));
    set(grdSearch, Tip("Choose an object", keys(G::Search, "OK") + "; " +
                                               keys(G::Search, "Find") + " to find by name"));
    set(flsSch, Tip("Scroll the list", ""));
    for (TFrameLabel* s : labCNTL)
        set(s, Tip("Show or hide on the chart", keys(G::Display, "Change")));
    set(memInfo, Tip("What is known of the chosen objects", keys(G::Info, "")));

    set(labSet, Tip("Setting: the observing places", keys(G::Setting, "")));
    set(labNavi, Tip("GoTo: the way to the chosen object", keys(G::Navigation, "")));
    set(labMemSet, Tip("Left: store the view in a slot; right: clear a slot",
                       keys(G::Atlas, "Jump Set Reset")));
    // Slots 0 to 9 each name their digit and pass the key code vk::Key0 + i; slot 3, for example,
    // passes vk::Key0 + 3.
    for (int i = 0; i < 10; ++i)
        set(labMem[i], Tip("Memory slot " + std::to_string(i) + ": back to its view",
                           keys(G::Atlas, "Jump", vk::Key0 + i)));
    set(labPrev, Tip("The view before", keys(G::Atlas, "REW FF", vk::Left)));
    set(labNext, Tip("The view after", keys(G::Atlas, "REW FF", vk::Right)));
    set(labSens, Tip("Sensitivity: how faint the stars shown", keys(G::Atlas, "Sensitivity")));
    for (TFrameLabel* b : labSensBtn)
        set(b, Tip("Sensitivity: how faint the stars shown", keys(G::Atlas, "Sensitivity")));
    set(labSensDec, Tip("Fewer stars", keys(G::Atlas, "Sensitivity", vk::Subtract)));
    set(labSensInc, Tip("More stars", keys(G::Atlas, "Sensitivity", vk::Add)));
    set(shpFullScreen, Tip("Full screen", keys(G::FullScreen, "")));
    // The zoom label and its shape carry one tip, so a hover on either part of the button shows
    // it.
    for (QWidget* w : {static_cast<QWidget*>(labZoomIn), static_cast<QWidget*>(shpZoomIn)})
        set(w, Tip("Zoom in", keys(G::Atlas, "Zoom", vk::Prior)));
    for (QWidget* w : {static_cast<QWidget*>(labZoomOut), static_cast<QWidget*>(shpZoomOut)})
        set(w, Tip("Zoom out", keys(G::Atlas, "Zoom", vk::Next)));
    // The night look for the tooltips is applied once every tip is set, using the window's font.
    look::NightToolTips(font());
}

// Shows a control's tooltip where the platform puts it, or, when that
// would cover a readout, on another side of the pointer.
bool TfrmVMIRA::ShowTip(QWidget* w, const QHelpEvent& e)
{
    const QString text = w->toolTip();
    // A widget with no tooltip is the only case that returns false.
    if (text.isEmpty())
        return false;
    // The tip is shown first where the platform puts it, so that its real position and size can be
    // measured.
    QToolTip::showText(e.globalPos(), text, w);
    QWidget* tip = nullptr;
    // The tooltip is a top-level widget of Qt's internal class QTipLabel; if several are visible,
    // the last one listed is taken.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->inherits("QTipLabel") && t->isVisible())
            tip = t;
    // If no tip window is found, the platform's placement stands.
    if (!tip)
        return true;
    // The readouts' geometry is relative to this window, while the tip is a top-level widget in
    // screen coordinates, so the readouts are mapped to global coordinates before they are
    // compared.
    const auto global = [this](const QWidget* r) {
        return QRect(mapToGlobal(r->geometry().topLeft()), r->size());
    };
    // Two areas are kept clear: the box spanning the right ascension and declination readouts, and
    // the box spanning the azimuth and altitude ones.
    const QRect readouts[2] = {global(labRa) | global(labDc), global(labAzi) | global(labAlt)};
    const auto clear = [&readouts](const QRect& r) {
        return !r.intersects(readouts[0]) && !r.intersects(readouts[1]);
    };
    if (clear(tip->geometry()))
        return true;
    const QPoint at = e.globalPos();
    const QSize s = tip->size();
    const int gap = Px(16);
    // Three other places are tried in order: above and right, below and left, then above and left
    // of the pointer. For a pointer at (500, 400), a 200 by 30 tip and a 16-pixel gap, these are
    // (502, 354), (298, 416) and (298, 354).
    for (const QPoint& p : {QPoint(at.x() + 2, at.y() - gap - s.height()),
                            QPoint(at.x() - 2 - s.width(), at.y() + gap),
                            QPoint(at.x() - 2 - s.width(), at.y() - gap - s.height())}) {
        if (clear(QRect(p, s))) {
            tip->move(p);
            return true;
        }
    }
    // When every place touches a readout, no tip is shown; the event still counts as handled.
    QToolTip::hideText();
    return true;
}
