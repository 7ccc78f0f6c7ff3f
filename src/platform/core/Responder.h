#pragma once

#include "platform/core/Object.h"
#include "platform/core/Selector.h"

#include <functional>
#include <unordered_map>

// A link of the command route. A command is offered to this responder, then to
// its next responder and so on; the first that handles it ends the walk. A
// command nobody handles is dropped.
class Responder : public Object {
public:
    Responder* nextResponder() const { return m_nextResponder; }
    void setNextResponder(Responder* responder) { m_nextResponder = responder; }

    // Walks this → next → …; true at the first responder that handles the command.
    bool tryToPerform(const Selector& selector, Object* sender);

    // Whether this responder itself (not the rest of the chain) handles the command.
    virtual bool respondsTo(const Selector& selector) const;

    // Handles the command here; false when this responder does not know it.
    virtual bool perform(const Selector& selector, Object* sender);

protected:
    void addCommand(const Selector& selector, std::function<void(Object* sender)> handler);

private:
    Responder* m_nextResponder{nullptr};
    std::unordered_map<Selector, std::function<void(Object*)>> m_commands;
};
