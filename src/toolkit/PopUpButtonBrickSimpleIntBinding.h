#pragma once

#include "toolkit/Binding.h"
#include "toolkit/PopUpButtonBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <memory>
#include <string>

class SmartMenuItem;

// Joins a pop-up brick and an integer variable: one item per value, tagged
// with the value. The variable selects the item of its tag; choosing an item
// stores its value.
class PopUpButtonBrickSimpleIntBinding
    : public Binding,
      public Unbindable,
      public std::enable_shared_from_this<PopUpButtonBrickSimpleIntBinding> {
public:
    template<class Variable>
    static std::shared_ptr<PopUpButtonBrickSimpleIntBinding> create(PopUpButtonBrick* brick,
                                                                    std::shared_ptr<Variable> variable) {
        return std::shared_ptr<PopUpButtonBrickSimpleIntBinding>(new PopUpButtonBrickSimpleIntBinding(
            brick, std::make_shared<AnyReadWriteVariable<int>>(std::move(variable))));
    }

    PopUpButtonBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<int>>& variable() const { return m_variable; }

    PopUpButtonBrickSimpleIntBinding& activate() override;
    void unbind() override;

    // An item for `value` at the end of the menu; none without a brick.
    SmartMenuItem* addItem(const std::string& title, int value);

private:
    PopUpButtonBrickSimpleIntBinding(PopUpButtonBrick* brick,
                                     std::shared_ptr<AnyReadWriteVariable<int>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<PopUpButtonBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<int>> m_variable;
};
