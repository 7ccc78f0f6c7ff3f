/*
 * Shows the variable's current date in the picker, then links the two with a listener on the
 * variable and a callback on the picker. Dates set in code are not reported, so neither direction
 * sets off the other again.
 */
#include "toolkit/DatePickerBrickBinding.h"

#include "platform/core/Log.h"

#include <string>

DatePickerBrickBinding& DatePickerBrickBinding::activate() {
    if (!m_brick || !m_variable)
        return *this;
    QPointer<DatePickerBrick> brick = m_brick;
    std::shared_ptr<AnyReadWriteVariable<TimeInterval>> variable = m_variable;
    brick->setDateValue(variable->value());
    // The listener lives in the variable, so it holds the variable weakly.
    std::weak_ptr<AnyReadWriteVariable<TimeInterval>> weakVariable = variable;
    variable->addHotListener([brick, weakVariable](TimeInterval date) {
        auto variable = weakVariable.lock();
        if (!variable)
            return;
        if (brick)
            brick->setDateValue(variable->value());
        debugPrint(std::to_string(date));
    });
    // Holding the variable strongly keeps it alive while the picker has this callback; the
    // listener's weak pointer prevents an ownership cycle.
    brick->dateValueChangedFunc = [brick, variable](const QDateTime&) {
        if (brick)
            variable->setValue(brick->dateValue());
    };
    return *this;
}

void DatePickerBrickBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
