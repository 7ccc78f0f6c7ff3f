#pragma once

#include "shortcuts/KeyCombo.h"

#include <functional>
#include <string>

// One global hot key with its closures. It registers itself with the registry
// (HotKeysController) when it is created and unregisters itself when it is
// paused or destroyed; whoever creates it keeps it alive.
class HotKey {
public:
    HotKey(KeyCombo keyCombo, std::function<void()> keyDownHandler, std::function<void()> keyUpHandler);
    HotKey(uint32_t carbonKeyCode, uint32_t carbonModifiers, std::function<void()> keyDownHandler,
           std::function<void()> keyUpHandler);
    HotKey(Key key, EventModifierFlags modifiers, std::function<void()> keyDownHandler,
           std::function<void()> keyUpHandler);
    ~HotKey();

    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

    // A random identity that never changes.
    const std::string& identifier() const { return m_identifier; }
    const KeyCombo& keyCombo() const { return m_keyCombo; }

    // While paused the hot key is not registered with the system. Every write
    // unregisters (true) or registers (false), also when the value is unchanged.
    bool isPaused() const { return m_isPaused; }
    void setPaused(bool paused);

    std::function<void()> keyDownHandler;
    std::function<void()> keyUpHandler;

private:
    const std::string m_identifier;
    const KeyCombo m_keyCombo;
    bool m_isPaused{false};
};
