#include "toolkit/DatePickerBrickBinding.h"

#include "platform/core/Log.h"

#include <string>

DatePickerBrickBinding& DatePickerBrickBinding::activate() {
    if (!m_brick || !m_variable)
        return *this;
    QPointer<DatePickerBrick> brick = m_brick;
    std::shared_ptr<AnyReadWriteVariable<TimeInterval>> variable = m_variable;
    brick->setDateValue(variable->value());
    variable->addHotListener([brick, variable](TimeInterval date) {
        if (brick)
            brick->setDateValue(variable->value());
        debugPrint(std::to_string(date));
    });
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
