/*
 * Holds a row's size, padding, placement, alignment and visibility; each setter stores its value
 * and invalidates the grid, even when the value is unchanged. Index and cells are asked of the
 * grid on each call, so nothing here needs renumbering.
 */
#include "platform/layout/GridViewRow.h"

#include "platform/layout/GridView.h"

int GridViewRow::index() const {
    return grid_->indexOfRow(this);
}

int GridViewRow::numberOfCells() const {
    return grid_->numberOfColumns();
}

GridViewCell* GridViewRow::cellAtIndex(int column) const {
    // The row's own index goes second, because cellAt takes the column first.
    return grid_->cellAt(column, index());
}

void GridViewRow::setHeight(double height) {
    height_ = height;
    grid_->invalidate();
}

void GridViewRow::setTopPadding(double padding) {
    topPadding_ = padding;
    grid_->invalidate();
}

void GridViewRow::setBottomPadding(double padding) {
    bottomPadding_ = padding;
    grid_->invalidate();
}

void GridViewRow::setYPlacement(GridCellPlacement placement) {
    yPlacement_ = placement;
    grid_->invalidate();
}

void GridViewRow::setRowAlignment(GridRowAlignment alignment) {
    rowAlignment_ = alignment;
    grid_->invalidate();
}

void GridViewRow::setHidden(bool hidden) {
    hidden_ = hidden;
    grid_->invalidate();
}
