#pragma once

#include "toolkit/Binding.h"
#include "toolkit/ButtonStateValueCheckBoxBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <memory>

// Joins a check box and a variable of a button state value both ways: the variable's value
// sets the box, a click writes the box's new state into the variable.
class ButtonStateValueCheckBoxBrickBinding
    : public Binding,
      public Unbindable,
      public std::enable_shared_from_this<ButtonStateValueCheckBoxBrickBinding> {
public:
    template<class Variable>
    static std::shared_ptr<ButtonStateValueCheckBoxBrickBinding> create(ButtonStateValueCheckBoxBrick* brick,
                                                                        std::shared_ptr<Variable> variable) {
        return std::shared_ptr<ButtonStateValueCheckBoxBrickBinding>(new ButtonStateValueCheckBoxBrickBinding(
            brick, std::make_shared<AnyReadWriteVariable<ControlStateValue>>(std::move(variable))));
    }

    // A brick that is deleted reads as absent.
    ButtonStateValueCheckBoxBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<ControlStateValue>>& variable() const { return m_variable; }

    ButtonStateValueCheckBoxBrickBinding& activate() override;
    void unbind() override;

private:
    ButtonStateValueCheckBoxBrickBinding(ButtonStateValueCheckBoxBrick* brick,
                                         std::shared_ptr<AnyReadWriteVariable<ControlStateValue>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<ButtonStateValueCheckBoxBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<ControlStateValue>> m_variable;
};
