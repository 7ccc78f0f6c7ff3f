#pragma once

#include "toolkit/BuildDirective.h"

// A directive that creates one control (always) and its binding (when it has
// something to bind).
class LeafCreatingBuildDirective : public BuildDirective {
public:
    virtual BuiltView buildLeaf() const = 0;
};
