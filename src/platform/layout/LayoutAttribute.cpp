/*
 * Maps a layout attribute to the axis it acts on and to its printable name, both by plain switches
 * without state.
 */
#include "platform/layout/LayoutAttribute.h"

LayoutOrientation layoutAttributeOrientation(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::top:
    case LayoutAttribute::bottom:
    case LayoutAttribute::height:
    case LayoutAttribute::centerY:
    case LayoutAttribute::lastBaseline:
    case LayoutAttribute::firstBaseline:
        return LayoutOrientation::vertical;
    // Takes in notAnAttribute as well as the horizontal attributes. A new vertical attribute has
    // to be listed above, or it would silently count as horizontal.
    default:
        return LayoutOrientation::horizontal;
    }
}

std::string layoutAttributeName(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::notAnAttribute:
        return "notAnAttribute";
    case LayoutAttribute::left:
        return "left";
    case LayoutAttribute::right:
        return "right";
    case LayoutAttribute::top:
        return "top";
    case LayoutAttribute::bottom:
        return "bottom";
    case LayoutAttribute::leading:
        return "leading";
    case LayoutAttribute::trailing:
        return "trailing";
    case LayoutAttribute::width:
        return "width";
    case LayoutAttribute::height:
        return "height";
    case LayoutAttribute::centerX:
        return "centerX";
    case LayoutAttribute::centerY:
        return "centerY";
    case LayoutAttribute::lastBaseline:
        return "lastBaseline";
    case LayoutAttribute::firstBaseline:
        return "firstBaseline";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The
    // switch has no default, so compilers can warn when a new enumerator lacks a name.
    return "notAnAttribute";
}
