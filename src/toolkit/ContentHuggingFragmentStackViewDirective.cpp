/*
 * Builds a fragment stack told to hug its content, without a binding.
 */
#include "toolkit/ContentHuggingFragmentStackViewDirective.h"

BuiltView ContentHuggingFragmentStackViewDirective::buildContainer() const {
    auto* view = new FragmentStackView;
    view->hugContent();
    return {nullptr, view};
}
