#pragma once

// Runs what is due at this launch; called once per launch.
class LaunchManagerAPI {
public:
    virtual ~LaunchManagerAPI() = default;
    virtual void doIt() = 0;
};
