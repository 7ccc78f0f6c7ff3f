#pragma once

#include "toolkit/LayoutDirective.h"

#include <optional>
#include <string>

// A directive that designates one item, found relative to the container. By
// default it creates no constraints, its subject is the resolved item (an
// item that cannot be resolved stops the program with "could not resolve
// item: " and the description) and its target is that item's owning view.
class ViewResolver : public LayoutDirective {
public:
    virtual std::optional<LayoutItem> resolveItem(QWidget& relativeTo) const = 0;
    // Names what the resolver looks for, for stop messages.
    virtual std::string resolverDebugDescription() const = 0;

    std::vector<LayoutConstraintPtr> createConstraints(QWidget&) const override { return {}; }
    LayoutItem subjectItem(QWidget& containerView) const override;
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return subjectItem(containerView).constraintTarget();
    }
};
