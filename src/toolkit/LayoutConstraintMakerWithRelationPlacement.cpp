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
    BricksFactory* current = BricksFactory::current();
    if (!current)
        fatal("");
    // Held for the call: the inset walk may make the top-level factory, which then becomes current
    // and frees the factory that was current when nothing else holds it.
    const std::shared_ptr<BricksFactory> factory = current->shared_from_this();
    const double inset = factory->insetFor(attribute);
    m_container->append(LayoutConstraint::create(m_container->subject(), attribute, LayoutRelation::equal,
                                                 m_relation, relatedAttribute, 1.0, inset));
    return *this;
}
