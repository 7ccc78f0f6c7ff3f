#pragma once

#include "toolkit/SmartTextField.h"
#include "toolkit/TextFieldBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/StraightReadWriteVariable.h"

#include <QPointer>

#include <memory>
#include <string>

// An editable text field of the regular size, joined both ways to a string
// variable once the assembly activates its binding.
class StringInputFieldDirective
    : public TypedBuildDirective<StringInputFieldDirective, LeafCreatingBuildDirective, SmartTextField,
                                 TextFieldBinding> {
public:
    explicit StringInputFieldDirective(std::shared_ptr<StraightReadWriteVariable<std::string>> string)
        : string(std::move(string)) {}

    BuiltView buildLeaf() const override;

    // Not set by anything in the toolkit.
    QPointer<QWidget> leaf;
    std::shared_ptr<StraightReadWriteVariable<std::string>> string;
};
