#pragma once

#include "toolkit/GridRowInstallationExecutable.h"
#include "toolkit/TypedBuildDirective.h"
#include "toolkit/Wall.h"

// One row of a grid: a new wall holds the children until, in the prepare
// phase, they become the cells of a new row of the enclosing grid wall.
class GridRowDirective : public TypedBuildDirective<GridRowDirective, ContainerCreatingBuildDirective, Wall> {
public:
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit GridRowDirective(
        GridRowInstallationExecutable::CellPlacements cellPlacements, const Components&... cells)
        : cellPlacements(std::move(cellPlacements)) {
        setChildren(cells...);
    }

    BuiltView buildContainer() const override { return {nullptr, new Wall}; }
    // The installation, with the placements as they are when the row is built.
    std::vector<DecoratorPointer> ownDecorators() const override {
        return {std::make_shared<CodeBlockDecorator>(
            CodeExecutionPhase::prepare, std::make_shared<GridRowInstallationExecutable>(cellPlacements))};
    }

    GridRowInstallationExecutable::CellPlacements cellPlacements;
};
