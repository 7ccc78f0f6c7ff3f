#pragma once

#include "app/StateParameterBinding.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class BaseState;
class Defaults;
class DefaultsBinding;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QSpinBox;

// A page of the preferences window: a form of labelled controls, each bound
// both ways to a user-defaults key or to a parameter of an engine state. The
// page keeps the bindings; they go before its controls do. Each page of the
// window is a subclass that lays out its own rows.
class PreferencesPage : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesPage(Defaults& defaults);
    ~PreferencesPage() override;

    // The control of the row titled `title` (a check box's own text, or the
    // label in front of the control); null when there is none.
    QWidget* controlTitled(const QString& title) const;

protected:
    Defaults& defaults() const { return m_defaults; }
    QFormLayout* form() const { return m_form; }

    // A bold heading over the rows that follow.
    void addSection(const char* title);

    // Rows bound to user-defaults keys. A switch may have a field beside it.
    QCheckBox* addSwitch(const std::string& key, const char* title, QWidget* field = nullptr);
    QComboBox* addChoice(const std::string& key, const char* title, const QStringList& items);
    QSpinBox* addNumber(const std::string& key, const char* title, int minimum, int maximum,
                        const char* suffix = "");

    // Rows bound to a state's parameters. A time is a tick count edited in
    // seconds and also shown as a time beside the box.
    QCheckBox* addParameterSwitch(BaseState& state, const std::string& key, const char* title);
    QComboBox* addParameterChoice(BaseState& state, const std::string& key, const char* title,
                                  const QStringList& items);
    QSpinBox* addParameterTime(BaseState& state, const std::string& key, const char* title,
                               int maximumSeconds, StateParameterBinding::Validator validator = {});
    QSpinBox* addParameterCount(BaseState& state, const std::string& key, const char* title, int minimum,
                                int maximum, StateParameterBinding::Validator validator = {});
    // The binding made by the last parameter row.
    StateParameterBinding& lastParameterBinding() const { return *m_parameterBindings.back(); }

private:
    void addLabelledRow(const char* title, QWidget* control, QWidget* field = nullptr);

    Defaults& m_defaults;
    QFormLayout* m_form = nullptr;
    std::vector<std::unique_ptr<DefaultsBinding>> m_defaultsBindings;
    std::vector<std::unique_ptr<StateParameterBinding>> m_parameterBindings;
};
