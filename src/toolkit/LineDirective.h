#pragma once

#include "toolkit/TypedBuildDirective.h"

#include "toolkit/Wall.h"

// A line of views: a new wall holding the children.
class LineDirective : public TypedBuildDirective<LineDirective, ContainerCreatingBuildDirective, QWidget> {
public:
    // The children as directives, lists and optionals, or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit LineDirective(const Components&... children) {
        setChildren(children...);
    }
    explicit LineDirective(std::function<BuildDirectiveList()> children) { setChildren(std::move(children)); }

    BuiltView buildContainer() const override;
};
