/*
 * Looks a tag up among the views below the container, then among the container's own guides.
 */
#include "toolkit/LayoutRecipeTag.h"

#include "toolkit/LayoutTagManager.h"
#include "toolkit/TaggedLayoutGuides.h"

std::optional<LayoutItem> LayoutRecipeTag::resolveItem(QWidget& relativeTo) const {
    if (QWidget* view = LayoutTagManager::shared().firstViewWithTag(&relativeTo, tag))
        return LayoutItem(view);
    const TaggedLayoutGuides::Table guides = TaggedLayoutGuides::of(&relativeTo);
    const auto found = guides.find(*tag);
    // A null guide stored under the tag counts as not found.
    if (found != guides.end() && found->second)
        return LayoutItem(found->second);
    return std::nullopt;
}
