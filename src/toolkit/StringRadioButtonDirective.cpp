/*
 * Builds a radio button together with the binding that ties it to the variable.
 */
#include "toolkit/StringRadioButtonDirective.h"

#include "platform/core/Log.h"

BuiltView StringRadioButtonDirective::buildLeaf() const {
    // Must precede the dereference of the value below, which is undefined for an empty optional.
    if (!variable || !value)
        fatal("string radio button needs a variable and a value");
    auto* brick = new RadioButtonBrick(title.value_or(""));
    brick->setRadioButtonChangeFunc([](bool) {});
    return {RadioButtonStringBinding::create(brick, variable, *value), brick};
}
