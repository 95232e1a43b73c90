#pragma once
// TfrmVMIRA: the planetarium window. It borrows the sky (catalogues,
// constellations, bodies, clock, place) and the system file from the
// program's start-up, owns the charts' models for the whole run (atlas,
// planisphere, palette, object picture), holds the view state and the
// history of views, and runs the one redraw cycle every change ends in.
//
// The operations are spread over files by concern:
//   mainwindow.cpp          creation, showing, painting, resizing, closing
//   mainwindow_layout.cpp   the controls, their places, anchors and texts
//   mainwindow_redraw.cpp   redraw cycle, view history, Moon, object
//                           picture, full screen
//   mainwindow_time.cpp     time control and auto drive
//   mainwindow_switches.cpp display switches, sensitivity, memory slots,
//                           the user's object lists
//   mainwindow_search.cpp   the search panel and its lists
//   mainwindow_info.cpp     the information text
//   mainwindow_pointer.cpp  pointer readouts, clicks, the object picker,
//                           zoom, navigation
//   mainwindow_keys.cpp     the focus areas and the key table every key
//                           goes through
#include "session/view_history.h"
#include "session/sky.h"
#include "session/sysinfo.h"
#include "catalog/name_index.h"
#include "catalog/object_id.h"
#include "controls/anchors.h"
#include "dialogs/key_table.h"
#include "ephem/planet.h"
#include "platform/clock.h"
#include "render/chart_view.h"
#include "render/dib.h"
#include "render/palette.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QHelpEvent;
class QLabel;
class QPrinter;
class QPlainTextEdit;
class QTimer;
class TAtlas;
class TCalClock;
class TEntryBox;
struct sListChoice;
class TFlatScroll;
class TFocusArrow;
class TFocusControl;
class TFrameLabel;
class THayami;
class TOrbitCatalogue;
class TImageBox;
class TNebula;
class TSelGrid;
class TShape;
class TStar;
struct sChartPageInfo;
class TfrmKeyHelp;
class TfrmSelObj;
class TfrmVadeli;
class TfrmVmMes;
struct sSearchList;

class TfrmVMIRA : public QWidget {
public:
    static constexpr int kDesignW = 800;
    static constexpr int kDesignH = 600;
    static constexpr double kStartRa = sChartView::kStartRa;
    static constexpr int kHistoryMax = TViewHistory::kMax;
    static constexpr int kAutoTicks = 100;     // timAutoDraw ticks per redraw (20 s)

    // Window colours (0x00BBGGRR).
    static constexpr int kRed = 0x0000FF;
    static constexpr int kMaroon = 0x000080;
    static constexpr int kDarkRed = 0x000040;
    static constexpr int kBlack = 0x000000;

    // `sky` holds every piece (sSky::Open); it and the system file outlive
    // the window.
    TfrmVMIRA(sSky& sky, TSysinfo& sys, QWidget* parent = nullptr);
    ~TfrmVMIRA() override;

    // Shows the opening dialog modally (set by the program entry).
    std::function<void()> openSetting;
    // Called at the end of FormClose, after the memory slots are written.
    std::function<void()> closed;
    // Reads the computer clock in Universal Time; tests put their own clock
    // here.
    std::function<plat::UtcTime()> nowUtc = plat::NowUtc;

    void SetMessageBox(TfrmVmMes* box) { mes_ = box; }
    // Shows a message in the program's message box (type 1 Yes/No, 2 OK,
    // 3 OK/Cancel); 0 when there is no box.
    int ShowMessage(const std::string& text, int type);
    // Replaces the message box (tests).
    std::function<int(const std::string& text, int type)> messageHook;

    // --- redraw cycle and history (mainwindow_redraw.cpp)
    void ApplyPlace();
    void RedrawAtlas(int push);
    void RedrawHayami();
    void ShowPointer(double ra, double dec);
    void DrawMoon();
    void DrawObjPicture(sObjectId id, const std::string& name, int realistic);
    void RedrawObjPicture();
    void HistoryPrev();
    void HistoryNext();
    void ToggleFullScreen();
    void OpenSetting();
    void RefreshMemoryButtons();

    // --- time control (mainwindow_time.cpp)
    double GetNowMJD();
    void SetTimeFromClock(int push);
    void GoNow();
    void ShowTimeDiff();
    void RestoreTime(double mjd);
    // The time box: a typed date and time, a step or "now".
    void OpenTimeBox();
    // The find box: every object by name, with completion.
    void OpenFindBox();
    void timRedrawTimer();
    void timAutoTimer();
    void timResizeTimer();

    // --- state, read by the other operations and by tests
    const TViewHistory& History() const { return history_; }
    double ViewRa() const { return view_.ra; }
    double ViewDec() const { return view_.dec; }
    int Scale() const { return view_.scale; }
    int AutoDrive() const { return autoDrive_; }
    int Switch(int row) const { return view_.sw.Row(row); }
    const sChartView& View() const { return view_; }
    bool IsFullScreen() const { return fullScreen_; }
    double CurrentMjd() const { return sky_.clock.GetMJD(); }
    sObjectId Shown() const { return shownId_; }
    int ShownType() const { return shownId_.Number(); }
    int ShownIndex() const { return shownId_.index; }
    const std::string& ShownName() const { return shownName_; }
    const sMemorySlot& Slot(int n) const { return mem_[n]; }
    // Counts of the expensive drawings, for tests of the redraw cycle.
    int AtlasDraws() const { return atlasDraws_; }
    // Whether the charts show the imported comets and minor planets yet.
    bool OrbitsOnCharts() const { return orbitsOnCharts_; }
    int HayamiDraws() const { return hayamiDraws_; }
    int PictureDraws() const { return pictureDraws_; }
    // The catalogue files that were missing or empty at creation.
    const std::vector<std::string>& MissingCatalogues() const { return missing_; }
    // Problems the composition root met while reading the working folder
    // (a damaged stored orbit file): each is written to the error log and
    // shown once in the message box when the window stands.
    void ReportStartProblems(const std::vector<std::string>& problems);

    // Sets the view (the pointer and list operations will use this).
    void SetView(double ra, double dec, int scale);

    // --- switches, sensitivity, memory slots, object lists
    // (mainwindow_switches.cpp)
    void SetSwitch(int row, int on);
    // Flips a display switch (1 ... sChartSwitches::kCount) and redraws the atlas; Realistic also
    // redraws the object picture.
    void ToggleSwitch(int row);
    // -5 ... +5; -99 one step down, 99 one step up.
    void SetSensitivity(int v);
    // The "Set" button released: left arms storing, any other clearing.
    void MemorySetMode(bool left);
    // Stores, clears or recalls slot n by the memory mode; a stored or
    // cleared slot is written to the system file at once.
    void MemorySlot(int n);
    // Reads the object lists of the Option folder and gives them to the
    // atlas; malformed files are reported once and logged.
    void ReadOptionFiles();
    int Sensitivity() const { return view_.sens; }
    int MemoryMode() const { return memMode_; }
    const std::vector<std::string>& OptionNames() const { return optNames_; }

    // --- search panel (mainwindow_search.cpp)
    void SetTab(int tab);
    void SetList(int tab, int category);
    void SelectListRow(int tag);
    int ListTab() const { return listTab_; }
    int Category(int tab) const { return category_[tab - 1]; }

    // --- information text (mainwindow_info.cpp)
    void ShowObjInfo(sObjectId id);
    // The navigation target: position of date and name (0, 0, "" = none).
    double NaviRa() const { return naviRa_; }
    double NaviDec() const { return naviDec_; }
    const std::string& NaviName() const { return naviName_; }

    // --- pointer, picker, zoom, navigation (mainwindow_pointer.cpp)
    void ReadHayami(int x, int y);
    void ReadAtlas(int x, int y);
    void PickNear(int x, int y);
    // Shows the object picked in the picker, once.
    void FormActivate();
    void ZoomIn();
    void ZoomOut();
    void CentreOnShown();
    void MoonClick();
    void OpenNavi();

    // --- eyepiece circles (mainwindow_fov.cpp)
    // F10: the eyepiece dialog; the set it takes goes to Settings.json and,
    // while the circles are on, onto the chart.
    void OpenEyepieces();
    // C in the atlas: the stored set's eyepiece and finder circles at the
    // chart's centre, with their true fields, on or off (off at the start).
    void ToggleFovCircles();
    bool FovCirclesOn() const { return fovOn_; }
    // Replaces the eyepiece dialog (tests): true when it stored a set.
    std::function<bool()> eyepieceDialogHook;

    // --- focus areas and keys (mainwindow_keys.cpp)
    // 1 calendar clock, 2 search list, 3 display switches, 4 memo, 5 atlas.
    void SetFocusArea(int n);
    int FocusArea() const { return focusArea_; }
    int SwitchRow() const { return switchRow_; }
    void ShowKeyHelp();
    // The key table the keys go through and the key help shows.
    const std::vector<sKeyRow>& Keys() const { return keys_; }

    // --- the chart on paper (mainwindow_print.cpp)
    // Ctrl+P: the print dialog, then the page; false when cancelled or
    // failed.
    bool PrintChart();
    // Ctrl+E: a file dialog, then the file of its extension. A name without
    // a chart extension gets the selected filter's (in the dialog, so its
    // overwrite question names the real file); when the name is still
    // changed after the dialog, an existing file is replaced only after a
    // second question. PDF and SVG are the command's page, PNG the
    // command's picture (screen colours, no legend). False when cancelled
    // or failed.
    bool ExportChart();
    // Replace the dialogs (tests): the printer is set up by the hook, which
    // says whether to print; the export hook gives the file name as the
    // dialog would with its first filter (PDF) selected ("" for cancel).
    std::function<bool(QPrinter&)> printDialogHook;
    std::function<std::string()> exportPathHook;

    TfrmKeyHelp* KeyHelp() const { return keyHelp_; }
    TfrmSelObj* Picker() const { return picker_; }
    // Made on the first navigation request and kept.
    TfrmVadeli* Navigation() const { return navi_; }

    // The models, for tests and benchmarks.
    TAtlas& Atlas() { return *atlas_; }
    THayami& Hayami() { return *hayami_; }
    const TDIB& ObjPicture() const { return objPic_; }
    const TDIB& MoonPicture() const { return moonPic_; }
    // The chart as last copied for the screen.
    const QImage& AtlasImage() const { return atlasImage_; }
    const QImage& HayamiImage() const { return hayamiImage_; }
    const QImage& ObjImage() const { return objImage_; }

    // Device pixels per design pixel (the screen's ratio times the user
    // scale): the charts and pictures are drawn at this ratio and shown 1:1
    // on the screen.
    double PixelRatio() const { return ratio_; }

    // The user scale in percent (100 ... 300 in steps of 25): the controls,
    // their fonts, the charts' lines and texts and the smallest window size
    // are that much larger. Remembered in the settings file.
    static constexpr int kScaleMin = 100;
    static constexpr int kScaleMax = 300;
    static constexpr int kScaleStep = 25;
    int UiScale() const { return scalePercent_; }
    // The largest scale at which the smallest window (the design size times
    // the scale) fits the screen's available area.
    int LargestUiScale() const;
    // Sets the scale (held to the range and to LargestUiScale); false when
    // it stays as it was.
    bool SetUiScale(int percent);
    // Ctrl++ (+1), Ctrl+- (-1), Ctrl+0 (0): one step up or down, or back to
    // 100 %; a step beyond the range or the screen does nothing.
    void StepUiScale(int step);
    // The screen's available area in the window's pixels (tests put their
    // own screen here).
    std::function<QRect()> screenArea;

    // The tooltip of the chart (mainwindow_tips.cpp).
    static const char* const kChartTip;
    // The window moved to a screen of another pixel ratio (or the screen's
    // ratio changed): the surfaces are made anew at the ratio and every
    // chart and picture is redrawn.
    void ScreenRatioChanged(double ratio);

    // The controls of the layout table.
    TShape* shpHayami = nullptr;
    TImageBox* imgMoon = nullptr;
    QLabel* labMoonAge = nullptr;
    QLabel* labAzi = nullptr;
    QLabel* labAlt = nullptr;
    TCalClock* clkCal = nullptr;
    QLabel* labTimeDiff = nullptr;
    TFrameLabel* labNow = nullptr;
    TFrameLabel* labTab[4] = {};
    TShape* shpTabDsp = nullptr;
    TFrameLabel* labMenu[9] = {};
    TSelGrid* grdSearch = nullptr;
    TFlatScroll* flsSch = nullptr;
    TFrameLabel* labCNTL[sChartSwitches::kCount] = {};
    TFrameLabel* labSet = nullptr;
    TFrameLabel* labNavi = nullptr;
    TFrameLabel* labMemSet = nullptr;
    TFrameLabel* labMem[10] = {};
    TFrameLabel* labPrev = nullptr;
    TFrameLabel* labNext = nullptr;
    QLabel* labSens = nullptr;
    TFrameLabel* labSensBtn[11] = {}; // -5 ... +5
    TFrameLabel* labSensDec = nullptr;
    TFrameLabel* labSensInc = nullptr;
    TShape* shpFullScreen = nullptr;
    TShape* shpAtlas = nullptr;
    TShape* shpZoomIn = nullptr;
    TFrameLabel* labZoomIn = nullptr;
    TShape* shpZoomOut = nullptr;
    TFrameLabel* labZoomOut = nullptr;
    QLabel* labRa = nullptr;
    QLabel* labDc = nullptr;
    TShape* shpObjInfo = nullptr;
    QLabel* labObjName = nullptr;
    QPlainTextEdit* memInfo = nullptr;
    TShape* shpPointer = nullptr;
    TFocusArrow* fcaAtlas = nullptr;
    TFocusArrow* fcaDisp = nullptr;
    TFocusArrow* fcaSearch = nullptr;
    TFocusArrow* fcaInfo = nullptr;
    TFocusControl* fcsAtlas = nullptr;
    TFocusControl* fcsDisp = nullptr;
    TEntryBox* timeBox = nullptr;
    TEntryBox* findBox = nullptr;

    QTimer* timResize = nullptr;
    QTimer* timRedraw = nullptr;
    QTimer* timAutoDraw = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // mainwindow.cpp
    void FormCreate();
    void FormShow();
    void FormPaint(QPainter& p);
    void FormClose();
    // The window's memory slots into the system file, written whole.
    void SaveSlots();
    void HandModels();
    void ReportMissingCatalogues();
    // mainwindow_layout.cpp
    void BuildControls();
    void StyleMemoScrollBars();
    void SetFixedTexts();
    void ConnectControls();
    // mainwindow_time.cpp
    bool TakeTypedTime(const QString& text);
    // mainwindow_search.cpp
    void ApplyChoice(const sListChoice& c, int tag);
    void ListFindMatches(const QString& text);
    bool TakeFindMatch(int row);
    // mainwindow_pointer.cpp
    void ConnectPointer();
    void AtlasWheel(int delta);
    void ShowReadouts(double ra2000, double dec2000, double horRa, double horDec,
                      bool refracted);
    // mainwindow_print.cpp
    sChartPageInfo PageInfo();
    // mainwindow_tips.cpp
    void SetToolTips();
    bool ShowTip(QWidget* w, const QHelpEvent& e);
    // mainwindow_keys.cpp
    void ConnectKeys();
    void BuildKeyTable();
    // Runs the handler of the first row that takes a key pressed in
    // `areaBits` (eKeyArea); false when no row takes it or its row leaves
    // it to the area's control.
    bool DispatchKey(unsigned areaBits, int key, Qt::KeyboardModifiers mods);
    void MoveAtlas(int key);
    void StepSwitchRow(int step);
    void PlaceSwitchArrow();
    // mainwindow_switches.cpp
    void ConnectSwitches();
    void ShowSwitchColours();
    void ShowSensitivity();
    void ShowMemMode(const char* caption, int colour);
    // mainwindow_search.cpp
    void ConnectSearch();
    void FillGrid(const sSearchList& list);
    void FitListColumns(int cols);
    void FitCategoryCaption(TFrameLabel& label);
    void SelectSelectedRow();
    void ShowCheckedLists(int tag);
    // mainwindow_redraw.cpp
    void EnsureAtlasSurface(int w, int h);
    void CopyAtlasToScreen();
    // Sets the ratio on the charts and sizes the planisphere's and the
    // object picture's surfaces for it.
    void ApplyPixelRatio(double ratio);
    // A length of the layout in device pixels (a pointer position on a
    // chart in the chart surface's pixels).
    int DevicePx(int v) const;
    // A length of the design in the layout's pixels at the user scale.
    int Px(int design) const;
    // Places and sizes the controls, their fonts and the smallest window
    // size for the user scale; redraws the charts when shown.
    void ApplyUiScale();
    void RestoreUiScale();
    void ShowHistoryButtons();
    void StepHistory(bool back);
    void NewTimeRedraw();
    // mainwindow_time.cpp
    void SetModelsMjd(double mjd);
    void FollowZoneAt(double mjd);
    void ShowClockLook(bool following);
    void PutClock(const TMjd& m);
    void clkCalChange();
    bool ClockShowsCurrentTime() const;
    void clkCalMouseUp();
    void clkCalKeyUp(int key);

    sSky& sky_;
    TSysinfo& sys_;
    TfrmVmMes* mes_ = nullptr;

    // Owned models. Members are destroyed in reverse order: the atlas first,
    // then the planisphere, the option names, the picture, the spare body
    // and last the palette.
    TPalette palette_;
    TPlanet planet_; // body names only
    TDIB objPic_;
    TDIB moonPic_;
    std::vector<std::string> optNames_;
    std::vector<int> optIds_;
    std::unique_ptr<THayami> hayami_;
    std::unique_ptr<TAtlas> atlas_;

    // View and run-time state.
    // The chart's view; the frame's size is put in at every redraw.
    sChartView view_;
    int autoDrive_ = 1;
    // The clock's fields as the window last put them (year ... minute).
    std::array<int, 5> putClock_{};
    int switchRow_ = 1;
    sMemorySlot mem_[TSysinfo::kSlots];
    int memMode_ = 2;
    TViewHistory history_;
    int listTab_ = 1;
    int category_[4] = {1, 1, 1, 1};
    long savedAppearance_[4][9] = {};
    int optCount_ = 0;
    double naviRa_ = 0;
    double naviDec_ = 0;
    std::string naviName_;
    sObjectId shownId_;
    std::string shownName_ = "---";
    bool fullScreen_ = false;
    bool wasMaximized_ = false;
    QRect savedGeometry_;
    int screenW_ = 0;
    int screenH_ = 0;
    int autoTick_ = 0;
    int focusArea_ = 5;
    bool fovOn_ = false;
    int wheelAcc_ = 0;
    std::vector<sKeyRow> keys_;
    std::unique_ptr<TNameIndex> names_;      // built when the find box first opens
    std::vector<sNameMatch> findMatches_;    // the find box's rows
    TfrmKeyHelp* keyHelp_ = nullptr;
    TfrmSelObj* picker_ = nullptr;
    TfrmVadeli* navi_ = nullptr;

    bool shown_ = false;
    // The imported bodies join the charts once the window has first been
    // painted: with a large catalogue their first look takes a moment, and
    // the chart comes first.
    bool orbitsOnCharts_ = false;
    bool orbitsPending_ = false;
    const TOrbitCatalogue* ChartOrbits() const;
    bool closing_ = false;
    int atlasDraws_ = 0;
    int hayamiDraws_ = 0;
    int pictureDraws_ = 0;
    std::vector<std::string> missing_;
    // Option-list entries that follow imported bodies (atlas entry, body).
    std::vector<std::pair<int, std::size_t>> orbitOptions_;
    TAnchorLayout anchors_{QSize(kDesignW, kDesignH)};
    QImage atlasImage_;
    QImage hayamiImage_;
    QImage objImage_;
    double ratio_ = 1;     // device pixels per design pixel
    double dpr_ = 1;       // device pixels per pixel of the layout (the screen's)
    int scalePercent_ = kScaleMin;
};
