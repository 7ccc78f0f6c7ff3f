#pragma once

#include "app/AnswerStep.h"

// The assistant's first step: the answer to "suaPreventionOrRecovery" chooses
// the chain that follows, prevention (1) or recovery (any other value).
class InitialStep : public AnswerStep {
public:
    explicit InitialStep(Defaults& defaults);

    BaseStep* nextStep() const override;

    // The first page of the recovery chain; nextStep's field holds the prevention chain's.
    BaseStep* recoveryStep = nullptr;
};
