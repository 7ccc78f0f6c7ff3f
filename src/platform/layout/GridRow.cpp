/*
 * Stores one row's settings and asks the grid for its index and cells, with a request for a new
 * layout after each setter.
 */
#include "platform/layout/GridRow.h"

#include "platform/layout/GridView.h"

int GridRow::index() const {
    return grid_->indexOfRow(this);
}

int GridRow::numberOfCells() const {
    return grid_->numberOfColumns();
}

GridCell* GridRow::cellAtIndex(int column) const {
    return grid_->cellAt(column, index());
}

// A negative height means sized to content; 0 or more is used as given, with the paddings added on
// top.
void GridRow::setHeight(double height) {
    height_ = height;
    grid_->invalidate();
}

void GridRow::setTopPadding(double padding) {
    topPadding_ = padding;
    grid_->invalidate();
}

void GridRow::setBottomPadding(double padding) {
    bottomPadding_ = padding;
    grid_->invalidate();
}

void GridRow::setYPlacement(GridCellPlacement placement) {
    yPlacement_ = placement;
    grid_->invalidate();
}

void GridRow::setRowAlignment(GridRowAlignment alignment) {
    rowAlignment_ = alignment;
    grid_->invalidate();
}

void GridRow::setHidden(bool hidden) {
    hidden_ = hidden;
    grid_->invalidate();
}
