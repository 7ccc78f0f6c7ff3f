/*
 * Supplies a new, parentless wall each time the container is built.
 */
#include "toolkit/WallDirective.h"

BuiltView WallDirective::buildContainer() const {
    return {nullptr, new Wall};
}
