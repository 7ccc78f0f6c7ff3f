/*
 * Connects a field and a variable with two closures, one on each side, set up by activate(). They
 * hold their own copies of the pointers, so neither refers to the binding object.
 */
#include "toolkit/IntegerTextFieldBinding.h"

IntegerTextFieldBinding& IntegerTextFieldBinding::activate() {
    if (!m_brick || !m_variable)
        return *this;
    QPointer<IntegerTextField> brick = m_brick;
    std::shared_ptr<AnyReadWriteVariable<int>> variable = m_variable;
    brick->returnKeyActionFunction = [brick, variable] {
        if (brick)
            variable->setValue(brick->integerValue());
    };
    brick->callsReturnKeyFunctionOnResigningFirstResponder = true;
    brick->callsReturnKeyFunctionOnTextHasChanged = true;
    // The listener lives in the variable, so it holds the variable weakly.
    std::weak_ptr<AnyReadWriteVariable<int>> weakVariable = variable;
    variable->addHotListener([brick, weakVariable](int) {
        auto variable = weakVariable.lock();
        if (!variable)
            return;
        // An edit in the field comes back here with an equal number; the comparison keeps the
        // field from being rewritten during typing.
        const int value = variable->value();
        if (brick && brick->integerValue() != value)
            brick->setIntegerValue(value);
    });
    return *this;
}

void IntegerTextFieldBinding::unbind() {
    // A later activate() finds nothing to join and returns at once.
    m_brick = nullptr;
    m_variable.reset();
}
