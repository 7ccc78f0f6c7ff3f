#pragma once

#include "shortcuts/KeyCombo.h"
#include "shortcuts/KeyComboRecorderViewBinding.h"

#include "foundation/LocalEventMonitor.h"
#include "foundation/StraightVariable.h"
#include "toolkit/ControlSize.h"
#include "toolkit/LayoutConstraintMaker.h"
#include "toolkit/PushButtonBrick.h"
#include "toolkit/Wall.h"

#include <QColor>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class BricksFactory;
class QEvent;
class QVariantAnimation;

// The control that sets one keyboard shortcut: a rounded box showing the
// shortcut (or an invitation to record one); a click starts recording, in
// which the next acceptable combination typed becomes the shortcut; two small
// buttons on the right restore the previous shortcut (undo) or clear it
// (delete). While recording, an application-local monitor sees every key-down,
// modifier change and mouse-down first (see handle()). Every end of a
// recording is reported to `keyComboChangeClientHandler`.
//
// Regular recorders are 220 × 22 points, small ones 150 × 20.
class KeyComboRecorderView : public Wall {
    Q_OBJECT
public:
    // Ordinals below 3 are the recording states.
    enum class RecorderState {
        recordingNoKeyPressedPreviousShortcutDoesNotExist = 0,
        recordingNoKeyPressedPreviousShortcutExists = 1,
        recordingModifiersDownWaitingForKeyPress = 2,
        notRecordingPreviousShortcutDoesNotExist = 3,
        notRecordingPreviousShortcutExists = 4,
    };
    enum class BoxRoutine { drawBox, drawSmallBox, drawBoxDarkMode, drawSmallBoxDarkMode };
    // What the drawing function draws for the current state.
    struct BoxDrawing {
        BoxRoutine routine = BoxRoutine::drawBox;
        std::string title;
        QColor textColor;
        double textFieldWidth = 0;
        bool isEnabled = true;
    };

    // Stops the program for a size other than regular or small.
    explicit KeyComboRecorderView(ControlSize size, QWidget* parent = nullptr);
    ~KeyComboRecorderView() override;

    // A recorder with the zero frame, added to the factory's container view
    // (when it has one) with the closure's constraints installed there; it
    // bypasses the factory's own brick bookkeeping and brick size.
    static KeyComboRecorderView* keyComboRecorder(BricksFactory& factory, ControlSize size,
                                                  const ConstraintsClosure& constraints = {});
    // Recorders are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Regular or small, fixed at creation (QWidget::size() stays the widget's size).
    ControlSize recorderSize() const { return m_size; }
    LocalEventMonitor& localEventMonitor() const { return *m_localEventMonitor; }

    std::function<void(std::optional<KeyCombo>)> keyComboChangeClientHandler;
    // Final say on a combination that passed the built-in checks.
    std::function<bool(const KeyCombo&)> keyComboValidClientHandler;
    bool acceptKeyCombosAlreadyUsedInMenu = false;
    bool acceptStandardKeyCombos = false;
    // The refusal sound and the desktop's appearance; replaceable for tests.
    std::function<void()> beep;
    std::function<bool()> isDarkMode;

    StraightVariable<bool>& isRecording() const { return *m_isRecording; }

    RecorderState recorderState() const { return m_recorderState; }
    // Redraws and updates the buttons.
    void setRecorderState(RecorderState state);
    const std::string& displayTitle() const { return m_displayTitle; }
    void setDisplayTitle(std::string title);
    // A disabled recorder cannot record, draws dimmed and hides its buttons.
    // (This is the recorder's own switch; the widget stays enabled.)
    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool enabled);

    std::optional<KeyCombo> keyCombo() const { return m_currentKeyCombo; }
    // Moves an idle recorder to the idle state that matches; while recording it
    // only changes what undo restores. Never calls the change handler.
    void setKeyCombo(std::optional<KeyCombo> combo);

    void toggleRecordingStateAndIsRecordingVariable();
    void updateButtonsForState(RecorderState state);
    // While recording: ends it with the shortcut held before. Idle: nothing.
    void undo();
    // Ends any recording and leaves the recorder without a shortcut.
    void deleteShortcut();
    void startRecordingSession();
    void endRecordingSession(std::optional<KeyCombo> result);
    void fireHandler(std::optional<KeyCombo> combo);

    template<class Variable>
    std::shared_ptr<KeyComboRecorderViewBinding> bind(std::shared_ptr<Variable> variable) {
        return std::make_shared<KeyComboRecorderViewBinding>(
            this, KeyComboRecorderViewBinding::Variable::create(std::move(variable)));
    }

    // The monitor's callback while recording: the event to let it go on,
    // nullptr to consume it.
    QEvent* handle(QEvent* event);
    // Whether the combination may become the shortcut; a refusal's reason is
    // logged and kept in `lastRefusalReason`.
    bool validate(const KeyCombo& combo);
    const std::string& lastRefusalReason() const { return m_lastRefusalReason; }
    // The refusal animation: a short horizontal shake, restarted by each call.
    void shake();
    QVariantAnimation* shakeAnimation() const { return m_shake; }

    // None when nothing is drawn (idle with a shortcut state but no combination).
    std::optional<BoxDrawing> boxDrawing(bool darkMode) const;

    PushButtonBrick* keyComboButtonBrick() const { return m_keyComboButtonBrick; }
    PushButtonBrick* deleteButtonBrick() const { return m_deleteButtonBrick; }
    PushButtonBrick* undoButtonBrick() const { return m_undoButtonBrick; }

private:
    // The transparent button over the box that starts recording.
    class KeyComboRecorderButton : public PushButtonBrick {
    public:
        KeyComboRecorderButton() = default;
        KeyComboRecorderView* recorderView = nullptr;
    };

    static bool isRecordingState(RecorderState state) { return int(state) < 3; }
    void drawRecorder(QPainter& painter, const QRectF& bounds);
    void removeResignObserver();

    ControlSize m_size;
    std::unique_ptr<LocalEventMonitor> m_localEventMonitor;
    std::shared_ptr<StraightVariable<bool>> m_isRecording = StraightVariable<bool>::create(false);
    KeyComboRecorderButton* m_keyComboButtonBrick = nullptr;
    PushButtonBrick* m_deleteButtonBrick = nullptr;
    PushButtonBrick* m_undoButtonBrick = nullptr;
    RecorderState m_recorderState = RecorderState::notRecordingPreviousShortcutDoesNotExist;
    std::string m_displayTitle;
    bool m_isEnabled = true;
    std::optional<KeyCombo> m_currentKeyCombo;
    QPointer<QObject> m_observerToBeRemoved;
    QPointer<QObject> m_shortcutBlocker;
    std::string m_lastRefusalReason;
    QVariantAnimation* m_shake = nullptr;
    QPoint m_shakeRestPosition;
};
