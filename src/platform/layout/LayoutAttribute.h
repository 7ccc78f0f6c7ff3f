#pragma once

#include "platform/layout/LayoutOrientation.h"

#include <string>

// The attribute of a layout item that a constraint relates, with the raw values of the original
// platform's Auto Layout (they appear in reports and tables).
enum class LayoutAttribute {
    notAnAttribute = 0,
    left = 1,
    right = 2,
    top = 3,
    bottom = 4,
    leading = 5,
    trailing = 6,
    width = 7,
    height = 8,
    centerX = 9,
    centerY = 10,
    lastBaseline = 11,
    firstBaseline = 12,
};

// Horizontal for left, right, leading, trailing, width and centerX; vertical for the others
// (notAnAttribute answers horizontal).
LayoutOrientation layoutAttributeOrientation(LayoutAttribute attribute);

// "left", "right", …, "firstBaseline", "notAnAttribute".
std::string layoutAttributeName(LayoutAttribute attribute);
