#pragma once

#include "engine/BaseState.h"
#include "platform/core/TimeInterval.h"

// The base of the disabled states: no work time is counted and no break
// starts until the re-enable time has passed (checked on passive ticks) or
// the user re-enables; then the working state starts a fresh work period.
// The re-enable time is not stored, so a quit ends the disabled period.
class AbstractDisabledState : public BaseState {
public:
    AbstractDisabledState();

    // The re-enable time for a disabling that starts now.
    virtual TimeInterval enableAt();

    void activate(Object* sender) override;
    void passiveTick() override;
    // Command: back to work at once.
    void reenableOstrel(Object* sender);

    bool isDisabled() const override { return true; }
    std::optional<AttributedString> getMenuItemText() override;
    Image getMenuItemImage() override;

    TimeInterval reactivateAt() const { return paramReactivateAt; }

    // Connection made by the engine builder.
    BaseState* workingState{nullptr};

protected:
    TimeInterval now() const;

private:
    TimeInterval paramReactivateAt{0};
};
