#pragma once

#include <string>

// The lines naming the set shortcuts that the countdown appends to its message
// (the hot-key manager); each line starts with a line break.
class HotKeyHints {
public:
    virtual ~HotKeyHints() = default;

    virtual std::string getCountDownMessageForCurrentSettings() = 0;
};
