#pragma once

#include "toolkit/IntegerTextFieldBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/IntegerTextField.h"
#include "foundation/StraightReadWriteVariable.h"

#include <QPointer>

#include <memory>

// An integer field joined both ways to an integer variable once the assembly
// activates its binding.
class IntegerInputFieldDirective
    : public TypedBuildDirective<IntegerInputFieldDirective, LeafCreatingBuildDirective, IntegerTextField,
                                 IntegerTextFieldBinding> {
public:
    explicit IntegerInputFieldDirective(std::shared_ptr<StraightReadWriteVariable<int>> variable)
        : string(std::move(variable)) {}

    BuiltView buildLeaf() const override;

    // Not set by anything in the toolkit.
    QPointer<QWidget> leaf;
    // The integer variable (named like the string field's).
    std::shared_ptr<StraightReadWriteVariable<int>> string;
};
