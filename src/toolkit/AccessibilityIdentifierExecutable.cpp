/*
 * Writes one string, the tag's description, to the view's three names; the binding and assembly
 * play no part.
 */
#include "toolkit/AccessibilityIdentifierExecutable.h"

#include "toolkit/ViewHierarchy.h"

void AccessibilityIdentifierExecutable::execute(QWidget& view, Binding*, Assembly*) {
    setIdentifier(&view, tag.description());
    setAccessibilityIdentifier(&view, tag.description());
    setAccessibilityLabel(&view, tag.description());
}
