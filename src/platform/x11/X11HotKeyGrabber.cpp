#include "platform/x11/X11HotKeyGrabber.h"

#include "platform/core/Log.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Carbon virtual key code → Linux input event code of the key in that position.
// Modifier keys follow the modifier mapping: command is Ctrl, control is Super.
// Help sits where Insert is; keypad clear where Num Lock is.
const std::map<uint32_t, uint8_t>& evdevCodes() {
    static const std::map<uint32_t, uint8_t> table{
        {0x00, 30},  {0x01, 31},  {0x02, 32},  {0x03, 33},  {0x04, 35},  {0x05, 34},  {0x06, 44},
        {0x07, 45},  {0x08, 46},  {0x09, 47},  {0x0B, 48},  {0x0C, 16},  {0x0D, 17},  {0x0E, 18},
        {0x0F, 19},  {0x10, 21},  {0x11, 20},  {0x12, 2},   {0x13, 3},   {0x14, 4},   {0x15, 5},
        {0x16, 7},   {0x17, 6},   {0x18, 13},  {0x19, 10},  {0x1A, 8},   {0x1B, 12},  {0x1C, 9},
        {0x1D, 11},  {0x1E, 27},  {0x1F, 24},  {0x20, 22},  {0x21, 26},  {0x22, 23},  {0x23, 25},
        {0x24, 28},  {0x25, 38},  {0x26, 36},  {0x27, 40},  {0x28, 37},  {0x29, 39},  {0x2A, 43},
        {0x2B, 51},  {0x2C, 53},  {0x2D, 49},  {0x2E, 50},  {0x2F, 52},  {0x30, 15},  {0x31, 57},
        {0x32, 41},  {0x33, 14},  {0x35, 1},   {0x36, 97},  {0x37, 29},  {0x38, 42},  {0x39, 58},
        {0x3A, 56},  {0x3B, 125}, {0x3C, 54},  {0x3D, 100}, {0x3E, 126}, {0x40, 187}, {0x41, 83},
        {0x43, 55},  {0x45, 78},  {0x47, 69},  {0x48, 115}, {0x49, 114}, {0x4A, 113}, {0x4B, 98},
        {0x4C, 96},  {0x4E, 74},  {0x4F, 188}, {0x50, 189}, {0x51, 117}, {0x52, 82},  {0x53, 79},
        {0x54, 80},  {0x55, 81},  {0x56, 75},  {0x57, 76},  {0x58, 77},  {0x59, 71},  {0x5A, 190},
        {0x5B, 72},  {0x5C, 73},  {0x60, 63},  {0x61, 64},  {0x62, 65},  {0x63, 61},  {0x64, 66},
        {0x65, 67},  {0x67, 87},  {0x69, 183}, {0x6A, 186}, {0x6B, 184}, {0x6D, 68},  {0x6F, 88},
        {0x71, 185}, {0x72, 110}, {0x73, 102}, {0x74, 104}, {0x75, 111}, {0x76, 62},  {0x77, 107},
        {0x78, 60},  {0x79, 109}, {0x7A, 59},  {0x7B, 105}, {0x7C, 106}, {0x7D, 108}, {0x7E, 103},
    };
    return table;
}

constexpr uint32_t kCarbonCommand = 0x0100;
constexpr uint32_t kCarbonShift = 0x0200;
constexpr uint32_t kCarbonOption = 0x0800;
constexpr uint32_t kCarbonControl = 0x1000;

constexpr uint32_t kNumLockSym = 0xff7f;
constexpr uint32_t kScrollLockSym = 0xff14;
constexpr uint32_t kAltLSym = 0xffe9;
constexpr uint32_t kAltRSym = 0xffea;
constexpr uint32_t kSuperLSym = 0xffeb;
constexpr uint32_t kSuperRSym = 0xffec;

constexpr uint8_t kBadAccess = 10;

// The modifier bits that the server's current modifier mapping gives the keys
// that matter here.
struct ModifierMasks {
    uint16_t alt{XCB_MOD_MASK_1};
    uint16_t super{XCB_MOD_MASK_4};
    uint16_t numLock{XCB_MOD_MASK_2};
    uint16_t scrollLock{0};
};

struct Grab {
    uint8_t keycode{0};
    uint16_t modifiers{0};
    std::vector<uint16_t> variants;
};

class HotKeyEventFilter : public QAbstractNativeEventFilter {
public:
    explicit HotKeyEventFilter(X11HotKeyGrabber::Private& grabber)
        : m_grabber(grabber) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11HotKeyGrabber::Private& m_grabber;
};

} // namespace

struct X11HotKeyGrabber::Private {
    X11HotKeyGrabber& owner;
    xcb_connection_t* connection{nullptr};
    std::vector<xcb_window_t> roots;
    uint8_t minKeycode{8};
    uint8_t maxKeycode{255};
    std::map<uint64_t, Grab> grabs;
    std::unique_ptr<HotKeyEventFilter> filter;
    // The combination held down: its keycode and token, until the key is released.
    std::optional<std::pair<uint8_t, uint64_t>> held;

    explicit Private(X11HotKeyGrabber& grabber)
        : owner(grabber) {}

    bool attach() {
        if (connection)
            return true;
        auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!application)
            return false;
        auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return false;
        connection = x11->connection();
        const xcb_setup_t* setup = xcb_get_setup(connection);
        minKeycode = setup->min_keycode;
        maxKeycode = setup->max_keycode;
        for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
            roots.push_back(screens.data->root);
        filter = std::make_unique<HotKeyEventFilter>(*this);
        application->installNativeEventFilter(filter.get());
        return true;
    }

    ModifierMasks modifierMasks() const {
        ModifierMasks masks;
        const uint8_t count = maxKeycode - minKeycode + 1;
        xcb_get_keyboard_mapping_reply_t* keyboard = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, minKeycode, count), nullptr);
        xcb_get_modifier_mapping_reply_t* modifiers =
            xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
        if (keyboard && modifiers) {
            const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(keyboard);
            const int perKeycode = keyboard->keysyms_per_keycode;
            auto symbolOf = [&](xcb_keycode_t keycode) {
                std::vector<uint32_t> found;
                if (keycode < minKeycode || keycode > maxKeycode)
                    return found;
                for (int i = 0; i < perKeycode; ++i)
                    found.push_back(symbols[(keycode - minKeycode) * perKeycode + i]);
                return found;
            };
            const xcb_keycode_t* modifierKeys = xcb_get_modifier_mapping_keycodes(modifiers);
            const int perModifier = modifiers->keycodes_per_modifier;
            ModifierMasks found{0, 0, 0, 0};
            for (int modifier = 0; modifier < 8; ++modifier) {
                for (int i = 0; i < perModifier; ++i) {
                    for (uint32_t symbol : symbolOf(modifierKeys[modifier * perModifier + i])) {
                        const uint16_t bit = uint16_t(1u << modifier);
                        if (symbol == kAltLSym || symbol == kAltRSym)
                            found.alt |= bit;
                        else if (symbol == kSuperLSym || symbol == kSuperRSym)
                            found.super |= bit;
                        else if (symbol == kNumLockSym)
                            found.numLock |= bit;
                        else if (symbol == kScrollLockSym)
                            found.scrollLock |= bit;
                    }
                }
            }
            const uint16_t fixed = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL;
            auto first = [&](uint16_t bits) { return uint16_t(bits & ~fixed & -(bits & ~fixed)); };
            if (first(found.alt))
                masks.alt = first(found.alt);
            if (first(found.super))
                masks.super = first(found.super);
            masks.numLock = first(found.numLock);
            masks.scrollLock = first(found.scrollLock);
        }
        std::free(keyboard);
        std::free(modifiers);
        return masks;
    }

    void ungrabVariants(const Grab& grab) const {
        for (xcb_window_t root : roots) {
            for (uint16_t variant : grab.variants)
                xcb_ungrab_key(connection, grab.keycode, root, variant);
        }
        xcb_flush(connection);
    }

    // Lock modifiers taken out of an event's state before it is compared.
    uint16_t lockMask() const {
        const ModifierMasks& masks = currentMasks;
        return XCB_MOD_MASK_LOCK | masks.numLock | masks.scrollLock;
    }

    ModifierMasks currentMasks;

    bool handle(const xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & ~0x80;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        bool onRoot = false;
        for (xcb_window_t root : roots)
            onRoot = onRoot || key->event == root;
        if (!onRoot)
            return false;
        if (type == XCB_KEY_RELEASE) {
            if (!held || held->first != key->detail)
                return !grabs.empty() && isGrabbedKeycode(key->detail);
            const uint64_t token = held->second;
            held.reset();
            if (owner.onKeyEvent)
                owner.onKeyEvent(token, false);
            return true;
        }
        const uint16_t state = key->state & ~lockMask() & 0xff;
        for (const auto& [token, grab] : grabs) {
            if (grab.keycode == key->detail && grab.modifiers == state) {
                held = {key->detail, token};
                // Copied: the closure may ungrab and so change the map.
                const uint64_t pressed = token;
                if (owner.onKeyEvent)
                    owner.onKeyEvent(pressed, true);
                return true;
            }
        }
        return false;
    }

    bool isGrabbedKeycode(uint8_t keycode) const {
        for (const auto& [token, grab] : grabs) {
            if (grab.keycode == keycode)
                return true;
        }
        return false;
    }
};

bool HotKeyEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    return m_grabber.handle(static_cast<const xcb_generic_event_t*>(message));
}

X11HotKeyGrabber& X11HotKeyGrabber::shared() {
    static X11HotKeyGrabber* grabber = new X11HotKeyGrabber();
    return *grabber;
}

X11HotKeyGrabber::X11HotKeyGrabber()
    : d(std::make_unique<Private>(*this)) {}

X11HotKeyGrabber::~X11HotKeyGrabber() {
    if (d->filter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d->filter.get());
}

bool X11HotKeyGrabber::isAvailable() {
    return d->attach();
}

std::optional<uint8_t> X11HotKeyGrabber::keycodeForCarbonKeyCode(uint32_t carbonKeyCode) {
    auto found = evdevCodes().find(carbonKeyCode);
    if (found == evdevCodes().end())
        return std::nullopt;
    return uint8_t(found->second + 8);
}

X11HotKeyGrabber::Result X11HotKeyGrabber::grab(uint32_t carbonKeyCode, uint32_t carbonModifiers,
                                                uint64_t token) {
    if (!d->attach())
        return Result::NoServer;
    auto keycode = keycodeForCarbonKeyCode(carbonKeyCode);
    if (!keycode || *keycode < d->minKeycode || *keycode > d->maxKeycode)
        return Result::NoSuchKey;

    const ModifierMasks masks = d->modifierMasks();
    d->currentMasks = masks;
    uint16_t modifiers = 0;
    if (carbonModifiers & kCarbonCommand)
        modifiers |= XCB_MOD_MASK_CONTROL;
    if (carbonModifiers & kCarbonControl)
        modifiers |= masks.super;
    if (carbonModifiers & kCarbonOption)
        modifiers |= masks.alt;
    if (carbonModifiers & kCarbonShift)
        modifiers |= XCB_MOD_MASK_SHIFT;

    for (const auto& [held, grab] : d->grabs) {
        if (held == token || (grab.keycode == *keycode && grab.modifiers == modifiers))
            return Result::Refused;
    }

    // Every combination of the lock modifiers that the combination itself does not use.
    std::vector<uint16_t> locks;
    for (uint16_t lock : {uint16_t(XCB_MOD_MASK_LOCK), masks.numLock, masks.scrollLock}) {
        if (lock && !(lock & modifiers) && std::find(locks.begin(), locks.end(), lock) == locks.end())
            locks.push_back(lock);
    }
    Grab grab{*keycode, modifiers, {}};
    for (size_t subset = 0; subset < (size_t(1) << locks.size()); ++subset) {
        uint16_t variant = modifiers;
        for (size_t i = 0; i < locks.size(); ++i) {
            if (subset & (size_t(1) << i))
                variant |= locks[i];
        }
        grab.variants.push_back(variant);
    }

    std::vector<xcb_void_cookie_t> cookies;
    for (xcb_window_t root : d->roots) {
        for (uint16_t variant : grab.variants)
            cookies.push_back(xcb_grab_key_checked(d->connection, 0, root, variant, *keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool refused = false;
    bool failed = false;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(d->connection, cookie)) {
            (error->error_code == kBadAccess ? refused : failed) = true;
            std::free(error);
        }
    }
    if (refused || failed) {
        // Variants that another client holds stay its own: ungrabbing only
        // affects this client's grabs.
        d->ungrabVariants(grab);
        return refused ? Result::Refused : Result::NoSuchKey;
    }
    xcb_flush(d->connection);
    d->grabs.emplace(token, std::move(grab));
    return Result::Grabbed;
}

void X11HotKeyGrabber::ungrab(uint64_t token) {
    auto found = d->grabs.find(token);
    if (found == d->grabs.end())
        return;
    d->ungrabVariants(found->second);
    if (d->held && d->held->second == token)
        d->held.reset();
    d->grabs.erase(found);
}
