#pragma once

#include "toolkit/CodeBlockExecutable.h"

#include "platform/layout/GridCellPlacement.h"
#include "platform/layout/GridRange.h"

#include <map>
#include <utility>
#include <vector>

// Finishes a grid wall once its rows are installed: merges cells, sets row
// placements and, in a later step on the main queue, row heights (0 fits the
// row to its tallest content). Anything that is not a grid wall is left alone,
// and entries for rows the grid does not have are skipped.
class GridWallInstallationExecutable : public CodeBlockExecutable {
public:
    using CellMerges = std::vector<std::pair<GridRange, GridRange>>; // (horizontal, vertical)
    using RowPlacements = std::map<int, GridCellPlacement>;
    using RowHeights = std::map<int, double>;

    GridWallInstallationExecutable(CellMerges cellMerges, RowPlacements rowPlacements, RowHeights rowHeights)
        : cellMerges(std::move(cellMerges))
        , rowPlacements(std::move(rowPlacements))
        , rowHeights(std::move(rowHeights)) {}

    void execute(QWidget& view, Binding* binding, Assembly* assembly) override;

    const CellMerges cellMerges;
    const RowPlacements rowPlacements;
    const RowHeights rowHeights;
};
