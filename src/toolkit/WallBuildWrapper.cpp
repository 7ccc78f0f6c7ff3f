/*
 * Supplies a fresh wall without a parent on each call.
 */
#include "toolkit/WallBuildWrapper.h"

BuiltView WallBuildWrapper::buildContainer() const {
    return {nullptr, new Wall};
}
