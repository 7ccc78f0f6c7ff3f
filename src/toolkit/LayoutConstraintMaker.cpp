/*
 * Turns chained calls into a growing list of constraints on one subject. Size calls append
 * directly, while andView() and container() return a relation maker that appends to this same
 * list. The priority calls act on whatever was appended last, so they must directly follow the
 * constraint they are meant for.
 */
#include "toolkit/LayoutConstraintMaker.h"

#include "toolkit/LayoutConstraintMakerWithRelation.h"

#include "platform/core/Log.h"

#include <QWidget>

// Each pin appends its own constraint, so a priority call right after this changes only the right
// edge's.
LayoutConstraintMaker& LayoutConstraintMaker::fillContainer() {
    container().pin(SmartLayoutDirectionsType::top, 0);
    container().pin(SmartLayoutDirectionsType::bottom, 0);
    container().pin(SmartLayoutDirectionsType::left, 0);
    container().pin(SmartLayoutDirectionsType::right, 0);
    return *this;
}

// The returned object keeps a pointer to this maker and must not outlive it; nothing is appended
// until it is used.
LayoutConstraintMakerWithRelation LayoutConstraintMaker::andView(QWidget* view) {
    return LayoutConstraintMakerWithRelation(*this, view);
}

LayoutConstraintMakerWithRelation LayoutConstraintMaker::container() {
    // The subject must already have a parent widget when this is called.
    QWidget* superview = m_subject ? m_subject->parentWidget() : nullptr;
    if (!superview)
        fatal("");
    return LayoutConstraintMakerWithRelation(*this, superview);
}

LayoutConstraintMaker& LayoutConstraintMaker::sizeConstraint(LayoutAttribute attribute,
                                                             LayoutRelation relation, double value) {
    // With no second item the value alone is the constant: minWidth(100) gives width >= 100.
    m_constraints.push_back(LayoutConstraint::create(m_subject, attribute, relation, nullptr,
                                                     LayoutAttribute::notAnAttribute, 1.0, value));
    return *this;
}

LayoutConstraintMaker& LayoutConstraintMaker::width(double value) {
    return sizeConstraint(LayoutAttribute::width, LayoutRelation::equal, value);
}

LayoutConstraintMaker& LayoutConstraintMaker::minWidth(double value) {
    return sizeConstraint(LayoutAttribute::width, LayoutRelation::greaterThanOrEqual, value);
}

LayoutConstraintMaker& LayoutConstraintMaker::maxWidth(double value) {
    return sizeConstraint(LayoutAttribute::width, LayoutRelation::lessThanOrEqual, value);
}

LayoutConstraintMaker& LayoutConstraintMaker::height(double value) {
    return sizeConstraint(LayoutAttribute::height, LayoutRelation::equal, value);
}

LayoutConstraintMaker& LayoutConstraintMaker::minHeight(double value) {
    return sizeConstraint(LayoutAttribute::height, LayoutRelation::greaterThanOrEqual, value);
}

LayoutConstraintMaker& LayoutConstraintMaker::maxHeight(double value) {
    return sizeConstraint(LayoutAttribute::height, LayoutRelation::lessThanOrEqual, value);
}

void LayoutConstraintMaker::setLastPriority(LayoutPriority priority) {
    // Calling back() on an empty vector is undefined, hence the check.
    if (!m_constraints.empty())
        m_constraints.back()->setPriority(priority);
}

void LayoutConstraintMaker::lowPriority() {
    setLastPriority(LayoutPriorityDefaultLow);
}

void LayoutConstraintMaker::highPriority() {
    setLastPriority(LayoutPriorityDefaultHigh);
}
