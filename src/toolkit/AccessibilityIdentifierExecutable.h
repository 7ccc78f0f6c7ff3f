#pragma once

#include "toolkit/CodeBlockExecutable.h"
#include "toolkit/LayoutTag.h"

// Names the view after a tag: its identifier, accessibility identifier and
// accessibility label all become the tag's description.
class AccessibilityIdentifierExecutable : public CodeBlockExecutable {
public:
    explicit AccessibilityIdentifierExecutable(LayoutTag tag)
        : tag(std::move(tag)) {}

    void execute(QWidget& view, Binding* binding, Assembly* assembly) override;

    const LayoutTag tag;
};
