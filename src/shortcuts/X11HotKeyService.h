#pragma once

#include "shortcuts/HotKeyService.h"

// The hot-key service of an X11 desktop: registrations become key grabs on
// the X server (X11HotKeyGrabber), and the grabbed key presses and releases
// come back as hot-key events carrying their registration's id.
class X11HotKeyService : public HotKeyService {
public:
    static X11HotKeyService& shared();

    int32_t registerEventHotKey(uint32_t carbonKeyCode, uint32_t carbonModifiers, HotKeyID id,
                                std::optional<Reference>& reference) override;
    int32_t unregisterEventHotKey(std::optional<Reference> reference) override;
    // Fails with kEventInternalErr when the application is not on an X server.
    int32_t installEventHandler(Handler handler) override;
    // Tries the key grabs and releases them at once.
    int32_t probeEventHotKey(uint32_t carbonKeyCode, uint32_t carbonModifiers) override;

private:
    Handler m_handler;
};
