/*
 * Builds constraints between layout items, switches them on and off and prints them. The create
 * overloads both end in make, which tidies the arguments and registers the constraint with its
 * items through weak references. Activation picks a host view and hands the constraint to it; from
 * then on, changes of constant or priority are passed to that view's engine. The items are held by
 * plain pointers, which itemDestroyed clears.
 */
#include "platform/layout/LayoutConstraint.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutEngine.h"
#include "platform/layout/LayoutGuide.h"
#include "platform/layout/LayoutView.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_set>

namespace {

// The view itself and its ancestors up to its window.
std::vector<QWidget*> ancestry(QWidget* widget) {
    std::vector<QWidget*> chain;
    // The window is still added to the chain, but its parent is not: a dialog's chain ends at the
    // dialog, even when another window owns it.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.push_back(w);
    return chain;
}

// Walks from b outwards, so the first widget that is also in a's chain is the nearest. With the
// chains label, box, window and button, window the answer is the window; when one view contains
// the other, it is the outer one. Views in different windows give nullptr.
LayoutView* nearestCommonAncestor(LayoutView* a, LayoutView* b) {
    const auto chain = ancestry(a->widget());
    const std::unordered_set<QWidget*> ancestors(chain.begin(), chain.end());
    for (QWidget* w : ancestry(b->widget())) {
        if (ancestors.count(w))
            return LayoutView::of(w);
    }
    return nullptr;
}

std::string relationText(LayoutRelation relation) {
    switch (relation) {
    case LayoutRelation::lessThanOrEqual:
        return "<=";
    case LayoutRelation::greaterThanOrEqual:
        return ">=";
    case LayoutRelation::equal:
        break;
    }
    return "==";
}

} // namespace

LayoutConstraint::Item::Item(QWidget* widget)
    : item_(widget ? LayoutView::of(widget) : nullptr) {}

// Only the plain pointer is kept, so the constraint does not keep the guide alive.
LayoutConstraint::Item::Item(const std::shared_ptr<LayoutGuide>& guide)
    : item_(guide.get()) {}

LayoutConstraintPtr LayoutConstraint::create(Item firstItem, LayoutAttribute firstAttribute,
                                             LayoutRelation relation, Item secondItem,
                                             LayoutAttribute secondAttribute, double multiplier,
                                             double constant) {
    return make(Kind::regular, firstItem.get(), firstAttribute, relation, secondItem.get(), secondAttribute,
                multiplier, constant, LayoutPriorityRequired);
}

LayoutConstraintPtr LayoutConstraint::create(Item firstItem, LayoutAttribute firstAttribute,
                                             LayoutRelation relation, double constant) {
    return make(Kind::regular, firstItem.get(), firstAttribute, relation, nullptr,
                LayoutAttribute::notAnAttribute, 1.0, constant, LayoutPriorityRequired);
}

LayoutConstraintPtr LayoutConstraint::make(Kind kind, ConstraintItem* first, LayoutAttribute firstAttribute,
                                           LayoutRelation relation, ConstraintItem* second,
                                           LayoutAttribute secondAttribute, double multiplier,
                                           double constant, LayoutPriority priority) {
    // The constructor is private, which rules out std::make_shared.
    auto constraint = LayoutConstraintPtr(new LayoutConstraint());
    constraint->kind_ = kind;
    constraint->first_ = first;
    constraint->firstAttribute_ = firstAttribute;
    constraint->relation_ = relation;
    // Together with the next line this makes the second side whole or empty: an item without an
    // attribute is dropped, and an attribute without an item becomes notAnAttribute.
    constraint->second_ = secondAttribute == LayoutAttribute::notAnAttribute ? nullptr : second;
    constraint->secondAttribute_ = constraint->second_ ? secondAttribute : LayoutAttribute::notAnAttribute;
    constraint->multiplier_ = multiplier;
    constraint->constant_ = constant;
    // A priority of 0 becomes 1, and one above required becomes required.
    constraint->priority_ = std::clamp(priority, LayoutPriority(1), LayoutPriorityRequired);
    auto reference = [&](ConstraintItem* item) {
        // The size test below holds at 64, 128, 256 and so on, because only a power of two has no
        // bit in common with the number just below it.
        auto& references = item->references_;
        // Drop references to constraints that are gone once in a while (amortised).
        if (references.size() >= 64 && (references.size() & (references.size() - 1)) == 0) {
            references.erase(
                std::remove_if(references.begin(), references.end(),
                               [](const std::weak_ptr<LayoutConstraint>& w) { return w.expired(); }),
                references.end());
        }
        references.push_back(constraint);
    };
    if (constraint->first_)
        reference(constraint->first_);
    // A constraint between two attributes of one item, such as width to height, is registered with
    // it once.
    if (constraint->second_ && constraint->second_ != constraint->first_)
        reference(constraint->second_);
    return constraint;
}

LayoutConstraint::~LayoutConstraint() = default;

QWidget* LayoutConstraint::firstView() const {
    return first_ ? first_->view() : nullptr;
}

QWidget* LayoutConstraint::secondView() const {
    return second_ ? second_->view() : nullptr;
}

void LayoutConstraint::setConstant(double constant) {
    if (constant == constant_)
        return;
    constant_ = constant;
    // An inactive constraint has no engine to tell; its values are read when it is added to a
    // solver.
    if (installedOn_)
        installedOn_->ensureEngine()->constraintChanged(this);
}

void LayoutConstraint::setPriority(LayoutPriority priority) {
    // Clamped before the comparison, so asking for more than required on a required constraint
    // counts as no change.
    priority = std::clamp(priority, LayoutPriority(1), LayoutPriorityRequired);
    if (priority == priority_)
        return;
    priority_ = priority;
    if (installedOn_)
        installedOn_->ensureEngine()->constraintChanged(this);
}

void LayoutConstraint::setActive(bool active) {
    if (active == isActive())
        return;
    if (!active) {
        // shared_from_this needs the constraint to be owned by a shared pointer, which make
        // ensures.
        installedOn_->removeConstraint(shared_from_this());
        return;
    }
    LayoutView* firstHost = first_ ? first_->hostView() : nullptr;
    LayoutView* secondHost = second_ ? second_->hostView() : nullptr;
    LayoutView* target = nullptr;
    // With two items both need a host view. If the second item has none, the target stays null and
    // the constraint is reported, not installed on the first host alone.
    if (firstHost && secondHost)
        target = nearestCommonAncestor(firstHost, secondHost);
    else if (firstHost && !second_)
        target = firstHost;
    if (!target) {
        logMessage("Unable to activate constraint with items that have no common ancestor: " + description());
        return;
    }
    target->addConstraint(shared_from_this());
}

void LayoutConstraint::activate(const std::vector<LayoutConstraintPtr>& constraints) {
    for (const auto& constraint : constraints)
        constraint->setActive(true);
}

void LayoutConstraint::deactivate(const std::vector<LayoutConstraintPtr>& constraints) {
    for (const auto& constraint : constraints)
        constraint->setActive(false);
}

// Judged by the first attribute alone; the second one is not looked at.
bool LayoutConstraint::affects(LayoutOrientation orientation) const {
    return layoutAttributeOrientation(firstAttribute_) == orientation;
}

// Writes, for example, "a.width == b.width * 0.5 - 8 @750". A multiplier of 1, a zero constant
// after a second item and the required priority are left out. Without a second item the constant
// is printed even when it is 0, so the right side is never blank.
std::string LayoutConstraint::description() const {
    std::ostringstream out;
    out << (first_ ? first_->debugName() : std::string("(none)")) << "."
        << layoutAttributeName(firstAttribute_) << " " << relationText(relation_) << " ";
    bool wroteTerm = false;
    if (second_) {
        out << second_->debugName() << "." << layoutAttributeName(secondAttribute_);
        if (multiplier_ != 1.0)
            out << " * " << multiplier_;
        wroteTerm = true;
    }
    if (!wroteTerm)
        out << constant_;
    else if (constant_ != 0.0)
        out << (constant_ < 0 ? " - " : " + ") << std::abs(constant_);
    if (priority_ < LayoutPriorityRequired)
        out << " @" << priority_;
    if (!identifier_.empty())
        out << " (" << identifier_ << ")";
    return out.str();
}

// Both sides may name the same item, so both are checked.
void LayoutConstraint::itemDestroyed(ConstraintItem* item) {
    if (first_ == item)
        first_ = nullptr;
    if (second_ == item)
        second_ = nullptr;
}
