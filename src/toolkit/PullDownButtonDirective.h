#pragma once

#include "toolkit/PullDownButtonBrick.h"
#include "toolkit/TypedBuildDirective.h"

// A pull-down button whose face item has an empty title; code blocks add the
// other items, whose own closures do the work (no binding).
class PullDownButtonDirective
    : public TypedBuildDirective<PullDownButtonDirective, LeafCreatingBuildDirective, PullDownButtonBrick> {
public:
    PullDownButtonDirective() = default;

    BuiltView buildLeaf() const override { return {nullptr, new PullDownButtonBrick(std::string())}; }
};
