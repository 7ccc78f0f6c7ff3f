#pragma once

#include "toolkit/TypedBuildDirective.h"

#include "toolkit/FragmentStackView.h"

// A new fragment stack; its fragment children install themselves in it.
class FragmentStackViewDirective
    : public TypedBuildDirective<FragmentStackViewDirective, ContainerCreatingBuildDirective,
                                 FragmentStackView> {
public:
    // The children as directives, lists and optionals, or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit FragmentStackViewDirective(
        const Components&... children) {
        setChildren(children...);
    }
    explicit FragmentStackViewDirective(std::function<BuildDirectiveList()> children) {
        setChildren(std::move(children));
    }

    BuiltView buildContainer() const override;
};
