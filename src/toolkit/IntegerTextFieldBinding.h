#pragma once

#include "toolkit/Binding.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"
#include "foundation/IntegerTextField.h"

#include <QPointer>

#include <memory>

// Joins an integer field and an integer variable both ways: every edit,
// Return and end of editing writes the field's number into the variable, and
// every change of the variable rewrites the field.
class IntegerTextFieldBinding : public Binding,
                                public Unbindable,
                                public std::enable_shared_from_this<IntegerTextFieldBinding> {
public:
    template<class Variable>
    static std::shared_ptr<IntegerTextFieldBinding> create(IntegerTextField* brick,
                                                           std::shared_ptr<Variable> variable) {
        return std::shared_ptr<IntegerTextFieldBinding>(new IntegerTextFieldBinding(
            brick, std::make_shared<AnyReadWriteVariable<int>>(std::move(variable))));
    }

    IntegerTextField* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<int>>& variable() const { return m_variable; }

    // Does nothing without a brick or a variable.
    IntegerTextFieldBinding& activate() override;
    void unbind() override;

private:
    IntegerTextFieldBinding(IntegerTextField* brick, std::shared_ptr<AnyReadWriteVariable<int>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<IntegerTextField> m_brick;
    std::shared_ptr<AnyReadWriteVariable<int>> m_variable;
};
