#pragma once

#include "toolkit/Binding.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadOnlyVariable.h"
#include "foundation/TextField.h"

#include <QPointer>

#include <memory>
#include <string>

// Makes a text field (usually a label) show every value of a string variable.
class NSTextFieldReadOnlyBinding : public Binding,
                                   public Unbindable,
                                   public std::enable_shared_from_this<NSTextFieldReadOnlyBinding> {
public:
    template<class Variable>
    static std::shared_ptr<NSTextFieldReadOnlyBinding> create(TextField* field,
                                                              std::shared_ptr<Variable> variable) {
        return std::shared_ptr<NSTextFieldReadOnlyBinding>(new NSTextFieldReadOnlyBinding(
            field, std::make_shared<AnyReadOnlyVariable<std::string>>(std::move(variable))));
    }

    TextField* field() const { return m_field; }
    const std::shared_ptr<AnyReadOnlyVariable<std::string>>& variable() const { return m_variable; }

    // Both the field and the variable must be present: otherwise this stops the program.
    NSTextFieldReadOnlyBinding& activate() override;
    // Drops both references; the listener keeps updating the field it was given.
    void unbind() override;

private:
    NSTextFieldReadOnlyBinding(TextField* field, std::shared_ptr<AnyReadOnlyVariable<std::string>> variable)
        : m_field(field)
        , m_variable(std::move(variable)) {}

    QPointer<TextField> m_field;
    std::shared_ptr<AnyReadOnlyVariable<std::string>> m_variable;
};
