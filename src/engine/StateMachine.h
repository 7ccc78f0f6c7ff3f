#pragma once

#include "platform/core/Responder.h"

#include <cstdint>
#include <optional>
#include <string>

class BaseState;
class MainControllerProtocol;

// Holds the one current top-level state, forwards the ticks to it, has the
// application delegate redraw the status item after each active and passive
// tick, and makes the current state its next responder (the command route).
class StateMachine : public Responder {
public:
    void awakeFromNib();

    // Makes the state current and the next responder.
    void activateMe(BaseState* state);
    void activeTick();
    void passiveTick();
    // Forwarded without a redraw.
    void sleepingTicks(int32_t ticks);
    std::optional<int32_t> getActiveTicks() const;

    BaseState* getCurrentState() const { return currentState; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // Connections made by the engine builder: the initial state and the delegate.
    BaseState* currentState{nullptr};
    MainControllerProtocol* mainController{nullptr};

private:
    void redraw();

    std::string m_name{"DefaultStateMachine"};
};
