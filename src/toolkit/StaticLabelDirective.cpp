/*
 * Builds the label, with the title as both lookup key and fallback text.
 */
#include "toolkit/StaticLabelDirective.h"

#include "platform/core/Localization.h"

TextField* StaticLabelDirective::makeLabel() const {
    return TextField::standardLabel(localizedString("Localizable", title, title));
}
