#include "toolkit/SingleLineLabelBinding.h"

#include "platform/core/Log.h"

SingleLineLabelBinding& SingleLineLabelBinding::activate() {
    if (!m_brick || !m_variable)
        fatal("Fatal error");
    auto self = shared_from_this();
    m_variable->addHotListener([self](const std::string& value) {
        if (SingleLineLabel* label = self->brick())
            label->setStringValue(value);
    });
    return *this;
}

void SingleLineLabelBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}
