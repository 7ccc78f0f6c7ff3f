#pragma once

#include "toolkit/Binding.h"
#include "toolkit/BuiltView.h"
#include "toolkit/Decorator.h"
#include "toolkit/LayoutTag.h"

#include <memory>
#include <vector>

class BuildDirective;
class QWidget;

// A list of directives. Lists are the common currency of the declarative
// layer: a container's children, the argument of Assembly::build and what
// BuildDirectiveBuilder::build makes of directives and lists mixed.
using BuildDirectivePointer = std::shared_ptr<const BuildDirective>;
using BuildDirectiveList = std::vector<BuildDirectivePointer>;

// A small value that knows how to create one view: a container that holds
// further directives (ContainerCreatingBuildDirective) or a leaf control
// (LeafCreatingBuildDirective). Decorators act on the view once it exists;
// tags name it for lookups through the assembly.
//
// How this reads in C++: directives are value classes (copied, never shared
// while being edited) derived from this abstract base; a list holds immutable
// copies behind shared pointers. The view class and binding type a directive
// builds are the member types `View` and `B` of TypedBuildDirective, which also
// gives the fluent helpers (tagged, decorated, code, layout, selfLayout,
// capture). Where the directives of a tree are written,
// BuildDirectiveBuilder::build(...) takes
// any mix of directives, lists and optional directives and concatenates them in
// order; containers take their children either as such a list of arguments or
// as a closure returning a list. Assembly::build walks the tree.
class BuildDirective {
public:
    virtual ~BuildDirective() = default;

    // The names under which the built view can be found.
    std::vector<LayoutTagPointer> tags;
    std::vector<DecoratorPointer> decorators;

    // A one-element list holding a copy of this directive.
    BuildDirectiveList asBuildDirective() const { return {clone()}; }

    virtual BuildDirectivePointer clone() const = 0;

    // Whether building makes a new view (false for directives that place a
    // view made elsewhere: that view stays its maker's).
    virtual bool createsItsView() const { return true; }

    // Decorators the directive adds of itself, made from its fields as they
    // are when the tree is built (so changes made after construction count);
    // applied before `decorators`.
    virtual std::vector<DecoratorPointer> ownDecorators() const { return {}; }
};

// A list converts to itself.
inline const BuildDirectiveList& asBuildDirective(const BuildDirectiveList& list) {
    return list;
}
