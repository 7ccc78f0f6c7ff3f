/*
 * Ties a hot key's registration to the object's lifetime and paused state. The other constructors
 * delegate to the first, so a new hot key registers in one place.
 */
#include "shortcuts/HotKey.h"

#include "shortcuts/HotKeysController.h"

#include <QUuid>

HotKey::HotKey(KeyCombo keyCombo, std::function<void()> keyDown, std::function<void()> keyUp)
    : keyDownHandler(std::move(keyDown))
    , keyUpHandler(std::move(keyUp))
    , m_identifier(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString())
    , m_keyCombo(keyCombo) {
    // Runs once the members are set, because the registry reads the identifier and the combination
    // at once and keeps this object's address. A refusal does not reach the caller;
    // setPaused(false) tries again.
    HotKeysController::registerHotKey(*this);
}

HotKey::HotKey(uint32_t carbonKeyCode, uint32_t carbonModifiers, std::function<void()> keyDown,
               std::function<void()> keyUp)
    : HotKey(KeyCombo(carbonKeyCode, carbonModifiers), std::move(keyDown), std::move(keyUp)) {}

HotKey::HotKey(Key key, EventModifierFlags modifiers, std::function<void()> keyDown,
               std::function<void()> keyUp)
    : HotKey(KeyCombo(key, modifiers), std::move(keyDown), std::move(keyUp)) {}

HotKey::~HotKey() {
    // The registry holds a plain pointer to this object, so the entry must go first.
    HotKeysController::unregisterHotKey(*this);
}

void HotKey::setPaused(bool paused) {
    m_isPaused = paused;
    if (paused)
        HotKeysController::unregisterHotKey(*this);
    else
        HotKeysController::registerHotKey(*this);
}
