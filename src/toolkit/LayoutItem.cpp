/*
 * Finds the widget on which an item's constraints belong and wraps the item as a constraint side,
 * testing the view before the guide.
 */
#include "toolkit/LayoutItem.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutGuide.h"
#include "platform/layout/LayoutView.h"

#include <QWidget>

QWidget* LayoutItem::owningView() const {
    // A window has no owner here even when it has a parent widget, as a dialog can.
    if (m_view)
        return m_view->isWindow() ? nullptr : m_view->parentWidget();
    if (m_guide && m_guide->owningView())
        return m_guide->owningView()->widget();
    return nullptr;
}

QWidget& LayoutItem::constraintTarget() const {
    QWidget* owner = owningView();
    if (!owner)
        fatal("LayoutItem has no owning view for constraint installation");
    return *owner;
}

LayoutConstraint::Item LayoutItem::constraintItem() const {
    if (m_view)
        return LayoutConstraint::Item(m_view);
    return LayoutConstraint::Item(m_guide);
}
