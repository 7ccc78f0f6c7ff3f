/*
 * Binds a fixed table of commands to global hot keys. Registration walks the table, reads each
 * row's setting once at that moment, and gives the shortcuts manager a closure that later looks up
 * the application delegate and calls the row's command on it. Since a combination is read only
 * while registering, a changed setting takes effect after disableAllHotKeys followed by
 * registerHotKeys. The countdown text reads the same settings directly and needs no registration.
 */
#include "shortcuts/OstrelSpecificHotKeyManager.h"

#include "shortcuts/DataModel.h"
#include "shortcuts/KeyboardShortcutsManager.h"
#include "shortcuts/ShortcutsApplicationDelegate.h"

#include "platform/qt/ModalGate.h"

#include <memory>
#include <vector>

namespace {

using Command = void (ShortcutsApplicationDelegate::*)(Object* sender);

struct ShortcutRow {
    const char* identifier;
    // A pointer to a member of DataModel, so the table names a setting without tying itself to one
    // model; registerHotKeys resolves it against m_settings.
    std::shared_ptr<DataModel::Setting> DataModel::*setting;
    Command command;
    // A command for the break engine. The engine stands still while a modal
    // dialog runs (its heartbeat waits), and a break screen would cover the
    // dialog that holds the program's input, so the command waits for the
    // dialog to close. (The X server delivers hot keys inside modal loops too.)
    bool waitsForModalSessions;
};

// In registration order.
const std::vector<ShortcutRow>& shortcutTable() {
    // Built on the first call and kept for the rest of the run, so references to its rows stay
    // valid.
    static const std::vector<ShortcutRow> rows{
        {"bringToFront", &DataModel::bringToFrontKeyCombo, &ShortcutsApplicationDelegate::bringToFront,
         false},
        {"takeABreakNow", &DataModel::takeABreakNowKeyCombo,
         &ShortcutsApplicationDelegate::attemptToStartBreak, true},
        {"skipBreak", &DataModel::skipThisBreakKeyCombo, &ShortcutsApplicationDelegate::attemptToSkipBreak,
         true},
        {"endBreak", &DataModel::endBreakKeyCombo, &ShortcutsApplicationDelegate::attemptToEndBreak, true},
        {"delayBreakFor1Minute", &DataModel::delayBreakFor1MinuteKeyCombo,
         &ShortcutsApplicationDelegate::attemptToDelayFor1Minute, true},
        {"delayBreakFor5Minutes", &DataModel::delayBreakFor5MinutesKeyCombo,
         &ShortcutsApplicationDelegate::attemptToDelayFor5Minutes, true},
        {"disableFor2Hours", &DataModel::disableOstrelFor2HoursKeyCombo,
         &ShortcutsApplicationDelegate::attemptToDisableFor2Hours, true},
    };
    return rows;
}

} // namespace

OstrelSpecificHotKeyManager& OstrelSpecificHotKeyManager::shared() {
    // Allocated and not deleted, so the `this` that the hot-key closures capture stays valid until
    // the program ends. A manager made through a constructor must likewise outlive its
    // registrations.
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
        // A setting without a combination gets no hot key, and the rows after it are still
        // handled.
        if (!combo)
            continue;
        const Command command = row.command;
        const bool waits = row.waitsForModalSessions;
        m_shortcuts.registerHotKey(row.identifier, *combo, [this, command, waits] {
            auto send = [this, command] {
                // The delegate is looked up when the command is sent, not when the key is
                // registered, so keys may be registered before a delegate is set. With none set,
                // the press is dropped.
                if (ShortcutsApplicationDelegate* delegate = ShortcutsApplicationDelegate::sharedInstance())
                    (delegate->*command)(this);
            };
            // `send` holds its captures by value, so it can still run after this handler has
            // returned.
            if (waits)
                ModalGate::shared().whenOpen(send);
            else
                send();
        });
    }
}

std::string OstrelSpecificHotKeyManager::getCountDownMessageForCurrentSettings() {
    // These are in the order the lines appear in the message, which differs from the registration
    // order.
    const std::pair<std::shared_ptr<DataModel::Setting>, const char*> hints[] = {
        {m_settings.delayBreakFor1MinuteKeyCombo, " to delay break for another minute."},
        {m_settings.delayBreakFor5MinutesKeyCombo, " to delay break for another 5 minutes."},
        {m_settings.skipThisBreakKeyCombo, " to skip this break."},
        {m_settings.takeABreakNowKeyCombo, " to start the break immediately."},
    };
    std::string message;
    for (const auto& [setting, phrase] : hints) {
        // Each phrase starts with a space and the line feed comes first, so a combination shown as
        // X gives "\nPress X to skip this break." and the result can be appended directly to other
        // text.
        if (const std::optional<KeyCombo> combo = setting->value())
            message += "\nPress " + combo->displayText() + phrase;
    }
    return message;
}

void OstrelSpecificHotKeyManager::updateMenuShortcuts(QAction*, QAction*, const std::string&) {}
