#include "toolkit/CheckBoxBrickBinding.h"

CheckBoxBrickBinding& CheckBoxBrickBinding::activate() {
    auto self = shared_from_this();
    if (m_variable) {
        m_variable->addHotListener([self](bool on) {
            if (CheckBoxBrick* brick = self->brick())
                brick->setChecked(on);
        });
    }
    if (m_brick) {
        m_brick->checkboxChangeFunc = [self](bool on) {
            if (self->variable())
                self->variable()->setValue(on);
        };
    }
    return *this;
}

void CheckBoxBrickBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
