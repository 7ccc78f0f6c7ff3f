/*
 * Runs the application's hot keys from stored settings to delivered commands without touching the
 * real desktop. Settings hold the combinations, the manager registers them through the shortcuts
 * manager, and a recording service stands where the system service would be. A test delivers a
 * press to that service, and a recording delegate notes which command arrived and who sent it.
 * Service and delegate are installed through static setters, so the fixture puts them in place
 * before each test and takes them out afterwards.
 */
#include "RecordingHotKeyService.h"

#include "shortcuts/DataModel.h"
#include "shortcuts/HotKeysController.h"
#include "shortcuts/KeyboardShortcutsManager.h"
#include "shortcuts/OstrelSpecificHotKeyManager.h"
#include "shortcuts/ShortcutsApplicationDelegate.h"

#include "platform/qt/ModalGate.h"
#include "support/TemporaryXdgDirs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using Flags = EventModifierFlags;

// As a stored mask this is 0x0800 plus 0x0100, or 2304, the number some tests write out.
const Flags kOptionCommand(Flags::kOption | Flags::kCommand);

// Records the commands it receives with their senders.
class RecordingDelegate : public ShortcutsApplicationDelegate {
public:
    // Command name and sender in order of arrival. The names, with their trailing colon, are
    // written by the overrides below, and the expected strings in the tests must match them
    // exactly. Senders are only compared, not owned.
    std::vector<std::pair<std::string, Object*>> received;

    QWidget* mainContentView() const override { return nullptr; }
    void bringToFront(Object* sender) override { received.emplace_back("bringToFront:", sender); }
    void attemptToStartBreak(Object* sender) override {
        received.emplace_back("attemptToStartBreak:", sender);
    }
    void attemptToSkipBreak(Object* sender) override { received.emplace_back("attemptToSkipBreak:", sender); }
    void attemptToEndBreak(Object* sender) override { received.emplace_back("attemptToEndBreak:", sender); }
    void attemptToDelayFor1Minute(Object* sender) override {
        received.emplace_back("attemptToDelayFor1Minute:", sender);
    }
    void attemptToDelayFor5Minutes(Object* sender) override {
        received.emplace_back("attemptToDelayFor5Minutes:", sender);
    }
    void attemptToDisableFor2Hours(Object* sender) override {
        received.emplace_back("attemptToDisableFor2Hours:", sender);
    }
};

// The members depend on their order: the settings file lies in the temporary directories, the
// settings read from it, and the manager uses both the settings and the shortcuts manager.
// Destruction runs in reverse, so each object outlives those built on it.
class ApplicationHotKeys : public testing::Test {
protected:
    TemporaryXdgDirs xdg;
    Defaults defaults{xdg.defaultsPath()};
    DataModel settings{defaults};
    RecordingHotKeyService service;
    KeyboardShortcutsManager shortcuts;
    OstrelSpecificHotKeyManager manager{settings, shortcuts};
    RecordingDelegate delegate;

    void SetUp() override {
        // Must come before any registration, because hot keys reach the recording service only
        // once it is installed.
        HotKeysController::setService(&service);
        ShortcutsApplicationDelegate::setSharedInstance(&delegate);
    }
    void TearDown() override {
        // Hot keys are released while the service is still installed, so the check below can prove
        // that nothing stays registered. Then both static pointers are cleared, as they point at
        // members that end with this fixture.
        manager.disableAllHotKeys();
        EXPECT_TRUE(service.registrations.empty());
        ShortcutsApplicationDelegate::setSharedInstance(nullptr);
        HotKeysController::setService(nullptr);
    }
};

TEST_F(ApplicationHotKeys, FreshSettingsRegisterOnlyBringToFront) {
    manager.registerHotKeys();
    EXPECT_EQ(shortcuts.allIdentifiers(), std::vector<std::string>{"bringToFront"});
    // With nothing stored, bring to front falls back to Option+Command+B (11, 2304). The other
    // settings start empty and register nothing.
    EXPECT_EQ(service.combos(), std::vector<KeyCombo>{KeyCombo(11, 2304)});
    EXPECT_EQ(service.deliver(KeyCombo(11, 2304)), HotKeyService::kNoErr);
    ASSERT_EQ(delegate.received.size(), 1u);
    EXPECT_EQ(delegate.received[0].first, "bringToFront:");
    EXPECT_EQ(delegate.received[0].second, &manager);
}

TEST_F(ApplicationHotKeys, EverySettingRegistersInOrderAndSendsItsCommand) {
    // The rows stand in the order in which the manager registers them, which the test compares
    // with the service's list. Reordering them breaks the test even if each command still works.
    const std::tuple<std::shared_ptr<DataModel::Setting>, KeyCombo, const char*> rows[] = {
        {settings.bringToFrontKeyCombo, KeyCombo(Key::b, kOptionCommand), "bringToFront:"},
        {settings.takeABreakNowKeyCombo, KeyCombo(Key::t, kOptionCommand), "attemptToStartBreak:"},
        {settings.skipThisBreakKeyCombo, KeyCombo(Key::s, kOptionCommand), "attemptToSkipBreak:"},
        {settings.endBreakKeyCombo, KeyCombo(Key::e, kOptionCommand), "attemptToEndBreak:"},
        {settings.delayBreakFor1MinuteKeyCombo, KeyCombo(Key::one, kOptionCommand),
         "attemptToDelayFor1Minute:"},
        {settings.delayBreakFor5MinutesKeyCombo, KeyCombo(Key::five, kOptionCommand),
         "attemptToDelayFor5Minutes:"},
        {settings.disableOstrelFor2HoursKeyCombo, KeyCombo(Key::d, kOptionCommand),
         "attemptToDisableFor2Hours:"},
    };
    std::vector<KeyCombo> order;
    for (const auto& [setting, combo, command] : rows) {
        setting->setValue(combo);
        order.push_back(combo);
    }
    manager.registerHotKeys();
    EXPECT_EQ(service.combos(), order);
    for (const auto& [setting, combo, command] : rows) {
        // Emptied before each press, so exactly one entry proves that the combination triggered
        // its own command and no other.
        delegate.received.clear();
        EXPECT_EQ(service.deliver(combo), HotKeyService::kNoErr);
        ASSERT_EQ(delegate.received.size(), 1u);
        EXPECT_EQ(delegate.received[0].first, command);
        EXPECT_EQ(delegate.received[0].second, &manager);
    }
    // Identifiers come back sorted by name, not in registration order, and they differ from the
    // setting names: skipThisBreakKeyCombo registers as "skipBreak".
    EXPECT_EQ(shortcuts.allIdentifiers(),
              (std::vector<std::string>{"bringToFront", "delayBreakFor1Minute", "delayBreakFor5Minutes",
                                        "disableFor2Hours", "endBreak", "skipBreak", "takeABreakNow"}));
}

TEST_F(ApplicationHotKeys, AChangedSettingTakesEffectOnlyAfterDisableAndRegister) {
    manager.registerHotKeys();
    manager.registerHotKeys();
    // Registering twice leaves a single registration, since an identifier already in place is not
    // added again.
    EXPECT_EQ(service.registrations.size(), 1u);

    const KeyCombo optionCommandF(Key::f, kOptionCommand);
    settings.bringToFrontKeyCombo->setValue(optionCommandF);
    manager.registerHotKeys();
    // The old combination stays, because bringToFront is still registered and the new value is not
    // compared with it.
    EXPECT_EQ(service.combos(), std::vector<KeyCombo>{KeyCombo(11, 2304)});

    // Disabling also forgets the identifiers, which is what lets the next registration read the
    // setting afresh.
    manager.disableAllHotKeys();
    EXPECT_TRUE(service.registrations.empty());
    EXPECT_EQ(shortcuts.allIdentifiers(), std::vector<std::string>());
    manager.registerHotKeys();
    EXPECT_EQ(service.combos(), std::vector<KeyCombo>{optionCommandF});
}

TEST_F(ApplicationHotKeys, AClearedSettingStaysRegisteredUntilTheNextDisable) {
    settings.delayBreakFor1MinuteKeyCombo->setValue(KeyCombo(Key::one, kOptionCommand));
    manager.registerHotKeys();
    settings.delayBreakFor1MinuteKeyCombo->setValue(std::nullopt);
    manager.registerHotKeys();
    // An empty setting is passed over during registration and does not remove what an earlier call
    // registered under that identifier.
    EXPECT_EQ(shortcuts.allIdentifiers(), (std::vector<std::string>{"bringToFront", "delayBreakFor1Minute"}));
    manager.disableAllHotKeys();
    manager.registerHotKeys();
    EXPECT_EQ(shortcuts.allIdentifiers(), std::vector<std::string>{"bringToFront"});
}

TEST_F(ApplicationHotKeys, ARefusedRowIsSkippedAndTheOthersRegister) {
    // The service compares key code and modifiers as a pair and answers kEventHotKeyExistsErr, the
    // -9878 expected in the log below.
    service.refused.insert({11, 2304});
    settings.skipThisBreakKeyCombo->setValue(KeyCombo(Key::s, kOptionCommand));
    // Capturing has to start before registration, when the failure is written to standard error.
    testing::internal::CaptureStderr();
    manager.registerHotKeys();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("HotKeysController.register: FAILED for \u2325\u2318B, error=-9878"),
              std::string::npos);
    // Bring to front comes first in the order, so finding skip break here shows that one failure
    // does not end the loop.
    EXPECT_EQ(service.combos(), std::vector<KeyCombo>{KeyCombo(Key::s, kOptionCommand)});
}

TEST_F(ApplicationHotKeys, WithoutADelegateAPressDoesNothing) {
    manager.registerHotKeys();
    ShortcutsApplicationDelegate::setSharedInstance(nullptr);
    // The press still counts as handled, so the service gets kNoErr although no one receives the
    // command.
    EXPECT_EQ(service.deliver(KeyCombo(11, 2304)), HotKeyService::kNoErr);
    EXPECT_TRUE(delegate.received.empty());
}

// A launch dialog (the mailing-list invitation, the setup assistant) runs
// modally while the hot keys are grabbed: the engine's commands wait for it to
// close, bring to front does not.
TEST_F(ApplicationHotKeys, EngineCommandsPressedDuringAModalDialogWaitForItToClose) {
    int argc = 0;
    // The waiting command needs an event loop to arrive. The application keeps a reference to
    // argc, so that variable must be declared first and outlive it.
    QCoreApplication application(argc, nullptr);
    settings.takeABreakNowKeyCombo->setValue(KeyCombo(Key::t, kOptionCommand));
    manager.registerHotKeys();
    {
        // The gate counts as closed to engine commands for as long as this object lives, so the
        // inner braces mark how long the dialog is open.
        ModalGate::Scope dialog;
        EXPECT_EQ(service.deliver(KeyCombo(Key::t, kOptionCommand)), HotKeyService::kNoErr);
        EXPECT_EQ(service.deliver(KeyCombo(Key::b, kOptionCommand)), HotKeyService::kNoErr);
        // Events are processed while the dialog is still open, to show that the break command is
        // really held back and not merely queued for the next turn of the loop.
        QCoreApplication::processEvents();
        ASSERT_EQ(delegate.received.size(), 1u);
        EXPECT_EQ(delegate.received[0].first, "bringToFront:");
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(delegate.received.size(), 2u);
    // The cast gives the pair the same type as the recorded entries, which hold an Object pointer
    // and not a manager pointer.
    EXPECT_EQ(delegate.received[1], std::make_pair(std::string("attemptToStartBreak:"), (Object*)&manager));
}

TEST_F(ApplicationHotKeys, CountdownHintsNameTheFourSetShortcutsInOrder) {
    // Bring to front has its default combination at this point, yet the message stays empty.
    EXPECT_EQ(manager.getCountDownMessageForCurrentSettings(), "");

    settings.skipThisBreakKeyCombo->setValue(KeyCombo(Key::s, kOptionCommand));
    EXPECT_EQ(manager.getCountDownMessageForCurrentSettings(), "\nPress Ctrl+Alt+S to skip this break.");

    // Control is shown as Super, so this one appears as "Shift+Super+T" in the text below.
    settings.takeABreakNowKeyCombo->setValue(KeyCombo(Key::t, Flags(Flags::kControl | Flags::kShift)));
    settings.delayBreakFor1MinuteKeyCombo->setValue(KeyCombo(Key::one, kOptionCommand));
    settings.delayBreakFor5MinutesKeyCombo->setValue(KeyCombo(Key::f5, Flags()));
    settings.endBreakKeyCombo->setValue(KeyCombo(Key::e, kOptionCommand));
    settings.disableOstrelFor2HoursKeyCombo->setValue(KeyCombo(Key::d, kOptionCommand));
    // The lines follow a fixed order, delays first and starting the break last, not the order in
    // which the settings were filled. Each line begins with its own line break, so the message can
    // be appended to other text.
    EXPECT_EQ(manager.getCountDownMessageForCurrentSettings(),
              "\nPress Ctrl+Alt+1 to delay break for another minute."
              "\nPress F5 to delay break for another 5 minutes."
              "\nPress Ctrl+Alt+S to skip this break."
              "\nPress Shift+Super+T to start the break immediately.");

    for (auto setting : {settings.skipThisBreakKeyCombo, settings.takeABreakNowKeyCombo,
                         settings.delayBreakFor1MinuteKeyCombo, settings.delayBreakFor5MinutesKeyCombo})
        setting->setValue(std::nullopt);
    // Bring to front, end break and disable are never mentioned.
    EXPECT_EQ(manager.getCountDownMessageForCurrentSettings(), "");
}

} // namespace
