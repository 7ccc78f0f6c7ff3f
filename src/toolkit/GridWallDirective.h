#pragma once

#include "toolkit/GridWall.h"
#include "toolkit/GridWallInstallationExecutable.h"
#include "toolkit/TypedBuildDirective.h"

// A new grid wall whose GridRow children become its rows; in the prepare
// phase, after the rows, its merges, row placements and row heights apply.
class GridWallDirective
    : public TypedBuildDirective<GridWallDirective, ContainerCreatingBuildDirective, GridWall> {
public:
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit GridWallDirective(
        GridWallInstallationExecutable::CellMerges cellMerges,
        GridWallInstallationExecutable::RowPlacements rowPlacements,
        GridWallInstallationExecutable::RowHeights rowHeights, const Components&... rows)
        : cellMerges(std::move(cellMerges))
        , rowPlacements(std::move(rowPlacements))
        , rowHeights(std::move(rowHeights)) {
        setChildren(rows...);
    }

    BuiltView buildContainer() const override { return {nullptr, new GridWall}; }
    // The installation, with the fields as they are when the grid is built.
    std::vector<DecoratorPointer> ownDecorators() const override {
        return {std::make_shared<CodeBlockDecorator>(
            CodeExecutionPhase::prepare,
            std::make_shared<GridWallInstallationExecutable>(cellMerges, rowPlacements, rowHeights))};
    }

    GridWallInstallationExecutable::CellMerges cellMerges;
    GridWallInstallationExecutable::RowPlacements rowPlacements;
    GridWallInstallationExecutable::RowHeights rowHeights;
};
