/*
 * Creates the plain wall and, separately, the prepare-phase decorator that both constructors
 * append. Each call makes a new executable, so directives share none.
 */
#include "toolkit/FragmentWallDirective.h"

#include "toolkit/FragmentInstallationExecutable.h"

#include "platform/core/Log.h"

BuiltView FragmentWallDirective::buildContainer() const {
    logMessage("FragmentWall buildContainer");
    return {nullptr, new FragmentWall};
}

DecoratorPointer FragmentWallDirective::installationDecorator() {
    return std::make_shared<CodeBlockDecorator>(CodeExecutionPhase::prepare,
                                                std::make_shared<FragmentInstallationExecutable>());
}
