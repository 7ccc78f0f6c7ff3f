#pragma once

#include "toolkit/TypedBuildDirective.h"

#include "toolkit/FragmentStackView.h"

// A new fragment stack that hugs its content vertically.
class ContentHuggingFragmentStackViewDirective
    : public TypedBuildDirective<ContentHuggingFragmentStackViewDirective, ContainerCreatingBuildDirective,
                                 FragmentStackView> {
public:
    // The children as directives, lists and optionals, or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit ContentHuggingFragmentStackViewDirective(
        const Components&... children) {
        setChildren(children...);
    }
    explicit ContentHuggingFragmentStackViewDirective(std::function<BuildDirectiveList()> children) {
        setChildren(std::move(children));
    }

    BuiltView buildContainer() const override;
};
