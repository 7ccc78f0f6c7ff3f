#pragma once

#include "platform/layout/GridCellPlacement.h"

class GridView;
class GridViewCell;

// One column of a grid view. Owned by the grid; valid until removed.
class GridViewColumn {
public:
    GridView* gridView() const { return grid_; }
    int index() const;
    int numberOfCells() const;
    GridViewCell* cellAtIndex(int row) const;

    // The column's width, or GridViewSizeForContent (the default) for the widest content.
    double width() const { return width_; }
    void setWidth(double width);
    double leadingPadding() const { return leadingPadding_; }
    void setLeadingPadding(double padding);
    double trailingPadding() const { return trailingPadding_; }
    void setTrailingPadding(double padding);
    GridCellPlacement xPlacement() const { return xPlacement_; }
    void setXPlacement(GridCellPlacement placement);
    // A hidden column takes no width and no spacing; its views are hidden.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

private:
    friend class GridView;
    explicit GridViewColumn(GridView* grid)
        : grid_(grid) {}

    GridView* grid_ = nullptr;
    double width_ = GridViewSizeForContent;
    double leadingPadding_ = 0;
    double trailingPadding_ = 0;
    GridCellPlacement xPlacement_ = GridCellPlacement::inherited;
    bool hidden_ = false;
};
