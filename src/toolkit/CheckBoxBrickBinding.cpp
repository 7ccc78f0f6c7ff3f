#include "toolkit/CheckBoxBrickBinding.h"

CheckBoxBrickBinding& CheckBoxBrickBinding::activate() {
    // The variable's listener holds the binding weakly (the variable must not
    // keep alive the binding that holds it); the brick's closure keeps it alive.
    auto self = shared_from_this();
    std::weak_ptr<CheckBoxBrickBinding> weak = self;
    if (m_variable) {
        m_variable->addHotListener([weak](bool on) {
            auto binding = weak.lock();
            if (CheckBoxBrick* brick = binding ? binding->brick() : nullptr)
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
