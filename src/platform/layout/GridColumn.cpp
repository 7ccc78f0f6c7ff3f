/*
 * Holds one column's settings and forwards lookups to the grid; a setter has the grid lay out
 * again unless the grid is holding rebuilds back.
 */
#include "platform/layout/GridColumn.h"

#include "platform/layout/GridView.h"

// Searched for on demand, so inserting or removing other columns needs no renumbering.
int GridColumn::index() const {
    return grid_->indexOfColumn(this);
}

int GridColumn::numberOfCells() const {
    return grid_->numberOfRows();
}

GridCell* GridColumn::cellAtIndex(int row) const {
    return grid_->cellAt(index(), row);
}

void GridColumn::setWidth(double width) {
    width_ = width;
    grid_->invalidate();
}

void GridColumn::setLeadingPadding(double padding) {
    leadingPadding_ = padding;
    grid_->invalidate();
}

void GridColumn::setTrailingPadding(double padding) {
    trailingPadding_ = padding;
    grid_->invalidate();
}

void GridColumn::setXPlacement(GridCellPlacement placement) {
    xPlacement_ = placement;
    grid_->invalidate();
}

void GridColumn::setHidden(bool hidden) {
    hidden_ = hidden;
    grid_->invalidate();
}
