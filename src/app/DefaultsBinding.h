#pragma once

#include "platform/core/ObserverId.h"

#include <functional>
#include <string>

class Defaults;
class QCheckBox;
class QComboBox;
class QSpinBox;

// Binds a control both ways to a user-defaults key: the control shows the
// key's effective value, a user edit writes the key, and a change of the key
// from elsewhere (another window, a reload of the file) updates the control.
// A combo box shows an integer key as the index of its item.
class DefaultsBinding {
public:
    DefaultsBinding(Defaults& defaults, std::string key, QCheckBox* checkBox);
    DefaultsBinding(Defaults& defaults, std::string key, QComboBox* comboBox);
    DefaultsBinding(Defaults& defaults, std::string key, QSpinBox* spinBox);
    ~DefaultsBinding();
    DefaultsBinding(const DefaultsBinding&) = delete;
    DefaultsBinding& operator=(const DefaultsBinding&) = delete;

    const std::string& key() const { return m_key; }
    // Shows the key's current value in the control.
    void refresh();

private:
    void observe();

    Defaults& m_defaults;
    std::string m_key;
    std::function<void()> m_show;
    ObserverId m_observer{};
};
