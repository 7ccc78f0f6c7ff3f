#pragma once

#include "toolkit/Binding.h"
#include "toolkit/FakeComboBoxButtonBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <memory>
#include <string>

// Stores the title of every item chosen from a fake combo box's menu in a
// string variable. One way: the button's title does not follow the variable.
class FakeComboBoxButtonBrickStringBinding
    : public Binding,
      public Unbindable,
      public std::enable_shared_from_this<FakeComboBoxButtonBrickStringBinding> {
public:
    template<class Variable>
    static std::shared_ptr<FakeComboBoxButtonBrickStringBinding> create(FakeComboBoxButtonBrick* brick,
                                                                        std::shared_ptr<Variable> variable) {
        return std::shared_ptr<FakeComboBoxButtonBrickStringBinding>(new FakeComboBoxButtonBrickStringBinding(
            brick, std::make_shared<AnyReadWriteVariable<std::string>>(std::move(variable))));
    }

    FakeComboBoxButtonBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<std::string>>& variable() const { return m_variable; }

    // Does nothing without a brick or a variable; the installed closure holds
    // the variable itself, so unbinding does not stop it.
    FakeComboBoxButtonBrickStringBinding& activate() override;
    void unbind() override;

private:
    FakeComboBoxButtonBrickStringBinding(FakeComboBoxButtonBrick* brick,
                                         std::shared_ptr<AnyReadWriteVariable<std::string>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<FakeComboBoxButtonBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<std::string>> m_variable;
};
