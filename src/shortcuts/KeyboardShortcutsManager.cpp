/*
 * Keeps named hot keys in a map that owns them and passes registration on to HotKeysController. An
 * entry is stored before the controller is called and is withdrawn from it before being erased,
 * while pausing leaves the map untouched.
 */
#include "shortcuts/KeyboardShortcutsManager.h"

#include "shortcuts/HotKeysController.h"

KeyboardShortcutsManager& KeyboardShortcutsManager::shared() {
    // Allocated once and not deleted, so the shared manager and its hot keys are not destroyed at
    // program exit.
    static KeyboardShortcutsManager* instance = new KeyboardShortcutsManager();
    return *instance;
}

std::optional<std::vector<std::string>> KeyboardShortcutsManager::allIdentifiers() const {
    std::vector<std::string> identifiers;
    for (const auto& [identifier, hotKey] : allHotKeysDic)
        identifiers.push_back(identifier);
    return identifiers;
}

void KeyboardShortcutsManager::registerHotKey(const std::string& identifier, const KeyCombo& keyCombo,
                                              std::function<void()> handler) {
    if (allHotKeysDic.count(identifier))
        return;
    auto hotKey = std::make_unique<HotKey>(keyCombo, std::move(handler), nullptr);
    // Taken before the move empties the pointer; the reference stays valid because only ownership
    // changes hands, not the object's address.
    HotKey& stored = *hotKey;
    allHotKeysDic[identifier] = std::move(hotKey);
    // A second attempt after a refusal; nothing when the first one succeeded.
    HotKeysController::registerHotKey(stored);
}

void KeyboardShortcutsManager::unregisterHotKey(const std::string& identifier) {
    auto found = allHotKeysDic.find(identifier);
    if (found == allHotKeysDic.end())
        return;
    // Must precede the erase, which destroys the hot key.
    HotKeysController::unregisterHotKey(*found->second);
    allHotKeysDic.erase(found);
}

void KeyboardShortcutsManager::unregisterAll() {
    // Walks a copied list of names, because unregisterHotKey erases from the map and would
    // invalidate an iterator over it.
    for (const std::string& identifier : allIdentifiers().value_or(std::vector<std::string>()))
        unregisterHotKey(identifier);
}

void KeyboardShortcutsManager::disableAll() {
    for (auto& [identifier, hotKey] : allHotKeysDic)
        hotKey->setPaused(true);
}

void KeyboardShortcutsManager::reenableAll() {
    for (auto& [identifier, hotKey] : allHotKeysDic)
        hotKey->setPaused(false);
}

void KeyboardShortcutsManager::setMenuItemKeyboardShortcut(const std::string&, QAction*) {}

std::optional<std::string>
KeyboardShortcutsManager::textualDescriptionOfShortcut(const std::string& identifier) const {
    auto found = allHotKeysDic.find(identifier);
    if (found == allHotKeysDic.end())
        return std::nullopt;
    return found->second->keyCombo().description();
}
