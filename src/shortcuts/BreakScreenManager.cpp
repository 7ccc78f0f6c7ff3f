#include "shortcuts/BreakScreenManager.h"

#include "shortcuts/ScreenFadingHelper.h"

BreakScreenManager& BreakScreenManager::shared() {
    // Made on first use and kept for the rest of the run.
    static BreakScreenManager* manager = new BreakScreenManager;
    return *manager;
}

BreakScreenManager::BreakScreenManager()
    : m_viewController(NiblessViewController::create<BreakScreenViewController>(true)) {}

BreakScreenManager::~BreakScreenManager() = default;

ScreenFadingHelper& BreakScreenManager::helper() const {
    return fadingHelper ? *fadingHelper : ScreenFadingHelper::sharedInstance();
}

void BreakScreenManager::prepare() {
    m_viewController->build();
}

void BreakScreenManager::fadeIn() {
    helper().fadeAllScreensToBlack(*m_viewController, breakScreenColor(), 1.0);
}

void BreakScreenManager::fadeOut() {
    helper().fadeAllScreensBackToNormal();
}
