/*
 * Chooses the following page from the stored answer, read afresh at every nextStep() call.
 */
#include "app/InitialStep.h"

#include "platform/core/Defaults.h"

InitialStep::InitialStep(Defaults& defaults)
    : AnswerStep(defaults) {}

BaseStep* InitialStep::nextStep() const {
    if (defaults().integer("suaPreventionOrRecovery") == 1)
        return nextStepField();
    return recoveryStep;
}
