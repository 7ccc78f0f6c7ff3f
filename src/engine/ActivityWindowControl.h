#pragma once

// The activity window (the gauge) as the working state shows and hides it.
class ActivityWindowControl {
public:
    virtual ~ActivityWindowControl() = default;

    virtual void showActivityWindow() = 0;
    virtual void hideActivityWindow() = 0;
};
