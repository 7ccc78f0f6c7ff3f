/*
 * Builds equalities between the maker's subject and one related view. The object stores no
 * constraints itself: calls append to the owning maker's list or change the priority of its last
 * entry, so constraints from several relations and from size calls share one sequence.
 */
#include "toolkit/LayoutConstraintMakerWithRelation.h"

#include "toolkit/LayoutConstraintMaker.h"

LayoutConstraintMakerWithRelation& LayoutConstraintMakerWithRelation::width(double multiplier) {
    // A multiplier of 0.5 makes the subject half as wide as the related view.
    m_container->append(LayoutConstraint::create(m_container->subject(), LayoutAttribute::width,
                                                 LayoutRelation::equal, m_relation, LayoutAttribute::width,
                                                 multiplier, 0));
    return *this;
}

LayoutConstraintMakerWithRelation& LayoutConstraintMakerWithRelation::height(double multiplier) {
    m_container->append(LayoutConstraint::create(m_container->subject(), LayoutAttribute::height,
                                                 LayoutRelation::equal, m_relation, LayoutAttribute::height,
                                                 multiplier, 0));
    return *this;
}

LayoutConstraintMakerWithRelation& LayoutConstraintMakerWithRelation::pin(SmartLayoutDirectionsType direction,
                                                                          double inset) {
    const auto [attribute, relatedAttribute] = smartLayoutDirectionAttributes(direction);
    return pin(attribute, relatedAttribute, inset);
}

LayoutConstraintMakerWithRelation& LayoutConstraintMakerWithRelation::pin(LayoutAttribute attribute,
                                                                          LayoutAttribute relatedAttribute,
                                                                          double inset) {
    // The inset is added as given, so its sign matters: right to right with -8 puts the subject's
    // edge 8 to the left of the related one.
    m_container->append(LayoutConstraint::create(m_container->subject(), attribute, LayoutRelation::equal,
                                                 m_relation, relatedAttribute, 1.0, inset));
    return *this;
}

void LayoutConstraintMakerWithRelation::lowPriority() {
    // After pinning top and then bottom, only the bottom constraint is lowered; returning void
    // ends the chain.
    m_container->setLastPriority(LayoutPriorityDefaultLow);
}

void LayoutConstraintMakerWithRelation::fittingSizeCompressionPriority() {
    m_container->setLastPriority(LayoutPriorityFittingSizeCompression);
}

void LayoutConstraintMakerWithRelation::highPriority() {
    m_container->setLastPriority(LayoutPriorityDefaultHigh);
}
