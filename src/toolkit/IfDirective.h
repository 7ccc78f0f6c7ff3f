#pragma once

#include "toolkit/TypedBuildDirective.h"

#include <QWidget>

// A group without a view: builds nothing, and its children belong to the
// enclosing container.
class IfDirective : public TypedBuildDirective<IfDirective, ContainerCreatingBuildDirective, QWidget> {
public:
    // The children as directives, lists and optionals, or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit IfDirective(const Components&... children) {
        setChildren(children...);
    }
    explicit IfDirective(std::function<BuildDirectiveList()> children) { setChildren(std::move(children)); }

    BuiltView buildContainer() const override;
};
