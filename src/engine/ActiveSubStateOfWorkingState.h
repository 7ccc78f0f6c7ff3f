#pragma once

#include "engine/BaseState.h"

class WorkingState;

// The working sub-state in which the work clock runs: it decides when the
// break is due (on a passive tick only), when an idle spell is an informal
// break and when a micro-break is needed.
class ActiveSubStateOfWorkingState : public BaseState {
public:
    std::string persistenceId() const override { return "ActiveSubStateOfWorkingState"; }
    void activeTick() override;
    void passiveTick() override;

private:
    WorkingState& workingState() const;
};
