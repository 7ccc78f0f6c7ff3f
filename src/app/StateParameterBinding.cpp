/*
 * Keeps one control and one state parameter in step in both directions. Each constructor supplies
 * m_show, which puts a value into its control, and routes the user's edits to commit(); bind()
 * then shows the current value and starts following visibility. The parameter is observed only
 * while the control is visible, and is read again when the control reappears. Signals are blocked
 * inside m_show, so that showing a value does not return as an edit.
 */
#include "app/StateParameterBinding.h"

#include "engine/BaseState.h"
#include "engine/TimeManager.h"
#include "engine/TimeTransformer.h"
#include "platform/core/Localization.h"
#include "platform/qt/AlertPresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

namespace {

// Reports a widget's show and hide events: also those that come with its
// window or its page of a stack.
class VisibilityWatcher : public QObject {
public:
    VisibilityWatcher(QWidget* widget, std::function<void(bool)> changed)
        : QObject(widget)
        , m_changed(std::move(changed)) {
        // The widget is also the parent, so the watcher goes away with it.
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_changed(true);
        else if (event->type() == QEvent::Hide)
            m_changed(false);
        // Returning false lets the widget still receive the event.
        return false;
    }

private:
    std::function<void(bool)> m_changed;
};

} // namespace

StateParameterBinding::StateParameterBinding(BaseState& state, std::string key, QSpinBox* spinBox, Unit unit,
                                             Validator validator, QLabel* timeLabel)
    : m_state(state)
    , m_key(std::move(key))
    , m_resolvedKey(m_key)
    , m_validator(std::move(validator)) {
    // Without this, typing 15 would commit 1 before 15; now valueChanged waits until the typing is
    // finished.
    spinBox->setKeyboardTracking(false);
    m_show = [spinBox, unit, timeLabel](const Value& value) {
        // Ticks are rounded to whole seconds for display, so an unblocked signal could write the
        // rounded time over the exact stored one.
        QSignalBlocker block(spinBox);
        if (unit == Unit::Ticks)
            spinBox->setValue(
                static_cast<int>(std::lround(TimeManager::convertTicksToSeconds(value.intValue()))));
        else
            spinBox->setValue(value.intValue());
        if (timeLabel)
            timeLabel->setText(
                QString::fromStdString(TimeTransformer().transformedValue(value).value_or("")));
    };
    // The connection lasts as long as the spin box while the lambda uses this, so the binding has
    // to exist whenever the box can emit.
    QObject::connect(spinBox, &QSpinBox::valueChanged, spinBox, [this, unit](int shown) {
        commit(Value(unit == Unit::Ticks ? TimeManager::convertSecondsToTicks(shown) : int32_t(shown)));
    });
    bind(spinBox);
}

StateParameterBinding::StateParameterBinding(BaseState& state, std::string key, QCheckBox* checkBox)
    : m_state(state)
    , m_key(std::move(key))
    , m_resolvedKey(m_key) {
    m_show = [checkBox](const Value& value) {
        QSignalBlocker block(checkBox);
        checkBox->setChecked(value.boolValue());
    };
    QObject::connect(checkBox, &QCheckBox::toggled, checkBox, [this](bool on) { commit(Value(on)); });
    bind(checkBox);
}

StateParameterBinding::StateParameterBinding(BaseState& state, std::string key, QComboBox* comboBox,
                                             Validator validator)
    : m_state(state)
    , m_key(std::move(key))
    , m_resolvedKey(m_key)
    , m_validator(std::move(validator)) {
    m_show = [comboBox](const Value& shown) {
        const int32_t value = shown.intValue();
        QSignalBlocker block(comboBox);
        // The stored number is the item's index; one outside the list, such as 5 with three items,
        // clears the selection.
        comboBox->setCurrentIndex(value >= 0 && value < comboBox->count() ? int(value) : -1);
    };
    QObject::connect(comboBox, &QComboBox::activated, comboBox,
                     [this](int index) { commit(Value(int32_t(index))); });
    bind(comboBox);
}

StateParameterBinding::~StateParameterBinding() {
    // The watcher goes first, so no later show or hide event can reach this object; then the
    // observer is removed, for which the state must still exist.
    delete m_visibilityWatcher.data();
    follow(false);
}

void StateParameterBinding::refresh() {
    show(true);
}

void StateParameterBinding::show(bool always) {
    const Value* stored = m_state.parameters().find(m_resolvedKey);
    // The state writes every parameter back on every tick: a control whose
    // value stayed is left alone.
    if (!always && m_hasShown && (stored ? *stored == m_shown : m_shown.isNone()))
        return;
    m_shown = stored ? *stored : Value();
    m_hasShown = true;
    m_show(m_shown);
}

void StateParameterBinding::commit(Value proposed) {
    ValidationError error;
    bool accepted = !m_validator || m_validator(proposed, &error);
    // A refusal does not prevent the write: the state receives whatever proposed holds after the
    // validator has run.
    m_state.setValue(m_key, proposed);
    // The write may leave the value unchanged (the limit was already stored):
    // show the stored value whatever the observers did.
    show(true);
    if (afterWrite)
        afterWrite();
    if (accepted)
        return;
    // The alert comes last, when the control already shows the stored value behind it.
    Alert alert;
    alert.messageText = error.localizedDescription;
    alert.informativeText = error.localizedRecoverySuggestion;
    alert.buttons = {localizedString("buttons", "ok button", "OK")};
    AlertPresenter::shared().runModal(alert);
}

void StateParameterBinding::bind(QWidget* control) {
    show(true);
    m_visibilityWatcher = new VisibilityWatcher(control, [this](bool onScreen) { follow(onScreen); });
    // A control already on screen sends no show event, so its present visibility is applied here.
    follow(control->isVisible());
}

void StateParameterBinding::follow(bool onScreen) {
    if (!onScreen) {
        // An id of 0 means not observing, so repeated hide events do nothing more.
        if (m_observer)
            m_state.parameters().removeObserver(m_observer);
        m_observer = 0;
        return;
    }
    // A second registration would overwrite the first id, which could then no longer be removed.
    if (m_observer)
        return;
    m_observer = m_state.parameters().observe(m_key, [this](const std::string&) { show(false); });
    // What changed while it was away.
    show(false);
}
