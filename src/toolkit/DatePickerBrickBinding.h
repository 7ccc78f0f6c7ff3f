#pragma once

#include "toolkit/Binding.h"
#include "toolkit/DatePickerBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"
#include "platform/core/TimeInterval.h"

#include <QPointer>

#include <memory>

// Joins a date picker and a date variable (seconds since the reference date)
// both ways.
class DatePickerBrickBinding : public Binding,
                               public Unbindable,
                               public std::enable_shared_from_this<DatePickerBrickBinding> {
public:
    template<class Variable>
    static std::shared_ptr<DatePickerBrickBinding> create(DatePickerBrick* brick,
                                                          std::shared_ptr<Variable> variable) {
        return std::shared_ptr<DatePickerBrickBinding>(new DatePickerBrickBinding(
            brick, std::make_shared<AnyReadWriteVariable<TimeInterval>>(std::move(variable))));
    }

    DatePickerBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<TimeInterval>>& variable() const { return m_variable; }

    // Does nothing without a brick or a variable. The closures it installs
    // hold the brick and the variable themselves, so unbinding does not stop them.
    DatePickerBrickBinding& activate() override;
    void unbind() override;

private:
    DatePickerBrickBinding(DatePickerBrick* brick,
                           std::shared_ptr<AnyReadWriteVariable<TimeInterval>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<DatePickerBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<TimeInterval>> m_variable;
};
