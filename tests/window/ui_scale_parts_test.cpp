// The parts the window opens follow its user scale: the typed time box, the
// find box, the key help, the object picker, the dialogs and the message
// box, opened by real keys and clicks at 100 % and again after real Ctrl+=
// presses have set 200 %, are about twice as large with fonts about twice
// as high; the window's framed buttons draw frame lines twice as wide.
#include "window_fixture.h"

#include "../dialogs/modal_driver.h"

#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "dialogs/entry_box.h"
#include "dialogs/eyepiece_dialog.h"
#include "dialogs/key_help.h"
#include "dialogs/location_editor.h"
#include "dialogs/message_box.h"
#include "dialogs/navigation.h"
#include "dialogs/object_picker.h"
#include "dialogs/opening_dialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cstdlib>
#include <functional>

namespace {

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// What is compared of a part: the pixel height of its main font and its
// size on the screen.
struct sMeasure {
    int fontPx = 0;
    QSize size;
};

sMeasure MeasureOf(const QWidget* w, const QWidget* textHolder)
{
    return {QFontInfo(textHolder->font()).pixelSize(), w->size()};
}

class UiScalePartsTest : public mwtest::WindowTest {
public:
    using mwtest::WindowTest::StarRecord;
    using mwtest::WindowTest::win;

    void SetUp() override
    {
        mwtest::WindowTest::SetUp();
        // Room for 200 % and no more (1200 = 600 x 2).
        win->screenArea = [] { return QRect(0, 0, 1920, 1200); };
        Show();
        win->SetFocusArea(5);
    }
    // Ctrl+= pressed until the scale stands at 200 %.
    void ScaleTo200()
    {
        Ready();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(win->fcsAtlas, Qt::Key_Equal, kCtrl);
        ASSERT_EQ(win->UiScale(), 200);
        win->SetFocusArea(5);
    }
    void ScaleTo100()
    {
        Ready();
        QTest::keyClick(win->fcsAtlas, Qt::Key_0, kCtrl);
        ASSERT_EQ(win->UiScale(), 100);
        win->SetFocusArea(5);
    }
    // Once a closed dialog has handed the keyboard back to the window: the
    // window active, the keyboard on the chart.
    void Ready()
    {
        QApplication::processEvents();
        if (!win->isActiveWindow()) {
            win->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
        }
        win->SetFocusArea(5);
    }
    // A key as the user presses it, to the control with the keyboard (the
    // chart's when a closed popup left none).
    void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            w = win->fcsAtlas;
        QTest::keyClick(w, key, m);
    }
    // Runs `open` (which shows a modal dialog and returns once it has
    // closed); the dialog on top is measured and closed by `close`.
    sMeasure Modal(const std::function<void()>& open,
                   const std::function<sMeasure(QWidget* top)>& measure,
                   const std::function<void(QWidget* top)>& close)
    {
        sMeasure m;
        drive::Script script({[&] {
            QWidget* top = drive::Modal();
            if (!top)
                return;
            m = measure(top);
            close(top);
        }});
        script.Start();
        open();
        EXPECT_EQ(script.leftOpen, 0);
        return m;
    }
};

struct sPartCase {
    const char* name;
    std::function<sMeasure(UiScalePartsTest& t)> open; // opens, measures and closes the part
};

// Opens each part at 100 %, then at 200 %: its font about twice as high
// (a pixel either way) and its size about twice (2 pixels or 3 % either
// way: text widths do not grow quite in proportion).
void CheckDoubled(const sMeasure& at100, const sMeasure& at200)
{
    ASSERT_GT(at100.fontPx, 0);
    ASSERT_FALSE(at100.size.isEmpty());
    EXPECT_LE(std::abs(at200.fontPx - 2 * at100.fontPx), 1)
        << "font " << at100.fontPx << " px at 100 %, " << at200.fontPx << " px at 200 %";
    for (const auto& [a, b] : {std::pair{at100.size.width(), at200.size.width()},
                               std::pair{at100.size.height(), at200.size.height()}}) {
        const int slack = std::max(2, 2 * a * 3 / 100);
        EXPECT_LE(std::abs(b - 2 * a), slack) << "side " << a << " at 100 %, " << b << " at 200 %";
    }
}

TEST_F(UiScalePartsTest, EveryPartTheWindowOpensFollowsTheUserScale)
{
    // The message box and the opening dialog are the program's, lent to
    // the window as at the start; the location editor opens from the
    // opening dialog's "Add".
    TfrmVmMes mes;
    TfrmLocation location(&mes);
    TfrmVmOpen opening(*sys);
    opening.SetDialogs(&mes, &location);

    const sPartCase cases[] = {
        {"time_box",
         [](UiScalePartsTest& t) {
             t.Key(Qt::Key_T, kCtrl);
             TEntryBox* box = t.win->timeBox;
             EXPECT_TRUE(box->isVisible());
             EXPECT_EQ(QApplication::focusWidget(), box->Field());
             const sMeasure m = MeasureOf(box, box->Field());
             t.Key(Qt::Key_Escape);
             return m;
         }},
        {"find_box",
         [](UiScalePartsTest& t) {
             t.Key(Qt::Key_F, kCtrl);
             TEntryBox* box = t.win->findBox;
             EXPECT_TRUE(box->isVisible());
             QTest::keyClicks(box->Field(), "Sir");
             EXPECT_GE(box->List()->count(), 1);
             const sMeasure m = MeasureOf(box, box->List());
             t.Key(Qt::Key_Escape);
             return m;
         }},
        {"key_help",
         [](UiScalePartsTest& t) {
             t.Key(Qt::Key_F1);
             TfrmKeyHelp* help = t.win->KeyHelp();
             EXPECT_TRUE(help->isVisible());
             const sMeasure m = MeasureOf(help, help->Parts().front());
             QTest::keyClick(help, Qt::Key_Escape);
             EXPECT_FALSE(help->isVisible());
             return m;
         }},
        {"object_picker",
         [](UiScalePartsTest& t) {
             // A tiny field far from any catalogued object: one row.
             t.win->SetView(3.0, -0.3, 1200000);
             t.win->RedrawAtlas(0);
             QTest::mouseClick(t.win->shpAtlas, Qt::RightButton, Qt::NoModifier,
                               t.win->shpAtlas->rect().center());
             TfrmSelObj* picker = t.win->Picker();
             EXPECT_TRUE(picker->isVisible());
             EXPECT_EQ(picker->grdSelObj->GetMaxRow(), 1);
             const sMeasure m = MeasureOf(picker, picker->grdSelObj);
             QTest::keyClick(picker->grdSelObj, Qt::Key_Escape);
             return m;
         }},
        {"eyepiece_dialog",
         [](UiScalePartsTest& t) {
             return t.Modal([&t] { t.Key(Qt::Key_F10); },
                            [](QWidget* top) {
                                auto* d = dynamic_cast<TfrmEyepieces*>(top);
                                EXPECT_NE(d, nullptr);
                                return d ? MeasureOf(d, d->TelescopeField()) : sMeasure{};
                            },
                            [](QWidget* top) { QTest::keyClick(top, Qt::Key_Escape); });
         }},
        {"navigation",
         [](UiScalePartsTest& t) {
             t.win->openSetting = [] {};
             t.Key(Qt::Key_F3); // now: the auto drive
             t.win->ShowObjInfo({eObjKind::Star, t.StarRecord("Betelgeuse")});
             t.win->SetFocusArea(5);
             return t.Modal([&t] { t.Key(Qt::Key_F4); },
                            [](QWidget* top) {
                                auto* d = dynamic_cast<TfrmVadeli*>(top);
                                EXPECT_NE(d, nullptr);
                                return d ? MeasureOf(d, d->labRaV) : sMeasure{};
                            },
                            [](QWidget* top) {
                                drive::Click(static_cast<TfrmVadeli*>(top)->flbClose);
                            });
         }},
        {"message_box",
         [&mes](UiScalePartsTest& t) {
             t.win->messageHook = nullptr;
             t.win->SetMessageBox(&mes);
             // F4 without the auto drive says why not.
             t.win->RestoreTime(t.win->CurrentMjd() - 1);
             t.win->SetFocusArea(5);
             const sMeasure m = t.Modal([&t] { t.Key(Qt::Key_F4); },
                                        [](QWidget* top) {
                                            auto* d = dynamic_cast<TfrmVmMes*>(top);
                                            EXPECT_NE(d, nullptr);
                                            return d ? MeasureOf(d, d->labMes) : sMeasure{};
                                        },
                                        [](QWidget* top) {
                                            drive::Click(static_cast<TfrmVmMes*>(top)->flbOk);
                                        });
             t.win->SetMessageBox(nullptr);
             return m;
         }},
        {"opening_dialog",
         [&opening](UiScalePartsTest& t) {
             t.win->openSetting = [&opening] { opening.ShowSetting(); };
             return t.Modal([&t] { t.Key(Qt::Key_F3); },
                            [](QWidget* top) {
                                auto* d = dynamic_cast<TfrmVmOpen*>(top);
                                EXPECT_NE(d, nullptr);
                                return d ? MeasureOf(d, d->grdLocation) : sMeasure{};
                            },
                            [](QWidget* top) {
                                drive::Click(static_cast<TfrmVmOpen*>(top)->flbOk);
                            });
         }},
        {"location_editor",
         [&opening, &location, &mes](UiScalePartsTest& t) {
             t.win->openSetting = [&opening] { opening.ShowSetting(); };
             sMeasure m;
             drive::Script script({
                 [&opening] { drive::Click(opening.flbAdd); },
                 [&m, &location] {
                     EXPECT_EQ(drive::Modal(), &location);
                     m = MeasureOf(&location, location.edtName);
                     drive::Click(location.flbCancel);
                 },
                 [&mes] { drive::Click(mes.flbYes); }, // "Cancel ?"
                 [&opening] { drive::Click(opening.flbOk); },
             });
             script.Start();
             t.Key(Qt::Key_F3);
             EXPECT_EQ(script.leftOpen, 0);
             return m;
         }},
    };
    for (const sPartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ready();
        const sMeasure at100 = c.open(*this);
        ScaleTo200();
        const sMeasure at200 = c.open(*this);
        CheckDoubled(at100, at200);
        ScaleTo100();
        // Back at 100 %: exactly as before.
        const sMeasure again = c.open(*this);
        EXPECT_EQ(again.fontPx, at100.fontPx);
        EXPECT_EQ(again.size, at100.size);
    }
}

// The frame's width in a grab: the run of frame-coloured pixels from the
// left edge along the middle row.
int FrameWidth(QWidget* w, QColor frame)
{
    const QImage img = w->grab().toImage();
    const int y = img.height() / 2;
    int n = 0;
    while (n < img.width() && img.pixelColor(n, y) == frame)
        ++n;
    return n;
}

TEST_F(UiScalePartsTest, FramedButtonsDrawTheirFrameTwiceAsWideAt200)
{
    TFrameLabel* b = win->labSet; // a red frame round a maroon face
    ASSERT_NE(b->GetCF(), b->GetCB());
    const QColor frame(b->GetCF() & 0xFF, (b->GetCF() >> 8) & 0xFF, (b->GetCF() >> 16) & 0xFF);
    EXPECT_EQ(FrameWidth(b, frame), 1);
    ScaleTo200();
    EXPECT_EQ(FrameWidth(b, frame), 2);
    ScaleTo100();
    EXPECT_EQ(FrameWidth(b, frame), 1);
}

} // namespace
