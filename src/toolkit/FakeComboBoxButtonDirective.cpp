/*
 * Pairs a new button, whose menu is still empty, with a binding that is not activated here.
 */
#include "toolkit/FakeComboBoxButtonDirective.h"

#include "platform/core/Log.h"

BuiltView FakeComboBoxButtonDirective::buildLeaf() const {
    logMessage("PopupButton buildLeaf");
    FakeComboBoxButtonBrick* brick = FakeComboBoxButtonBrick::create();
    return {FakeComboBoxButtonBrickStringBinding::create(brick, variable), brick};
}
