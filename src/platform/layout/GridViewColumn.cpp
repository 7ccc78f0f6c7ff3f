/*
 * Holds a column's size, padding, placement and visibility; each setter stores its value and
 * invalidates the grid, even when the value is unchanged. The column keeps no index of its own and
 * asks the grid for it on each call.
 */
#include "platform/layout/GridViewColumn.h"

#include "platform/layout/GridView.h"

int GridViewColumn::index() const {
    return grid_->indexOfColumn(this);
}

int GridViewColumn::numberOfCells() const {
    return grid_->numberOfRows();
}

GridViewCell* GridViewColumn::cellAtIndex(int row) const {
    // cellAt takes the column first, then the row.
    return grid_->cellAt(index(), row);
}

void GridViewColumn::setWidth(double width) {
    width_ = width;
    grid_->invalidate();
}

void GridViewColumn::setLeadingPadding(double padding) {
    leadingPadding_ = padding;
    grid_->invalidate();
}

void GridViewColumn::setTrailingPadding(double padding) {
    trailingPadding_ = padding;
    grid_->invalidate();
}

void GridViewColumn::setXPlacement(GridCellPlacement placement) {
    xPlacement_ = placement;
    grid_->invalidate();
}

void GridViewColumn::setHidden(bool hidden) {
    hidden_ = hidden;
    grid_->invalidate();
}
