/*
 * Supplies a new wall, constructed without a parent, as the line's container.
 */
#include "toolkit/LineDirective.h"

BuiltView LineDirective::buildContainer() const {
    return {nullptr, new Wall};
}
