/*
 * Gives a new grid its default spacing and placements, which the installation executables can then
 * adjust for single rows and cells.
 */
#include "toolkit/GridWall.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

GridWall::GridWall(QWidget* parent)
    : GridView(parent) {
    // Constraints determine the size later.
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    setRowSpacing(8.0);
    setColumnSpacing(8.0);
    setXPlacement(GridCellPlacement::leading);
    setYPlacement(GridCellPlacement::center);
}

void GridWall::initWithCoder() {
    fatal("GridWall must be created in code");
}
