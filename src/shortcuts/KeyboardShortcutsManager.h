#pragma once

#include "shortcuts/HotKey.h"

#include "platform/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;

// The application's global hot keys under names. Registering creates the hot
// key (which registers itself with the system) and keeps it until its name is
// unregistered; a name registered already keeps its hot key, whatever
// combination is offered later. Main thread only.
class KeyboardShortcutsManager : public Object {
public:
    static KeyboardShortcutsManager& shared();

    KeyboardShortcutsManager() = default;
    ~KeyboardShortcutsManager() override = default;

    // The hot keys in force, by name. The hot key stays here also when the
    // system refused its combination.
    std::map<std::string, std::unique_ptr<HotKey>> allHotKeysDic;

    // The names in force, in order; empty (never none) when there are none.
    virtual std::optional<std::vector<std::string>> allIdentifiers() const;

    virtual void registerHotKey(const std::string& identifier, const KeyCombo& keyCombo,
                                std::function<void()> handler);
    virtual void unregisterHotKey(const std::string& identifier);
    virtual void unregisterAll();

    // Pause and resume every hot key in force, keeping the names.
    virtual void disableAll();
    virtual void reenableAll();

    // Menu items show no global shortcut; this does nothing.
    virtual void setMenuItemKeyboardShortcut(const std::string& identifier, QAction* menuItem);

    // The display form of the combination under the name; none when it is not in force.
    virtual std::optional<std::string> textualDescriptionOfShortcut(const std::string& identifier) const;
};
