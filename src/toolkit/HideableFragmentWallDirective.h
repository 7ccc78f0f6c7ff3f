#pragma once

#include "toolkit/FragmentWallDirective.h"
#include "toolkit/HideableFragmentWall.h"

// A new hideable fragment holding the children, installed in its stack in the
// prepare phase. Its keys are set by a buildAndLayout code block, e.g.
//     .code(CodeExecutionPhase::buildAndLayout, [](HideableFragmentWall& w, auto*, auto*) {
//         w.configure("showDetails", false); })
class HideableFragmentWallDirective
    : public TypedBuildDirective<HideableFragmentWallDirective, ContainerCreatingBuildDirective,
                                 HideableFragmentWall> {
public:
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit HideableFragmentWallDirective(
        const Components&... children) {
        setChildren(children...);
        decorators.push_back(FragmentWallDirective::installationDecorator());
    }
    explicit HideableFragmentWallDirective(std::function<BuildDirectiveList()> children) {
        setChildren(std::move(children));
        decorators.push_back(FragmentWallDirective::installationDecorator());
    }

    BuiltView buildContainer() const override { return {nullptr, new HideableFragmentWall}; }
};
