#include "toolkit/RadioButtonBrickBinding.h"

RadioButtonBrickBinding& RadioButtonBrickBinding::activate() {
    // The variable's listener holds the binding weakly (the variable must not
    // keep alive the binding that holds it); the brick's closure keeps it alive.
    auto self = shared_from_this();
    std::weak_ptr<RadioButtonBrickBinding> weak = self;
    if (m_variable) {
        m_variable->addHotListener([weak](bool on) {
            auto binding = weak.lock();
            if (RadioButtonBrick* brick = binding ? binding->brick() : nullptr)
                brick->setChecked(on);
        });
    }
    if (m_brick) {
        m_brick->setRadioButtonChangeFunc([self](bool on) {
            if (self->variable())
                self->variable()->setValue(on);
        });
    }
    return *this;
}

void RadioButtonBrickBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
