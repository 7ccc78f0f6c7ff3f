#pragma once

#include "toolkit/Binding.h"
#include "toolkit/MarkDownMultiLineLabel.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadOnlyVariable.h"

#include <QPointer>

#include <memory>
#include <string>

// Makes a Markdown label show every value of a string variable.
class MarkdownLabelBinding : public Binding,
                             public Unbindable,
                             public std::enable_shared_from_this<MarkdownLabelBinding> {
public:
    template<class Variable>
    static std::shared_ptr<MarkdownLabelBinding> create(MarkDownMultiLineLabel* label,
                                                        std::shared_ptr<Variable> variable) {
        return std::shared_ptr<MarkdownLabelBinding>(new MarkdownLabelBinding(
            label, std::make_shared<AnyReadOnlyVariable<std::string>>(std::move(variable))));
    }

    MarkDownMultiLineLabel* label() const { return m_label; }
    const std::shared_ptr<AnyReadOnlyVariable<std::string>>& variable() const { return m_variable; }

    // Both the label and the variable must be present: otherwise this stops the program.
    MarkdownLabelBinding& activate() override;
    // Drops both references; the listener keeps updating the label it was given.
    void unbind() override;

private:
    MarkdownLabelBinding(MarkDownMultiLineLabel* label,
                         std::shared_ptr<AnyReadOnlyVariable<std::string>> variable)
        : m_label(label)
        , m_variable(std::move(variable)) {}

    QPointer<MarkDownMultiLineLabel> m_label;
    std::shared_ptr<AnyReadOnlyVariable<std::string>> m_variable;
};
