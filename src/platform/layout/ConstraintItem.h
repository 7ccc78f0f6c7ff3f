#pragma once

#include "platform/layout/LayoutAttribute.h"
#include "platform/layout/Variable.h"

#include <QRectF>

#include <memory>
#include <string>
#include <vector>

class LayoutConstraint;
class LayoutGuide;
class LayoutView;
class QWidget;

// What a layout constraint relates: a view (LayoutView, the layout data of a QWidget) or a layout
// guide. Every item has four solver unknowns: its left and top edges in the coordinates of the
// engine's root view (y down) and its width and height; the other attributes derive from them.
class ConstraintItem {
public:
    virtual ~ConstraintItem();

    // The widget of a view item; nullptr for a guide.
    virtual QWidget* view() const = 0;
    // The guide itself for a guide item; nullptr for a view.
    virtual LayoutGuide* guide() const = 0;
    // The view whose coordinate system the item's frame is given in: a view's superview, a
    // guide's owning view.
    virtual LayoutView* referenceView() const = 0;
    // The view that stands for the item in the view tree: the view itself, or a guide's owner.
    virtual LayoutView* hostView() const = 0;

    // The item's frame after the last layout, in its reference view's coordinates (y down, in
    // points, not rounded).
    virtual QRectF frame() const = 0;

    // A short name for logs: class name, identifier or object name, and address.
    virtual std::string debugName() const = 0;

    // The constraints (of any kind, active or not) that name this item, in creation order.
    std::vector<std::shared_ptr<LayoutConstraint>> referencingConstraints() const;
    // Whether the predicate holds for one of them, asked in creation order without making the list.
    template<class Predicate>
    bool anyReferencingConstraint(Predicate predicate) const {
        for (const auto& weak : references_) {
            if (auto constraint = weak.lock(); constraint && isNamedBy(*constraint) && predicate(*constraint))
                return true;
        }
        return false;
    }

    // Solver unknowns, in root coordinates.
    const Variable& leftVariable() const { return left_; }
    const Variable& topVariable() const { return top_; }
    const Variable& widthVariable() const { return width_; }
    const Variable& heightVariable() const { return height_; }

protected:
    ConstraintItem();
    // Drops every constraint that names this item from wherever it is installed.
    void detachAllReferencingConstraints();

private:
    friend class LayoutConstraint;

    // Whether the constraint still names this item (it forgets an item that is destroyed).
    bool isNamedBy(const LayoutConstraint& constraint) const;

    Variable left_;
    Variable top_;
    Variable width_;
    Variable height_;
    std::vector<std::weak_ptr<LayoutConstraint>> references_;
};
