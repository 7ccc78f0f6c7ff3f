/*
 * Pairs a new, empty brick with its binding and returns both without activating the binding.
 */
#include "toolkit/PopupButtonDirective.h"

#include "platform/core/Log.h"

BuiltView PopupButtonDirective::buildLeaf() const {
    logMessage("PopupButton buildLeaf");
    auto* brick = new PopUpButtonBrick;
    return {PopUpButtonBrickSimpleIntBinding::create(brick, variable), brick};
}
