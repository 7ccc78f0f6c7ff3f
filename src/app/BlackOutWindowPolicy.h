#pragma once

#include "app/WindowPolicy.h"

// The policy of the black-out windows: behind the activity window at the
// normal level while the application is active, at the back of the status
// level otherwise. A policy that should not be visible leaves its window alone.
class BlackOutWindowPolicy : public WindowPolicy {
public:
    void adjustToNewSettings() override;

protected:
    friend class WindowPolicy;
    BlackOutWindowPolicy() = default;
};
