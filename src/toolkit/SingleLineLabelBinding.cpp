#include "toolkit/SingleLineLabelBinding.h"

#include "platform/core/Log.h"

SingleLineLabelBinding& SingleLineLabelBinding::activate() {
    if (!m_brick || !m_variable)
        fatal("Fatal error");
    // The listener lives in the variable the binding holds, so it must not hold
    // the binding: it shares only the label and whether the binding is still bound.
    QPointer<SingleLineLabel> label = m_brick;
    std::shared_ptr<bool> bound = m_bound;
    m_variable->addHotListener([label, bound](const std::string& value) {
        if (*bound && label)
            label->setStringValue(value);
    });
    return *this;
}

void SingleLineLabelBinding::unbind() {
    *m_bound = false;
    m_brick = nullptr;
    m_variable.reset();
}
