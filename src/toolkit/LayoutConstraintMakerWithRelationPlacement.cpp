// Placement: pins whose distance is the current bricks factory's inset.
#include "toolkit/LayoutConstraintMakerWithRelation.h"

#include "toolkit/BricksFactory.h"
#include "toolkit/LayoutConstraintMaker.h"

#include "platform/core/Log.h"

LayoutConstraintMakerWithRelation&
LayoutConstraintMakerWithRelation::place(SmartLayoutDirectionsType direction) {
    const auto [attribute, relatedAttribute] = smartLayoutDirectionAttributes(direction);
    return place(attribute, relatedAttribute);
}

LayoutConstraintMakerWithRelation&
LayoutConstraintMakerWithRelation::place(LayoutAttribute attribute, LayoutAttribute relatedAttribute) {
    BricksFactory* factory = BricksFactory::current();
    if (!factory)
        fatal("");
    const double inset = factory->insetFor(attribute);
    m_container->append(LayoutConstraint::create(m_container->subject(), attribute, LayoutRelation::equal,
                                                 m_relation, relatedAttribute, 1.0, inset));
    return *this;
}
