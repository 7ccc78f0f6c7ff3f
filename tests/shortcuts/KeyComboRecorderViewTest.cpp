/*
 * Drives a recorder view with synthetic Qt key, mouse and window events and checks its state, the
 * text it would draw, the combinations it hands to its client and its reasons for refusing one.
 * Each test gets a small recorder laid out in a window that is not shown; its beep and change
 * callbacks feed a counter and a list in the fixture. Tests that record start through the main
 * button and then send keys straight to the recorder. The reserved lists and the hot-key service
 * are static, so they are set per test and cleared afterwards.
 */
#include "shortcuts/KeyComboRecorderView.h"
#include "shortcuts/HotKeysController.h"
#include "shortcuts/ReservedKeyCombos.h"

#include "foundation/StraightVariable.h"
#include "platform/layout/LayoutView.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace {

using Flags = EventModifierFlags;
using State = KeyComboRecorderView::RecorderState;

// Qt's Control modifier stands for kCommand here, Alt for kOption and Meta for kControl, so the
// tests press Ctrl+Shift+K to get this value.
const KeyCombo kCommandShiftK(Key::k, Flags(Flags::kCommand | Flags::kShift));

class KeyComboRecorderViewTest : public testing::Test {
protected:
    void SetUp() override {
        // A null menu bar yields an empty menu list, so menu shortcuts cannot cause a refusal
        // unless a test installs a bar of its own.
        ReservedKeyCombos::mainMenuSource = [] { return nullptr; };
        recorder = make(ControlSize::small);
    }
    // These hooks are static and outlive the fixture; left in place, they would call lambdas or a
    // service belonging to a finished test.
    void TearDown() override {
        ReservedKeyCombos::mainMenuSource = nullptr;
        ReservedKeyCombos::systemKeyCombosSource = nullptr;
        HotKeysController::setService(nullptr);
    }

    // Adds a recorder to the shared window and runs the layout pass at once, so that frames and
    // button geometry can be read without showing the window. Recorders made here share the beep
    // counter and the report list.
    KeyComboRecorderView* make(ControlSize size) {
        auto* view = new KeyComboRecorderView(size);
        addView(&window, view, [](LayoutConstraintMaker& make) {
            make.container().pin(LayoutAttribute::top, LayoutAttribute::top, 10);
            make.container().pin(LayoutAttribute::left, LayoutAttribute::left, 10);
        });
        view->beep = [this] { ++beeps; };
        view->isDarkMode = [] { return false; };
        view->keyComboChangeClientHandler = [this](std::optional<KeyCombo> combo) {
            reported.push_back(combo);
        };
        LayoutView::of(&window)->layoutSubtreeIfNeeded();
        return view;
    }

    // The modifiers are those held before the event, as the tests pass them: pressing Control
    // comes with none, and releasing it still carries ControlModifier. The recorder has to add or
    // remove the key itself.
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool press = true) {
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers);
        QApplication::sendEvent(recorder, &event);
    }
    // Only the press is sent, with no release, so whatever a test sees afterwards is the effect of
    // the press alone.
    void click(QWidget* target, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF local = QRectF(target->rect()).center();
        QMouseEvent event(QEvent::MouseButtonPress, local, target->mapToGlobal(local), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void startRecording() { recorder->keyComboButtonBrick()->click(); }

    QWidget window;
    KeyComboRecorderView* recorder = nullptr;
    int beeps = 0;
    // Holds one entry per call of the change handler, in order; nullopt records a report that
    // there is no shortcut.
    std::vector<std::optional<KeyCombo>> reported;
};

TEST_F(KeyComboRecorderViewTest, NewRecordersAreIdleEmptyAndSized) {
    auto* regular = make(ControlSize::regular);
    EXPECT_EQ(LayoutView::of(regular)->frame().size(), QSizeF(220, 22));
    EXPECT_EQ(LayoutView::of(recorder)->frame().size(), QSizeF(150, 20));
    // Both buttons are 18 wide and sit at the right end of the 150 wide view: undo starts at 150 -
    // 36 = 114 and delete at 150 - 18 = 132.
    EXPECT_EQ(recorder->undoButtonBrick()->geometry(), QRect(114, 0, 18, 20));
    EXPECT_EQ(recorder->deleteButtonBrick()->geometry(), QRect(132, 0, 18, 20));
    for (auto* view : {regular, recorder}) {
        EXPECT_EQ(view->recorderState(), State::notRecordingPreviousShortcutDoesNotExist);
        // isHidden() is used because the window is not shown: isVisible() would be false for a
        // button whatever the recorder had decided.
        EXPECT_TRUE(view->undoButtonBrick()->isHidden());
        EXPECT_TRUE(view->deleteButtonBrick()->isHidden());
        const auto drawing = view->boxDrawing(false);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->title, "Click to Record Shortcut");
        EXPECT_EQ(drawing->textColor, QColor(Qt::darkGray));
    }
    // Dark mode selects its own routine for the regular recorder, while a small recorder in light
    // mode gets the small box.
    EXPECT_EQ(regular->boxDrawing(true)->routine, KeyComboRecorderView::BoxRoutine::drawBoxDarkMode);
    EXPECT_EQ(recorder->boxDrawing(false)->routine, KeyComboRecorderView::BoxRoutine::drawSmallBox);
}

TEST_F(KeyComboRecorderViewTest, RecordsAnAcceptedCombination) {
    startRecording();
    EXPECT_EQ(recorder->recorderState(), State::recordingNoKeyPressedPreviousShortcutDoesNotExist);
    EXPECT_TRUE(recorder->isRecording().value());
    EXPECT_TRUE(recorder->localEventMonitor().isRunning());
    EXPECT_EQ(recorder->boxDrawing(false)->title, "Type Shortcut");
    // With no earlier shortcut there is nothing to restore, so undo stays hidden; delete appears
    // all the same, as a way out of the recording.
    EXPECT_TRUE(recorder->undoButtonBrick()->isHidden());
    EXPECT_FALSE(recorder->deleteButtonBrick()->isHidden());

    // Holding modifiers shows the names of their keys; releasing them goes back.
    key(Qt::Key_Control);
    EXPECT_EQ(recorder->recorderState(), State::recordingModifiersDownWaitingForKeyPress);
    EXPECT_EQ(recorder->boxDrawing(false)->title, "Ctrl+");
    key(Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_EQ(recorder->boxDrawing(false)->title, "Ctrl+Alt+");
    // The keys are released in reverse order, and each release names the modifiers still down just
    // before it. Once the last one is gone the state must be the one from before any key was
    // pressed.
    key(Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier, false);
    key(Qt::Key_Control, Qt::ControlModifier, false);
    EXPECT_EQ(recorder->recorderState(), State::recordingNoKeyPressedPreviousShortcutDoesNotExist);

    // The combination is stored with kCommand, but the title further down names it by the Qt key,
    // as Ctrl+Shift+K.
    key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(recorder->keyCombo(), kCommandShiftK);
    EXPECT_EQ(recorder->recorderState(), State::notRecordingPreviousShortcutExists);
    EXPECT_FALSE(recorder->isRecording().value());
    EXPECT_FALSE(recorder->localEventMonitor().isRunning());
    EXPECT_EQ(reported, std::vector<std::optional<KeyCombo>>{kCommandShiftK});
    EXPECT_EQ(recorder->boxDrawing(false)->title, "Ctrl+Shift+K");
    EXPECT_EQ(recorder->boxDrawing(false)->textColor,
              recorder->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(beeps, 0);

    // A second recording over an existing shortcut offers undo and narrows the title.
    startRecording();
    EXPECT_EQ(recorder->recorderState(), State::recordingNoKeyPressedPreviousShortcutExists);
    EXPECT_EQ(recorder->boxDrawing(false)->title, "Type New Shortcut");
    EXPECT_EQ(recorder->boxDrawing(false)->textFieldWidth, 123);
    EXPECT_FALSE(recorder->undoButtonBrick()->isHidden());
}

TEST_F(KeyComboRecorderViewTest, EscapeAndClicksEndTheRecordingWithoutAShortcut) {
    recorder->setKeyCombo(kCommandShiftK);
    startRecording();
    // Escape does not bring back the earlier shortcut: it ends the recording with none, and the
    // client hears a single nullopt.
    key(Qt::Key_Escape);
    EXPECT_EQ(recorder->keyCombo(), std::nullopt);
    EXPECT_EQ(recorder->recorderState(), State::notRecordingPreviousShortcutDoesNotExist);
    EXPECT_EQ(reported, std::vector<std::optional<KeyCombo>>{std::nullopt});

    // A right click on the visible undo button does not undo.
    recorder->setKeyCombo(kCommandShiftK);
    startRecording();
    click(recorder->undoButtonBrick(), Qt::RightButton);
    EXPECT_EQ(recorder->keyCombo(), std::nullopt);

    // Return alone passes on and the recording goes on.
    startRecording();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Getting the same event back means the recorder did not consume it, so it can travel on to
    // other receivers.
    EXPECT_EQ(recorder->handle(&enter), &enter);
    EXPECT_TRUE(recorder->isRecording().value());

    // Losing the window's key status ends it on the next turn of the loop.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&window, &deactivate);
    // The end is deferred: right after the event the recorder is still recording, and the pending
    // work has to be processed before it stops.
    EXPECT_TRUE(recorder->isRecording().value());
    QCoreApplication::processEvents();
    EXPECT_FALSE(recorder->isRecording().value());
    // One report each for Escape, the right click and the deactivation. The two setKeyCombo()
    // calls add none, since setting a value from code is not reported.
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(KeyComboRecorderViewTest, UndoRestoresAndDeleteClears) {
    recorder->setKeyCombo(kCommandShiftK);
    EXPECT_TRUE(reported.empty());
    // Outside a recording undo has nothing to go back to, so the shortcut stays and the client is
    // not called.
    recorder->undo();
    EXPECT_TRUE(reported.empty());

    startRecording();
    // Undo puts back the shortcut held before the recording and reports it, even though the
    // client's value ends up the same.
    click(recorder->undoButtonBrick());
    EXPECT_EQ(recorder->keyCombo(), kCommandShiftK);
    EXPECT_EQ(recorder->recorderState(), State::notRecordingPreviousShortcutExists);
    EXPECT_EQ(reported, std::vector<std::optional<KeyCombo>>{kCommandShiftK});

    startRecording();
    click(recorder->deleteButtonBrick());
    EXPECT_EQ(recorder->keyCombo(), std::nullopt);
    EXPECT_FALSE(recorder->isRecording().value());

    recorder->setKeyCombo(kCommandShiftK);
    // Delete also works while idle. It makes the third report, after the undo and the delete
    // pressed during a recording.
    recorder->deleteButtonBrick()->click();
    EXPECT_EQ(recorder->recorderState(), State::notRecordingPreviousShortcutDoesNotExist);
    EXPECT_EQ(reported.back(), std::nullopt);
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(KeyComboRecorderViewTest, RefusedCombinationsBeepShakeAndKeepRecording) {
    startRecording();
    key(Qt::Key_K);
    key(Qt::Key_K, Qt::ShiftModifier);
    EXPECT_EQ(recorder->lastRefusalReason(), "unacceptable key combo");
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(recorder->lastRefusalReason(), "already taken by standard shortcuts");
    // The media key is refused even with a modifier. It makes the fourth beep, after K, Shift+K
    // and Ctrl+Q.
    key(Qt::Key_MediaPlay, Qt::ControlModifier);
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(recorder->shakeAnimation()->state(), QAbstractAnimation::Running);
    // keyValueAt() gives an invalid value, read as 0, where no key frame is set, so this needs a
    // frame exactly one eighth of the way in, at an offset of 8.
    EXPECT_EQ(recorder->shakeAnimation()->keyValueAt(0.125).toDouble(), 8.0);
    EXPECT_EQ(recorder->recorderState(), State::recordingNoKeyPressedPreviousShortcutDoesNotExist);
    EXPECT_TRUE(recorder->isRecording().value());
    EXPECT_TRUE(reported.empty());

    // A function key is accepted without modifiers, unlike the plain K above, and the recording
    // that survived four refusals takes it.
    key(Qt::Key_F5);
    EXPECT_EQ(recorder->keyCombo(), KeyCombo(Key::f5, Flags()));
}

// Calls validate() directly, with no recording running. Each accept flag lifts one list alone, and
// the reason left behind tells which check refused.
TEST_F(KeyComboRecorderViewTest, ValidationNamesTheFirstListThatHoldsTheCombination) {
    const KeyCombo commandQ(Key::q, Flags(Flags::kCommand));
    const KeyCombo optionK(Key::k, Flags(Flags::kOption));

    EXPECT_TRUE(recorder->validate(optionK));
    EXPECT_FALSE(recorder->validate(commandQ));
    EXPECT_EQ(recorder->lastRefusalReason(), "already taken by standard shortcuts");
    recorder->acceptStandardKeyCombos = true;
    EXPECT_TRUE(recorder->validate(commandQ));

    ReservedKeyCombos::systemKeyCombosSource = [commandQ] { return std::vector<KeyCombo>{commandQ}; };
    recorder->acceptKeyCombosAlreadyUsedInMenu = true;
    // Both accept flags are now set, yet the system list still refuses: neither of them lifts it.
    EXPECT_FALSE(recorder->validate(commandQ));
    EXPECT_EQ(recorder->lastRefusalReason(), "already taken by system");

    EXPECT_FALSE(recorder->validate(KeyCombo(Key::k, Flags(Flags::kShift))));
    EXPECT_EQ(recorder->lastRefusalReason(), "unacceptable key combo");

    // The client can veto a combination that passes the other checks: optionK was valid at the top
    // of this test and is refused now.
    recorder->keyComboValidClientHandler = [](const KeyCombo&) { return false; };
    EXPECT_FALSE(recorder->validate(optionK));
}

// A hot-key service that knows one combination to be held by another program.
class ServiceWithAHeldCombination : public HotKeyService {
public:
    explicit ServiceWithAHeldCombination(KeyCombo held)
        : m_held(held) {}
    // Registration fails for every combination. The recorder can therefore accept one in this test
    // only if it relies on the probe.
    int32_t registerEventHotKey(uint32_t, uint32_t, HotKeyID, std::optional<Reference>&) override {
        return kEventHotKeyExistsErr;
    }
    int32_t unregisterEventHotKey(std::optional<Reference>) override { return kNoErr; }
    int32_t installEventHandler(Handler) override { return kNoErr; }
    // Counts each probe, so a test can tell whether the service was asked at all, and reports just
    // the held combination as taken.
    int32_t probeEventHotKey(uint32_t code, uint32_t modifiers) override {
        ++probes;
        return KeyCombo(code, modifiers) == m_held ? kEventHotKeyExistsErr : kNoErr;
    }
    int probes = 0;

private:
    KeyCombo m_held;
};

TEST_F(KeyComboRecorderViewTest, ACombinationAnotherProgramHoldsIsRefusedAsTakenBySystem) {
    const KeyCombo optionCommandK(Key::k, Flags(Flags::kOption | Flags::kCommand));
    ServiceWithAHeldCombination service(optionCommandK);
    HotKeysController::setService(&service);
    startRecording();
    testing::internal::CaptureStderr();
    key(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorder->lastRefusalReason(), "already taken by system");
    EXPECT_NE(log.find("refused: already taken by system"), std::string::npos) << log;
    EXPECT_EQ(beeps, 1);
    // The assertion stops the test here if no shake was started, because the next line
    // dereferences the animation.
    ASSERT_NE(recorder->shakeAnimation(), nullptr);
    EXPECT_EQ(recorder->shakeAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_TRUE(recorder->isRecording().value());

    // Only combinations that could become a hot key are tried on the server.
    const int probes = service.probes;
    // A plain K is refused for its form before the service is asked, so the probe count must not
    // move.
    key(Qt::Key_K);
    EXPECT_EQ(service.probes, probes);
    // The same recording is still open. J with the same modifiers is not held, so it passes the
    // probe and is taken.
    key(Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(recorder->keyCombo(), KeyCombo(Key::j, Flags(Flags::kOption | Flags::kCommand)));
}

// A combination named by many keys would run under the delete button when
// centred over the whole recorder: it is given the room left of the buttons.
TEST_F(KeyComboRecorderViewTest, ALongCombinationKeepsClearOfTheButtons) {
    recorder->setKeyCombo(KeyCombo(Key::b, Flags(Flags::kOption | Flags::kCommand)));
    EXPECT_EQ(recorder->boxDrawing(false)->title, "Ctrl+Alt+B");
    EXPECT_EQ(recorder->boxDrawing(false)->textFieldWidth, 150);
    recorder->setKeyCombo(
        KeyCombo(Key::d, Flags(Flags::kOption | Flags::kCommand | Flags::kShift | Flags::kControl)));
    EXPECT_EQ(recorder->boxDrawing(false)->title, "Ctrl+Alt+Shift+Super+D");
    // The room left is 150 - 36 = 114, which is where the undo button begins. The shorter title
    // above keeps the full 150 and stays centred over the whole view.
    EXPECT_EQ(recorder->boxDrawing(false)->textFieldWidth, 150 - 2 * 18);
}

TEST_F(KeyComboRecorderViewTest, MainMenuCombinationsAreRefusedUnlessAccepted) {
    QMenuBar bar;
    bar.addMenu("File")->addAction("Export")->setShortcut(QKeySequence("Ctrl+Alt+E"));
    // Replaces the empty menu from SetUp(). Qt's Ctrl+Alt+E is read as kCommand with kOption,
    // which is why it matches export_.
    ReservedKeyCombos::mainMenuSource = [&bar] { return &bar; };
    const KeyCombo export_(Key::e, Flags(Flags::kCommand | Flags::kOption));
    EXPECT_FALSE(recorder->validate(export_));
    EXPECT_EQ(recorder->lastRefusalReason(), "already taken by main menu");
    recorder->acceptKeyCombosAlreadyUsedInMenu = true;
    EXPECT_TRUE(recorder->validate(export_));
}

TEST_F(KeyComboRecorderViewTest, DisabledRecorderNeitherRecordsNorShowsButtons) {
    recorder->setKeyCombo(kCommandShiftK);
    recorder->setEnabled(false);
    // The button is hidden although a shortcut is set, because a disabled recorder must not offer
    // to delete it.
    EXPECT_TRUE(recorder->deleteButtonBrick()->isHidden());
    startRecording();
    EXPECT_FALSE(recorder->isRecording().value());
    recorder->setKeyCombo(std::nullopt);
    // An enabled recorder would invite a click here; a disabled one shows no text, since a click
    // would do nothing.
    EXPECT_EQ(recorder->boxDrawing(false)->title, "");
    EXPECT_FALSE(recorder->boxDrawing(false)->isEnabled);
}

TEST_F(KeyComboRecorderViewTest, BindingFollowsTheVariableAndWritesRecordings) {
    auto variable = StraightVariable<std::optional<KeyCombo>>::create(kCommandShiftK);
    // Activating the binding brings the variable's present value into the view at once, without
    // waiting for a change.
    recorder->bind(variable)->activate();
    EXPECT_EQ(recorder->keyCombo(), kCommandShiftK);
    EXPECT_FALSE(recorder->deleteButtonBrick()->isHidden());
    variable->setValue(std::nullopt);
    EXPECT_EQ(recorder->recorderState(), State::notRecordingPreviousShortcutDoesNotExist);

    startRecording();
    key(Qt::Key_J, Qt::MetaModifier);
    // The binding works in both directions: the recorded Meta+J lands in the variable, with Meta
    // stored as kControl.
    EXPECT_EQ(variable->value(), KeyCombo(Key::j, Flags(Flags::kControl)));
}

} // namespace

namespace {

// Keys reach the recorder before any shortcut of the application can take them.
TEST_F(KeyComboRecorderViewTest, ShortcutsAreHeldOffOnlyWhileRecording) {
    QKeyEvent idle(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier);
    // Qt creates events as accepted, so the flag is cleared first; otherwise the check would pass
    // or fail whatever the recorder did.
    idle.ignore();
    QApplication::sendEvent(&window, &idle);
    EXPECT_FALSE(idle.isAccepted());

    startRecording();
    QKeyEvent recording(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier);
    recording.ignore();
    // Qt sends ShortcutOverride before it matches shortcuts, and accepting it turns the key into
    // an ordinary key press. It goes to the window, so the hold must work even when the recorder
    // is not the receiver.
    QApplication::sendEvent(&window, &recording);
    EXPECT_TRUE(recording.isAccepted());

    key(Qt::Key_Escape);
    QKeyEvent after(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier);
    after.ignore();
    QApplication::sendEvent(&window, &after);
    EXPECT_FALSE(after.isAccepted());
}

} // namespace
