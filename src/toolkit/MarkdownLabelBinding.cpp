/*
 * Hands the variable's Markdown to the label through a listener that captures a guarded copy of
 * the label pointer, not the binding, so it does not depend on the binding's lifetime.
 */
#include "toolkit/MarkdownLabelBinding.h"

#include "platform/core/Log.h"

MarkdownLabelBinding& MarkdownLabelBinding::activate() {
    if (!m_label || !m_variable)
        fatal("Fatal error");
    QPointer<MarkDownMultiLineLabel> label = m_label;
    m_variable->addHotListener([label](const std::string& markdown) {
        // A label deleted since is skipped.
        if (label)
            label->setMarkdown(markdown);
    });
    return *this;
}

void MarkdownLabelBinding::unbind() {
    m_label = nullptr;
    m_variable.reset();
}
