#pragma once

#include "platform/layout/GridCellPlacement.h"
#include "platform/layout/GridRowAlignment.h"

class GridView;
class GridViewCell;

// One row of a grid view. Owned by the grid; valid until removed.
class GridViewRow {
public:
    GridView* gridView() const { return grid_; }
    int index() const;
    int numberOfCells() const;
    GridViewCell* cellAtIndex(int column) const;

    // The row's height, or GridViewSizeForContent (the default) for the tallest content.
    double height() const { return height_; }
    void setHeight(double height);
    double topPadding() const { return topPadding_; }
    void setTopPadding(double padding);
    double bottomPadding() const { return bottomPadding_; }
    void setBottomPadding(double padding);
    GridCellPlacement yPlacement() const { return yPlacement_; }
    void setYPlacement(GridCellPlacement placement);
    GridRowAlignment rowAlignment() const { return rowAlignment_; }
    void setRowAlignment(GridRowAlignment alignment);
    // A hidden row takes no height and no spacing; its views are hidden.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

private:
    friend class GridView;
    explicit GridViewRow(GridView* grid)
        : grid_(grid) {}

    GridView* grid_ = nullptr;
    double height_ = GridViewSizeForContent;
    double topPadding_ = 0;
    double bottomPadding_ = 0;
    GridCellPlacement yPlacement_ = GridCellPlacement::inherited;
    GridRowAlignment rowAlignment_ = GridRowAlignment::inherited;
    bool hidden_ = false;
};
