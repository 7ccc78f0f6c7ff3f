/*
 * Ties a radio button to a Boolean variable: a click writes the variable, and the variable's
 * listener sets the button. create only builds the pair; nothing is linked until activate. After
 * unbind both pointers are empty, and the closures installed by activate test for that and do
 * nothing.
 */
#pragma once

#include "toolkit/Binding.h"
#include "toolkit/RadioButtonBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <memory>

// Mirrors a Boolean variable in a radio button both ways.
class RadioButtonBrickBinding : public Binding,
                                public Unbindable,
                                public std::enable_shared_from_this<RadioButtonBrickBinding> {
public:
    // The constructor is private so that a shared_ptr owns the object from the start, which
    // shared_from_this in activate needs.
    template<class Variable>
    static std::shared_ptr<RadioButtonBrickBinding> create(RadioButtonBrick* brick,
                                                           std::shared_ptr<Variable> variable) {
        return std::shared_ptr<RadioButtonBrickBinding>(new RadioButtonBrickBinding(
            brick, std::make_shared<AnyReadWriteVariable<bool>>(std::move(variable))));
    }

    RadioButtonBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<bool>>& variable() const { return m_variable; }

    RadioButtonBrickBinding& activate() override;
    void unbind() override;

private:
    RadioButtonBrickBinding(RadioButtonBrick* brick, std::shared_ptr<AnyReadWriteVariable<bool>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    // QPointer turns null when Qt destroys the button, so a late change of the variable finds no
    // brick.
    QPointer<RadioButtonBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<bool>> m_variable;
};
