#pragma once
// TfrmVadeli: the semi-automatic navigation dialog. It shows what the
// setting circles of an equatorial mount must read to point at the target
// chosen in the main window, from the circle readings the user typed for up
// to ten reference stars ("standard stars"), and refreshes them every 20
// seconds from the computer clock while it is shown.
//
// The dialog is made once and kept: its reference stars live until the
// program ends. The caller hands it the observer (SetLocation, once) and,
// before each showing, the target and the present (SetTarget, SetNow), then
// calls ShowNavi.
#include "astro/degrees.h"
#include "astro/setting_circles.h"
#include "platform/clock.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QTimer;
class TFrameLabel;
class TKeyInp;
class TLocation;
class TSelGrid;
class TfrmVmMes;

class TfrmVadeli : public QDialog {
public:
    static constexpr int kNarrow = 280, kWide = 490, kHeight = 218;

    explicit TfrmVadeli(TfrmVmMes* mes, QWidget* parent = nullptr);
    ~TfrmVadeli() override;

    // The main window's observer; used for every apparent position.
    void SetLocation(const TLocation* loc) { loc_ = loc; }
    // The target: right ascension and declination of date (radians) and the
    // name shown; a clicked chart position comes as "ClickPoint".
    void SetTarget(double ra, double dec, const std::string& name);
    // The present as the main window holds it (MJD).
    void SetNow(double mjd) { curMjd = mjd; }
    // Shows the dialog modally; returns when "Add", "Delete" or "Close" ends
    // the showing.
    void ShowNavi();

    // Reads the computer clock in Universal Time; tests put their own here.
    std::function<plat::UtcTime()> nowUtc = plat::NowUtc;
    // The main window's current MJD, read when the reference-star panel
    // opens; curMjd when not set.
    std::function<double()> mainMjd;

    // Compute and show the expected readings.
    void CalcCircles();
    // The 20-second refresh: the clock's present, then CalcCircles.
    void timVadeliTimer();
    // The readings of the present state (the shown texts come from it).
    circles::sReading Reading() const;

    // Reference stars; index 0 unused, 1..stdCount in step with the list.
    std::array<double, circles::kMaxStars + 1> stdRa{}, stdDc{}, stdCircRa{}, stdCircDc{},
        stdMjd{};
    std::array<std::string, circles::kMaxStars + 1> stdName;
    int stdCount = 0;
    TDegrees deg;
    double stdClickMjd = 0;
    double tgtRa = 0, tgtDc = 0;
    double curMjd = 0;
    std::string tgtName;

    // Controls, named as in the form, for tests.
    TFrameLabel* flbTitle = nullptr;
    QLabel* labObjName = nullptr;
    QLabel* labRaV = nullptr;
    QLabel* labDcV = nullptr;
    QLabel* labCap6 = nullptr;
    TFrameLabel* flbClose = nullptr;
    QLabel* labStandard = nullptr;
    QWidget* pnlStandard = nullptr; // the reference-star panel on the right
    TKeyInp* kinRaHV = nullptr;
    TKeyInp* kinRaMV = nullptr;
    TKeyInp* kinDcV = nullptr;
    QLabel* labIn3 = nullptr;
    TSelGrid* grdStandard = nullptr;
    TFrameLabel* flbAdd = nullptr;
    TFrameLabel* flbDelete = nullptr;
    TFrameLabel* flbCancel = nullptr;
    QTimer* timVadeli = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void labStandardClick();
    void flbAddMouseDown();
    void flbDeleteMouseDown();
    void flbCloseMouseDown();
    void flbCancelMouseDown();
    void FieldKeyDown(TKeyInp* field, int& key);
    void CloseStdPanel();
    void SetWidth(int w);
    int Message(const char* text, int type);

    TfrmVmMes* mes_;
    const TLocation* loc_ = nullptr;
    int builtPercent_ = 0; // the user scale the controls were made at
};
