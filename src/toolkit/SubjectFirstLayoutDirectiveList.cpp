/*
 * Lets a list of directives stand in for a single one. Constraints are gathered from all elements,
 * while subject and target come from the first, so the order of the list matters.
 */
#include "toolkit/SubjectFirstLayoutDirectiveList.h"

#include "platform/core/Log.h"

std::vector<LayoutConstraintPtr>
SubjectFirstLayoutDirectiveList::createConstraints(QWidget& containerView) const {
    std::vector<LayoutConstraintPtr> result;
    for (const LayoutDirectivePointer& directive : array) {
        const std::vector<LayoutConstraintPtr> constraints = directive->createConstraints(containerView);
        result.insert(result.end(), constraints.begin(), constraints.end());
    }
    return result;
}

LayoutItem SubjectFirstLayoutDirectiveList::subjectItem(QWidget& containerView) const {
    // Calling front() on an empty vector is undefined, so the program stops here instead;
    // constraintsTarget relies on this check too.
    if (array.empty())
        fatal("");
    return array.front()->subjectItem(containerView);
}

QWidget& SubjectFirstLayoutDirectiveList::constraintsTarget(QWidget& containerView) const {
    return subjectItem(containerView).constraintTarget();
}
