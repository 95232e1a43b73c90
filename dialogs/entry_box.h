#pragma once
// A small typing box in the night look that stands at the top edge of a
// chart: a caption, one text field and, under it, either a list of matches
// (up to kMaxRows, the first chosen) or a line saying why the text cannot
// be taken. Up and Down move in the list, Enter or a click on a row takes
// it, Escape closes the box and gives the keyboard back to the control that
// had it. The box knows nothing of what is typed: its owner fills the list
// and decides what taking means.
#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

class TEntryBox : public QFrame {
public:
    static constexpr int kMaxRows = 12;

    TEntryBox(QWidget* parent, const QString& caption);

    // Shows the box across the top of `frame` (parent coordinates), empty,
    // with the keyboard; `back` gets the keyboard when the box closes.
    void Open(const QRect& frame, QWidget* back);
    // Hides the box and hands the keyboard back.
    void Close();

    QString Text() const;
    void SetText(const QString& text);
    // The rows of the list (at most kMaxRows are shown); the first is chosen.
    void SetRows(const std::vector<QString>& rows);
    int Row() const;
    // A line under the field ("" hides it).
    void SetMessage(const QString& text);
    QString Message() const;

    QLineEdit* Field() const { return edit_; }
    QListWidget* List() const { return list_; }

    // Called on every change of the text.
    std::function<void(const QString& text)> onEdited;
    // Called on Enter or a click with the text and the chosen row (-1 when
    // the list is empty); the box closes when it returns true.
    std::function<bool(const QString& text, int row)> onTake;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Take();
    void ApplyScale();
    void Fit();

    QLabel* caption_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* message_ = nullptr;
    QPointer<QWidget> back_;
    QRect frame_;
};
