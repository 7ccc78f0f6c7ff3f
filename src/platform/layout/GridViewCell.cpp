/*
 * Keeps one cell's content view and placement settings and tells the grid to lay out again after a
 * change. The cell does not know its own position: row and column are looked up through the grid
 * on each call.
 */
#include "platform/layout/GridViewCell.h"

#include "platform/layout/GridView.h"

void GridViewCell::setContentView(QWidget* view) {
    if (view == contentView_)
        return;
    QWidget* old = contentView_;
    // Emptied before the old view is detached, so code that runs during setParent does not find it
    // in this cell.
    contentView_ = nullptr;
    if (old) {
        old->removeEventFilter(grid_);
        // A view that has since been given another parent stays there.
        if (old->parentWidget() == grid_)
            old->setParent(nullptr);
    }
    contentView_ = view;
    if (view)
        grid_->adopt(view);
    grid_->invalidate();
}

void GridViewCell::setXPlacement(GridCellPlacement placement) {
    xPlacement_ = placement;
    grid_->invalidate();
}

void GridViewCell::setYPlacement(GridCellPlacement placement) {
    yPlacement_ = placement;
    grid_->invalidate();
}

void GridViewCell::setRowAlignment(GridRowAlignment alignment) {
    rowAlignment_ = alignment;
    grid_->invalidate();
}

GridViewRow* GridViewCell::row() const {
    return grid_->rowAtIndex(grid_->rowOfCell(this));
}

GridViewColumn* GridViewCell::column() const {
    return grid_->columnAtIndex(grid_->columnOfCell(this));
}

// A covered cell points to its head; the head itself has no head_ and shows only by a span above
// 1.
bool GridViewCell::isMerged() const {
    return head_ != nullptr || columnSpan_ > 1 || rowSpan_ > 1;
}
