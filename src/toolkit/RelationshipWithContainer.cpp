/*
 * Relates a layout item to the container itself, adding that constraint after those the subject
 * creates. The second item is the view passed in, so no object directive is resolved.
 */
#include "toolkit/RelationshipWithContainer.h"

#include "toolkit/LayoutRecipeTag.h"

std::vector<LayoutConstraintPtr> RelationshipWithContainer::createConstraints(QWidget& containerView) const {
    std::vector<LayoutConstraintPtr> result = subject->createConstraints(containerView);
    const LayoutItem s = subject->subjectItem(containerView);
    LayoutConstraintPtr constraint = LayoutConstraint::create(
        s.constraintItem(), asNSLayoutConstraintAttribute(subjectDirection), LayoutRelation::equal,
        &containerView, asNSLayoutConstraintAttribute(containerDirection), 1.0, inset);
    constraint->setPriority(priority);
    // The empty parentheses stand where a relation between two items names its object: tag "a"
    // gives "a.", the direction's name, then "()".
    if (const auto* tag = dynamic_cast<const LayoutRecipeTag*>(subject.get()))
        constraint->setIdentifier(tag->tag->description() + "." + smartLayoutDirectionName(subjectDirection) +
                                  "()");
    result.push_back(std::move(constraint));
    return result;
}
