/*
 * Passes the variable's strings to the text field through a listener that captures a guarded copy
 * of the field pointer, not the binding, so it does not depend on the binding's lifetime.
 */
#include "toolkit/NSTextFieldReadOnlyBinding.h"

#include "platform/core/Log.h"

NSTextFieldReadOnlyBinding& NSTextFieldReadOnlyBinding::activate() {
    if (!m_field || !m_variable)
        fatal("Fatal error");
    QPointer<TextField> field = m_field;
    m_variable->addHotListener([field](const std::string& value) {
        // A field deleted since is skipped.
        if (field)
            field->setStringValue(value);
    });
    return *this;
}

void NSTextFieldReadOnlyBinding::unbind() {
    m_field = nullptr;
    m_variable.reset();
}
