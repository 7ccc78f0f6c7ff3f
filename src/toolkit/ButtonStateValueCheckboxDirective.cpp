/*
 * Builds the check box and, given a variable, its binding, and runs code blocks typed for the two.
 * The binding is only created here; nothing is connected until its activate() is called.
 */
#include "toolkit/ButtonStateValueCheckboxDirective.h"

#include "platform/core/Log.h"

void ButtonStateValueCheckboxDirective::CodeBlockExecutableSpecialized::execute(QWidget& view,
                                                                                Binding* binding,
                                                                                Assembly* assembly) {
    auto* brick = dynamic_cast<ButtonStateValueCheckBoxBrick*>(&view);
    auto* typed = dynamic_cast<ButtonStateValueCheckBoxBrickBinding*>(binding);
    // A box built without a variable has no binding, so a typed block on it ends here.
    if (!brick || !typed)
        fatal("");
    closure(*brick, *typed, assembly);
}

BuiltView ButtonStateValueCheckboxDirective::buildLeaf() const {
    auto* brick = new ButtonStateValueCheckBoxBrick(title);
    brick->regular();
    return {variable ? ButtonStateValueCheckBoxBrickBinding::create(brick, variable) : nullptr, brick};
}
