#pragma once
// TfrmVmMes: the program's message box. A borderless black box with a red
// double frame, the text in red and framed-label buttons; shown modally, it
// reports the button pressed. Its buttons are the only way it closes.
#include <QDialog>
#include <QString>

class QLabel;
class TFrameLabel;

class TfrmVmMes : public QDialog {
public:
    // Button sets.
    static constexpr int kYesNo = 1, kOk = 2, kOkCancel = 3;
    // Results.
    static constexpr int mrYes = 10001, mrNo = 10002, mrOk = 10003, mrCancel = 10004;

    explicit TfrmVmMes(QWidget* parent = nullptr);
    ~TfrmVmMes() override;

    // Stores type and text for the next showing.
    void SetMessage(int type, const QString& text);
    // The result code of the button last pressed.
    int GetResult() const { return result_; }
    // SetMessage, modal showing, GetResult.
    int Show(const QString& text, int type);

    int Type() const { return type_; }
    const QString& Text() const { return text_; }

    // The controls, for the owner's tests.
    TFrameLabel* flbYes = nullptr;
    TFrameLabel* flbNo = nullptr;
    TFrameLabel* flbOk = nullptr;
    TFrameLabel* flbCancel = nullptr;
    QLabel* labMes = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void paintEvent(QPaintEvent* e) override;

private:
    void ApplyScale();
    void FormShow();
    void ButtonDown(int result);

    int type_ = kOk;
    QString text_;
    int result_ = 0;
    bool closing_ = false;
};
