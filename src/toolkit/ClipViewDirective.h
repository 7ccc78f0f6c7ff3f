#pragma once

#include "toolkit/TypedBuildDirective.h"

#include "toolkit/FlippedClipView.h"

// A new flipped clip view, constraint driven, holding the children as subviews
// (making one of them the document is left to a code block).
class ClipViewDirective
    : public TypedBuildDirective<ClipViewDirective, ContainerCreatingBuildDirective, ClippingView> {
public:
    // The children as directives, lists and optionals, or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit ClipViewDirective(
        const Components&... children) {
        setChildren(children...);
    }
    explicit ClipViewDirective(std::function<BuildDirectiveList()> children) {
        setChildren(std::move(children));
    }

    BuiltView buildContainer() const override;
};
