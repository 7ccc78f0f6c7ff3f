#pragma once

#include "platform/core/ObserverId.h"

class Defaults;
class Object;

// Keeps the process-wide debug-log switch (loggerIsOn, read by ps_log) in step
// with the user default "loggerIsOn", which is not registered and so reads as
// off until set.
class DebugManager {
public:
    explicit DebugManager(Defaults& defaults);
    ~DebugManager();
    DebugManager(const DebugManager&) = delete;
    DebugManager& operator=(const DebugManager&) = delete;

    // Becomes the shared instance.
    void awakeFromNib();
    // Null before the engine builder has woken one.
    static DebugManager* sharedDebugManager();

    // Sets the switch directly, until the user default next changes.
    void setLoggerIsOn(bool on);
    // A command that does nothing.
    void normalSpeed(Object*) {}

private:
    Defaults& m_defaults;
    ObserverId m_observer{0};
};
