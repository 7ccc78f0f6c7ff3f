/*
 * Turns a relation between two layout items into constraints. The constraints of both sides are
 * gathered first and the relation itself comes last, so nested directives contribute theirs too. A
 * separate method picks the view that should hold the result.
 */
#include "toolkit/RelationshipLayoutDirective.h"

#include "toolkit/LayoutRecipeTag.h"

std::vector<LayoutConstraintPtr>
RelationshipLayoutDirective::createConstraints(QWidget& containerView) const {
    std::vector<LayoutConstraintPtr> result = subject->createConstraints(containerView);
    const std::vector<LayoutConstraintPtr> objects = object->createConstraints(containerView);
    result.insert(result.end(), objects.begin(), objects.end());

    const LayoutItem s = subject->subjectItem(containerView);
    const LayoutItem o = object->subjectItem(containerView);
    // With an inset of 8, an object edge at 100 puts the subject's edge at 108; a negative inset
    // moves it the other way.
    LayoutConstraintPtr constraint = LayoutConstraint::create(
        s.constraintItem(), asNSLayoutConstraintAttribute(subjectDirection), LayoutRelation::equal,
        o.constraintItem(), asNSLayoutConstraintAttribute(objectDirection), 1.0, inset);
    constraint->setPriority(priority);
    const auto* subjectTag = dynamic_cast<const LayoutRecipeTag*>(subject.get());
    const auto* objectTag = dynamic_cast<const LayoutRecipeTag*>(object.get());
    // The identifier needs a name for both sides: tags described as "a" and "b" give "a.", the
    // direction's name, then "(b)". If either side is untagged, none is set here.
    if (subjectTag && objectTag)
        constraint->setIdentifier(subjectTag->tag->description() + "." +
                                  smartLayoutDirectionName(subjectDirection) + "(" +
                                  objectTag->tag->description() + ")");
    result.push_back(std::move(constraint));
    return result;
}

QWidget& RelationshipLayoutDirective::constraintsTarget(QWidget& containerView) const {
    QWidget& first = subject->subjectItem(containerView).constraintTarget();
    QWidget& second = object->subjectItem(containerView).constraintTarget();
    // Compares addresses, so both sides must resolve to the very same widget.
    return &first == &second ? first : containerView;
}
