/*
 * Finds the live constraints that name an item and, when the item goes, takes them off their views
 * and tells them so.
 */
#include "platform/layout/LayoutItem.h"

#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"

LayoutItem::LayoutItem()
    : left_("left")
    , top_("top")
    , width_("width")
    , height_("height") {}

LayoutItem::~LayoutItem() = default;

std::vector<std::shared_ptr<LayoutConstraint>> LayoutItem::referencingConstraints() const {
    std::vector<std::shared_ptr<LayoutConstraint>> result;
    for (const auto& weak : references_) {
        if (auto constraint = weak.lock(); constraint && constraint->refersTo(this))
            result.push_back(std::move(constraint));
    }
    return result;
}

void LayoutItem::detachAllReferencingConstraints() {
    // The returned list holds strong references of its own, so removing a constraint neither
    // destroys it mid-loop nor disturbs the iteration.
    for (const auto& constraint : referencingConstraints()) {
        if (LayoutView* installer = constraint->installedOn_; installer && installer != this)
            installer->removeConstraint(constraint);
        constraint->itemDestroyed(this);
    }
    references_.clear();
}
