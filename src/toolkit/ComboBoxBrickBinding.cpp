/*
 * Activation sends the user's edits to the variable through the box's one text closure, replacing
 * a closure set there before, and hands box and variable to `TextControlFollower`.
 */
#include "toolkit/ComboBoxBrickBinding.h"

#include "toolkit/TextControlFollower.h"

ComboBoxBrickBinding& ComboBoxBrickBinding::activate() {
    if (!m_brick || !m_variable)
        return *this;
    QPointer<ComboBoxBrick> brick = m_brick;
    std::shared_ptr<AnyReadWriteVariable<std::string>> variable = m_variable;
    brick->textChangedAction = [variable](const std::string& text) { variable->setValue(text); };
    TextControlFollower::follow(brick, variable);
    return *this;
}

void ComboBoxBrickBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
