/*
 * Activation replaces the button's menuItemFunc with a closure that writes the chosen title to the
 * variable. Items with an action of their own bypass it.
 */
#include "toolkit/FakeComboBoxButtonBrickStringBinding.h"

FakeComboBoxButtonBrickStringBinding& FakeComboBoxButtonBrickStringBinding::activate() {
    if (!m_brick || !m_variable)
        return *this;
    std::shared_ptr<AnyReadWriteVariable<std::string>> variable = m_variable;
    m_brick->menuItemFunc = [variable](const std::string& title, QAction*) { variable->setValue(title); };
    return *this;
}

void FakeComboBoxButtonBrickStringBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
