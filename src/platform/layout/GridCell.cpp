/*
 * Lets a cell swap its content view and change its placement, rebuilding the grid's layout after a
 * change, and finds its row and column by searching the grid.
 */
#include "platform/layout/GridCell.h"

#include "platform/layout/GridView.h"

void GridCell::setContentView(QWidget* view) {
    if (view == contentView_)
        return;
    QWidget* old = contentView_;
    // The cell lets go and the filter comes off before the old view is reparented, so the grid
    // doesn't take this for a view leaving by itself.
    contentView_ = nullptr;
    if (old) {
        old->removeEventFilter(grid_);
        if (old->parentWidget() == grid_)
            old->setParent(nullptr);
    }
    contentView_ = view;
    if (view)
        grid_->adopt(view);
    grid_->invalidate();
}

void GridCell::setXPlacement(GridCellPlacement placement) {
    xPlacement_ = placement;
    grid_->invalidate();
}

void GridCell::setYPlacement(GridCellPlacement placement) {
    yPlacement_ = placement;
    grid_->invalidate();
}

void GridCell::setRowAlignment(GridRowAlignment alignment) {
    rowAlignment_ = alignment;
    grid_->invalidate();
}

GridRow* GridCell::row() const {
    return grid_->rowAtIndex(grid_->rowOfCell(this));
}

GridColumn* GridCell::column() const {
    return grid_->columnAtIndex(grid_->columnOfCell(this));
}

bool GridCell::isMerged() const {
    return head_ != nullptr || columnSpan_ > 1 || rowSpan_ > 1;
}
