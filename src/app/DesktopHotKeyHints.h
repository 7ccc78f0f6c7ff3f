#pragma once

#include "engine/HotKeyHints.h"

// The countdown's lines about the set shortcuts: the hot-key manager's.
class DesktopHotKeyHints : public HotKeyHints {
public:
    std::string getCountDownMessageForCurrentSettings() override;
};
