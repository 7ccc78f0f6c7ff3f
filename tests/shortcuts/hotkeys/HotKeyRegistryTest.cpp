/*
 * Tests the path from a hot key through the static controller to the hot-key service and back.
 * Creating a HotKey registers it under a new id, the service delivers events carrying that id, and
 * the controller looks up the box and runs the closure for a press or a release. The manager adds
 * names on top, so that hot keys can be dropped, disabled and enabled as a group. The registry and
 * its id counter are static, so tests compare ids with a starting count and must leave no hot key
 * behind.
 */
#include "RecordingHotKeyService.h"

#include "shortcuts/HotKey.h"
#include "shortcuts/HotKeysController.h"
#include "shortcuts/KeyboardShortcutsManager.h"

#include <gtest/gtest.h>

namespace {

using Flags = EventModifierFlags;
using Service = HotKeyService;

const KeyCombo kOptionCommandB(Key::b, Flags(Flags::kOption | Flags::kCommand));
const KeyCombo kControlCommandB(Key::b, Flags(Flags::kControl | Flags::kCommand));
const KeyCombo kShiftF5(Key::f5, Flags(Flags::kShift));

class HotKeyRegistry : public testing::Test {
protected:
    RecordingHotKeyService service;

    void SetUp() override { HotKeysController::setService(&service); }
    void TearDown() override {
        // Hot keys local to a test body are gone by now, so anything left in the registry was not
        // unregistered.
        EXPECT_TRUE(HotKeysController::hotKeys().empty());
        HotKeysController::setService(nullptr);
    }

    // The registration id of the hot key's box; 0 when it has none.
    static uint32_t idOf(const HotKey& hotKey) {
        for (const auto& [id, box] : HotKeysController::hotKeys()) {
            if (box->identifier == hotKey.identifier())
                return id;
        }
        return 0;
    }
};

TEST_F(HotKeyRegistry, SignatureIsTheFourCharacterCode) {
    EXPECT_EQ(HotKeysController::eventHotKeySignature(), 0x48744B79u);
}

TEST_F(HotKeyRegistry, CreatingRegistersAndTheFirstSuccessInstallsTheHandlerOnce) {
    // The counter is not reset between tests, so ids are checked relative to this value.
    const uint32_t before = HotKeysController::hotKeysCount();
    // A failed installation does not undo the registration: the first hot key still gets its id.
    // The next one tries the handler again and succeeds, and the third finds it installed, which
    // leaves two attempts.
    service.installStatus = Service::kEventInternalErr;
    HotKey first(
        kOptionCommandB, [] {}, nullptr);
    EXPECT_EQ(service.installCount, 1);
    EXPECT_FALSE(HotKeysController::hasEventHandler());

    service.installStatus = Service::kNoErr;
    HotKey second(
        kShiftF5, [] {}, nullptr);
    HotKey third(
        kControlCommandB, [] {}, nullptr);
    EXPECT_EQ(service.installCount, 2);
    EXPECT_TRUE(HotKeysController::hasEventHandler());

    EXPECT_EQ(service.combos(), (std::vector<KeyCombo>{kOptionCommandB, kShiftF5, kControlCommandB}));
    EXPECT_EQ(idOf(first), before + 1);
    EXPECT_EQ(idOf(third), before + 3);
    EXPECT_EQ(service.registrations[0].id, (Service::HotKeyID{0x48744B79u, before + 1}));
    EXPECT_NE(first.identifier(), second.identifier());
}

TEST_F(HotKeyRegistry, RegisteringTwiceKeepsOneRegistrationAndTheCounter) {
    HotKey hotKey(
        kOptionCommandB, [] {}, nullptr);
    const uint32_t count = HotKeysController::hotKeysCount();
    // The constructor has registered the hot key already, so this call must neither use up an id
    // nor reach the service.
    HotKeysController::registerHotKey(hotKey);
    EXPECT_EQ(HotKeysController::hotKeysCount(), count);
    EXPECT_EQ(HotKeysController::hotKeys().size(), 1u);
    EXPECT_EQ(service.registrations.size(), 1u);
}

TEST_F(HotKeyRegistry, PausingUnregistersAndResumingTakesTheNextId) {
    HotKey hotKey(
        kOptionCommandB, [] {}, nullptr);
    const uint32_t firstId = idOf(hotKey);
    hotKey.setPaused(true);
    EXPECT_TRUE(service.registrations.empty());
    EXPECT_EQ(idOf(hotKey), 0u);
    hotKey.setPaused(false);
    EXPECT_EQ(idOf(hotKey), firstId + 1);
    // Resuming a hot key that is not paused changes nothing; registering it again would move the
    // id on.
    hotKey.setPaused(false);
    EXPECT_EQ(idOf(hotKey), firstId + 1);
    EXPECT_EQ(HotKeysController::hotKeysCount(), firstId + 1);
    EXPECT_EQ(service.registrations.size(), 1u);
}

TEST_F(HotKeyRegistry, ARefusedCombinationIsLoggedAndLeavesNoRegistration) {
    // Key code 11 with mask 2304 is the option-command-B used below.
    service.refused.insert({11, 2304});
    const uint32_t before = HotKeysController::hotKeysCount();
    testing::internal::CaptureStderr();
    HotKey refused(
        kOptionCommandB, [] {}, nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("HotKeysController.register: FAILED for \u2325\u2318B, error=-9878\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(idOf(refused), 0u);
    EXPECT_TRUE(HotKeysController::hotKeys().empty());

    HotKey next(
        kShiftF5, [] {}, nullptr);
    // The refused attempt used up before + 1 although it left no registration, so the next hot key
    // gets before + 2.
    EXPECT_EQ(idOf(next), before + 2);
}

TEST_F(HotKeyRegistry, EventsReachTheClosureOfTheirKind) {
    int presses = 0;
    int releases = 0;
    HotKey pressOnly(
        kOptionCommandB, [&] { ++presses; }, nullptr);
    HotKey both(
        kShiftF5, [&] { ++presses; }, [&] { ++releases; });

    EXPECT_EQ(service.deliver(kOptionCommandB), Service::kNoErr);
    EXPECT_EQ(presses, 1);
    // The hot key has no release closure, so its release is reported as not handled.
    EXPECT_EQ(service.deliver(kOptionCommandB, Service::kEventHotKeyReleased), Service::kEventNotHandledErr);
    EXPECT_EQ(service.deliver(kShiftF5, Service::kEventHotKeyReleased), Service::kNoErr);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(service.deliver(kShiftF5, 7), Service::kEventNotHandledErr);

    const uint32_t id = idOf(pressOnly);
    const uint32_t signature = HotKeysController::eventHotKeySignature();
    // In turn: a known id under a foreign signature, an event with no id, and an id that was not
    // given out. None may run a closure, so the press count stays at 1.
    const std::pair<Service::Event, int32_t> events[] = {
        {{Service::HotKeyID{0x41424344, id}, Service::kEventHotKeyPressed}, Service::kEventNotHandledErr},
        {{std::nullopt, Service::kEventHotKeyPressed}, Service::kEventParameterNotFoundErr},
        {{Service::HotKeyID{signature, id + 1000}, Service::kEventHotKeyPressed},
         Service::kEventNotHandledErr},
    };
    for (const auto& [event, status] : events)
        EXPECT_EQ(service.deliver(event), status);
    EXPECT_EQ(HotKeysController::handleCarbonEvent(nullptr), Service::kEventNotHandledErr);
    EXPECT_EQ(presses, 1);
}

TEST_F(HotKeyRegistry, AReleasedHotKeyIsUnregisteredAndItsIdNoLongerAnswers) {
    auto hotKey = std::make_unique<HotKey>(
        kOptionCommandB, [] {}, nullptr);
    // The id is saved before the hot key goes, so that an event sent late can still be imitated
    // afterwards.
    const Service::HotKeyID id{HotKeysController::eventHotKeySignature(), idOf(*hotKey)};
    hotKey.reset();
    EXPECT_TRUE(service.registrations.empty());
    EXPECT_EQ(service.deliver(Service::Event{id, Service::kEventHotKeyPressed}),
              Service::kEventNotHandledErr);
}

TEST_F(HotKeyRegistry, AClosureMayReleaseItsOwnHotKey) {
    KeyboardShortcutsManager manager;
    int presses = 0;
    // The closure removes its own hot key while the event is being handled. The controller must
    // not depend on the registry entry once the closure has started, and must still report
    // success.
    manager.registerHotKey("bringToFront", kOptionCommandB, [&] {
        ++presses;
        manager.unregisterAll();
    });
    EXPECT_EQ(service.deliver(kOptionCommandB), Service::kNoErr);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(manager.allHotKeysDic.empty());
}

class ShortcutsManager : public HotKeyRegistry {
protected:
    KeyboardShortcutsManager manager;
    void TearDown() override {
        // The manager is a member and still holds its hot keys here, so they are dropped before
        // the base class checks that the registry is empty.
        manager.unregisterAll();
        HotKeyRegistry::TearDown();
    }
};

TEST_F(ShortcutsManager, AnIdentifierRegisteredAlreadyKeepsItsCombination) {
    int first = 0;
    int second = 0;
    manager.registerHotKey("bringToFront", kOptionCommandB, [&] { ++first; });
    manager.registerHotKey("bringToFront", kControlCommandB, [&] { ++second; });
    EXPECT_EQ(service.combos(), std::vector<KeyCombo>{kOptionCommandB});
    EXPECT_EQ(manager.textualDescriptionOfShortcut("bringToFront"), "\u2325\u2318B");
    EXPECT_EQ(service.deliver(kOptionCommandB), Service::kNoErr);
    // The second combination was not registered, and this is the same status as for an event
    // without an id.
    EXPECT_EQ(service.deliver(kControlCommandB), Service::kEventParameterNotFoundErr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(ShortcutsManager, UnregisteringUnknownOrEmptyChangesNothing) {
    EXPECT_EQ(manager.allIdentifiers(), std::vector<std::string>());
    manager.unregisterAll();
    manager.registerHotKey("skipBreak", kShiftF5, [] {});
    manager.unregisterHotKey("endBreak");
    EXPECT_EQ(manager.allIdentifiers(), std::vector<std::string>{"skipBreak"});
    EXPECT_EQ(service.registrations.size(), 1u);
    EXPECT_FALSE(manager.textualDescriptionOfShortcut("endBreak"));
}

TEST_F(ShortcutsManager, AfterUnregisterAllNewCombinationsTakeEffect) {
    manager.registerHotKey("bringToFront", kOptionCommandB, [] {});
    manager.registerHotKey("skipBreak", kShiftF5, [] {});
    manager.unregisterAll();
    EXPECT_TRUE(service.registrations.empty());
    EXPECT_EQ(manager.allIdentifiers(), std::vector<std::string>());
    // With the name gone the new combination is taken, whereas a name still registered would keep
    // its old one.
    manager.registerHotKey("bringToFront", kControlCommandB, [] {});
    EXPECT_EQ(service.combos(), std::vector<KeyCombo>{kControlCommandB});
}

TEST_F(ShortcutsManager, DisablingKeepsTheNamesAndSilencesThePresses) {
    int presses = 0;
    manager.registerHotKey("bringToFront", kOptionCommandB, [&] { ++presses; });
    manager.registerHotKey("skipBreak", kShiftF5, [&] { ++presses; });
    // Disabling takes the hot keys away from the service but keeps them under their names, which
    // is what lets reenableAll() register them again.
    manager.disableAll();
    EXPECT_EQ(manager.allIdentifiers(), (std::vector<std::string>{"bringToFront", "skipBreak"}));
    EXPECT_TRUE(service.registrations.empty());
    EXPECT_NE(service.deliver(kOptionCommandB), Service::kNoErr);
    manager.reenableAll();
    EXPECT_EQ(service.deliver(kOptionCommandB), Service::kNoErr);
    EXPECT_EQ(service.deliver(kShiftF5), Service::kNoErr);
    EXPECT_EQ(presses, 2);
}

TEST_F(ShortcutsManager, ARefusedCombinationIsTriedTwiceAndTheNameStays) {
    service.refused.insert({11, 2304});
    testing::internal::CaptureStderr();
    manager.registerHotKey("bringToFront", kOptionCommandB, [] {});
    const std::string log = testing::internal::GetCapturedStderr();
    size_t lines = 0;
    // Starting one character past each match finds the next line, so the loop counts the failed
    // attempts made for a single call to the manager.
    for (size_t at = log.find("FAILED for"); at != std::string::npos; at = log.find("FAILED for", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << log;
    EXPECT_EQ(manager.allIdentifiers(), std::vector<std::string>{"bringToFront"});
    EXPECT_TRUE(HotKeysController::hotKeys().empty());
}

} // namespace
