/*
 * Keeps one process-wide table of hot-key registrations and links it to the hot-key service in
 * both directions. Registering adds an entry under a fresh id and passes that id to the service;
 * an event brings the id back, and the table leads from it to the hot key and its closure. Hot
 * keys are found by identifier when they register or unregister, and by id when an event arrives.
 * The table holds plain pointers, so a hot key has to unregister before it is destroyed.
 */
#include "shortcuts/HotKeysController.h"

#include "shortcuts/HotKey.h"
#include "shortcuts/X11HotKeyService.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace {

struct RegistryState {
    std::map<uint32_t, std::unique_ptr<HotKeysController::HotKeyBox>> hotKeys;
    uint32_t hotKeysCount{0};
    bool eventHandler{false};
    HotKeyService* service{nullptr};
};

RegistryState& state() {
    // Never deleted, so hot keys destroyed during exit can still unregister.
    static RegistryState* registry = new RegistryState();
    return *registry;
}

// The table is ordered by id, so finding an identifier means walking all entries; a null result
// means that no registration is in force.
HotKeysController::HotKeyBox* boxFor(const std::string& identifier) {
    for (auto& [id, box] : state().hotKeys) {
        if (box->identifier == identifier)
            return box.get();
    }
    return nullptr;
}

} // namespace

uint32_t HotKeysController::eventHotKeySignature() {
    static const uint32_t signature = [] {
        uint32_t code = 0;
        // Each character moves the earlier ones up by eight bits, which gives 0x48744B79. The cast
        // keeps a negative char from spreading its sign into the higher bytes.
        for (char c : std::string("HtKy"))
            code = (code << 8) | uint8_t(c);
        return code;
    }();
    return signature;
}

void HotKeysController::registerHotKey(HotKey& hotKey) {
    if (boxFor(hotKey.identifier()))
        return;
    RegistryState& registry = state();
    // The number is used up even when the service refuses: if the first registration fails, the
    // next one gets 2.
    const uint32_t id = ++registry.hotKeysCount;
    auto box = std::make_unique<HotKeyBox>();
    box->identifier = hotKey.identifier();
    box->hotKey = &hotKey;
    box->carbonHotKeyID = id;
    // Stays valid after the move below, since the map takes over the pointer and the box itself
    // does not move.
    HotKeyBox& stored = *box;
    registry.hotKeys[id] = std::move(box);

    std::optional<HotKeyService::Reference> reference;
    const int32_t status =
        service().registerEventHotKey(hotKey.keyCombo().carbonKeyCode, hotKey.keyCombo().carbonModifiers,
                                      {eventHotKeySignature(), id}, reference);
    // Success without a reference counts as a refusal, because unregistering later needs the
    // reference.
    if (status == HotKeyService::kNoErr && reference) {
        stored.carbonEventHotKey = reference;
        updateEventHandler();
        return;
    }
    logMessage("HotKeysController.register: FAILED for " + hotKey.keyCombo().description() +
               ", error=" + std::to_string(status));
    // Frees the box, so `stored` must not be used after this.
    registry.hotKeys.erase(id);
}

void HotKeysController::unregisterHotKey(HotKey& hotKey) {
    HotKeyBox* box = boxFor(hotKey.identifier());
    if (!box)
        return;
    // Must come before the erase, which destroys the box that holds the reference.
    service().unregisterEventHotKey(box->carbonEventHotKey);
    box->hotKey = nullptr;
    state().hotKeys.erase(box->carbonHotKeyID);
}

int32_t HotKeysController::handleCarbonEvent(const HotKeyService::Event* event) {
    if (!event)
        return HotKeyService::kEventNotHandledErr;
    if (!event->hotKeyID)
        return HotKeyService::kEventParameterNotFoundErr;
    // Ids are only meaningful together with the registry's signature; an event with another
    // signature could carry the same number.
    if (event->hotKeyID->signature != eventHotKeySignature())
        return HotKeyService::kEventNotHandledErr;

    auto& hotKeys = state().hotKeys;
    auto found = hotKeys.find(event->hotKeyID->id);
    if (found == hotKeys.end() || !found->second->hotKey) {
        if (found != hotKeys.end())
            hotKeys.erase(found);
        return HotKeyService::kEventNotHandledErr;
    }
    HotKey& hotKey = *found->second->hotKey;

    const std::function<void()>* handler = nullptr;
    if (event->kind == HotKeyService::kEventHotKeyPressed)
        handler = &hotKey.keyDownHandler;
    else if (event->kind == HotKeyService::kEventHotKeyReleased)
        handler = &hotKey.keyUpHandler;
    else
        return HotKeyService::kEventNotHandledErr;

    // An empty closure answers "not handled" like a paused hot key, so a hot key without a key-up
    // closure does not claim its release events.
    if (hotKey.isPaused() || !*handler)
        return HotKeyService::kEventNotHandledErr;
    // A copy: the closure may release its own hot key.
    const std::function<void()> closure = *handler;
    // The closure may change the table or destroy the hot key, so nothing found above is used
    // after this call.
    closure();
    return HotKeyService::kNoErr;
}

void HotKeysController::updateEventHandler() {
    RegistryState& registry = state();
    if (registry.eventHandler)
        return;
    const int32_t status = service().installEventHandler(
        [](const HotKeyService::Event& event) { return handleCarbonEvent(&event); });
    // A failed installation leaves this false, so the next successful registration tries again.
    registry.eventHandler = status == HotKeyService::kNoErr;
}

const std::map<uint32_t, std::unique_ptr<HotKeysController::HotKeyBox>>& HotKeysController::hotKeys() {
    return state().hotKeys;
}

uint32_t HotKeysController::hotKeysCount() {
    return state().hotKeysCount;
}

bool HotKeysController::hasEventHandler() {
    return state().eventHandler;
}

HotKeyService& HotKeysController::service() {
    RegistryState& registry = state();
    // Chosen on first need, so a service set beforehand keeps the X server's from being created
    // here.
    if (!registry.service)
        registry.service = &X11HotKeyService::shared();
    return *registry.service;
}

// The pointer is not owned, so the service must outlive its use here. Existing entries stay in the
// table and are not registered with the new service.
void HotKeysController::setService(HotKeyService* service) {
    RegistryState& registry = state();
    registry.service = service;
    registry.eventHandler = false;
}
