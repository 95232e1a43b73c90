#pragma once
// TfrmVmOpen: the opening dialog. It borrows the system file (made and read
// by the program's start-up) with its selected place, lists the observing
// places at every showing, lets the user add,
// edit and delete them through the location editor and the message box,
// and chooses the place the planetarium window works with. It is shown
// first at start-up; its first OK shows the planetarium window and hides the
// dialog; later it is shown again modally for the place settings.
#include "session/sysinfo.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class TFrameLabel;
class TSelGrid;
class TfrmLocation;
class TfrmVmMes;

class TfrmVmOpen : public QDialog {
public:
    // `sys` outlives the dialog; the dialog reads it again at every showing.
    explicit TfrmVmOpen(TSysinfo& sys, QWidget* parent = nullptr);
    ~TfrmVmOpen() override;

    // The message box and the location editor, created after this dialog.
    void SetDialogs(TfrmVmMes* mes, TfrmLocation* location);

    TSysinfo& Sysinfo() { return sys_; }
    bool FirstShowing() const { return firstShowing_; }

    // Called by the first OK, after the place is selected: show the
    // planetarium window.
    std::function<void()> firstOk;
    // Called when the dialog is closed during its first showing: the
    // program ends.
    std::function<void()> closedFirst;

    // A later showing, modal; OK ends it with the chosen place selected.
    void ShowSetting();
    // What the first showing and its OK do for place k (1..N), without
    // showing the dialog. False (and nothing selected) when k is not a place.
    bool ChoosePlace(int k);

    // The operations of the buttons.
    void Add();
    void Edit();
    void Delete();
    void Ok();

    // Controls, named as in the form, for tests.
    TSelGrid* grdLocation = nullptr;
    TFrameLabel* flbAdd = nullptr;
    TFrameLabel* flbEdit = nullptr;
    TFrameLabel* flbDelete = nullptr;
    TFrameLabel* flbOk = nullptr;
    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void BuildControls();
    void FormShow();
    void RebuildList();
    int SelectedPlace() const;
    void ReportSettings();

    TSysinfo& sys_;
    bool firstShowing_ = true;
    int builtPercent_ = 0; // the user scale the controls were made at
    int keepRow_ = 0;      // the row chosen before the controls were made anew
    bool closing_ = false;
    TfrmVmMes* mes_ = nullptr;
    TfrmLocation* location_ = nullptr;
};
