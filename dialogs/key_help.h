#pragma once
// TfrmKeyHelp: the key help. A borderless black panel at the top-left corner
// of the screen listing the main window's keyboard commands: each group is
// outlined in red and starts with its function key; each command shows its
// caption and its key caps (framed labels; a cap "@L", "@R", "@U" or "@D"
// draws an arrow). The groups, commands and caps come from the window's
// key table (dialogs/key_table.h). Shown without waiting; Escape or F1
// hides it.
#include "dialogs/key_table.h"

#include <QWidget>

#include <string>
#include <vector>

class TShape;

// The keys of one command of a key table as one line of text, as the panel
// shows them: "Ctrl+P", "PageUp", "-, +", "0-9", "Alt+←"; the rows of
// `group` with `caption` (an empty caption: the group's own key); when
// `key` is not 0, only that key.
std::string KeysText(const std::vector<sKeyRow>& rows, eKeyGroup group, const std::string& caption,
                     int key = 0);

class TfrmKeyHelp : public QWidget {
public:
    // The panel for the rows of a key table, in the order of KeyGroups();
    // a group without rows is left out.
    explicit TfrmKeyHelp(const std::vector<sKeyRow>& rows, QWidget* parent = nullptr);
    ~TfrmKeyHelp() override;

    // Every text the panel shows, group by group: the group's key cap, its
    // caption, then each command's caption followed by its key caps (and the
    // dash between the two caps of a key range).
    std::vector<std::string> Captions() const;

    // The panel's parts, for the owner's tests: the group outlines in the
    // order of the groups, and the key caps (TFrameLabel) and caption labels
    // (QLabel) in the order of Captions().
    const std::vector<TShape*>& Groups() const { return shpGroups_; }
    const std::vector<QWidget*>& Parts() const { return parts_; }

    // Placed at the screen's top-left corner before every showing, and
    // made anew when the user scale has changed since it was made.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate(const std::vector<sKeyRow>& rows);
    void PlaceAtCorner();
    void FormShow();
    void FormKeyDown(QKeyEvent* e);

    std::vector<sKeyRow> rows_;
    int builtPercent_ = 0; // the user scale the parts were made at
    std::vector<std::string> captions_;
    std::vector<TShape*> shpGroups_;
    std::vector<QWidget*> parts_;
};
