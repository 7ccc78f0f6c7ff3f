#pragma once

class SmartAppDelegate;

// Something that hooks itself into an application delegate.
class DorvInitializationAPI {
public:
    virtual ~DorvInitializationAPI() = default;
    virtual void finishInitialization(SmartAppDelegate& delegate) = 0;
};
