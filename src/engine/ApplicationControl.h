#pragma once

// The application's own activation, as the states bring it forward for a
// break and hide it when work resumes.
class ApplicationControl {
public:
    virtual ~ApplicationControl() = default;

    virtual bool isActive() = 0;
    virtual void activateIgnoringOtherApps(bool flag) = 0;
    virtual void hide() = 0;
};
