#pragma once

#include "toolkit/TypedBuildDirective.h"

#include "toolkit/Wall.h"

// A new wall holding the children (the wrapper outside the directive namespace).
class WallBuildWrapper : public TypedBuildDirective<WallBuildWrapper, ContainerCreatingBuildDirective, Wall> {
public:
    // The children as directives, lists and optionals, or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit WallBuildWrapper(
        const Components&... children) {
        setChildren(children...);
    }
    explicit WallBuildWrapper(std::function<BuildDirectiveList()> children) {
        setChildren(std::move(children));
    }

    BuiltView buildContainer() const override;
};
