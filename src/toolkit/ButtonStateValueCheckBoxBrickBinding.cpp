#include "toolkit/ButtonStateValueCheckBoxBrickBinding.h"

ButtonStateValueCheckBoxBrickBinding& ButtonStateValueCheckBoxBrickBinding::activate() {
    auto self = shared_from_this();
    if (m_variable) {
        m_variable->addHotListener([self](ControlStateValue state) {
            if (ButtonStateValueCheckBoxBrick* brick = self->brick())
                brick->setState(state);
        });
    }
    if (m_brick) {
        m_brick->checkboxChangeFunc = [self](bool on) {
            if (self->variable())
                self->variable()->setValue(on ? ControlStateValue::on : ControlStateValue::off);
        };
    }
    return *this;
}

void ButtonStateValueCheckBoxBrickBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
