#pragma once

#include "toolkit/Box.h"
#include "toolkit/TypedBuildDirective.h"

#include <QPointer>

// A horizontal separator line: a new separator box, constraint driven.
class HorizontalDividerDirective
    : public TypedBuildDirective<HorizontalDividerDirective, LeafCreatingBuildDirective, Box> {
public:
    HorizontalDividerDirective() = default;

    BuiltView buildLeaf() const override;

    // Not set by anything in the toolkit.
    QPointer<QWidget> leaf;
};
