/*
 * Builds a check box with an optional Boolean binding and runs code blocks typed for that pair.
 */
#include "toolkit/CheckboxDirective.h"

#include "platform/core/Log.h"

void CheckboxDirective::CodeBlockExecutableSpecialized::execute(QWidget& view, Binding* binding,
                                                                Assembly* assembly) {
    auto* brick = dynamic_cast<CheckBoxBrick*>(&view);
    auto* typed = dynamic_cast<CheckBoxBrickBinding*>(binding);
    // Both casts must succeed before the dereference below; a box without a variable has no
    // binding and fails here.
    if (!brick || !typed)
        fatal("");
    closure(*brick, *typed, assembly);
}

BuiltView CheckboxDirective::buildLeaf() const {
    auto* brick = new CheckBoxBrick(title);
    return {variable ? CheckBoxBrickBinding::create(brick, variable) : nullptr, brick};
}
