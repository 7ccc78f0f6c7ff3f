#pragma once

#include "toolkit/TypedBuildDirective.h"

#include "platform/layout/ScrollingView.h"

// A new scroll view, constraint driven, holding the children as subviews
// (setting the document view is left to a code block).
class ScrollViewDirective
    : public TypedBuildDirective<ScrollViewDirective, ContainerCreatingBuildDirective, ScrollingView> {
public:
    // The children as directives, lists and optionals, or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit ScrollViewDirective(
        const Components&... children) {
        setChildren(children...);
    }
    explicit ScrollViewDirective(std::function<BuildDirectiveList()> children) {
        setChildren(std::move(children));
    }

    BuiltView buildContainer() const override;
};
