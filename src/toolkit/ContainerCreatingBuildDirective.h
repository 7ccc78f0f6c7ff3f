#pragma once

#include "toolkit/BuildDirective.h"

#include <functional>

// A directive that creates a container view and yields the child directives
// that go into it. A container without a view of its own (If) builds nothing;
// its children go to the enclosing container.
class ContainerCreatingBuildDirective : public BuildDirective {
public:
    // The child directives, in order.
    std::function<BuildDirectiveList()> buildDirectives = [] { return BuildDirectiveList{}; };

    virtual BuiltView buildContainer() const = 0;
};
