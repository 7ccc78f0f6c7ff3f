#pragma once

#include "shortcuts/HotKeyService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class HotKey;

// The registry behind every HotKey: numbers the registrations (from 1, never
// reused in a run), registers them with the system's hot-key service, installs
// the one event handler on the first successful registration and routes each
// event to its hot key's closures. It holds no hot key alive. Main thread only.
class HotKeysController {
public:
    // One registration in force.
    struct HotKeyBox {
        std::string identifier;
        HotKey* hotKey{nullptr};
        uint32_t carbonHotKeyID{0};
        std::optional<HotKeyService::Reference> carbonEventHotKey;
    };

    // Registers the hot key unless a registration for its identifier is in
    // force. A refusal by the system is logged and leaves no registration.
    static void registerHotKey(HotKey& hotKey);
    // Removes the registration of the hot key's identifier, if any.
    static void unregisterHotKey(HotKey& hotKey);

    // Dispatches one hot-key event and answers the status for the service.
    static int32_t handleCarbonEvent(const HotKeyService::Event* event);
    // Installs the event handler unless one is installed.
    static void updateEventHandler();

    // "HtKy" as a big-endian number.
    static uint32_t eventHotKeySignature();

    static const std::map<uint32_t, std::unique_ptr<HotKeyBox>>& hotKeys();
    // The last registration id handed out.
    static uint32_t hotKeysCount();
    static bool hasEventHandler();

    // The service that registrations go to: the X server's key grabs unless
    // another one is set. Setting one (null: back to the X server's) forgets the
    // installed handler, which belonged to the old service; it is meant to be
    // called before anything is registered.
    static HotKeyService& service();
    static void setService(HotKeyService* service);
};
