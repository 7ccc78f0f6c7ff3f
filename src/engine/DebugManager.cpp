/*
 * Copies the stored log setting into the global switch, at construction and on later changes.
 */
#include "engine/DebugManager.h"

#include "engine/PsLog.h"
#include "platform/core/Defaults.h"

namespace {
DebugManager* sharedInstance = nullptr;
}

DebugManager::DebugManager(Defaults& defaults)
    : m_defaults(defaults) {
    m_observer = m_defaults.observe("loggerIsOn", [this] { loggerIsOn = m_defaults.boolean("loggerIsOn"); });
    loggerIsOn = m_defaults.boolean("loggerIsOn");
}

DebugManager::~DebugManager() {
    // The callback captures this object, so it must be gone before the object is.
    m_defaults.removeObserver(m_observer);
    // A manager that has been replaced must not clear its successor.
    if (sharedInstance == this)
        sharedInstance = nullptr;
}

void DebugManager::awakeFromNib() {
    sharedInstance = this;
}

DebugManager* DebugManager::sharedDebugManager() {
    return sharedInstance;
}

void DebugManager::setLoggerIsOn(bool on) {
    loggerIsOn = on;
}
