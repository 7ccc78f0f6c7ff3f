#pragma once

#include "platform/layout/LayoutAttribute.h"
#include "platform/layout/LayoutPriority.h"
#include "platform/layout/LayoutRelation.h"

#include <memory>
#include <string>
#include <vector>

class ConstraintItem;
class LayoutGuide;
class LayoutView;
class QWidget;

class LayoutConstraint;
using LayoutConstraintPtr = std::shared_ptr<LayoutConstraint>;

// One linear relation between two layout items:
//     firstItem.firstAttribute  {<=, ==, >=}  multiplier * secondItem.secondAttribute + constant
// The second item is optional (then secondAttribute is notAnAttribute and the right side is the
// constant alone). A new constraint is inactive; adding it to a view (LayoutView::addConstraint)
// or activating it (installed on the nearest common ancestor of its items) makes it take part in
// layout. Constraints are shared: every copy of the pointer is the same constraint.
//
// Items are QWidgets (their LayoutView is created on first use) or LayoutGuides. A constraint
// that names a view is dropped from the view it is installed on when the named view leaves that
// view's subtree or is destroyed.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    // Where a constraint comes from. Only `regular` constraints are listed by
    // LayoutView::constraints(); the others are made by the engine and the containers and show up
    // in LayoutView::constraintsAffectingLayout.
    enum class Kind {
        regular,
        autoresizingMask, // a translates-on view's frame
        contentSize,      // intrinsic size: hugging and compression resistance
        container,        // the internal constraints of a stack, grid, tab or scroll view
    };

    // The item of a constraint's side: a widget, a guide or nothing.
    class Item {
    public:
        Item() = default;
        Item(std::nullptr_t) {}
        Item(QWidget* widget);
        Item(ConstraintItem* item)
            : item_(item) {}
        Item(const std::shared_ptr<LayoutGuide>& guide);
        ConstraintItem* get() const { return item_; }

    private:
        ConstraintItem* item_ = nullptr;
    };

    static LayoutConstraintPtr create(Item firstItem, LayoutAttribute firstAttribute, LayoutRelation relation,
                                      Item secondItem, LayoutAttribute secondAttribute, double multiplier,
                                      double constant);
    // firstItem.firstAttribute {<=, ==, >=} constant.
    static LayoutConstraintPtr create(Item firstItem, LayoutAttribute firstAttribute, LayoutRelation relation,
                                      double constant);

    ~LayoutConstraint();

    // The items; a side whose item was destroyed answers nullptr.
    ConstraintItem* firstItem() const { return first_; }
    ConstraintItem* secondItem() const { return second_; }
    // The widgets of the items (nullptr for a guide or no item).
    QWidget* firstView() const;
    QWidget* secondView() const;

    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    LayoutRelation relation() const { return relation_; }
    double multiplier() const { return multiplier_; }

    double constant() const { return constant_; }
    // Takes effect at the next layout, re-solving incrementally.
    void setConstant(double constant);

    LayoutPriority priority() const { return priority_; }
    // Clamped to 1…1000.
    void setPriority(LayoutPriority priority);
    bool isRequired() const { return priority_ >= LayoutPriorityRequired; }

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    Kind kind() const { return kind_; }

    // Active: installed on a view and taking part in layout.
    bool isActive() const { return installedOn_ != nullptr; }
    // Activating installs the constraint on the nearest common ancestor of its items (logged and
    // left inactive when they have none); deactivating removes it from the view it is on.
    void setActive(bool active);
    static void activate(const std::vector<LayoutConstraintPtr>& constraints);
    static void deactivate(const std::vector<LayoutConstraintPtr>& constraints);

    // The view the constraint is installed on; nullptr when inactive.
    LayoutView* installedOn() const { return installedOn_; }

    // Whether the last layout had to leave this required constraint out: it contradicted the
    // required constraints added before it (the conflict is logged).
    bool isBroken() const { return broken_; }

    // Whether the constraint acts along the given axis (by its first attribute).
    bool affects(LayoutOrientation orientation) const;
    // Whether the constraint names the item.
    bool refersTo(const ConstraintItem* item) const { return item && (first_ == item || second_ == item); }

    // "Wall:0x…​.top == QPushButton:0x….bottom + 8 @750 (identifier)".
    std::string description() const;

private:
    friend class ConstraintItem;
    friend class LayoutView;
    friend class LayoutEngine;

    LayoutConstraint() = default;
    static LayoutConstraintPtr make(Kind kind, ConstraintItem* first, LayoutAttribute firstAttribute,
                                    LayoutRelation relation, ConstraintItem* second,
                                    LayoutAttribute secondAttribute, double multiplier, double constant,
                                    LayoutPriority priority);
    void itemDestroyed(ConstraintItem* item);

    ConstraintItem* first_ = nullptr;
    ConstraintItem* second_ = nullptr;
    LayoutAttribute firstAttribute_ = LayoutAttribute::notAnAttribute;
    LayoutAttribute secondAttribute_ = LayoutAttribute::notAnAttribute;
    LayoutRelation relation_ = LayoutRelation::equal;
    double multiplier_ = 1.0;
    double constant_ = 0.0;
    LayoutPriority priority_ = LayoutPriorityRequired;
    std::string identifier_;
    Kind kind_ = Kind::regular;
    LayoutView* installedOn_ = nullptr;
    // Set when the engine had to leave the (required) constraint out as unsatisfiable.
    bool broken_ = false;
};
