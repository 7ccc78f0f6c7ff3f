#pragma once

#include "toolkit/TypedBuildDirective.h"

#include "toolkit/Wall.h"

// A new wall holding the children.
class WallDirective : public TypedBuildDirective<WallDirective, ContainerCreatingBuildDirective, Wall> {
public:
    // The children as directives, lists and optionals, or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit WallDirective(const Components&... children) {
        setChildren(children...);
    }
    explicit WallDirective(std::function<BuildDirectiveList()> children) { setChildren(std::move(children)); }

    BuiltView buildContainer() const override;
};
