#pragma once

#include "toolkit/Binding.h"
#include "toolkit/ComboBoxBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <memory>
#include <string>

// Joins a combo box's text and a string variable both ways.
class ComboBoxBrickBinding : public Binding,
                             public Unbindable,
                             public std::enable_shared_from_this<ComboBoxBrickBinding> {
public:
    template<class Variable>
    static std::shared_ptr<ComboBoxBrickBinding> create(ComboBoxBrick* brick,
                                                        std::shared_ptr<Variable> variable) {
        return std::shared_ptr<ComboBoxBrickBinding>(new ComboBoxBrickBinding(
            brick, std::make_shared<AnyReadWriteVariable<std::string>>(std::move(variable))));
    }

    ComboBoxBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<std::string>>& variable() const { return m_variable; }

    // Does nothing without a brick or a variable. The closures it installs
    // hold the brick and the variable themselves, so unbinding does not stop them.
    ComboBoxBrickBinding& activate() override;
    void unbind() override;

private:
    ComboBoxBrickBinding(ComboBoxBrick* brick, std::shared_ptr<AnyReadWriteVariable<std::string>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<ComboBoxBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<std::string>> m_variable;
};
