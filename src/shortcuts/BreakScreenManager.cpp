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
    // The break screen a fade-in made ready is the prepared one: building anew
    // would take the content out of a break screen that may be up.
    if (m_preparedByFadeIn) {
        m_preparedByFadeIn = false;
        return;
    }
    m_viewController->build();
}

void BreakScreenManager::fadeIn() {
    // A break can come before the end of launch (a hot key pressed while a launch
    // dialog runs): the break screen is made ready here then.
    if (!m_viewController->view()) {
        m_viewController->build();
        m_preparedByFadeIn = true;
    }
    helper().fadeAllScreensToBlack(*m_viewController, breakScreenColor(), 1.0);
}

void BreakScreenManager::fadeOut() {
    helper().fadeAllScreensBackToNormal();
}
