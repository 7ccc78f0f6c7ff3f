/*
 * Grabs global hot keys on an X connection of its own and reports their presses and releases
 * through onKeyEvent. A stored Carbon key code and modifiers are turned into an X keycode and
 * modifier bits, and these are grabbed on every root window once for each state of the lock keys.
 * The first use connects and starts a waiter, which posts readEvents() to the main loop when the
 * connection has data. The grabs map, keyed by the caller's token, is what an incoming key event
 * is matched against.
 */
#include "platform/x11/X11HotKeyGrabber.h"

#include "platform/core/Log.h"
#include "platform/core/ReadinessWaiter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>
// The XKB header names a member `explicit`.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Carbon virtual key code → Linux input event code of the key in that position.
// Modifier keys follow the modifier mapping: command is Ctrl, control is Super.
// Help sits where Insert is; keypad clear where Num Lock is.
const std::map<uint32_t, uint8_t>& evdevCodes() {
    // Keys that are not listed have no counterpart, and keycodeForCarbonKeyCode() then returns
    // none.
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

// The X error code for a grab that conflicts with another client's grab; grabVariants() reports it
// as Refused, and other errors as NoSuchKey.
constexpr uint8_t kBadAccess = 10;

// The modifier bits that the server's current modifier mapping gives the keys
// that matter here.
struct ModifierMasks {
    // These defaults hold when the mapping cannot be read. When it can, alt and super still fall
    // back to them if no key carries the symbol, but the lock masks become 0.
    uint16_t alt{XCB_MOD_MASK_1};
    uint16_t super{XCB_MOD_MASK_4};
    uint16_t numLock{XCB_MOD_MASK_2};
    uint16_t scrollLock{0};
};

struct Grab {
    uint8_t keycode{0};
    uint16_t modifiers{0};
    // The full modifier states passed to the server, each being modifiers plus some set of lock
    // bits. Ungrabbing walks this same list, so it must stay as it was when the grab was made,
    // even if the modifier mapping changes afterwards.
    std::vector<uint16_t> variants;
};

// The X keycode and modifiers of a combination.
struct Combination {
    uint8_t keycode{0};
    uint16_t modifiers{0};
};

} // namespace

struct X11HotKeyGrabber::Private {
    X11HotKeyGrabber& owner;
    xcb_connection_t* connection{nullptr};
    bool attachFailed{false};
    std::vector<xcb_window_t> roots;
    uint8_t minKeycode{8};
    uint8_t maxKeycode{255};
    std::map<uint64_t, Grab> grabs;
    ModifierMasks currentMasks;
    bool detectableAutoRepeat{false};
    // The connection is waited for off the main loop: hot keys come seldom.
    std::unique_ptr<ReadinessWaiter> waiter;
    // Owns the queued reads; goes with the grabber.
    std::unique_ptr<QObject> context;
    // The combination held down: its keycode and token, until the key is released.
    std::optional<std::pair<uint8_t, uint64_t>> held;
    // The last release of a held key, to know its repeat when repeats are not detectable.
    std::optional<std::pair<uint8_t, xcb_timestamp_t>> lastRelease;

    explicit Private(X11HotKeyGrabber& grabber)
        : owner(grabber) {}

    ~Private() {
        // The waiter watches the connection's file descriptor, so it has to go before
        // xcb_disconnect closes that descriptor.
        waiter.reset();
        if (connection)
            xcb_disconnect(connection);
    }

    // Connects on first use; later calls return at once. A missing QGuiApplication is not
    // remembered as a failure, so a call made too early can be repeated. A missing X11 interface
    // or a refused connection sets attachFailed and is final.
    bool attach() {
        if (connection)
            return true;
        if (attachFailed)
            return false;
        auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!application)
            return false;
        auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) {
            attachFailed = true;
            return false;
        }
        // The same server as Qt's connection, whichever way Qt was told of it
        // (a Qt without Xlib has only $DISPLAY to go by).
        xcb_connection_t* own =
            xcb_connect(x11->display() ? XDisplayString(x11->display()) : nullptr, nullptr);
        // xcb_connect returns an object even when it fails, so the error has to be asked for, and
        // the failed object still has to be released with xcb_disconnect.
        if (xcb_connection_has_error(own)) {
            xcb_disconnect(own);
            attachFailed = true;
            return false;
        }
        connection = own;
        const xcb_setup_t* setup = xcb_get_setup(connection);
        minKeycode = setup->min_keycode;
        maxKeycode = setup->max_keycode;
        for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
            roots.push_back(screens.data->root);
        detectableAutoRepeat = askForDetectableAutoRepeat();
        // The context must exist before the waiter, because the posting closure keeps a plain
        // pointer to it. Qt drops calls still queued for an object when that object is destroyed,
        // so no read runs after the context is gone.
        context = std::make_unique<QObject>();
        auto post = [receiver = context.get()](std::function<void()> work) {
            QMetaObject::invokeMethod(receiver, std::move(work), Qt::QueuedConnection);
        };
        waiter = std::make_unique<ReadinessWaiter>(xcb_get_file_descriptor(connection), post,
                                                   [this] { readEvents(); });
        return true;
    }

    // Asks XKB to send a held key as repeated presses without releases in between. If the server
    // grants it, a release means that the key really went up; otherwise handle() recognises
    // repeats by their timestamps.
    bool askForDetectableAutoRepeat() {
        xcb_xkb_use_extension_reply_t* use =
            xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr);
        const bool supported = use && use->supported;
        std::free(use);
        if (!supported)
            return false;
        const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
        xcb_xkb_per_client_flags_reply_t* flags = xcb_xkb_per_client_flags_reply(
            connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0),
            nullptr);
        const bool granted = flags && (flags->value & flag);
        std::free(flags);
        return granted;
    }

    // Events that arrived with replies wait in the connection's queue, where
    // the waiter does not see them: read them on the next turn.
    void readQueuedEventsSoon() {
        QTimer::singleShot(0, context.get(), [this] { readEvents(); });
    }

    void readEvents() {
        if (!connection)
            return;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            handle(event);
            std::free(event);
        }
        // A broken connection delivers no more events, while its descriptor could go on reporting
        // that it is ready, so the waiter is switched off.
        if (xcb_connection_has_error(connection) && waiter)
            waiter->setEnabled(false);
    }

    // Finds which of the eight modifier bits carry Alt, Super, Num Lock and Scroll Lock, by
    // looking up the symbols of each key in the modifier mapping. Both replies are needed; without
    // them the defaults are returned.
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
                // The symbols lie in one flat array with perKeycode entries for each keycode. With
                // minKeycode 8 and 7 entries each, keycode 64 starts at index 392. The range check
                // above also discards the zeros that fill unused places in the modifier mapping.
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
            // Keeps the lowest bit that is not Shift, Lock or Control, since x & -x isolates the
            // lowest set bit. If Alt keys sit on bits 0x08 and 0x40, the result is 0x08. A grab
            // needs one definite state, so only one bit is used.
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

    // The keycode and X modifiers of a stored combination; none for a key
    // without a keycode on this server. Refreshes the modifier mapping.
    std::optional<Combination> combination(uint32_t carbonKeyCode, uint32_t carbonModifiers) {
        auto keycode = keycodeForCarbonKeyCode(carbonKeyCode);
        if (!keycode || *keycode < minKeycode || *keycode > maxKeycode)
            return std::nullopt;
        currentMasks = modifierMasks();
        uint16_t modifiers = 0;
        // Command plus Shift, 0x0300, becomes Control and Shift, 0x05. Super and Alt take the bits
        // just read, because their place depends on the server's mapping.
        if (carbonModifiers & kCarbonCommand)
            modifiers |= XCB_MOD_MASK_CONTROL;
        if (carbonModifiers & kCarbonControl)
            modifiers |= currentMasks.super;
        if (carbonModifiers & kCarbonOption)
            modifiers |= currentMasks.alt;
        if (carbonModifiers & kCarbonShift)
            modifiers |= XCB_MOD_MASK_SHIFT;
        return Combination{*keycode, modifiers};
    }

    // The combination with every combination of the lock modifiers that it
    // does not use itself.
    Grab variantsOf(const Combination& combination) const {
        std::vector<uint16_t> locks;
        // A lock without a bit is skipped, as is one whose bit the combination uses or that shares
        // a bit with an earlier lock. Otherwise the same state would be listed, and grabbed,
        // twice.
        for (uint16_t lock : {uint16_t(XCB_MOD_MASK_LOCK), currentMasks.numLock, currentMasks.scrollLock}) {
            if (lock && !(lock & combination.modifiers) &&
                std::find(locks.begin(), locks.end(), lock) == locks.end())
                locks.push_back(lock);
        }
        Grab grab{combination.keycode, combination.modifiers, {}};
        // X grabs match the modifier state exactly, so a hot key would go dead with Caps Lock on
        // if only the plain state were grabbed. Each bit of subset switches one lock on: for 0x05
        // with locks 0x02 and 0x10 the variants are 0x05, 0x07, 0x15 and 0x17.
        for (size_t subset = 0; subset < (size_t(1) << locks.size()); ++subset) {
            uint16_t variant = combination.modifiers;
            for (size_t i = 0; i < locks.size(); ++i) {
                if (subset & (size_t(1) << i))
                    variant |= locks[i];
            }
            grab.variants.push_back(variant);
        }
        return grab;
    }

    // The server lets a client repeat its own grab without an error, so a duplicate within this
    // program has to be found here.
    bool isHeldByThisProgram(const Combination& combination) const {
        for (const auto& [token, grab] : grabs) {
            if (grab.keycode == combination.keycode && grab.modifiers == combination.modifiers)
                return true;
        }
        return false;
    }

    // Grabs every variant; on any error none of them is left grabbed.
    Result grabVariants(const Grab& grab) {
        std::vector<xcb_void_cookie_t> cookies;
        for (xcb_window_t root : roots) {
            // All requests are sent before the first answer is awaited, which saves a round trip
            // for each variant. Each cookie must still be checked, so the loop below does not stop
            // at the first error.
            for (uint16_t variant : grab.variants)
                cookies.push_back(xcb_grab_key_checked(connection, 0, root, variant, grab.keycode,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
        bool refused = false;
        bool failed = false;
        for (xcb_void_cookie_t cookie : cookies) {
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                (error->error_code == kBadAccess ? refused : failed) = true;
                std::free(error);
            }
        }
        readQueuedEventsSoon();
        if (refused || failed) {
            // Variants that another client holds stay its own: ungrabbing only
            // affects this client's grabs.
            ungrabVariants(grab);
            return refused ? Result::Refused : Result::NoSuchKey;
        }
        xcb_flush(connection);
        return Result::Grabbed;
    }

    // Releases every variant and waits for the server to have done it, so that
    // another program may grab the combination as soon as this returns.
    void ungrabVariants(const Grab& grab) {
        for (xcb_window_t root : roots) {
            for (uint16_t variant : grab.variants)
                xcb_ungrab_key(connection, grab.keycode, root, variant);
        }
        // The focus itself is of no interest. The server handles a client's requests in order, so
        // this reply proves that the ungrabs before it are done.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        readQueuedEventsSoon();
    }

    // Lock modifiers taken out of an event's state before it is compared.
    uint16_t lockMask() const { return XCB_MOD_MASK_LOCK | currentMasks.numLock | currentMasks.scrollLock; }

    void handle(const xcb_generic_event_t* event) {
        // The top bit marks events made with SendEvent and is cleared to leave the plain event
        // type.
        const uint8_t type = event->response_type & ~0x80;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return;
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (type == XCB_KEY_RELEASE) {
            // Only the keycode is compared, not the modifiers: the user may let go of Control
            // before the key, and the release must still end the held combination.
            if (!held || held->first != key->detail)
                return;
            const uint64_t token = held->second;
            held.reset();
            lastRelease = {key->detail, key->time};
            if (owner.onKeyEvent)
                owner.onKeyEvent(token, false);
            return;
        }
        // One press is one command: the repeats of a held key are dropped.
        if (held && held->first == key->detail)
            return;
        // Without detectable repeat, a held key sends a release and a press with the same
        // timestamp. Such a press marks the combination as held again but is not reported as a new
        // press.
        const bool repeat = !detectableAutoRepeat && lastRelease && lastRelease->first == key->detail &&
                            lastRelease->second == key->time;
        lastRelease.reset();
        // Removes the lock bits, and with 0xff the pointer buttons above them, so that the state
        // compares with the plain modifiers. With Num Lock on 0x10, a state of 0x15 becomes 0x05.
        const uint16_t state = key->state & ~lockMask() & 0xff;
        for (const auto& [token, grab] : grabs) {
            if (grab.keycode == key->detail && grab.modifiers == state) {
                held = {key->detail, token};
                // Copied: the closure may ungrab and so change the map.
                const uint64_t pressed = token;
                if (!repeat && owner.onKeyEvent)
                    owner.onKeyEvent(pressed, true);
                return;
            }
        }
    }
};

X11HotKeyGrabber& X11HotKeyGrabber::shared() {
    // Allocated once and never deleted, so no destructor runs for it when the program exits.
    static X11HotKeyGrabber* grabber = new X11HotKeyGrabber();
    return *grabber;
}

X11HotKeyGrabber::X11HotKeyGrabber()
    : d(std::make_unique<Private>(*this)) {}

X11HotKeyGrabber::~X11HotKeyGrabber() = default;

bool X11HotKeyGrabber::isAvailable() {
    return d->attach();
}

bool X11HotKeyGrabber::hasDetectableAutoRepeat() {
    return d->attach() && d->detectableAutoRepeat;
}

std::optional<uint8_t> X11HotKeyGrabber::keycodeForCarbonKeyCode(uint32_t carbonKeyCode) {
    auto found = evdevCodes().find(carbonKeyCode);
    if (found == evdevCodes().end())
        return std::nullopt;
    // X keycodes on evdev-based servers are the Linux code plus 8: Carbon 0x00 maps to 30 and so
    // to keycode 38. The largest code in the table, 190, gives 198, which fits in a byte.
    return uint8_t(found->second + 8);
}

X11HotKeyGrabber::Result X11HotKeyGrabber::grab(uint32_t carbonKeyCode, uint32_t carbonModifiers,
                                                uint64_t token) {
    if (!d->attach())
        return Result::NoServer;
    const auto combination = d->combination(carbonKeyCode, carbonModifiers);
    if (!combination)
        return Result::NoSuchKey;
    // Refused covers three cases: the token is already in use, this program already holds the
    // combination, or, from grabVariants(), another client holds it. An existing grab must be
    // released before its token is used again.
    if (d->grabs.count(token) || d->isHeldByThisProgram(*combination))
        return Result::Refused;
    Grab grab = d->variantsOf(*combination);
    const Result result = d->grabVariants(grab);
    // Stored only on success, so the map lists exactly what the server has granted and ungrab()
    // has nothing to undo after a failure.
    if (result == Result::Grabbed)
        d->grabs.emplace(token, std::move(grab));
    return result;
}

// Tests a combination by grabbing it and letting it go at once, so Grabbed here means that it
// could be had, or that this program holds it already. No token is stored.
X11HotKeyGrabber::Result X11HotKeyGrabber::probe(uint32_t carbonKeyCode, uint32_t carbonModifiers) {
    if (!d->attach())
        return Result::NoServer;
    const auto combination = d->combination(carbonKeyCode, carbonModifiers);
    if (!combination)
        return Result::NoSuchKey;
    // Trying one of our own grabs again would succeed, and releasing it would
    // lose the hot key.
    if (d->isHeldByThisProgram(*combination))
        return Result::Grabbed;
    const Grab grab = d->variantsOf(*combination);
    const Result result = d->grabVariants(grab);
    if (result == Result::Grabbed)
        d->ungrabVariants(grab);
    return result;
}

void X11HotKeyGrabber::ungrab(uint64_t token) {
    auto found = d->grabs.find(token);
    if (found == d->grabs.end())
        return;
    d->ungrabVariants(found->second);
    // The held state goes with the grab, so letting go of the key afterwards reports no release
    // for this token.
    if (d->held && d->held->second == token)
        d->held.reset();
    // Erased last, because found->second and the token are still needed above. An unknown token
    // returns early, so a second call does nothing.
    d->grabs.erase(found);
}
