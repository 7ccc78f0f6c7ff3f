/*
 * Keeps an item's solver unknowns and its weak references to the constraints naming it. Lookups
 * skip references that have expired or whose constraint no longer names the item.
 */
#include "platform/layout/ConstraintItem.h"

#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"

ConstraintItem::ConstraintItem()
    : left_("left")
    , top_("top")
    , width_("width")
    , height_("height") {}

ConstraintItem::~ConstraintItem() = default;

std::vector<std::shared_ptr<LayoutConstraint>> ConstraintItem::referencingConstraints() const {
    std::vector<std::shared_ptr<LayoutConstraint>> result;
    for (const auto& weak : references_) {
        if (auto constraint = weak.lock(); constraint && isNamedBy(*constraint))
            result.push_back(std::move(constraint));
    }
    return result;
}

bool ConstraintItem::isNamedBy(const LayoutConstraint& constraint) const {
    return constraint.refersTo(this);
}

void ConstraintItem::detachAllReferencingConstraints() {
    // The list holds strong handles, so each constraint outlives its removal from the installer
    // and can still be told that the item is gone.
    for (const auto& constraint : referencingConstraints()) {
        if (LayoutView* installer = constraint->installedOn_; installer && installer != this)
            installer->removeConstraint(constraint);
        constraint->itemDestroyed(this);
    }
    references_.clear();
}
