#pragma once

#include "engine/ValidationError.h"
#include "platform/core/DictionaryKey.h"
#include "platform/core/ObserverId.h"
#include "platform/core/Value.h"

#include <QPointer>

#include <functional>
#include <string>

class BaseState;
class QCheckBox;
class QComboBox;
class QLabel;
class QObject;
class QSpinBox;
class QWidget;

// Binds a control both ways to a keyed parameter of an engine state. A
// parameter counted in ticks is edited in seconds and, when a label is
// given, also shown as a time by the TimeTransformer. A combo box shows an
// integer parameter as the index of its item (none for a value without an
// item). A validator, when set, sees every edit first: a refused value is
// replaced by the value it proposes (the limit), that value is written, and
// its error is shown as an alert.
//
// The control follows the parameter while it is on screen: the state writes
// its parameters back on every tick, and a control nobody sees need not hear
// of it. When it comes on screen it shows the stored value.
class StateParameterBinding {
public:
    using Validator = std::function<bool(Value& proposed, ValidationError* error)>;
    enum class Unit { Count, Ticks };

    StateParameterBinding(BaseState& state, std::string key, QSpinBox* spinBox, Unit unit = Unit::Count,
                          Validator validator = {}, QLabel* timeLabel = nullptr);
    StateParameterBinding(BaseState& state, std::string key, QCheckBox* checkBox);
    StateParameterBinding(BaseState& state, std::string key, QComboBox* comboBox, Validator validator = {});
    ~StateParameterBinding();
    StateParameterBinding(const StateParameterBinding&) = delete;
    StateParameterBinding& operator=(const StateParameterBinding&) = delete;

    const std::string& key() const { return m_key; }
    void refresh();

    // Called after each edit is written (for parameters the state changes
    // along with this one without telling).
    std::function<void()> afterWrite;

private:
    void commit(Value proposed);
    // Shows the stored value and follows it while `control` is on screen.
    void bind(QWidget* control);
    void follow(bool onScreen);
    // Shows the stored value; unless `always`, only when it differs from the
    // value shown last.
    void show(bool always);

    BaseState& m_state;
    std::string m_key;
    DictionaryKey m_resolvedKey;
    Validator m_validator;
    std::function<void(const Value&)> m_show;
    Value m_shown;
    bool m_hasShown{false};
    ObserverId m_observer{};
    // Tells when the control comes on screen and leaves it; the control owns it.
    QPointer<QObject> m_visibilityWatcher;
};
