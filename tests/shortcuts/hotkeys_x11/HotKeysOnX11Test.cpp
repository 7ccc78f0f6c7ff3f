/*
 * Registers hot keys, types them into a real X server through xdotool, and runs the event loop
 * until the closures have counted the presses. Refusals and releases are checked from outside: a
 * second xcb client asks for the same grabs, which the server grants only while no other client
 * holds them. Grabs and lock keys are state of the whole server, so TearDown unregisters
 * everything and a test that turns a lock on has to turn it off again.
 */
#include "shortcuts/HotKeysController.h"
#include "shortcuts/KeyboardShortcutsManager.h"

#include "platform/x11/X11HotKeyGrabber.h"
#include "support/EventLoopWait.h"
#include "support/MainLoopPoll.h"
#include "support/XvfbServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

extern XvfbServer* g_server;

namespace {

using Flags = EventModifierFlags;

// Command is Ctrl and Option is Alt on X, so this one is typed as ctrl+alt+b; Control is the Super
// key.
const KeyCombo kOptionCommandB(Key::b, Flags(Flags::kOption | Flags::kCommand));

// Another X client on the same server, holding key grabs of its own.
class OtherClient {
public:
    OtherClient() {
        m_connection = xcb_connect(g_server->displayName().c_str(), nullptr);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    // The server drops a client's key grabs when its connection closes, so the end of the scope is
    // what frees the keys.
    ~OtherClient() { xcb_disconnect(m_connection); }

    // True when the server let this client grab the key with exactly these X modifiers.
    bool grab(uint8_t keycode, uint16_t modifiers) {
        // The checked request waits for the server's answer: a key and modifier pair that another
        // client holds comes back as an error, a granted one as null.
        xcb_generic_error_t* error =
            xcb_request_check(m_connection, xcb_grab_key_checked(m_connection, 0, m_root, modifiers, keycode,
                                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return !error;
    }

private:
    xcb_connection_t* m_connection{nullptr};
    xcb_window_t m_root{0};
};

class HotKeysOnX11 : public testing::Test {
protected:
    KeyboardShortcutsManager manager;

    void SetUp() override {
        HotKeysController::setService(nullptr);
        ASSERT_TRUE(X11HotKeyGrabber::shared().isAvailable());
    }
    void TearDown() override {
        // The closures hold references to locals of the finished test body, so they have to go
        // before any further event is handled.
        manager.unregisterAll();
        EXPECT_TRUE(HotKeysController::hotKeys().empty());
    }

    void press(const std::string& keys) {
        ASSERT_EQ(g_server->runClient({"xdotool", "key", keys}), 0) << keys;
    }
};

TEST_F(HotKeysOnX11, APressedCombinationRunsItsClosure) {
    const struct {
        KeyCombo combo;
        const char* keys;
    } rows[] = {
        {kOptionCommandB, "ctrl+alt+b"},
        {KeyCombo(Key::f5, Flags(Flags::kControl | Flags::kShift)), "super+shift+F5"},
        {KeyCombo(Key::slash, Flags(Flags::kCommand)), "ctrl+slash"},
        {KeyCombo(Key::keypad7, Flags(Flags::kOption)), "alt+KP_Home"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        int presses = 0;
        manager.registerHotKey(row.combo.description(), row.combo, [&] { ++presses; });
        ASSERT_EQ(HotKeysController::hotKeys().size(), 1u);
        press(row.keys);
        EXPECT_TRUE(runEventLoopUntil([&] { return presses == 1; }));
        // This turn's closure refers to this turn's counter, so it is removed before the counter
        // goes out of scope.
        manager.unregisterAll();
    }
}

TEST_F(HotKeysOnX11, TheConnectionIsWaitedForOffTheMainLoop) {
    int presses = 0;
    manager.registerHotKey("bringToFront", kOptionCommandB, [&] { ++presses; });
    const std::vector<int> polled = descriptorsTheEventLoopPolls();
    ASSERT_FALSE(polled.empty());
    for (int descriptor : polled)
        EXPECT_FALSE(isSocket(descriptor)) << "the main loop's wake-ups look at connection " << descriptor;
    press("ctrl+alt+b");
    EXPECT_TRUE(runEventLoopUntil([&] { return presses == 1; }));
}

TEST_F(HotKeysOnX11, LocksDoNotHideTheCombination) {
    int presses = 0;
    manager.registerHotKey("bringToFront", kOptionCommandB, [&] { ++presses; });
    // A grab matches only the exact modifier state, lock bits included. The locks add up: Num Lock
    // alone gives press 1, Num Lock with Caps Lock press 2; below, Caps Lock alone gives 3 and no
    // lock gives 4.
    for (const char* lock : {"Num_Lock", "Caps_Lock"}) {
        SCOPED_TRACE(lock);
        press(lock);
        const int before = presses;
        press("ctrl+alt+b");
        EXPECT_TRUE(runEventLoopUntil([&] { return presses == before + 1; }));
    }
    // Both locks on together, then both off again.
    press("Num_Lock");
    press("ctrl+alt+b");
    EXPECT_TRUE(runEventLoopUntil([&] { return presses == 3; }));
    press("Caps_Lock");
    press("ctrl+alt+b");
    EXPECT_TRUE(runEventLoopUntil([&] { return presses == 4; }));
}

// The server repeats a held key (25 a second after 660 ms here): 2.5 s of
// holding is still one press, with Caps Lock and Num Lock on as well, and the
// next press after the release counts again.
TEST_F(HotKeysOnX11, AHeldCombinationIsOnePress) {
    // Without detectable auto-repeat the server sends a release before each repeated press, which
    // looks like a new press.
    EXPECT_TRUE(X11HotKeyGrabber::shared().hasDetectableAutoRepeat()) << "the server has XKB";
    int presses = 0;
    manager.registerHotKey("delayBreakFor1Minute",
                           KeyCombo(Key::one, Flags(Flags::kOption | Flags::kCommand)), [&] { ++presses; });
    auto hold = [&](double seconds) {
        ASSERT_EQ(g_server->runClient({"xdotool", "keydown", "ctrl+alt+1"}), 0);
        // Holding for 2.5 s leaves 1840 ms after the delay, about 46 repeats at one per 40 ms;
        // events are handled meanwhile so that a repeat taken for a press would be counted.
        QDeadlineTimer deadline(int(seconds * 1000));
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(g_server->runClient({"xdotool", "keyup", "ctrl+alt+1"}), 0);
        QDeadlineTimer settle(300);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // Locks stay on between turns: none, Caps Lock, then both. The 0.1 s hold ends before
    // repeating starts and shows that the release made the key count again.
    for (const char* locks : {"", "Caps_Lock", "Num_Lock"}) {
        SCOPED_TRACE(std::string("locks turned on: ") + locks);
        if (*locks)
            press(locks);
        const int before = presses;
        hold(2.5);
        EXPECT_EQ(presses, before + 1);
        hold(0.1);
        EXPECT_EQ(presses, before + 2);
    }
    press("Caps_Lock");
    press("Num_Lock");
}

TEST_F(HotKeysOnX11, ACombinationHeldByAnotherClientIsLoggedAndSkipped) {
    const uint8_t keycode = *X11HotKeyGrabber::keycodeForCarbonKeyCode(Key(Key::e).carbonKeyCode());
    {
        OtherClient other;
        ASSERT_TRUE(other.grab(keycode, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
        testing::internal::CaptureStderr();
        manager.registerHotKey("endBreak", KeyCombo(Key::e, Flags(Flags::kOption | Flags::kCommand)), [] {});
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("HotKeysController.register: FAILED for \u2325\u2318E, error=-9878"),
                  std::string::npos)
            << log;
        // The controller lists only combinations it got, while the manager keeps the identifier of
        // the refused one; hence the unregisterAll before the same name is registered again.
        EXPECT_TRUE(HotKeysController::hotKeys().empty());
        EXPECT_EQ(manager.allIdentifiers(), std::vector<std::string>{"endBreak"});

        // The refused grab left none of its lock variants behind.
        OtherClient third;
        // The other client holds only the plain combination, so a refusal here would point to a
        // grab this program kept.
        EXPECT_TRUE(third.grab(keycode, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_LOCK));
    }
    // Once the other clients are gone the combination can be had.
    manager.unregisterAll();
    int presses = 0;
    manager.registerHotKey("endBreak", KeyCombo(Key::e, Flags(Flags::kOption | Flags::kCommand)),
                           [&] { ++presses; });
    EXPECT_EQ(HotKeysController::hotKeys().size(), 1u);
    press("ctrl+alt+e");
    EXPECT_TRUE(runEventLoopUntil([&] { return presses == 1; }));
}

TEST_F(HotKeysOnX11, UnregisteringReleasesEveryGrab) {
    manager.registerHotKey("bringToFront", kOptionCommandB, [] {});
    const uint8_t keycode = *X11HotKeyGrabber::keycodeForCarbonKeyCode(kOptionCommandB.carbonKeyCode);
    OtherClient other;
    // Refused although the Num Lock variant is asked for: one registration covers the lock
    // variants too.
    EXPECT_FALSE(other.grab(keycode, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2));
    manager.unregisterAll();
    // One leftover variant would make only its own grab fail, so all four lock states are tried.
    for (int locks : {0, int(XCB_MOD_MASK_LOCK), int(XCB_MOD_MASK_2), XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2})
        EXPECT_TRUE(other.grab(keycode, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | locks)) << locks;
}

TEST_F(HotKeysOnX11, TheSameCombinationTwiceInThisProgramIsRefused) {
    testing::internal::CaptureStderr();
    manager.registerHotKey("bringToFront", kOptionCommandB, [] {});
    // The first registration has to survive the refusal of the second, which is why one entry
    // remains.
    manager.registerHotKey("takeABreakNow", kOptionCommandB, [] {});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("FAILED for \u2325\u2318B, error=-9878"), std::string::npos) << log;
    EXPECT_EQ(HotKeysController::hotKeys().size(), 1u);
}

} // namespace
