// The planetarium window's life: creation with its models, the one showing
// that sets everything up, painting the three surfaces, resizing and
// closing.
#include "window/mainwindow.h"

#include "ephem/orbit_store.h"
#include "session/failure.h"

#include "catalog/nebula.h"
#include "catalog/star.h"
#include "controls/calclock.h"
#include "controls/focusarrow.h"
#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "controls/ui_scale.h"
#include "dialogs/message_box.h"
#include "planisphere/hayami.h"
#include "platform/files.h"
#include "render/atlas.h"
#include "ephem/bodyset.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

TfrmVMIRA::TfrmVMIRA(sSky& sky, TSysinfo& sys, QWidget* parent)
    : QWidget(parent), sky_(sky), sys_(sys)
{
    setObjectName(QStringLiteral("frmVMIRA"));
    BuildControls();
    FormCreate();
    ConnectControls();
}

// The user scale is the window's: without it, parts open at their design
// size.
TfrmVMIRA::~TfrmVMIRA()
{
    ui::SetPercent(ui::kPercentMin);
}

// The largest chart the window can show on the primary screen, the
// planisphere at its frame's size; the catalogues the sky lacks are noted.
void TfrmVMIRA::FormCreate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect sg = screen ? screen->geometry() : QRect(0, 0, kDesignW, kDesignH);
    screenW_ = sg.width();
    screenH_ = sg.height();
    hayami_ = std::make_unique<THayami>(1, shpHayami->width(), shpHayami->height());
    atlas_ = std::make_unique<TAtlas>(1, std::max(1, screenW_ - 281), std::max(1, screenH_));
    // The readout is anchored to the chart's bottom right: its corner keeps
    // the grid labels out at every size.
    const QRect chart = shpAtlas->geometry(), readout = labRa->geometry() | labDc->geometry();
    atlas_->gridKeepOutW = chart.right() - readout.left() + 1;
    atlas_->gridKeepOutH = chart.bottom() - readout.top() + 1;
    if (sky_.star->count <= 0)
        missing_.push_back("Star.dat");
    if (sky_.nebula->count <= 0)
        missing_.push_back("Unsta.dat");

    resize(kDesignW, kDesignH);
    move(sg.x() + (sg.width() - kDesignW) / 2, sg.y() + (sg.height() - kDesignH) / 2);

    timResize = new QTimer(this);
    timResize->setSingleShot(true);
    timResize->setInterval(200);
    timRedraw = new QTimer(this);
    timRedraw->setSingleShot(true);
    timRedraw->setInterval(300);
    timAutoDraw = new QTimer(this);
    timAutoDraw->setInterval(200);
}

void TfrmVMIRA::ConnectControls()
{
    connect(timResize, &QTimer::timeout, this, [this] { timResizeTimer(); });
    connect(timRedraw, &QTimer::timeout, this, [this] { timRedrawTimer(); });
    connect(timAutoDraw, &QTimer::timeout, this, [this] { timAutoTimer(); });

    auto onPress = [](auto fn) {
        return [fn](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { fn(); };
    };
    labNow->OnMouseDown = onPress([this] { GoNow(); });
    labSet->OnMouseDown = onPress([this] { OpenSetting(); });
    labPrev->OnMouseDown = onPress([this] { HistoryPrev(); });
    labNext->OnMouseDown = onPress([this] { HistoryNext(); });
    shpFullScreen->OnMouseDown = onPress([this] { ToggleFullScreen(); });
    ConnectSwitches();
    ConnectSearch();

    clkCal->OnChange = [this](QWidget*) { clkCalChange(); };
    clkCal->OnMouseUp = [this](QWidget*) { clkCalMouseUp(); };
    clkCal->OnKeyUp = [this](QWidget*, int& key, Qt::KeyboardModifiers) { clkCalKeyUp(key); };

    // After the buttons' own handlers: the pointer's and the keys' wrap
    // some of them.
    ConnectPointer();
    ConnectKeys();

    // Logging out closes the window as its close button does, so the memory
    // slots are kept.
#ifndef QT_NO_SESSIONMANAGER
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (shown_ && !closing_)
                close();
        });
#endif
}

void TfrmVMIRA::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    FormShow();
    // A move to a screen of another pixel ratio redraws the charts at it.
    if (QWindow* w = windowHandle())
        connect(w, &QWindow::screenChanged, this,
                [this](QScreen*) { ScreenRatioChanged(devicePixelRatioF()); });
}

// Runs once, when the window is first shown.
void TfrmVMIRA::FormShow()
{
    // 1. Initial state, the memory slots from the system file, no history.
    view_ = sChartView{};
    autoDrive_ = 1;
    switchRow_ = 1;
    for (int i = 0; i < TSysinfo::kSlots; ++i)
        mem_[i] = sys_.GetSlot(i);
    memMode_ = 2;
    history_.Clear();
    listTab_ = 1;
    std::fill(std::begin(category_), std::end(category_), 1);
    for (auto& tab : savedAppearance_)
        std::fill(std::begin(tab), std::end(tab), grdSearch->GetAppearance());
    shownId_ = sObjectId{};
    shownName_ = "---";
    // 2. Switch captions.
    ShowSwitchColours();
    // 3. The object picture with the atlas's colours, all black; the
    // remembered user scale; the surfaces at the screen's pixel ratio.
    objPic_.AddPalette(&atlas_->dib);
    RestoreUiScale();
    ApplyPixelRatio(devicePixelRatioF());
    objPic_.FillIdx(objPic_.Col2Idx(plat::Rgb(0, 0, 0)));
    // 4. The bodies.
    HandModels();
    // 5. Timers.
    timResize->stop();
    timRedraw->stop();
    autoTick_ = 0;
    timAutoDraw->start();
    // 6. Texts.
    SetFixedTexts();
    atlas_->SetChar(0);
    atlas_->SetFont("Arial");
    hayami_->SetChar(0);
    hayami_->SetFont("Arial");
    RefreshMemoryButtons();
    // 7. The user's object lists.
    ReadOptionFiles();
    // 8. One palette for the planisphere and the atlas.
    palette_.AddColorTable(hayami_->GetColTbl());
    palette_.AddColorTable(atlas_->GetColTbl());
    // 9. Place and present moment.
    ApplyPlace();
    SetModelsMjd(GetNowMJD());
    // 10. View centre and catalogues.
    view_.ra = sChartView{}.ra;
    view_.dec = sChartView{}.dec;
    hayami_->star = sky_.star.get();
    atlas_->star = sky_.star.get();
    atlas_->nebulaCat = sky_.nebula.get();
    // 11. Following the clock, the first drawing and history entry.
    autoDrive_ = 1;
    RedrawHayami();
    RedrawAtlas(1);
    DrawMoon();
    RedrawObjPicture();
    SetList(1, category_[0]);
    ShowObjInfo(sObjectId{eObjKind::Place, 0});
    SetFocusArea(5);

    if (!missing_.empty())
        QTimer::singleShot(0, this, [this] { ReportMissingCatalogues(); });
}

// The one place the bodies are handed to the charts.
void TfrmVMIRA::HandModels()
{
    sky_.bodies->List(atlas_->body);
    sky_.bodies->List(hayami_->body);
}

// A catalogue that is still missing or empty after the working folder was
// seeded leaves the charts without stars or deep-sky objects; the user is
// told once, and the program goes on with the empty catalogue.
void TfrmVMIRA::ReportMissingCatalogues()
{
    for (const std::string& name : missing_)
        ShowMessage(name + " is missing or empty.", 2);
}

void TfrmVMIRA::ReportStartProblems(const std::vector<std::string>& problems)
{
    if (problems.empty())
        return;
    for (const std::string& p : problems)
        AppendErrorLog(sky_.dir, {0, p});
    QTimer::singleShot(0, this, [this, problems] {
        for (const std::string& p : problems)
            ShowMessage(p, 2);
    });
}

int TfrmVMIRA::ShowMessage(const std::string& text, int type)
{
    if (messageHook)
        return messageHook(text, type);
    if (mes_)
        return mes_->Show(QString::fromStdString(text), type);
    return 0;
}

// The three 8-bit surfaces, each copied from its top-left corner into its
// frame at the frame's size. The screen shows true colour and every surface
// carries its own colour table, so there is no palette to select or realise
// here, and the two palette notifications of an indexed display have nothing
// to do: the merged palette is kept for inspection only.
void TfrmVMIRA::FormPaint(QPainter& p)
{
    auto blit = [&p](const QWidget* frame, const QImage& img) {
        if (img.isNull())
            return;
        const QRect r = frame->geometry();
        const double dpr = img.devicePixelRatio();
        if (dpr == 1) {
            p.drawImage(r.topLeft(), img, QRect(0, 0, r.width(), r.height()));
            return;
        }
        // A surface at a higher ratio is shown pixel for pixel.
        const QRect src(0, 0, std::min(img.width(), static_cast<int>(std::lround(r.width() * dpr))),
                        std::min(img.height(), static_cast<int>(std::lround(r.height() * dpr))));
        p.drawImage(QRectF(QPointF(r.topLeft()), QSizeF(src.width() / dpr, src.height() / dpr)), img,
                    QRectF(src));
    };
    blit(shpHayami, hayamiImage_);
    blit(shpAtlas, atlasImage_);
    blit(shpObjInfo, objImage_);
}

void TfrmVMIRA::paintEvent(QPaintEvent*)
{
    {
        QPainter p(this);
        FormPaint(p);
    }
    if (shown_ && !orbitsOnCharts_ && !orbitsPending_) {
        orbitsPending_ = true;
        QTimer::singleShot(0, this, [this] {
            orbitsOnCharts_ = true;
            if (sky_.orbits && sky_.orbits->Count() > 0) {
                RedrawHayami();
                RedrawAtlas(0);
            }
        });
    }
}

const TOrbitCatalogue* TfrmVMIRA::ChartOrbits() const
{
    return orbitsOnCharts_ ? sky_.orbits.get() : nullptr;
}

void TfrmVMIRA::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    anchors_.Apply(size());
    PlaceSwitchArrow();
    if (shown_)
        timResize->start();
}

void TfrmVMIRA::timResizeTimer()
{
    timResize->stop();
    RedrawAtlas(0);
}

// Coming back to the window after the object picker shows what was picked.
bool TfrmVMIRA::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (e->type() == QEvent::DevicePixelRatioChange && shown_)
        ScreenRatioChanged(devicePixelRatioF());
#endif
    return QWidget::event(e);
}

void TfrmVMIRA::closeEvent(QCloseEvent* e)
{
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    e->accept();
}

// The memory slots go back into the system file; the program then ends.
// A window that was never shown holds no slots of its own and writes
// nothing.
void TfrmVMIRA::FormClose()
{
    timAutoDraw->stop();
    timRedraw->stop();
    timResize->stop();
    if (shown_)
        SaveSlots();
    if (closed)
        closed();
}

void TfrmVMIRA::SaveSlots()
{
    for (int i = 0; i < TSysinfo::kSlots; ++i)
        sys_.SetSlot(i, mem_[i]);
    sys_.WriteSysinfo();
}
