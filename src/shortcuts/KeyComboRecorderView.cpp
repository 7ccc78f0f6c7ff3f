/*
 * A control that shows one key combination and records a new one. A click starts a session: an
 * event monitor passes presses to handle, one filter keeps application shortcuts from firing and
 * another watches the window for deactivation. handle then shows the held modifiers, refuses a
 * combination with a beep and a shake, or ends the session. endRecordingSession stores the result,
 * tells the client and returns to a resting state. m_recorderState drives the drawing and the
 * visible buttons and has to change together with m_isRecording.
 */
#include "shortcuts/KeyComboRecorderView.h"

#include "shortcuts/KeyEventTranslator.h"
#include "shortcuts/KeyboardShortcutsStyleKit.h"
#include "shortcuts/ReservedKeyCombos.h"

#include "foundation/EventTypeMask.h"
#include "foundation/MacOSVersion.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"
#include "toolkit/BricksFactory.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"

#include <QApplication>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// Bits 17 to 20. handle takes a press as unmodified when none of these four is set, whatever the
// other flag bits hold.
constexpr uint64_t kModifierKeysMask = 0x1E0000;
// The undo and delete buttons' width.
constexpr double kSmallButtonWidth = 18;

using Direction = SmartLayoutDirectionsType;

// Ends the recording when the recorder's window stops being the active
// window; the ending runs on the next turn of the event loop.
class ResignKeyObserver : public QObject {
public:
    ResignKeyObserver(QWidget* window, KeyComboRecorderView* recorder)
        : QObject(window)
        , m_recorder(recorder) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate) {
            // endRecordingSession deletes this observer, which must not happen inside its own
            // eventFilter, so the call is queued on qApp. The lambda holds its own copy of the
            // pointer because the observer may be gone by then; the copy turns null if the
            // recorder is destroyed first.
            QPointer<KeyComboRecorderView> recorder = m_recorder;
            QMetaObject::invokeMethod(
                qApp,
                [recorder] {
                    if (recorder)
                        recorder->endRecordingSession(std::nullopt);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<KeyComboRecorderView> m_recorder;
};

// While recording, claims every key for the widgets, so that a combination a
// menu item or button uses reaches the recorder instead of triggering it.
class ShortcutBlocker : public QObject {
public:
    ShortcutBlocker()
        : QObject(qApp) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // matching it against shortcuts. The filter returns false, so the event itself still
        // travels on.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return false;
    }
};

// The glyph in the button's own text colour, as a template image is tinted.
QIcon templateIcon(const QImage& image, const QColor& tint) {
    QImage tinted = image;
    QPainter painter(&tinted);
    // SourceIn keeps the glyph's alpha and replaces its colour. The rectangle is in logical units
    // because the painter scales by the image's pixel ratio: 36 pixels at ratio 2 are 18 units.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), tinted.deviceIndependentSize()), tint);
    painter.end();
    return QIcon(QPixmap::fromImage(tinted));
}

std::string buttonLabel(const char* english) {
    return localizedString("Localizable", english, english);
}

bool contains(const std::vector<KeyCombo>& list, const KeyCombo& combo) {
    return std::find(list.begin(), list.end(), combo) != list.end();
}

} // namespace

// Builds the parts in the order they depend on each other: the undo button is pinned to the key
// button, and the delete button to the undo button. beep and isDarkMode start with defaults, and
// the code that calls them tests for an empty function first.
KeyComboRecorderView::KeyComboRecorderView(ControlSize size, QWidget* parent)
    : Wall(parent)
    , beep([] { QApplication::beep(); })
    , isDarkMode([] { return MacOSVersion::singleton().isDarkMode(); }) {
    if (size != ControlSize::regular && size != ControlSize::small)
        fatal("size must either be regular or small");
    m_size = size;
    applyConstraints(this, [size](LayoutConstraintMaker& make) {
        if (size == ControlSize::regular)
            make.width(220).height(22);
        else
            make.width(150).height(20);
    });
    backgroundDrawingFunc = [this](QPainter& painter, const QRectF& bounds) {
        drawRecorder(painter, bounds);
    };

    m_keyComboButtonBrick =
        PushButtonBrick::create<KeyComboRecorderButton>(std::string(), [this] { startRecordingSession(); });
    m_keyComboButtonBrick->recorderView = this;

    // Only created here; startRecordingSession starts the monitor and endRecordingSession stops
    // it. flagsChanged is needed besides keyDown to follow modifiers pressed without another key.
    m_localEventMonitor = std::make_unique<LocalEventMonitor>(
        EventTypeMask::of(EventTypeMask::leftMouseDown) | EventTypeMask::of(EventTypeMask::rightMouseDown) |
            EventTypeMask::of(EventTypeMask::otherMouseDown) | EventTypeMask::of(EventTypeMask::keyDown) |
            EventTypeMask::of(EventTypeMask::flagsChanged),
        [this](QEvent* event) { return handle(event); });

    m_keyComboButtonBrick->setFlat(true);
    addView(this, m_keyComboButtonBrick, [](LayoutConstraintMaker& make) {
        make.container().pin(Direction::top).pin(Direction::bottom).pin(Direction::left);
    });

    const QColor tint = palette().color(QPalette::ButtonText);
    PushButtonBrick* shortcutButton = m_keyComboButtonBrick;
    m_undoButtonBrick = factory().pushButton(
        "", [this] { undo(); },
        [shortcutButton](LayoutConstraintMaker& make) {
            make.container().pin(Direction::top).pin(Direction::bottom);
            make.andView(shortcutButton).pin(LayoutAttribute::left, LayoutAttribute::right);
            make.width(kSmallButtonWidth);
        });
    m_undoButtonBrick->setCannotBecomeKeyView();
    m_undoButtonBrick->setFlat(true);
    m_undoButtonBrick->setIcon(templateIcon(KeyboardShortcutsStyleKit::imageOfUndo(), tint));

    PushButtonBrick* undoButton = m_undoButtonBrick;
    m_deleteButtonBrick = factory().pushButton(
        "", [this] { deleteShortcut(); },
        [undoButton](LayoutConstraintMaker& make) {
            make.container().pin(Direction::top).pin(Direction::bottom).pin(Direction::right);
            make.andView(undoButton).pin(LayoutAttribute::left, LayoutAttribute::right);
            make.width(kSmallButtonWidth);
        });
    m_deleteButtonBrick->setFlat(true);
    m_deleteButtonBrick->setCannotBecomeKeyView();
    m_deleteButtonBrick->setIcon(templateIcon(KeyboardShortcutsStyleKit::imageOfClear(), tint));

    // Both calls can reach the undo and delete buttons through updateButtonsForState, so they have
    // to come after both exist.
    setKeyCombo(std::nullopt);
    updateButtonsForState(m_recorderState);
}

// The blocker belongs to qApp and the observer to the window, so neither goes with the recorder by
// itself. A blocker left behind by a recorder destroyed while recording would go on claiming keys.
KeyComboRecorderView::~KeyComboRecorderView() {
    removeResignObserver();
    delete m_shortcutBlocker.data();
}

// Without a container view in the factory, the recorder comes back with no parent and its
// constraints are not applied, so the caller has to give it an owner.
KeyComboRecorderView* KeyComboRecorderView::keyComboRecorder(BricksFactory& factory, ControlSize size,
                                                             const ConstraintsClosure& constraints) {
    auto* recorder = new KeyComboRecorderView(size);
    if (QWidget* container = factory.containerView()) {
        recorder->setParent(container);
        if (constraints)
            applyTo(makeConstraints(recorder, constraints), container);
    }
    return recorder;
}

void KeyComboRecorderView::initWithCoder() {
    fatal("KeyboardShortcutsRecorderView init coder not implemented!");
}

// State changes go through here so that the drawing and the side buttons follow. Whether a button
// is hidden also decides which clicks handle accepts.
void KeyComboRecorderView::setRecorderState(RecorderState state) {
    m_recorderState = state;
    update();
    updateButtonsForState(state);
}

// boxDrawing uses this title only while modifiers are held; in the other states it picks its own
// text.
void KeyComboRecorderView::setDisplayTitle(std::string title) {
    m_displayTitle = std::move(title);
    update();
    m_keyComboButtonBrick->update();
}

void KeyComboRecorderView::setEnabled(bool enabled) {
    m_isEnabled = enabled;
    update();
    m_keyComboButtonBrick->update();
    updateButtonsForState(m_recorderState);
}

// Only the two resting states follow the combination. During a recording the state stays, and the
// toggle that ends it picks the resting state from m_currentKeyCombo. The client handler is not
// called from here.
void KeyComboRecorderView::setKeyCombo(std::optional<KeyCombo> combo) {
    m_currentKeyCombo = combo;
    if (!combo && m_recorderState == RecorderState::notRecordingPreviousShortcutExists)
        setRecorderState(RecorderState::notRecordingPreviousShortcutDoesNotExist);
    else if (combo && m_recorderState == RecorderState::notRecordingPreviousShortcutDoesNotExist)
        setRecorderState(RecorderState::notRecordingPreviousShortcutExists);
    else
        update();
}

// Flips between resting and recording, so a caller has to know which of the two it is leaving.
// Leaving a recording looks at m_currentKeyCombo, which must hold the final result by then.
void KeyComboRecorderView::toggleRecordingStateAndIsRecordingVariable() {
    if (isRecordingState(m_recorderState)) {
        setRecorderState(m_currentKeyCombo ? RecorderState::notRecordingPreviousShortcutExists
                                           : RecorderState::notRecordingPreviousShortcutDoesNotExist);
        m_isRecording->setValue(false);
    } else if (m_recorderState == RecorderState::notRecordingPreviousShortcutDoesNotExist) {
        setRecorderState(RecorderState::recordingNoKeyPressedPreviousShortcutDoesNotExist);
        m_isRecording->setValue(true);
    } else {
        setRecorderState(RecorderState::recordingNoKeyPressedPreviousShortcutExists);
        m_isRecording->setValue(true);
    }
}

// Both buttons start as hidden, so a disabled recorder shows neither. At rest, delete appears only
// when there is a combination to delete, and undo does not appear at all.
void KeyComboRecorderView::updateButtonsForState(RecorderState state) {
    bool undoShown = false;
    bool deleteShown = false;
    if (m_isEnabled) {
        switch (state) {
        case RecorderState::recordingNoKeyPressedPreviousShortcutDoesNotExist:
            deleteShown = true;
            break;
        case RecorderState::recordingNoKeyPressedPreviousShortcutExists:
            undoShown = deleteShown = true;
            break;
        case RecorderState::recordingModifiersDownWaitingForKeyPress:
            undoShown = true;
            break;
        case RecorderState::notRecordingPreviousShortcutDoesNotExist:
            break;
        case RecorderState::notRecordingPreviousShortcutExists:
            deleteShown = true;
            break;
        }
    }
    m_undoButtonBrick->setHidden(!undoShown);
    m_deleteButtonBrick->setHidden(!deleteShown);
}

// Passing the current combination as the result leaves it unchanged but still reports it to the
// client.
void KeyComboRecorderView::undo() {
    if (isRecordingState(m_recorderState))
        endRecordingSession(m_currentKeyCombo);
}

// Works at rest too: setKeyCombo moves the state to the one without a shortcut, and
// endRecordingSession then tells the client, skipping the steps meant for a running recording.
void KeyComboRecorderView::deleteShortcut() {
    setKeyCombo(std::nullopt);
    endRecordingSession(std::nullopt);
}

void KeyComboRecorderView::startRecordingSession() {
    if (!m_isEnabled)
        return;
    toggleRecordingStateAndIsRecordingVariable();
    if (!isRecordingState(m_recorderState)) {
        endRecordingSession(std::nullopt);
        return;
    }
    m_localEventMonitor->start();
    if (qApp && !m_shortcutBlocker)
        m_shortcutBlocker = new ShortcutBlocker;
    setDisplayTitle("Type Shortcut");
    updateButtonsForState(m_recorderState);
    // The window is looked up at each start, as the recorder may have moved to another one. The
    // old observer goes first, so that one deactivation is not handled twice.
    removeResignObserver();
    m_observerToBeRemoved = new ResignKeyObserver(window(), this);
}

// The result becomes the current combination; none clears it. It is stored before the toggle,
// which picks the resting state from it, and the client handler runs while m_isRecording is still
// true. The handler also runs when no recording is on, as after deleteShortcut at rest.
void KeyComboRecorderView::endRecordingSession(std::optional<KeyCombo> result) {
    removeResignObserver();
    if (m_isRecording->value()) {
        m_localEventMonitor->stop();
        delete m_shortcutBlocker.data();
    }
    setKeyCombo(result);
    fireHandler(result);
    // Read again because the handler has run in between: if it ended the recording itself, another
    // toggle would start a new one.
    if (m_isRecording->value())
        toggleRecordingStateAndIsRecordingVariable();
}

void KeyComboRecorderView::fireHandler(std::optional<KeyCombo> combo) {
    if (keyComboChangeClientHandler)
        keyComboChangeClientHandler(combo);
}

// Deleting the observer also takes its filter off the window.
void KeyComboRecorderView::removeResignObserver() {
    delete m_observerToBeRemoved.data();
    m_observerToBeRemoved = nullptr;
}

// Returns null for an event it has used up and the event itself for one it leaves alone. The tests
// run from special to general: a click on undo or delete must be caught before the rule that a
// mouse press ends the session with none.
QEvent* KeyComboRecorderView::handle(QEvent* event) {
    const int type = EventTypeMask::typeOf(event);
    const bool mouseDown = type == EventTypeMask::leftMouseDown || type == EventTypeMask::rightMouseDown ||
                           type == EventTypeMask::otherMouseDown;
    const auto* keyEvent = dynamic_cast<const QKeyEvent*>(event);
    const EventModifierFlags flags =
        keyEvent ? KeyEventTranslator::modifierFlags(*keyEvent)
                 : KeyEventTranslator::modifierFlags(QApplication::keyboardModifiers());

    // Stays at (0, 0) for key events, so onUndo and onDelete count only together with a mouse
    // press. The position is mapped into the recorder because the buttons' geometry is relative to
    // their parent.
    QPointF location;
    if (mouseDown)
        location = mapFromGlobal(static_cast<const QMouseEvent*>(event)->globalPosition());
    const bool onUndo =
        !m_undoButtonBrick->isHidden() && QRectF(m_undoButtonBrick->geometry()).contains(location);
    const bool onDelete =
        !m_deleteButtonBrick->isHidden() && QRectF(m_deleteButtonBrick->geometry()).contains(location);

    const bool keyDown = type == EventTypeMask::keyDown && keyEvent;
    std::optional<Key> key;
    if (keyDown)
        key = KeyEventTranslator::key(*keyEvent);
    const bool noModifiers = (flags.rawValue() & kModifierKeysMask) == 0;
    const bool escapeAlone = key && *key == Key(Key::escape) && noModifiers;
    const bool returnAlone = key && *key == Key(Key::returnKey) && noModifiers;

    debugPrint("recorder event type " + std::to_string(type) + " at " + std::to_string(location.x()) + "," +
               std::to_string(location.y()) + " modifiers " + flags.description());

    if (type == EventTypeMask::leftMouseDown && onUndo) {
        undo();
        return nullptr;
    }
    if (type == EventTypeMask::leftMouseDown && onDelete) {
        deleteShortcut();
        return nullptr;
    }
    if (returnAlone)
        return event;
    if (mouseDown || escapeAlone) {
        endRecordingSession(std::nullopt);
        return nullptr;
    }
    // A refused key leaves the session running, so the user can try another one.
    if (keyDown) {
        if (key) {
            const KeyCombo combo(*key, flags);
            if (validate(combo)) {
                endRecordingSession(combo);
                return nullptr;
            }
        } else {
            m_lastRefusalReason = "unacceptable key combo";
            logMessage("key combo refused: no such key");
        }
        if (beep)
            beep();
        shake();
        return nullptr;
    }
    // What is left is a change of the modifiers. Holding Ctrl shows "Ctrl+"; letting go of all of
    // them returns to the prompt that fits the current combination.
    if (!noModifiers) {
        setRecorderState(RecorderState::recordingModifiersDownWaitingForKeyPress);
        // The held modifiers, waiting for the key: "Ctrl+Alt+".
        setDisplayTitle(flags.displayText() + "+");
    } else {
        setRecorderState(m_currentKeyCombo
                             ? RecorderState::recordingNoKeyPressedPreviousShortcutExists
                             : RecorderState::recordingNoKeyPressedPreviousShortcutDoesNotExist);
    }
    return nullptr;
}

// Decides whether a combination may be recorded. The reason for a refusal is left in
// m_lastRefusalReason, which stays empty on success.
bool KeyComboRecorderView::validate(const KeyCombo& combo) {
    m_lastRefusalReason.clear();
    const std::optional<Key> key = combo.key();
    const EventModifierFlags modifiers = combo.modifiers();
    // Relies on f1 to f20 being one unbroken range of ordinals.
    const bool functionKey = key && key->ordinal() >= Key::f1 && key->ordinal() <= Key::f20;
    // Shift is not enough by itself: Shift+B is unacceptable, while Ctrl+B and a bare F5 pass this
    // test.
    const bool acceptable = key && (modifiers.contains(EventModifierFlags::kCommand) ||
                                    modifiers.contains(EventModifierFlags::kControl) || functionKey ||
                                    modifiers.contains(EventModifierFlags::kOption));
    const bool inMenu = contains(ReservedKeyCombos::mainMenuKeyCombos(), combo);
    // The X server is asked only about combinations that could become a hot
    // key: a probe grabs the key for a moment.
    const bool bySystem = acceptable ? ReservedKeyCombos::isTakenBySystem(combo)
                                     : contains(ReservedKeyCombos::systemKeyCombos(), combo);
    const bool standard = contains(ReservedKeyCombos::standardKeyCombos(), combo);
    // The two accept flags waive a clash with the menu or the standard shortcuts; a clash with the
    // system has no such switch.
    const bool menuCounts = inMenu && !acceptKeyCombosAlreadyUsedInMenu;
    const bool standardCounts = standard && !acceptStandardKeyCombos;

    debugPrint("validating " + combo.description() + ": acceptable " + std::to_string(acceptable) +
               ", system " + std::to_string(bySystem) + ", menu " + std::to_string(menuCounts) +
               ", standard " + std::to_string(standardCounts));

    if (acceptable && !bySystem && !menuCounts && !standardCounts) {
        // The client is asked last, only about combinations that passed the other tests; with no
        // handler set they are accepted.
        if (keyComboValidClientHandler && !keyComboValidClientHandler(combo)) {
            m_lastRefusalReason = "refused by client";
            logMessage("key combo " + combo.description() + " refused by client");
            return false;
        }
        return true;
    }
    // Several reasons can hold at once, and the first in this order is reported. The last branch
    // is reached only when the key and modifiers are unacceptable and no list objects.
    if (bySystem)
        m_lastRefusalReason = "already taken by system";
    else if (menuCounts)
        m_lastRefusalReason = "already taken by main menu";
    else if (standardCounts)
        m_lastRefusalReason = "already taken by standard shortcuts";
    else
        m_lastRefusalReason = "unacceptable key combo";
    logMessage("key combo " + combo.description() + " refused: " + m_lastRefusalReason);
    return false;
}

void KeyComboRecorderView::shake() {
    // Made on the first refusal and reused. Nine values over 400 ms give eight legs of 50 ms, from
    // 8 pixels left through smaller and smaller swings to 0.
    if (!m_shake) {
        m_shake = new QVariantAnimation(this);
        m_shake->setDuration(400);
        m_shake->setEasingCurve(QEasingCurve::Linear);
        const double values[] = {-8, 8, -6, 6, -4, 4, -2, 2, 0};
        for (int i = 0; i < 9; ++i)
            m_shake->setKeyValueAt(i / 8.0, values[i]);
        connect(m_shake, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            move(m_shakeRestPosition + QPoint(qRound(value.toDouble()), 0));
        });
        connect(m_shake, &QVariantAnimation::finished, this, [this] { move(m_shakeRestPosition); });
    }
    // stop() does not emit finished, so the view is put back by hand. Otherwise pos() below could
    // take a shifted position, say 6 pixels to the right, as the resting place, and the view would
    // drift with repeated refusals.
    if (m_shake->state() == QAbstractAnimation::Running) {
        m_shake->stop();
        move(m_shakeRestPosition);
    }
    m_shakeRestPosition = pos();
    m_shake->start();
}

// Works out what to draw without painting. The result is none when the state claims a combination
// that is not there, and drawRecorder then paints nothing.
std::optional<KeyComboRecorderView::BoxDrawing> KeyComboRecorderView::boxDrawing(bool darkMode) const {
    BoxDrawing drawing;
    drawing.isEnabled = m_isEnabled;
    const QPalette& colors = palette();
    switch (m_recorderState) {
    case RecorderState::recordingNoKeyPressedPreviousShortcutDoesNotExist:
        drawing.title = buttonLabel("Type Shortcut");
        drawing.textColor = colors.color(QPalette::Active, QPalette::WindowText);
        break;
    case RecorderState::recordingNoKeyPressedPreviousShortcutExists:
        drawing.title = buttonLabel("Type New Shortcut");
        drawing.textColor = colors.color(QPalette::Active, QPalette::WindowText);
        break;
    case RecorderState::recordingModifiersDownWaitingForKeyPress:
        drawing.title = m_displayTitle;
        drawing.textColor = colors.color(QPalette::Active, QPalette::WindowText);
        break;
    case RecorderState::notRecordingPreviousShortcutDoesNotExist:
        drawing.title = m_isEnabled ? buttonLabel("Click to Record Shortcut") : std::string();
        drawing.textColor = darkMode ? QColor(Qt::lightGray) : QColor(Qt::darkGray);
        break;
    case RecorderState::notRecordingPreviousShortcutExists:
        if (!m_currentKeyCombo)
            return std::nullopt;
        drawing.title = m_currentKeyCombo->displayText();
        drawing.textColor = m_isEnabled ? colors.color(QPalette::Active, QPalette::Highlight)
                                        : colors.color(QPalette::Disabled, QPalette::WindowText);
        break;
    }
    const bool small = m_size == ControlSize::small;
    drawing.routine = small ? (darkMode ? BoxRoutine::drawSmallBoxDarkMode : BoxRoutine::drawSmallBox)
                            : (darkMode ? BoxRoutine::drawBoxDarkMode : BoxRoutine::drawBox);
    drawing.textFieldWidth = width();
    if (small && m_recorderState == RecorderState::recordingNoKeyPressedPreviousShortcutExists)
        drawing.textFieldWidth -= 27;
    // A long combination centred over the whole width would run under the
    // delete button: it takes the room left of the buttons.
    if (m_recorderState == RecorderState::notRecordingPreviousShortcutExists && m_isEnabled) {
        const double buttons = 2 * kSmallButtonWidth;
        const double title =
            QFontMetricsF(systemFontOfSize(small ? systemFontSizeForControlSize(ControlSize::small) : 12))
                .horizontalAdvance(QString::fromStdString(drawing.title));
        // Centred text leaves (width - title) / 2 on each side, which has to cover the 36 of both
        // buttons, so the limit is width - 72. At width 220 a title of 148 keeps the full width;
        // one of 149 would leave 35.5 and gets a field of 184 instead.
        if (title > drawing.textFieldWidth - 2 * buttons)
            drawing.textFieldWidth -= buttons;
    }
    return drawing;
}

// Asks for the appearance on each paint, so a change shows with the next repaint; without an
// isDarkMode function the light routines are used.
void KeyComboRecorderView::drawRecorder(QPainter& painter, const QRectF& bounds) {
    const bool dark = isDarkMode && isDarkMode();
    const auto drawing = boxDrawing(dark);
    if (!drawing)
        return;
    using Kit = KeyboardShortcutsStyleKit;
    switch (drawing->routine) {
    case BoxRoutine::drawBox:
        Kit::drawBox(painter, bounds, Kit::defaultDisabledBorderColor(), drawing->textColor, drawing->title,
                     drawing->textFieldWidth, drawing->isEnabled);
        break;
    case BoxRoutine::drawSmallBox:
        Kit::drawSmallBox(painter, bounds, Kit::defaultDisabledBorderColor(), drawing->textColor,
                          drawing->title, drawing->textFieldWidth, drawing->isEnabled);
        break;
    case BoxRoutine::drawBoxDarkMode:
        Kit::drawBoxDarkMode(painter, bounds, Kit::defaultDisabledBorderDarkModeColor(), drawing->textColor,
                             drawing->title, drawing->textFieldWidth, drawing->isEnabled);
        break;
    case BoxRoutine::drawSmallBoxDarkMode:
        Kit::drawSmallBoxDarkMode(painter, bounds, Kit::defaultDisabledBorderDarkModeColor(),
                                  drawing->textColor, drawing->title, drawing->textFieldWidth,
                                  drawing->isEnabled);
        break;
    }
}
