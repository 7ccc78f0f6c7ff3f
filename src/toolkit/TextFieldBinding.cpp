#include "toolkit/TextFieldBinding.h"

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
    // The listener lives in the variable, so it holds the variable weakly.
    std::weak_ptr<AnyReadWriteVariable<std::string>> weakVariable = variable;
    variable->addHotListener([brick, weakVariable](const std::string&) {
        auto variable = weakVariable.lock();
        if (!variable)
            return;
        // Rewriting an equal text would only move the cursor of an edit under way.
        const std::string value = variable->value();
        if (brick && brick->stringValue() != value)
            brick->setStringValue(value);
    });
    return *this;
}

void TextFieldBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
