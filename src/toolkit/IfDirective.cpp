/*
 * Returns an empty BuiltView, so the group contributes no view itself.
 */
#include "toolkit/IfDirective.h"

BuiltView IfDirective::buildContainer() const {
    return {};
}
