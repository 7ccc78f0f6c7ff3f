#pragma once

#include "toolkit/Binding.h"
#include "toolkit/SingleLineLabel.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadOnlyVariable.h"

#include <QPointer>

#include <memory>
#include <string>

// Makes a single-line label show every value of a string variable.
class SingleLineLabelBinding : public Binding,
                               public Unbindable,
                               public std::enable_shared_from_this<SingleLineLabelBinding> {
public:
    template<class Variable>
    static std::shared_ptr<SingleLineLabelBinding> create(SingleLineLabel* label,
                                                          std::shared_ptr<Variable> variable) {
        return std::shared_ptr<SingleLineLabelBinding>(new SingleLineLabelBinding(
            label, std::make_shared<AnyReadOnlyVariable<std::string>>(std::move(variable))));
    }

    // A label that is deleted reads as absent.
    SingleLineLabel* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadOnlyVariable<std::string>>& variable() const { return m_variable; }

    // Both the label and the variable must be present: otherwise this stops the program.
    SingleLineLabelBinding& activate() override;
    // Later values of the variable then reach no label.
    void unbind() override;

private:
    SingleLineLabelBinding(SingleLineLabel* label, std::shared_ptr<AnyReadOnlyVariable<std::string>> variable)
        : m_brick(label)
        , m_variable(std::move(variable)) {}

    QPointer<SingleLineLabel> m_brick;
    std::shared_ptr<AnyReadOnlyVariable<std::string>> m_variable;
    std::shared_ptr<bool> m_bound = std::make_shared<bool>(true);
};
