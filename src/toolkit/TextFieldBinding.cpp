/*
 * Joins field and variable by installing one closure on the field and one listener on the
 * variable.
 */
#include "toolkit/TextFieldBinding.h"

#include "toolkit/TextControlFollower.h"

TextFieldBinding& TextFieldBinding::activate() {
    if (!m_brick || !m_variable)
        return *this;
    QPointer<SmartTextField> brick = m_brick;
    std::shared_ptr<AnyReadWriteVariable<std::string>> variable = m_variable;
    brick->returnKeyActionFunction = [brick, variable] {
        if (brick)
            variable->setValue(brick->stringValue());
    };
    brick->callsReturnKeyFunctionOnResigningFirstResponder = true;
    brick->callsReturnKeyFunctionOnTextHasChanged = true;
    // An edit that comes back through this listener finds the field's text already equal and
    // leaves it alone, which ends the loop.
    TextControlFollower::follow(brick, variable);
    return *this;
}

void TextFieldBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
