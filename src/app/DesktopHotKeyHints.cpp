/*
 * Fetches the text from the shared hot-key manager on each call, keeping no copy.
 */
#include "app/DesktopHotKeyHints.h"

#include "shortcuts/OstrelSpecificHotKeyManager.h"

std::string DesktopHotKeyHints::getCountDownMessageForCurrentSettings() {
    return OstrelSpecificHotKeyManager::shared().getCountDownMessageForCurrentSettings();
}
