#pragma once

#include "toolkit/TypedBuildDirective.h"

#include "foundation/TextField.h"

#include <string>

// A static label showing the title, translated when a translation exists
// (the title itself otherwise).
class StaticLabelDirective
    : public TypedBuildDirective<StaticLabelDirective, LeafCreatingBuildDirective, TextField> {
public:
    explicit StaticLabelDirective(std::string title)
        : title(std::move(title)) {}

    BuiltView buildLeaf() const override { return {nullptr, makeLabel()}; }

    // Not set by anything in the toolkit.
    QPointer<QWidget> leaf;
    std::string title;

protected:
    // The standard label with the translated title.
    TextField* makeLabel() const;
};
