#include "toolkit/ButtonStateValueCheckBoxBrickBinding.h"

ButtonStateValueCheckBoxBrickBinding& ButtonStateValueCheckBoxBrickBinding::activate() {
    // The variable's listener holds the binding weakly (the variable must not
    // keep alive the binding that holds it); the brick's closure keeps it alive.
    auto self = shared_from_this();
    std::weak_ptr<ButtonStateValueCheckBoxBrickBinding> weak = self;
    if (m_variable) {
        m_variable->addHotListener([weak](ControlStateValue state) {
            auto binding = weak.lock();
            if (ButtonStateValueCheckBoxBrick* brick = binding ? binding->brick() : nullptr)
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
