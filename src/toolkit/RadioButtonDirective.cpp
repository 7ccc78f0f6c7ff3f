/*
 * Builds the radio button with its optional binding, which is returned before activate is called
 * on it, and runs typed code blocks on the two.
 */
#include "toolkit/RadioButtonDirective.h"

#include "platform/core/Log.h"

void RadioButtonDirective::CodeBlockExecutableSpecialized::execute(QWidget& view, Binding* binding,
                                                                   Assembly* assembly) {
    auto* brick = dynamic_cast<RadioButtonBrick*>(&view);
    auto* typed = dynamic_cast<RadioButtonBrickBinding*>(binding);
    // A button built without a variable has a null binding, which also ends here.
    if (!brick || !typed)
        fatal("");
    closure(*brick, *typed, assembly);
}

BuiltView RadioButtonDirective::buildLeaf() const {
    auto* brick = new RadioButtonBrick(title);
    return {variable ? RadioButtonBrickBinding::create(brick, variable) : nullptr, brick};
}
