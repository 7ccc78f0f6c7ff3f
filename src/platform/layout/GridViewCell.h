#pragma once

#include "platform/layout/GridCellPlacement.h"
#include "platform/layout/GridRowAlignment.h"

class GridView;
class GridViewRow;
class GridViewColumn;
class QWidget;

// One cell of a grid view: an optional content view and its placement. Cells are owned by the grid.
class GridViewCell {
public:
    // The view shown in the cell (a subview of the grid), or nullptr for an empty cell.
    QWidget* contentView() const { return contentView_; }
    void setContentView(QWidget* view);

    GridCellPlacement xPlacement() const { return xPlacement_; }
    void setXPlacement(GridCellPlacement placement);
    GridCellPlacement yPlacement() const { return yPlacement_; }
    void setYPlacement(GridCellPlacement placement);
    GridRowAlignment rowAlignment() const { return rowAlignment_; }
    void setRowAlignment(GridRowAlignment alignment);

    GridViewRow* row() const;
    GridViewColumn* column() const;
    // The top-left cell of the merged block this cell belongs to (the cell itself when not merged).
    GridViewCell* headOfMergedCell() const { return head_ ? head_ : const_cast<GridViewCell*>(this); }
    bool isMerged() const;

private:
    friend class GridView;
    explicit GridViewCell(GridView* grid)
        : grid_(grid) {}

    GridView* grid_ = nullptr;
    QWidget* contentView_ = nullptr;
    GridCellPlacement xPlacement_ = GridCellPlacement::inherited;
    GridCellPlacement yPlacement_ = GridCellPlacement::inherited;
    GridRowAlignment rowAlignment_ = GridRowAlignment::inherited;
    GridViewCell* head_ = nullptr;
    int columnSpan_ = 1;
    int rowSpan_ = 1;
};
