#pragma once

#include "toolkit/CodeBlockExecutable.h"

#include "platform/layout/GridCellPlacement.h"

#include <map>
#include <optional>

// Turns a row holder that sits in a grid wall into a grid row: its subviews,
// in order, become the cells of a new last row (an empty row when it has
// none), the holder is deleted, and the cells get their placements. The
// holder must be a heap view (as the grid-row directive builds it).
class GridRowInstallationExecutable : public CodeBlockExecutable {
public:
    // Where a cell's content sits; an absent member leaves that placement alone.
    struct CellPlacement {
        std::optional<GridCellPlacement> x;
        std::optional<GridCellPlacement> y;
    };
    using CellPlacements = std::map<int, CellPlacement>;

    explicit GridRowInstallationExecutable(CellPlacements cellPlacements)
        : cellPlacements(std::move(cellPlacements)) {}

    // Entries for cells beyond the row's cells are ignored; a holder that is
    // not in a grid wall is left alone.
    void execute(QWidget& view, Binding* binding, Assembly* assembly) override;

    const CellPlacements cellPlacements;
};
