#pragma once

#include "platform/layout/LayoutConstraint.h"

#include <memory>

class LayoutGuide;
class QWidget;

// What layout directives place: a view or a layout guide (both have the ten
// anchors: edges, size, centres, and for views the baselines). Each item names
// its owning view, the view on which constraints involving it belong: a view's
// superview, a guide's owning view.
class LayoutItem {
public:
    LayoutItem(QWidget* view)
        : m_view(view) {}
    LayoutItem(std::shared_ptr<LayoutGuide> guide)
        : m_guide(std::move(guide)) {}

    QWidget* view() const { return m_view; }
    const std::shared_ptr<LayoutGuide>& guide() const { return m_guide; }
    bool isView() const { return m_view != nullptr; }

    // The superview of a view (none for a window or a view outside any tree),
    // the owner of a guide; none otherwise.
    QWidget* owningView() const;
    // The owning view; stops the program when there is none.
    QWidget& constraintTarget() const;

    // The item as one side of a layout constraint.
    LayoutConstraint::Item constraintItem() const;

    bool operator==(const LayoutItem& other) const {
        return m_view == other.m_view && m_guide == other.m_guide;
    }

private:
    QWidget* m_view = nullptr;
    std::shared_ptr<LayoutGuide> m_guide;
};
