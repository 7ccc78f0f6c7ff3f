/*
 * Turns a pinning direction into the layout attributes of the two views. The relational directions
 * get their pairs directly; the others go through the single-attribute translation, whose answer
 * serves both sides.
 */
#include "toolkit/SmartLayoutDirectionsType.h"

std::pair<LayoutAttribute, LayoutAttribute>
smartLayoutDirectionAttributes(SmartLayoutDirectionsType direction) {
    using D = SmartLayoutDirectionsType;
    using A = LayoutAttribute;
    switch (direction) {
    // The subject's attribute comes first: below pins its top to the other view's bottom.
    case D::below:
        return {A::top, A::bottom};
    case D::above:
        return {A::bottom, A::top};
    case D::before:
        return {A::right, A::left};
    case D::after:
        return {A::left, A::right};
    default:
        break;
    }
    // The four directions that translate to no attribute have already returned above, so they do
    // not reach this call.
    const LayoutAttribute same = translateSmartLayoutDirectionsToNSLayoutAttribute(direction);
    return {same, same};
}

LayoutAttribute translateSmartLayoutDirectionsToNSLayoutAttribute(SmartLayoutDirectionsType direction) {
    using D = SmartLayoutDirectionsType;
    using A = LayoutAttribute;
    switch (direction) {
    case D::top:
        return A::top;
    case D::bottom:
        return A::bottom;
    case D::left:
        return A::left;
    case D::right:
        return A::right;
    case D::centerX:
        return A::centerX;
    case D::centerY:
        return A::centerY;
    case D::baseline:
    case D::firstBaseline:
        return A::firstBaseline;
    case D::lastBaseline:
        return A::lastBaseline;
    case D::below:
    case D::above:
    case D::before:
    case D::after:
        return A::notAnAttribute;
    }
    return A::notAnAttribute;
}
