#pragma once
// TfrmSelObj: the object picker. A borderless popup list of the objects
// found near a clicked chart position, brightest first. The selection
// follows the mouse; a left release picks the row under it, a right release,
// Escape or a click elsewhere dismisses the list. The owner fills the grid
// (columns, widths, sort key, texts, tags) and gives the object of each row
// in filling order, sizes and places the picker (the list takes the
// picker's width; its height follows its rows) and shows it without
// waiting; it reads `result` and the picked row's object once the picker
// has closed.
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "catalog/object_id.h"

class TSelGrid;

class TfrmSelObj : public QWidget {
public:
    explicit TfrmSelObj(QWidget* parent = nullptr);
    ~TfrmSelObj() override;

    TSelGrid* grdSelObj = nullptr;
    int result = 0; // picked row, 0 for none

    // The objects of the rows 1, 2, ... in the order the grid was filled.
    void SetObjects(std::vector<sObjectId> ids) { ids_ = std::move(ids); }
    // The list's font and row height at the user scale of the moment: the
    // owner calls it before it fills the list.
    void ApplyUiScale();
    // The object of a shown row (sorting moves rows, not their objects);
    // none for a row without one.
    std::optional<sObjectId> RowObject(int row) const;

    // Called after the picker has closed (whatever the reason); the main
    // window runs its FormActivate from here too (activation events are not
    // reliable on every platform).
    std::function<void()> onClosed;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void grdSelObjMouseUp(QWidget* sender);
    void grdSelObjKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift);

    bool open_ = false; // shown and not yet reported closed
    std::vector<sObjectId> ids_;
};
