#pragma once

#include "toolkit/FragmentWallDirective.h"

#include <QPointer>

// A fragment wall made elsewhere, placed in the tree as it is and installed in
// its stack in the prepare phase.
class EmbeddedFragmentWallDirective
    : public TypedBuildDirective<EmbeddedFragmentWallDirective, LeafCreatingBuildDirective, FragmentWall> {
public:
    explicit EmbeddedFragmentWallDirective(FragmentWall* fragmentWall)
        : fragmentWall(fragmentWall) {
        decorators.push_back(FragmentWallDirective::installationDecorator());
    }

    bool createsItsView() const override { return false; }
    BuiltView buildLeaf() const override { return {nullptr, fragmentWall}; }

    QPointer<FragmentWall> fragmentWall;
};
