#pragma once

#include "toolkit/SmartLayoutDirectionsType.h"

#include "platform/layout/LayoutConstraint.h"

class LayoutConstraintMaker;
class QWidget;

// The subject of a maker in relation to one other view: makes the constraints
// that involve both and appends them to the owning maker's list. Calls chain:
// `make.container().pin(SmartLayoutDirectionsType::centerX).pin(SmartLayoutDirectionsType::centerY)`.
class LayoutConstraintMakerWithRelation {
public:
    LayoutConstraintMakerWithRelation(LayoutConstraintMaker& container, QWidget* relation)
        : m_container(&container)
        , m_relation(relation) {}
    virtual ~LayoutConstraintMakerWithRelation() = default;

    QWidget* relation() const { return m_relation; }
    LayoutConstraintMaker& container() const { return *m_container; }

    // subject.width (height) = relation.width (height) × multiplier + 0.
    virtual LayoutConstraintMakerWithRelation& width(double multiplier);
    virtual LayoutConstraintMakerWithRelation& height(double multiplier);

    // Pins by direction: the pair of attributes of the direction, the inset added unchanged.
    virtual LayoutConstraintMakerWithRelation& pin(SmartLayoutDirectionsType direction, double inset = 0);
    // subject.attribute = relation.relatedAttribute × 1 + inset (required equality).
    virtual LayoutConstraintMakerWithRelation& pin(LayoutAttribute attribute,
                                                   LayoutAttribute relatedAttribute, double inset = 0);

    // Set the priority of the owning maker's last constraint to 250, 50 and 750.
    virtual void lowPriority();
    virtual void fittingSizeCompressionPriority();
    virtual void highPriority();

    // Like pin, but the constant is the current bricks factory's inset for the
    // subject's attribute (signed so that shared edges move inwards and the
    // adjacency directions leave a gap). Stops the program without a current factory.
    LayoutConstraintMakerWithRelation& place(SmartLayoutDirectionsType direction);
    LayoutConstraintMakerWithRelation& place(LayoutAttribute attribute, LayoutAttribute relatedAttribute);

private:
    LayoutConstraintMaker* m_container;
    QWidget* m_relation;
};
