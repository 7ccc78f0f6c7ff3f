#pragma once

#include "toolkit/StaticLabelDirective.h"

// A static label that wraps its text over several lines and gives way
// horizontally (compression resistance 250) before firmer views.
class MultilineTextDirective : public StaticLabelDirective {
public:
    using StaticLabelDirective::StaticLabelDirective;

    BuiltView buildLeaf() const override;
    BuildDirectivePointer clone() const override { return std::make_shared<MultilineTextDirective>(*this); }
};
