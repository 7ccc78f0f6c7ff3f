#pragma once

#include "toolkit/LayoutTag.h"
#include "toolkit/ViewResolver.h"

// The view below the container that carries the very tag, else the
// container's layout guide stored under an equal tag.
class LayoutRecipeTag : public ViewResolver {
public:
    explicit LayoutRecipeTag(LayoutTagPointer tag)
        : tag(std::move(tag)) {}

    std::optional<LayoutItem> resolveItem(QWidget& relativeTo) const override;
    // "LayoutTag(<description>)".
    std::string resolverDebugDescription() const override { return "LayoutTag(" + tag->description() + ")"; }
    LayoutDirectivePointer clone() const override { return std::make_shared<LayoutRecipeTag>(*this); }

    LayoutTagPointer tag;
};
