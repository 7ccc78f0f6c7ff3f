/*
 * Moves a holder's subviews into a new last row of its parent grid, then applies placements by
 * column index.
 */
#include "toolkit/GridRowInstallationExecutable.h"

#include "toolkit/GridWall.h"
#include "toolkit/ViewHierarchy.h"

void GridRowInstallationExecutable::execute(QWidget& view, Binding*, Assembly*) {
    auto* grid = qobject_cast<GridWall*>(view.parentWidget());
    if (!grid)
        return;
    std::vector<QWidget*> cells;
    for (QWidget* subview : subviews(&view))
        cells.push_back(subview);
    // Must precede the delete, since Qt destroys a widget's remaining children with it.
    grid->addRow(cells);
    // The emptied holder has done its work.
    delete &view;
    // The new row is last: with three rows now, its index is 2.
    const int row = grid->numberOfRows() - 1;
    for (const auto& [index, placement] : cellPlacements) {
        if (index < 0 || index >= grid->numberOfColumns())
            continue;
        GridViewCell* cell = grid->cellAt(index, row);
        if (!cell)
            continue;
        if (placement.x)
            cell->setXPlacement(*placement.x);
        if (placement.y)
            cell->setYPlacement(*placement.y);
    }
}
