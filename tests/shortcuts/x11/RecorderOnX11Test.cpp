#include "support/X11TestSteps.h"

#include "platform/layout/LayoutView.h"
#include "platform/x11/EwmhActivation.h"
#include "platform/x11/X11HotKeyGrabber.h"
#include "shortcuts/DataModel.h"
#include "shortcuts/HotKeysController.h"
#include "shortcuts/KeyComboRecorderView.h"
#include "shortcuts/ReservedKeyCombos.h"
#include "shortcuts/ShortcutsPreferencesViewController.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

using Flags = EventModifierFlags;
using namespace X11TestSteps;

// A window with a recorder, made the active window through the window
// manager, so the keys xdotool types reach it.
class RecorderOnX11 : public testing::Test {
protected:
    void SetUp() override {
        HotKeysController::setService(nullptr);
        ReservedKeyCombos::mainMenuSource = [] { return nullptr; };
        window.resize(300, 80);
        recorder = new KeyComboRecorderView(ControlSize::regular);
        addView(&window, recorder, [](LayoutConstraintMaker& make) {
            make.container().pin(LayoutAttribute::top, LayoutAttribute::top, 20);
            make.container().pin(LayoutAttribute::left, LayoutAttribute::left, 20);
        });
        recorder->beep = [this] { ++beeps; };
        LayoutView::of(&window)->layoutSubtreeIfNeeded();
        window.show();
        ASSERT_TRUE(waitFor([&] {
            EwmhActivation::activate(uint32_t(window.winId()));
            return window.isActiveWindow();
        })) << "the window becomes active";
    }
    void TearDown() override { ReservedKeyCombos::mainMenuSource = nullptr; }

    // Turns a lock on or off, with its key events handled before the next step.
    void toggle(const char* lock) {
        EXPECT_TRUE(type(lock));
        settle(200);
    }

    // Starts a recording, types the keys and answers what the recorder holds
    // once the recording has ended (none while it goes on).
    std::optional<KeyCombo> record(const std::string& keys) {
        recorder->setKeyCombo(std::nullopt);
        settle(100);
        recorder->startRecordingSession();
        EXPECT_TRUE(type(keys)) << keys;
        waitFor([&] { return !recorder->isRecording().value(); }, 2000);
        if (recorder->isRecording().value())
            return std::nullopt;
        return recorder->keyCombo();
    }

    QWidget window;
    KeyComboRecorderView* recorder = nullptr;
    int beeps = 0;
};

// The keys typed reach the recorder as X key events: each key goes by its
// position (the X keycode), the modifiers by their Linux keys. (The window
// manager keeps Ctrl+Alt+Tab and Ctrl+Alt with the arrows for itself.)
TEST_F(RecorderOnX11, TypedKeysAreRecordedByTheirPosition) {
    const struct {
        const char* keys;
        Key key;
        uint64_t modifiers;
    } rows[] = {
        {"ctrl+alt+a", Key::a, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+z", Key::z, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+7", Key::seven, Flags::kCommand | Flags::kOption},
        {"ctrl+shift+1", Key::one, Flags::kCommand | Flags::kShift},
        {"ctrl+alt+bracketleft", Key::leftBracket, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+apostrophe", Key::quote, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+grave", Key::grave, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+comma", Key::comma, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+slash", Key::slash, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+space", Key::space, Flags::kCommand | Flags::kOption},
        {"ctrl+shift+Tab", Key::tab, Flags::kCommand | Flags::kShift},
        {"ctrl+Return", Key::returnKey, Flags::kCommand},
        {"ctrl+alt+BackSpace", Key::deleteKey, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+Delete", Key::forwardDelete, Flags::kCommand | Flags::kOption},
        {"ctrl+Left", Key::leftArrow, Flags::kCommand},
        {"ctrl+shift+Up", Key::upArrow, Flags::kCommand | Flags::kShift},
        {"ctrl+alt+Prior", Key::pageUp, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+Home", Key::home, Flags::kCommand | Flags::kOption},
        {"super+b", Key::b, Flags::kControl},
        {"super+shift+b", Key::b, Flags::kControl | Flags::kShift},
        {"F5", Key::f5, 0},
        {"alt+F12", Key::f12, Flags::kOption},
        {"ctrl+alt+KP_Home", Key::keypad7, Flags::kCommand | Flags::kOption},
        {"ctrl+alt+KP_Enter", Key::keypadEnter, Flags::kCommand | Flags::kOption},
        {"ctrl+KP_Subtract", Key::keypadMinus, Flags::kCommand},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        EXPECT_EQ(record(row.keys), KeyCombo(row.key, Flags(row.modifiers)));
    }
}

// Another program holds Ctrl+Alt+K without the Num Lock variant (as programs
// that grab only the plain combination do), so with Num Lock on the keys reach
// the recorder: it must refuse them as taken by the system.
TEST_F(RecorderOnX11, ACombinationAnotherProgramHoldsIsRefusedAsTakenBySystem) {
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    const uint8_t keycode = *X11HotKeyGrabber::keycodeForCarbonKeyCode(Key(Key::k).carbonKeyCode());
    xcb_generic_error_t* error =
        xcb_request_check(other, xcb_grab_key_checked(other, 0, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                                                      keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(error, nullptr);

    toggle("Num_Lock");
    testing::internal::CaptureStderr();
    EXPECT_EQ(record("ctrl+alt+k"), std::nullopt) << "the recording goes on";
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorder->lastRefusalReason(), "already taken by system");
    EXPECT_NE(log.find("refused: already taken by system"), std::string::npos) << log;
    EXPECT_EQ(beeps, 1);
    EXPECT_NE(recorder->shakeAnimation(), nullptr) << "the recorder shook";
    EXPECT_TRUE(recorder->isRecording().value());

    // The probe left no grab behind: the other program still holds its
    // combination, and a free one is recorded.
    EXPECT_TRUE(type("ctrl+alt+j"));
    EXPECT_TRUE(waitFor([&] { return !recorder->isRecording().value(); }, 2000));
    EXPECT_EQ(recorder->keyCombo(), KeyCombo(Key::j, Flags(Flags::kCommand | Flags::kOption)));
    xcb_connection_t* third = xcb_connect(nullptr, nullptr);
    error = xcb_request_check(
        third, xcb_grab_key_checked(third, 0, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2,
                                    keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    EXPECT_EQ(error, nullptr) << "the probe's Num Lock variant was released";
    std::free(error);
    xcb_disconnect(third);
    xcb_disconnect(other);

    // Once the other program is gone, the combination can be had.
    EXPECT_EQ(record("ctrl+alt+k"), KeyCombo(Key::k, Flags(Flags::kCommand | Flags::kOption)));
    toggle("Num_Lock");
}

} // namespace

namespace {

// The shortcuts pane on the desktop: every combination is named by the keys
// people press here, in the desktop's order, with the key glyphs kept; a
// combination typed with all four modifiers shows them in that order.
TEST(ShortcutsPaneOnX11, CombinationsAreNamedByTheirLinuxKeys) {
    HotKeysController::setService(nullptr);
    ReservedKeyCombos::mainMenuSource = [] { return nullptr; };
    QTemporaryDir dir;
    Defaults defaults(dir.filePath("defaults.plist").toStdString());
    DataModel model(defaults);
    const std::pair<std::shared_ptr<DataModel::Setting>, KeyCombo> settings[] = {
        {model.takeABreakNowKeyCombo,
         KeyCombo(Key::z, Flags(Flags::kCommand | Flags::kShift | Flags::kControl))},
        {model.skipThisBreakKeyCombo, KeyCombo(Key::f5, Flags())},
        {model.endBreakKeyCombo, KeyCombo(Key::leftArrow, Flags(Flags::kOption))},
        {model.delayBreakFor1MinuteKeyCombo, KeyCombo(Key::returnKey, Flags(Flags::kCommand))},
        {model.delayBreakFor5MinutesKeyCombo,
         KeyCombo(Key::deleteKey, Flags(Flags::kOption | Flags::kCommand))},
    };
    for (const auto& [setting, combo] : settings)
        setting->setValue(combo);
    ShortcutsPreferencesViewController pane(model);
    QWidget window;
    window.resize(420, 220);
    // Placed at its own size, as the preferences window places it.
    LayoutView* page = LayoutView::of(pane.view());
    page->layoutSubtreeIfNeeded();
    const QSize size = page->frame().size().toSize();
    pane.view()->setParent(&window);
    page->setTranslatesAutoresizingMaskIntoConstraints(true);
    pane.view()->setGeometry(QRect(QPoint(10, 10), size));
    window.show();
    ASSERT_TRUE(waitFor([&] {
        EwmhActivation::activate(uint32_t(window.winId()));
        return window.isActiveWindow();
    }));

    const QList<KeyComboRecorderView*> recorders = pane.view()->findChildren<KeyComboRecorderView*>();
    ASSERT_EQ(recorders.size(), 7);
    const char* expected[] = {"Ctrl+Alt+B", "Ctrl+Shift+Super+Z", "F5",
                              "Alt+\u2190", "Ctrl+\u21A9\uFE0E",  "Ctrl+Alt+\u232B"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(recorders[int(i)]->boxDrawing(false)->title, expected[i]) << i;

    KeyComboRecorderView* disable = recorders[6];
    disable->startRecordingSession();
    ASSERT_TRUE(type("ctrl+alt+shift+super+d"));
    ASSERT_TRUE(waitFor([&] { return !disable->isRecording().value(); }, 2000));
    EXPECT_EQ(disable->boxDrawing(false)->title, "Ctrl+Alt+Shift+Super+D");
    EXPECT_EQ(model.disableOstrelFor2HoursKeyCombo->value(),
              KeyCombo(Key::d, Flags(Flags::kCommand | Flags::kOption | Flags::kShift | Flags::kControl)))
        << "stored as before";
    LayoutView::of(pane.view())->layoutSubtreeIfNeeded();
    settle(200);
    window.grab().save(QString(OSTREL_BINARY_DIR) + "/screenshots/shortcuts-pane.png");
    ReservedKeyCombos::mainMenuSource = nullptr;
}

} // namespace
