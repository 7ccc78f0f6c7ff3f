#pragma once

#include "shortcuts/KeyCombo.h"

#include "foundation/AnyReadWriteVariable.h"
#include "toolkit/Binding.h"
#include "toolkit/Unbindable.h"

#include <QPointer>

#include <memory>
#include <optional>

class KeyComboRecorderView;

// Joins a recorder and a variable of an optional key combination both ways:
// every end of a recording writes its result into the variable, and the
// recorder shows the variable's value at once and after every change. The
// connections live on in the recorder and the variable; the binding need not
// be kept. A recorder that is gone is no longer updated.
class KeyComboRecorderViewBinding : public Binding, public Unbindable {
public:
    using Variable = AnyReadWriteVariable<std::optional<KeyCombo>>;

    KeyComboRecorderViewBinding(KeyComboRecorderView* brick, std::shared_ptr<Variable> variable)
        : brick(brick)
        , variable(std::move(variable)) {}

    // Only when both ends are present; activating twice adds a second listener.
    KeyComboRecorderViewBinding& activate() override;
    // The installed connections stay.
    void unbind() override {}

    QPointer<KeyComboRecorderView> brick;
    std::shared_ptr<Variable> variable;
};
