#pragma once

#include "toolkit/Binding.h"
#include "toolkit/CheckBoxBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <memory>

// Joins a check box and a Boolean variable both ways: the variable's value
// sets the box, a click writes the box's new state into the variable.
class CheckBoxBrickBinding : public Binding,
                             public Unbindable,
                             public std::enable_shared_from_this<CheckBoxBrickBinding> {
public:
    template<class Variable>
    static std::shared_ptr<CheckBoxBrickBinding> create(CheckBoxBrick* brick,
                                                        std::shared_ptr<Variable> variable) {
        return std::shared_ptr<CheckBoxBrickBinding>(new CheckBoxBrickBinding(
            brick, std::make_shared<AnyReadWriteVariable<bool>>(std::move(variable))));
    }

    // A brick that is deleted reads as absent.
    CheckBoxBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<bool>>& variable() const { return m_variable; }

    CheckBoxBrickBinding& activate() override;
    void unbind() override;

private:
    CheckBoxBrickBinding(CheckBoxBrick* brick, std::shared_ptr<AnyReadWriteVariable<bool>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<CheckBoxBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<bool>> m_variable;
};
