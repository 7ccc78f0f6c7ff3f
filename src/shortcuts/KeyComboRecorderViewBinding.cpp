/*
 * Installs two one-way links: the recorder's change handler, whose earlier value is replaced,
 * writes to the variable, and a listener on the variable calls setKeyCombo.
 */
#include "shortcuts/KeyComboRecorderViewBinding.h"

#include "shortcuts/KeyComboRecorderView.h"

KeyComboRecorderViewBinding& KeyComboRecorderViewBinding::activate() {
    if (!brick || !variable)
        return *this;
    std::shared_ptr<Variable> target = variable;
    brick->keyComboChangeClientHandler = [target](std::optional<KeyCombo> combo) { target->setValue(combo); };
    QPointer<KeyComboRecorderView> recorder = brick;
    // Held weakly, since a strong pointer inside the variable's own listener would keep the
    // variable alive.
    std::weak_ptr<Variable> source = variable;
    variable->addHotListener([recorder, source](const std::optional<KeyCombo>&) {
        auto held = source.lock();
        if (recorder && held)
            recorder->setKeyCombo(held->value());
    });
    return *this;
}
