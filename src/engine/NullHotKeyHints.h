#pragma once

#include "engine/HotKeyHints.h"

// No shortcuts set: no hint lines.
class NullHotKeyHints : public HotKeyHints {
public:
    std::string getCountDownMessageForCurrentSettings() override { return {}; }
};
