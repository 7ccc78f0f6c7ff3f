/*
 * Varies the static label by overriding the build step; constructors are inherited.
 */
#pragma once

#include "toolkit/StaticLabelDirective.h"

// A static label aligned to the right.
class RightAlignedStaticLabelDirective : public StaticLabelDirective {
public:
    using StaticLabelDirective::StaticLabelDirective;

    BuiltView buildLeaf() const override;
    // Without this override a clone would lose the right alignment.
    BuildDirectivePointer clone() const override {
        return std::make_shared<RightAlignedStaticLabelDirective>(*this);
    }
};
