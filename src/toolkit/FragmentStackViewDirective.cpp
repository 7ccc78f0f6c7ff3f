/*
 * Creates a parentless stack as the container for the directive's children.
 */
#include "toolkit/FragmentStackViewDirective.h"

BuiltView FragmentStackViewDirective::buildContainer() const {
    return {nullptr, new FragmentStackView};
}
