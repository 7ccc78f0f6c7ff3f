/*
 * Makes a combo box without a parent, paired with a binding not yet activated.
 */
#include "toolkit/ComboBoxBrickDirective.h"

BuiltView ComboBoxBrickDirective::buildLeaf() const {
    auto* brick = new ComboBoxBrick;
    return {ComboBoxBrickBinding::create(brick, variable), brick};
}
