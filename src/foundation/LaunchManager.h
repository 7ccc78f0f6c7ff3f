#pragma once

#include "foundation/DateProviderAPI.h"
#include "foundation/DefaultsStorageAPI.h"
#include "foundation/LaunchListItem.h"
#include "foundation/LaunchManagerAPI.h"

#include <string>
#include <vector>

// Runs the actions due at a launch and records the launch in a settings store
// under root + "LaunchCounter", root + "FirstLaunch" (seconds since 2001) and
// root + "LastExecutedLaunchDay". The first launch's time is stored once, by
// the first doIt(), so that day counts run from it across launches.
class LaunchManager : public LaunchManagerAPI {
public:
    LaunchManager(std::string defaultsKeyRoot, std::vector<LaunchListItem> launchList,
                  DefaultsStorageAPI& defaultsStorageAPI, const DateProviderAPI& dateProviderAPI);

    virtual bool isFirstLaunch() const;
    virtual double timeIntervalSinceFirstLaunch() const;
    void doIt() override;

private:
    std::string key(const char* name) const { return m_defaultsKeyRoot + name; }

    const std::string m_defaultsKeyRoot;
    const std::vector<LaunchListItem> m_launchList;
    DefaultsStorageAPI& m_defaultsStorageAPI;
    const DateProviderAPI& m_dateProviderAPI;
};
