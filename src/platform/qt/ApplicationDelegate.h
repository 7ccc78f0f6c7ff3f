#pragma once

// What the application object tells its delegate. Every way out (the Quit
// command, SIGTERM, SIGINT, the end of the desktop session) asks
// applicationShouldTerminate first.
class ApplicationDelegate {
public:
    enum class TerminateReply { Cancel, Now, Later };

    virtual ~ApplicationDelegate() = default;

    virtual void applicationWillFinishLaunching() {}
    virtual void applicationDidFinishLaunching() {}
    virtual TerminateReply applicationShouldTerminate() { return TerminateReply::Now; }
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidResignActive() {}
};
