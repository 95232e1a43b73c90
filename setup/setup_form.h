#pragma once
// TfrmSetup: the setup tool's only window. "Linkmaker" writes a launcher for
// the planetarium on the desktop and one in the menu's launcher folder.
#include <QWidget>
#include <string>

class QLabel;
class QPushButton;

class TfrmSetup : public QWidget {
public:
    explicit TfrmSetup(QWidget* parent = nullptr);

    QLabel* lab01;
    QLabel* lab02;
    QLabel* lab03;
    QLabel* lab04;
    QPushButton* cmdStart;
    QPushButton* cmdCancel;

    // The folder searched for the planetarium after the current folder: the
    // folder of this program unless a test sets another.
    void SetOwnDir(const std::string& dir) { ownDir_ = dir; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void cmdStartClick();
    void cmdCancelClick();
    void Message(const char* text);

    std::string ownDir_;
};
