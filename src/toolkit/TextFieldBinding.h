#pragma once

#include "toolkit/Binding.h"
#include "toolkit/SmartTextField.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <memory>
#include <string>

// Joins a text field and a string variable both ways: every edit, Return and
// end of editing writes the text into the variable, and every change of the
// variable rewrites the field.
class TextFieldBinding : public Binding,
                         public Unbindable,
                         public std::enable_shared_from_this<TextFieldBinding> {
public:
    template<class Variable>
    static std::shared_ptr<TextFieldBinding> create(SmartTextField* brick,
                                                    std::shared_ptr<Variable> variable) {
        return std::shared_ptr<TextFieldBinding>(new TextFieldBinding(
            brick, std::make_shared<AnyReadWriteVariable<std::string>>(std::move(variable))));
    }

    // A brick that is deleted reads as absent.
    SmartTextField* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<std::string>>& variable() const { return m_variable; }

    // Does nothing without a brick or a variable.
    TextFieldBinding& activate() override;
    void unbind() override;

private:
    TextFieldBinding(SmartTextField* brick, std::shared_ptr<AnyReadWriteVariable<std::string>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<SmartTextField> m_brick;
    std::shared_ptr<AnyReadWriteVariable<std::string>> m_variable;
};
