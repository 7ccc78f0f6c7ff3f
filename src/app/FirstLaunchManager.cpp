#include "app/FirstLaunchManager.h"

#include "engine/MainControllerProtocol.h"
#include "platform/core/Defaults.h"

FirstLaunchManager::FirstLaunchManager(Defaults& defaults)
    : m_defaults(defaults) {}

void FirstLaunchManager::doIt(MainControllerProtocol& delegate) {
    if (m_defaults.hasPersistentValue("firstLaunch"))
        return;
    // Stored first and saved at once, so that quitting during the assistant
    // does not bring the first-launch actions back.
    m_defaults.setInteger("firstLaunch", 1);
    m_defaults.synchronize();

    delegate.resetActivityMonitorPositionRightBottom(this);
    delegate.showSetupAssistant(this);
    if (isQuitting && isQuitting())
        return;

    if (isLaunchAtStartup && toggleLaunchAtStartup && !isLaunchAtStartup())
        toggleLaunchAtStartup();
}
