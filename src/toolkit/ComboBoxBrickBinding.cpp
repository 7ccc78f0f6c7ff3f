#include "toolkit/ComboBoxBrickBinding.h"

ComboBoxBrickBinding& ComboBoxBrickBinding::activate() {
    if (!m_brick || !m_variable)
        return *this;
    QPointer<ComboBoxBrick> brick = m_brick;
    std::shared_ptr<AnyReadWriteVariable<std::string>> variable = m_variable;
    brick->textChangedAction = [variable](const std::string& text) { variable->setValue(text); };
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

void ComboBoxBrickBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
