#pragma once

#include "toolkit/TypedBuildDirective.h"

#include <QPointer>

// A control made elsewhere, placed in the tree as it is.
class EmbeddedControlDirective
    : public TypedBuildDirective<EmbeddedControlDirective, LeafCreatingBuildDirective, QWidget> {
public:
    explicit EmbeddedControlDirective(QWidget* embeddedControl)
        : embeddedControl(embeddedControl) {}

    bool createsItsView() const override { return false; }
    BuiltView buildLeaf() const override { return {nullptr, embeddedControl}; }

    QPointer<QWidget> embeddedControl;
};
