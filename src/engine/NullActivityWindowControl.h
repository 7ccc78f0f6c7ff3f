#pragma once

#include "engine/ActivityWindowControl.h"

// No activity window; used until the application supplies one.
class NullActivityWindowControl : public ActivityWindowControl {
public:
    void showActivityWindow() override {}
    void hideActivityWindow() override {}
};
