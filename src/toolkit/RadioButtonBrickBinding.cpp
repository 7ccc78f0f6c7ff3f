#include "toolkit/RadioButtonBrickBinding.h"

RadioButtonBrickBinding& RadioButtonBrickBinding::activate() {
    auto self = shared_from_this();
    if (m_variable) {
        m_variable->addHotListener([self](bool on) {
            if (RadioButtonBrick* brick = self->brick())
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
