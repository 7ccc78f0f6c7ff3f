/*
 * Applies merges and row placements to a grid at once, but row heights in a later turn of the main
 * queue. Out-of-range row indices are skipped in both steps. A view that is no grid wall is left
 * alone.
 */
#include "toolkit/GridWallInstallationExecutable.h"

#include "toolkit/GridWall.h"

#include "platform/layout/LayoutView.h"
#include "platform/qt/MainQueue.h"

#include <QPointer>

#include <algorithm>

namespace {

void applyRowHeights(GridWall& grid, const GridWallInstallationExecutable::RowHeights& rowHeights) {
    for (const auto& [index, height] : rowHeights) {
        if (index < 0 || index >= grid.numberOfRows())
            continue;
        GridViewRow* row = grid.rowAtIndex(index);
        // A height of 0 asks for measuring: fitting heights of 17 and 22 make the row 22 high. If
        // no cell has content with a positive height, the row keeps its setting.
        if (height != 0) {
            row->setHeight(height);
            continue;
        }
        LayoutView* layout = LayoutView::of(&grid);
        if (layout->needsLayout())
            layout->layoutSubtreeIfNeeded();
        double tallest = 0;
        for (int column = 0; column < grid.numberOfColumns(); ++column) {
            const GridViewCell* cell = grid.cellAt(column, index);
            if (cell && cell->contentView())
                tallest = std::max(tallest, LayoutView::of(cell->contentView())->fittingSize().height());
        }
        if (tallest > 0)
            row->setHeight(tallest);
    }
}

} // namespace

void GridWallInstallationExecutable::execute(QWidget& view, Binding*, Assembly*) {
    auto* grid = qobject_cast<GridWall*>(&view);
    if (!grid)
        return;
    for (const auto& [horizontal, vertical] : cellMerges)
        grid->mergeCells(horizontal, vertical);
    for (const auto& [index, placement] : rowPlacements)
        if (index >= 0 && index < grid->numberOfRows())
            grid->rowAtIndex(index)->setYPlacement(placement);
    if (rowHeights.empty())
        return;
    // The queued call may outlive both the grid and this executable, hence the guarded pointer and
    // the copied heights.
    MainQueue::async([grid = QPointer<GridWall>(grid), heights = rowHeights] {
        if (grid)
            applyRowHeights(*grid, heights);
    });
}
