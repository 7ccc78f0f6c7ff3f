#pragma once

#include "toolkit/ComboBoxBrick.h"
#include "toolkit/ComboBoxBrickBinding.h"
#include "toolkit/TypedBuildDirective.h"

#include "foundation/StraightReadWriteVariable.h"

#include <memory>
#include <string>

// An editable combo box whose text is joined both ways to a string variable
// once the assembly activates its binding; code blocks fill its list.
class ComboBoxBrickDirective : public TypedBuildDirective<ComboBoxBrickDirective, LeafCreatingBuildDirective,
                                                          ComboBoxBrick, ComboBoxBrickBinding> {
public:
    explicit ComboBoxBrickDirective(std::shared_ptr<StraightReadWriteVariable<std::string>> variable)
        : variable(std::move(variable)) {}

    BuiltView buildLeaf() const override;

    std::shared_ptr<StraightReadWriteVariable<std::string>> variable;
};
