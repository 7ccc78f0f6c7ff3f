#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// The system's global hot-key service as the registry uses it: register a key
// combination under a hot-key id, unregister it, and install the one handler
// that receives every pressed and released event. The desktop's service grabs
// the keys on the X server; tests substitute one that records registrations
// and delivers events.
class HotKeyService {
public:
    // Status values of the service (0 is success).
    static constexpr int32_t kNoErr = 0;
    static constexpr int32_t kEventInternalErr = -9868;
    static constexpr int32_t kEventParameterNotFoundErr = -9870;
    static constexpr int32_t kEventNotHandledErr = -9874;
    static constexpr int32_t kEventHotKeyExistsErr = -9878;
    static constexpr int32_t kEventHotKeyInvalidErr = -9879;

    // Event kinds.
    static constexpr uint32_t kEventHotKeyPressed = 5;
    static constexpr uint32_t kEventHotKeyReleased = 6;

    // A registration's id as the events carry it back.
    struct HotKeyID {
        uint32_t signature{0};
        uint32_t id{0};
        bool operator==(const HotKeyID&) const = default;
    };

    // One hot-key event: the id it carries (none when the event lacks it) and its kind.
    struct Event {
        std::optional<HotKeyID> hotKeyID;
        uint32_t kind{0};
    };

    // The service's reference to a registration.
    using Reference = uint64_t;
    using Handler = std::function<int32_t(const Event&)>;

    virtual ~HotKeyService() = default;

    // Registers the combination; on success `reference` is set.
    virtual int32_t registerEventHotKey(uint32_t carbonKeyCode, uint32_t carbonModifiers, HotKeyID id,
                                        std::optional<Reference>& reference) = 0;
    virtual int32_t unregisterEventHotKey(std::optional<Reference> reference) = 0;
    // Installs the handler of every hot-key event (pressed and released).
    virtual int32_t installEventHandler(Handler handler) = 0;
    // Whether the combination could be registered now, without registering it:
    // kEventHotKeyExistsErr when another program holds it. A service that cannot
    // tell answers kNoErr.
    virtual int32_t probeEventHotKey(uint32_t /*carbonKeyCode*/, uint32_t /*carbonModifiers*/) {
        return kNoErr;
    }
};
