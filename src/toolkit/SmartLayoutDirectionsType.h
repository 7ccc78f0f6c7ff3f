#pragma once

#include "platform/layout/LayoutAttribute.h"

#include <utility>

// The directions in which one view is pinned to another. The first four are
// relational (a side of the subject against the opposite side of the other
// view); the others pin an attribute to the same kind of attribute.
enum class SmartLayoutDirectionsType {
    below,
    above,
    before,
    after,
    top,
    bottom,
    left,
    right,
    centerX,
    centerY,
    baseline,
    firstBaseline,
    lastBaseline,
};

// The (subject attribute, related attribute) pair a direction pins. `baseline`
// pins the first baseline; `before` and `after` use right and left, not
// trailing and leading.
std::pair<LayoutAttribute, LayoutAttribute>
smartLayoutDirectionAttributes(SmartLayoutDirectionsType direction);

// The attribute of the same edge for the nine non-relational directions; no
// attribute for below, above, before and after.
LayoutAttribute translateSmartLayoutDirectionsToNSLayoutAttribute(SmartLayoutDirectionsType direction);
