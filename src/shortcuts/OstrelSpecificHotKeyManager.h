#pragma once

#include "platform/core/Object.h"

#include <string>

class DataModel;
class KeyboardShortcutsManager;
class QAction;

// The application's seven global hot keys: registers one for every shortcut
// setting that holds a combination, each sending its command to the
// application delegate (ShortcutsApplicationDelegate) with this manager as the
// sender; drops them all on request; and writes the countdown's lines about the
// shortcuts that are set. A break-engine command pressed while a modal dialog
// runs is sent when the dialog has closed; bring to front is sent at once.
// Main thread only.
class OstrelSpecificHotKeyManager : public Object {
public:
    static OstrelSpecificHotKeyManager& shared();

    // Over the shared settings and shortcuts manager unless others are given.
    OstrelSpecificHotKeyManager();
    OstrelSpecificHotKeyManager(DataModel& settings, KeyboardShortcutsManager& shortcuts);
    ~OstrelSpecificHotKeyManager() override = default;

    // Unregisters every hot key; nothing runs until they are registered again.
    virtual void disableAllHotKeys();
    // Registers, in the order bring to front, take a break now, skip, end, delay
    // by 1 and by 5 minutes, disable for 2 hours, each set combination. A name
    // registered already keeps its earlier combination; nothing is unregistered.
    virtual void registerHotKeys();
    // One line per set shortcut among delay 1, delay 5, skip and take a break
    // now, each beginning with a line feed; empty when none is set.
    virtual std::string getCountDownMessageForCurrentSettings();
    // Menu items show no global shortcut; this does nothing.
    virtual void updateMenuShortcuts(QAction* first, QAction* second, const std::string& identifier);

private:
    DataModel& m_settings;
    KeyboardShortcutsManager& m_shortcuts;
};
