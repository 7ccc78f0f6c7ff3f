#include "shortcuts/OstrelSpecificHotKeyManager.h"

#include "shortcuts/DataModel.h"
#include "shortcuts/KeyboardShortcutsManager.h"
#include "shortcuts/ShortcutsApplicationDelegate.h"

#include <memory>
#include <vector>

namespace {

using Command = void (ShortcutsApplicationDelegate::*)(Object* sender);

struct ShortcutRow {
    const char* identifier;
    std::shared_ptr<DataModel::Setting> DataModel::*setting;
    Command command;
};

// In registration order.
const std::vector<ShortcutRow>& shortcutTable() {
    static const std::vector<ShortcutRow> rows{
        {"bringToFront", &DataModel::bringToFrontKeyCombo, &ShortcutsApplicationDelegate::bringToFront},
        {"takeABreakNow", &DataModel::takeABreakNowKeyCombo,
         &ShortcutsApplicationDelegate::attemptToStartBreak},
        {"skipBreak", &DataModel::skipThisBreakKeyCombo, &ShortcutsApplicationDelegate::attemptToSkipBreak},
        {"endBreak", &DataModel::endBreakKeyCombo, &ShortcutsApplicationDelegate::attemptToEndBreak},
        {"delayBreakFor1Minute", &DataModel::delayBreakFor1MinuteKeyCombo,
         &ShortcutsApplicationDelegate::attemptToDelayFor1Minute},
        {"delayBreakFor5Minutes", &DataModel::delayBreakFor5MinutesKeyCombo,
         &ShortcutsApplicationDelegate::attemptToDelayFor5Minutes},
        {"disableFor2Hours", &DataModel::disableOstrelFor2HoursKeyCombo,
         &ShortcutsApplicationDelegate::attemptToDisableFor2Hours},
    };
    return rows;
}

} // namespace

OstrelSpecificHotKeyManager& OstrelSpecificHotKeyManager::shared() {
    static OstrelSpecificHotKeyManager* instance = new OstrelSpecificHotKeyManager();
    return *instance;
}

OstrelSpecificHotKeyManager::OstrelSpecificHotKeyManager()
    : OstrelSpecificHotKeyManager(DataModel::shared(), KeyboardShortcutsManager::shared()) {}

OstrelSpecificHotKeyManager::OstrelSpecificHotKeyManager(DataModel& settings,
                                                         KeyboardShortcutsManager& shortcuts)
    : m_settings(settings)
    , m_shortcuts(shortcuts) {}

void OstrelSpecificHotKeyManager::disableAllHotKeys() {
    m_shortcuts.unregisterAll();
}

void OstrelSpecificHotKeyManager::registerHotKeys() {
    for (const ShortcutRow& row : shortcutTable()) {
        const std::optional<KeyCombo> combo = (m_settings.*row.setting)->value();
        if (!combo)
            continue;
        const Command command = row.command;
        m_shortcuts.registerHotKey(row.identifier, *combo, [this, command] {
            if (ShortcutsApplicationDelegate* delegate = ShortcutsApplicationDelegate::sharedInstance())
                (delegate->*command)(this);
        });
    }
}

std::string OstrelSpecificHotKeyManager::getCountDownMessageForCurrentSettings() {
    const std::pair<std::shared_ptr<DataModel::Setting>, const char*> hints[] = {
        {m_settings.delayBreakFor1MinuteKeyCombo, " to delay break for another minute."},
        {m_settings.delayBreakFor5MinutesKeyCombo, " to delay break for another 5 minutes."},
        {m_settings.skipThisBreakKeyCombo, " to skip this break."},
        {m_settings.takeABreakNowKeyCombo, " to start the break immediately."},
    };
    std::string message;
    for (const auto& [setting, phrase] : hints) {
        if (const std::optional<KeyCombo> combo = setting->value())
            message += "\nPress " + combo->displayText() + phrase;
    }
    return message;
}

void OstrelSpecificHotKeyManager::updateMenuShortcuts(QAction*, QAction*, const std::string&) {}
