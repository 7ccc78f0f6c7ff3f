/*
 * Keeps a table of handlers in each responder and offers a command along the chain through the
 * virtual perform until one link returns true.
 */
#include "platform/core/Responder.h"

bool Responder::tryToPerform(const Selector& selector, Object* sender) {
    // Only a handler or a null link ends the walk, so the chain must not form a loop.
    for (Responder* responder = this; responder; responder = responder->nextResponder()) {
        if (responder->perform(selector, sender))
            return true;
    }
    return false;
}

bool Responder::respondsTo(const Selector& selector) const {
    return m_commands.contains(selector);
}

bool Responder::perform(const Selector& selector, Object* sender) {
    auto it = m_commands.find(selector);
    if (it == m_commands.end())
        return false;
    // A copy: the handler may replace the table entry while it runs.
    auto handler = it->second;
    handler(sender);
    return true;
}

void Responder::addCommand(const Selector& selector, std::function<void(Object* sender)> handler) {
    // A later handler for the same selector replaces the earlier one.
    m_commands[selector] = std::move(handler);
}
